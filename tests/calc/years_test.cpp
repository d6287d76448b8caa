// The plan year by year against the worksheets and the report of the
// hand-worked households: the balances at each owner's retirement are the
// worksheet's, the fifteenth payout spends each fund, and the first year in
// which everyone is retired pays the report's rows.
#include "calc/years.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/worksheets.h"
#include "support/households.h"

namespace {

using households::married_household;
using households::single_high_earner;

double worksheet(const Record& r, const Plan& plan, const std::string& label) {
  for (const WorksheetSection& s : explain(r, plan))
    for (const WorksheetLine& l : s.lines)
      if (l.label == label) return l.value;
  ADD_FAILURE() << "no worksheet line " << label;
  return 0;
}

const char* const kFundNames[5] = {"profit sharing", "401(k)", "IRA", "thrift",
                                   "non-tax-deferred"};

// A balance grown n years at rate i with a contribution at each year's end.
double grown(double balance, double contribution, double i, double n) {
  return balance * std::pow(1 + i, n) + contribution * (std::pow(1 + i, n) - 1) / i;
}

TEST(YearByYear, TheSingleEarnersFundsAreTheWorksheetsAtRetirementAndSpentAfterFifteenPayouts) {
  const Record r = single_high_earner();  // 60, retiring at 66
  const Plan plan = plan_pass(r);
  const YearByYear years = year_by_year(r, plan);
  ASSERT_EQ(years.payout_years, 15);
  ASSERT_EQ(years.rows.size(), 6u + 15u);
  EXPECT_EQ(years.rows.front().age, 60);
  EXPECT_FALSE(years.rows.front().spouse_age.has_value());
  EXPECT_EQ(years.all_retired, 6);

  const YearRow& retired = years.rows[6];
  EXPECT_EQ(retired.age, 66);
  for (int k = 0; k < 5; ++k) {
    const double at_retirement =
        worksheet(r, plan, std::string("Client's ") + kFundNames[k] + " at retirement");
    ASSERT_TRUE(retired.balance[k].has_value()) << kFundNames[k];
    EXPECT_NEAR(*retired.balance[k], at_retirement, 0.005) << kFundNames[k];
  }
  // 150,000 in the 401(k) and 9,000 a year, three years on at the real return.
  const double real = worksheet(r, plan, "Real return before retirement");
  const YearRow& third = years.rows[3];
  EXPECT_NEAR(*third.balance[static_cast<int>(Holding::deferred)], grown(150000, 9000, real, 3),
              0.05);

  // The table ends with the fifteenth payout, which still pays the report's
  // income: no year of zeros after it.
  EXPECT_EQ(years.rows.back().age, 66 + 15 - 1);
  EXPECT_NEAR(years.rows.back().total_income, years.rows[6].total_income, 0.01);
  // Nothing is paid before retirement.
  EXPECT_EQ(years.rows[5].total_income, 0);
}

TEST(YearByYear, TheMarriedHouseholdPaysTheReportsRowsOnceBothAreRetired) {
  const Record r = married_household();  // client 55 retiring at 67, spouse 52 at 60
  const Plan plan = plan_pass(r);
  const YearByYear years = year_by_year(r, plan);
  ASSERT_EQ(years.rows.size(), 12u + 15u);
  EXPECT_EQ(years.rows[0].spouse_age, 52);
  ASSERT_EQ(years.all_retired, 12);

  const float* h = plan.report.sumben;
  const YearRow& both = years.rows[12];
  // Social Security, pension and lump sum, profit sharing, 401(k), IRA,
  // thrift, non-tax-deferred, accumulations, other income.
  const double report_rows[kPersonRows] = {h[0], static_cast<double>(h[1]) + h[2],
                                           h[3], h[4], h[5], h[6], h[7], h[8], h[9]};
  double together = 0;
  for (int k = 0; k < kPersonRows; ++k) {
    EXPECT_NEAR(both.income[k], report_rows[k], 0.01) << label(fund_row(k));
    together += report_rows[k];
  }
  EXPECT_NEAR(both.total_income, together, 0.05);

  // The spouse's lump sum of 40,000 is paid in at the spouse's retirement.
  const int lump = static_cast<int>(Holding::lump_sum);
  EXPECT_FALSE(years.rows[7].balance[lump].has_value());
  EXPECT_NEAR(*years.rows[8].balance[lump], 40000, 0.005);

  // At the spouse's retirement the 401(k) row is the spouse's worksheet
  // balance and the client's, still growing: 60,000 and 5,000 a year, 8 years.
  const double real = worksheet(r, plan, "Real return before retirement");
  EXPECT_NEAR(*years.rows[8].balance[static_cast<int>(Holding::deferred)],
              worksheet(r, plan, "Spouse's 401(k) at retirement") + grown(60000, 5000, real, 8),
              0.05);

  // Four payouts later, at the client's retirement, the spouse's 401(k) is
  // paid down by the level payout at the real return after retirement.
  const double after = worksheet(r, plan, "Real return after retirement");
  const double spouse_at = worksheet(r, plan, "Spouse's 401(k) at retirement");
  const double payout = worksheet(r, plan, "Spouse's 401(k) payout");
  const double left = spouse_at * std::pow(1 + after, 4) - payout * (std::pow(1 + after, 4) - 1) / after;
  EXPECT_NEAR(*both.balance[static_cast<int>(Holding::deferred)],
              worksheet(r, plan, "Client's 401(k) at retirement") + left, 0.05);

  // The spouse's payouts end after fifteen years, the client's four later.
  const int ira = static_cast<int>(FundRow::ira);
  EXPECT_GT(years.rows[22].income[ira], years.rows[23].income[ira]);
  EXPECT_GT(years.rows[26].income[ira], 0) << "the client's fifteenth payout ends the table";
}

// Each row from the year everyone is retired is read against the need: the
// report's needs, the report's taxes shared by the year's income, and what
// is left with the estate adjustment. In the year both are retired these are
// the report's own; the years before carry none.
TEST(YearByYear, EachRetiredYearCarriesTheNeedTheTaxesAndTheFundsLeft) {
  for (const Record& r : {married_household(), single_high_earner()}) {
    const Plan plan = plan_pass(r);
    const YearByYear years = year_by_year(r, plan);
    const float* h = plan.report.sumben;
    const double report_income = years.rows[static_cast<std::size_t>(years.all_retired)].total_income;
    for (const YearRow& row : years.rows) {
      SCOPED_TRACE("age " + std::to_string(row.age));
      if (row.year < years.all_retired) {
        EXPECT_FALSE(row.need || row.estimated_taxes || row.annual_funds);
        continue;
      }
      ASSERT_TRUE(row.need && row.estimated_taxes && row.annual_funds);
      EXPECT_EQ(*row.need, plan.report.sumneed[kRetirementNeeds]);
      const double taxes = h[kEstimatedTaxes] * row.total_income / report_income;
      EXPECT_NEAR(*row.estimated_taxes, taxes, 0.01);
      EXPECT_NEAR(*row.annual_funds, row.total_income + h[kEstateAdjustment] - taxes, 0.01);
    }
    const YearRow& all = years.rows[static_cast<std::size_t>(years.all_retired)];
    EXPECT_NEAR(*all.estimated_taxes, h[kEstimatedTaxes], 0.01);
    EXPECT_NEAR(*all.annual_funds, h[kAnnualFunds], 0.05);
  }
}

// A fund paid down holds exactly 0 in every later row, and a spouse's age is
// read as the plan reads it: only its first character tells, so "05" is no
// spouse.
TEST(YearByYear, PaidDownFundsAreZeroAndASpouseAgeOfZeroFiveIsNoSpouse) {
  const Record r = married_household();  // the spouse's payouts end at year 8 + 15
  const YearByYear years = year_by_year(r, plan_pass(r));
  const int lump = static_cast<int>(Holding::lump_sum);  // the spouse's alone
  for (const YearRow& row : years.rows) {
    if (row.year < 8 + 15) continue;
    ASSERT_TRUE(row.balance[lump].has_value());
    EXPECT_EQ(*row.balance[lump], 0.0) << "year " << row.year;
  }

  Record alone = married_household();
  std::snprintf(alone.sage, sizeof alone.sage, "05");
  const YearByYear single = year_by_year(alone, plan_pass(alone));
  for (const YearRow& row : single.rows) EXPECT_FALSE(row.spouse_age.has_value()) << row.year;
}

}  // namespace
