/*
 * Fills a plan with known figures, draws the retirement report and reads the screen text back at
 * fixed rows and columns. SetUp prepares the global record and the fixture's plan; a test then
 * changes what it needs and calls draw, which works out the figures before painting them. Changes
 * made after draw would not show. Some tests also compare the floats kept in plan.report.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/plan.h"
#include "record/record.h"
#include "report/report.h"
#include "support/fixture.h"
#include "toolkit/toolkit.h"

namespace {

// Window row r of the report lies on absolute row r + 1.
constexpr int abs_row(int window_row) { return window_row + 1; }

// A household whose spendable income is 40000:
// 52000 - 6000 - 1200 - 3978 - 822 = 40000; needs .90 x 40000 = 36000.
// Funds (household column): benefit 10000 + 5000 - 1000 = 14000; pension
// plans 3000 + 2000 = 5000; then 1000, 2000, 3000, 400, 500, 600, 700 and the
// estate -800: rows 10 to 19 add to 26400; taxes 1500 + 300 = 1800;
// funds 26400 - 1800 = 24600; GAP 24600 - 36000 = -11400.
class Report : public FreshProgram {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    w_init();
    set_field(rec.sal, "52000  ");
    set_field(rec.saved, "822    ");
    // The report prints this field as text, and the needs test expects all seven characters,
    // trailing blanks included.
    set_field(rec.spend, ".90    ");
    plan = Plan{};
    plan.needs.current.fedtax1 = 6000;
    plan.needs.current.state1 = 1200;
    plan.needs.stax = 3978;
    plan.retirement.fedtax2 = 1500;
    plan.retirement.state2 = 300;
    plan.benefits.ssben1 = 10000;
    plan.benefits.ssben2 = 5000;
    plan.benefits.ageded = 1000;
    ProjectionResults& p = plan.projection;
    // The client and spouse figures and the household totals are set separately, so they have to
    // be kept in step by hand: penann1 2000 + penann2 1000 = tpension 3000. Changing one figure in
    // a test does not move its total.
    p.penann1 = 2000, p.lumpan1 = 1500, p.psann1 = 600, p.defann1 = 1200;
    p.selann1 = 1800, p.thrann1 = 250, p.txlann1 = 300, p.accum1 = 350, p.othann1 = 400;
    p.penann2 = 1000, p.lumpan2 = 500, p.psann2 = 400, p.defann2 = 800;
    p.selann2 = 1200, p.thrann2 = 150, p.txlann2 = 200, p.accum2 = 250, p.othann2 = 300;
    p.tpension = 3000, p.tlump = 2000, p.psann = 1000, p.defann = 2000, p.selann = 3000;
    p.thrann = 400, p.txlann = 500, p.accumann = 600, p.othann = 700;
    p.estann = -800;
    p.txdif = 571;
  }
  // The report's figures of the plan as filled, then the report drawn.
  void draw() {
    // The needs must be in plan.report before the funds are worked out: the GAP is funds less
    // needs, and fund is not handed plan.needs.
    need(rec, plan.needs, plan.report);
    fund(rec, plan.benefits, plan.projection, plan.retirement, plan.report);
    // Clears what an earlier draw left, which matters where one test draws several times and
    // expects blanks.
    CLR_SCR();
    draw_needs(rec, plan.report);
    draw_funds(rec, plan);
  }
  Plan plan;
  // Takes rows as the report's window counts them and shifts them to the screen; the default
  // length is the width of one figure.
  std::string at(int window_row, int col, int len = 8) const {
    return m().text(abs_row(window_row), col, len);
  }
};

TEST_F(Report, NeedsBlockFiguresAndLabels) {
  draw();
  EXPECT_EQ(at(1, 3, 16), "RETIREMENT NEEDS");
  EXPECT_EQ(at(2, 15, 19), "Total Annual Income");
  EXPECT_EQ(at(5, 10, 26), "FICA/Social Security Taxes");
  EXPECT_EQ(at(8, 15, 30), "Estimated Retirement Needs at:");
  EXPECT_EQ(at(8, 48, 7), ".90    ");
  const char* figures[] = {"   52000", "    6000", "    1200", "    3978",
                           "     822", "   40000", "   36000"};
  // Entry k lies on window row k + 2, so entry 6, the retirement needs, is read from row 8.
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(at(k + 2, 65), figures[k]) << "entry " << k;
  EXPECT_FLOAT_EQ(plan.report.sumneed[kSpendableIncome], 40000);
  EXPECT_FLOAT_EQ(plan.report.sumneed[kRetirementNeeds], 36000);
}

TEST_F(Report, TotalIncomeAddsEveryIncomeOfTheHousehold) {
  // 52000 + 1000 + 2000 + 3000 + 400 + 500 = 58900
  set_field(rec.ssal, "1000");
  set_field(rec.self, "2000");
  set_field(rec.sself, "3000");
  set_field(rec.othrt, "400");
  set_field(rec.othrn, "500");
  draw();
  EXPECT_EQ(at(2, 65), "   58900");
  // 58900 - 6000 - 1200 - 3978 - 822 = 46900; x .90 = 42210
  EXPECT_EQ(at(7, 65), "   46900");
  EXPECT_EQ(at(8, 65), "   42210");
}

TEST_F(Report, EmptySpendingShowsNothingAndNeedsNothing) {
  set_field(rec.spend, "");
  draw();
  // Columns 46 to 64 are the stretch just before the figure at 65, where the spending share would
  // otherwise appear.
  EXPECT_EQ(at(8, 46, 19), std::string(19, ' '));
  EXPECT_EQ(at(8, 65), "       0");
  // Funds 24600 against no needs.
  EXPECT_EQ(at(22, 63), "   24600");
}

TEST_F(Report, NegativeSpendableIncomeKeepsItsSign) {
  // 10000 - 2000 - 500 - 765 - 9000 = -2265; x .80 = -1812
  set_field(rec.sal, "10000");
  set_field(rec.saved, "9000");
  set_field(rec.spend, ".80");
  plan.needs.current.fedtax1 = 2000;
  plan.needs.current.state1 = 500;
  plan.needs.stax = 765;
  draw();
  EXPECT_EQ(at(7, 65), "   -2265");
  EXPECT_EQ(at(8, 65), "   -1812");
  EXPECT_FLOAT_EQ(plan.report.sumneed[kRetirementNeeds], -1812);
}

TEST_F(Report, FundsTableColumnsTotalsAndGap) {
  draw();
  struct Row {
    int row;
    const char* client;
    const char* spouse;
    const char* total;
  };
  const Row rows[] = {
      {10, "   10000", "    5000", "   14000"},  // total takes off the pre-62 1000
      {11, "    3500", "    1500", "    5000"},  // pension and lump sum in one figure
      {12, "     600", "     400", "    1000"}, {13, "    1200", "     800", "    2000"},
      {14, "    1800", "    1200", "    3000"}, {15, "     250", "     150", "     400"},
      {16, "     300", "     200", "     500"}, {17, "     350", "     250", "     600"},
      {18, "     400", "     300", "     700"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(at(r.row, 45), r.client) << "row " << r.row;
    EXPECT_EQ(at(r.row, 55), r.spouse) << "row " << r.row;
    EXPECT_EQ(at(r.row, 65), r.total) << "row " << r.row;
  }
  // Estate and taxes have no client or spouse figure.
  for (int row = 19; row <= 20; ++row) EXPECT_EQ(at(row, 45, 20), std::string(20, ' '));
  EXPECT_EQ(at(19, 65), "    -800");
  // Taxes are shown without a sign although the total takes them off: 26400 - 1800 = 24600.
  EXPECT_EQ(at(20, 65), "    1800");
  EXPECT_EQ(at(21, 65), "   24600");
  EXPECT_FLOAT_EQ(plan.report.sumben[kAnnualFunds], 24600);
  EXPECT_FLOAT_EQ(plan.report.xgap, -11400);
  // The whole 80-column row is compared. The GAP figure fills columns 63 to 70, and ten blanks
  // complete the row.
  EXPECT_EQ(m().row(abs_row(22)),
            "  Fully tax deferred would save $     571 tax annually   GAP    -11400" +
                std::string(10, ' '));
}

TEST_F(Report, FundsLabelsAndTheAgeTheFundsLast) {
  draw();
  EXPECT_EQ(at(9, 5, 16), "RETIREMENT FUNDS");
  EXPECT_EQ(at(9, 45, 26), "CLIENT    SPOUSE    TOTAL ");
  EXPECT_EQ(at(10, 10, 15), "Social Security");
  EXPECT_EQ(at(15, 10, 33), "Thrift, Non-IRA (Principal Taxed)");
  EXPECT_EQ(at(19, 15, 17), "Estate Adjustment");
  EXPECT_EQ(at(21, 15, 44), "Annual Retirement Funds until Client age: 90");
  // The age is console output: the cleared screen's attribute, not the
  // labels' bright one.
  EXPECT_EQ(m().attr(abs_row(21), 57), m().console_attr());
  // Column 15 is the label's first letter. Column 57, tested above, is the 9 of "90": the label
  // takes 41 characters from column 15, and a blank follows.
  EXPECT_NE(m().attr(abs_row(21), 15), m().console_attr());
}

TEST_F(Report, EarlyBenefitMark) {
  struct Case {
    float rflag1;
    const char* age;
    float rflag2;
    const char* sage;
    bool shown;
  };
  // A flag counts only together with the same person's age: rflag1 of 1 with age "0" shows no
  // mark, while rflag2 of 1 with sage "50" shows it even though rflag1 is 0.
  const Case cases[] = {
      {1, "45", 0, "0", true},   {0, "45", 0, "0", false}, {1, "0", 0, "0", false},
      {0, "45", 1, "0", false},  // no spouse: the client alone decides
      {0, "45", 1, "50", true},  {1, "", 1, "", false},
  };
  for (const auto& c : cases) {
    // GoogleTest runs SetUp once per test, not per case, so it is called again here to undo the
    // flags and ages of the case before.
    SetUp();
    plan.benefits.rflag1 = c.rflag1;
    plan.benefits.rflag2 = c.rflag2;
    set_field(rec.age, c.age);
    set_field(rec.sage, c.sage);
    draw();
    const std::string mark = at(10, 28, 14);
    EXPECT_EQ(mark, c.shown ? "Pre62    -1000" : std::string(14, ' '))
        << "rflag1 " << c.rflag1 << " age \"" << c.age << "\" rflag2 " << c.rflag2
        << " sage \"" << c.sage << "\"";
  }
}

TEST_F(Report, HouseholdWithoutSpouse) {
  ProjectionResults& p = plan.projection;
  // The household totals still hold the spouse's share, so this test looks at the spouse column
  // alone.
  p.penann2 = p.lumpan2 = p.psann2 = p.defann2 = p.selann2 = 0;
  p.thrann2 = p.txlann2 = p.accum2 = p.othann2 = 0;
  plan.benefits.ssben2 = 2500;  // whatever the benefit estimate gives the spouse
  draw();
  EXPECT_EQ(at(10, 55), "    2500");
  for (int row = 11; row <= 18; ++row) EXPECT_EQ(at(row, 55), "       0") << "row " << row;
}

TEST_F(Report, WideFiguresRunOnToTheRight) {
  // psann is a household total and txlann1 a client figure, so both columns are tried. The nine
  // characters from column 45 end at 53, still clear of the spouse column at 55.
  plan.projection.psann = 200000000;
  plan.projection.txlann1 = -10000000;
  draw();
  EXPECT_EQ(at(12, 65, 9), "200000000");
  EXPECT_EQ(at(16, 45, 9), "-10000000");
}

TEST_F(Report, ExtremeResultsStayFinite) {
  // 3.4e38 is just under FLT_MAX, so adding any two of these in float would give infinity.
  // Searching the whole screen finds it in whichever figure it would surface.
  plan.projection.psann = 3.4e38f;
  plan.projection.defann = 3.4e38f;
  plan.benefits.ssben1 = 3.4e38f;
  plan.benefits.ssben2 = 3.4e38f;
  draw();
  const std::string screen = m().screen();
  EXPECT_EQ(screen.find("inf"), std::string::npos);
  EXPECT_EQ(screen.find("nan"), std::string::npos);
}

}  // namespace
