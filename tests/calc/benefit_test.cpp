/*
 * Checks the retirement benefit figures that sscomp derives from a Record, a filing status and the
 * payout period of the projection before, against numbers worked by hand. The fixture holds those
 * three inputs; tests write text into the record with set_field, then call the fixture's sscomp
 * wrapper and compare the results. The tests go in the order of the calculation: earnings table,
 * half benefit for a partner without earnings, age factors, then levelling for retirement before
 * 62. Loops that share the fixture call SetUp first in each pass, and married only after it, since
 * SetUp puts the status back to single.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "record/record.h"
#include "calc/socsec.h"

namespace {

// A single client aged 45 retiring at 65, so the table benefit stands alone;
// the payout period is the one every projection sets.
class Benefits : public ::testing::Test {
 protected:
  // Besides gtest's own call before each test, loops call this to start a case afresh: assigning a
  // new Record drops the earnings, spouse and exemption fields written earlier, and both
  // retirement ages return to 65, where the age factor is 1.
  void SetUp() override {
    r = Record{};
    set_field(r.age, "45");
    set_field(r.agee1, "65");
    set_field(r.agee2, "65");
    status = 1;
    yrslast = 15;
  }
  // Sets the spouse's age and the status together. Calling SetUp afterwards undoes both.
  void married(const char* sage) {
    set_field(r.sage, sage);
    status = 2;
  }
  // The :: is needed because this member hides the free function of the same name; without it the
  // call would look for a three-argument member and not compile.
  BenefitResults sscomp() const { return ::sscomp(r, status, yrslast); }

  Record r;
  float status = 1;
  float yrslast = 15;  // payout period of the projection before
};

// Earnings are text because set_field takes them that way; benefit is the yearly figure expected
// at an age factor of 1.
struct TableCase {
  const char* sal;
  const char* self;
  const char* nwork;
  double benefit;
};

// The expected figures rest on the rows 0, 12000, 20000, 30000, 44000 and 61200 giving 0, 6480,
// 8868, 11820, 13476 and 14388, with straight lines between them. Prior wages replace current
// earnings only when those are zero or less, so a single dollar earned drops the benefit from
// 11820 to 0.54.
TEST_F(Benefits, EarningsTableAndItsInterpolation) {
  const TableCase cases[] = {
      {"0", "0", "0", 0},
      {"-500", "0", "0", 0},
      {"6000", "0", "0", 3240},        // 0 + 6480 x 6000 / 12000
      {"12000", "0", "0", 6480},       // on a row
      {"25000", "0", "0", 10344},      // 8868 + 2952 x 0.5
      {"20000", "5000", "0", 10344},   // wages and self-employment add
      {"40000", "0", "0", 13002.857},  // 11820 + 1656 x 10000 / 14000
      {"44000", "0", "0", 13476},      // on a row
      {"61200", "0", "0", 14388},      // the ceiling
      {"90000", "0", "0", 14388},      // above the ceiling
      {"0", "0", "30000", 11820},      // prior wages when not working
      {"-5", "0", "30000", 11820},     // no earnings now: prior wages
      {"1", "0", "30000", 0.54},       // 6480 x 1 / 12000; prior wages ignored
      {"0", "1", "30000", 0.54},       // self-employment also counts as working
  };
  for (const auto& c : cases) {
    SetUp();
    set_field(r.sal, c.sal);
    set_field(r.self, c.self);
    set_field(r.nwork, c.nwork);
    const BenefitResults b = sscomp();
    EXPECT_NEAR(b.ssben1, c.benefit, 0.005)
        << "sal " << c.sal << " self " << c.self << " nwork " << c.nwork;
    // Exact equality holds because a single client has no spouse's share in the total.
    EXPECT_EQ(b.ssben, b.ssben1) << "sal " << c.sal;
  }
}

TEST_F(Benefits, SpouseTableUsesTheSpousesOwnEarnings) {
  married("45");
  set_field(r.ssal, "20000");
  set_field(r.sself, "5000");
  set_field(r.sal, "12000");
  BenefitResults b = sscomp();
  EXPECT_FLOAT_EQ(b.ssben2, 10344);
  EXPECT_FLOAT_EQ(b.ssben1, 6480);
  EXPECT_FLOAT_EQ(b.ssben, 16824);  // 6480 + 10344

  // The first half left earnings for both partners; with those in place the prior wages set next
  // would be ignored.
  SetUp();
  married("45");
  set_field(r.snwork, "30000");
  b = sscomp();
  // Half of the spouse's 11820 for the client without earnings.
  EXPECT_FLOAT_EQ(b.ssben2, 11820);
  EXPECT_FLOAT_EQ(b.ssben1, 5910);
}

struct SpouseRuleCase {
  const char* name;
  float status;
  short slflag, sslflag;
  const char *sal, *ssal;
  double ssben1, ssben2;
};

// An exemption removes the partner's own benefit and also any half share: an exempt client leaves
// the spouse half of 0, and an exempt spouse gets no half of the client's 13002.86.
TEST_F(Benefits, SpousesBenefitForAPartnerWithoutEarnings) {
  // The 10000.0 keeps the division in floating point. In integers 16560000 / 14000 would give 1182
  // instead of 1182.857, outside the 0.01 tolerance.
  const double client40k = 11820 + 1656 * 10000.0 / 14000;  // 13002.857
  const SpouseRuleCase cases[] = {
      {"married, spouse without earnings", 2, 0, 0, "40000", "0", client40k, client40k / 2},
      {"married, client without earnings", 2, 0, 0, "0", "40000", client40k / 2, client40k},
      // 1000 earns 6480 x 1000 / 12000 = 540, below half of 13002.86, and stays.
      {"married, spouse with small earnings", 2, 0, 0, "40000", "1000", client40k, 540},
      {"single", 1, 0, 0, "40000", "0", client40k, 0},
      {"head of household", 3, 0, 0, "40000", "0", client40k, 0},
      {"client exempt", 2, 1, 0, "40000", "0", 0, 0},
      {"spouse exempt", 2, 0, 1, "0", "40000", 0, 0},
      {"spouse exempt, client earns", 2, 0, 1, "40000", "0", client40k, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    // Set directly, not through married, so that the single and head of household cases have a
    // spouse's age too and only their status withholds the half.
    set_field(r.sage, "45");
    status = c.status;
    r.slflag = c.slflag;
    r.sslflag = c.sslflag;
    set_field(r.sal, c.sal);
    set_field(r.ssal, c.ssal);
    const BenefitResults b = sscomp();
    EXPECT_NEAR(b.ssben1, c.ssben1, 0.01) << c.name;
    EXPECT_NEAR(b.ssben2, c.ssben2, 0.01) << c.name;
  }
}

TEST_F(Benefits, SpousesHalfIsTakenBeforeEitherAgeAdjustment) {
  married("45");
  set_field(r.sal, "40000");
  set_field(r.agee1, "63");
  set_field(r.agee2, "68");
  const BenefitResults b = sscomp();
  const double table = 11820 + 1656 * 10000.0 / 14000;  // 13002.857
  EXPECT_NEAR(b.ssben1, table * (1 - 2.0 / 15), 0.01);
  // Half of the unreduced 13002.857 is 6501.43, times 1.24 gives 8061.77. Halving the client's
  // reduced 11269.14 would give only 6986.87.
  EXPECT_NEAR(b.ssben2, table / 2 * 1.24, 0.01);  // 1 + 0.08 x 3 at 45
}

struct AgeCase {
  const char* age;
  const char* retage;
  double factor;
};

// Early retirement costs 1/15 a year, stopping at 20% from 62 down. The credit for each year past
// 65 depends on the age now: 0.08 at 53, 0.045 + 0.0029 x (65 - age) from 54 to 64, then 0.045,
// 0.04 and 0.035 by 69. At 70 and 75 it is a flat 0.18, so retiring at 66 gives as much as at 70.
TEST_F(Benefits, ClientAgeFactors) {
  const AgeCase cases[] = {
      {"45", "65", 1},
      {"45", "64", 1 - 1.0 / 15},
      {"45", "63", 1 - 2.0 / 15},
      {"45", "62", 1 - 3.0 / 15},
      {"45", "61", 0.8},
      {"45", "60", 0.8},
      {"45", "68", 1.24},                          // 1 + 0.08 x 3
      {"60", "72", 1 + (0.045 + 0.0029 * 5) * 5},  // capped at 70: 1.2975
      {"70", "66", 1.18},
      {"75", "70", 1.18},
      {"69", "70", 1 + 0.035 * 5},
      {"68", "70", 1 + 0.04 * 5},
      {"67", "70", 1 + 0.04 * 5},
      {"66", "70", 1 + 0.045 * 5},
      {"65", "70", 1 + 0.045 * 5},
      {"64", "70", 1 + (0.045 + 0.0029) * 5},
      {"54", "70", 1 + (0.045 + 0.0029 * 11) * 5},
      {"53", "70", 1 + 0.08 * 5},
      {"30", "99", 1 + 0.08 * 5},
  };
  for (const auto& c : cases) {
    SetUp();
    set_field(r.sal, "30000");
    set_field(r.age, c.age);
    set_field(r.agee1, c.retage);
    const BenefitResults b = sscomp();
    EXPECT_NEAR(b.ssben1, 11820 * c.factor, 0.01)
        << "age " << c.age << " retiring at " << c.retage;
    // agerat1 is the signed change, not the factor: -0.2 for retiring at 61, 0.24 at 68.
    EXPECT_NEAR(b.agerat1, c.factor - 1, 1e-6) << "age " << c.age << " at " << c.retage;
  }
}

struct RateCase {
  float retage, agee;
  double agerat, retage_after;
};

// agerate is called directly here because the capped retirement age it hands back is part of its
// result. For 58 it returns a rate of 0, so the early reduction seen in the other tests must be
// applied in sscomp.
TEST_F(Benefits, AgerateCapsTheRetirementAgeAtSeventyForTheCaller) {
  const RateCase cases[] = {
      {72, 60, (0.045 + 0.0029 * 5) * 5, 70},  // 0.2975
      {99, 30, 0.08 * 5, 70},
      {70, 60, (0.045 + 0.0029 * 5) * 5, 70},
      {66, 45, 0.08, 66},
      {65, 45, 0, 65},
      {58, 45, 0, 58},  // reductions are the caller's
  };
  for (const auto& c : cases) {
    const AgeRate a = agerate(c.retage, c.agee);
    EXPECT_NEAR(a.agerat, c.agerat, 1e-6) << "retage " << c.retage << " agee " << c.agee;
    EXPECT_FLOAT_EQ(a.retage, c.retage_after) << "retage " << c.retage;
    EXPECT_EQ(a.retflag, 0) << "retage " << c.retage;
  }
}

// The spouse loses 1/12 a year, against the client's 1/15, down to a floor of 0.75. Late credits
// match the client's: 0.04 x 5 at 68.
TEST_F(Benefits, SpouseAgeFactors) {
  const AgeCase cases[] = {
      {"45", "65", 1},    {"45", "64", 1 - 1.0 / 12}, {"45", "63", 1 - 2.0 / 12},
      {"45", "62", 0.75},  // (62 - 65) / 12 meets the earlier -0.25
      {"45", "61", 0.75}, {"45", "55", 0.75},         {"45", "68", 1.24},
      {"68", "70", 1.2},  {"72", "75", 1.18},
  };
  for (const auto& c : cases) {
    SetUp();
    married(c.age);
    set_field(r.ssal, "30000");
    // Earnings for the client too keep the half rule out and let the last check show that the
    // spouse's age leaves the client's 11820 alone.
    set_field(r.sal, "30000");
    set_field(r.agee2, c.retage);
    const BenefitResults b = sscomp();
    EXPECT_NEAR(b.ssben2, 11820 * c.factor, 0.01)
        << "spouse " << c.age << " retiring at " << c.retage;
    EXPECT_NEAR(b.agerat2, c.factor - 1, 1e-6) << "spouse " << c.age << " at " << c.retage;
    EXPECT_FLOAT_EQ(b.ssben1, 11820) << "spouse " << c.age << " at " << c.retage;
  }
}

struct EarlyCase {
  const char* age;
  const char* agee1;
  const char* sage;
  const char* agee2;
  float rflag1, rflag2;
};

// Early means below 62: 61 raises the flag, 62 does not. Each partner's flag depends on that
// partner's own age and retirement age.
TEST_F(Benefits, EarlyFlagsNeedAnAgeAboveZero) {
  const EarlyCase cases[] = {
      {"45", "61", "45", "65", 1, 0}, {"45", "65", "45", "60", 0, 1},
      {"45", "60", "45", "61", 1, 1}, {"0", "60", "45", "65", 0, 0},  // client's age not given
      {"45", "65", "0", "60", 0, 0},                                  // no spouse
      {"45", "62", "45", "62", 0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    married(c.sage);
    set_field(r.sal, "30000");
    set_field(r.ssal, "30000");
    set_field(r.age, c.age);
    set_field(r.agee1, c.agee1);
    set_field(r.agee2, c.agee2);
    const BenefitResults b = sscomp();
    const auto label =
        std::string("client ") + c.age + "/" + c.agee1 + " spouse " + c.sage + "/" + c.agee2;
    EXPECT_EQ(b.rflag1, c.rflag1) << label;
    EXPECT_EQ(b.rflag2, c.rflag2) << label;
    // The deduction must be nonzero exactly when the flag is up, so neither can change without the
    // other.
    EXPECT_EQ(b.ageded1 != 0, c.rflag1 == 1) << label;
    EXPECT_EQ(b.ageded2 != 0, c.rflag2 == 1) << label;
  }
}

struct LevelCase {
  const char* invret1;
  double ageded1, ageded2;
};

// Client 55 retiring at 60 and spouse 55 retiring at 60, both earning 30000,
// funds lasting to 72: ssben1 = 11820 x 0.8 = 9456, ssben2 = 11820 x 0.75 = 8865.
TEST_F(Benefits, PreSixtyTwoLevelling) {
  // Client, r = .08, Y = 15: xyrsret = 72 - 62 = 10, newsoc = 9456 x 10 / 15 = 6304,
  // socdif = 3152, agedif = 15 - 10 = 5, tborrow = 6304 x 5 = 31520,
  // futlost = (1.08^5 - 1) / .08 x 6304 = 36983.05, intlost = 5463.05 / 1.08^5 = 3718.06,
  // futgain = (1.08^10 - 1) / .08 x 3152 = 45661.64, intgain = 14141.64 / 1.08^15 = 4458.04,
  // ageded1 = (3718.06 - 4458.04) x .08 / (1 - 1 / 1.08^15) + 3152 = -86.45 + 3152 = 3065.55.
  // Spouse: syears = 72 - 60 = 12, newsoc = 8865 x 10 / 15 = 5910, socdif = 2955,
  // agedif = 12 - 10 = 2, tborrow = 11820, futlost = 2.08 x 5910 = 12292.8,
  // intlost = 472.8 / 1.1664 = 405.35, futgain = 14.48656 x 2955 = 42807.79,
  // intgain = 30987.79 / 1.08^12 = 12305.68,
  // ageded2 = (405.35 - 12305.68) x .08 / (1 - 1 / 1.08^15) + 2955 = 1564.69.
  // Without interest (r = 0) the growth factors become the year counts and the
  // payout factor 1 / 15: futlost = 5 x 6304 = tborrow, so intlost = 0;
  // futgain = 10 x 3152 = 31520 = tborrow, intgain = 0; ageded1 = 3152.
  // Spouse: futlost = 2 x 5910 = tborrow, intlost = 0; futgain = 10 x 2955 = 29550,
  // intgain = 29550 - 11820 = 17730; ageded2 = -17730 / 15 + 2955 = 1773.
  const LevelCase cases[] = {
      {".08", 3065.55, 1564.69},
      {"0", 3152, 1773},
      {"", 3152, 1773},
  };
  // A rate of 0, or an empty field that counts as 0, needs its own path: ((1 + r)^n - 1) / r would
  // be 0 / 0.
  for (const auto& c : cases) {
    SetUp();
    married("55");
    set_field(r.age, "55");
    set_field(r.sal, "30000");
    set_field(r.ssal, "30000");
    set_field(r.agee1, "60");
    set_field(r.agee2, "60");
    set_field(r.retyrs, "72");
    set_field(r.invret1, c.invret1);
    const BenefitResults b = sscomp();
    EXPECT_FLOAT_EQ(b.ssben1, 9456) << "invret1 " << c.invret1;
    EXPECT_FLOAT_EQ(b.ssben2, 8865) << "invret1 " << c.invret1;
    EXPECT_NEAR(b.ageded1, c.ageded1, 0.05) << "invret1 " << c.invret1;
    EXPECT_NEAR(b.ageded2, c.ageded2, 0.05) << "invret1 " << c.invret1;
    EXPECT_NEAR(b.ageded, c.ageded1 + c.ageded2, 0.1) << "invret1 " << c.invret1;
    // Levelling leaves the benefit total alone; the deductions are reported separately in ageded.
    EXPECT_FLOAT_EQ(b.ssben, 9456 + 8865) << "invret1 " << c.invret1;
  }
}

TEST_F(Benefits, LevellingBeforeTheFirstProjectionUsesTheFixedPayoutPeriod) {
  set_field(r.age, "55");
  set_field(r.sal, "30000");
  set_field(r.agee1, "60");
  set_field(r.retyrs, "72");
  set_field(r.invret1, ".08");
  // Zero means no projection has run. Taken as Y it would divide by zero in newsoc = 9456 x 10 /
  // Y, so the result must match that for 15 years.
  yrslast = 0;
  const BenefitResults b = sscomp();
  EXPECT_NEAR(b.ageded1, 3065.55, 0.05);  // as with 15 years, worked above
}

// Retiring at 60 takes the run through levelling as well, so a value carried over from one call to
// the next would show up there too.
TEST_F(Benefits, RerunGivesTheSameResults) {
  married("55");
  set_field(r.age, "55");
  set_field(r.sal, "30000");
  set_field(r.agee1, "60");
  const BenefitResults first = sscomp();
  const BenefitResults second = sscomp();
  EXPECT_TRUE(first == second);  // every member, not the padding between them
}

struct ExtremeCase {
  const char* invret1;
  const char* retyrs;
  const char* earnings;
  const char* ages;
};

// The inputs aim at the weak spots of the levelling formulas. A rate of -1 makes the growth base
// 0, so discounting divides by zero; below -1 the base is negative; 1e30 overflows a float once
// squared, and 9e99 does not fit one at all. Funds lasting to 62 give no years after 62, and to 60
// give -2.
TEST_F(Benefits, EveryFigureStaysFiniteForAnyTypedValue) {
  const ExtremeCase cases[] = {
      {"-1", "90", "30000", "55"},   {"-2", "90", "30000", "55"},   {"-1", "62", "30000", "55"},
      {"1e30", "90", "30000", "55"}, {"-.5", "-50", "30000", "55"}, {".08", "9e9", "9e9", "55"},
      {"-1", "77", "0", "55"},       {"9e99", "90", "-9e9", "1"},   {"-1.5", "60", "30000", "55"},
  };
  for (const auto& c : cases) {
    SetUp();
    married(c.ages);
    set_field(r.age, c.ages);
    set_field(r.sal, c.earnings);
    set_field(r.ssal, c.earnings);
    // Both retirement ages lie below 62 so that the client's and the spouse's levelling both run.
    set_field(r.agee1, "60");
    set_field(r.agee2, "58");
    set_field(r.retyrs, c.retyrs);
    set_field(r.invret1, c.invret1);
    const BenefitResults b = sscomp();
    const float figures[] = {b.ssben,   b.ssben1,  b.ssben2,  b.ageded,
                             b.ageded1, b.ageded2, b.agerat1, b.agerat2};
    for (float f : figures) {
      EXPECT_TRUE(std::isfinite(f)) << "invret1 " << c.invret1 << " retyrs " << c.retyrs
                                    << " earnings " << c.earnings << ": " << f;
    }
  }
}

}  // namespace
