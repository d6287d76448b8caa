#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "record/record.h"
#include "calc/tax.h"

namespace {

class TaxBasics : public ::testing::Test {};

// ---- Real rates ----

struct RateCase {
  const char* invret;
  const char* invret1;
  const char* inflate;
  double realrate;
  double realr2;
};

TEST_F(TaxBasics, RealRatesDivideOutInflation) {
  const RateCase cases[] = {
      {".08", ".10", ".04", 1.08 / 1.04 - 1, 1.10 / 1.04 - 1},  // 0.0384615, 0.0576923
      {".10", ".10", "0", 0.10, 0.10},
      {".05", ".03", ".05", 0, 1.03 / 1.05 - 1},  // return equal to inflation: 0
      {"", "", "", 0, 0},                         // empty fields count as 0
      {".08", "abc", "x", 0.08, 0},               // text that is not a number counts as 0
      {"-1", ".10", ".10", -1, 0},                // everything lost: 0 / 1.1 - 1
      {".08", ".10", "-.5", 1.08 / 0.5 - 1, 1.10 / 0.5 - 1},
      // A -100% inflation leaves nothing to divide by: the nominal rates stand.
      {".08", ".10", "-1", 0.08, 0.10},
      {".08", ".10", "-1.000", 0.08, 0.10},
  };
  for (const auto& c : cases) {
    Record r;
    set_field(r.invret, c.invret);
    set_field(r.invret1, c.invret1);
    set_field(r.inflate, c.inflate);
    const RealRates rates = reala(r);
    SCOPED_TRACE(::testing::Message()
                 << "invret " << c.invret << " invret1 " << c.invret1 << " inflate " << c.inflate);
    EXPECT_FLOAT_EQ(rates.realrate, static_cast<float>(c.realrate));
    EXPECT_FLOAT_EQ(rates.realr2, static_cast<float>(c.realr2));
    EXPECT_TRUE(std::isfinite(rates.realrate) && std::isfinite(rates.realr2));
  }
}

TEST_F(TaxBasics, RealRatesFollowChangedAssumptions) {
  Record r;
  set_field(r.invret, ".08");
  set_field(r.inflate, ".04");
  EXPECT_NEAR(reala(r).realrate, 0.0385, 0.00005);
  set_field(r.inflate, ".08");
  EXPECT_FLOAT_EQ(reala(r).realrate, 0.0f);
}

// ---- Payroll tax ----

struct PayrollCase {
  const char* sal;
  const char* self;
  const char* ssal;
  const char* sself;
  std::int16_t slflag;
  std::int16_t sslflag;
  double stax;
};

TEST_F(TaxBasics, PayrollTaxOfClientAndSpouse) {
  const PayrollCase cases[] = {
      // At the ceiling: 61200 x .062 = 3794.4; 61200 x .0145 = 887.4.
      {"61200", "0", "0", "0", 0, 0, 3794.4 + 887.4},
      // Above it the Social Security part stops: 3794.4 + 70000 x .0145 = 1015.
      {"70000", "0", "0", "0", 0, 0, 3794.4 + 1015},
      // Self-employment income up to the remaining ceiling only:
      // 40000 x .062 + 21200 x .124 = 2480 + 2628.8; 40000 x .0145 + 30000 x .029 = 580 + 870.
      {"40000", "30000", "0", "0", 0, 0, 2480 + 2628.8 + 580 + 870},
      // Exactly at the ceiling both formulas agree: 30000 x .062 + 31200 x .124 = 1860 + 3868.8;
      // Medicare 435 + 904.8.
      {"30000", "31200", "0", "0", 0, 0, 1860 + 3868.8 + 435 + 904.8},
      // One dollar above: still 5728.8; Medicare 435 + 31201 x .029 = 904.829.
      {"30000", "31201", "0", "0", 0, 0, 5728.8 + 435 + 904.829},
      // Wages at the ceiling: the self-employment income adds only Medicare, 1000 x .029 = 29.
      {"61200", "1000", "0", "0", 0, 0, 3794.4 + 887.4 + 29},
      {"80000", "10000", "0", "0", 0, 0, 3794.4 + 1160 + 290},
      // Self-employment alone: 10000 x .124 + 10000 x .029.
      {"0", "10000", "0", "0", 0, 0, 1240 + 290},
      {"0", "0", "0", "0", 0, 0, 0},
      // Both persons: 50000 x .0765 = 3825; 20000 x .0765 = 1530.
      {"50000", "0", "20000", "0", 0, 0, 3825 + 1530},
      // The spouse's ceiling is the spouse's own: 2 x (3794.4 + 887.4).
      {"61200", "0", "61200", "0", 0, 0, 2 * (3794.4 + 887.4)},
      // An exempt person pays nothing; the other still does.
      {"50000", "0", "20000", "0", 1, 0, 1530},
      {"50000", "0", "20000", "0", 0, 1, 3825},
      {"50000", "0", "20000", "0", 1, 1, 0},
      // A loss larger than the wages: no Social Security part; Medicare as it stands,
      // 10000 x .0145 - 20000 x .029 = 145 - 580.
      {"10000", "-20000", "0", "0", 0, 0, 145 - 580},
      {"0", "-5000", "0", "0", 0, 0, -5000 * 0.029},
      // "12 000" counts as 12: 12 x .0765 = 0.918; text that is not a number counts as 0.
      {"12 000", "abc", "", "0", 0, 0, 0.918},
      // "12,000" is twelve thousand: 12000 x .0765 = 918.
      {"12,000", "0", "", "0", 0, 0, 918},
  };
  for (const auto& c : cases) {
    Record r;
    set_field(r.sal, c.sal);
    set_field(r.self, c.self);
    set_field(r.ssal, c.ssal);
    set_field(r.sself, c.sself);
    r.slflag = c.slflag;
    r.sslflag = c.sslflag;
    EXPECT_NEAR(sstax(r), c.stax, 0.005)
        << "sal " << c.sal << " self " << c.self << " ssal " << c.ssal << " sself " << c.sself
        << " exempt " << c.slflag << "/" << c.sslflag;
  }
}

TEST_F(TaxBasics, SocialSecurityPartNeverFallsAsALossGrowsPastTheWages) {
  // Self-employment loss beyond the wages: the Social Security part is 0, so
  // the tax is the Medicare part alone and changes with it, never jumps.
  Record r;
  set_field(r.sal, "10000");
  for (const char* loss : {"-10001", "-15000", "-999999"}) {
    set_field(r.self, loss);
    const double medicare = 10000 * 0.0145 + field_value(loss) * 0.029;
    EXPECT_NEAR(sstax(r), medicare, 0.01) << "self " << loss;
  }
}

// ---- Filing status ----

struct StatusCase {
  const char* sage;
  const char* exemp;
  float status;
};

TEST_F(TaxBasics, FilingStatusFromSpouseAgeAndExemptions) {
  const StatusCase cases[] = {
      {"", "1", 1},    {"", "2", 3},       {"0", "3", 3},   {"45", "0", 2},  {"45", "5", 2},
      {" 45", "1", 2}, {"-5", "3", 1},     {"abc", "2", 3}, {"0", "1.5", 3}, {"0", "1", 1},
      {"0", "", 1},    {"0", "12,000", 3}, {"0", "-4", 1},
  };
  for (const auto& c : cases) {
    Record r;
    set_field(r.sage, c.sage);
    set_field(r.exemp, c.exemp);
    EXPECT_EQ(txstat(r), c.status) << "sage \"" << c.sage << "\" exemp \"" << c.exemp << "\"";
  }
}

TEST_F(TaxBasics, FilingStatusIsDecidedAfreshEachTime) {
  Record r;
  set_field(r.sage, "45");
  EXPECT_EQ(txstat(r), 2);
  set_field(r.sage, "0");
  set_field(r.exemp, "1");
  EXPECT_EQ(txstat(r), 1);
}

// ---- Taxable Social Security benefits ----

struct BenefitCase {
  float status;
  float agi2;
  float ssben;
  double ssover;
};

TEST_F(TaxBasics, TaxableBenefitsByTier) {
  const BenefitCase cases[] = {
      // PI = 20000 + 5000 = 25000: at the base amount, nothing.
      {1, 20000, 10000, 0},
      // PI = 31000: min(0.5 x 6000, 0.5 x 12000) = 3000.
      {1, 25000, 12000, 3000},
      // PI = 70000: 0.5 x 38000 + 0.35 x 26000 = 28100, limited by 0.85 x 20000 = 17000.
      {2, 60000, 20000, 17000},
      // PI = 46000: 0.5 x 14000 + 0.35 x 2000 = 7700, limited by 0.85 x 2000 = 1700.
      {2, 45000, 2000, 1700},
      // PI = 36000: 0.5 x 11000 + 0.35 x 2000 = 6200 < 6800, but L = 0.85 x 2000 + 4000 = 5700.
      {1, 32000, 8000, 5700},
      // Head of household uses the married amounts: PI = 30000 < 32000.
      {3, 26000, 8000, 0},
      // PI = 44000 is still the lower tier: 0.5 x 12000 = 6000, limited by 0.5 x 8000.
      {3, 40000, 8000, 4000},
      // Single, PI = 34000 exactly: lower tier 0.5 x 9000 = 4500 < 5000.
      {1, 29000, 10000, 4500},
      // PI = 34002: 0.5 x 9002 + 0.35 x 2 = 4501.7; 8500 and L = 1.7 + 5000 do not bind.
      {1, 29002, 10000, 4501.7},
      // Married, PI = 34000: 0.5 x 2000 = 1000.
      {2, 30000, 8000, 1000},
      // Married, PI = 52000: 0.5 x 20000 + 0.35 x 8000 = 12800; 17000 and L = 16800 do not bind.
      {2, 42000, 20000, 12800},
      // Married, PI = 45000: 6500 + 350 = 6850; L = 0.85 x 1000 + 5000 = 5850 binds.
      {2, 40000, 10000, 5850},
      // No benefits, nothing taxable, whatever the income.
      {1, 100000, 0, 0},
      {2, 0, 0, 0},
      {1, -50000, 20000, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(bentax(c.status, c.agi2, c.ssben), c.ssover, 0.005)
        << "status " << c.status << " agi2 " << c.agi2 << " ssben " << c.ssben;
  }
}

}  // namespace
