// The needs and funds report as the screen shows it, built by hand from the
// figures a test worked out, for the scenarios that check whole reports.
#pragma once

#include <string>
#include <vector>

#include "support/fixture.h"

// The figures of one report, "%8.0f" each: the needs block (rows 2 to 8, ""
// for no figure), the text at row 8, column 48, the client, spouse and
// household columns of rows 10 to 18, rows 19 to 21 of the household, the
// age at row 21, column 57, the tax-deferral saving, the GAP and the Pre62
// figure ("" for none).
struct ReportFigures {
  const char* name;
  std::vector<std::string> needs;
  const char* spend;
  std::vector<std::string> client, spouse, total;
  std::string estate, taxes, funds;
  const char* retyrs;
  std::string txdif, gap, pre62;
};

// Window rows 0 to 22 of the report screen (index = window row).
inline std::vector<std::string> report_rows(const ReportFigures& r) {
  static const char* const kNeedLabels[] = {
      "Total Annual Income",           "Estimated Federal Taxes", "Estimated State Taxes",
      "FICA/Social Security Taxes",    "Savings & Investments",   "Spendable Income",
      "Estimated Retirement Needs at:"};
  static const int kNeedCols[] = {15, 10, 10, 10, 10, 15, 15};
  static const char* const kFundLabels[] = {"Social Security",
                                            "Pension Plans",
                                            "Profit Sharing / Contrib. Plans",
                                            "401(k) / Deferred Compensation",
                                            "IRA, Keogh, TSA (Tax Deferred)",
                                            "Thrift, Non-IRA (Principal Taxed)",
                                            "Non-Tax-Deferred Investments",
                                            "Insurance & Other Accumulations",
                                            "Income After Retirement"};
  std::vector<std::string> rows(23, std::string(80, ' '));
  rows[1] = row_of({{3, "RETIREMENT NEEDS"}});
  for (int k = 0; k < 7; ++k) {
    std::string& row = rows[k + 2];
    row = row_of({{kNeedCols[k], kNeedLabels[k]}});
    if (!r.needs[k].empty()) row.replace(64, 8, r.needs[k]);
  }
  rows[8].replace(47, std::string(r.spend).size(), r.spend);
  rows[9] = row_of({{5, "RETIREMENT FUNDS"}, {45, "CLIENT"}, {55, "SPOUSE"}, {65, "TOTAL"}});
  for (int k = 0; k < 9; ++k) {
    rows[k + 10] =
        row_of({{10, kFundLabels[k]}, {45, r.client[k]}, {55, r.spouse[k]}, {65, r.total[k]}});
  }
  if (!r.pre62.empty()) {
    rows[10].replace(27, 5, "Pre62");
    rows[10].replace(33, 8, r.pre62);
  }
  rows[19] = row_of({{15, "Estate Adjustment"}, {65, r.estate}});
  rows[20] = row_of({{15, "Estimated Taxes"}, {65, r.taxes}});
  rows[21] =
      row_of({{15, "Annual Retirement Funds until Client age: "}, {57, r.retyrs}, {65, r.funds}});
  rows[22] = row_of({{3, "Fully tax deferred would save $"},
                     {34, r.txdif},
                     {43, "tax annually"},
                     {58, "GAP"},
                     {63, r.gap}});
  return rows;
}
