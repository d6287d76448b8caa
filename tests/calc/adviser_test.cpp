// The break-even value of one item and the grid of GAPs, each checked against
// what-if cycles run here on their own: the saved plan's pass, the items as
// the record holds them with the changes at 0, one field set as typed.
#include "calc/adviser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/households.h"

namespace {

using households::married_household;
using households::older_couple;
using households::single_high_earner;

// The married household spending 93% of its income: a GAP of a few hundred
// dollars that the spouse's retirement age and the pre-62 levelling move.
Record married_spending_more() {
  Record r = married_household();
  set_field(r.spend, ".93");
  return r;
}

// The field of the what-if form each word names.
void set_typed(WhatIfItems& w, const std::string& word, const char* text) {
  if (word == "retirement-age") set_field(w.agee1, text);
  if (word == "spouse-retirement-age") set_field(w.agee2, text);
  if (word == "spending") set_field(w.spend, text);
  if (word == "income-change") set_field(w.need5, text);
  if (word == "contribution") set_field(w.addtl, text);
  if (word == "deferred-contribution") set_field(w.addtl1, text);
  if (word == "taxable-contribution") set_field(w.addtl2, text);
  if (word == "return") set_field(w.invret, text);
  if (word == "post-return") set_field(w.invret1, text);
  if (word == "inflation") set_field(w.inflate, text);
  if (word == "last-until") set_field(w.retyrs, text);
}

// One what-if cycle over the record's pass with one or two items typed.
float cycle_gap(const Record& r, const std::string& word, const std::string& text,
                const std::string& word2 = "", const std::string& text2 = "") {
  const Plan base = plan_pass(r);
  WhatIfItems w = whatif_items(r);
  for (char* change : {w.need5, w.addtl, w.addtl1, w.addtl2}) std::strcpy(change, "0");
  set_typed(w, word, text.c_str());
  set_typed(w, word2, text2.c_str());
  return whatif_cycle(base, r, w, base.projection).report.xgap;
}

struct Edge {
  const char* word;
  Record (*household)();
  double step;  // one step towards the less favourable side
  int width;    // of the field
};

class SolveEdge : public testing::TestWithParam<Edge> {};

// The value found closes the GAP and the one a step less favourable does not.
TEST_P(SolveEdge, ValueClosesTheGapAndItsNeighbourDoesNot) {
  const Edge& c = GetParam();
  const Record r = c.household();
  const std::optional<PlanItem> item = find_item(c.word);
  ASSERT_TRUE(item);
  const Solution s = solve(r, *item);
  ASSERT_TRUE(s.solved);
  ASSERT_TRUE(s.previous);
  EXPECT_LE(s.value.text.size(), static_cast<std::size_t>(c.width));
  EXPECT_LE(s.previous->text.size(), static_cast<std::size_t>(c.width));
  EXPECT_EQ(field_value(s.value.text.c_str()), s.value.value);
  EXPECT_NEAR(s.previous->value - s.value.value, c.step, 1e-9);

  const float at = cycle_gap(r, c.word, s.value.text);
  const float before = cycle_gap(r, c.word, s.previous->text);
  EXPECT_GE(at, 0);
  EXPECT_LT(before, 0);
  EXPECT_EQ(s.value.gap, at);
  EXPECT_EQ(s.previous->gap, before);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, SolveEdge,
                         testing::Values(Edge{"retirement-age", married_household, -1, 2},
                                         Edge{"spouse-retirement-age", married_spending_more, -1,
                                              2},
                                         Edge{"spending", married_household, 0.0001, 7},
                                         Edge{"income-change", married_household, 1, 7},
                                         Edge{"contribution", single_high_earner, -1, 7},
                                         Edge{"deferred-contribution", single_high_earner, -1, 7},
                                         Edge{"taxable-contribution", single_high_earner, -1, 7},
                                         Edge{"return", married_household, -0.0001, 7},
                                         Edge{"post-return", married_household, -0.0001, 7},
                                         Edge{"inflation", married_household, 0.0001, 7},
                                         Edge{"last-until", married_spending_more, 1, 2}),
                         [](const testing::TestParamInfo<Edge>& i) {
                           std::string name = i.param.word;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

// Text of the form: whole years, four decimals, whole dollars.
TEST(Items, ValuesAsTheFormHoldsThem) {
  EXPECT_EQ(item_text(PlanItem::retirement_age, 67), "67");
  EXPECT_EQ(item_text(PlanItem::spending, 9320), "0.9320");
  EXPECT_EQ(item_text(PlanItem::investment_return, -5000), "-0.5000");
  EXPECT_EQ(item_text(PlanItem::inflation, -1), "-0.0001");
  EXPECT_EQ(item_text(PlanItem::income_change, -999999), "-999999");
  EXPECT_EQ(item_text(PlanItem::contribution, 9999999), "9999999");
  EXPECT_EQ(item_value(PlanItem::post_return, 700), 0.07);
  EXPECT_FALSE(find_item("age"));
  for (int i = 0; i < kPlanItems; ++i) {
    const auto item = static_cast<PlanItem>(i);
    EXPECT_EQ(find_item(item_info(item).word), item);
  }
}

// The married household: client 55, spouse 52, spendable income 84423.02,
// contributions 2000 to the IRA, 1500 to the thrift and 1000 non-tax-deferred.
TEST(Items, RangesFromTheSavedPlan) {
  const SavedPlan s = saved_plan(married_household());
  struct Case {
    PlanItem item;
    long long from, to;
  };
  const Case cases[] = {
      {PlanItem::retirement_age, 55, 99},
      {PlanItem::spouse_retirement_age, 52, 99},
      {PlanItem::last_until, 56, 99},
      {PlanItem::spending, 0, 20000},
      {PlanItem::income_change, -84423, 9999999},
      {PlanItem::contribution, -2000, 9999999},
      {PlanItem::deferred_contribution, -1500, 9999999},
      {PlanItem::taxable_contribution, -1000, 9999999},
      {PlanItem::investment_return, -5000, 5000},
      {PlanItem::post_return, -5000, 5000},
      {PlanItem::inflation, -5000, 5000},
  };
  for (const Case& c : cases) {
    const StepRange range = search_range(s, c.item);
    EXPECT_EQ(range.from, c.from) << item_info(c.item).word;
    EXPECT_EQ(range.to, c.to) << item_info(c.item).word;
  }
}

// Minus a spendable income of millions does not fit seven characters: the
// range starts at the most negative amount the field holds.
TEST(Items, RangeClippedToTheField) {
  Record r = older_couple();
  set_field(r.othrt, "9000000");
  set_field(r.selcont, "2000000");
  const SavedPlan s = saved_plan(r);
  EXPECT_GT(s.plan.report.sumneed[kSpendableIncome], 999999);
  EXPECT_EQ(search_range(s, PlanItem::income_change).from, -999999);
  EXPECT_EQ(search_range(s, PlanItem::contribution).from, -999999);
}

// Every end of every range, and of what the fields hold, gives finite figures.
TEST(Items, NoValueGivesAFigureThatIsNotFinite) {
  for (Record (*household)() : {married_household, older_couple, single_high_earner}) {
    const SavedPlan s = saved_plan(household());
    for (int i = 0; i < kPlanItems; ++i) {
      const auto item = static_cast<PlanItem>(i);
      const StepRange range = search_range(s, item);
      const StepRange bounds = field_bounds(item);
      for (long long v : {range.from, range.to, bounds.from, bounds.to}) {
        WhatIfItems w = s.items;
        set_item(w, item, item_text(item, v).c_str());
        const Plan p = apply_items(s, w);
        const ReportResults& f = p.report;
        bool finite = std::isfinite(f.xgap) && std::isfinite(p.projection.txdif) &&
                      std::isfinite(p.projection.tretbal) && std::isfinite(p.header.pre_tax_rate) &&
                      std::isfinite(p.header.post_tax_rate);
        for (float x : f.sumneed) finite = finite && std::isfinite(x);
        for (float x : f.sumben) finite = finite && std::isfinite(x);
        EXPECT_TRUE(finite) << item_info(item).word << " " << item_text(item, v);
      }
    }
  }
}

// The married household is well funded: the earliest retirement age is
// years before the saved 67, and the IRA contribution can stop altogether.
TEST(Solve, AlreadyClosedShowsTheRoom) {
  const Record r = married_household();
  const Solution age = solve(r, PlanItem::retirement_age);
  EXPECT_GE(age.saved_gap, 0);
  EXPECT_EQ(age.saved_value, 67);
  ASSERT_TRUE(age.solved);
  EXPECT_LT(age.value.value, 67);

  // The least favourable end of the range: no contribution at all.
  const Solution ira = solve(r, PlanItem::contribution);
  ASSERT_TRUE(ira.solved);
  EXPECT_EQ(ira.value.text, "-2000");
  EXPECT_FALSE(ira.previous);
  EXPECT_EQ(ira.value.gap, cycle_gap(r, "contribution", "-2000"));
  EXPECT_GE(ira.value.gap, 0);
}

// The single high earner has no pre-62 levelling, so the age the funds last
// until changes nothing, and the GAP stays below 0.
TEST(Solve, NoSolutionGivesTheBestGapAndWhere) {
  const Record r = single_high_earner();
  const Solution s = solve(r, PlanItem::last_until);
  EXPECT_FALSE(s.solved);
  EXPECT_FALSE(s.previous);
  EXPECT_LT(s.value.gap, 0);
  EXPECT_EQ(s.value.gap, cycle_gap(r, "last-until", s.value.text));
  for (int age = 61; age <= 99; ++age) {
    EXPECT_LE(cycle_gap(r, "last-until", std::to_string(age)), s.value.gap) << age;
  }
}

// Scanned here value by value: the GAP rises with the client's retirement
// age, but with the age the funds last until it rises to a peak and falls
// again (the pre-62 levelling); only the second is flagged.
TEST(Solve, NotMonotoneIsFlagged) {
  const Record r = married_spending_more();
  auto falls = [&](const char* word, int from, int to) {
    float last = cycle_gap(r, word, std::to_string(from));
    bool fell = false, rose = false;
    for (int v = from + 1; v <= to; ++v) {
      const float g = cycle_gap(r, word, std::to_string(v));
      fell = fell || g < last - 0.01f;
      rose = rose || g > last + 0.01f;
      last = g;
    }
    return fell && rose;
  };
  EXPECT_FALSE(falls("retirement-age", 55, 99));
  EXPECT_TRUE(solve(r, PlanItem::retirement_age).monotone);
  EXPECT_TRUE(falls("last-until", 56, 99));
  const Solution s = solve(r, PlanItem::last_until);
  EXPECT_FALSE(s.monotone);
  EXPECT_EQ(s.value.gap, cycle_gap(r, "last-until", s.value.text));
}

TEST(Grid, DefaultAroundTheSavedAgeAndReturn) {
  const Record r = married_household();
  const Grid g = grid(r, "", "");
  ASSERT_EQ(g.error, "");
  EXPECT_EQ(g.rows.item, PlanItem::retirement_age);
  EXPECT_EQ(g.cols.item, PlanItem::investment_return);
  EXPECT_EQ(g.rows.texts, (std::vector<std::string>{"64", "65", "66", "67", "68", "69", "70"}));
  EXPECT_EQ(g.cols.texts,
            (std::vector<std::string>{"0.0700", "0.0800", "0.0900", "0.1000", "0.1100"}));
  ASSERT_TRUE(g.saved);
  EXPECT_EQ(g.saved->row, 3);
  EXPECT_EQ(g.saved->col, 2);
  // Confidence 1.0: the unchanged cycle is the pass.
  EXPECT_EQ(g.gap[3][2], plan_pass(r).report.xgap);
  EXPECT_EQ(g.saved_gap, plan_pass(r).report.xgap);

  EXPECT_EQ(g.gap[0][0], cycle_gap(r, "retirement-age", "64", "return", ".07"));
  EXPECT_EQ(g.gap[6][4], cycle_gap(r, "retirement-age", "70", "return", ".11"));
  EXPECT_EQ(g.gap[1][3], cycle_gap(r, "retirement-age", "65", "return", ".1"));
}

TEST(Grid, RangesAsGivenAndTheSavedCellOffTheGrid) {
  const Record r = older_couple();
  const Grid g = grid(r, "spending=0.80:0.95:0.05", "inflation=0.02:0.05:0.015");
  ASSERT_EQ(g.error, "");
  EXPECT_EQ(g.rows.values, (std::vector<double>{0.8, 0.85, 0.9, 0.95}));
  EXPECT_EQ(g.cols.texts, (std::vector<std::string>{"0.0200", "0.0350", "0.0500"}));
  // Spending .90 is on the grid, inflation .03 is not.
  EXPECT_FALSE(g.saved);
  EXPECT_EQ(g.gap[1][1], cycle_gap(r, "spending", ".85", "inflation", ".035"));
}

TEST(Grid, FiftyByFiftyIsTheMost) {
  const Record r = single_high_earner();
  const Grid g = grid(r, "retirement-age=50:99:1", "return=0.0001:0.0050:0.0001");
  ASSERT_EQ(g.error, "");
  ASSERT_EQ(g.gap.size(), 50u);
  ASSERT_EQ(g.gap[49].size(), 50u);
  EXPECT_EQ(g.gap[0][0], cycle_gap(r, "retirement-age", "50", "return", ".0001"));
  EXPECT_EQ(g.gap[49][49], cycle_gap(r, "retirement-age", "99", "return", ".005"));
  EXPECT_EQ(grid(r, "retirement-age=50:100:1", "").error,
            "rows: 100 is outside what the field holds (0 to 99)");
  EXPECT_EQ(grid(r, "", "return=0.0001:0.0051:0.0001").error,
            "columns: 0.0001:0.0051:0.0001 gives 51 values, at most 50");
}

struct Refused {
  const char* rows;
  const char* cols;
  const char* message;
};

TEST(Grid, RefusedRangesSayWhy) {
  const Refused cases[] = {
      {"retirement-age=70:60:1", "", "rows: FROM 70 is above TO 60"},
      {"retirement-age=60:70:0", "", "rows: STEP 0 is not above 0"},
      {"retirement-age=60:70:-1", "", "rows: STEP -1 is not above 0"},
      {"retirement-age=60:100:1", "", "rows: 100 is outside what the field holds (0 to 99)"},
      {"", "spending=-0.1:0.5:0.1",
       "columns: -0.1 is outside what the field holds (0.0000 to 99.9999)"},
      {"income-change=-1000000:0:100000", "",
       "rows: -1000000 is outside what the field holds (-999999 to 9999999)"},
      {"retirement-age=0:99:1", "", "rows: 0:99:1 gives 100 values, at most 50"},
      {"", "return=0.05:0.07:0.00005",
       "columns: 0.00005 is finer than the field holds (four decimals)"},
      {"retirement-age=60.5:70:1", "", "rows: 60.5 is finer than the field holds (whole years)"},
      {"retirement-age=60:70", "", "rows: \"60:70\" is not FROM:TO:STEP"},
      {"retirement-age=a:70:1", "", "rows: \"a:70:1\" is not FROM:TO:STEP"},
      {"", "return=nan:1:1", "columns: \"nan:1:1\" is not FROM:TO:STEP"},
      {"return", "", "the rows and the columns are both return"},
  };
  const Record r = married_household();
  for (const Refused& c : cases) {
    const Grid g = grid(r, c.rows, c.cols);
    EXPECT_EQ(g.error, c.message) << c.rows << " " << c.cols;
    EXPECT_TRUE(g.gap.empty());
  }
  EXPECT_EQ(grid(r, "age", "").error.rfind("rows: unknown item \"age\" (retirement-age, ", 0), 0u);
}

}  // namespace

namespace {

// The married household counting only a share of its Social Security.
Record married_with_confidence(const char* confid) {
  Record r = married_household();
  set_field(r.confid, confid);
  return r;
}

// With a confidence of 1 the saved items' cycle is the pass itself: the
// tools' saved GAP is the report's, to the bit.
TEST(SavedGap, ConfidenceOneIsTheReportsGap) {
  for (Record (*household)() : {married_household, older_couple, single_high_earner}) {
    Record r = household();
    set_field(r.confid, "1.0");
    const SavedPlan s = saved_plan(r);
    EXPECT_EQ(saved_gap(s), s.plan.report.xgap) << r.age;
    EXPECT_EQ(confidence_note(s, "a", "b", " "), "");
  }
}

// Below 1 the report keeps the benefits in full while every cycle scales
// them: solve and the grid give the saved plan's cycle beside their other
// values, and the report's GAP apart, with a note naming both.
TEST(SavedGap, ConfidenceBelowOneIsTheCycles) {
  for (const char* confid : {"0", ".5", ".41"}) {
    const Record r = married_with_confidence(confid);
    const float report = plan_pass(r).report.xgap;
    const float cycle = cycle_gap(r, "retirement-age", "67");
    EXPECT_LT(cycle, report) << confid;

    const Solution s = solve(r, PlanItem::retirement_age);
    EXPECT_EQ(s.saved_gap, cycle) << confid;
    EXPECT_EQ(s.report_gap, report) << confid;

    const Grid g = grid(r, "", "");
    ASSERT_TRUE(g.saved) << confid;
    EXPECT_EQ(g.gap[g.saved->row][g.saved->col], g.saved_gap) << confid;
    EXPECT_EQ(g.saved_gap, cycle) << confid;
    EXPECT_EQ(g.report_gap, report) << confid;
  }
  const SavedPlan s = saved_plan(married_with_confidence(".5"));
  EXPECT_EQ(confidence_note(s, "15373", "6878", "\n"),
            "The plan's report counts Social Security in full: GAP 15373.\n"
            "These figures count the confidence percentage of it, 50%: saved GAP 6878.");
}

// A contribution the cycle rewrites in whole dollars makes the tools' GAP
// another than the report's, as the confidence does; the note names each
// reason there is, and none for a contribution the cycle keeps ("9,500").
TEST(SavedGap, NoteNamesEveryReason) {
  struct Case {
    const char* confid;
    const char* selcont;
    const char* note;  // with the GAPs "R" and "S"
  };
  const Case cases[] = {
      {"1.0", "9,500", ""},
      {"1.0", "9500.5", "The plan's report takes the contributions as typed: GAP R. These figures "
                        "take the contributions in whole dollars, as every what-if cycle rewrites "
                        "them: saved GAP S."},
      {"1.0", "1.2.3", "The plan's report takes the contributions as typed: GAP R. These figures "
                       "take the contributions in whole dollars, as every what-if cycle rewrites "
                       "them: saved GAP S."},
      {".5", "9500.5",
       "The plan's report counts Social Security in full and takes the contributions as typed: "
       "GAP R. These figures count the confidence percentage of it, 50%, and take the "
       "contributions in whole dollars, as every what-if cycle rewrites them: saved GAP S."},
  };
  for (const Case& c : cases) {
    Record r = married_with_confidence(c.confid);
    set_field(r.selcont, c.selcont);
    const SavedPlan s = saved_plan(r);
    EXPECT_EQ(confidence_note(s, "R", "S", " "), c.note) << c.confid << " " << c.selcont;
    if (*c.note != '\0') {
      EXPECT_NE(saved_gap(s), s.plan.report.xgap) << c.selcont;
    }
  }
}

// A start sets the items the tools vary as the form would hold them; the
// saved plan's stay beside them.
TEST(Start, SetsTheItemsAsTyped) {
  SavedPlan s = saved_plan(married_household());
  EXPECT_EQ(start_from(s, {"spending=.85", "income-change=1,000"}), "");
  EXPECT_TRUE(started_elsewhere(s));
  EXPECT_EQ(start_value(s, PlanItem::spending), 0.85);
  EXPECT_EQ(start_value(s, PlanItem::income_change), 1000);
  EXPECT_EQ(saved_value(s, PlanItem::spending), 0.75);
  EXPECT_EQ(start_gap(s), cycle_gap(married_household(), "spending", ".85", "income-change", "1,000"));
  EXPECT_EQ(saved_gap(s), cycle_gap(married_household(), "spending", ".75"));

  SavedPlan same = saved_plan(married_household());
  EXPECT_EQ(start_from(same, {"spending=0.7500", "retirement-age=67"}), "");
  EXPECT_FALSE(started_elsewhere(same));
}

// The married household is 55 with a spouse of 52: saved at 56 and 53, the
// default axes start at the present ages, not three years before.
TEST(Grid, DefaultAgesNotBeforeThePresentAge) {
  Record r = married_household();
  set_field(r.agee1, "56");
  set_field(r.agee2, "53");
  EXPECT_EQ(grid(r, "", "").rows.texts, (std::vector<std::string>{"55", "56", "57", "58", "59"}));
  EXPECT_EQ(grid(r, "spouse-retirement-age", "").rows.texts,
            (std::vector<std::string>{"52", "53", "54", "55", "56"}));
  // Saved below the present age: the present age alone stays.
  set_field(r.agee1, "40");
  EXPECT_EQ(grid(r, "", "").rows.texts, (std::vector<std::string>{"55"}));
}

// Any stored text reads as a value the tools can write: whole steps within
// a long long, the text as the form holds it where it can, else exponents.
TEST(Items, AnySavedValueHasAText) {
  EXPECT_EQ(nearest_steps(PlanItem::spending, -9e99), -1000000000000000LL);
  EXPECT_EQ(nearest_steps(PlanItem::spending, 1e308), 1000000000000000LL);
  EXPECT_EQ(nearest_steps(PlanItem::spending, 0.75), 7500);
  EXPECT_EQ(nearest_steps(PlanItem::retirement_age, -DBL_MAX), -1000000000000000LL);
  const struct {
    PlanItem item;
    double value;
    const char* text;
  } cases[] = {
      {PlanItem::spending, 0.75, "0.7500"},      {PlanItem::spending, -9e99, "-9e+99"},
      {PlanItem::spending, 1e308, "1e+308"},     {PlanItem::spending, 0.09251, "0.09251"},
      {PlanItem::retirement_age, 67, "67"},      {PlanItem::retirement_age, 120, "120"},
      {PlanItem::income_change, -2000, "-2000"}, {PlanItem::investment_return, 9e99, "9e+99"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_text(c.item, c.value), c.text) << c.value;
}

// Whole dollars as printf rounds them, halves to even: everything from -0.5
// up to 0.5 is written 0, without a sign.
TEST(ShownGap, NothingIsNeverMinusNothing) {
  const struct {
    double gap;
    const char* text;
  } cases[] = {{-0.4, "0"},  {-0.5, "0"},   {-0.0, "0"},   {0.3, "0"},      {0.5, "0"},
               {-0.51, "-1"}, {-1.5, "-2"}, {2709, "2709"}, {-14279.2, "-14279"}};
  for (const auto& c : cases) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", shown_gap(c.gap));
    EXPECT_STREQ(text, c.text) << c.gap;
  }
}

}  // namespace

namespace {

// A household worked by hand to a GAP of exactly 0: single, 60, with no
// earnings, 20000 a year of non-taxable income and nothing saved, so no
// tax and no Social Security; retiring at 65 on a pension of 5000 kept up
// with inflation and nothing else. The pension of 5000 is below the
// standard deduction and the exemption: no tax in retirement either. The
// funds are 5000, the needs 0.25 x (20000 + change): 5000 at a change of 0,
// and every figure is exact in single precision. Each dollar more spends
// 0.25 more.
Record break_even_at_nothing() {
  Record r;
  households::set_all({{r.age, "60"},      {r.othrn, "20000"},  {r.exemp, "1"},     {r.pension, "5000"},
                       {r.cola, "y"},      {r.agee1, "65"},     {r.spend, ".25"},   {r.confid, "1.0"},
                       {r.retyrs, "85"},   {r.invret, ".05"},   {r.inflate, ".03"}, {r.invret1, ".04"}});
  return r;
}

TEST(Solve, AGapOfExactlyNothingCloses) {
  const Record r = break_even_at_nothing();
  const SavedPlan s = saved_plan(r);
  ASSERT_EQ(s.plan.report.sumneed[kSpendableIncome], 20000.0f);
  ASSERT_EQ(s.plan.report.sumben[kAnnualFunds], 5000.0f);
  const Solution sol = solve(s, PlanItem::income_change);
  ASSERT_TRUE(sol.solved);
  EXPECT_EQ(sol.value.text, "0");
  EXPECT_EQ(sol.value.gap, 0.0f);
  ASSERT_TRUE(sol.previous);
  EXPECT_EQ(sol.previous->text, "1");
  EXPECT_EQ(sol.previous->gap, -0.25f);
  EXPECT_EQ(sol.saved_gap, 0.0f);
  EXPECT_TRUE(sol.monotone);
}

// The GAP may move by about a cent of single-precision noise; a fall of more
// than that is a fall.
TEST(Solve, AFallOfJustOverACentIsNotMonotone) {
  const struct {
    std::vector<float> gaps;
    bool monotone;
  } cases[] = {
      {{-10.0f, -5.0f, 0.0f, 4.0f}, true},
      {{100.0f, 99.995f, 120.0f}, true},     // half a cent: noise
      {{100.0f, 99.985f, 120.0f}, false},    // a cent and a half
      {{-2000.0f, 1500.0f, 1499.98f}, false},
      {{}, true},
      {{7.0f}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gaps_monotone(c.gaps), c.monotone) << testing::PrintToString(c.gaps);
  }
}

}  // namespace
