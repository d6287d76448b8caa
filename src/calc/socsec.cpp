// Social Security estimate of client and spouse for the first retirement
// year, in today's dollars: the benefit at 65 from the earnings table, the
// spouse's half benefit, the age adjustments and the pre-62 levelling.
#include "calc/socsec.h"

#include <cmath>
#include <cstddef>

#include "calc/factors.h"

namespace {

// Annual earnings and the annual benefit at 65 they earn, highest first.
struct BenefitRow {
  float earnings;
  float benefit;
};
// clang-format off
constexpr BenefitRow benefits[] = {
    // earnings  benefit
    {61200.0f,   14388.0f},
    {44000.0f,   13476.0f},
    {30000.0f,   11820.0f},
    {20000.0f,    8868.0f},
    {12000.0f,    6480.0f},
    {    0.0f,       0.0f},
};
// clang-format on
static_assert(sizeof(benefits) / sizeof(benefits[0]) == 6);

// The payout period every projection sets; used before the first one has run.
constexpr float payout_years = 15.0f;

// Benefit at 65 for annual earnings, interpolated between the table rows.
float table_benefit(float ssinc) {
  if (ssinc <= 0) return 0.0f;
  if (ssinc >= benefits[0].earnings) return benefits[0].benefit;
  for (std::size_t i = 1; i < sizeof(benefits) / sizeof(benefits[0]); ++i) {
    const BenefitRow& hi = benefits[i - 1];
    const BenefitRow& lo = benefits[i];
    if (hi.earnings >= ssinc && ssinc > lo.earnings) {
      const float share = to_float((ssinc - static_cast<double>(lo.earnings)) /
                                   (static_cast<double>(hi.earnings) - lo.earnings));
      const float step = to_float(static_cast<double>(hi.benefit) - lo.benefit);
      return to_float(lo.benefit + static_cast<double>(step) * share);
    }
  }
  return 0.0f;
}

// Earnings of one person: wages plus self-employment income, or the prior
// wages when there is neither.
float earnings(const char* wages, const char* selfemp, const char* prior) {
  float ssinc = to_float(field_value(wages) + field_value(selfemp));
  if (field_value(wages) <= 0 && field_value(selfemp) <= 0 && field_value(prior) > 0) {
    ssinc = to_float(field_value(prior));
  }
  return ssinc;
}

float payout_period(float yrslast) { return yrslast != 0 ? yrslast : payout_years; }

// The steps of preded and spreded: b is the age-adjusted benefit; span is the
// payout period for the client and the spouse's own years up to the age the
// funds must last to.
float levelled(const Record& r, float b, float span, float yrslast) {
  const float y = payout_period(yrslast);
  const float xyrsret = to_float(field_value(r.retyrs) - 62.0);
  const float newsoc = to_float(static_cast<double>(b) * xyrsret / y);
  const float socdif = to_float(static_cast<double>(b) - newsoc);
  const float agedif = to_float(static_cast<double>(span) - xyrsret);
  const float tborrow = to_float(static_cast<double>(newsoc) * agedif);
  const float xrate = to_float(field_value(r.invret1));
  const float futlost = to_float(growth(xrate, agedif) * newsoc);
  const float intlost =
      to_float((static_cast<double>(futlost) - tborrow) / std::pow(1.0 + xrate, agedif));
  const float futgain = to_float(growth(xrate, xyrsret) * socdif);
  const float intgain =
      to_float((static_cast<double>(futgain) - tborrow) / std::pow(1.0 + xrate, span));
  float ageded = to_float((static_cast<double>(intlost) - intgain) * payment(xrate, y));
  ageded = to_float(static_cast<double>(ageded) + socdif);
  return ageded;
}

}  // namespace

AgeRate agerate(float retage, float agee) {
  AgeRate a;
  a.retage = retage;
  if (retage <= 65.0) return a;
  if (a.retage > 70.0f) a.retage = 70.0f;
  const double r = a.retage;
  const double age = agee;
  if (age >= 70.0) {
    a.agerat = 0.18f;
  } else if (age > 68.0 && age < 71.0) {
    a.agerat = to_float(0.035 * (r - 65.0));
  } else if (age > 66.0 && age < 69.0) {
    a.agerat = to_float(0.04 * (r - 65.0));
  } else if (age > 64.0 && age < 67.0) {
    a.agerat = to_float(0.045 * (r - 65.0));
  } else if (age > 53.0 && age < 65.0) {
    a.agerat = to_float((0.045 + 0.0029 * (65.0 - age)) * (r - 65.0));
  } else {
    a.agerat = to_float(0.08 * (r - 65.0));
  }
  return a;
}

BenefitResults sscomp(const Record& r, float status, float yrslast) {
  BenefitResults b;

  b.ssinc1 = earnings(r.sal, r.self, r.nwork);
  b.ssben1 = table_benefit(b.ssinc1);
  b.ssinc2 = earnings(r.ssal, r.sself, r.snwork);
  b.ssben2 = table_benefit(b.ssinc2);

  const float retage1 = to_float(field_value(r.agee1));
  AgeRate a = agerate(retage1, to_float(field_value(r.age)));
  if (retage1 > 61.0 && retage1 < 65.0) a.agerat = to_float((retage1 - 65.0) * (1.0 / 15.0));
  if (retage1 < 62.0) {
    a.agerat = -0.2f;
    a.retflag = 1;
  }
  b.agerat1 = a.agerat;
  b.rflag1 = a.retflag == 1 && field_value(r.age) > 0 ? 1 : 0;

  // The spouse's reduction runs from none at 65 down to the -0.25 of an
  // earlier start, reached at 62 just as the client's rule reaches its -0.2.
  const float retage2 = to_float(field_value(r.agee2));
  a = agerate(retage2, to_float(field_value(r.sage)));
  if (retage2 < 62.0) {
    a.agerat = -0.25f;
    a.retflag = 1;
  } else if (retage2 < 65.0) {
    a.agerat = to_float((retage2 - 65.0) / 12.0);
  }
  b.agerat2 = a.agerat;
  b.rflag2 = a.retflag == 1 && field_value(r.sage) > 0 ? 1 : 0;

  // Someone exempt from Social Security earns no benefit.
  const bool exempt1 = r.slflag == 1;
  const bool exempt2 = r.sslflag == 1;
  if (exempt1) b.ssben1 = 0;
  if (exempt2) b.ssben2 = 0;

  // A partner without earnings draws half of the other's benefit.
  if (!exempt1 && !exempt2 && status == 2) {
    if (b.ssben1 < 0.5 * b.ssben2 && b.ssinc1 == 0) b.ssben1 = to_float(0.5 * b.ssben2);
    if (b.ssben2 < 0.5 * b.ssben1 && b.ssinc2 == 0) b.ssben2 = to_float(0.5 * b.ssben1);
  }

  b.ssben1 = to_float(b.ssben1 * (1.0 + b.agerat1));
  b.ssben2 = to_float(b.ssben2 * (1.0 + b.agerat2));

  b.ageded1 = b.rflag1 == 1 && field_value(r.age) > 0 ? preded(r, b.ssben1, yrslast) : 0;
  b.ageded2 = b.rflag2 == 1 && field_value(r.sage) > 0 ? spreded(r, b.ssben2, yrslast) : 0;

  b.ageded = to_float(static_cast<double>(b.ageded1) + b.ageded2);
  b.ssben = to_float(static_cast<double>(b.ssben1) + b.ssben2);
  return b;
}

float preded(const Record& r, float ssben1, float yrslast) {
  return levelled(r, ssben1, payout_period(yrslast), yrslast);
}

float spreded(const Record& r, float ssben2, float yrslast) {
  const float syears = to_float(field_value(r.retyrs) - field_value(r.agee2));
  return levelled(r, ssben2, syears, yrslast);
}
