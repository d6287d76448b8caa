// The Social Security benefit estimate of client and spouse.
#pragma once

#include "record/record.h"

struct BenefitResults {
  float ssinc1 = 0, ssinc2 = 0;  // earnings the benefits are based on
  float ssben1 = 0, ssben2 = 0;  // each person's annual benefit, age-adjusted
  float ssben = 0;               // the household's
  float agerat1 = 0, agerat2 = 0;  // age factors: the benefit's change for the retirement age
  float rflag1 = 0, rflag2 = 0;    // 1 when benefits start before 62
  float ageded1 = 0, ageded2 = 0;  // pre-62 levelling of each person
  float ageded = 0;                // the household's, shown as Pre62
};

// The age factor of a retirement age after 65 for someone aged agee.
struct AgeRate {
  float agerat = 0;
  float retflag = 0;  // benefits before 62: always 0 here, the caller decides
  float retage = 0;   // the retirement age, at most 70
};
AgeRate agerate(float retage, float agee);

// yrslast is the payout period of the projection the levelling uses: the
// plans phase's own, or the previous projection's in a what-if cycle.
BenefitResults sscomp(const Record& r, float status, float yrslast);
float preded(const Record& r, float ssben1, float yrslast);
float spreded(const Record& r, float ssben2, float yrslast);
