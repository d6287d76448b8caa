// Real rates, payroll tax, filing status and the taxable part of the Social
// Security benefits.
#include "calc/law1995.h"
#include "calc/tax.h"

namespace {

// Payroll-tax rates and the Social Security earnings ceiling, 1995.
using rules::max;
using rules::salmed;
using rules::salrate;
using rules::selmed;
using rules::selrate;

// Base amounts of the benefit taxation.
constexpr float singmax = law1995::benefit_base_single;     // single
constexpr float marrmax = law1995::benefit_base_other;      // every other status
constexpr float smaxad = law1995::benefit_adjusted_single;  // adjusted, single
constexpr float mmaxad = law1995::benefit_adjusted_other;   // adjusted, every other status
using law1995::benefit_limit_first;
using law1995::benefit_limit_second;
using law1995::benefit_taxed_above;
using law1995::benefit_taxed_first;
using law1995::benefit_taxed_second;
using law1995::provisional_benefit_share;

// One nominal rate made real. An inflation of exactly -100% leaves nothing
// to divide by; the nominal rate is then taken as it stands (divisor 1), so
// the projection never sees an infinite rate.
double real_rate(double nominal, double inflation) {
  double divisor = inflation + 1.0;
  if (divisor == 0) divisor = 1.0;
  return (nominal + 1.0) / divisor - 1.0;
}

// Social Security and Medicare tax of one person.
PersonPayroll person_tax(const char* wages, const char* self_employment) {
  PersonPayroll t;
  t.wages = to_float(field_value(wages));
  t.self = to_float(field_value(self_employment));
  const float w = t.wages;
  const float s = t.self;
  const double earnings = double{w} + double{s};
  float p = 0;
  if (earnings >= 0 && earnings <= max) {
    p = to_float(double{w} * salrate + double{s} * selrate);
    t.ss_wages = w;
    t.ss_self = s;
  } else if (earnings > max) {
    if (w >= max) {
      p = to_float(double{max} * salrate);
      t.ss_wages = max;
    } else {
      p = to_float(double{w} * salrate + (double{max} - double{w}) * selrate);
      t.ss_wages = w;
      t.ss_self = to_float(double{max} - double{w});
    }
  }
  // A loss larger than the wages leaves no Social Security earnings: p = 0.
  const float m = to_float(double{w} * salmed + double{s} * selmed);
  t.social = p;
  t.medicare = m;
  t.tax = to_float(double{p} + double{m});
  return t;
}

}  // namespace

RealRates reala(const Record& r) {
  const double inflation = field_value(r.inflate);
  return {to_float(real_rate(field_value(r.invret), inflation)),
          to_float(real_rate(field_value(r.invret1), inflation))};
}

// Someone exempt from Social Security pays no payroll tax.
Payroll payroll(const Record& r) {
  Payroll t;
  t.client.exempt = r.slflag == 1;
  t.spouse.exempt = r.sslflag == 1;
  if (!t.client.exempt) t.client = person_tax(r.sal, r.self);
  if (!t.spouse.exempt) t.spouse = person_tax(r.ssal, r.sself);
  t.stax = to_float(double{t.client.tax} + double{t.spouse.tax});
  return t;
}

float sstax(const Record& r) { return payroll(r).stax; }

float txstat(const Record& r) {
  const double spouse_age = field_value(r.sage);
  if (spouse_age > 0) return 2;
  if (spouse_age == 0 && field_value(r.exemp) > 1) return 3;
  return 1;
}

float bentax(float status, float agi2, double ssben) {
  return benefit_tax(status, agi2, ssben).ssover;
}

BenefitTax benefit_tax(float status, float agi2, double ssben) {
  BenefitTax t;
  const float b = status == 1 ? singmax : marrmax;
  const float a = status == 1 ? smaxad : mmaxad;
  const double pi = double{agi2} + provisional_benefit_share * ssben;
  t.pi = to_float(pi);
  t.base = b;
  t.adjusted = a;

  float ssover = 0;
  if (pi > b && pi <= a) {
    t.band = 1;
    ssover = to_float(benefit_taxed_first * (pi - b));
    t.excess = ssover;
    t.limit = to_float(benefit_limit_first * ssben);
    if (ssover >= benefit_limit_first * ssben) ssover = to_float(benefit_limit_first * ssben);
  }
  if (pi > a) {
    t.band = 2;
    ssover = to_float(benefit_taxed_first * (pi - b));
    ssover = to_float(double{ssover} + benefit_taxed_second * (pi - a));
    t.excess = ssover;
    t.limit = to_float(benefit_limit_second * ssben);
    if (ssover >= benefit_limit_second * ssben) ssover = to_float(benefit_limit_second * ssben);
    const double l = benefit_taxed_above * (pi - a) + benefit_limit_first * ssben;
    t.other = to_float(l);
    if (l <= ssover) ssover = to_float(l);
  }
  if (ssover <= 0) ssover = 0;
  t.ssover = ssover;
  return t;
}