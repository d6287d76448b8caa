// The needs and funds report: present income and retirement needs, the
// retirement income of every fund for client, spouse and household, the
// saving of full tax deferral and the annual GAP.
#include "report/report.h"

#include "record/figure.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kClientCol = 45;
constexpr int kSpouseCol = 55;
constexpr int kTotalCol = 65;

}  // namespace

void rptfig(int row, int col, double value) { tput(row, col, report_figure(value).c_str()); }

void needlab(const Record& r) {
  tput(1, 3, "RETIREMENT NEEDS");
  tput(2, 15, "Total Annual Income");
  tput(3, 10, "Estimated Federal Taxes");
  tput(4, 10, "Estimated State Taxes");
  tput(5, 10, "FICA/Social Security Taxes");
  tput(6, 10, "Savings & Investments");
  tput(7, 15, "Spendable Income");
  tput(8, 15, "Estimated Retirement Needs at:");
  tput(8, 48, r.spend);
}

void draw_needs(const Record& r, const ReportResults& f) {
  needlab(r);
  for (int k = 0; k <= 6; ++k) rptfig(k + 2, kTotalCol, f.sumneed[k]);
}

namespace {

void fund_labels(const Record& r, const Plan& plan) {
  tput(9, 5, "RETIREMENT FUNDS");
  tput(9, 45, "CLIENT");
  tput(9, 55, "SPOUSE");
  tput(9, 65, "TOTAL");
  tput(10, 10, "Social Security");
  if (plan.report.pre62) {
    tput(10, 28, "Pre62");
    rptfig(10, 34, -static_cast<double>(plan.benefits.ageded));
  }

  tput(11, 10, "Pension Plans");
  tput(12, 10, "Profit Sharing / Contrib. Plans");
  tput(13, 10, "401(k) / Deferred Compensation");
  tput(14, 10, "IRA, Keogh, TSA (Tax Deferred)");
  tput(15, 10, "Thrift, Non-IRA (Principal Taxed)");
  tput(16, 10, "Non-Tax-Deferred Investments");
  tput(17, 10, "Insurance & Other Accumulations");
  tput(18, 10, "Income After Retirement");
  tput(19, 15, "Estate Adjustment");
  tput(20, 15, "Estimated Taxes");
  tput(21, 15, "Annual Retirement Funds until Client age: ");
  // At the hardware cursor, in the attribute the cleared screen left there.
  cprintf("%s", r.retyrs);
}

// Rows 10 to 18 of one column: benefit, pension plans (pension and lump sum
// in one figure), then the funds.
void print_column(int col, const float* b) {
  rptfig(10, col, b[0]);
  rptfig(11, col, static_cast<double>(b[1]) + b[2]);
  for (int k = 3; k <= 9; ++k) rptfig(k + 9, col, b[k]);
}

}  // namespace

void draw_funds(const Record& r, const Plan& plan) {
  fund_labels(r, plan);
  const ReportResults& f = plan.report;
  print_column(kClientCol, f.sumben1);
  print_column(kSpouseCol, f.sumben2);
  print_column(kTotalCol, f.sumben);
  for (int k = 10; k <= 12; ++k) rptfig(k + 9, kTotalCol, f.sumben[k]);

  losttax(plan.projection.txdif);
  tput(22, 58, "GAP");
  rptfig(22, 63, f.xgap);
}

void losttax(float txdif) {
  tput(22, 3, "Fully tax deferred would save $");
  rptfig(22, 34, txdif);
  tput(22, 43, "tax annually");
}
