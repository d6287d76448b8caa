// An auditor's independent pass through the what-if phase: a married couple
// filing jointly, both working, whose itemized deductions beat the standard
// deduction, typed in from the title screen; the plan's report, then two
// what-if cycles that change the retirement ages, the confidence, the
// returns, inflation, the estate and the contributions. Every figure of the
// needs block, the funds table, the GAP and the what-if header is checked at
// its row and column against the working below, done by hand with each named
// value held in single precision.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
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
// Income: client 58, wages 78000; spouse 56, wages 41000 and self-employment
// 6000; other taxable income 4500, three exemptions, adjustments -1500,
// itemized deductions 21000, credits -400, state tax .08 of the federal tax,
// savings 9000.
const std::string kTitle =
    "smit"
    "n";
const std::string kIncome =
    "n"             // Use previous data
    "78000{Enter}"  // sal
    "{Enter}"       // self
    "58"            // age
    "{Enter}"       // nwork
    "{Enter}"       // ss
    "{Enter}"       // blind
    "41000{Enter}"  // ssal
    "6000{Enter}"   // sself
    "56"            // sage
    "{Enter}"       // snwork
    "{Enter}"       // sss
    "{Enter}"       // sblind
    "4500{Enter}"   // othrt
    "{Enter}"       // othrn
    "3{Enter}"      // exemp
    "-1500{Enter}"  // inadj
    "21000{Enter}"  // ided
    "-400{Enter}"   // cred
    ".08{Enter}"    // state
    "9000{Enter}"   // saved
    "n";            // Any changes
// Funds: the client retires at 64 with a pension (no cost-of-living
// adjustment), profit sharing, 401(k), IRA, thrift and non-tax-deferred
// savings; the spouse at 66 with a lump sum, 401(k), IRA, non-tax-deferred
// savings, an accumulation and other income for 8 years. No estate.
const std::string kFunds =
    "n"             // Use previous data
    "12000{Enter}"  // pension
    "{Enter}"       // lump
    "40000{Enter}"  // psbal
    "3000{Enter}"   // pscont
    "90000{Enter}"  // defbal
    "6000{Enter}"   // defcont
    "20000{Enter}"  // selbal
    "2000{Enter}"   // selcont
    "15000{Enter}"  // thrbal
    "1200{Enter}"   // thrcont
    "30000{Enter}"  // taxbal
    "2500{Enter}"   // taxcont
    "{Enter}"       // accum
    "{Enter}"       // othin
    "{Enter}"       // othyrs
    "64"            // agee1
    "{Enter}"       // spension
    "25000{Enter}"  // slump
    "{Enter}"       // spsbal
    "{Enter}"       // spscont
    "35000{Enter}"  // sdefbal
    "4000{Enter}"   // sdefcont
    "12500{Enter}"  // sselbal
    "1000{Enter}"   // sselcont
    "{Enter}"       // sthrbal
    "{Enter}"       // sthrcont
    "8000{Enter}"   // staxbal
    "500{Enter}"    // staxcont
    "20000{Enter}"  // saccum
    "3000{Enter}"   // sothin
    "8{Enter}"      // sothyrs
    "66"            // agee2
    "n"             // ENTER ESTATE
    "n";            // Any changes
const std::string kAssumptions =
    ".80{Enter}"   // spend
    "{Enter}"      // confid 1.0
    "92"           // retyrs
    ".085{Enter}"  // invret
    ".035{Enter}"  // inflate
    ".065{Enter}"  // invret1
    "{Enter}"      // cola n
    "y{Enter}"     // scola
    "n"            // Would you like to make any changes
    "x";           // the report's key
// Cycle 1: spendable +2500, spending .85, retiring at 67 and 65, confidence
// .8, estate 60000, returns .09 and .06, inflation .03, contributions IRA
// +1000, thrift -200, non-tax-deferred +500, the client's pension adjusted.
const std::string kCycle1 =
    "y{Enter}"      // Would you like to make any changes
    "n"             // HARDCOPY
    "n"             // Use Prior Data
    "2500{Enter}"   // 1  need5
    ".85{Enter}"    // 2  spend
    "67"            // 3a agee1
    "65"            // 3b agee2
    ".8{Enter}"     // 4  confid
    "{Enter}"       // 5  retyrs 92
    "60000{Enter}"  // 6  estate
    ".09{Enter}"    // 7a invret
    ".03{Enter}"    // 7b inflate
    ".06{Enter}"    // 7c invret1
    "1000{Enter}"   // 8a addtl
    "-200{Enter}"   // 8b addtl1
    "500{Enter}"    // 8c addtl2
    "y{Enter}"      // 9a cola
    "{Enter}"       // 9b scola y
    "x";            // Press any key to continue
// Cycle 2 (Enter keeps the "y"): spendable -3000, both retire before 62
// (60 and 61), confidence .75, funds to 88, returns .07 and .05, inflation
// .045, IRA -500, thrift still -200, non-tax-deferred 0, no adjustments.
const std::string kCycle2 =
    "{Enter}"       // Would you like to make any changes
    "n"             // HARDCOPY
    "-3000{Enter}"  // 1  need5
    "{Enter}"       // 2  spend .85
    "60"            // 3a agee1
    "61"            // 3b agee2
    ".75{Enter}"    // 4  confid
    "88"            // 5  retyrs
    "{Enter}"       // 6  estate 60000
    ".07{Enter}"    // 7a invret
    ".045{Enter}"   // 7b inflate
    ".05{Enter}"    // 7c invret1
    "-500{Enter}"   // 8a addtl
    "{Enter}"       // 8b addtl1 -200
    "0{Enter}"      // 8c addtl2
    "n{Enter}"      // 9a cola
    "n{Enter}"      // 9b scola
    "x";            // Press any key to continue
const std::string kEnd =
    "n{Enter}"
    "e";

// ---------------------------------------------------------------------------
// Needs phase (the same in every cycle):
//   status 2 (spouse's age above 0), two exemptions
//   agi2 = 78000 + 0 + 41000 + 6000 + 4500 - 1500 = 128000
//   xded = 0.03 x (128000 - 114700) = 399; ded1 = 21000 - 399 = 20601
//   standard 6550 + 0 + 0 = 6550 < 20601, so ded = 20601
//   128000 is below 172050: no exemption lost
//   trti1 = 128000 - 20601 - 5000 = 102399
//   fedtaxa = 21320 + 0.31 x (102399 - 94250) = 21320 + 2526.19 = 23846.19
//   fedtax1 = -400 + 23846.19 = 23446.19
//   fed1marg = 399 / 102399 + 0.31 = 0.0038965 + 0.31 = 0.3138965
//   state1 = .08 x 23446.19 = 1875.70
// Payroll:
//   client 78000 above 61200, wages alone: 61200 x .062 = 3794.40,
//     78000 x .0145 = 1131; 4925.40
//   spouse 41000 + 6000 = 47000: 41000 x .062 + 6000 x .124 = 2542 + 744 = 3286,
//     41000 x .0145 + 6000 x .029 = 594.50 + 174 = 768.50; 4054.50
//   stax = 4925.40 + 4054.50 = 8979.90
// Needs block of the plan (spending .80):
//   income 78000 + 41000 + 0 + 6000 + 4500 + 0 = 129500
//   spendable 129500 - 23446.19 - 1875.70 - 8979.90 - 9000 = 86198.22
//   needs .80 x 86198.22 = 68958.58
// Header, before retirement (every cycle): 1875.70 / 102399 + 0.3138965
//   = 0.0183175 + 0.3138965 = 0.3322141
// margtax (every cycle) = 0.3138965 x (.08 + 23446.19) / 23446.19 = 0.3138976
// Social Security table benefits:
//   client 78000, at least 61200: 14388
//   spouse 47000: 13476 + (14388 - 13476) x (47000 - 44000) / (61200 - 44000)
//     = 13476 + 912 x 0.1744186 = 13635.07
//   both have earnings: no spouse's half.
//
// THE PLAN: invret .085, inflate .035, invret1 .065, funds to 92.
//   realrate = 1.085 / 1.035 - 1 = 0.0483092; realr2 = 1.065 / 1.035 - 1 = 0.0289855
//   annmult = 0.0289855 / (1 - 1.0289855^-15) = 0.0289855 / 0.3485799 = 0.0831531
//   client, 64 - 58 = 6 years: F = 1.3271999, (F - 1) / r = 6.773037
//     pension 12000 x (1 - 1.035^-15) / (.035 x 15) = 12000 x 0.7678274 = 9213.93
//     profit sharing 40000 F + 3000 x 6.773037 = 73407.11; x annmult = 6104.03
//     401(k)         90000 F + 6000 x 6.773037 = 160086.20; 13311.67
//     IRA            20000 F + 2000 x 6.773037 = 40090.07; 3333.61
//     thrift         15000 F + 1200 x 6.773037 = 28035.64; 2331.25
//     non-tax        30000 F + 2500 x 6.773037 = 56748.59; 4718.82
//     balances 358367.63; extra tax 1200 x 0.3138976
//       + (2500 x 0.0483092 + 2500) x 0.3138976 = 376.68 + 822.65 = 1199.33
//   spouse, 66 - 56 = 10 years: F = 1.6028537, (F - 1) / r = 12.479071
//     401(k) 35000 F + 4000 x 12.479071 = 106016.16; 8815.57
//     IRA    12500 F + 1000 x 12.479071 = 32514.74; 2703.70
//     lump 25000 x annmult = 2078.83; accumulation 20000 x annmult = 1663.06
//     non-tax 8000 F + 500 x 12.479071 = 19062.37; 1585.09
//       extra tax (500 x 0.0483092 + 500) x 0.3138976 = 164.53
//     other 3000 x (1 - 1.0289855^-8) / 0.0289855 x annmult
//       = 3000 x 7.049830 x 0.0831531 = 1758.65
//     balances 106016.16 + 32514.74 + 25000 + 20000 + 19062.37 = 202593.27
//   tretbal = 358367.63 + 202593.27 = 560960.88; txdif = 1199.33 + 164.53 = 1363.86
//   benefits: client at 64: 1 + (64 - 65) / 15 = 0.9333333, 14388 x that = 13428.80
//     spouse aged 56 at 66: (0.045 + 0.0029 x 9) x 1 = 0.0711,
//     13635.07 x 1.0711 = 14604.52; nobody before 62
//   retirement tax:
//     thrift share 1 - (0.8 x 15000 + 1200 x 6) / (2331.25 x 15) = 1 - 19200 / 34968.76
//       = 0.4509386 (the spouse has no thrift)
//     realr3 = (1 + .085 x 0.3138976) / 1.035 - 1 = -0.0080374
//     non-tax at retirement: client 30000 F + 2500 x (0.9919626^6 - 1) / -0.0080374
//       = 39815.99 + 18701.81 = 54517.80, share 1 - 54517.80 / (4718.82 x 15)
//       = 0.2297822; spouse 8000 F + 500 x (0.9919626^10 - 1) / -0.0080374
//       = 12822.83 + 4822.98 = 17645.81, share 1 - 17645.81 / (1585.09 x 15)
//       = 0.2578442; household (0.2297822 x 4718.82 + 0.2578442 x 1585.09)
//       / 6303.92 = 0.2368383
//     agi2 = 9213.93 + 2078.83 + 6104.03 + 2331.25 x 0.4509386 + 6303.92 x 0.2368383
//       + 22127.24 + 6037.32 + 1758.65 + 1663.06 + 0 = 51527.31
//     benefits 28033.32: PI = 51527.31 + 14016.66 = 65543.97 above 44000:
//       0.5 x 33543.97 + 0.35 x 21543.97 = 16771.99 + 7540.39 = 24312.38,
//       limited to 0.85 x 28033.32 = 23828.32 (L = 18312.38 + 14016.66 is higher)
//     agi2 = 51527.31 + 23828.32 = 75355.64; itemized 21000 beats 6550 + 750 + 750
//     trti2 = 75355.64 - 21000 - 5000 = 49355.64
//     fedtax2 = 5850 + 0.28 x 10355.64 = 8749.58; state2 = .08 x that = 699.97
//     fed2marg = 0.28; header 699.97 / 49355.64 + 0.28 = 0.2941821
//   funds 13428.80 + 14604.52 + 9213.93 + 2078.83 + 6104.03 + 22127.24 + 6037.32
//     + 2331.25 + 6303.92 + 1663.06 + 1758.65 + 0 - 9449.55 = 76201.99
//   GAP 76201.99 - 68958.58 = 7243.42
//
// CYCLE 1: invret .09, inflate .03, invret1 .06; ages 67 and 65; confidence
// .8; estate 60000; IRA 2000 + 1000 = 3000, thrift 1200 - 200 = 1000,
// non-tax 2500 + 500 = 3000; client's pension adjusted.
//   spendable 86198.22 + 2500 = 88698.22; needs .85 x that = 75393.48
//   realrate = 1.09 / 1.03 - 1 = 0.0582524; realr2 = 1.06 / 1.03 - 1 = 0.0291262
//   annmult = 0.0291262 / 0.3499146 = 0.0832381
//   both 9 years: F = 1.6645754, (F - 1) / r = 11.408544
//   client: pension 12000; profit sharing 40000 F + 3000 x 11.408544 = 100808.65,
//     8391.12; 401(k) 90000 F + 6000 x 11.408544 = 218263.05, 18167.79;
//     IRA 20000 F + 3000 x 11.408544 = 67517.14, 5620.00; thrift 15000 F
//     + 1000 x 11.408544 = 36377.18, 3027.97; non-tax 30000 F + 3000 x 11.408544
//     = 84162.89, 7005.56; balances 507128.88;
//     extra tax 1000 x 0.3138976 + (3000 x 0.0582524 + 3000) x 0.3138976
//     = 313.90 + 996.55 = 1310.45
//   spouse: 401(k) 35000 F + 4000 x 11.408544 = 103894.31, 8647.96;
//     IRA 12500 F + 1000 x 11.408544 = 32215.74, 2681.58; lump 25000 x annmult
//     = 2080.95; accumulation 1664.76; non-tax 8000 F + 500 x 11.408544 =
//     19020.88, 1583.26, extra tax (500 x 0.0582524 + 500) x 0.3138976 = 166.09;
//     other 3000 x 7.045639 x 0.0832381 = 1759.40; balances 200130.92
//   tretbal = 707259.81; txdif = 1476.54
//   estate 60000 x 0.0291262 - 60000 x 0.0832381 = 1747.57 - 4994.28 = -3246.71
//   benefits: client aged 58 at 67: (0.045 + 0.0029 x 7) x 2 = 0.1306,
//     14388 x 1.1306 x .8 = 13013.66; spouse at 65 keeps 13635.07, x .8 = 10908.06
//   retirement tax:
//     thrift share 1 - (12000 + 1000 x 9) / (3027.97 x 15) = 1 - 21000 / 45419.48
//       = 0.5376434
//     realr3 = (1 + .09 x 0.3138976) / 1.03 - 1 = -0.0016983
//     client non-tax 30000 F + 3000 x (0.9983017^9 - 1) / -0.0016983
//       = 49937.26 + 26817.31 = 76754.57, share 1 - 76754.57 / 105083.33
//       = 0.2695838; spouse 8000 F + 500 x 8.938872 = 17786.15, share
//       1 - 17786.15 / 23748.91 = 0.2510750; household 0.2661719
//     agi2 = 12000 + 2080.95 + 8391.12 + 3027.97 x 0.5376434 + 8588.82 x 0.2661719
//       + 26815.75 + 8301.57 + 1759.40 + 1664.76 - 3246.71 = 61680.91
//     benefits 23921.72: PI = 61680.91 + 11960.86 = 73641.76:
//       0.5 x 41641.76 + 0.35 x 29641.76 = 20820.88 + 10374.62 = 31195.50,
//       limited to 0.85 x 23921.72 = 20333.46
//     agi2 = 82014.36; trti2 = 82014.36 - 21000 - 5000 = 56014.36
//     fedtax2 = 5850 + 0.28 x 17014.36 = 10614.02; state2 = 849.12
//     header 849.12 / 56014.36 + 0.28 = 0.2951590
//   funds 23921.72 + 14080.95 + 8391.12 + 26815.75 + 8301.57 + 3027.97
//     + 8588.82 + 1664.76 + 1759.40 - 3246.71 - 11463.14 = 81842.20
//   GAP 81842.20 - 75393.48 = 6448.71
//
// CYCLE 2: invret .07, inflate .045, invret1 .05; ages 60 and 61;
// confidence .75; funds to 88; estate 60000; IRA 1500, thrift 1000,
// non-tax 2500; no pension adjusted.
//   spendable 86198.22 - 3000 = 83198.22; needs .85 x that = 70718.48
//   realrate = 1.07 / 1.045 - 1 = 0.0239234; realr2 = 1.05 / 1.045 - 1 = 0.0047847
//   annmult = 0.0047847 / 0.0690961 = 0.0692469
//   client 2 years: F = 1.0484192, (F - 1) / r = 2.023923
//     pension 12000 x 0.7159697 = 8591.64; profit sharing 40000 F + 6071.77
//     = 48008.54, 3324.44; 401(k) 94357.73 + 12143.54 = 106501.27, 7374.88;
//     IRA 20968.38 + 3035.88 = 24004.27, 1662.22; thrift 15726.29 + 2023.92
//     = 17750.21, 1229.15; non-tax 31452.58 + 5059.81 = 36512.39, 2528.37;
//     extra tax 313.90 + (2500 x 0.0239234 + 2500) x 0.3138976 = 1117.42
//   spouse 5 years: F = 1.1254791, (F - 1) / r = 5.245027
//     401(k) 39391.77 + 20980.11 = 60371.88, 4180.57; IRA 14068.49 + 5245.03
//     = 19313.52, 1337.40; lump 1731.17; accumulation 1384.94; non-tax
//     9003.83 + 2622.51 = 11626.35, 805.09, extra tax 160.70; other
//     3000 x 7.830463 x 0.0692469 = 1626.71
//   tretbal = 232776.67 + 136311.73 = 369088.41; txdif = 1278.12
//   estate 60000 x 0.0047847 - 60000 x 0.0692469 = 287.08 - 4154.82 = -3867.73
//   benefits: client at 60 takes 0.8: 14388 x 0.8 = 11510.40; spouse at 61
//     0.75: 13635.07 x 0.75 = 10226.30; both early (Pre62)
//   client's levelling (E 88, Y 15, r .05): xyrsret 26, newsoc 11510.40 x 26 / 15
//     = 19951.36, socdif -8440.96, agedif 15 - 26 = -11, tborrow -219464.97,
//     futlost (1.05^-11 - 1) / .05 x 19951.36 = -8.306414 x 19951.36 = -165724.27,
//     intlost (-165724.27 + 219464.97) / 0.584679 = 91914.84,
//     futgain 51.113454 x -8440.96 = -431446.66,
//     intgain (-431446.66 + 219464.97) / 2.078928 = -101966.81,
//     ageded1 (91914.84 + 101966.81) x 0.0963423 - 8440.96 = 10238.04
//   spouse's levelling, own span 88 - 61 = 27: newsoc 10226.30 x 26 / 15
//     = 17725.59, socdif -7499.29, agedif 1, tborrow 17725.59, futlost
//     17725.59, intlost 0, futgain 51.113454 x -7499.29 = -383314.53,
//     intgain (-383314.53 - 17725.59) / 1.05^27 = -401040.12 / 3.733456
//     = -107417.92, ageded2 107417.92 x 0.0963423 - 7499.29 = 2849.60
//   ageded = 13087.64; benefits x .75: 8632.80 and 7669.73
//   retirement tax:
//     thrift share 1 - (12000 + 1000 x 2) / (1229.15 x 15) = 0.2406661
//     realr3 = (1 + .07 x 0.3138976) / 1.045 - 1 = -0.0220356
//     client non-tax 31452.58 + 2500 x 1.977963 = 36397.49, share
//       1 - 36397.49 / 37925.56 = 0.0402912; spouse 9003.83 + 500 x 4.784452
//       = 11396.06, share 1 - 11396.06 / 12076.33 = 0.0563311; household
//       0.0441651
//     agi2 = 8591.64 + 1731.17 + 3324.44 + 1229.15 x 0.2406661 + 3333.46 x 0.0441651
//       + 11555.45 + 2999.62 + 1626.71 + 1384.94 - 3867.73 = 27789.28
//     benefits 16302.53: PI = 27789.28 + 8151.26 = 35940.54, from 32000 to 44000:
//       0.5 x 3940.54 = 1970.27 (below 8151.26)
//     agi2 = 29759.54; trti2 = 29759.54 - 21000 - 5000 = 3759.54
//     fedtax2 = .15 x 3759.54 = 563.93; state2 = 45.11
//     header 45.11 / 3759.54 + 0.15 = 0.1620000
//   funds 16302.53 - 13087.64 = 3214.89 + 10322.81 + 3324.44 + 11555.45 + 2999.62
//     + 1229.15 + 3333.46 + 1384.94 + 1626.71 - 3867.73 - 609.05 = 34514.70
//   GAP 34514.70 - 70718.48 = -36203.80

const ReportFigures kPlan = {
    "plan",
    {"  129500", "   23446", "    1876", "    8980", "    9000", "   86198", "   68959"},
    ".80    ",
    {"   13429", "    9214", "    6104", "   13312", "    3334", "    2331", "    4719", "       0",
     "       0"},
    {"   14605", "    2079", "       0", "    8816", "    2704", "       0", "    1585", "    1663",
     "    1759"},
    {"   28033", "   11293", "    6104", "   22127", "    6037", "    2331", "    6304", "    1663",
     "    1759"},
    "       0",
    "    9450",
    "   76202",
    "92",
    "    1364",
    "    7243",
    "",
};

const ReportFigures kCycle1Report = {
    "cycle 1",
    {"", "", "", "", "", "   88698", "   75393"},
    ".85    ",
    {"   13014", "   12000", "    8391", "   18168", "    5620", "    3028", "    7006", "       0",
     "       0"},
    {"   10908", "    2081", "       0", "    8648", "    2682", "       0", "    1583", "    1665",
     "    1759"},
    {"   23922", "   14081", "    8391", "   26816", "    8302", "    3028", "    8589", "    1665",
     "    1759"},
    "   -3247",
    "   11463",
    "   81842",
    "92",
    "    1477",
    "    6449",
    "",
};

const ReportFigures kCycle2Report = {
    "cycle 2",
    {"", "", "", "", "", "   83198", "   70718"},
    ".85    ",
    {"    8633", "    8592", "    3324", "    7375", "    1662", "    1229", "    2528", "       0",
     "       0"},
    {"    7670", "    1731", "       0", "    4181", "    1337", "       0", "     805", "    1385",
     "    1627"},
    {"    3215", "   10323", "    3324", "   11555", "    3000", "    1229", "    3333", "    1385",
     "    1627"},
    "   -3868",
    "     609",
    "   34515",
    "88",
    "    1278",
    "  -36204",
    "  -13088",
};

// The two header lines of the what-if form.
struct Header {
  const char* name;
  const char* pre;
  const char* post;
};
const Header kHeaders[] = {
    {"plan", "PRE-RETIRE: Real Rate -0.0483 Tax Rate -0.3322 Extra Annual Taxes -    1364",
     "POST-RETIRE: Real Rate -0.0290 Tax Rate -0.2942 Pre-Estate Balance -  560961"},
    {"cycle 1", "PRE-RETIRE: Real Rate -0.0583 Tax Rate -0.3322 Extra Annual Taxes -    1477",
     "POST-RETIRE: Real Rate -0.0291 Tax Rate -0.2952 Pre-Estate Balance -  707260"},
    {"cycle 2", "PRE-RETIRE: Real Rate -0.0239 Tax Rate -0.3322 Extra Annual Taxes -    1278",
     "POST-RETIRE: Real Rate -0.0048 Tax Rate -0.1620 Pre-Estate Balance -  369088"},
};

class WhatIfAudit : public ScratchDir {};

TEST_F(WhatIfAudit, MarriedItemizingCoupleThroughTwoCycles) {
  m().type(kTitle + kIncome + kFunds + kAssumptions + kCycle1 + kCycle2 + kEnd);
  int code = -1;
  try {
    planner_main();
  } catch (const pc::ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(m().keys_left(), 0u);

  // Income, funds, assumptions, report; then per cycle the form and the
  // report; then the closing form.
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 9u);

  const std::pair<int, const ReportFigures*> reports[] = {
      {3, &kPlan}, {5, &kCycle1Report}, {7, &kCycle2Report}};
  for (const auto& [screen, report] : reports) {
    const auto rows = report_rows(*report);
    for (int r = 1; r <= 22; ++r) {
      EXPECT_EQ(log[screen].at(r), rows[r]) << report->name << ", window row " << r;
    }
  }

  const std::pair<int, const Header*> headers[] = {
      {4, &kHeaders[0]}, {6, &kHeaders[1]}, {8, &kHeaders[2]}};
  for (const auto& [screen, header] : headers) {
    EXPECT_EQ(log[screen].at(2), row_of({{1, header->pre}})) << header->name;
    EXPECT_EQ(log[screen].at(3), row_of({{1, header->post}})) << header->name;
  }

  // The contributions are back to the plan's, in the seven-character form.
  EXPECT_STREQ(rec.selcont, "   2000");
  EXPECT_STREQ(rec.thrcont, "   1200");
  EXPECT_STREQ(rec.taxcont, "   2500");
  EXPECT_EQ(file_text("SMIT12"),
            "SMIT FILE \n-3000  |.85    |.75    |88|.07    |.045   |.05    |-500   |60|61|"
            "-200   |0      |n      |n      |60000  |\n");
}

}  // namespace
