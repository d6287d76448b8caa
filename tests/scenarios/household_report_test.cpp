// An auditor's pass over one whole plans phase: a married household with
// every kind of fund, typed in like a user from the title screen to the exit.
// Every figure of the needs and funds report, the fund form's total and the
// what-if header is checked at its row and column against figures worked out
// by hand below; so are the three client files written, the screen log and
// the printer's byte stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "flow/program.h"
#include "record/record.h"
#include "platform/pc.h"
#include "support/fixture.h"

namespace {

using Texts = std::initializer_list<std::pair<int, std::string>>;

// Window rows 1 to 23 of a screen; rows not named are blank.
using Screen = std::vector<std::string>;
Screen screen_of(std::initializer_list<std::pair<int, Texts>> rows) {
  Screen s(23, std::string(80, ' '));
  for (const auto& [row, texts] : rows) s.at(row - 1) = row_of(texts);
  return s;
}

// Printed screen rows: each 80 characters, then CR LF.
std::string printed_rows(const Screen& s, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) out += s.at(r - 1) + "\r\n";
  return out;
}

// ---------------------------------------------------------------------------
// The household, as typed.
//
// Income form: client 55, wages 52000, self-employment 15000; spouse 52,
// wages 18000, blind; other taxable income 35000, non-taxable 1200, two
// exemptions, adjustments -2000, itemized deductions 8000, credits -300,
// state tax .06 of the federal tax, savings 4000. Fields of the full edit
// width end by themselves; shorter ones end with Enter, and Enter alone keeps
// the field's text.
const std::string kTitle =
    "smit"  // client file code
    "y";    // HARDCOPY
const std::string kIncome =
    "n"             // Use previous data: no, start from the defaults
    "52000{Enter}"  // sal
    "15000{Enter}"  // self
    "55"            // age
    "{Enter}"       // nwork
    "{Enter}"       // ss
    "{Enter}"       // blind
    "18000{Enter}"  // ssal
    "{Enter}"       // sself
    "52"            // sage
    "{Enter}"       // snwork
    "{Enter}"       // sss
    "y{Enter}"      // sblind
    "35000{Enter}"  // othrt
    "1200{Enter}"   // othrn
    "2{Enter}"      // exemp
    "-2000{Enter}"  // inadj
    "8000{Enter}"   // ided
    "-300{Enter}"   // cred
    ".06{Enter}"    // state
    "4000{Enter}"   // saved
    "n";            // Any changes
// Fund form: the client retires at 67 with a pension (cost-of-living
// adjusted), profit sharing, 401(k), IRA, thrift, non-tax-deferred savings,
// an insurance accumulation and other income for ten years; the spouse
// retires at 60 with a pension without adjustment, a lump sum and smaller
// plans. An estate of 50000 is to be left.
const std::string kFunds =
    "n"             // Use previous data
    "15000{Enter}"  // pension
    "{Enter}"       // lump
    "30000{Enter}"  // psbal
    "2000{Enter}"   // pscont
    "60000{Enter}"  // defbal
    "5000{Enter}"   // defcont
    "25000{Enter}"  // selbal
    "2000{Enter}"   // selcont
    "20000{Enter}"  // thrbal
    "1500{Enter}"   // thrcont
    "15000{Enter}"  // taxbal
    "1000{Enter}"   // taxcont
    "50000{Enter}"  // accum
    "6000{Enter}"   // othin
    "10"            // othyrs
    "67"            // agee1
    "4000{Enter}"   // spension
    "40000{Enter}"  // slump
    "10000{Enter}"  // spsbal
    "{Enter}"       // spscont
    "20000{Enter}"  // sdefbal
    "3000{Enter}"   // sdefcont
    "8000{Enter}"   // sselbal
    "{Enter}"       // sselcont
    "5000{Enter}"   // sthrbal
    "500{Enter}"    // sthrcont
    "10000{Enter}"  // staxbal
    "{Enter}"       // staxcont
    "{Enter}"       // saccum
    "{Enter}"       // sothin
    "{Enter}"       // sothyrs
    "60"            // agee2
    "y"             // ENTER ESTATE
    "50000{Enter}"  // estate
    "n";            // Any changes
// Assumptions: spending .75, confidence kept at 1.0, funds to age 88, returns
// .09 before and .07 after retirement, inflation .04, the client's pension
// adjusted, the spouse's not.
const std::string kAssumptions =
    ".75{Enter}"                           // spend
    "{Enter}"                              // confid
    "88"                                   // retyrs
    ".09{Enter}"                           // invret
    ".04{Enter}"                           // inflate
    ".07{Enter}"                           // invret1
    "y{Enter}"                             // cola
    "{Enter}"                              // scola
    "n";                                   // Would you like to make any changes
const std::string kReportKey = "x";        // Press any key to continue
const std::string kNoWhatIf = "n{Enter}";  // Would you like to make any changes
const std::string kExit = "e";

// ---------------------------------------------------------------------------
// Current year (needs phase, assumptions at their built-in defaults).
//   agi2 = 52000 + 15000 + 18000 + 0 + 35000 + (-2000) = 118000
//   xded = 0.03 x (118000 - 114700) = 99; ded1 = 8000 - 99 = 7901
//   standard 6550 + 0 + 750 (spouse blind) = 7300, not above 7901: ded = 7901
//   exemptions: 118000 is below 172050, nothing lost
//   trti = 118000 - 7901 - 2 x 2500 = 105099
//   fedtaxa = 21320 + 0.31 x (105099 - 94250) = 21320 + 3363.19 = 24683.19
//   fedtax1 = -300 + 24683.19 = 24383.19
//   fed1marg = (0 + 99) / 105099 + 0.31 = 0.0009420 + 0.31 = 0.3109420
//   state1 = .06 x 24383.19 = 1462.99
// Payroll tax:
//   client 52000 + 15000 = 67000 is above 61200, wages below it:
//     52000 x .062 + (61200 - 52000) x .124 = 3224 + 1140.80 = 4364.80
//     52000 x .0145 + 15000 x .029 = 754 + 435 = 1189; together 5553.80
//   spouse 18000 x .062 + 18000 x .0145 = 1116 + 261 = 1377
//   stax = 5553.80 + 1377 = 6930.80
// Needs block:
//   income 52000 + 18000 + 15000 + 0 + 35000 + 1200 = 121200
//   spendable 121200 - 24383.19 - 1462.99 - 6930.80 - 4000 = 84423.02
//   needs .75 x 84423.02 = 63317.26
//
// Total funds on the fund form: its projection runs with the rates the needs
// phase computed from the defaults, 1.10 / 1.05 - 1 = 0.0476190.
//   client 67 - 55 = 12 years: F = 1.0476190^12 = 1.7475944,
//     (F - 1) / 0.0476190 = 15.699482
//     profit sharing 30000 x F + 2000 x 15.699482 = 83826.80
//     401(k)         60000 x F + 5000 x 15.699482 = 183353.06
//     IRA            25000 x F + 2000 x 15.699482 = 75088.82
//     thrift         20000 x F + 1500 x 15.699482 = 58501.11
//     non-tax        15000 x F + 1000 x 15.699482 = 41913.40
//     + lump 0 + accumulation 50000: 492683.22
//   spouse 60 - 52 = 8 years: F = 1.4508653, (F - 1) / 0.0476190 = 9.468171
//     profit sharing 10000 x F = 14508.65; 401(k) 20000 x F + 3000 x 9.468171
//     = 57421.82; IRA 8000 x F = 11606.92; lump 40000; accumulation 0;
//     thrift 5000 x F + 500 x 9.468171 = 11988.41; non-tax 10000 x F =
//     14508.65; together 150034.47
//   tretbal = 492683.22 + 150034.47 = 642717.69
// Its extra tax (needs-phase rate), with margtax as below:
//   1500 x 0.3109427 + (1000 x 0.0476190 + 1000) x 0.3109427 + 500 x 0.3109427
//   = 466.41 + 325.75 + 155.47 = 947.64
//
// Plans phase, with the typed assumptions:
//   realrate = 1.09 / 1.04 - 1 = 0.0480769; realr2 = 1.07 / 1.04 - 1 = 0.0288462
//   annmult = 0.0288462 / (1 - 1.0288462^-15) = 0.0288462 / (1 - 0.6527448)
//           = 0.0830690
//   margtax = 0.3109420 x (0.06 + 24383.19) / 24383.19 = 0.3109427
//   client, 12 years: F = 1.0480769^12 = 1.7567821, (F - 1) / r = 15.741068
//     pension, adjusted: 15000
//     profit sharing 30000 x F + 2000 x 15.741068 = 84185.60; x 0.0830690 = 6993.22
//     401(k)         60000 x F + 5000 x 15.741068 = 184112.27; 15294.03
//     IRA            25000 x F + 2000 x 15.741068 = 75401.69; 6263.55
//     thrift         20000 x F + 1500 x 15.741068 = 58747.25; 4880.08
//       extra tax 1500 x 0.3109427 = 466.41
//     non-tax        15000 x F + 1000 x 15.741068 = 42092.80; 3496.61
//       extra tax (1000 x 0.0480769 + 1000) x 0.3109427 = 325.89; 792.31
//     lump 0; accumulation 50000 x 0.0830690 = 4153.45
//     other 6000 x (1 - 1.0288462^-10) / 0.0288462 x 0.0830690
//           = 6000 x 8.580654 x 0.0830690 = 4276.72
//     balances 84185.60 + 184112.27 + 75401.69 + 58747.25 + 42092.80 + 0
//              + 50000 = 494539.63
//   spouse, 8 years: F = 1.4559460, (F - 1) / r = 9.483677
//     pension, not adjusted: 4000 x (1 - 1.04^-15) / (.04 x 15)
//              = 4000 x 0.7412258 = 2964.90
//     profit sharing 10000 x F = 14559.46; 1209.44
//     401(k)         20000 x F + 3000 x 9.483677 = 57569.95; 4782.28
//     IRA            8000 x F = 11647.57; 967.55
//     lump 40000 x 0.0830690 = 3322.76; accumulation 0
//     thrift         5000 x F + 500 x 9.483677 = 12021.57; 998.62
//       extra tax 500 x 0.3109427 = 155.47
//     non-tax        10000 x F = 14559.46; 1209.44; other 0
//     balances 14559.46 + 57569.95 + 11647.57 + 40000 + 0 + 12021.57
//              + 14559.46 = 150358.00
//   totals: pensions 15000 + 2964.90 = 17964.90; lump 0 + 3322.76 = 3322.76;
//     profit sharing 6993.22 + 1209.44 = 8202.66; 401(k) 15294.03 + 4782.28 =
//     20076.31; IRA 6263.55 + 967.55 = 7231.10; thrift 4880.08 + 998.62 =
//     5878.70; non-tax 3496.61 + 1209.44 = 4706.05; accumulations 4153.45;
//     other 4276.72
//   tretbal = 494539.63 + 150358.00 = 644897.63
//   estate 50000 x 0.0288462 - 50000 x 0.0830690 = 1442.31 - 4153.45 = -2711.14
//   txdif = 792.31 + 155.47 = 947.78
//
// Social Security:
//   client 52000 + 15000 = 67000, at least 61200: 14388
//   spouse 18000: 6480 + (8868 - 6480) x (18000 - 12000) / (20000 - 12000)
//          = 6480 + 2388 x 0.75 = 8271
//   client aged 55 retiring at 67: (0.045 + 0.0029 x (65 - 55)) x (67 - 65) = 0.148
//   spouse retiring at 60, before 62: -0.25, early
//   both have earnings, so neither gets the spouse's half
//   ssben1 = 14388 x 1.148 = 16517.42; ssben2 = 8271 x 0.75 = 6203.25
//   spouse's pre-62 adjustment (funds to 88, 15 years, .07, own span 88 - 60 = 28):
//     xyrsret = 88 - 62 = 26
//     newsoc = 6203.25 x 26 / 15 = 10752.30
//     socdif = 6203.25 - 10752.30 = -4549.05
//     agedif = 28 - 26 = 2; tborrow = 10752.30 x 2 = 21504.60
//     futlost = (1.07^2 - 1) / .07 x 10752.30 = 2.07 x 10752.30 = 22257.26
//     intlost = (22257.26 - 21504.60) / 1.07^2 = 752.66 / 1.1449 = 657.40
//     futgain = (1.07^26 - 1) / .07 x -4549.05 = 68.676470 x -4549.05 = -312412.69
//     intgain = (-312412.69 - 21504.60) / 1.07^28 = -333917.29 / 6.6488384 = -50221.90
//     ageded2 = (657.40 + 50221.90) x .07 / (1 - 1 / 1.07^15) + (-4549.05)
//             = 3561.55 / 0.6375540 - 4549.05 = 5586.27 - 4549.05 = 1037.22
//   household 16517.42 + 6203.25 - 1037.22 = 21683.45; "Pre62" shows -1037.22
//
// Retirement-year tax:
//   thrift, taxable share: client 1 - (0.8 x 20000 + 1500 x 12) / (4880.08 x 15)
//     = 1 - 34000 / 73201.16 = 0.5355265; spouse 1 - (0.8 x 5000 + 500 x 8)
//     / (998.62 x 15) = 1 - 8000 / 14979.30 = 0.4659297; household
//     (0.5355265 x 4880.08 + 0.4659297 x 998.62) / 5878.70 = 0.5237040
//   non-tax, taxable share: realr3 = (1 + .09 x 0.3109427) / 1.04 - 1 = -0.0115530
//     client 15000 x 1.7567821 + 1000 x (0.9884470^12 - 1) / -0.0115530
//       = 26351.73 + 1000 x 11.266114 = 37617.85; 1 - 37617.85 / (3496.61 x 15)
//       = 1 - 37617.85 / 52449.13 = 0.2827746
//     spouse 10000 x 1.4559460 = 14559.46; 1 - 14559.46 / (1209.44 x 15)
//       = 1 - 14559.46 / 18141.60 = 0.1974547
//     household (0.2827746 x 3496.61 + 0.1974547 x 1209.44) / 4706.05 = 0.2608476
//   agi2 = 17964.90 + 3322.76 + 8202.66 + 5878.70 x 0.5237040 + 4706.05 x 0.2608476
//          + 20076.31 + 7231.10 + 4276.72 + 4153.45 + (-2711.14)
//        = 17964.90 + 3322.76 + 8202.66 + 3078.70 + 1227.56 + 20076.31
//          + 7231.10 + 4276.72 + 4153.45 - 2711.14 = 66823.02
//   benefits 16517.42 + 6203.25 = 22720.67; PI = 66823.02 + 0.5 x 22720.67 = 78183.35
//     above 44000: 0.5 x (78183.35 - 32000) + 0.35 x (78183.35 - 44000)
//     = 23091.68 + 11964.17 = 35055.85, limited to 0.85 x 22720.67 = 19312.57
//     (0.85 x 34183.35 + 11360.34 = 40416.19 is no lower)
//   agi2 = 66823.02 + 19312.57 = 86135.59
//   itemized 8000 (86135.59 is below 114700); standard 6550 + 750 + 1500
//     (both aged, spouse blind) = 8800: ded = 8800
//   trti = 86135.59 - 8800 - 5000 = 72335.59
//   fedtax2 = 5850 + 0.28 x (72335.59 - 39000) = 5850 + 9333.96 = 15183.96
//   state2 = .06 x 15183.96 = 911.04; taxes 15183.96 + 911.04 = 16095.00
//   fed2marg = 0 / 72335.59 + 0.28 = 0.28
//
// Report:
//   funds 21683.45 + 21287.66 + 8202.66 + 20076.31 + 7231.10 + 5878.70 + 4706.05
//         + 4153.45 + 4276.72 - 2711.14 - 16095.00 = 78689.95
//   GAP 78689.95 - 63317.26 = 15372.68
//   pension rows: client 15000 + 0 = 15000; spouse 2964.90 + 3322.76 = 6287.66;
//     household 17964.90 + 3322.76 = 21287.66
// What-if header after the plan:
//   before: 1462.99 / 105099 + 0.3109420 = 0.0139202 + 0.3109420 = 0.3248621
//   after:  911.04 / 72335.59 + 0.28 = 0.0125946 + 0.28 = 0.2925946

const Screen& income_screen() {
  static const Screen s = screen_of({
      {1, {{3, "ENTER INCOME & TAX DATA"}}},
      {2, {{5, "Salary/Wages"}, {65, "52000  "}}},
      {3, {{5, "Self Employment Income"}, {65, "15000  "}}},
      {4, {{5, "Age"}, {65, "55"}}},
      {5, {{5, "If Not Now Working, Prior Annual Wages"}, {65, "0      "}}},
      {6, {{5, "Exempt from Social Security (y/n)?"}, {65, "n  "}}},
      {7, {{5, "Blind (y/n)?"}, {65, "n  "}}},
      {8, {{5, "Spouse's Salary/Wages"}, {65, "18000  "}}},
      {9, {{5, "Spouse's Self-Employment Income"}, {65, "0      "}}},
      {10, {{5, "Spouse's Age"}, {65, "52"}}},
      {11, {{5, "If Not Now Working, Prior Annual Wages"}, {65, "0      "}}},
      {12, {{5, "Exempt from Social Security (y/n)?"}, {65, "n  "}}},
      {13, {{5, "Spouse Blind (y/n)?"}, {65, "y  "}}},
      {15, {{5, "Other Income (Taxable)"}, {65, "35000  "}}},
      {16, {{5, "Other Income (Non-Taxable)"}, {65, "1200   "}}},
      {17, {{5, "Number of Tax Exemptions"}, {65, "2      "}}},
      {18, {{5, "Adjustments to Income (-)"}, {65, "-2000  "}}},
      {19, {{5, "Itemized Deductions"}, {65, "8000   "}}},
      {20, {{5, "Credits & Other (Excluding FICA)"}, {65, "-300   "}}},
      {21, {{5, "State and Local Taxes % of Fed (.xx)"}, {65, ".06    "}}},
      {22, {{5, "Annual Savings and Investments"}, {65, "4000   "}}},
      {23, {{3, "Any changes (y/n)?"}}},
  });
  return s;
}

// The fund form as it is printed and logged: with hardcopy on, its title has
// been blanked for the printout, the two column headings stay.
Screen fund_screen(const std::string& total) {
  return screen_of({
      {1, {{55, "CLIENT"}, {65, "SPOUSE"}}},
      {2, {{5, "1. Annual Pension Benefit"}, {55, "15000  "}, {65, "4000   "}}},
      {3, {{10, "OR ... Lump Sum Pension Benefit"}, {55, "0      "}, {65, "40000  "}}},
      {4, {{5, "2. Profit Sharing Contributory - Balance"}, {55, "30000  "}, {65, "10000  "}}},
      {5, {{36, "- Annual Contrib."}, {55, "2000   "}, {65, "0      "}}},
      {6, {{5, "3. 401(k)/Deferred Compensation - Balance"}, {55, "60000  "}, {65, "20000  "}}},
      {7, {{37, "- Annual Contrib."}, {55, "5000   "}, {65, "3000   "}}},
      {8, {{5, "4. IRA, Keogh, TSA & Tax Defer - Balance"}, {55, "25000  "}, {65, "8000   "}}},
      {9, {{36, "- Annual Contrib."}, {55, "2000   "}, {65, "0      "}}},
      {10, {{5, "5. Thrift & Earnings Tax Defer - Balance"}, {55, "20000  "}, {65, "5000   "}}},
      {11, {{36, "- Annual Contrib."}, {55, "1500   "}, {65, "500    "}}},
      {12, {{5, "6. Non-Tax-Deferred Investment - Balance"}, {55, "15000  "}, {65, "10000  "}}},
      {13, {{36, "- Annual Contrib."}, {55, "1000   "}, {65, "0      "}}},
      {14,
       {{5, "7. Insurance/Other Accumulations at Retirement"}, {55, "50000  "}, {65, "0      "}}},
      {15, {{5, "8. Other Income After Retirement - Per Year"}, {55, "6000   "}, {65, "0      "}}},
      {16, {{38, "- No.of Years"}, {55, "10"}, {65, "0 "}}},
      {18, {{3, "AGE AT RETIREMENT"}, {55, "67"}, {65, "60"}}},
      {20, {{3, "ESTATE"}}},
      {21, {{5, "Total funds available at retirement: $ "}, {50, total}}},
      {22, {{5, "Estate Provision"}, {65, "50000  "}}},
      {23, {{3, "Any changes (y/n)?"}}},
  });
}

const Screen& assumptions_screen() {
  static const Screen s = screen_of({
      {3, {{7, "ASSUMPTIONS"}}},
      {12, {{5, "Retirement Spending Percentage"}, {65, ".75    "}}},
      {13, {{5, "Social Security Confidence Percentage"}, {65, "1.0    "}}},
      {14, {{5, "Funds Last Until Client Age:"}, {65, "88"}}},
      {15, {{5, "Annual Investment Return"}, {65, ".09    "}}},
      {16, {{5, "Annual Inflation Rate"}, {65, ".04    "}}},
      {17, {{5, "Post-Retirement Investment Return"}, {65, ".07    "}}},
      {18, {{5, "Client Pension Cost of Living Adjustment (y/n)?"}, {65, "y      "}}},
      {19, {{5, "Spouse Pension Cost of Living Adjustment (y/n)?"}, {65, "n      "}}},
      {21, {{3, "Would you like to make any changes (y/n)?"}, {65, "n"}}},
  });
  return s;
}

// The figures of the working above, "%8.0f" each.
const Screen& report_screen() {
  static const Screen s = screen_of({
      {1, {{3, "RETIREMENT NEEDS"}}},
      {2, {{15, "Total Annual Income"}, {65, "  121200"}}},
      {3, {{10, "Estimated Federal Taxes"}, {65, "   24383"}}},
      {4, {{10, "Estimated State Taxes"}, {65, "    1463"}}},
      {5, {{10, "FICA/Social Security Taxes"}, {65, "    6931"}}},
      {6, {{10, "Savings & Investments"}, {65, "    4000"}}},
      {7, {{15, "Spendable Income"}, {65, "   84423"}}},
      {8, {{15, "Estimated Retirement Needs at:"}, {48, ".75    "}, {65, "   63317"}}},
      {9, {{5, "RETIREMENT FUNDS"}, {45, "CLIENT"}, {55, "SPOUSE"}, {65, "TOTAL"}}},
      {10,
       {{10, "Social Security"},
        {28, "Pre62"},
        {34, "   -1037"},
        {45, "   16517"},
        {55, "    6203"},
        {65, "   21683"}}},
      {11, {{10, "Pension Plans"}, {45, "   15000"}, {55, "    6288"}, {65, "   21288"}}},
      {12,
       {{10, "Profit Sharing / Contrib. Plans"},
        {45, "    6993"},
        {55, "    1209"},
        {65, "    8203"}}},
      {13,
       {{10, "401(k) / Deferred Compensation"},
        {45, "   15294"},
        {55, "    4782"},
        {65, "   20076"}}},
      {14,
       {{10, "IRA, Keogh, TSA (Tax Deferred)"},
        {45, "    6264"},
        {55, "     968"},
        {65, "    7231"}}},
      {15,
       {{10, "Thrift, Non-IRA (Principal Taxed)"},
        {45, "    4880"},
        {55, "     999"},
        {65, "    5879"}}},
      {16,
       {{10, "Non-Tax-Deferred Investments"},
        {45, "    3497"},
        {55, "    1209"},
        {65, "    4706"}}},
      {17,
       {{10, "Insurance & Other Accumulations"},
        {45, "    4153"},
        {55, "       0"},
        {65, "    4153"}}},
      {18, {{10, "Income After Retirement"}, {45, "    4277"}, {55, "       0"}, {65, "    4277"}}},
      {19, {{15, "Estate Adjustment"}, {65, "   -2711"}}},
      {20, {{15, "Estimated Taxes"}, {65, "   16095"}}},
      {21, {{15, "Annual Retirement Funds until Client age: "}, {57, "88"}, {65, "   78690"}}},
      {22,
       {{3, "Fully tax deferred would save $"},
        {34, "     948"},
        {43, "tax annually"},
        {58, "GAP"},
        {63, "   15373"}}},
  });
  return s;
}

// Printouts of the plans phase, as the flow lays them out.
std::string income_printout() {
  return "QUILLMERE" + std::string(39, ' ') + "RETIREMENT DATA INPUT\r\n" +
         "        PLANNER\r\n\r\n" + "INCOME & TAX DATA\r\n" +
         printed_rows(income_screen(), 2, 22) + "\r\n";
}
std::string fund_printout() {
  return "RETIREMENT FUND DATA\r\n" + printed_rows(fund_screen("  642718"), 1, 22) + "\f";
}
// The assumptions printout covers all eight items (rows 12 to 19), with no
// form feed after it.
std::string assumptions_printout() {
  return "         QUILLMERE\r\n         PLANNER\r\n\r\n\r\n\r\n" + std::string(48, ' ') +
         "RETIREMENT ASSUMPTIONS\r\n\r\n" + printed_rows(assumptions_screen(), 12, 19);
}
std::string report_printout() {
  return "\n\n\n\n" + std::string(48, ' ') + "RETIREMENT COMPARISON\r\n" +
         printed_rows(report_screen(), 1, 23) + "\f";
}

// Files in the order of their record lines.
const char* const kIncomeFile =
    "SMIT FILE \n"
    "55|n  |52|n  |52000  |15000  |18000  |0      |-2000  |2      |8000   |n  |y  |"
    "35000  |-300   |1200   |.06    |4000   |0      |0      |\n";
const char* const kFundFile =
    "SMIT FILE \n"
    "15000  |0      |30000  |2000   |60000  |5000   |25000  |2000   |20000  |1500   |"
    "15000  |1000   |50000  |6000   |10|"
    "4000   |40000  |10000  |0      |20000  |3000   |8000   |0      |5000   |500    |"
    "10000  |0      |0      |0      |0 |"
    "50000  |67|60|\n";
const char* const kAssumptionsFile =
    "SMIT FILE \n"
    ".75    |1.0    |88|.09    |.04    |.07    |y      |n      |\n";
// need5, the assumptions, the change items and ages, estate; the change
// items as the phase's entry set them.
const char* const kWhatIfFile =
    "SMIT FILE \n"
    "0|.75    |1.0    |88|.09    |.04    |.07    |0|67|60|0|0|y      |n      |50000  |\n";

class HouseholdReport : public ScratchDir {
 protected:
  int run() { return run_program(); }

  // The screen log cut into screens of 24 lines; false if it does not split
  // into whole screens of 80-character lines.
  static bool log_screens(std::vector<std::vector<std::string>>& out) {
    std::istringstream in(file_text("retdump"));
    for (std::string line; std::getline(in, line);) {
      if (line.size() != 80) return false;
      if (out.empty() || out.back().size() == 24) out.emplace_back();
      out.back().push_back(line);
    }
    return !out.empty() && out.back().size() == 24;
  }
  // Window rows 1 to 23 of a logged screen against the expected ones.
  static void expect_logged(const std::vector<std::string>& logged, const Screen& expected,
                            const char* name) {
    for (int r = 1; r <= 23; ++r) {
      EXPECT_EQ(logged.at(r), expected.at(r - 1)) << name << ", window row " << r;
    }
  }
  // The what-if header of a logged screen: the rates and taxes of the plan
  // just reported.
  static void expect_whatif_header(const std::vector<std::string>& logged) {
    EXPECT_EQ(logged.at(2), row_of({{1, "PRE-RETIRE: Real Rate -0.0481 Tax Rate -0.3249 Extra "
                                        "Annual Taxes -     948"}}));
    EXPECT_EQ(logged.at(3), row_of({{1, "POST-RETIRE: Real Rate -0.0288 Tax Rate -0.2926 "
                                        "Pre-Estate Balance -  644898"}}));
  }
};

TEST_F(HouseholdReport, EveryFigureFileLogAndPrintoutOfThePass) {
  m().type(kTitle + kIncome + kFunds + kAssumptions + kReportKey + kNoWhatIf + kExit);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(m().keys_left(), 0u);

  EXPECT_EQ(file_text("SMIT10"), kIncomeFile);
  EXPECT_EQ(file_text("SMIT11"), kFundFile);
  EXPECT_EQ(file_text("SMIT13"), kAssumptionsFile);
  EXPECT_EQ(file_text("SMIT12"), kWhatIfFile);

  // Income form, fund form, assumptions form, report, then the what-if form.
  std::vector<std::vector<std::string>> log;
  ASSERT_TRUE(log_screens(log)) << file_text("retdump");
  ASSERT_EQ(log.size(), 5u);
  expect_logged(log[0], income_screen(), "income form");
  expect_logged(log[1], fund_screen("  642718"), "fund form");
  expect_logged(log[2], assumptions_screen(), "assumptions form");
  expect_logged(log[3], report_screen(), "report");
  // The what-if header shows the plan just reported.
  expect_whatif_header(log[4]);

  const std::string expected =
      income_printout() + fund_printout() + assumptions_printout() + report_printout();
  const std::string& printed = m().printer_port().bytes;
  EXPECT_EQ(printed, expected);
  // On a mismatch, the first differing byte and its surroundings.
  if (printed != expected) {
    std::size_t i = 0;
    while (i < printed.size() && i < expected.size() && printed[i] == expected[i]) ++i;
    ADD_FAILURE() << "printer bytes differ from byte " << i << ": got \""
                  << printed.substr(i > 40 ? i - 40 : 0, 120) << "\" expected \""
                  << expected.substr(i > 40 ? i - 40 : 0, 120) << "\"";
  }
}

TEST_F(HouseholdReport, PrinterOffLineAtTheAssumptionsDropsThePrintoutsNotTheReport) {
  // The income and fund printouts go through, then the printer goes off line
  // before the assumptions printout checks it.
  m().printer_port().fail_after(static_cast<int>(income_printout().size() + fund_printout().size()),
                                pc::kPrnTimeout);
  m().type(kTitle + kIncome + kFunds + kAssumptions + kReportKey + kNoWhatIf + kExit);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(m().keys_left(), 0u);

  EXPECT_EQ(m().printer_port().bytes, income_printout() + fund_printout());
  EXPECT_EQ(m().printer_port().titles,
            std::vector<std::string>{"SMIT income and tax form, retirement fund data"});
  EXPECT_EQ(forms_state.hard1, 'n');
  EXPECT_EQ(file_text("SMIT11"), kFundFile);
  EXPECT_EQ(file_text("SMIT13"), kAssumptionsFile);
  EXPECT_EQ(file_text("SMIT12"), kWhatIfFile);

  // Only the printouts were dropped: the assumptions form and the report,
  // with the figures worked out by hand, reached the log, and the what-if
  // header shows the plan just reported.
  std::vector<std::vector<std::string>> log;
  ASSERT_TRUE(log_screens(log)) << file_text("retdump");
  ASSERT_EQ(log.size(), 5u);
  expect_logged(log[0], income_screen(), "income form");
  expect_logged(log[1], fund_screen("  642718"), "fund form");
  expect_logged(log[2], assumptions_screen(), "assumptions form");
  expect_logged(log[3], report_screen(), "report");
  expect_whatif_header(log[4]);
}

TEST_F(HouseholdReport, NoPrinterStateChangesAFigure) {
  // Without hardcopy, with the printer off line from the start, and with it
  // going off line at the assumptions check: the same report on the screen
  // and in the log, and the what-if phase starts from it.
  struct Case {
    const char* name;
    const char* hardcopy;
    int good_sends;  // -1: never fails
  };
  const int both = static_cast<int>(income_printout().size() + fund_printout().size());
  const Case cases[] = {
      {"no hardcopy", "n", -1},
      {"printer off line", "y", 0},
      {"off line at the assumptions", "y", both},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    std::filesystem::remove("retdump");
    if (c.good_sends >= 0) m().printer_port().fail_after(c.good_sends, pc::kPrnTimeout);
    m().type(std::string("smit") + c.hardcopy + kIncome + kFunds + kAssumptions + kReportKey +
             kNoWhatIf + kExit);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(m().keys_left(), 0u);
    EXPECT_EQ(forms_state.hard1, 'n');
    std::vector<std::vector<std::string>> log;
    ASSERT_TRUE(log_screens(log)) << file_text("retdump");
    ASSERT_EQ(log.size(), 5u);
    expect_logged(log[3], report_screen(), "report");
    expect_whatif_header(log[4]);
  }
}

}  // namespace
