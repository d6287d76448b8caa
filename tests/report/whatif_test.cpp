#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/files.h"
#include "record/record.h"
#include "report/whatif.h"
#include "support/fixture.h"
#include "platform/headless/headless.h"
#include "toolkit/toolkit.h"

namespace {

namespace fs = std::filesystem;

// Maximum lengths of the fifteen items, in form order.
constexpr int kMaxLen[15] = {7, 7, 2, 2, 7, 2, 7, 7, 7, 7, 7, 7, 7, 7, 7};

// Keys for the fifteen items: the given item numbers (1 to 15 in form order)
// get their keys, every other item is passed with Enter.
std::string items(const std::map<int, std::string>& keys = {}) {
  std::string out;
  for (int i = 1; i <= 15; ++i) {
    auto it = keys.find(i);
    out += it != keys.end() ? it->second : "{Enter}";
  }
  return out;
}

// Typed text for an item: a field that fills up ends by itself.
std::string typed(const std::string& text, int item) {
  const std::string cut = text.substr(0, kMaxLen[item - 1]);
  return cut + (static_cast<int>(cut.size()) < kMaxLen[item - 1] ? "{Enter}" : "");
}

// A plan of a single client aged 45 retiring at 65, with .08 returns and
// .04 inflation (real rates 1.08 / 1.04 - 1 = 0.0384615), a present
// federal tax and a plan spendable income of 40000.
class WhatIf : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    set_plan();
  }

  // A fresh run of the program in an empty directory, for each table case.
  void fresh() {
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    ScratchDir::fresh();
    set_plan();
  }

  // The plan above, on the program as it is now.
  void set_plan() {
    w_init();
    filenam();
    set_field(rec.age, "45");
    set_field(rec.agee1, "65");
    set_field(rec.agee2, "65");
    set_field(rec.spend, ".90");
    set_field(rec.invret, ".08");
    set_field(rec.inflate, ".04");
    set_field(rec.invret1, ".08");
    plan = Plan{};
    plan.needs.status = 1;
    plan.needs.current.fedtax1 = 5000;
    plan.needs.current.fed1marg = 0.28f;
    plan.report.sumneed[kSpendableIncome] = 40000;
    plan.report.sumneed[kRetirementNeeds] = 36000;
    last = Plan{};
  }

  void run(const std::string& keys) {
    m().type(keys);
    last = pntgap(plan);
  }

  Plan plan;  // the plan the phase starts from
  Plan last;  // the plan of the phase's last cycle

  static std::string cut(const std::vector<std::string>& screen, int line, int col, int len) {
    return screen.at(line).substr(col - 1, len);
  }
};

// First cycle: "y" to the question, no hardcopy, no prior data.
const std::string kFirst = "y{Enter}nn";
// Any key after the report, then the next cycle's answer.
const std::string kMore = "x{Enter}n";
const std::string kDone = "xn{Enter}";

TEST_F(WhatIf, NoChangesSavesTheItemsAndEndsThePhase) {
  set_field(rec.need5, "5000");
  set_field(rec.addtl, "1000");
  set_field(rec.addtl1, "200");
  set_field(rec.addtl2, "300");
  run("{Enter}");  // the field still holds "n"
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_EQ(file_text("NAME12"),
            "NAME FILE \n0|.90|1.0|90|.08|.04|.08|0|65|65|0|0|n|n|0|\n");
  // No recomputation: the needs are the plan's.
  EXPECT_FLOAT_EQ(last.report.sumneed[kRetirementNeeds], 36000);
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(cut(log[0], 8, 5, 42), "1.  Spendable Income Increase or -Decrease");
  EXPECT_EQ(m().text(24, 50, 20), "E)xit or R)edo?     ");
}

TEST_F(WhatIf, UnwritableFileIsReportedAndThePhaseEnds) {
  fs::create_directory("NAME12");  // a name the save cannot replace
  run("{Enter}");
  EXPECT_TRUE(fs::is_directory("NAME12"));
  EXPECT_NE(m().row(25).find("Cannot save NAME12"), std::string::npos) << m().row(25);
  EXPECT_EQ(m().text(24, 50, 20), "E)xit or R)edo?     ");
}

TEST_F(WhatIf, SpendableIncomeChangeActsAgainstThePlan) {
  // 40000 + 5000 = 45000, x .90 = 40500; next cycle 40000 + 0, x .90 = 36000.
  run(kFirst + items({{1, "5000{Enter}"}}) + kMore + items({{1, "0{Enter}"}}) + kDone);
  EXPECT_EQ(m().keys_left(), 0u);
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 5u);  // form, report, form, report, form
  EXPECT_EQ(cut(log[1], 7, 65, 8), "   45000");
  EXPECT_EQ(cut(log[1], 8, 65, 8), "   40500");
  EXPECT_EQ(cut(log[3], 7, 65, 8), "   40000");
  EXPECT_EQ(cut(log[3], 8, 65, 8), "   36000");
  // Rows 2 to 6 of the what-if needs carry labels only.
  for (int line = 2; line <= 6; ++line) {
    EXPECT_EQ(cut(log[1], line, 60, 21), std::string(21, ' ')) << "line " << line;
  }
  EXPECT_EQ(cut(log[1], 7, 15, 16), "Spendable Income");
  EXPECT_EQ(cut(log[1], 8, 48, 7), ".90    ");
  EXPECT_FLOAT_EQ(last.report.sumneed[kSpendableIncome], 40000);
  EXPECT_FLOAT_EQ(last.report.sumneed[kRetirementNeeds], 36000);
}

TEST_F(WhatIf, ContributionChangeIsRecomputedThenUndone) {
  // IRA contribution 2000 + 1000 = 3000 over 20 years at 0.0384615:
  // growth factor 1.0384615^20 = 2.12720, (2.12720 - 1) / 0.0384615 = 29.3072
  // per dollar, 3000 x 29.3072 = 87921.6, payout factor 0.0889762:
  // 87921.6 x 0.0889762 = 7822.9 a year.
  set_field(rec.selcont, "2000");
  run(kFirst + items({{11, "1000{Enter}"}}) + kDone);
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(cut(log[1], 14, 45, 8), "    7823");
  EXPECT_EQ(cut(log[1], 14, 65, 8), "    7823");
  EXPECT_STREQ(rec.selcont, "   2000");
  EXPECT_STREQ(rec.thrcont, "      0");
  EXPECT_STREQ(rec.taxcont, "      0");
}

TEST_F(WhatIf, ContributionTextForms) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {2000, "   2000"}, {1500.6f, "   1501"}, {0, "      0"},
      {-250, "   -250"}, {9999999, "9999999"}, {-999999, "-999999"},
  };
  for (const auto& c : cases) {
    char field[8] = "";
    setcont(field, c.value);
    EXPECT_STREQ(field, c.text) << "value " << c.value;
  }
  // Too wide for seven digits: the value survives in exponent form.
  const float wide[] = {19999998.0f, 1e9f, -12345678.0f, FLT_MAX, -FLT_MAX};
  for (float v : wide) {
    char field[8] = "";
    setcont(field, v);
    EXPECT_LE(std::strlen(field), 7u) << "value " << v;
    EXPECT_NEAR(field_value(field) / v, 1.0, 0.01) << "value " << v << " text " << field;
  }
}

TEST_F(WhatIf, ConfidenceScalesBothBenefitsBeforeTheRetirementTax) {
  // Table benefits 11820 (earnings 30000) and 6480 (12000); married, both
  // earning, so each keeps their own; .5 of each: 5910 and 3240, total 9150.
  set_field(rec.sal, "30000");
  set_field(rec.ssal, "12000");
  set_field(rec.sage, "45");
  set_field(rec.pension, "40000");
  set_field(rec.cola, "y");
  plan.needs.status = 2;
  run(kFirst + items({{5, ".5{Enter}"}}) + kDone);
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(cut(log[1], 10, 45, 8), "    5910");
  EXPECT_EQ(cut(log[1], 10, 55, 8), "    3240");
  EXPECT_EQ(cut(log[1], 10, 65, 8), "    9150");
  EXPECT_FLOAT_EQ(last.benefits.ssben, 9150);
  const float halved_tax = last.retirement.fedtax2;

  // The same plan at full confidence: larger taxable benefits, more tax.
  fresh();
  set_field(rec.sal, "30000");
  set_field(rec.ssal, "12000");
  set_field(rec.sage, "45");
  set_field(rec.pension, "40000");
  set_field(rec.cola, "y");
  plan.needs.status = 2;
  run(kFirst + items() + kDone);
  EXPECT_FLOAT_EQ(last.benefits.ssben, 18300);
  EXPECT_GT(last.retirement.fedtax2, halved_tax);
}

TEST_F(WhatIf, PriorDataIsAskedInTheFirstCycleOnly) {
  struct Case {
    const char* key;
    bool loads;
  };
  const Case cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"x", false}};
  for (const auto& c : cases) {
    fresh();
    {
      std::ofstream out("NAME12", std::ios::binary);
      out << "NAME FILE \n1000   |.75    |1.0    |90|.08    |.04    |.08    |0      |65|65|"
             "0      |0      |n      |n      |0      |\n";
    }
    // Second cycle: hardcopy n, then straight into item 1.
    run("y{Enter}n" + std::string(c.key) + items() + "x{Enter}n" + items({{1, "7{Enter}"}}) +
        kDone);
    EXPECT_EQ(m().keys_left(), 0u) << "key " << c.key;
    EXPECT_STREQ(rec.need5, "7      ") << "key " << c.key;
    EXPECT_STREQ(rec.spend, c.loads ? ".75    " : ".90    ") << "key " << c.key;
    const auto log = screen_log();
    ASSERT_EQ(log.size(), 5u) << "key " << c.key;
    // 40000 + 1000 = 41000 x .75 = 30750, or the plan's 40000 x .90.
    EXPECT_EQ(cut(log[1], 7, 65, 8), c.loads ? "   41000" : "   40000") << "key " << c.key;
    EXPECT_EQ(cut(log[1], 8, 65, 8), c.loads ? "   30750" : "   36000") << "key " << c.key;
  }
}

TEST_F(WhatIf, MissingFileLoadsNothing) {
  set_field(rec.spend, ".80");
  run("y{Enter}ny" + items() + kDone);
  EXPECT_STREQ(rec.spend, ".80    ");
  EXPECT_EQ(m().keys_left(), 0u);
}

TEST_F(WhatIf, ChangesAnswer) {
  struct Case {
    const char* answer;
    bool cycle;
  };
  const Case cases[] = {
      {"Yes", false}, {"yes", true}, {"{Enter}", false}, {"y{Enter}", true},
      {"Y{Enter}", false}, {"no{Enter}", false},
  };
  for (const auto& c : cases) {
    fresh();
    const std::string rest = c.cycle ? "nn" + items() + kDone : "";
    run(c.answer + rest);
    EXPECT_EQ(m().keys_left(), 0u) << "answer " << c.answer;
    EXPECT_EQ(screen_log().size(), c.cycle ? 3u : 1u) << "answer " << c.answer;
  }
}

TEST_F(WhatIf, ExtendedKeysAnswerWithoutLeavingTheirScanCode) {
  // F1 as the hardcopy key and as the key after the report: its scan code
  // must not answer "Use Prior Data (y/n)?" or type into the next question.
  run("y{Enter}{F1}n" + items() + "{F1}n{Enter}");
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_EQ(whatif_state.hard2, 0);
  EXPECT_STREQ(whatif_state.answr, "n  ");
  EXPECT_EQ(screen_log().size(), 3u);
}

TEST_F(WhatIf, QuestionRowsAreBlankWhileEditing) {
  m().type(kFirst + "{Enter}{Enter}{Enter}");
  EXPECT_THROW(pntgap(plan), headless::KeysExhausted);
  EXPECT_EQ(m().row(7), std::string(80, ' '));
  EXPECT_EQ(m().row(8), std::string(80, ' '));
  // Editing has reached the fourth item.
  EXPECT_EQ(m().text(13, 5, 41), "4.  Social Security Confidence Percentage");
}

TEST_F(WhatIf, EmptyAgeItemRetiresAtZero) {
  run(kFirst + items({{3, "{Bksp}{Enter}"}}) + kDone);
  EXPECT_STREQ(rec.agee1, "  ");
  EXPECT_FLOAT_EQ(last.projection.toret, -45);  // 0 - 45
}

TEST_F(WhatIf, DownArrowClearsTheItemsPassed) {
  std::map<int, std::string> downs;
  for (int i = 1; i <= 15; ++i) downs[i] = "{Down}";
  run(kFirst + items(downs) + kDone);
  EXPECT_STREQ(rec.need5, "       ");
  EXPECT_STREQ(rec.spend, "       ");
  EXPECT_STREQ(rec.agee1, "  ");
  EXPECT_STREQ(rec.retyrs, "  ");
  EXPECT_STREQ(rec.scola, "       ");
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(cut(log[1], 8, 65, 8), "       0");
}

TEST_F(WhatIf, AnyTextInTheItemsKeepsFiguresFinite) {
  const char* junk[] = {"abc", "-1", "1e30", "9999999", "-9999999", ".", "-", "0", "1e-30"};
  for (const char* j : junk) {
    fresh();
    std::map<int, std::string> keys;
    for (int i = 1; i <= 15; ++i) keys[i] = typed(j, i);
    run(kFirst + items(keys) + kDone);
    const auto log = screen_log();
    ASSERT_EQ(log.size(), 3u) << "items \"" << j << "\"";
    for (const auto& screen : log) {
      for (int line = 1; line < 24; ++line) {
        EXPECT_EQ(screen[line].find("nan"), std::string::npos) << "items \"" << j << "\" line "
                                                               << line << ": " << screen[line];
        EXPECT_EQ(screen[line].find("inf"), std::string::npos) << "items \"" << j << "\" line "
                                                               << line << ": " << screen[line];
      }
    }
  }
}

TEST_F(WhatIf, HeaderShowsTheLastFigures) {
  struct Case {
    float state1, trti1, fed1marg;
    const char* rate;
  };
  const Case cases[] = {
      {1000, 20000, 0.15f, "0.2000"},  // 1000 / 20000 + .15
      {0, 0, 0.15f, "0.1500"},         // no taxable income: the marginal rate alone
      {500, 0, 0.28f, "0.2800"},
      {0, 0, 0, "0.0000"},
  };
  for (const auto& c : cases) {
    fresh();
    plan.rates.realrate = 0.0384615f;
    plan.rates.realr2 = -0.01f;
    CurrentTax& now = plan.needs.current;
    now.state1 = c.state1;
    now.trti1 = c.trti1;
    now.fed1marg = c.fed1marg;
    RetirementTax& later = plan.retirement;
    later.state2 = 300, later.trti2 = 10000, later.fed2marg = 0.15f;  // .03 + .15
    // The header's rates of these taxes, as the plan engine sets them.
    plan.header.pre_tax_rate = taxrate(now.state1, now.trti1, now.fed1marg);
    plan.header.post_tax_rate = taxrate(later.state2, later.trti2, later.fed2marg);
    plan.projection.txdif = 571;
    plan.projection.tretbal = 123456;
    CLR_SCR();
    gapno(plan);
    const std::string pre = std::string("PRE-RETIRE: Real Rate -0.0385 Tax Rate -") + c.rate +
                            " Extra Annual Taxes -     571";
    const std::string post =
        "POST-RETIRE: Real Rate --0.0100 Tax Rate -0.1800 Pre-Estate Balance -  123456";
    EXPECT_EQ(m().text(3, 1, 80), pre + std::string(80 - pre.size(), ' '))
        << "state1 " << c.state1 << " trti1 " << c.trti1;
    EXPECT_EQ(m().text(4, 1, 80), post + std::string(80 - post.size(), ' '));
    EXPECT_EQ(m().attr(3, 1), m().console_attr());
  }
}

class WhatIfPrint : public WhatIf {};

TEST_F(WhatIfPrint, FormAndReportPrintout) {
  for (const char* key : {"y", "Y"}) {
    fresh();
    run(std::string("y{Enter}") + key + "n" + items({{1, "5000{Enter}"}}) + kDone);
    const auto log = screen_log();
    ASSERT_EQ(log.size(), 3u);
    std::string expect = "QUILLMERE\r\n         PLANNER \r\n\r\n\r\n\r\n" + std::string(48, ' ') +
                         "WHAT-IF INPUT\r\n\r\n";
    for (int line = 8; line <= 22; ++line) expect += log[0][line] + "\r\n";
    expect += "\n\n\n\n" + std::string(49, ' ') + "WHAT-IF COMPARISON\r\n\r\n";
    for (int line = 1; line <= 22; ++line) expect += log[1][line] + "\r\n";
    expect += "\f";
    EXPECT_EQ(m().printer_port().bytes, expect) << "hardcopy key " << key;
    EXPECT_EQ(whatif_state.hard2, 'y');
  }
}

TEST_F(WhatIfPrint, NoHardcopyPrintsNothing) {
  run(kFirst + items() + kDone);
  EXPECT_EQ(m().printer_port().bytes, "");
  EXPECT_EQ(m().printer_port().init_calls, 0);
}

TEST_F(WhatIfPrint, PrinterNotReadySkipsTheFormAndItsLog) {
  m().printer_port().set_status(pc::kPrnTimeout);
  run("y{Enter}yn" + items({{1, "5000{Enter}"}}) + kDone);
  EXPECT_EQ(m().printer_port().bytes, "");
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 2u);  // the report, then the next cycle's form
  EXPECT_EQ(cut(log[0], 1, 3, 16), "RETIREMENT NEEDS");
  EXPECT_EQ(cut(log[0], 7, 65, 8), "   45000");
  EXPECT_EQ(m().printer_port().init_calls, 1);
}

}  // namespace
