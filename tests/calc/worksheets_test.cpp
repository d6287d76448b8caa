// The worksheets of the hand-worked households: every figure the report and
// the what-if header show is on a line with the plan's own value, and the
// lines of the arithmetic add up.
#include "calc/worksheets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/households.h"

namespace {

using households::married_household;
using households::older_couple;
using households::single_high_earner;

// Returns a pointer into ws, so the caller must keep the vector alive while using the line. It
// searches on after a match so that a second line with the same label fails the test. A label that
// is absent gives null without a failure, which lets a test assert that a line is missing.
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

// For tests that need the line to exist. A missing label records a failure and yields -1e30
// instead of dereferencing null, so the test runs on and later comparisons with that figure fail
// too.
double value_of(const std::vector<WorksheetSection>& ws, const std::string& label) {
  const WorksheetLine* l = find_line(ws, label);
  EXPECT_NE(l, nullptr) << "no line " << label;
  return l ? l->value : -1e30;
}

// The report's figures as drawn: the pension row of each column is pension
// plus lump sum.
std::vector<std::pair<std::string, double>> report_figures(const Plan& p) {
  const ReportResults& f = p.report;
  // Each label is paired with the value read straight from the plan. The labels must match the
  // worksheets' text letter for letter, as find_line compares whole strings. Pension and lump sum
  // are added as doubles, since a float sum could round differently and the comparison is exact.
  std::vector<std::pair<std::string, double>> out = {
      {"Total annual income", f.sumneed[kTotalIncome]},
      {"Estimated federal taxes", f.sumneed[kFederalTaxes]},
      {"Estimated state taxes", f.sumneed[kStateTaxes]},
      {"FICA/Social Security taxes", f.sumneed[kFicaTaxes]},
      {"Savings & investments", f.sumneed[kSavings]},
      {"Spendable income", f.sumneed[kSpendableIncome]},
      {"Estimated retirement needs", f.sumneed[kRetirementNeeds]},
      {"Household Social Security", f.sumben[kSocialSecurity]},
      {"Household pension plans", static_cast<double>(f.sumben[kPension]) + f.sumben[kLumpSum]},
      {"Estate adjustment", f.sumben[kEstateAdjustment]},
      {"Estimated taxes", f.sumben[kEstimatedTaxes]},
      {"Annual retirement funds", f.sumben[kAnnualFunds]},
      {"Fully tax deferred would save", p.projection.txdif},
      {"GAP", f.xgap},
      {"Real return before retirement", p.rates.realrate},
      {"Real return after retirement", p.rates.realr2},
      {"Pre-retirement tax rate", p.header.pre_tax_rate},
      {"Post-retirement tax rate", p.header.post_tax_rate},
      {"Pre-estate balance", p.projection.tretbal},
  };
  // Indexed like sumben1 and sumben2: entry 1 is the pension, entry 2 the lump sum. Entry 2 is
  // null because the lump sum has no row of its own here; it is added into the pension row.
  const char* rows[10] = {
      "Social Security",      "pension plans", nullptr,         "profit sharing payout",
      "401(k) payout",        "IRA payout",    "thrift payout", "non-tax-deferred payout",
      "accumulations payout", "other income"};
  // Null marks a figure with no "Household" row to add in the loop: entries 0 and 1 are already in
  // the list above under their own labels, and entry 2 is part of the pension row.
  const char* household[10] = {nullptr,         nullptr,       nullptr,  "profit sharing",
                               "401(k)",        "IRA",         "thrift", "non-tax-deferred",
                               "accumulations", "other income"};
  for (int k = 0; k < 10; ++k) {
    // Besides avoiding a second count of the lump sum, the skip keeps the null rows[2] from being
    // appended to a std::string, which is undefined behaviour.
    if (k == 2) continue;
    const double c =
        k == 1 ? static_cast<double>(f.sumben1[kPension]) + f.sumben1[kLumpSum] : f.sumben1[k];
    const double s =
        k == 1 ? static_cast<double>(f.sumben2[kPension]) + f.sumben2[kLumpSum] : f.sumben2[k];
    out.push_back({std::string("Client's ") + rows[k], c});
    out.push_back({std::string("Spouse's ") + rows[k], s});
    if (household[k]) out.push_back({std::string("Household ") + household[k], f.sumben[k]});
  }
  // The line is expected only when the report has its pre62 flag set, and it carries the levelling
  // with its sign turned, so an ageded of 1,037.22 must show as -1,037.22.
  if (f.pre62) out.push_back({"Pre62", -static_cast<double>(p.benefits.ageded)});
  return out;
}

// The parameter is a function that builds a household, not a finished Record, so each test makes
// its own fresh input when it runs.
class EveryFigure : public testing::TestWithParam<Record (*)()> {};

TEST_P(EveryFigure, OnALineWithTheReportsValue) {
  const Record r = GetParam()();
  const Plan p = plan_pass(r);
  const std::vector<WorksheetSection> ws = explain(r, p);
  // Goes from the report to the worksheets: value_of proves that the line exists once, and the
  // comparison has no tolerance, so a worksheet that recomputes a figure with other rounding
  // fails.
  for (const auto& [label, value] : report_figures(p)) {
    EXPECT_EQ(value_of(ws, label), value) << label;
  }
}

// Taxable income, both years: AGI less the deduction and the exemptions,
// plus the exemptions lost; and the AGI from its parts.
TEST_P(EveryFigure, TaxableIncomeAddsUp) {
  const Record r = GetParam()();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  // Adjustments carry their own sign and are added: the married household has 120,000 + (-2,000) =
  // 118,000.
  EXPECT_NEAR(value_of(ws, "Adjusted gross income"),
              value_of(ws, "Total income") + value_of(ws, "Adjustments"), 0.01);
  // The two years share their labels and differ only in this suffix; the empty one selects the
  // current year.
  for (const std::string year : {"", ", retirement"}) {
    // Exemptions counted is a number of exemptions, not an amount, hence the 2,500 for each. For
    // the married household this year: 118,000 - 7,901 - 2 x 2,500 + 0 = 105,099.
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
  // Estimated taxes are shown as a positive amount and must be subtracted. The pension row already
  // contains the lump sum, so the lump sum is not added again.
  double funds = value_of(ws, "Household Social Security") +
                 value_of(ws, "Household pension plans") + value_of(ws, "Estate adjustment") -
                 value_of(ws, "Estimated taxes");
  for (const char* row : {"profit sharing", "401(k)", "IRA", "thrift", "non-tax-deferred",
                          "accumulations", "other income"}) {
    funds += value_of(ws, std::string("Household ") + row);
  }
  // Eleven lines go into this sum, and it is allowed twice the difference of the shorter ones.
  EXPECT_NEAR(value_of(ws, "Annual retirement funds"), funds, 0.02);
  // The GAP is funds less needs, so a shortfall is negative.
  EXPECT_NEAR(value_of(ws, "GAP"),
              value_of(ws, "Annual retirement funds") - value_of(ws, "Estimated retirement needs"),
              0.01);
}

using Figure = std::function<double(const Record&, const Plan&)>;

// The lines from the adjusted gross income to the schedule tax, alike in
// both years.
void deduction_figures(std::map<std::string, Figure>& m, const std::string& year,
                       const TaxWorksheet& (*work)(const Plan&)) {
  // Both years start from the same entered field, so this line ignores work; the others read the
  // worksheet that work selects. The lambdas copy the function pointer, which keeps them valid in
  // the map after this call has returned.
  m["Itemized deductions" + year] = [](const Record& r, const Plan&) { return field_value(r.ided); };
  m["Itemized deductions lost" + year] = [work](const Record&, const Plan& p) { return work(p).xded; };
  m["Itemized deductions after the phase-out" + year] = [work](const Record&, const Plan& p) {
    return work(p).ded1;
  };
  m["Standard deduction" + year] = [work](const Record&, const Plan& p) { return work(p).standard; };
  m["Deduction taken" + year] = [work](const Record&, const Plan& p) { return work(p).ded; };
  m["Exemptions counted" + year] = [work](const Record&, const Plan& p) { return work(p).exemp2; };
  m["Exemptions lost" + year] = [work](const Record&, const Plan& p) { return work(p).exem1; };
  m["Taxable income" + year] = [work](const Record&, const Plan& p) { return work(p).trti; };
  m["Schedule tax" + year] = [work](const Record&, const Plan& p) { return work(p).fedtaxa; };
}

// One person's lines: who is "Client's" or "Spouse's", and each pick takes
// that person's own member.
struct Person {
  // Holds only pointers, to text, functions and members, so that one loop can fill in the lines of
  // both people. Copying a Person into a lambda is cheap and leaves no reference to the loop
  // variable.
  const char* who;
  const PersonPayroll& (*payroll)(const Plan&);
  const BenefitSteps& (*steps)(const Plan&);
  float BenefitResults::*ssinc;
  float BenefitResults::*agerat;
  float BenefitResults::*ssben;
  const float* (*column)(const Plan&);
  float ProjectionResults::*years;
  const FundProjection* (*funds)(const Plan&);
};

// The pairing here decides what the test can catch: the client takes the members ending in 1 and
// toret, the spouse those ending in 2 and storet. The lambdas that return references spell out
// their return type, because a deduced one would be a copy and would not convert to the function
// pointer.
const Person kPeople[] = {
    {"Client's", [](const Plan& p) -> const PersonPayroll& { return p.needs.payroll.client; },
     [](const Plan& p) -> const BenefitSteps& { return p.benefits.steps1; }, &BenefitResults::ssinc1,
     &BenefitResults::agerat1, &BenefitResults::ssben1,
     [](const Plan& p) -> const float* { return p.report.sumben1; }, &ProjectionResults::toret,
     [](const Plan& p) -> const FundProjection* { return p.projection.funds1; }},
    {"Spouse's", [](const Plan& p) -> const PersonPayroll& { return p.needs.payroll.spouse; },
     [](const Plan& p) -> const BenefitSteps& { return p.benefits.steps2; }, &BenefitResults::ssinc2,
     &BenefitResults::agerat2, &BenefitResults::ssben2,
     [](const Plan& p) -> const float* { return p.report.sumben2; }, &ProjectionResults::storet,
     [](const Plan& p) -> const FundProjection* { return p.projection.funds2; }},
};

// Every line a worksheet can have, by its label, and the plan's own figure
// it stands for.
std::map<std::string, Figure> plan_figures() {
  // A label assigned twice silently keeps the last figure, so each must be unique across the
  // sections. Entries that a household's worksheets do not use do no harm, as the lookup goes from
  // the worksheet line to this map.
  std::map<std::string, Figure> m;
  using R = const Record&;
  using P = const Plan&;
  // 1. Federal income tax, current year.
  m["Filing status"] = [](R, P p) { return p.needs.status; };
  m["Total income"] = [](R, P p) { return p.needs.current.work.income; };
  // Lines that repeat an entered figure are read from the record through field_value; the plan is
  // not consulted for them.
  m["Adjustments"] = [](R r, P) { return field_value(r.inadj); };
  m["Adjusted gross income"] = [](R, P p) { return p.needs.current.work.agi2; };
  deduction_figures(m, "", [](P p) -> const TaxWorksheet& { return p.needs.current.work; });
  m["Credits and other"] = [](R r, P) { return field_value(r.cred); };
  m["Federal income tax"] = [](R, P p) { return p.needs.current.fedtax1; };
  m["Marginal rate"] = [](R, P p) { return p.needs.current.fed1marg; };
  // 2, 3 and 4: payroll tax, state tax, spendable income and needs.
  m["FICA/Social Security taxes"] = [](R, P p) { return p.report.sumneed[kFicaTaxes]; };
  m["Estimated state taxes"] = [](R, P p) { return p.report.sumneed[kStateTaxes]; };
  m["Total annual income"] = [](R, P p) { return p.report.sumneed[kTotalIncome]; };
  m["Estimated federal taxes"] = [](R, P p) { return p.report.sumneed[kFederalTaxes]; };
  m["Savings & investments"] = [](R, P p) { return p.report.sumneed[kSavings]; };
  m["Spendable income"] = [](R, P p) { return p.report.sumneed[kSpendableIncome]; };
  m["Estimated retirement needs"] = [](R, P p) { return p.report.sumneed[kRetirementNeeds]; };
  m["Pre-retirement tax rate"] = [](R, P p) { return p.header.pre_tax_rate; };
  // 5. The benefits.
  m["Social Security confidence"] = [](R r, P) { return field_value(r.confid); };
  // Negated as in report_figures. The person's own "pre-62 levelling" line below shows the same
  // kind of amount without the change of sign.
  m["Pre62"] = [](R, P p) { return -static_cast<double>(p.benefits.ageded); };
  m["Household Social Security"] = [](R, P p) { return p.report.sumben[kSocialSecurity]; };
  // 6. The funds.
  m["Real return before retirement"] = [](R, P p) { return p.rates.realrate; };
  m["Real return after retirement"] = [](R, P p) { return p.rates.realr2; };
  m["Payout factor"] = [](R, P p) { return p.projection.annmult; };
  m["Household pension plans"] = [](R, P p) {
    return static_cast<double>(p.report.sumben[kPension]) + p.report.sumben[kLumpSum];
  };
  const char* household[] = {"profit sharing", "401(k)",        "IRA",         "thrift",
                             "non-tax-deferred", "accumulations", "other income"};
  // k is the index into sumben and the names start at 3: k = 5 gives household[2], "IRA", and
  // sumben[5]. k is captured by value, since each lambda is called long after the loop has ended.
  for (int k = 3; k <= 9; ++k) {
    m[std::string("Household ") + household[k - 3]] = [k](R, P p) { return p.report.sumben[k]; };
  }
  m["Pre-estate balance"] = [](R, P p) { return p.projection.tretbal; };
  m["Marginal rate with the state share"] = [](R, P p) { return p.projection.margtax; };
  m["Fully tax deferred would save"] = [](R, P p) { return p.projection.txdif; };
  // 7. The first retirement year.
  m["Client's thrift, taxable share"] = [](R, P p) { return p.retirement.pcnt1a; };
  m["Spouse's thrift, taxable share"] = [](R, P p) { return p.retirement.pcnt1b; };
  m["Household thrift, taxable share"] = [](R, P p) { return p.retirement.pcnt1; };
  m["Client's non-tax-deferred value at retirement"] = [](R, P p) { return p.retirement.retba; };
  m["Spouse's non-tax-deferred value at retirement"] = [](R, P p) { return p.retirement.retbb; };
  m["Client's non-tax-deferred, taxable share"] = [](R, P p) { return p.retirement.pcnt2a; };
  m["Spouse's non-tax-deferred, taxable share"] = [](R, P p) { return p.retirement.pcnt2b; };
  m["Household non-tax-deferred, taxable share"] = [](R, P p) { return p.retirement.pcnt2; };
  m["Income before the benefits"] = [](R, P p) { return p.retirement.work.income; };
  m["Provisional income"] = [](R, P p) { return p.retirement.benefits.pi; };
  m["Taxable benefits"] = [](R, P p) { return p.retirement.work.ssover; };
  m["Adjusted gross income, retirement"] = [](R, P p) { return p.retirement.work.agi2; };
  // Adds the same set of lines as for the current year under the retirement suffix, now read from
  // the retirement worksheet. The adjusted gross income is not part of that set and so has its own
  // entry above.
  deduction_figures(m, ", retirement", [](P p) -> const TaxWorksheet& { return p.retirement.work; });
  m["Federal income tax, retirement"] = [](R, P p) { return p.retirement.fedtax2; };
  m["State and local tax, retirement"] = [](R, P p) { return p.retirement.state2; };
  m["Estimated taxes"] = [](R, P p) { return p.report.sumben[kEstimatedTaxes]; };
  m["Marginal rate, retirement"] = [](R, P p) { return p.retirement.fed2marg; };
  m["Post-retirement tax rate"] = [](R, P p) { return p.header.post_tax_rate; };
  // 8 and 9: the estate adjustment and the GAP.
  m["Estate adjustment"] = [](R, P p) { return p.report.sumben[kEstateAdjustment]; };
  m["Annual retirement funds"] = [](R, P p) { return p.report.sumben[kAnnualFunds]; };
  m["GAP"] = [](R, P p) { return p.report.xgap; };

  // The order must be that of funds1 and funds2, and also that of entries 3 to 7 of the person's
  // column. "IRA" is k = 2: its balance is funds[2].retbal and its payout column entry 5.
  const char* funds[] = {"profit sharing", "401(k)", "IRA", "thrift", "non-tax-deferred"};
  for (const Person& who : kPeople) {
    const std::string w = std::string(who.who) + " ";
    m[w + "Social Security tax"] = [who](R, P p) { return who.payroll(p).social; };
    m[w + "Medicare tax"] = [who](R, P p) { return who.payroll(p).medicare; };
    m[w + "payroll tax"] = [who](R, P p) { return who.payroll(p).tax; };
    // Member access binds tighter than .*, so who.ssinc is read first and the member it points to
    // is then taken from p.benefits.
    m[w + "earnings for the benefit"] = [who](R, P p) { return p.benefits.*who.ssinc; };
    m[w + "benefit at 65 from the table"] = [who](R, P p) { return who.steps(p).table; };
    m[w + "benefit before the age factor"] = [who](R, P p) { return who.steps(p).at65; };
    m[w + "age factor"] = [who](R, P p) { return p.benefits.*who.agerat; };
    m[w + "Social Security"] = [who](R, P p) { return p.benefits.*who.ssben; };
    m[w + "benefit spread from 62"] = [who](R, P p) { return who.steps(p).level.newsoc; };
    m[w + "difference from the spread"] = [who](R, P p) { return who.steps(p).level.socdif; };
    m[w + "interest lost"] = [who](R, P p) { return who.steps(p).level.intlost; };
    m[w + "interest gained"] = [who](R, P p) { return who.steps(p).level.intgain; };
    m[w + "pre-62 levelling"] = [who](R, P p) { return who.steps(p).level.ageded; };
    m[w + "years to retirement"] = [who](R, P p) { return p.projection.*who.years; };
    m[w + "pension"] = [who](R, P p) { return who.column(p)[1]; };
    m[w + "lump sum"] = [who](R, P p) { return who.column(p)[2]; };
    // Added in double, as in report_figures, so that the exact comparison is not upset by float
    // rounding.
    m[w + "pension plans"] = [who](R, P p) {
      return static_cast<double>(who.column(p)[1]) + who.column(p)[2];
    };
    for (int k = 0; k < 5; ++k) {
      m[w + funds[k] + " at retirement"] = [who, k](R, P p) { return who.funds(p)[k].retbal; };
      m[w + funds[k] + " payout"] = [who, k](R, P p) { return who.column(p)[k + 3]; };
    }
    // Accumulations and other income get no "at retirement" line, so they stand outside the loop
    // over the five funds.
    m[w + "accumulations payout"] = [who](R, P p) { return who.column(p)[8]; };
    m[w + "other income"] = [who](R, P p) { return who.column(p)[9]; };
  }
  return m;
}

// Every line of every section, on the report or not, holds the plan's own
// figure for it: each person's line that person's.
TEST_P(EveryFigure, EveryLineIsThePlansFigure) {
  const Record r = GetParam()();
  const Plan p = plan_pass(r);
  const std::map<std::string, Figure> figures = plan_figures();
  int lines = 0;
  for (const WorksheetSection& s : explain(r, p)) {
    for (const WorksheetLine& l : s.lines) {
      // A label without an entry is a failure, so a line added to or renamed in the worksheets
      // needs its figure in plan_figures too. The loop goes on, to report every such label in one
      // run.
      const auto it = figures.find(l.label);
      if (it == figures.end()) {
        ADD_FAILURE() << "no plan figure listed for " << l.label;
        continue;
      }
      EXPECT_EQ(l.value, it->second(r, p)) << l.label;
      ++lines;
    }
  }
  // Without this floor, a worksheet that came back empty or nearly so would pass, because the loop
  // would have little to compare.
  EXPECT_GT(lines, 100);
}

// The sum a "how" text writes: each figure after a "+" or a "-", or first,
// up to any parenthesis; the words between are names. The count of figures
// is the count of cents it may be off by halves.
struct Sum {
  double total = 0;
  int terms = 0;
};

// Reads the text word by word, split at spaces, with sign as the only state: a lone "+" or "-"
// sets it, and the next figure uses it up. Names may therefore stand between the operator and its
// figure.
Sum sum_of(const std::string& how) {
  // The whole word must match, so "401(k)", "pre-62" and "6.2%" are taken as names. A figure of
  // four or more digits before the point needs its commas: "2,500" matches and "2500" does not.
  static const std::regex kFigure("-?\\d{1,3}(,\\d{3})*(\\.\\d+)?");
  Sum out;
  // Starts at plus so that the first figure counts without an operator before it.
  double sign = 1;
  std::istringstream in(how);
  for (std::string token; in >> token;) {
    if (token.front() == '(') break;
    // Only a minus standing alone is an operator. In "+ adjustments -2,000" the minus belongs to
    // the figure, so the plus applies to -2,000 and the total falls by 2,000.
    if (token == "+" || token == "-") {
      sign = token == "+" ? 1 : -1;
    } else if (std::regex_match(token, kFigure)) {
      std::string digits;
      // The commas must go first, as strtod stops at one and would read "120,000" as 120.
      for (char c : token) {
        if (c != ',') digits += c;
      }
      out.total += sign * std::strtod(digits.c_str(), nullptr);
      ++out.terms;
      sign = 0;  // a figure without its own sign counts nothing
    }
  }
  return out;
}

// The lines whose arithmetic is a sum of the figures it names add up to
// their value, from the figures as printed.
TEST_P(EveryFigure, SumsAddUpAsPrinted) {
  const Record r = GetParam()();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  // Every household in the suite must have all of these lines. "Spouse's payroll tax" cannot be
  // among them: for the older couple its text is "exempt from Social Security: none", which has no
  // figures to add.
  const char* sums[] = {"Total income", "Adjusted gross income",
                        "Itemized deductions after the phase-out", "Federal income tax",
                        "Client's payroll tax", "FICA/Social Security taxes", "Total annual income",
                        "Spendable income", "Household Social Security", "Client's pension plans",
                        "Spouse's pension plans", "Household pension plans", "Household 401(k)",
                        "Household other income", "Provisional income",
                        "Adjusted gross income, retirement", "Federal income tax, retirement",
                        "Estimated taxes", "Annual retirement funds", "GAP"};
  for (const char* label : sums) {
    const WorksheetLine* l = find_line(ws, label);
    // Stops the test here, because the next statement reads through the pointer.
    ASSERT_NE(l, nullptr) << label;
    const Sum s = sum_of(l->how);
    // Two figures at least, so that a text which merely repeats the value does not count as a sum.
    EXPECT_GE(s.terms, 2) << label << ": " << l->how;
    // Printed amounts are rounded to the cent, so each can be off by half a cent: three terms
    // allow 0.015. The extra 1e-6 takes up floating-point noise.
    EXPECT_NEAR(s.total, l->value, 0.005 * s.terms + 1e-6) << label << ": " << l->how;
  }
}

// The parsing itself, on texts of the worksheets' forms.
TEST(Worksheets, SumOfAHowText) {
  // The cases cover a figure with its own minus, a lone minus next to the name "pre-62", and a
  // remark in parentheses that must be left out: 66,823.02 + 11,360.34 = 78,183.36, without the
  // 22,720.67.
  const struct {
    const char* how;
    double total;
    int terms;
  } cases[] = {
      {"total income 120,000 + adjustments -2,000", 118000, 2},
      {"client 16,517.42 + spouse 6,203.25 - pre-62 levelling 1,037.22", 21683.45, 3},
      {"income 66,823.02 + half the benefits 11,360.34 (of 22,720.67)", 78183.36, 2},
  };
  for (const auto& c : cases) {
    const Sum s = sum_of(c.how);
    EXPECT_NEAR(s.total, c.total, 1e-9) << c.how;
    EXPECT_EQ(s.terms, c.terms) << c.how;
  }
}

// Runs each EveryFigure test once for each household. One added here must produce all the lines
// that those tests look up by name.
INSTANTIATE_TEST_SUITE_P(Households, EveryFigure,
                         testing::Values(married_household, older_couple, single_high_earner));

// The married household's current-year worksheet as worked by hand.
TEST(Worksheets, MarriedHouseholdCurrentYear) {
  const Record r = married_household();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  // An assertion rather than an expectation, since ws[0] and ws[8] below would read past the end
  // of a shorter vector.
  ASSERT_EQ(ws.size(), 9u);
  EXPECT_EQ(ws[0].title, "1. Federal income tax, current year");
  EXPECT_EQ(ws[8].title, "9. The GAP");
  EXPECT_EQ(value_of(ws, "Total income"), 120000);
  EXPECT_EQ(value_of(ws, "Adjusted gross income"), 118000);
  EXPECT_EQ(value_of(ws, "Itemized deductions lost"), 99);
  EXPECT_EQ(value_of(ws, "Standard deduction"), 7300);
  // The itemized deductions left after losing 99 still exceed the standard 7,300, so they are the
  // ones taken.
  EXPECT_EQ(value_of(ws, "Deduction taken"), 7901);
  EXPECT_EQ(value_of(ws, "Taxable income"), 105099);
  // 105,099 - 94,250 = 10,849; 31% of that is 3,363.19, and with 21,320 it makes 24,683.19.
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
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with these words. What follows them is left open.
  EXPECT_EQ(find_line(ws, "Client's Social Security tax")
                ->how.rfind("wages 52,000 x 6.2% + self-employment 9,200 x 12.4%", 0),
            0u);
}

// The benefit steps: the table row, the spouse's half weighed, the age
// factor, the pre-62 levelling.
TEST(Worksheets, MarriedHouseholdBenefits) {
  const Record r = married_household();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  // The earnings of 18,000 lie three quarters of the way from 12,000 to 20,000, so the benefit is
  // 6,480 + 2,388 x 0.75 = 8,271.
  EXPECT_EQ(value_of(ws, "Spouse's benefit at 65 from the table"), 8271);
  EXPECT_EQ(find_line(ws, "Spouse's benefit at 65 from the table")->how,
            "6,480 + (8,868 - 6,480) x (18,000 - 12,000) / (20,000 - 12,000)");
  // 0.148 has no exact binary form and needs a tolerance; -0.25 below has one and is compared
  // exactly.
  EXPECT_NEAR(value_of(ws, "Client's age factor"), 0.148, 1e-6);
  EXPECT_EQ(value_of(ws, "Spouse's age factor"), -0.25);
  EXPECT_NEAR(value_of(ws, "Spouse's benefit spread from 62"), 10752.30, 0.005);
  EXPECT_NEAR(value_of(ws, "Spouse's interest lost"), 657.40, 0.01);
  EXPECT_NEAR(value_of(ws, "Spouse's interest gained"), -50221.90, 0.05);
  EXPECT_NEAR(value_of(ws, "Spouse's pre-62 levelling"), 1037.22, 0.005);
  // Without levelling the line is absent rather than zero, so this asks find_line, as value_of
  // would record a failure.
  EXPECT_EQ(find_line(ws, "Client's pre-62 levelling"), nullptr);
}

// The older couple: the client's benefit from prior wages, the spouse exempt.
TEST(Worksheets, OlderCoupleBenefitFromPriorWages) {
  const Record r = older_couple();
  const std::vector<WorksheetSection> ws = explain(r, plan_pass(r));
  // The value alone would not show which earnings were used; the start of the text pins it to the
  // prior wages.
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
  // 170,000 - 143,350 = 26,650, which is 10.66 steps of 2,500. The part step counts: 10.66 x 2% x
  // 5,000 = 1,066, where rounding up to 11 steps would give 1,100.
  EXPECT_EQ(value_of(ws, "Exemptions lost"), 1066);
  EXPECT_EQ(value_of(ws, "Itemized deductions lost"), 1659);
  // The lost exemptions are added back, so they raise the taxable income by 1,066.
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
  // Rounding to the cent comes before the choice of form: 999.999 becomes a whole 1,000, gains a
  // comma and drops its decimals, while 12.5 below keeps two.
  EXPECT_EQ(amount_text(999.999), "1,000");
  // An amount that rounds to zero loses its minus sign as well.
  EXPECT_EQ(amount_text(-0.001), "0");
  EXPECT_EQ(amount_text(12.5), "12.50");
  EXPECT_EQ(rate_text(0.0480769), "0.0480769");
  EXPECT_EQ(rate_text(0.31), "0.31");
  EXPECT_EQ(rate_text(2), "2");
  // Every digit of the largest figures a field reads as.
  for (double v : {1e308, -9e99, 1.5e40}) {
    // Text and parser are checked as a pair: field_value must give back exactly the same double,
    // from amount_text with its commas too. 1e308 has 309 digits before the point, so a short
    // fixed buffer or a cut in precision would show here.
    EXPECT_EQ(field_value(rate_text(v).c_str()), v) << v;
    EXPECT_EQ(field_value(amount_text(v).c_str()), v) << v;
  }
}

}  // namespace
