// A whole session through the headless PC: title screen, needs, plans, two
// what-if cycles with hardcopy, a redo that answers n to every "Use previous
// data (y/n)?", and the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/program.h"
#include "record/record.h"
#include "support/fixture.h"
#include "platform/headless/headless.h"

namespace {

// Single client aged 45 earning 40000, state tax .05 of the federal tax.
//   taxable 40000 - 3900 - 2500 = 33600; federal 3502.5 + .28 x 10250 = 6372.5
//   state .05 x 6372.5 = 318.625; payroll 40000 x .062 + 40000 x .0145 = 3060
//   spendable 40000 - 6372.5 - 318.625 - 3060 = 30248.875; needs x .90 = 27223.99
const std::string kTitle = "smitn";
const std::string kNeeds = "n" "40000{Enter}" "{Enter}" "45" + enters(6) + enters(9) +
                           ".05{Enter}" "{Enter}" "n";
// An IRA contribution of 2000 a year, retiring at 65; no estate; returns .08
// before and after retirement, inflation .04.
const std::string kPlans = "n" + enters(7) + "2000{Enter}" + enters(8) + "n" "n" + enters(3) +
                           ".08{Enter}.04{Enter}.08{Enter}" + enters(2) + "n" "x";
// Cycle 1, with hardcopy: spendable income +1000, retirement at 67, IRA
// contribution +1000.
const std::string kCycle1 = "y{Enter}" "y" "n" "1000{Enter}" "{Enter}" "67" + enters(7) +
                            "1000{Enter}" + enters(4) + "x";
// Cycle 2 (Enter keeps the "y"), with hardcopy: spendable income -2000,
// spending .80, confidence .5; the other items as cycle 1 left them.
const std::string kCycle2 = "{Enter}" "y" "-2000{Enter}" ".80{Enter}" + enters(2) +
                            ".5{Enter}" + enters(10) + "x";
const std::string kPass1 = kTitle + kNeeds + kPlans + kCycle1 + kCycle2 + "n{Enter}";
// Redo without hardcopy, defaults everywhere, no what-if changes.
const std::string kPass2 = "rn" "n" + enters(20) + "n" "n" + enters(16) + "n" "n" + enters(8) +
                           "n" "x" "{Enter}";

class Session : public ScratchDir {
 protected:
  static std::string at(const std::vector<std::string>& screen, int line, int col, int len = 8) {
    return screen.at(line).substr(col - 1, len);
  }
};

TEST_F(Session, FirstPassWithTwoWhatIfCycles) {
  m().type(kPass1);
  // The pass ends at "E)xit or R)edo?", waiting for its key.
  EXPECT_THROW(planner_main(), headless::KeysExhausted);
  EXPECT_EQ(m().text(24, 50, 20), "E)xit or R)edo?     ");

  const auto log = screen_log();
  ASSERT_EQ(log.size(), 9u);
  // Order: income, funds, assumptions, report, then form and report per cycle.
  EXPECT_EQ(at(log[0], 1, 3, 23), "ENTER INCOME & TAX DATA");
  EXPECT_EQ(at(log[1], 1, 3, 26), "ENTER RETIREMENT FUND DATA");
  EXPECT_EQ(at(log[2], 3, 7, 11), "ASSUMPTIONS");
  for (int s : {3, 5, 7}) EXPECT_EQ(at(log[s], 1, 3, 16), "RETIREMENT NEEDS") << "screen " << s;
  for (int s : {4, 6, 8}) {
    EXPECT_EQ(at(log[s], 8, 5, 42), "1.  Spendable Income Increase or -Decrease") << "screen " << s;
  }

  // Plan: IRA 2000 a year for 20 years at 1.08 / 1.04 - 1 = 0.0384615:
  //   (1.0384615^20 - 1) / 0.0384615 = 29.3072, balance 58614.4;
  //   payout 0.0384615 / (1 - 1.0384615^-15) = 0.0889762, income 5215.29.
  //   Benefit on 40000: 11820 + 1656 x 10000 / 14000 = 13002.86.
  //   Retirement: 5215.29 - 3900 - 950 - 2500 < 0, no tax.
  //   Funds 13002.86 + 5215.29 = 18218.15; GAP 18218.15 - 27223.99 = -9005.84.
  struct Figure {
    int screen, line, col;
    const char* text;
  };
  const Figure figures[] = {
      {3, 7, 65, "   30249"}, {3, 8, 65, "   27224"}, {3, 10, 65, "   13003"},
      {3, 14, 65, "    5215"}, {3, 21, 65, "   18218"}, {3, 22, 63, "   -9006"},
      // Cycle 1: spendable 30248.875 + 1000 = 31248.875, needs x .90 = 28123.99.
      //   Retiring at 67 (22 years), IRA 3000: (1.0384615^22 - 1) / 0.0384615
      //   = 33.6434, balance 100930.3, income x 0.0889762 = 8980.39.
      //   Benefit 13002.86 x (1 + .08 x 2) = 15083.31.
      //   Tax: taxable 8980.39 - 4850 - 2500 = 1630.39 (benefits: 8980.39 +
      //   7541.66 = 16522 below 25000, none taxed); .15 x 1630.39 = 244.56,
      //   state .05 x 244.56 = 12.23, together 256.79.
      //   Funds 15083.31 + 8980.39 - 256.79 = 23806.92; GAP -4317.07.
      {5, 7, 65, "   31249"}, {5, 8, 65, "   28124"}, {5, 10, 45, "   15083"},
      {5, 10, 65, "   15083"}, {5, 14, 45, "    8980"}, {5, 20, 65, "     257"},
      {5, 21, 65, "   23807"}, {5, 22, 63, "   -4317"},
      // Cycle 2: spendable 30248.875 - 2000 = 28248.875, needs x .80 = 22599.10.
      //   Benefit 15083.31 x .5 = 7541.66; taxes as cycle 1 (8980.39 +
      //   3770.83 below 25000). Funds 7541.66 + 8980.39 - 256.79 = 16265.26;
      //   GAP -6333.84.
      {7, 7, 65, "   28249"}, {7, 8, 65, "   22599"}, {7, 10, 45, "    7542"},
      {7, 14, 65, "    8980"}, {7, 20, 65, "     257"}, {7, 21, 65, "   16265"},
      {7, 22, 63, "   -6334"},
  };
  for (const auto& f : figures) {
    EXPECT_EQ(at(log[f.screen], f.line, f.col), f.text)
        << "screen " << f.screen << " line " << f.line << " column " << f.col;
  }
  // What-if needs rows 2 to 6 carry no figures.
  EXPECT_EQ(at(log[5], 2, 65), "        ");

  // Headers: the plan's figures first, then cycle 1's.
  //   pre: 318.625 / 33600 + .28 = 0.2895; post (plan): no taxable income, 0.
  //   post (cycle 1): 12.23 / 1630.39 + .15 = 0.1575; balance 100930.
  EXPECT_EQ(at(log[4], 2, 1, 75),
            "PRE-RETIRE: Real Rate -0.0385 Tax Rate -0.2895 Extra Annual Taxes -       0");
  EXPECT_EQ(at(log[4], 3, 1, 76),
            "POST-RETIRE: Real Rate -0.0385 Tax Rate -0.0000 Pre-Estate Balance -   58614");
  EXPECT_EQ(at(log[6], 3, 1, 76),
            "POST-RETIRE: Real Rate -0.0385 Tax Rate -0.1575 Pre-Estate Balance -  100930");

  EXPECT_EQ(file_text("SMIT12"),
            "SMIT FILE \n-2000  |.80    |.5     |90|.08    |.04    |.08    |1000   |67|0 |"
            "0      |0      |n      |n      |0      |\n");

  // Per cycle: the form's heading and rows 8 to 22, then the report's
  // heading, rows 1 to 22 and a form feed.
  std::string printed;
  for (int s : {4, 6}) {
    printed += "QUILLMERE\r\n         PLANNER \r\n\r\n\r\n\r\n" + std::string(48, ' ') +
               "WHAT-IF INPUT\r\n\r\n";
    for (int line = 8; line <= 22; ++line) printed += log[s][line] + "\r\n";
    printed += "\n\n\n\n" + std::string(49, ' ') + "WHAT-IF COMPARISON\r\n\r\n";
    for (int line = 1; line <= 22; ++line) printed += log[s + 1][line] + "\r\n";
    printed += "\f";
  }
  EXPECT_EQ(m().printer_port().bytes, printed);
}

TEST_F(Session, RedoFromDefaultsThenExit) {
  m().type(kPass1 + kPass2 + "e");
  int code = -1;
  try {
    planner_main();
  } catch (const pc::ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(m().keys_left(), 0u);

  // The log holds the second pass only.
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(at(log[0], 1, 3, 23), "ENTER INCOME & TAX DATA");
  EXPECT_EQ(at(log[1], 1, 3, 26), "ENTER RETIREMENT FUND DATA");
  EXPECT_EQ(at(log[2], 3, 7, 11), "ASSUMPTIONS");
  EXPECT_EQ(at(log[3], 1, 3, 16), "RETIREMENT NEEDS");
  EXPECT_EQ(at(log[4], 8, 5, 42), "1.  Spendable Income Increase or -Decrease");
  // Defaults: no income, so nothing spendable and no needs.
  EXPECT_EQ(at(log[3], 7, 65), "       0");

  // The second phase saved its own items: change items reset to "0", the
  // assumptions reloaded from the client's file, the fund defaults.
  EXPECT_EQ(file_text("SMIT12"),
            "SMIT FILE \n0|.90    |1.0    |90|.08    |.04    |.08    |0|65|0|0|0|n      |"
            "n      |0|\n");
  EXPECT_EQ(whatif_state.hard2, 'n');
  // Nothing printed in the second pass: two cycles of the first, each
  // 101 + 15 x 82 bytes of form and 75 + 22 x 82 + 1 of report.
  EXPECT_EQ(m().printer_port().bytes.size(), 2u * (101 + 15 * 82 + 75 + 22 * 82 + 1));
}

}  // namespace
