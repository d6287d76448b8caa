// An auditor's hand-checked pass of one household through the whole program:
// a client with no spouse but two exemptions (so head of household), wages
// above the payroll-tax ceiling plus self-employment income, and enough
// income that both the itemized-deduction and the exemption phase-out apply
// this year. Typed in from the title screen: the fund form's total with an
// estate, the plan's report, then one what-if cycle retiring at 63 (after 62,
// before 65) with a lower confidence and changed contributions. Every figure
// is checked at its row and column against the working below, done by hand
// from the rules with each named value held in single precision.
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
const std::string kTitle =
    "smit"
    "n";
const std::string kIncome =
    "n"             // Use previous data
    "98000{Enter}"  // sal
    "12000{Enter}"  // self
    "60"            // age
    "{Enter}"       // nwork
    "{Enter}"       // ss
    "{Enter}"       // blind
    "{Enter}"       // ssal
    "{Enter}"       // sself
    "{Enter}"       // sage stays "0": no spouse
    "{Enter}"       // snwork
    "{Enter}"       // sss
    "{Enter}"       // sblind
    "60000{Enter}"  // othrt
    "{Enter}"       // othrn
    "2{Enter}"      // exemp
    "{Enter}"       // inadj
    "30000{Enter}"  // ided
    "{Enter}"       // cred
    ".07{Enter}"    // state
    "15000{Enter}"  // saved
    "n";            // Any changes
// Only the client's column is edited; an estate of 200000 is asked for.
const std::string kFunds =
    "n"              // Use previous data
    "20000{Enter}"   // pension
    "{Enter}"        // lump
    "{Enter}"        // psbal
    "{Enter}"        // pscont
    "150000{Enter}"  // defbal
    "9000{Enter}"    // defcont
    "{Enter}"        // selbal
    "{Enter}"        // selcont
    "40000{Enter}"   // thrbal
    "2000{Enter}"    // thrcont
    "80000{Enter}"   // taxbal
    "5000{Enter}"    // taxcont
    "{Enter}"        // accum
    "5000{Enter}"    // othin
    "8{Enter}"       // othyrs
    "66"             // agee1
    "y"              // ENTER ESTATE
    "200000{Enter}"  // estate
    "n";             // Any changes
const std::string kAssumptions =
    ".85{Enter}"   // spend
    ".9{Enter}"    // confid (the plan itself never applies it)
    "92"           // retyrs
    ".09{Enter}"   // invret
    ".035{Enter}"  // inflate
    ".07{Enter}"   // invret1
    "y{Enter}"     // cola
    "{Enter}"      // scola n
    "n"            // Would you like to make any changes
    "x";           // the report's key
// The cycle: retiring at 63, confidence .75, IRA +2000, non-tax-deferred
// -1000; every other item kept.
const std::string kCycle =
    "y{Enter}"      // Would you like to make any changes
    "n"             // HARDCOPY
    "n"             // Use Prior Data
    "{Enter}"       // 1  need5 0
    "{Enter}"       // 2  spend .85
    "63"            // 3a agee1
    "{Enter}"       // 3b agee2 0
    ".75{Enter}"    // 4  confid
    "{Enter}"       // 5  retyrs 92
    "{Enter}"       // 6  estate 200000
    "{Enter}"       // 7a invret .09
    "{Enter}"       // 7b inflate .035
    "{Enter}"       // 7c invret1 .07
    "2000{Enter}"   // 8a addtl
    "{Enter}"       // 8b addtl1 0
    "-1000{Enter}"  // 8c addtl2
    "{Enter}"       // 9a cola y
    "{Enter}"       // 9b scola n
    "x";            // Press any key to continue
const std::string kEnd =
    "n{Enter}"
    "e";

// ---------------------------------------------------------------------------
// Needs phase:
//   spouse's age 0 and 2 exemptions: status 3, two personal exemptions
//   agi2 = 98000 + 12000 + 0 + 0 + 60000 + 0 = 170000
//   xded = 0.03 x (170000 - 114700) = 1659; ded1 = 30000 - 1659 = 28341
//   standard 5750 + 0 (60, not blind) < 28341: ded = 28341
//   exem1 = (170000 - 143350) / 2500 x 0.02 x 2500 x 2 = 1066
//   trti1 = 170000 - 28341 - 5000 + 1066 = 137725
//   fedtax1 = 34063 + 0.36 x (137725 - 130800) = 34063 + 2493 = 36556
//   fed1marg = (1066 + 1659) / 137725 + 0.36 = 0.0197858 + 0.36 = 0.3797858
//   state1 = .07 x 36556 = 2558.92
// Payroll: wages alone reach the ceiling, so self-employment adds nothing:
//   61200 x .062 = 3794.40; 98000 x .0145 + 12000 x .029 = 1421 + 348 = 1769
//   stax = 5563.40
// Needs block: income 98000 + 0 + 12000 + 0 + 60000 + 0 = 170000
//   spendable 170000 - 36556 - 2558.92 - 5563.40 - 15000 = 110321.68
//   needs .85 x 110321.68 = 93773.43
//
// Fund form's total, at the needs phase's built-in rates:
//   realrate = 1.10 / 1.05 - 1 = 0.0476190; 66 - 60 = 6 years
//   F = 1.0476190^6 = 1.3219661, (F - 1) / r = 6.761288
//   401(k)  150000 F + 9000 x 6.761288 = 198294.91 + 60851.59 = 259146.50
//   thrift   40000 F + 2000 x 6.761288 = 52878.64 + 13522.58 = 66401.22
//   non-tax  80000 F + 5000 x 6.761288 = 105757.29 + 33806.44 = 139563.73
//   tretbal = 259146.50 + 66401.22 + 139563.73 = 465111.45
//
// THE PLAN: invret .09, inflate .035, invret1 .07, retiring at 66.
//   realrate = 1.09 / 1.035 - 1 = 0.0531401; realr2 = 1.07 / 1.035 - 1 = 0.0338164
//   annmult = 0.0338164 / (1 - 1.0338164^-15) = 0.0338164 / 0.3927765 = 0.0860958
//   margtax = 0.3797858 x (.07 + 36556) / 36556 = 0.3797865
//   6 years: F = 1.3643220, (F - 1) / r = 6.855878
//   pension, adjusted: 20000
//   401(k)  150000 F + 9000 x 6.855878 = 266351.22; x annmult = 22931.73
//   thrift   40000 F + 2000 x 6.855878 = 68284.64; 5879.02
//   non-tax  80000 F + 5000 x 6.855878 = 143425.16; 12348.31
//   other 5000 x (1 - 1.0338164^-8) / 0.0338164 x annmult
//     = 5000 x 6.908038 x 0.0860958 = 2973.77
//   tretbal = 266351.22 + 68284.64 + 143425.16 = 478061.03
//   txdif = 2000 x 0.3797865 + (5000 x 0.0531401 + 5000) x 0.3797865
//     = 759.57 + 1999.84 = 2759.42
//   estate 200000 x 0.0338164 - 200000 x 0.0860958 = 6763.28 - 17219.17 = -10455.88
//   benefit: 110000 of earnings, at least 61200: 14388; aged 60 retiring at 66:
//     (0.045 + 0.0029 x 5) x 1 = 0.0595; 14388 x 1.0595 = 15244.09
//     no spouse: 0 (no spouse's half for status 3, no Pre62 at spouse's age 0)
//   retirement tax (status 3: one exemption, 3900 + 950, threshold 114700):
//     thrift share 1 - (0.8 x 40000 + 2000 x 6) / (5879.02 x 15)
//       = 1 - 44000 / 88185.36 = 0.5010509
//     realr3 = (1 + .09 x 0.3797865) / 1.035 - 1 = -0.0007915
//     non-tax at retirement 80000 F + 5000 x (0.9992085^6 - 1) / -0.0007915
//       = 109145.76 + 29940.70 = 139086.45; share 1 - 139086.45 / (12348.31 x 15)
//       = 1 - 139086.45 / 185224.66 = 0.2490932
//     agi2 = 20000 + 0 + 0 + 5879.02 x 0.5010509 + 12348.31 x 0.2490932 + 22931.73
//       + 0 + 2973.77 + 0 - 10455.88 = 41471.19
//     benefits 15244.09: PI = 41471.19 + 7622.04 = 49093.23, above 44000:
//       0.5 x 17093.23 + 0.35 x 5093.23 = 8546.62 + 1782.63 = 10329.25, below
//       0.85 x 15244.09 = 12957.47 and L = 4329.25 + 7622.04 = 11951.29
//     agi2 = 51800.43, below 114700: nothing lost; itemized 30000 beats 4850
//     trti2 = 51800.43 - 30000 - 2500 = 19300.43
//     fedtax2 = .15 x 19300.43 = 2895.06; state2 = .07 x that = 202.65
//     fed2marg = 0.15; header 202.65 / 19300.43 + 0.15 = 0.1605000
//   funds 15244.09 + 20000 + 22931.73 + 5879.02 + 12348.31 + 2973.77 - 10455.88
//     = 68921.04; minus taxes 3097.72 = 65823.32
//   GAP 65823.32 - 93773.43 = -27950.11
//   header before retirement: 2558.92 / 137725 + 0.3797858 = 0.0185799 + 0.3797858
//     = 0.3983657
//
// THE CYCLE: retiring at 63, confidence .75; IRA 0 + 2000 = 2000, thrift 2000,
// non-tax 5000 - 1000 = 4000; rates as in the plan.
//   spendable 110321.68 + 0; needs .85 x that = 93773.43
//   3 years: F = 1.1680420, (F - 1) / r = 3.162244
//   401(k)  150000 F + 9000 x 3.162244 = 203666.48; 17534.84
//   IRA       2000 x 3.162244 = 6324.49; 544.51
//   thrift   40000 F + 2000 x 3.162244 = 53046.17; 4567.05
//   non-tax  80000 F + 4000 x 3.162244 = 106092.34; 9134.11
//   pension 20000, other 2973.77, estate -10455.88 as before
//   tretbal = 203666.48 + 6324.49 + 53046.17 + 106092.34 = 369129.47
//   txdif = 2000 x 0.3797865 + (4000 x 0.0531401 + 4000) x 0.3797865
//     = 759.57 + 1599.87 = 2359.45
//   benefit at 63: 1 + (63 - 65) / 15 = 0.8666667; 14388 x that = 12469.60;
//     x .75 = 9352.20
//   retirement tax:
//     thrift share 1 - (32000 + 2000 x 3) / (4567.05 x 15) = 1 - 38000 / 68505.82
//       = 0.4453026
//     non-tax 80000 F + 4000 x (0.9992085^3 - 1) / -0.0007915
//       = 93443.36 + 11990.50 = 105433.86; share 1 - 105433.86 / 137011.64
//       = 0.2304752
//     agi2 = 20000 + 4567.05 x 0.4453026 + 9134.11 x 0.2304752 + 17534.84
//       + 544.51 + 2973.77 - 10455.88 = 34736.14
//     benefits 9352.20: PI = 34736.14 + 4676.10 = 39412.24, from 32000 to
//       44000: 0.5 x 7412.24 = 3706.12 (below 4676.10)
//     agi2 = 38442.26; trti2 = 38442.26 - 30000 - 2500 = 5942.26
//     fedtax2 = .15 x 5942.26 = 891.34; state2 = 62.39
//     header 62.39 / 5942.26 + 0.15 = 0.1605000
//   funds 9352.20 + 20000 + 17534.84 + 544.51 + 4567.05 + 9134.11 + 2973.77
//     - 10455.88 = 53650.60; minus taxes 953.73 = 52696.87
//   GAP 52696.87 - 93773.43 = -41076.56

// The spouse's column is all 0.
const std::vector<std::string> kNoSpouse(9, "       0");

const ReportFigures kPlan = {
    "plan",
    {"  170000", "   36556", "    2559", "    5563", "   15000", "  110322", "   93773"},
    ".85    ",
    {"   15244", "   20000", "       0", "   22932", "       0", "    5879", "   12348", "       0",
     "    2974"},
    kNoSpouse,
    {"   15244", "   20000", "       0", "   22932", "       0", "    5879", "   12348", "       0",
     "    2974"},
    "  -10456",
    "    3098",
    "   65823",
    "92",
    "    2759",
    "  -27950",
    "",
};

const ReportFigures kCycleReport = {
    "cycle",
    {"", "", "", "", "", "  110322", "   93773"},
    ".85    ",
    {"    9352", "   20000", "       0", "   17535", "     545", "    4567", "    9134", "       0",
     "    2974"},
    kNoSpouse,
    {"    9352", "   20000", "       0", "   17535", "     545", "    4567", "    9134", "       0",
     "    2974"},
    "  -10456",
    "     954",
    "   52697",
    "92",
    "    2359",
    "  -41077",
    "",
};

class SingleHighEarner : public ScratchDir {};

TEST_F(SingleHighEarner, HeadOfHouseholdThroughPlanAndOneCycle) {
  m().type(kTitle + kIncome + kFunds + kAssumptions + kCycle + kEnd);
  int code = -1;
  try {
    planner_main();
  } catch (const pc::ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(m().keys_left(), 0u);

  // Income, funds, assumptions, report; the what-if form, the cycle's
  // report, and the closing form.
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 7u);

  // The fund form with the estate asked for: the total at 21,50 and the
  // provision typed at 22,65.
  EXPECT_EQ(log[1].at(20), row_of({{3, "ESTATE"}}));
  EXPECT_EQ(log[1].at(21),
            row_of({{5, "Total funds available at retirement: $ "}, {50, "  465111"}}));
  EXPECT_EQ(log[1].at(22), row_of({{5, "Estate Provision"}, {65, "200000 "}}));

  const std::pair<int, const ReportFigures*> reports[] = {{3, &kPlan}, {5, &kCycleReport}};
  for (const auto& [screen, report] : reports) {
    const auto rows = report_rows(*report);
    for (int r = 1; r <= 22; ++r) {
      EXPECT_EQ(log[screen].at(r), rows[r]) << report->name << ", window row " << r;
    }
  }

  struct Header {
    int screen;
    const char* pre;
    const char* post;
  };
  const Header headers[] = {
      {4, "PRE-RETIRE: Real Rate -0.0531 Tax Rate -0.3984 Extra Annual Taxes -    2759",
       "POST-RETIRE: Real Rate -0.0338 Tax Rate -0.1605 Pre-Estate Balance -  478061"},
      {6, "PRE-RETIRE: Real Rate -0.0531 Tax Rate -0.3984 Extra Annual Taxes -    2359",
       "POST-RETIRE: Real Rate -0.0338 Tax Rate -0.1605 Pre-Estate Balance -  369129"},
  };
  for (const auto& h : headers) {
    EXPECT_EQ(log[h.screen].at(2), row_of({{1, h.pre}})) << "screen " << h.screen;
    EXPECT_EQ(log[h.screen].at(3), row_of({{1, h.post}})) << "screen " << h.screen;
  }

  // After the cycle the contributions are the plan's again, in the
  // seven-character form.
  EXPECT_STREQ(rec.selcont, "      0");
  EXPECT_STREQ(rec.thrcont, "   2000");
  EXPECT_STREQ(rec.taxcont, "   5000");
}

}  // namespace
