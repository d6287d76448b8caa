// Real rates, payroll tax, filing status and the taxable part of the Social
// Security benefits.
#include "calc/tax.h"

namespace {

// Payroll-tax rates and the Social Security earnings ceiling, 1995.
constexpr float salrate = 0.062f;  // Social Security, wages
constexpr float selrate = 0.124f;  // Social Security, self-employment income
constexpr float max = 61200.0f;    // ceiling of wages plus self-employment income
constexpr float salmed = 0.0145f;  // Medicare, wages
constexpr float selmed = 0.029f;   // Medicare, self-employment income

// Base amounts of the benefit taxation.
constexpr float singmax = 25000.0f;  // single
constexpr float marrmax = 32000.0f;  // every other status
constexpr float smaxad = 34000.0f;   // adjusted, single
constexpr float mmaxad = 44000.0f;   // adjusted, every other status

// One nominal rate made real. An inflation of exactly -100% leaves nothing
// to divide by; the nominal rate is then taken as it stands (divisor 1), so
// the projection never sees an infinite rate.
double real_rate(double nominal, double inflation) {
  double divisor = inflation + 1.0;
  if (divisor == 0) divisor = 1.0;
  return (nominal + 1.0) / divisor - 1.0;
}

// Social Security and Medicare tax of one person.
float person_tax(const char* wages, const char* self_employment) {
  const float w = to_float(field_value(wages));
  const float s = to_float(field_value(self_employment));
  const double earnings = double{w} + double{s};
  float p = 0;
  if (earnings >= 0 && earnings <= max) {
    p = to_float(double{w} * salrate + double{s} * selrate);
  } else if (earnings > max) {
    if (w >= max) {
      p = to_float(double{max} * salrate);
    } else {
      p = to_float(double{w} * salrate + (double{max} - double{w}) * selrate);
    }
  }
  // A loss larger than the wages leaves no Social Security earnings: p = 0.
  const float m = to_float(double{w} * salmed + double{s} * selmed);
  return to_float(double{p} + double{m});
}

}  // namespace

RealRates reala(const Record& r) {
  const double inflation = field_value(r.inflate);
  return {to_float(real_rate(field_value(r.invret), inflation)),
          to_float(real_rate(field_value(r.invret1), inflation))};
}

// Someone exempt from Social Security pays no payroll tax.
float sstax(const Record& r) {
  const float client = r.slflag == 1 ? 0 : person_tax(r.sal, r.self);
  const float spouse = r.sslflag == 1 ? 0 : person_tax(r.ssal, r.sself);
  return to_float(double{client} + double{spouse});
}

float txstat(const Record& r) {
  const double spouse_age = field_value(r.sage);
  if (spouse_age > 0) return 2;
  if (spouse_age == 0 && field_value(r.exemp) > 1) return 3;
  return 1;
}

float bentax(float status, float agi2, double ssben) {
  const float b = status == 1 ? singmax : marrmax;
  const float a = status == 1 ? smaxad : mmaxad;
  const double pi = double{agi2} + 0.5 * ssben;

  float ssover = 0;
  if (pi > b && pi <= a) {
    ssover = to_float(0.5 * (pi - b));
    if (ssover >= 0.5 * ssben) ssover = to_float(0.5 * ssben);
  }
  if (pi > a) {
    ssover = to_float(0.5 * (pi - b));
    ssover = to_float(double{ssover} + 0.35 * (pi - a));
    if (ssover >= 0.85 * ssben) ssover = to_float(0.85 * ssben);
    const double l = 0.85 * (pi - a) + 0.5 * ssben;
    if (l <= ssover) ssover = to_float(l);
  }
  if (ssover <= 0) ssover = 0;
  return ssover;
}
