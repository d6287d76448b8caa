#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/plan.h"
#include "calc/tax.h"
#include "record/record.h"

namespace {

class CurrentYear : public ::testing::Test {};

// The current-year tax as the needs phase computes it.
CurrentTax needs_phase(const Record& r) { return cmnds(r).current; }

// ---- Rate schedules ----

struct ScheduleCase {
  float status;
  float trti;
  double fedtaxa;
  float marga;
};

TEST_F(CurrentYear, RateScheduleBracketsAndEdges) {
  const ScheduleCase cases[] = {
      // Single.
      {1, 43600, 3502.5 + 0.28 * 20250, 0.28f},  // 9172.5
      {1, 23350, 0.15 * 23350, 0.15f},           // 3502.5, still the 15% bracket
      {1, 23351, 3502.5 + 0.28 * 1, 0.28f},      // one dollar more
      {1, 56550, 3502.5 + 0.28 * 33200, 0.28f},  // 12798.5
      {1, 100000, 12798.5 + 0.31 * 43450, 0.31f},
      {1, 256500, 31832.5 + 0.36 * 138550, 0.36f},  // 81710.5
      {1, 300000, 81710.5 + 0.396 * 43500, 0.396f},
      // Married filing jointly.
      {2, 39000, 0.15 * 39000, 0.15f},  // 5850
      {2, 39001, 5850 + 0.28 * 1, 0.28f},
      {2, 108450, 21320 + 0.31 * 14200, 0.31f},  // 25722
      {2, 200000, 36618.5 + 0.36 * 56400, 0.36f},
      {2, 300000, 77262.5 + 0.396 * 43500, 0.396f},
      // Head of household.
      {3, 31250, 0.15 * 31250, 0.15f},  // 4687.5
      {3, 31251, 4687.5 + 0.28 * 1, 0.28f},
      {3, 100000, 18547.5 + 0.31 * 19250, 0.31f},
      {3, 130800, 18547.5 + 0.31 * 50050, 0.31f},  // 34063
      {3, 130801, 34063 + 0.36 * 1, 0.36f},
      {3, 300000, 79315 + 0.396 * 43500, 0.396f},
      // Nothing or less to tax: no tax, the 15% rate.
      {1, 0, 0, 0.15f},
      {2, -1000, 0, 0.15f},
      // No status decided yet: the single schedule.
      {0, 43600, 9172.5, 0.28f},
  };
  for (const auto& c : cases) {
    TaxWorksheet w;
    w.trti = c.trti;
    calcf1(c.status, w);
    SCOPED_TRACE(::testing::Message() << "status " << c.status << " trti " << c.trti);
    EXPECT_NEAR(w.fedtaxa, c.fedtaxa, 0.005);
    EXPECT_FLOAT_EQ(w.marga, c.marga);
  }
}

// ---- Current-year tax from the income form ----

struct Household {
  const char* sal;
  const char* ssal;
  const char* age;
  const char* sage;
  const char* blind;
  const char* sblind;
  const char* ided;
  const char* exemp;
};

Record enter(const Household& h) {
  Record r;
  set_field(r.sal, h.sal);
  set_field(r.ssal, h.ssal);
  set_field(r.age, h.age);
  set_field(r.sage, h.sage);
  set_field(r.blind, h.blind);
  set_field(r.sblind, h.sblind);
  set_field(r.ided, h.ided);
  set_field(r.exemp, h.exemp);
  return r;
}

std::string describe(const Household& h) {
  return std::string("sal ") + h.sal + " ssal " + h.ssal + " age " + h.age + " sage " + h.sage +
         " blind " + h.blind + " sblind " + h.sblind + " ided " + h.ided + " exemp " + h.exemp;
}

struct DeductionCase {
  Household h;
  float dedval, dedval1, dedval2, ded;
};

TEST_F(CurrentYear, StandardDeductionWithItsAdditions) {
  const DeductionCase cases[] = {
      {{"50000", "0", "40", "0", "n", "n", "0", "1"}, 3900, 0, 0, 3900},
      {{"50000", "0", "64", "0", "n", "n", "0", "1"}, 3900, 0, 0, 3900},
      {{"50000", "0", "65", "0", "n", "n", "0", "1"}, 3900, 950, 0, 4850},
      {{"50000", "0", "65", "0", "y", "n", "0", "1"}, 3900, 1900, 0, 5800},
      // Only a lower-case y counts as blind.
      {{"50000", "0", "40", "0", "Y", "n", "0", "1"}, 3900, 0, 0, 3900},
      // Married, client 66 and blind, spouse 64: 6550 + 1500 + 0.
      {{"50000", "0", "66", "64", "y", "n", "0", "2"}, 6550, 1500, 0, 8050},
      // Married, both 70, spouse blind: 6550 + 750 + 1500.
      {{"50000", "0", "70", "70", "n", "yes", "0", "2"}, 6550, 750, 1500, 8800},
      // Head of household, blind: 5750 + 950; a spouse's blindness has no spouse to count for.
      {{"50000", "0", "30", "0", "y", "y", "0", "3"}, 5750, 950, 0, 6700},
      // Itemized deductions larger than the standard deduction.
      {{"50000", "0", "40", "0", "n", "n", "12000", "1"}, 3900, 0, 0, 12000},
      // Exactly the standard amount: itemized taken, same figure.
      {{"50000", "0", "40", "0", "n", "n", "3900", "1"}, 3900, 0, 0, 3900},
  };
  for (const auto& c : cases) {
    const TaxWorksheet w = needs_phase(enter(c.h)).work;
    SCOPED_TRACE(describe(c.h));
    EXPECT_FLOAT_EQ(w.dedval, c.dedval);
    EXPECT_FLOAT_EQ(w.dedval1, c.dedval1);
    EXPECT_FLOAT_EQ(w.dedval2, c.dedval2);
    EXPECT_FLOAT_EQ(w.ded, c.ded);
  }
}

TEST_F(CurrentYear, AgedAdditionGoesWhenTheAgeIsLowered) {
  Record r = enter({"50000", "0", "66", "0", "n", "n", "0", "1"});
  EXPECT_FLOAT_EQ(needs_phase(r).work.ded, 4850);
  set_field(r.age, "60");
  const TaxWorksheet w = needs_phase(r).work;
  EXPECT_FLOAT_EQ(w.dedval1, 0);
  EXPECT_FLOAT_EQ(w.ded, 3900);
}

struct PhaseOutCase {
  Household h;
  float agi2;
  float ded1;  // itemized deductions after their phase-out
  float exem1;
  double trti;
};

TEST_F(CurrentYear, ItemizedAndExemptionPhaseOuts) {
  const PhaseOutCase cases[] = {
      // Single, agi2 139700: exem1 = 25000 / 2500 x 0.02 x 2500 = 500;
      // xded = 0.03 x 25000 = 750, limited to 0.8 x 0 = 0.
      // trti = 139700 - 3900 - 2500 + 500.
      {{"139700", "0", "40", "0", "n", "n", "0", "1"}, 139700, 0, 500, 133800},
      // From 239700 on the whole exemption is lost: 125000 / 2500 x 0.02 x 2500 = 2500.
      {{"239700", "0", "40", "0", "n", "n", "0", "1"}, 239700, 0, 2500, 239700 - 3900},
      {{"339700", "0", "40", "0", "n", "n", "0", "1"}, 339700, 0, 2500, 339700 - 3900},
      // At the threshold nothing is lost yet.
      {{"114700", "0", "40", "0", "n", "n", "5000", "1"}, 114700, 5000, 0, 114700 - 5000 - 2500},
      // Itemized 20000 with agi2 214700: xded = 0.03 x 100000 = 3000, ded1 = 17000;
      // exem1 = 100000 / 2500 x 0.02 x 2500 = 2000; trti = 214700 - 17000 - 2500 + 2000.
      {{"214700", "0", "40", "0", "n", "n", "20000", "1"}, 214700, 17000, 2000, 197200},
      // Itemized 10000 with agi2 1114700: xded 30000 limited to 8000, ded1 = 2000;
      // the standard deduction 3900 is larger.
      {{"1114700", "0", "40", "0", "n", "n", "10000", "1"}, 1114700, 2000, 2500, 1114700 - 3900},
      // Married, both under 65, 80000 + 40000: xded limited to 0, ded 6550, below 172050.
      {{"80000", "40000", "40", "40", "n", "n", "0", "2"}, 120000, 0, 0, 108450},
      // Married above 172050: 25000 / 2500 x 0.02 x 2500 x 2 = 1000.
      // xded = 0.03 x 82350 = 2470.5 < 0.8 x 20000; ded1 = 17529.5.
      // trti = 197050 - 17529.5 - 5000 + 1000.
      {{"100000", "97050", "40", "40", "n", "n", "20000", "2"}, 197050, 17529.5, 1000, 175520.5},
      // Head of household: two exemptions, threshold 143350;
      // 25000 / 2500 x 0.02 x 2500 x 2 = 1000; trti = 168350 - 5750 - 5000 + 1000.
      {{"168350", "0", "40", "0", "n", "n", "0", "3"}, 168350, 0, 1000, 158600},
      {{"143350", "0", "40", "0", "n", "n", "0", "3"}, 143350, 0, 0, 143350 - 5750 - 5000},
  };
  for (const auto& c : cases) {
    const CurrentTax t = needs_phase(enter(c.h));
    SCOPED_TRACE(describe(c.h));
    EXPECT_FLOAT_EQ(t.work.agi2, c.agi2);
    EXPECT_FLOAT_EQ(t.work.ded1, c.ded1);
    EXPECT_FLOAT_EQ(t.work.exem1, c.exem1);
    EXPECT_NEAR(t.work.trti, c.trti, 0.005);
    EXPECT_FLOAT_EQ(t.trti1, t.work.trti);
  }
}

struct TaxCase {
  Household h;
  const char* cred;
  const char* state;
  double fedtax1;
  double fed1marg;
  double state1;
};

TEST_F(CurrentYear, FederalStateAndMarginalTax) {
  const TaxCase cases[] = {
      // Single, 40, wages 50000: trti = 50000 - 3900 - 2500 = 43600;
      // 3502.5 + 0.28 x 20250 = 9172.5.
      {{"50000", "0", "40", "0", "n", "n", "0", "1"}, "0", "0", 9172.5, 0.28, 0},
      // Credits entered negative lower the tax; the state tax is a fifth of the result:
      // 9172.5 - 500 = 8672.5; 0.2 x 8672.5 = 1734.5.
      {{"50000", "0", "40", "0", "n", "n", "0", "1"}, "-500", ".2", 8672.5, 0.28, 1734.5},
      // Married 80000 + 40000: 21320 + 0.31 x 14200 = 25722.
      {{"80000", "40000", "40", "40", "n", "n", "0", "2"}, "0", ".1", 25722, 0.31, 2572.2},
      // Single 139700: 31832.5 + 0.36 x (133800 - 117950) = 37538.5;
      // marginal 500 / 133800 + 0.36 = 0.36373692.
      {{"139700", "0", "40", "0", "n", "n", "0", "1"}, "0", "0", 37538.5, 500.0 / 133800 + 0.36, 0},
      // Single 214700, itemized 20000: trti 197200; 31832.5 + 0.36 x 79250 = 60362.5;
      // marginal (2000 + 3000) / 197200 + 0.36.
      {{"214700", "0", "40", "0", "n", "n", "20000", "1"},
       "0",
       "0",
       60362.5,
       5000.0 / 197200 + 0.36,
       0},
      // Taxable income exactly 0 (6400 - 3900 - 2500): no tax, marginal rate 0.
      {{"6400", "0", "40", "0", "n", "n", "0", "1"}, "0", ".1", 0, 0, 0},
      // Taxable income exactly 0 with deductions and exemptions lost: agi2 120000,
      // xded = 0.03 x 5300 = 159, ded1 = 117765 - 159 = 117606, exem1 = 5300 / 2500 x 50 = 106;
      // trti = 120000 - 117606 - 2500 + 106 = 0: the bracket rate alone, 0.
      {{"120000", "0", "40", "0", "n", "n", "117765", "1"}, "0", "0", 0, 0, 0},
      // Below zero: no tax, rate 0; the credit still counts.
      {{"1000", "0", "40", "0", "n", "n", "0", "1"}, "-300", ".5", -300, 0, -150},
  };
  for (const auto& c : cases) {
    Record r = enter(c.h);
    set_field(r.cred, c.cred);
    set_field(r.state, c.state);
    const CurrentTax t = needs_phase(r);
    SCOPED_TRACE(describe(c.h) + " cred " + c.cred + " state " + c.state);
    EXPECT_NEAR(t.fedtax1, c.fedtax1, 0.005);
    EXPECT_NEAR(t.fed1marg, c.fed1marg, 1e-6);
    EXPECT_NEAR(t.state1, c.state1, 0.005);
    EXPECT_TRUE(std::isfinite(t.fed1marg));
  }
}

TEST_F(CurrentYear, TextThatIsNotANumberCountsAsZero) {
  // agi2 = 50000 + 0 + 12 - 2000 = 48012; trti = 48012 - 3900 - 2500 = 41612;
  // 3502.5 + 0.28 x 18262 = 8615.86.
  Record r = enter({"50000", "", "40", "0", "n", "n", "abc", "1"});
  set_field(r.self, "x1");
  set_field(r.othrt, "12 000");  // the longest prefix: 12
  set_field(r.inadj, "-2000");
  const CurrentTax t = needs_phase(r);
  EXPECT_FLOAT_EQ(t.work.agi2, 48012);
  EXPECT_FLOAT_EQ(t.work.ded, 3900);
  EXPECT_NEAR(t.fedtax1, 8615.86, 0.005);
}

TEST_F(CurrentYear, ExemptionCountFollowsTheStatusNotTheForm) {
  // "Number of Tax Exemptions" 5 on a married form still gives two exemptions.
  const CurrentTax t = needs_phase(enter({"50000", "0", "40", "40", "n", "n", "0", "5"}));
  EXPECT_FLOAT_EQ(t.work.exemp2, 2);
  EXPECT_FLOAT_EQ(t.work.trexval, 2500);
  // 50000 - 6550 - 5000 = 38450 at 15%.
  EXPECT_NEAR(t.fedtax1, 0.15 * 38450, 0.005);
}

}  // namespace
