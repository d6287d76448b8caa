#include <gtest/gtest.h>

#include <cmath>

#include "calc/plan.h"
#include "calc/tax.h"
#include "record/record.h"

namespace {

// The household after the needs phase, with a projection in place.
class RetirementYear : public ::testing::Test {
 protected:
  void SetUp() override {
    r = Record{};
    status = 0;
    rates = RealRates{};
    p = ProjectionResults{};
    p.yrslast = 15;
    b = BenefitResults{};
  }

  // Status from the spouse's age and the exemptions, as the needs phase does.
  void household(const char* sage, const char* exemp) {
    set_field(r.sage, sage);
    set_field(r.exemp, exemp);
    status = txstat(r);
  }

  RetirementTax newtr() const { return ::newtr(r, status, rates, p, b); }

  Record r;
  float status = 0;
  RealRates rates;
  ProjectionResults p;
  BenefitResults b;
};

struct DeductionCase {
  const char* sage;
  const char* exemp;
  const char* blind;
  const char* sblind;
  float status;
  float ded;
  float exemp2;
};

TEST_F(RetirementYear, EveryoneCountsAsAgedAndAHeadOfHouseholdAsSingle) {
  const DeductionCase cases[] = {
      // Married, client blind: 6550 + 1500 + 750 (both persons count as aged).
      {"64", "2", "y", "n", 2, 8800, 2},
      {"64", "2", "n", "n", 2, 6550 + 750 + 750, 2},
      {"64", "2", "y", "y", 2, 6550 + 1500 + 1500, 2},
      // Single: 3900 + 950, or 1900 when blind.
      {"0", "1", "n", "n", 1, 4850, 1},
      {"0", "1", "y", "n", 1, 5800, 1},
      // Head of household: 3900 + 950 and a single exemption.
      {"0", "3", "n", "n", 3, 4850, 1},
      {"0", "3", "y", "n", 3, 5800, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    household(c.sage, c.exemp);
    set_field(r.blind, c.blind);
    set_field(r.sblind, c.sblind);
    p.tpension = 40000;
    p.thrann = p.thrann1 = 1;  // a payout without principal is wholly taxable
    const TaxWorksheet w = newtr().work;
    SCOPED_TRACE(::testing::Message() << "sage " << c.sage << " exemp " << c.exemp << " blind "
                                      << c.blind << " sblind " << c.sblind);
    EXPECT_EQ(status, c.status);
    EXPECT_FLOAT_EQ(w.ded, c.ded);
    EXPECT_FLOAT_EQ(w.exemp2, c.exemp2);
    EXPECT_FLOAT_EQ(w.agi2, 40001);
  }
}

struct TaxCase {
  const char* sage;
  const char* exemp;
  float tpension;
  double exem1;
  double trti2;
  double fedtax2;
  double fed2marg;
};

TEST_F(RetirementYear, FederalTaxAndMarginalRate) {
  const TaxCase cases[] = {
      // Married, 50000 of pensions: 50000 - 8050 - 5000 = 36950 at 15%.
      {"64", "2", 50000, 0, 36950, 0.15 * 36950, 0.15},
      // Head of household, 40000: 40000 - 4850 - 2500 = 32650 on the head-of-household
      // schedule: 4687.5 + 0.28 x 1400 = 5079.5 (the single schedule would give 6106.5).
      {"0", "3", 40000, 0, 32650, 5079.5, 0.28},
      // Head of household above the single threshold 114700: 25000 / 2500 x 0.02 x 2500 = 500;
      // trti = 139700 - 4850 - 2500 + 500 = 132850; 34063 + 0.36 x 2050 = 34801; plus 500.
      {"0", "3", 139700, 500, 132850, 35301, 500.0 / 132850 + 0.36},
      // Single, 139700: trti 132850; 31832.5 + 0.36 x 14900 = 37196.5; plus exem1 500.
      {"0", "1", 139700, 500, 132850, 37696.5, 500.0 / 132850 + 0.36},
      // Married above 172050: 25000 / 2500 x 0.02 x 5000 = 1000; xded limited to 0;
      // trti = 197050 - 8050 - 5000 + 1000 = 185000; 36618.5 + 0.36 x 41400 = 51522.5; + 1000.
      {"64", "2", 197050, 1000, 185000, 52522.5, 1000.0 / 185000 + 0.36},
      // Taxable income exactly 0 (7350 - 4850 - 2500): no tax, rate 0.
      {"0", "1", 7350, 0, 0, 0, 0},
      // Below zero.
      {"0", "1", 1000, 0, 1000 - 4850 - 2500, 0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    household(c.sage, c.exemp);
    set_field(r.state, ".05");
    p.tpension = c.tpension;
    const RetirementTax t = newtr();
    SCOPED_TRACE(::testing::Message()
                 << "sage " << c.sage << " exemp " << c.exemp << " tpension " << c.tpension);
    EXPECT_NEAR(t.work.exem1, c.exem1, 0.005);
    EXPECT_NEAR(t.trti2, c.trti2, 0.005);
    EXPECT_NEAR(t.fedtax2, c.fedtax2, 0.005);
    EXPECT_NEAR(t.state2, 0.05 * c.fedtax2, 0.005);
    EXPECT_NEAR(t.fed2marg, c.fed2marg, 1e-6);
  }
}

TEST_F(RetirementYear, NoTaxableIncomeWithLostDeductionsKeepsTheRateFinite) {
  // agi2 120000: xded = 0.03 x 5300 = 159, ded1 = 117765 - 159 = 117606,
  // exem1 = 5300 / 2500 x 0.02 x 2500 = 106; trti = 120000 - 117606 - 2500 + 106 = 0.
  household("0", "1");
  set_field(r.ided, "117765");
  p.tpension = 120000;
  const RetirementTax t = newtr();
  EXPECT_FLOAT_EQ(t.trti2, 0);
  EXPECT_FLOAT_EQ(t.fed2marg, 0);
  // The lost exemption still goes on the tax.
  EXPECT_NEAR(t.fedtax2, 106, 0.005);
}

TEST_F(RetirementYear, TaxableBenefitsJoinTheOtherIncome) {
  // Single, no thrift and no non-tax-deferred payouts: pension 20000 and other income 5000.
  // PI = 25000 + 6000 = 31000, ssover = 3000; agi2 = 28000;
  // trti = 28000 - 4850 - 2500 = 20650 at 15%.
  household("0", "1");
  set_field(r.thrbal, "10000");  // a balance without payout has no taxable fraction
  set_field(r.taxbal, "10000");
  p.tpension = 20000;
  p.othann = 5000;
  b.ssben = 12000;
  const RetirementTax t = newtr();
  EXPECT_FLOAT_EQ(t.work.ssover, 3000);
  EXPECT_FLOAT_EQ(t.work.agi2, 28000);
  EXPECT_NEAR(t.fedtax2, 0.15 * 20650, 0.005);
}

TEST_F(RetirementYear, EveryIncomeOfTheProjectionIsCounted) {
  household("0", "1");
  p.tpension = 1;
  p.tlump = 2;
  p.psann = 4;
  p.defann = 8;
  p.selann = 16;
  p.othann = 32;
  p.accumann = 64;
  p.estann = -100;
  EXPECT_FLOAT_EQ(newtr().work.agi2, 1 + 2 + 4 + 8 + 16 + 32 + 64 - 100);
}

struct FractionCase {
  const char* name;
  // Client and spouse fund fields.
  const char* thrbal;
  const char* thrcont;
  const char* sthrbal;
  const char* sthrcont;
  const char* taxbal;
  const char* taxcont;
  const char* staxbal;
  const char* staxcont;
  // Projection figures.
  float toret, storet, thrann1, thrann2, txlann1, txlann2, realrate, realr3, yrslast;
  double agi2;
};

TEST_F(RetirementYear, TaxableFractionsOfThriftAndNonTaxDeferredPayouts) {
  const FractionCase cases[] = {
      // Thrift: 1 - (0.8 x 10000 + 1000 x 20) / (5000 x 15) = 1 - 28000 / 75000;
      // taxable 5000 x 47000 / 75000 = 3133.333.
      {"thrift client", "10000", "1000", "0", "0", "0", "0", "0", "0", 20, 0, 5000, 0, 0, 0, 0, 0,
       15, 5000.0 * 47000 / 75000},
      // Spouse: 1 - 500 x 10 / (1000 x 15) = 2/3; household (3133.333 + 666.667) / 6000 x 6000.
      {"thrift both", "10000", "1000", "0", "500", "0", "0", "0", "0", 20, 10, 5000, 1000, 0, 0, 0,
       0, 15, 3133.333 + 666.667},
      // Principal larger than the payouts: a negative fraction, as it stands:
      // 1 - 8000 / (100 x 15) = -4.3333; 100 x -4.3333.
      {"thrift overpaid", "10000", "0", "0", "0", "0", "0", "0", "0", 0, 0, 100, 0, 0, 0, 0, 0, 15,
       100 * (1 - 8000.0 / 1500)},
      // Non-tax-deferred balance: 10000 x 1.05^10 = 16288.946; 1 - 16288.946 / 30000;
      // taxable 2000 x 0.4570351 = 914.070.
      {"balance", "0", "0", "0", "0", "10000", "0", "0", "0", 10, 0, 0, 0, 2000, 0, 0.05f, 0, 15,
       2000 - 16288.946 / 15},
      // Contributions grown at realr3: 1000 x (1.02^10 - 1) / 0.02 = 10949.721;
      // taxable 1000 x (1 - 10949.721 / 15000) = 270.019.
      {"contributions", "0", "0", "0", "0", "0", "1000", "0", "0", 10, 0, 0, 0, 1000, 0, 0, 0.02f,
       15, 1000 - 10949.721 / 15},
      // realr3 exactly 0: the growth factor is the number of years, 1000 x 10;
      // taxable 1000 x (1 - 10000 / 15000) = 333.333.
      {"contributions at 0", "0", "0", "0", "0", "0", "1000", "0", "0", 10, 0, 0, 0, 1000, 0, 0, 0,
       15, 1000.0 / 3},
      // Spouse's balance over the spouse's years: 5000 x 1.05^5 = 6381.408;
      // taxable 1000 x (1 - 6381.408 / 15000) = 574.573.
      {"spouse balance", "0", "0", "0", "0", "0", "0", "5000", "0", 0, 5, 0, 0, 0, 1000, 0.05f, 0,
       15, 1000 - 6381.408 / 15},
      // No payouts: no fractions, whatever the balances.
      {"no payouts", "10000", "1000", "10000", "1000", "10000", "1000", "10000", "1000", 20, 20, 0,
       0, 0, 0, 0.05f, 0.02f, 15, 0},
      // No payout period yet: nothing taxable rather than a division by zero.
      {"no period", "10000", "1000", "0", "0", "10000", "0", "0", "0", 20, 0, 5000, 0, 2000, 0,
       0.05f, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    household("0", "1");
    set_field(r.thrbal, c.thrbal);
    set_field(r.thrcont, c.thrcont);
    set_field(r.sthrbal, c.sthrbal);
    set_field(r.sthrcont, c.sthrcont);
    set_field(r.taxbal, c.taxbal);
    set_field(r.taxcont, c.taxcont);
    set_field(r.staxbal, c.staxbal);
    set_field(r.staxcont, c.staxcont);
    p.toret = c.toret;
    p.storet = c.storet;
    p.thrann1 = c.thrann1;
    p.thrann2 = c.thrann2;
    p.thrann = c.thrann1 + c.thrann2;
    p.txlann1 = c.txlann1;
    p.txlann2 = c.txlann2;
    p.txlann = c.txlann1 + c.txlann2;
    p.yrslast = c.yrslast;
    p.realr3 = c.realr3;
    rates.realrate = c.realrate;
    EXPECT_NEAR(newtr().work.agi2, c.agi2, 0.01) << c.name;
  }
}

TEST_F(RetirementYear, CurrentYearResultsStayAsTheNeedsPhaseLeftThem) {
  set_field(r.sal, "50000");
  set_field(r.age, "40");
  const Needs needs = cmnds(r);
  const float fedtax1 = needs.current.fedtax1;
  const float fed1marg = needs.current.fed1marg;
  const float trti1 = needs.current.trti1;
  p.tpension = 20000;
  const RetirementTax t = ::newtr(r, needs.status, needs.rates, p, b);
  // The plan carries the needs phase's current-year taxes past its own
  // retirement-year tax.
  const Plan plan = plans(r, needs);
  EXPECT_FLOAT_EQ(plan.needs.current.fedtax1, fedtax1);
  EXPECT_FLOAT_EQ(plan.needs.current.fed1marg, fed1marg);
  EXPECT_FLOAT_EQ(plan.needs.current.trti1, trti1);
  // The working values now hold the retirement year: 20000 - 4850 - 2500.
  EXPECT_FLOAT_EQ(t.work.trti, 12650);
  EXPECT_FLOAT_EQ(t.work.agi2, 20000);
}

TEST_F(RetirementYear, NoFigureBecomesNanOrInfinite) {
  // Rates and ages at their extremes, a total loss, deflation of -100% and
  // retirement ages below the present ages.
  const char* inflations[] = {"-1", "-.99999", "0", "9999999", "-9e9999"};
  const char* returns[] = {"-1", "9e9999", "0", "-2"};
  const float years[] = {-50, -0.5f, 0, 0.5f, 99};
  for (const char* inflate : inflations) {
    for (const char* invret : returns) {
      for (float toret : years) {
        SetUp();
        set_field(r.inflate, inflate);
        set_field(r.invret, invret);
        set_field(r.invret1, invret);
        set_field(r.sal, "9e9999");
        set_field(r.self, "-9e9999");
        set_field(r.ided, "9999999");
        set_field(r.taxbal, "9999999");
        set_field(r.taxcont, "-999999");
        set_field(r.thrbal, "9999999");
        set_field(r.sage, "99");
        set_field(r.state, "9e9999");
        const Needs n = cmnds(r);
        p.yrslast = 15;
        p.toret = p.storet = toret;
        p.realr3 = n.rates.realrate;
        p.thrann1 = p.thrann = 1;
        p.txlann1 = p.txlann = 1e-6f;
        b.ssben = 3e38f;
        const RetirementTax t = ::newtr(r, n.status, n.rates, p, b);
        const TaxWorksheet& w = t.work;
        const CurrentTax& now = n.current;
        const float figures[] = {n.rates.realrate, n.rates.realr2, n.stax,    w.ssover,
                                 w.agi2,           w.ded1,         w.ded,     w.exem1,
                                 w.trti,           w.fedtaxa,      w.marga,   now.fedtax1,
                                 now.state1,       now.fed1marg,   now.trti1, t.fedtax2,
                                 t.state2,         t.fed2marg,     t.trti2};
        for (float f : figures) {
          ASSERT_TRUE(std::isfinite(f))
              << "inflate " << inflate << " invret " << invret << " toret " << toret;
        }
      }
    }
  }
}

}  // namespace
