// The worksheets of the hand-worked households: every figure the report and
// the what-if header show is on a line with the plan's own value, and the
// lines of the arithmetic add up.
#include "calc/worksheets.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/households.h"

namespace {

using households::married_household;
using households::older_couple;
using households::single_high_earner;

const WorksheetLine* find_line(const std::vector<WorksheetSection>& ws, const std::string& label) {
  const WorksheetLine* found = nullptr;
  for (const WorksheetSection& s : ws) {
    for (const WorksheetLine& l : s.lines) {
      if (l.label != label) continue;
      EXPECT_EQ(found, nullptr) << "two lines " << label;
      found = &l;
    }
  }
  return found;
}

double value_of(const std::vector<WorksheetSection>& ws, const std::string& label) {
  const WorksheetLine* l = find_line(ws, label);
  EXPECT_NE(l, nullptr) << "no line " << label;
  return l ? l->value : -1e30;
}

// The report's figures as drawn: the pension row of each column is pension
// plus lump sum.
std::vector<std::pair<std::string, double>> report_figures(const Plan& p) {
  const ReportResults& f = p.report;
  std::vector<std::pair<std::string, double>> out = {
      {"Total annual income", f.sumneed[0]},
      {"Estimated federal taxes", f.sumneed[1]},
      {"Estimated state taxes", f.sumneed[2]},
      {"FICA/Social Security taxes", f.sumneed[3]},
      {"Savings & investments", f.sumneed[4]},
      {"Spendable income", f.sumneed[5]},
      {"Estimated retirement needs", f.sumneed[6]},
      {"Household Social Security", f.sumben[0]},
      {"Household pension plans", static_cast<double>(f.sumben[1]) + f.sumben[2]},
      {"Estate adjustment", f.sumben[10]},
      {"Estimated taxes", f.sumben[11]},
      {"Annual retirement funds", f.sumben[12]},
      {"Fully tax deferred would save", p.projection.txdif},
      {"GAP", f.xgap},
      {"Real return before retirement", p.rates.realrate},
      {"Real return after retirement", p.rates.realr2},
      {"Pre-retirement tax rate", p.header.pre_tax_rate},
      {"Post-retirement tax rate", p.header.post_tax_rate},
      {"Pre-estate balance", p.projection.tretbal},
  };
  const char* rows[10] = {
      "Social Security",      "pension plans", nullptr,         "profit sharing payout",
      "401(k) payout",        "IRA payout",    "thrift payout", "non-tax-deferred payout",
      "accumulations payout", "other income"};
  const char* household[10] = {nullptr,         nullptr,       nullptr,  "profit sharing",
                               "401(k)",        "IRA",         "thrift", "non-tax-deferred",
                               "accumulations", "other income"};
  for (int k = 0; k < 10; ++k) {
    if (k == 2) continue;
    const double c = k == 1 ? static_cast<double>(f.sumben1[1]) + f.sumben1[2] : f.sumben1[k];
    const double s = k == 1 ? static_cast<double>(f.sumben2[1]) + f.sumben2[2] : f.sumben2[k];
    out.push_back({std::string("Client's ") + rows[k], c});
    out.push_back({std::string("Spouse's ") + rows[k], s});
    if (household[k]) out.push_back({std::string("Household ") + household[k], f.sumben[k]});
  }
  if (f.pre62) out.push_back({"Pre62", -static_cast<double>(p.benefits.ageded)});
  return out;
}

class EveryFigure : public testing::TestWithParam<Record (*)()> {};

TEST_P(EveryFigure, OnALineWithTheReportsValue) {
  const Record r = GetParam()();
  const Plan p = plan_pass(r);
  const std::vector<WorksheetSection> ws = explain(r, p);
  for (const auto& [label, value] : report_figures(p)) {
    EXPECT_EQ(value_of(ws, label), value) << label;
  }
}

// Taxable income, both years: AGI less the deduction and the exemptions,
// plus the exemptions lost; and the AGI from its parts.
TEST_P(EveryFigure, TaxableIncomeAddsUp) {
  const Record r = GetParam()();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  EXPECT_NEAR(value_of(ws, "Adjusted gross income"),
              value_of(ws, "Total income") + value_of(ws, "Adjustments"), 0.01);
  for (const std::string year : {"", ", retirement"}) {
    const double taxable =
        value_of(ws, "Adjusted gross income" + year) - value_of(ws, "Deduction taken" + year) -
        value_of(ws, "Exemptions counted" + year) * 2500 + value_of(ws, "Exemptions lost" + year);
    EXPECT_NEAR(value_of(ws, "Taxable income" + year), taxable, 0.01) << year;
  }
  EXPECT_NEAR(value_of(ws, "Adjusted gross income, retirement"),
              value_of(ws, "Income before the benefits") + value_of(ws, "Taxable benefits"), 0.01);
}

// Spendable income, the annual funds and the GAP from the lines shown.
TEST_P(EveryFigure, NeedsFundsAndGapAddUp) {
  const Record r = GetParam()();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  EXPECT_NEAR(value_of(ws, "Spendable income"),
              value_of(ws, "Total annual income") - value_of(ws, "Estimated federal taxes") -
                  value_of(ws, "Estimated state taxes") -
                  value_of(ws, "FICA/Social Security taxes") -
                  value_of(ws, "Savings & investments"),
              0.01);
  double funds = value_of(ws, "Household Social Security") +
                 value_of(ws, "Household pension plans") + value_of(ws, "Estate adjustment") -
                 value_of(ws, "Estimated taxes");
  for (const char* row : {"profit sharing", "401(k)", "IRA", "thrift", "non-tax-deferred",
                          "accumulations", "other income"}) {
    funds += value_of(ws, std::string("Household ") + row);
  }
  EXPECT_NEAR(value_of(ws, "Annual retirement funds"), funds, 0.02);
  EXPECT_NEAR(value_of(ws, "GAP"),
              value_of(ws, "Annual retirement funds") - value_of(ws, "Estimated retirement needs"),
              0.01);
}

INSTANTIATE_TEST_SUITE_P(Households, EveryFigure,
                         testing::Values(married_household, older_couple, single_high_earner));

// The married household's current-year worksheet as worked by hand.
TEST(Worksheets, MarriedHouseholdCurrentYear) {
  const Record r = married_household();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  ASSERT_EQ(ws.size(), 9u);
  EXPECT_EQ(ws[0].title, "1. Federal income tax, current year");
  EXPECT_EQ(ws[8].title, "9. The GAP");
  EXPECT_EQ(value_of(ws, "Total income"), 120000);
  EXPECT_EQ(value_of(ws, "Adjusted gross income"), 118000);
  EXPECT_EQ(value_of(ws, "Itemized deductions lost"), 99);
  EXPECT_EQ(value_of(ws, "Standard deduction"), 7300);
  EXPECT_EQ(value_of(ws, "Deduction taken"), 7901);
  EXPECT_EQ(value_of(ws, "Taxable income"), 105099);
  EXPECT_NEAR(value_of(ws, "Schedule tax"), 24683.19, 0.005);
  EXPECT_EQ(find_line(ws, "Taxable income")->how,
            "AGI 118,000 - deduction 7,901 - 2 exemptions x 2,500 + exemptions lost 0");
  EXPECT_EQ(find_line(ws, "Schedule tax")->how, "21,320 + 31% x (taxable income 105,099 - 94,250)");
  EXPECT_EQ(find_line(ws, "Deduction taken")->how,
            "the itemized deductions 7,901, not below the standard 7,300");
  // Payroll tax: the client's self-employment income is taxed up to the base.
  EXPECT_NEAR(value_of(ws, "Client's Social Security tax"), 4364.80, 0.005);
  EXPECT_EQ(value_of(ws, "Client's Medicare tax"), 1189);
  EXPECT_EQ(value_of(ws, "Spouse's payroll tax"), 1377);
  EXPECT_EQ(find_line(ws, "Client's Social Security tax")
                ->how.rfind("wages 52,000 x 6.2% + self-employment 9,200 x 12.4%", 0),
            0u);
}

// The benefit steps: the table row, the spouse's half weighed, the age
// factor, the pre-62 levelling.
TEST(Worksheets, MarriedHouseholdBenefits) {
  const Record r = married_household();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  EXPECT_EQ(value_of(ws, "Spouse's benefit at 65 from the table"), 8271);
  EXPECT_EQ(find_line(ws, "Spouse's benefit at 65 from the table")->how,
            "6,480 + (8,868 - 6,480) x (18,000 - 12,000) / (20,000 - 12,000)");
  EXPECT_NEAR(value_of(ws, "Client's age factor"), 0.148, 1e-6);
  EXPECT_EQ(value_of(ws, "Spouse's age factor"), -0.25);
  EXPECT_NEAR(value_of(ws, "Spouse's benefit spread from 62"), 10752.30, 0.005);
  EXPECT_NEAR(value_of(ws, "Spouse's interest lost"), 657.40, 0.01);
  EXPECT_NEAR(value_of(ws, "Spouse's interest gained"), -50221.90, 0.05);
  EXPECT_NEAR(value_of(ws, "Spouse's pre-62 levelling"), 1037.22, 0.005);
  EXPECT_EQ(find_line(ws, "Client's pre-62 levelling"), nullptr);
}

// The older couple: the client's benefit from prior wages, the spouse exempt.
TEST(Worksheets, OlderCoupleBenefitFromPriorWages) {
  const Record r = older_couple();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  EXPECT_EQ(value_of(ws, "Client's earnings for the benefit"), 45000);
  EXPECT_EQ(find_line(ws, "Client's earnings for the benefit")->how.rfind("prior wages 45,000", 0),
            0u);
  EXPECT_NEAR(value_of(ws, "Client's benefit at 65 from the table"), 13529.02, 0.005);
  EXPECT_EQ(value_of(ws, "Spouse's benefit before the age factor"), 0);
  EXPECT_EQ(find_line(ws, "Spouse's payroll tax")->how, "exempt from Social Security: none");
}

// The single high earner loses exemptions this year and has benefits taxed
// in retirement between the two base amounts' rules.
TEST(Worksheets, SingleHighEarnerPhaseOutsAndTaxedBenefits) {
  const Record r = single_high_earner();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  EXPECT_EQ(value_of(ws, "Filing status"), 3);
  EXPECT_EQ(value_of(ws, "Exemptions lost"), 1066);
  EXPECT_EQ(value_of(ws, "Itemized deductions lost"), 1659);
  EXPECT_EQ(value_of(ws, "Taxable income"), 137725);
  EXPECT_EQ(find_line(ws, "Exemptions lost")->how,
            "(AGI 170,000 - 143,350) / 2,500 x 2% x 2 x 2,500, at most all of them");
  EXPECT_NEAR(value_of(ws, "Provisional income"), 49093.23, 0.01);
  EXPECT_NEAR(value_of(ws, "Taxable benefits"), 10329.25, 0.01);
  EXPECT_NEAR(value_of(ws, "Taxable income, retirement"), 19300.43, 0.01);
}

TEST(Worksheets, NumberForms) {
  EXPECT_EQ(amount_text(1234567), "1,234,567");
  EXPECT_EQ(amount_text(-1037.2241), "-1,037.22");
  EXPECT_EQ(amount_text(999.999), "1,000");
  EXPECT_EQ(amount_text(-0.001), "0");
  EXPECT_EQ(amount_text(12.5), "12.50");
  EXPECT_EQ(rate_text(0.0480769), "0.0480769");
  EXPECT_EQ(rate_text(0.31), "0.31");
  EXPECT_EQ(rate_text(2), "2");
  // Every digit of the largest figures a field reads as.
  for (double v : {1e308, -9e99, 1.5e40}) {
    EXPECT_EQ(field_value(rate_text(v).c_str()), v) << v;
    EXPECT_EQ(field_value(amount_text(v).c_str()), v) << v;
  }
}

}  // namespace
