// Social Security estimate of client and spouse for the first retirement
// year, in today's dollars: the benefit at 65 from the earnings table, the
// spouse's half benefit, the age adjustments and the pre-62 levelling.
#include "calc/socsec.h"

#include <cmath>
#include <cstddef>

#include "record/record.h"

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

// ((1 + r)^n - 1) / r, the value after n years of 1 a year; n where the rate
// vanishes against 1.
double growth(double r, double n) {
  if (1.0 + r == 1.0) return n;
  return (std::pow(1.0 + r, n) - 1.0) / r;
}

// r / (1 - (1 + r)^-n), the level payment over n years that 1 buys; 1 / n
// where the rate vanishes against 1.
double payment(double r, double n) {
  if (1.0 + r == 1.0) return 1.0 / n;
  return r / (1.0 - 1.0 / std::pow(1.0 + r, n));
}

float payout_period() { return projres.yrslast != 0 ? projres.yrslast : payout_years; }

// The steps of preded and spreded: b is the age-adjusted benefit; span is the
// payout period for the client and the spouse's own years up to the age the
// funds must last to.
float levelled(float b, float span) {
  const float y = payout_period();
  const float xyrsret = to_float(field_value(rec.retyrs) - 62.0);
  const float newsoc = to_float(static_cast<double>(b) * xyrsret / y);
  const float socdif = to_float(static_cast<double>(b) - newsoc);
  const float agedif = to_float(static_cast<double>(span) - xyrsret);
  const float tborrow = to_float(static_cast<double>(newsoc) * agedif);
  const float xrate = to_float(field_value(rec.invret1));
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

void agerate() {
  benres.retflag = 0;
  if (benres.retage <= 65.0) {
    benres.agerat = 0;
    return;
  }
  if (benres.retage > 70.0f) benres.retage = 70.0f;
  const double r = benres.retage;
  const double a = benres.agee;
  if (a >= 70.0) {
    benres.agerat = 0.18f;
  } else if (a > 68.0 && a < 71.0) {
    benres.agerat = to_float(0.035 * (r - 65.0));
  } else if (a > 66.0 && a < 69.0) {
    benres.agerat = to_float(0.04 * (r - 65.0));
  } else if (a > 64.0 && a < 67.0) {
    benres.agerat = to_float(0.045 * (r - 65.0));
  } else if (a > 53.0 && a < 65.0) {
    benres.agerat = to_float((0.045 + 0.0029 * (65.0 - a)) * (r - 65.0));
  } else {
    benres.agerat = to_float(0.08 * (r - 65.0));
  }
}

void sscomp() {
  benres.rflag1 = 0;
  benres.rflag2 = 0;

  const float ssinc1 = earnings(rec.sal, rec.self, rec.nwork);
  benres.ssben1 = table_benefit(ssinc1);
  const float ssinc2 = earnings(rec.ssal, rec.sself, rec.snwork);
  benres.ssben2 = table_benefit(ssinc2);

  benres.retage = to_float(field_value(rec.agee1));
  benres.agee = to_float(field_value(rec.age));
  agerate();
  if (benres.retage > 61.0 && benres.retage < 65.0) {
    benres.agerat = to_float((benres.retage - 65.0) * (1.0 / 15.0));
  }
  if (benres.retage < 62.0) {
    benres.agerat = -0.2f;
    benres.retflag = 1;
  }
  benres.agerat1 = benres.agerat;
  benres.rflag1 = benres.retflag == 1 && field_value(rec.age) > 0 ? 1 : 0;

  // The spouse's reduction runs from none at 65 down to the -0.25 of an
  // earlier start, reached at 62 just as the client's rule reaches its -0.2.
  benres.retage = to_float(field_value(rec.agee2));
  benres.agee = to_float(field_value(rec.sage));
  agerate();
  if (benres.retage < 62.0) {
    benres.agerat = -0.25f;
    benres.retflag = 1;
  } else if (benres.retage < 65.0) {
    benres.agerat = to_float((benres.retage - 65.0) / 12.0);
  }
  benres.agerat2 = benres.agerat;
  benres.rflag2 = benres.retflag == 1 && field_value(rec.sage) > 0 ? 1 : 0;

  if (rec.slflag == 1) benres.ssben1 = 0;
  if (rec.sslflag == 1) benres.ssben2 = 0;

  // A partner without earnings draws half of the other's benefit.
  if (rec.slflag != 1 && rec.sslflag != 1 && taxres.status == 2) {
    if (benres.ssben1 < 0.5 * benres.ssben2 && ssinc1 == 0) {
      benres.ssben1 = to_float(0.5 * benres.ssben2);
    }
    if (benres.ssben2 < 0.5 * benres.ssben1 && ssinc2 == 0) {
      benres.ssben2 = to_float(0.5 * benres.ssben1);
    }
  }

  benres.ssben1 = to_float(benres.ssben1 * (1.0 + benres.agerat1));
  benres.ssben2 = to_float(benres.ssben2 * (1.0 + benres.agerat2));

  if (benres.rflag1 == 1 && field_value(rec.age) > 0) {
    preded();
  } else {
    benres.ageded1 = 0;
  }
  if (benres.rflag2 == 1 && field_value(rec.sage) > 0) {
    spreded();
  } else {
    benres.ageded2 = 0;
  }

  benres.ageded = to_float(static_cast<double>(benres.ageded1) + benres.ageded2);
  benres.ssben = to_float(static_cast<double>(benres.ssben1) + benres.ssben2);
}

void preded() { benres.ageded1 = levelled(benres.ssben1, payout_period()); }

void spreded() {
  const float syears = to_float(field_value(rec.retyrs) - field_value(rec.agee2));
  benres.ageded2 = levelled(benres.ssben2, syears);
}
