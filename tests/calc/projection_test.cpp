/*
 * Feeds a household's text fields, two real rates and the present-year tax through the projection
 * and compares balances, yearly incomes and tax figures with values worked by hand. The fixture
 * holds these inputs; a test changes some of them and then calls the argument-free recalc(), which
 * reads them as they stand at that moment. Table tests call SetUp() again for each case so that no
 * amount carries over, and only then apply the case's own values. The later tests pin rounding
 * order, limits at zero rates and finite results for extreme input.
 */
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
  // Assigns into the existing r rather than creating another record, so char pointers that a table
  // took into its fields before the loop stay valid after each reset.
  void SetUp() override {
    r = Record{};
    set_field(r.invret, ".08");
    set_field(r.invret1, ".08");
    set_field(r.inflate, ".04");
    set_field(r.age, "45");
    set_field(r.agee1, "65");
    set_field(r.sage, "45");
    set_field(r.agee2, "65");
    // The rates are set directly, so a test that changes r.inflate or r.invret leaves them as they
    // are and must set them itself when it needs others.
    rates.realrate = to_float(1.08 / 1.04 - 1);
    rates.realr2 = rates.realrate;
    now = CurrentTax{};
    now.fedtax1 = 10000;
    now.fed1marg = 0.28f;
  }
  // The :: is required: inside the class the member's name hides the free function, and a call
  // with three arguments would not compile.
  ProjectionResults recalc() const { return ::recalc(r, rates, now); }

  Record r;
  RealRates rates;
  CurrentTax now;  // the present-year tax the marginal rate comes from
};

// Balance 10000 and contribution 1000 over 20 years:
// F = 1.0384615^20 = 2.127200; retbal = 10000 x 2.127200 + 1000 x 1.127200 / 0.0384615
// = 21272.00 + 29307.20 = 50579.20; income = 50579.20 x 0.0889762 = 4500.35.
constexpr double grown = 50579.20;
constexpr double income = 4500.35;

// bal and cont point into the fixture's record. ann selects the person's own income and total the
// household figure, which the client and spouse rows of one fund share.
struct FundCase {
  const char* name;
  char* bal;
  char* cont;
  float ProjectionResults::*ann;
  float ProjectionResults::*total;
};

TEST_F(Projection, EachFundGrowsToRetirementAndPaysOutOverFifteenYears) {
  const FundCase cases[] = {
      {"profit sharing", r.psbal, r.pscont, &ProjectionResults::psann1, &ProjectionResults::psann},
      {"401(k)", r.defbal, r.defcont, &ProjectionResults::defann1, &ProjectionResults::defann},
      {"IRA", r.selbal, r.selcont, &ProjectionResults::selann1, &ProjectionResults::selann},
      {"thrift", r.thrbal, r.thrcont, &ProjectionResults::thrann1, &ProjectionResults::thrann},
      {"non-tax-deferred", r.taxbal, r.taxcont, &ProjectionResults::txlann1, &ProjectionResults::txlann},
      {"spouse profit sharing", r.spsbal, r.spscont, &ProjectionResults::psann2, &ProjectionResults::psann},
      {"spouse 401(k)", r.sdefbal, r.sdefcont, &ProjectionResults::defann2, &ProjectionResults::defann},
      {"spouse IRA", r.sselbal, r.sselcont, &ProjectionResults::selann2, &ProjectionResults::selann},
      {"spouse thrift", r.sthrbal, r.sthrcont, &ProjectionResults::thrann2, &ProjectionResults::thrann},
      {"spouse non-tax-deferred", r.staxbal, r.staxcont, &ProjectionResults::txlann2, &ProjectionResults::txlann},
  };
  for (const auto& c : cases) {
    // Without this reset the funds of earlier cases would still count: the second case would find
    // a balance of 2 x 50579.20 = 101158.40.
    SetUp();
    // Through a bare char pointer the size of the field is unknown and strcpy checks nothing, so
    // the text and its terminator must fit: six bytes for "10000".
    std::strcpy(c.bal, "10000");
    std::strcpy(c.cont, "1000");
    const ProjectionResults p = recalc();
    EXPECT_NEAR(p.*c.ann, income, 0.01) << c.name;
    // Exact equality is right here: the other person's fund is empty, and adding zero does not
    // round.
    EXPECT_EQ(p.*c.total, p.*c.ann) << c.name;
    EXPECT_NEAR(p.tretbal, grown, 0.01) << c.name;
    const float incomes[] = {p.psann, p.defann, p.selann, p.thrann,
                             p.txlann};
    // Adds up the household totals of all five funds. If the amount also reached a second fund,
    // the sum would exceed the one income expected.
    float sum = 0;
    for (float f : incomes) sum += f;
    EXPECT_EQ(sum, p.*c.ann) << c.name << ": the income lands in one fund only";
  }
}

TEST_F(Projection, PayoutFactorAndPeriod) {
  const ProjectionResults p = recalc();
  EXPECT_FLOAT_EQ(p.yrslast, 15);
  EXPECT_NEAR(p.annmult, 0.0889762, 1e-7);
  // realr3 = (1 + .08 x .28) / 1.04 - 1 = 1.0224 / 1.04 - 1 = -0.0169231;
  // margtax = .28 x (0 + 10000) / 10000 = .28.
  EXPECT_NEAR(p.realr3, -0.0169231, 1e-7);
  EXPECT_FLOAT_EQ(p.margtax, 0.28f);
  // Retirement age less present age, 65 - 45, for the client and then for the spouse.
  EXPECT_FLOAT_EQ(p.toret, 20);
  EXPECT_FLOAT_EQ(p.storet, 20);
}

struct PensionCase {
  const char* cola;
  double penann;
};

// Without a cost-of-living adjustment a level pension counts at the average of its deflated
// payments over the 15 years; with one it keeps its full amount. The rows show that a leading
// lower-case y selects the adjustment, while "Y" and an empty field do not.
TEST_F(Projection, PensionInTodaysDollars) {
  // (1 - 1.04^-15) / (.04 x 15) = (1 - 0.555265) / 0.6 = 0.741226; x 20000 = 14824.52.
  const PensionCase cases[] = {
      {"n", 14824.52}, {"y", 20000}, {"Y", 14824.52}, {"yes", 20000}, {"", 14824.52}};
  for (const auto& c : cases) {
    SetUp();
    set_field(r.pension, "20000");
    set_field(r.cola, c.cola);
    set_field(r.spension, "10000");
    set_field(r.scola, c.cola);
    const ProjectionResults p = recalc();
    EXPECT_NEAR(p.penann1, c.penann, 0.01) << "cola \"" << c.cola << "\"";
    EXPECT_NEAR(p.penann2, c.penann / 2, 0.01) << "scola \"" << c.cola << "\"";
    // The spouse's pension is half the client's, so the household has 1.5 times the client's
    // figure: 14824.52 x 1.5 = 22236.78 without adjustment.
    EXPECT_NEAR(p.tpension, c.penann * 1.5, 0.02) << "cola \"" << c.cola << "\"";
    EXPECT_FLOAT_EQ(p.tretbal, 0) << "a pension is no balance";
  }
}

TEST_F(Projection, LumpSumAccumulationsAndOtherIncome) {
  set_field(r.lump, "100000");
  set_field(r.saccum, "50000");
  set_field(r.othin, "5000");
  set_field(r.othyrs, "10");
  set_field(r.sothin, "5000");
  set_field(r.sothyrs, "10");
  const ProjectionResults p = recalc();
  // 100000 x 0.0889762 = 8897.62; 50000 x 0.0889762 = 4448.81.
  EXPECT_NEAR(p.lumpan1, 8897.62, 0.01);
  EXPECT_NEAR(p.tlump, 8897.62, 0.01);
  EXPECT_NEAR(p.accum2, 4448.81, 0.01);
  // The client's accumulations are empty, so the household figure equals the spouse's.
  EXPECT_NEAR(p.accumann, 4448.81, 0.01);
  // (1 - 1.0384615^-10) / 0.0384615 = (1 - 0.685667) / 0.0384615 = 8.172655;
  // 5000 x 8.172655 x 0.0889762 = 3636.18.
  EXPECT_NEAR(p.othann1, 3636.18, 0.01);
  EXPECT_NEAR(p.othann, 2 * 3636.18, 0.02);
  // Lump sum and accumulations count at their face value, other income not at all.
  EXPECT_FLOAT_EQ(p.tretbal, 150000);
}

struct EstateCase {
  const char* estate;
  double estann;
};

// The adjustment is the yearly real return on the sum to be left less the payout the same sum
// would have given. It is negative because leaving an estate lowers the income.
TEST_F(Projection, EstateAdjustment) {
  // 100000 x 0.0384615 - 100000 x 0.0889762 = 3846.15 - 8897.62 = -5051.47.
  const EstateCase cases[] = {{"100000", -5051.47}, {"", 0}, {"0", 0}};
  for (const auto& c : cases) {
    SetUp();
    set_field(r.estate, c.estate);
    const ProjectionResults p = recalc();
    EXPECT_NEAR(p.estann, c.estann, 0.01) << "estate \"" << c.estate << "\"";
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
    set_field(r.age, c.age);
    set_field(r.agee1, c.agee1);
    set_field(r.psbal, "10000");
    set_field(r.pscont, "1000");
    const ProjectionResults p = recalc();
    EXPECT_NEAR(p.tretbal, c.retbal, 0.01) << "age " << c.age << " retiring " << c.agee1;
    // The payout factor does not depend on the years to retirement: even five years past it, the
    // income is 3809.21 x 0.0889762 = 338.93.
    EXPECT_NEAR(p.psann1, c.retbal * 0.0889762, 0.01) << "age " << c.age;
  }
}

TEST_F(Projection, ExtraTaxOnContributionsNotFullyDeferred) {
  set_field(r.thrcont, "1000");
  set_field(r.taxcont, "1000");
  ProjectionResults p = recalc();
  // 1000 x .28 + (1000 x 0.0384615 + 1000) x .28 = 280 + 290.77 = 570.77.
  EXPECT_NEAR(p.txdif, 570.77, 0.01);

  set_field(r.sthrcont, "1000");
  set_field(r.staxcont, "1000");
  // The record is not reset in between, so the spouse's contributions come on top of the client's
  // and the tax doubles.
  p = recalc();
  EXPECT_NEAR(p.txdif, 2 * 570.77, 0.02);
}

struct MargCase {
  float fedtax1, fed1marg;
  const char* state;
  double margtax;
};

// The state field is added to the dollar tax as the plain number it holds: .05 turns 5000 into
// 5000.05. The row with a tax of only 100 makes the effect larger.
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
    now.fedtax1 = c.fedtax1;
    now.fed1marg = c.fed1marg;
    set_field(r.state, c.state);
    const ProjectionResults p = recalc();
    // The tolerance has to be this tight: in the second row the state field moves the rate by just
    // 0.0000028.
    EXPECT_NEAR(p.margtax, c.margtax, 1e-7)
        << "fedtax1 " << c.fedtax1 << " fed1marg " << c.fed1marg << " state " << c.state;
  }
}

// The running balance is rounded after every addition, and the spouse's
// funds come in another order: thrift and non-tax-deferred after the lump sum.
// Above 2^24 a float steps by 2. Client: 1 + 1 = 2, + 2e7 = 20000002 exactly.
// Spouse: 2e7 + 1 = 20000001 rounds to even 20000000, + 1 again 20000000.
TEST_F(Projection, BalancesAreRoundedAfterEveryAdditionInEachPersonsOrder) {
  // Present age equals retirement age, so nothing grows and the balances enter the sum exactly as
  // typed.
  set_field(r.age, "65");
  set_field(r.sage, "65");
  set_field(r.thrbal, "1");
  set_field(r.taxbal, "1");
  set_field(r.lump, "2e7");
  ProjectionResults p = recalc();
  // EXPECT_FLOAT_EQ would not do: it accepts four float steps, which is 8 at this size, and could
  // not tell 20000002 from 20000000.
  EXPECT_EQ(p.tretbal, 20000002.0f);

  SetUp();
  set_field(r.age, "65");
  set_field(r.sage, "65");
  set_field(r.sthrbal, "1");
  set_field(r.staxbal, "1");
  set_field(r.slump, "2e7");
  p = recalc();
  EXPECT_EQ(p.tretbal, 20000000.0f);
}

TEST_F(Projection, EachPersonsFundsUseTheirOwnYearsAndToretIsTheClientsAfterwards) {
  set_field(r.sage, "55");
  set_field(r.agee2, "60");
  set_field(r.spsbal, "10000");
  const ProjectionResults p = recalc();
  // 10000 x 1.0384615^5 = 10000 x 1.207681 = 12076.81 over five years.
  EXPECT_NEAR(p.tretbal, 12076.81, 0.01);
  // The client's years must survive the work on the spouse's funds; if the spouse's were left in
  // toret, it would read 5.
  EXPECT_FLOAT_EQ(p.toret, 20);
  EXPECT_FLOAT_EQ(p.storet, 5);
}

TEST_F(Projection, RunningTwiceGivesTheSameResults) {
  set_field(r.psbal, "10000");
  set_field(r.sthrcont, "1000");
  set_field(r.lump, "5000");
  set_field(r.estate, "20000");
  // Exact comparison of two runs on unchanged inputs: a value carried from one call into the next
  // would show as a difference.
  const ProjectionResults first = recalc();
  const ProjectionResults second = recalc();
  EXPECT_TRUE(first == second);
}

struct LimitCase {
  const char* name;
  float realrate, realr2;
  const char* inflate;
  const char* field_value;
  char* field;
  float ProjectionResults::*result;
  double expected;
};

// A vanishing rate takes the limit of each factor: the growth factor and the
// present-value factor become the year counts, the payout factor 1 / 15 and the
// pension factor 1.
TEST_F(Projection, ZeroRatesTakeTheLimits) {
  // The fixture's usual rate, for whichever of the two rates a row does not set to zero.
  const float rr = to_float(1.08 / 1.04 - 1);
  const LimitCase cases[] = {
      // 10000 + 1000 x 20 = 30000, paid out at 0.0889762: 2669.29.
      {"realrate 0", 0, rr, ".04", "10000", r.psbal, &ProjectionResults::psann1, 30000 * 0.0889762},
      // Grown to 50579.20 and paid out in fifteenths: 3371.95.
      {"realr2 0", rr, 0, ".04", "10000", r.psbal, &ProjectionResults::psann1, grown / 15},
      {"both 0", 0, 0, ".04", "10000", r.psbal, &ProjectionResults::psann1, 30000.0 / 15},
      {"inflation 0", rr, rr, "0", "20000", r.pension, &ProjectionResults::penann1, 20000},
      {"inflation empty", rr, rr, "", "20000", r.pension, &ProjectionResults::penann1, 20000},
      // 5000 x 10 / 15 = 3333.33.
      {"other income, realr2 0", rr, 0, ".04", "5000", r.othin, &ProjectionResults::othann1, 50000.0 / 15},
      // 100000 x 0 - 100000 / 15 = -6666.67.
      {"estate, realr2 0", rr, 0, ".04", "100000", r.estate, &ProjectionResults::estann, -100000.0 / 15},
  };
  for (const auto& c : cases) {
    SetUp();
    // Must follow SetUp(), which would put the usual rates back.
    rates.realrate = c.realrate;
    rates.realr2 = c.realr2;
    set_field(r.inflate, c.inflate);
    // Set for every row, though only the balance rows depend on the contribution and only the
    // other-income row on the years; the remaining rows read figures that neither enters.
    set_field(r.pscont, "1000");
    set_field(r.othyrs, "10");
    std::strcpy(c.field, c.field_value);
    EXPECT_NEAR(recalc().*c.result, c.expected, 0.01) << c.name;
  }
}

TEST_F(Projection, NoPresentFederalTaxStillGivesAFiniteExtraTax) {
  now.fedtax1 = 0;
  now.fed1marg = 0;
  set_field(r.state, ".05");
  set_field(r.thrcont, "1000");
  const ProjectionResults p = recalc();
  // This also rules out a NaN from dividing by the zero tax, since NaN compares equal to nothing.
  EXPECT_FLOAT_EQ(p.txdif, 0);
}

// years is used as the client's retirement age, the spouse's present age and the years of other
// income at once, so one text drives all the year counts to an extreme.
struct ExtremeCase {
  float realrate, realr2;
  const char* inflate;
  const char* invret;
  const char* years;
  const char* amount;
};

TEST_F(Projection, EveryFigureStaysFiniteForAnyTypedValue) {
  // These checks let the result be read as a plain run of floats, so a new float member is covered
  // without touching the test. They do not prove that each member is a float: a four-byte integer
  // would pass and be read as a float's bits.
  static_assert(std::is_standard_layout_v<ProjectionResults>);
  constexpr std::size_t n = sizeof(ProjectionResults) / sizeof(float);
  static_assert(n * sizeof(float) == sizeof(ProjectionResults));
  // A rate of -1 makes the growth base 0, and lower rates make it negative. With 1e-30 the rate is
  // not zero, yet 1 + rate rounds to 1, so a payout factor evaluated directly would divide by 1 -
  // 1 = 0.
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
    rates.realrate = c.realrate;
    rates.realr2 = c.realr2;
    set_field(r.inflate, c.inflate);
    set_field(r.invret, c.invret);
    // Against the fixture's age of 45, "10" asks for a retirement 35 years ago and "99" for one 54
    // years ahead.
    set_field(r.agee1, c.years);
    set_field(r.sage, c.years);
    set_field(r.othyrs, c.years);
    set_field(r.sothyrs, c.years);
    for (char* f : {r.pension, r.spension, r.lump, r.psbal, r.pscont, r.sthrbal,
                    r.sthrcont, r.staxcont, r.othin, r.sothin, r.estate, r.saccum}) {
      // strncpy adds no terminator when the text fills the count, hence the explicit one at index
      // 7. Each listed field must therefore hold at least eight bytes.
      std::strncpy(f, c.amount, 7);
      f[7] = '\0';
    }
    const ProjectionResults p = recalc();
    std::array<float, n> figures;
    // Copying the bytes avoids reading the struct through a float pointer that runs across its
    // members.
    std::memcpy(figures.data(), &p, sizeof p);
    for (std::size_t i = 0; i < n; ++i) {
      // EXPECT rather than ASSERT lets the loop go on and report each bad figure; the index is its
      // position in the struct's declaration order.
      EXPECT_TRUE(std::isfinite(figures[i]))
          << "figure " << i << " = " << figures[i] << " for rates " << c.realrate << "/" << c.realr2
          << " inflate " << c.inflate << " years " << c.years;
    }
  }
}

}  // namespace
