#include "calc/projection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "record/record.h"

namespace {

// Returns of .08 before and after retirement and inflation of .04:
// realrate = realr2 = 1.08 / 1.04 - 1 = 0.0384615.
// annmult = 0.0384615 / (1 - 1.0384615^-15) = 0.0384615 / 0.432263 = 0.0889762.
// Client and spouse both 45, retiring at 65: 20 years to go.
class Projection : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_record();
    set_field(rec.invret, ".08");
    set_field(rec.invret1, ".08");
    set_field(rec.inflate, ".04");
    set_field(rec.age, "45");
    set_field(rec.agee1, "65");
    set_field(rec.sage, "45");
    set_field(rec.agee2, "65");
    taxres.realrate = to_float(1.08 / 1.04 - 1);
    taxres.realr2 = taxres.realrate;
    taxres.fedtax1 = 10000;
    taxres.fed1marg = 0.28f;
  }
};

// Balance 10000 and contribution 1000 over 20 years:
// F = 1.0384615^20 = 2.127200; retbal = 10000 x 2.127200 + 1000 x 1.127200 / 0.0384615
// = 21272.00 + 29307.20 = 50579.20; income = 50579.20 x 0.0889762 = 4500.35.
constexpr double grown = 50579.20;
constexpr double income = 4500.35;

struct FundCase {
  const char* name;
  char* bal;
  char* cont;
  float* ann;
  float* total;
};

TEST_F(Projection, EachFundGrowsToRetirementAndPaysOutOverFifteenYears) {
  const FundCase cases[] = {
      {"profit sharing", rec.psbal, rec.pscont, &projres.psann1, &projres.psann},
      {"401(k)", rec.defbal, rec.defcont, &projres.defann1, &projres.defann},
      {"IRA", rec.selbal, rec.selcont, &projres.selann1, &projres.selann},
      {"thrift", rec.thrbal, rec.thrcont, &projres.thrann1, &projres.thrann},
      {"non-tax-deferred", rec.taxbal, rec.taxcont, &projres.txlann1, &projres.txlann},
      {"spouse profit sharing", rec.spsbal, rec.spscont, &projres.psann2, &projres.psann},
      {"spouse 401(k)", rec.sdefbal, rec.sdefcont, &projres.defann2, &projres.defann},
      {"spouse IRA", rec.sselbal, rec.sselcont, &projres.selann2, &projres.selann},
      {"spouse thrift", rec.sthrbal, rec.sthrcont, &projres.thrann2, &projres.thrann},
      {"spouse non-tax-deferred", rec.staxbal, rec.staxcont, &projres.txlann2, &projres.txlann},
  };
  for (const auto& c : cases) {
    SetUp();
    std::strcpy(c.bal, "10000");
    std::strcpy(c.cont, "1000");
    recalc();
    EXPECT_NEAR(*c.ann, income, 0.01) << c.name;
    EXPECT_EQ(*c.total, *c.ann) << c.name;
    EXPECT_NEAR(projres.tretbal, grown, 0.01) << c.name;
    const float incomes[] = {projres.psann, projres.defann, projres.selann, projres.thrann,
                             projres.txlann};
    float sum = 0;
    for (float f : incomes) sum += f;
    EXPECT_EQ(sum, *c.ann) << c.name << ": the income lands in one fund only";
  }
}

TEST_F(Projection, PayoutFactorAndPeriod) {
  recalc();
  EXPECT_FLOAT_EQ(projres.yrslast, 15);
  EXPECT_NEAR(projres.annmult, 0.0889762, 1e-7);
  // realr3 = (1 + .08 x .28) / 1.04 - 1 = 1.0224 / 1.04 - 1 = -0.0169231;
  // margtax = .28 x (0 + 10000) / 10000 = .28.
  EXPECT_NEAR(projres.realr3, -0.0169231, 1e-7);
  EXPECT_FLOAT_EQ(projres.margtax, 0.28f);
  EXPECT_FLOAT_EQ(projres.toret, 20);
  EXPECT_FLOAT_EQ(projres.storet, 20);
}

struct PensionCase {
  const char* cola;
  double penann;
};

TEST_F(Projection, PensionInTodaysDollars) {
  // (1 - 1.04^-15) / (.04 x 15) = (1 - 0.555265) / 0.6 = 0.741226; x 20000 = 14824.52.
  const PensionCase cases[] = {
      {"n", 14824.52}, {"y", 20000}, {"Y", 14824.52}, {"yes", 20000}, {"", 14824.52}};
  for (const auto& c : cases) {
    SetUp();
    set_field(rec.pension, "20000");
    set_field(rec.cola, c.cola);
    set_field(rec.spension, "10000");
    set_field(rec.scola, c.cola);
    recalc();
    EXPECT_NEAR(projres.penann1, c.penann, 0.01) << "cola \"" << c.cola << "\"";
    EXPECT_NEAR(projres.penann2, c.penann / 2, 0.01) << "scola \"" << c.cola << "\"";
    EXPECT_NEAR(projres.tpension, c.penann * 1.5, 0.02) << "cola \"" << c.cola << "\"";
    EXPECT_FLOAT_EQ(projres.tretbal, 0) << "a pension is no balance";
  }
}

TEST_F(Projection, LumpSumAccumulationsAndOtherIncome) {
  set_field(rec.lump, "100000");
  set_field(rec.saccum, "50000");
  set_field(rec.othin, "5000");
  set_field(rec.othyrs, "10");
  set_field(rec.sothin, "5000");
  set_field(rec.sothyrs, "10");
  recalc();
  // 100000 x 0.0889762 = 8897.62; 50000 x 0.0889762 = 4448.81.
  EXPECT_NEAR(projres.lumpan1, 8897.62, 0.01);
  EXPECT_NEAR(projres.tlump, 8897.62, 0.01);
  EXPECT_NEAR(projres.accum2, 4448.81, 0.01);
  EXPECT_NEAR(projres.accumann, 4448.81, 0.01);
  // (1 - 1.0384615^-10) / 0.0384615 = (1 - 0.685667) / 0.0384615 = 8.172655;
  // 5000 x 8.172655 x 0.0889762 = 3636.18.
  EXPECT_NEAR(projres.othann1, 3636.18, 0.01);
  EXPECT_NEAR(projres.othann, 2 * 3636.18, 0.02);
  // Lump sum and accumulations count at their face value, other income not at all.
  EXPECT_FLOAT_EQ(projres.tretbal, 150000);
}

struct EstateCase {
  const char* estate;
  double estann;
};

TEST_F(Projection, EstateAdjustment) {
  // 100000 x 0.0384615 - 100000 x 0.0889762 = 3846.15 - 8897.62 = -5051.47.
  const EstateCase cases[] = {{"100000", -5051.47}, {"", 0}, {"0", 0}};
  for (const auto& c : cases) {
    SetUp();
    set_field(rec.estate, c.estate);
    recalc();
    EXPECT_NEAR(projres.estann, c.estann, 0.01) << "estate \"" << c.estate << "\"";
  }
}

struct YearsCase {
  const char* age;
  const char* agee1;
  double retbal;
};

TEST_F(Projection, YearsToRetirement) {
  const YearsCase cases[] = {
      {"45", "65", grown},
      // Retiring now: the balance as it is, the contribution adds nothing.
      {"60", "60", 10000},
      // Five years past retirement age: discounted by the same formula,
      // 10000 x 1.0384615^-5 + 1000 x (1.0384615^-5 - 1) / 0.0384615
      // = 10000 x 0.828034 + 1000 x (-4.471128) = 8280.34 - 4471.13 = 3809.21.
      {"70", "65", 3809.21},
  };
  for (const auto& c : cases) {
    SetUp();
    set_field(rec.age, c.age);
    set_field(rec.agee1, c.agee1);
    set_field(rec.psbal, "10000");
    set_field(rec.pscont, "1000");
    recalc();
    EXPECT_NEAR(projres.tretbal, c.retbal, 0.01) << "age " << c.age << " retiring " << c.agee1;
    EXPECT_NEAR(projres.psann1, c.retbal * 0.0889762, 0.01) << "age " << c.age;
  }
}

TEST_F(Projection, ExtraTaxOnContributionsNotFullyDeferred) {
  set_field(rec.thrcont, "1000");
  set_field(rec.taxcont, "1000");
  recalc();
  // 1000 x .28 + (1000 x 0.0384615 + 1000) x .28 = 280 + 290.77 = 570.77.
  EXPECT_NEAR(projres.txdif, 570.77, 0.01);

  set_field(rec.sthrcont, "1000");
  set_field(rec.staxcont, "1000");
  recalc();
  EXPECT_NEAR(projres.txdif, 2 * 570.77, 0.02);
}

struct MargCase {
  float fedtax1, fed1marg;
  const char* state;
  double margtax;
};

TEST_F(Projection, MarginalRateAddsTheStateShareToTheDollarTax) {
  const MargCase cases[] = {
      {10000, 0.28f, "0", 0.28},
      {5000, 0.28f, ".05", 0.28 * 5000.05 / 5000},  // 0.2800028
      {100, 0.15f, ".5", 0.15 * 100.5 / 100},       // 0.15075
      // No present federal tax: the federal marginal rate alone.
      {0, 0.15f, ".05", 0.15},
      {0, 0, ".05", 0},
  };
  for (const auto& c : cases) {
    SetUp();
    taxres.fedtax1 = c.fedtax1;
    taxres.fed1marg = c.fed1marg;
    set_field(rec.state, c.state);
    recalc();
    EXPECT_NEAR(projres.margtax, c.margtax, 1e-7)
        << "fedtax1 " << c.fedtax1 << " fed1marg " << c.fed1marg << " state " << c.state;
  }
}

// The running balance is rounded after every addition, and the spouse's
// funds come in another order: thrift and non-tax-deferred after the lump sum.
// Above 2^24 a float steps by 2. Client: 1 + 1 = 2, + 2e7 = 20000002 exactly.
// Spouse: 2e7 + 1 = 20000001 rounds to even 20000000, + 1 again 20000000.
TEST_F(Projection, BalancesAreRoundedAfterEveryAdditionInEachPersonsOrder) {
  set_field(rec.age, "65");
  set_field(rec.sage, "65");
  set_field(rec.thrbal, "1");
  set_field(rec.taxbal, "1");
  set_field(rec.lump, "2e7");
  recalc();
  EXPECT_EQ(projres.tretbal, 20000002.0f);

  SetUp();
  set_field(rec.age, "65");
  set_field(rec.sage, "65");
  set_field(rec.sthrbal, "1");
  set_field(rec.staxbal, "1");
  set_field(rec.slump, "2e7");
  recalc();
  EXPECT_EQ(projres.tretbal, 20000000.0f);
}

TEST_F(Projection, EachPersonsFundsUseTheirOwnYearsAndToretIsTheClientsAfterwards) {
  set_field(rec.sage, "55");
  set_field(rec.agee2, "60");
  set_field(rec.spsbal, "10000");
  recalc();
  // 10000 x 1.0384615^5 = 10000 x 1.207681 = 12076.81 over five years.
  EXPECT_NEAR(projres.tretbal, 12076.81, 0.01);
  EXPECT_FLOAT_EQ(projres.toret, 20);
  EXPECT_FLOAT_EQ(projres.storet, 5);
}

TEST_F(Projection, RunningTwiceGivesTheSameResults) {
  set_field(rec.psbal, "10000");
  set_field(rec.sthrcont, "1000");
  set_field(rec.lump, "5000");
  set_field(rec.estate, "20000");
  recalc();
  const ProjectionResults first = projres;
  recalc();
  EXPECT_EQ(std::memcmp(&first, &projres, sizeof first), 0);
}

struct LimitCase {
  const char* name;
  float realrate, realr2;
  const char* inflate;
  const char* field_value;
  char* field;
  float* result;
  double expected;
};

// A vanishing rate takes the limit of each factor: the growth factor and the
// present-value factor become the year counts, the payout factor 1 / 15 and the
// pension factor 1.
TEST_F(Projection, ZeroRatesTakeTheLimits) {
  const float r = to_float(1.08 / 1.04 - 1);
  const LimitCase cases[] = {
      // 10000 + 1000 x 20 = 30000, paid out at 0.0889762: 2669.29.
      {"realrate 0", 0, r, ".04", "10000", rec.psbal, &projres.psann1, 30000 * 0.0889762},
      // Grown to 50579.20 and paid out in fifteenths: 3371.95.
      {"realr2 0", r, 0, ".04", "10000", rec.psbal, &projres.psann1, grown / 15},
      {"both 0", 0, 0, ".04", "10000", rec.psbal, &projres.psann1, 30000.0 / 15},
      {"inflation 0", r, r, "0", "20000", rec.pension, &projres.penann1, 20000},
      {"inflation empty", r, r, "", "20000", rec.pension, &projres.penann1, 20000},
      // 5000 x 10 / 15 = 3333.33.
      {"other income, realr2 0", r, 0, ".04", "5000", rec.othin, &projres.othann1, 50000.0 / 15},
      // 100000 x 0 - 100000 / 15 = -6666.67.
      {"estate, realr2 0", r, 0, ".04", "100000", rec.estate, &projres.estann, -100000.0 / 15},
  };
  for (const auto& c : cases) {
    SetUp();
    taxres.realrate = c.realrate;
    taxres.realr2 = c.realr2;
    set_field(rec.inflate, c.inflate);
    set_field(rec.pscont, "1000");
    set_field(rec.othyrs, "10");
    std::strcpy(c.field, c.field_value);
    recalc();
    EXPECT_NEAR(*c.result, c.expected, 0.01) << c.name;
  }
}

TEST_F(Projection, NoPresentFederalTaxStillGivesAFiniteExtraTax) {
  taxres.fedtax1 = 0;
  taxres.fed1marg = 0;
  set_field(rec.state, ".05");
  set_field(rec.thrcont, "1000");
  recalc();
  EXPECT_FLOAT_EQ(projres.txdif, 0);
}

struct ExtremeCase {
  float realrate, realr2;
  const char* inflate;
  const char* invret;
  const char* years;
  const char* amount;
};

TEST_F(Projection, EveryFigureStaysFiniteForAnyTypedValue) {
  static_assert(std::is_standard_layout_v<ProjectionResults>);
  constexpr std::size_t n = sizeof(ProjectionResults) / sizeof(float);
  static_assert(n * sizeof(float) == sizeof(ProjectionResults));
  const ExtremeCase cases[] = {
      {-1, -1, "-1", "-1", "10", "10000"},
      {-2, -2, "-2", "-2", "-10", "10000"},
      {-1, 0, "-1", "0", "-99", "0"},
      {1e30f, 1e30f, "9e99", "9e99", "99", "9e99"},
      {0, -1, "0", "-1", "0", "-9e9"},
      {-0.5f, -1.5f, "-.5", "-1.5", "-5", "10000"},
      {-1e-30f, 1e-30f, "1e-30", "1e-30", "15", "10000"},
  };
  for (const auto& c : cases) {
    SetUp();
    taxres.realrate = c.realrate;
    taxres.realr2 = c.realr2;
    set_field(rec.inflate, c.inflate);
    set_field(rec.invret, c.invret);
    set_field(rec.agee1, c.years);
    set_field(rec.sage, c.years);
    set_field(rec.othyrs, c.years);
    set_field(rec.sothyrs, c.years);
    for (char* f : {rec.pension, rec.spension, rec.lump, rec.psbal, rec.pscont, rec.sthrbal,
                    rec.sthrcont, rec.staxcont, rec.othin, rec.sothin, rec.estate, rec.saccum}) {
      std::strncpy(f, c.amount, 7);
      f[7] = '\0';
    }
    recalc();
    std::array<float, n> figures;
    std::memcpy(figures.data(), &projres, sizeof projres);
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_TRUE(std::isfinite(figures[i]))
          << "figure " << i << " = " << figures[i] << " for rates " << c.realrate << "/" << c.realr2
          << " inflate " << c.inflate << " years " << c.years;
    }
  }
}

}  // namespace
