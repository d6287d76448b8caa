// The plan engine on its own: a record in, every figure of the report out,
// with no screen, no file and no state between the calls. The households and
// their figures are those worked by hand in the whole-session scenarios.
#include "calc/plan.h"

#include <gtest/gtest.h>

#include "record/record.h"
#include "support/households.h"

namespace {

using households::married_household;
using households::older_couple;
using households::single_high_earner;

// Figures worked by hand to the cent; the engine rounds each named value to
// single precision on the way.
constexpr double kCents = 0.05;

TEST(PlanPass, MarriedHouseholdWithEveryFund) {
  const Plan plan = plan_pass(married_household());
  const ReportResults& f = plan.report;

  const double needs[7] = {121200, 24383.19, 1462.99, 6930.80, 4000, 84423.02, 63317.26};
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(f.sumneed[k], needs[k], kCents) << "needs row " << k;

  // Social Security, pension, lump sum, profit sharing, 401(k), IRA, thrift,
  // non-tax-deferred, accumulations, other income.
  const double client[10] = {16517.42, 15000,   0,       6993.22, 15294.03,
                             6263.55,  4880.08, 3496.61, 4153.45, 4276.72};
  const double spouse[10] = {6203.25, 2964.90, 3322.76, 1209.44, 4782.28,
                             967.55,  998.62,  1209.44, 0,       0};
  const double total[13] = {21683.45, 17964.90, 3322.76, 8202.66,   20076.31, 7231.10, 5878.70,
                            4706.05,  4153.45,  4276.72, -2711.14, 16095.00, 78689.95};
  for (int k = 0; k < 10; ++k) {
    EXPECT_NEAR(f.sumben1[k], client[k], kCents) << "client row " << k;
    EXPECT_NEAR(f.sumben2[k], spouse[k], kCents) << "spouse row " << k;
  }
  for (int k = 0; k < 13; ++k) EXPECT_NEAR(f.sumben[k], total[k], kCents) << "total row " << k;

  EXPECT_TRUE(f.pre62);  // the spouse retires at 60
  EXPECT_NEAR(plan.benefits.ageded, 1037.22, kCents);
  EXPECT_NEAR(f.xgap, 15372.68, kCents);
  EXPECT_NEAR(plan.projection.txdif, 947.78, kCents);
  EXPECT_NEAR(plan.projection.tretbal, 644897.63, 0.5);
  EXPECT_NEAR(plan.header.pre_tax_rate, 0.3248621, 1e-6);
  EXPECT_NEAR(plan.header.post_tax_rate, 0.2925946, 1e-6);
  EXPECT_NEAR(plan.rates.realrate, 0.0480769, 1e-7);
  EXPECT_NEAR(plan.rates.realr2, 0.0288462, 1e-7);
}

TEST(PlanPass, OlderCoupleOneExemptFromSocialSecurity) {
  const Plan plan = plan_pass(older_couple());
  const ReportResults& f = plan.report;
  EXPECT_FLOAT_EQ(plan.needs.stax, 0);
  EXPECT_FLOAT_EQ(plan.needs.current.fedtax1, 2692.5f);
  EXPECT_NEAR(f.sumneed[kSpendableIncome], 29172.875, kCents);
  EXPECT_NEAR(f.sumneed[kRetirementNeeds], 26255.59, kCents);
  EXPECT_NEAR(plan.benefits.ssben1, 14746.64, kCents);
  EXPECT_FLOAT_EQ(plan.benefits.ssben2, 0);  // exempt
  EXPECT_FALSE(f.pre62);
  EXPECT_NEAR(f.sumben[kEstimatedTaxes], 1273.02, kCents);
  EXPECT_NEAR(f.sumben[kAnnualFunds], 35356.28, kCents);
  EXPECT_NEAR(f.xgap, 9100.69, kCents);
  EXPECT_NEAR(plan.header.pre_tax_rate, 0.1575, 1e-6);
}

TEST(PlanPass, SingleHighEarnerHeadOfHousehold) {
  const Plan plan = plan_pass(single_high_earner());
  const ReportResults& f = plan.report;
  EXPECT_FLOAT_EQ(plan.needs.status, 3);
  EXPECT_NEAR(plan.needs.current.work.exem1, 1066, kCents);
  EXPECT_NEAR(plan.needs.current.fedtax1, 36556, kCents);
  EXPECT_NEAR(plan.needs.stax, 5563.40, kCents);
  EXPECT_NEAR(f.sumneed[kRetirementNeeds], 93773.43, kCents);
  // The confidence percentage is for what-if cycles only.
  EXPECT_NEAR(plan.benefits.ssben1, 15244.09, kCents);
  EXPECT_NEAR(f.sumben[kDeferredCompensation], 22931.73, kCents);  // 401(k)
  EXPECT_NEAR(f.sumben[kThrift], 5879.02, kCents);
  EXPECT_NEAR(f.sumben[kNonTaxDeferred], 12348.31, kCents);
  EXPECT_NEAR(f.sumben[kOtherIncome], 2973.77, kCents);
  EXPECT_NEAR(f.sumben[kEstateAdjustment], -10455.88, kCents);
  EXPECT_NEAR(plan.retirement.work.ssover, 10329.25, kCents);
  EXPECT_NEAR(f.sumben[kEstimatedTaxes], 3097.72, kCents);
  EXPECT_NEAR(f.xgap, -27950.11, kCents);
  EXPECT_NEAR(plan.projection.txdif, 2759.42, kCents);
  EXPECT_NEAR(plan.header.pre_tax_rate, 0.3983657, 1e-6);
  EXPECT_NEAR(plan.header.post_tax_rate, 0.1605, 1e-6);
  for (float v : f.sumben2) EXPECT_EQ(v, 0);  // no spouse
}

TEST(PlanPass, SameRecordSameFigures) {
  const Record r = married_household();
  const Plan a = plan_pass(r);
  const Plan b = plan_pass(r);
  EXPECT_EQ(a.report.xgap, b.report.xgap);
  EXPECT_EQ(a.benefits.ageded, b.benefits.ageded);
  EXPECT_EQ(a.retirement.fedtax2, b.retirement.fedtax2);
}

TEST(WhatIfCycle, OlderCoupleSpouseRetiresEarlierWithAnAdjustedPension) {
  Record r = older_couple();
  const Plan base = plan_pass(r);
  set_field(r.need5, "-3000");
  set_field(r.spend, ".70");
  set_field(r.agee2, "62");
  set_field(r.retyrs, "85");
  set_field(r.scola, "y");
  const Plan cycle = whatif_cycle(base, r, whatif_items(r), base.projection);
  const ReportResults& f = cycle.report;
  EXPECT_NEAR(f.sumneed[kSpendableIncome], 26172.875, kCents);
  EXPECT_NEAR(f.sumneed[kRetirementNeeds], 18321.01, kCents);
  EXPECT_NEAR(f.sumben2[kPension], 6000, kCents);
  EXPECT_NEAR(f.sumben2[kDeferredCompensation], 2203.47, kCents);
  EXPECT_NEAR(f.sumben[kEstimatedTaxes], 1371.63, kCents);
  EXPECT_NEAR(f.sumben[kAnnualFunds], 35883.76, kCents);
  EXPECT_NEAR(f.xgap, 17562.75, kCents);
  EXPECT_NEAR(cycle.projection.tretbal, 179967.13, kCents);
  // The present-year taxes are the base plan's.
  EXPECT_EQ(cycle.needs.current.fedtax1, base.needs.current.fedtax1);
}

TEST(WhatIfCycle, SingleHighEarnerRetiresAtSixtyThreeWithLessConfidence) {
  Record r = single_high_earner();
  const Plan base = plan_pass(r);
  set_field(r.agee1, "63");
  set_field(r.confid, ".75");
  set_field(r.addtl, "2000");
  set_field(r.addtl2, "-1000");
  const Plan cycle = whatif_cycle(base, r, whatif_items(r), base.projection);
  const ReportResults& f = cycle.report;
  EXPECT_NEAR(cycle.benefits.ssben1, 9352.20, kCents);
  EXPECT_NEAR(f.sumben[kIra], 544.51, kCents);              // the IRA, from nothing
  EXPECT_NEAR(f.sumben[kNonTaxDeferred], 9134.11, kCents);  // non-tax-deferred, 4000 a year
  EXPECT_NEAR(cycle.projection.tretbal, 369129.47, kCents);
  EXPECT_NEAR(cycle.projection.txdif, 2359.45, kCents);
  EXPECT_NEAR(f.sumben[kEstimatedTaxes], 953.73, kCents);
  EXPECT_NEAR(f.xgap, -41076.56, kCents);
}

TEST(WhatIfCycle, ContributionChangesAndConfidenceApplyToTheCycleOnly) {
  Record r = married_household();
  const Plan base = plan_pass(r);
  WhatIfItems items = whatif_items(r);
  set_field(items.confid, ".5");
  set_field(items.addtl, "1000");  // IRA contribution 2000 + 1000
  const Plan cycle = whatif_cycle(base, r, items, base.projection);
  // Half of each benefit; the levelling is not scaled.
  EXPECT_NEAR(cycle.benefits.ssben1, 16517.42 / 2, kCents);
  EXPECT_NEAR(cycle.report.sumben[kSocialSecurity], (16517.42 + 6203.25) / 2 - 1037.22, kCents);
  // IRA, 12 years: 25000 x 1.7567821 + 3000 x 15.741068 = 91142.74; x 0.0830690.
  EXPECT_NEAR(cycle.report.sumben1[kIra], 7571.14, kCents);
  EXPECT_STREQ(r.selcont, "2000");  // the record is the caller's
}

// In a what-if cycle the benefits are computed before the projection, so the
// pre-62 levelling runs over the payout period of the previous projection.
TEST(WhatIfCycle, LevellingUsesThePreviousProjectionsPayoutPeriod) {
  const Record r = married_household();
  const Plan base = plan_pass(r);
  const Plan same = whatif_cycle(base, r, whatif_items(r), base.projection);
  EXPECT_NEAR(same.benefits.ageded, 1037.22, kCents);
  EXPECT_NEAR(same.report.xgap, 15372.68, kCents);

  // Spouse: 6203.25 levelled from 62 over 20 years instead of 15, funds to
  // 88, .07: newsoc = 6203.25 x 26 / 20 = 8064.23, socdif = -1860.98;
  // intlost = (2.07 - 2) x 8064.23 / 1.1449 = 493.05; intgain =
  // (68.676470 x -1860.98 - 16128.45) / 6.6488384 = -21647.94;
  // ageded2 = 22140.99 x .07 / (1 - 1.07^-20) - 1860.98 = 228.98.
  ProjectionResults previous = base.projection;
  previous.yrslast = 20;
  const Plan longer = whatif_cycle(base, r, whatif_items(r), previous);
  EXPECT_NEAR(longer.benefits.ageded, 228.98, kCents);
  EXPECT_NEAR(longer.report.xgap, 15372.68 + 1037.22 - 228.98, kCents);
  EXPECT_FLOAT_EQ(longer.projection.yrslast, 15);  // the cycle's own projection
}

}  // namespace
