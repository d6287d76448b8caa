// Social Security estimate of client and spouse for the first retirement
// year, in today's dollars: the benefit at 65 from the earnings table, the
// spouse's half benefit, the age adjustments and the pre-62 levelling.
#include "calc/socsec.h"

#include <cmath>
#include <cstddef>

#include "calc/factors.h"
#include "calc/law1995.h"

namespace {

using law1995::BenefitRow;
constexpr const BenefitRow (&benefits)[6] = law1995::benefit_table;
static_assert(sizeof(benefits) / sizeof(benefits[0]) == 6);

using law1995::earliest_benefit_age;
using law1995::normal_retirement_age;
using law1995::spouse_benefit_share;

// The payout period every projection sets; used before the first one has run.
constexpr float payout_years = 15.0f;

// Benefit at 65 for annual earnings, interpolated between the table rows.
void table_benefit(float ssinc, BenefitSteps& st) {
  st.table = 0.0f;
  if (ssinc <= 0) return;
  if (ssinc >= benefits[0].earnings) {
    st.lo_earnings = st.hi_earnings = benefits[0].earnings;
    st.lo_benefit = st.hi_benefit = st.table = benefits[0].benefit;
    return;
  }
  for (std::size_t i = 1; i < sizeof(benefits) / sizeof(benefits[0]); ++i) {
    const BenefitRow& hi = benefits[i - 1];
    const BenefitRow& lo = benefits[i];
    if (hi.earnings >= ssinc && ssinc > lo.earnings) {
      const float share = to_float((ssinc - static_cast<double>(lo.earnings)) /
                                   (static_cast<double>(hi.earnings) - lo.earnings));
      const float step = to_float(static_cast<double>(hi.benefit) - lo.benefit);
      st.lo_earnings = lo.earnings;
      st.lo_benefit = lo.benefit;
      st.hi_earnings = hi.earnings;
      st.hi_benefit = hi.benefit;
      st.table = to_float(lo.benefit + static_cast<double>(step) * share);
      return;
    }
  }
}

// Earnings of one person: wages plus self-employment income, or the prior
// wages when there is neither.
float earnings(const char* wages, const char* selfemp, const char* prior, BenefitSteps& st) {
  float ssinc = to_float(field_value(wages) + field_value(selfemp));
  st.prior = field_value(wages) <= 0 && field_value(selfemp) <= 0 && field_value(prior) > 0;
  if (st.prior) ssinc = to_float(field_value(prior));
  return ssinc;
}

float payout_period(float yrslast) { return yrslast != 0 ? yrslast : payout_years; }

// The steps of preded and spreded: b is the age-adjusted benefit; span is the
// payout period for the client and the spouse's own years up to the age the
// funds must last to.
Levelling levelled(const Record& r, float b, float span, float yrslast) {
  Levelling l;
  const float y = l.years = payout_period(yrslast);
  l.span = span;
  const float xyrsret = l.xyrsret = to_float(field_value(r.retyrs) - earliest_benefit_age);
  const float newsoc = l.newsoc = to_float(static_cast<double>(b) * xyrsret / y);
  const float socdif = l.socdif = to_float(static_cast<double>(b) - newsoc);
  const float agedif = l.agedif = to_float(static_cast<double>(span) - xyrsret);
  const float tborrow = l.tborrow = to_float(static_cast<double>(newsoc) * agedif);
  const float xrate = l.xrate = to_float(field_value(r.invret1));
  const float futlost = l.futlost = to_float(growth(xrate, agedif) * newsoc);
  const float intlost = l.intlost =
      to_float((static_cast<double>(futlost) - tborrow) / std::pow(1.0 + xrate, agedif));
  const float futgain = l.futgain = to_float(growth(xrate, xyrsret) * socdif);
  const float intgain = l.intgain =
      to_float((static_cast<double>(futgain) - tborrow) / std::pow(1.0 + xrate, span));
  float ageded = to_float((static_cast<double>(intlost) - intgain) * payment(xrate, y));
  l.ageded = to_float(static_cast<double>(ageded) + socdif);
  return l;
}

}  // namespace

AgeRate agerate(float retage, float agee) {
  AgeRate a;
  a.retage = retage;
  if (retage <= normal_retirement_age) return a;
  if (a.retage > law1995::delayed_credit_last_age) a.retage = law1995::delayed_credit_last_age;
  const double r = a.retage;
  const double age = agee;
  double per_year = 0;
  using namespace law1995;
  if (age >= delayed_flat_age) {
    a.agerat = delayed_flat_credit;
    return a;
  } else if (age > delayed_band1_above && age < delayed_band1_below) {
    per_year = delayed_band1_rate;
  } else if (age > delayed_band2_above && age < delayed_band2_below) {
    per_year = delayed_band2_rate;
  } else if (age > delayed_band3_above && age < delayed_band3_below) {
    per_year = delayed_band3_rate;
  } else if (age > delayed_band4_above && age < delayed_band4_below) {
    per_year = delayed_band4_rate + delayed_band4_step * (normal_retirement_age - age);
  } else {
    per_year = delayed_youngest_rate;
  }
  a.agerat = to_float(per_year * (r - normal_retirement_age));
  a.per_year = to_float(per_year);
  return a;
}

BenefitResults sscomp(const Record& r, float status, float yrslast) {
  BenefitResults b;
  BenefitSteps& st1 = b.steps1;
  BenefitSteps& st2 = b.steps2;

  b.ssinc1 = earnings(r.sal, r.self, r.nwork, st1);
  table_benefit(b.ssinc1, st1);
  b.ssben1 = st1.table;
  b.ssinc2 = earnings(r.ssal, r.sself, r.snwork, st2);
  table_benefit(b.ssinc2, st2);
  b.ssben2 = st2.table;

  const float retage1 = to_float(field_value(r.agee1));
  AgeRate a = agerate(retage1, to_float(field_value(r.age)));
  if (retage1 > law1995::client_early_after && retage1 < normal_retirement_age) {
    a.agerat = to_float((retage1 - normal_retirement_age) * law1995::client_early_per_year);
    a.per_year = to_float(law1995::client_early_per_year);
  }
  if (retage1 < earliest_benefit_age) {
    a.agerat = law1995::client_before_62;
    a.retflag = 1;
    a.per_year = 0;
  }
  b.agerat1 = a.agerat;
  st1.retage = a.retage;
  st1.per_year = a.per_year;
  b.rflag1 = a.retflag == 1 && field_value(r.age) > 0 ? 1 : 0;

  // The spouse's reduction runs from none at 65 down to the -0.25 of an
  // earlier start, reached at 62 just as the client's rule reaches its -0.2.
  const float retage2 = to_float(field_value(r.agee2));
  a = agerate(retage2, to_float(field_value(r.sage)));
  if (retage2 < earliest_benefit_age) {
    a.agerat = law1995::spouse_before_62;
    a.retflag = 1;
    a.per_year = 0;
  } else if (retage2 < normal_retirement_age) {
    a.agerat = to_float((retage2 - normal_retirement_age) / law1995::spouse_early_years);
    a.per_year = to_float(1.0 / law1995::spouse_early_years);
  }
  b.agerat2 = a.agerat;
  st2.retage = a.retage;
  st2.per_year = a.per_year;
  b.rflag2 = a.retflag == 1 && field_value(r.sage) > 0 ? 1 : 0;

  // Someone exempt from Social Security earns no benefit.
  st1.exempt = r.slflag == 1;
  st2.exempt = r.sslflag == 1;
  if (st1.exempt) b.ssben1 = 0;
  if (st2.exempt) b.ssben2 = 0;

  // A partner without earnings draws half of the other's benefit.
  if (!st1.exempt && !st2.exempt && status == 2) {
    st1.compared = st2.compared = true;
    st1.half = to_float(spouse_benefit_share * b.ssben2);
    if (b.ssben1 < spouse_benefit_share * b.ssben2 && b.ssinc1 == 0) {
      b.ssben1 = to_float(spouse_benefit_share * b.ssben2);
      st1.took_half = true;
    }
    st2.half = to_float(spouse_benefit_share * b.ssben1);
    if (b.ssben2 < spouse_benefit_share * b.ssben1 && b.ssinc2 == 0) {
      b.ssben2 = to_float(spouse_benefit_share * b.ssben1);
      st2.took_half = true;
    }
  }
  st1.at65 = b.ssben1;
  st2.at65 = b.ssben2;

  b.ssben1 = to_float(b.ssben1 * (1.0 + b.agerat1));
  b.ssben2 = to_float(b.ssben2 * (1.0 + b.agerat2));

  if (b.rflag1 == 1 && field_value(r.age) > 0) {
    st1.level = preded_steps(r, b.ssben1, yrslast);
    b.ageded1 = st1.level.ageded;
  }
  if (b.rflag2 == 1 && field_value(r.sage) > 0) {
    st2.level = spreded_steps(r, b.ssben2, yrslast);
    b.ageded2 = st2.level.ageded;
  }

  b.ageded = to_float(static_cast<double>(b.ageded1) + b.ageded2);
  b.ssben = to_float(static_cast<double>(b.ssben1) + b.ssben2);
  return b;
}

Levelling preded_steps(const Record& r, float ssben1, float yrslast) {
  return levelled(r, ssben1, payout_period(yrslast), yrslast);
}

Levelling spreded_steps(const Record& r, float ssben2, float yrslast) {
  const float syears = to_float(field_value(r.retyrs) - field_value(r.agee2));
  return levelled(r, ssben2, syears, yrslast);
}

float preded(const Record& r, float ssben1, float yrslast) {
  return preded_steps(r, ssben1, yrslast).ageded;
}

float spreded(const Record& r, float ssben2, float yrslast) {
  return spreded_steps(r, ssben2, yrslast).ageded;
}