// Real rates, payroll tax, filing status and the taxable part of the Social
// Security benefits.
#include "record/record.h"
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

void reala() {
  const double inflation = field_value(rec.inflate);
  taxres.realrate = to_float(real_rate(field_value(rec.invret), inflation));
  taxres.realr2 = to_float(real_rate(field_value(rec.invret1), inflation));
}

void sstax() {
  float client = person_tax(rec.sal, rec.self);
  float spouse = person_tax(rec.ssal, rec.sself);
  if (rec.slflag == 1) client = 0;
  if (rec.sslflag == 1) spouse = 0;
  taxres.stax = to_float(double{client} + double{spouse});
}

void txstat() {
  taxres.status = 1;
  const double spouse_age = field_value(rec.sage);
  if (spouse_age > 0) taxres.status = 2;
  if (spouse_age == 0 && field_value(rec.exemp) > 1) taxres.status = 3;
}

void bentax() {
  const float b = taxres.status == 1 ? singmax : marrmax;
  const float a = taxres.status == 1 ? smaxad : mmaxad;
  const double ssben = benres.ssben;
  const double pi = double{taxres.agi2} + 0.5 * ssben;

  float& ssover = taxres.ssover;
  ssover = 0;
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
}
