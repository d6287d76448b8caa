// The Social Security benefit estimate of client and spouse.
#pragma once

#include "record/record.h"

// The pre-62 levelling of one benefit: the steps of the rule.
struct Levelling {
  float years = 0;    // payout period
  float span = 0;     // the client's payout period, or the spouse's years to the end
  float xrate = 0;    // post-retirement return
  float xyrsret = 0;  // years from 62 to the age the funds last until
  float newsoc = 0, socdif = 0, agedif = 0, tborrow = 0;
  float futlost = 0, intlost = 0, futgain = 0, intgain = 0;
  float ageded = 0;
  bool operator==(const Levelling&) const = default;
};

// How one person's benefit came about.
struct BenefitSteps {
  bool prior = false;  // the earnings are the prior wages
  // The table rows the earnings lie between (both the top row above it).
  float lo_earnings = 0, lo_benefit = 0, hi_earnings = 0, hi_benefit = 0;
  float table = 0;         // the benefit at 65 from the table
  bool exempt = false;     // no benefit of one's own
  bool compared = false;   // married, neither exempt: the spouse's half was weighed
  float half = 0;          // half the other's benefit, as weighed
  bool took_half = false;  // no earnings and the half is more
  float at65 = 0;          // the benefit before the age factor
  float retage = 0;        // retirement age the factor uses (at most 70)
  float per_year = 0;      // the factor per year from 65; 0 for a flat factor
  Levelling level;         // filled when benefits start before 62
  bool operator==(const BenefitSteps&) const = default;
};

struct BenefitResults {
  float ssinc1 = 0, ssinc2 = 0;    // earnings the benefits are based on
  float ssben1 = 0, ssben2 = 0;    // each person's annual benefit, age-adjusted
  float ssben = 0;                 // the household's
  float agerat1 = 0, agerat2 = 0;  // age factors: the benefit's change for the retirement age
  float rflag1 = 0, rflag2 = 0;    // 1 when benefits start before 62
  float ageded1 = 0, ageded2 = 0;  // pre-62 levelling of each person
  float ageded = 0;                // the household's, shown as Pre62
  BenefitSteps steps1, steps2;
  bool operator==(const BenefitResults&) const = default;
};

// The age factor of a retirement age after 65 for someone aged agee.
struct AgeRate {
  float agerat = 0;
  float retflag = 0;   // benefits before 62: always 0 here, the caller decides
  float retage = 0;    // the retirement age, at most 70
  float per_year = 0;  // the factor per year after 65; 0 for a flat factor
};
AgeRate agerate(float retage, float agee);

// yrslast is the payout period of the projection the levelling uses: the
// plans phase's own, or the previous projection's in a what-if cycle.
BenefitResults sscomp(const Record& r, float status, float yrslast);
float preded(const Record& r, float ssben1, float yrslast);
float spreded(const Record& r, float ssben2, float yrslast);
Levelling preded_steps(const Record& r, float ssben1, float yrslast);
Levelling spreded_steps(const Record& r, float ssben2, float yrslast);
