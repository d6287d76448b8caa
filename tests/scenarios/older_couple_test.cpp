// An older couple typed in from the title screen: the client has stopped
// working and is blind, the spouse still works but is exempt from Social
// Security. The plan's report, then one what-if cycle in which the spouse
// retires at 62 with an adjusted pension. Every figure of the needs block,
// the funds table, the GAP and the what-if header is checked at its row and
// column against the working below, done by hand with each named value held
// in single precision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/program.h"
#include "record/record.h"
#include "platform/pc.h"
#include "support/fixture.h"
#include "support/report_screen.h"

namespace {

// ---------------------------------------------------------------------------
// The household, as typed (no hardcopy).
//
// Income: client 66, no wages, prior wages 45000, blind; spouse 63, wages
// 22000, exempt from Social Security; other taxable income 9000,
// non-taxable 3000, two exemptions, no itemized deductions, no credits,
// state tax .05 of the federal tax, savings 2000.
const std::string kTitle =
    "smit"
    "n";
const std::string kIncome =
    "n"             // Use previous data
    "{Enter}"       // sal 0
    "{Enter}"       // self 0
    "66"            // age
    "45000{Enter}"  // nwork
    "{Enter}"       // ss n
    "y{Enter}"      // blind
    "22000{Enter}"  // ssal
    "{Enter}"       // sself 0
    "63"            // sage
    "{Enter}"       // snwork 0
    "y{Enter}"      // sss
    "{Enter}"       // sblind n
    "9000{Enter}"   // othrt
    "3000{Enter}"   // othrn
    "2{Enter}"      // exemp
    "{Enter}"       // inadj 0
    "0{Enter}"      // ided
    "0{Enter}"      // cred
    ".05{Enter}"    // state
    "2000{Enter}"   // saved
    "n";            // Any changes
// Funds: the client retires at 67 with a lump sum, an IRA without
// contributions and other income for 5 years; the spouse at 64 with a
// pension (no adjustment) and a 401(k). No estate.
const std::string kFunds =
    "n"             // Use previous data
    "{Enter}"       // pension 0
    "60000{Enter}"  // lump
    "{Enter}"       // psbal
    "{Enter}"       // pscont
    "{Enter}"       // defbal
    "{Enter}"       // defcont
    "90000{Enter}"  // selbal
    "{Enter}"       // selcont 0
    "{Enter}"       // thrbal
    "{Enter}"       // thrcont
    "{Enter}"       // taxbal
    "{Enter}"       // taxcont
    "{Enter}"       // accum
    "4000{Enter}"   // othin
    "5{Enter}"      // othyrs
    "67"            // agee1
    "6000{Enter}"   // spension
    "{Enter}"       // slump
    "{Enter}"       // spsbal
    "{Enter}"       // spscont
    "30000{Enter}"  // sdefbal
    "2500{Enter}"   // sdefcont
    "{Enter}"       // sselbal
    "{Enter}"       // sselcont
    "{Enter}"       // sthrbal
    "{Enter}"       // sthrcont
    "{Enter}"       // staxbal
    "{Enter}"       // staxcont
    "{Enter}"       // saccum
    "{Enter}"       // sothin
    "{Enter}"       // sothyrs
    "64"            // agee2
    "n"             // ENTER ESTATE
    "n";            // Any changes
// The built-in assumptions but for the three rates.
const std::string kAssumptions =
    "{Enter}"     // spend .90
    "{Enter}"     // confid 1.0
    "{Enter}"     // retyrs 90
    ".07{Enter}"  // invret
    ".03{Enter}"  // inflate
    ".06{Enter}"  // invret1
    "{Enter}"     // cola n
    "{Enter}"     // scola n
    "n"           // Would you like to make any changes
    "x";          // the report's key
// The cycle: spendable -3000, spending .70, the spouse retires at 62 with an
// adjusted pension, funds last until 85.
const std::string kCycle =
    "y{Enter}"      // Would you like to make any changes
    "n"             // HARDCOPY
    "n"             // Use Prior Data
    "-3000{Enter}"  // 1  need5
    ".70{Enter}"    // 2  spend
    "{Enter}"       // 3a agee1 67
    "62"            // 3b agee2
    "{Enter}"       // 4  confid 1.0
    "85"            // 5  retyrs
    "{Enter}"       // 6  estate 0
    "{Enter}"       // 7a invret
    "{Enter}"       // 7b inflate
    "{Enter}"       // 7c invret1
    "{Enter}"       // 8a addtl 0
    "{Enter}"       // 8b addtl1 0
    "{Enter}"       // 8c addtl2 0
    "{Enter}"       // 9a cola n
    "y{Enter}"      // 9b scola
    "x";            // Press any key to continue
const std::string kEnd =
    "n{Enter}"
    "e";

// ---------------------------------------------------------------------------
// Needs phase:
//   status 2 (spouse's age above 0), two exemptions
//   payroll: client 0 + 0 earns nothing; the spouse is exempt; stax = 0
//   agi2 = 0 + 0 + 22000 + 0 + 9000 + 0 = 31000; no itemized, xded 0
//   standard 6550 + 1500 (client 66 and blind) + 0 (spouse 63) = 8050
//   trti1 = 31000 - 8050 - 5000 = 17950 (not above 39000)
//   fedtax1 = 0 + 0.15 x 17950 = 2692.5; fed1marg = 0 / 17950 + 0.15 = 0.15
//   state1 = .05 x 2692.5 = 134.625
// Needs block (spending .90):
//   income 0 + 22000 + 0 + 0 + 9000 + 3000 = 34000
//   spendable 34000 - 2692.5 - 134.625 - 0 - 2000 = 29172.875
//   needs .90 x 29172.875 = 26255.59
//   2692.5 lies halfway; "%8.0f" rounds it to the even 2692
// Header, before retirement: 134.625 / 17950 + 0.15 = 0.0075 + 0.15 = 0.1575
// Social Security table benefits:
//   client: no wages, prior wages 45000:
//     13476 + (14388 - 13476) x (45000 - 44000) / (61200 - 44000)
//     = 13476 + 912 x 0.0581395 = 13529.02
//   spouse 22000: 8868 + 2952 x 0.2 = 9458.40, then 0 (exempt)
//   one is exempt: no spouse's half
//   client aged 66 retiring at 67: 0.045 x 2 = 0.09; 13529.02 x 1.09 = 14746.64
//   nobody retires before 62: no Pre62
//
// THE PLAN: invret .07, inflate .03, invret1 .06.
//   realrate = 1.07 / 1.03 - 1 = 0.0388350; realr2 = 1.06 / 1.03 - 1 = 0.0291262
//   annmult = 0.0291262 / (1 - 1.0291262^-15) = 0.0832381
//   client, 67 - 66 = 1 year: F = 1.0388350
//     IRA 90000 F = 93495.15; x annmult = 7782.35
//     lump 60000 x annmult = 4994.28; other income 4000 x (1 - 1.0291262^-5)
//       / 0.0291262 x annmult = 4000 x 4.591195 x 0.0832381 = 1528.64
//     balances 93495.15 + 60000 = 153495.16
//   spouse, 64 - 63 = 1 year:
//     pension 6000 x (1 - 1.03^-15) / (.03 x 15) = 6000 x 0.7958623 = 4775.17
//     401(k) 30000 F + 2500 x (F - 1) / 0.0388350 = 31165.05 + 2500 = 33665.05;
//       x annmult = 2802.21
//   tretbal = 153495.16 + 33665.05 = 187160.20; no thrift or non-tax: txdif 0
//   retirement tax:
//     agi2 = 4775.17 + 4994.28 + 0 + 0 + 0 + 2802.21 + 7782.35 + 1528.64 = 21882.66
//     PI = 21882.66 + 14746.64 / 2 = 29255.98, not above 32000: ssover 0
//     standard 6550 + 1500 (blind) + 750 = 8800
//     trti2 = 21882.66 - 8800 - 5000 = 8082.66; fedtax2 = 0.15 x that = 1212.40
//     state2 = .05 x 1212.40 = 60.62; taxes 1273.02
//     header 60.62 / 8082.66 + 0.15 = 0.0075 + 0.15 = 0.1575
//   funds 14746.64 + 4775.17 + 4994.28 + 2802.21 + 7782.35 + 1528.64 - 1273.02
//     = 35356.28
//   GAP 35356.28 - 26255.59 = 9100.69
//
// THE CYCLE: spendable -3000, spending .70, spouse at 62 (one year back,
// storet -1), spouse's pension adjusted, funds to 85.
//   spendable 29172.875 - 3000 = 26172.875; needs .70 x that = 18321.01
//   client unchanged: 14746.64, 4994.28, 7782.35, 1528.64; balances 153495.16
//   spouse: pension 6000; 401(k) F = 1.038835^-1 = 0.9626168,
//     30000 F + 2500 x (F - 1) / 0.0388350 = 28878.50 - 2406.54 = 26471.96;
//     x annmult = 2203.47
//   tretbal = 153495.16 + 26471.96 = 179967.13
//   benefits as in the plan (confidence 1.0; the spouse's stays 0)
//   retirement tax:
//     agi2 = 6000 + 4994.28 + 2203.47 + 7782.35 + 1528.64 = 22508.75
//     PI = 22508.75 + 7373.32 = 29882.07, not above 32000: ssover 0
//     trti2 = 22508.75 - 13800 = 8708.75; fedtax2 = 1306.31; state2 = 65.32
//     taxes 1371.63
//   funds 14746.64 + 6000 + 4994.28 + 2203.47 + 7782.35 + 1528.64 - 1371.63
//     = 35883.76
//   GAP 35883.76 - 18321.01 = 17562.75

const ReportFigures kPlan = {
    "plan",
    {"   34000", "    2692", "     135", "       0", "    2000", "   29173", "   26256"},
    ".90    ",
    {"   14747", "    4994", "       0", "       0", "    7782", "       0", "       0", "       0",
     "    1529"},
    {"       0", "    4775", "       0", "    2802", "       0", "       0", "       0", "       0",
     "       0"},
    {"   14747", "    9769", "       0", "    2802", "    7782", "       0", "       0", "       0",
     "    1529"},
    "       0",
    "    1273",
    "   35356",
    "90",
    "       0",
    "    9101",
    "",
};

const ReportFigures kCycleReport = {
    "cycle",
    {"", "", "", "", "", "   26173", "   18321"},
    ".70    ",
    {"   14747", "    4994", "       0", "       0", "    7782", "       0", "       0", "       0",
     "    1529"},
    {"       0", "    6000", "       0", "    2203", "       0", "       0", "       0", "       0",
     "       0"},
    {"   14747", "   10994", "       0", "    2203", "    7782", "       0", "       0", "       0",
     "    1529"},
    "       0",
    "    1372",
    "   35884",
    "85",
    "       0",
    "   17563",
    "",
};

class OlderCouple : public ScratchDir {};

TEST_F(OlderCouple, RetiredBlindClientAndExemptSpouseThroughOneCycle) {
  m().type(kTitle + kIncome + kFunds + kAssumptions + kCycle + kEnd);
  int code = -1;
  try {
    planner_main();
  } catch (const pc::ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(m().keys_left(), 0u);

  // Income, funds, assumptions, report; the cycle's form and report; the
  // closing form.
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 7u);

  // No estate: the fund form shows no total.
  EXPECT_EQ(log[1].at(20), row_of({{3, "NO ESTATE"}}));
  EXPECT_EQ(log[1].at(21), std::string(80, ' '));

  const std::pair<int, const ReportFigures*> reports[] = {{3, &kPlan}, {5, &kCycleReport}};
  for (const auto& [screen, report] : reports) {
    const auto rows = report_rows(*report);
    for (int r = 1; r <= 22; ++r) {
      EXPECT_EQ(log[screen].at(r), rows[r]) << report->name << ", window row " << r;
    }
  }

  // The form's header: the plan's figures while the cycle is edited, the
  // cycle's afterwards; only the balance moves.
  const std::string pre =
      "PRE-RETIRE: Real Rate -0.0388 Tax Rate -0.1575 Extra Annual Taxes -       0";
  const std::pair<int, const char*> headers[] = {
      {4, "POST-RETIRE: Real Rate -0.0291 Tax Rate -0.1575 Pre-Estate Balance -  187160"},
      {6, "POST-RETIRE: Real Rate -0.0291 Tax Rate -0.1575 Pre-Estate Balance -  179967"}};
  for (const auto& [screen, post] : headers) {
    EXPECT_EQ(log[screen].at(2), row_of({{1, pre}})) << "screen " << screen;
    EXPECT_EQ(log[screen].at(3), row_of({{1, post}})) << "screen " << screen;
  }

  // The plan's contributions come back in the seven-character form; the
  // items are saved as the cycle left them, each filled to its width.
  EXPECT_STREQ(rec.selcont, "      0");
  EXPECT_STREQ(rec.thrcont, "      0");
  EXPECT_STREQ(rec.taxcont, "      0");
  EXPECT_EQ(file_text("SMIT12"),
            "SMIT FILE \n-3000  |.70    |1.0    |85|.07    |.03    |.06    |0      |67|62|"
            "0      |0      |n      |y      |0      |\n");
}

}  // namespace
