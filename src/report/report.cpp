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
  for (int k = 0; k < kNeedRows; ++k) {
    // The income and the two results stand five columns further in.
    const bool result = k == kTotalIncome || k >= kSpendableIncome;
    tput(k + 2, result ? 15 : 10, kNeedLabels[k]);
  }
  tput(8, 41, " at:");  // after the label
  tput(8, 48, r.spend);
}

void draw_needs(const Record& r, const ReportResults& f) {
  needlab(r);
  for (int k = 0; k < kNeedRows; ++k) rptfig(k + 2, kTotalCol, f.sumneed[k]);
}

namespace {

void fund_labels(const Record& r, const Plan& plan) {
  tput(9, 5, "RETIREMENT FUNDS");
  tput(9, 45, "CLIENT");
  tput(9, 55, "SPOUSE");
  tput(9, 65, "TOTAL");
  tput(10, 10, label(FundRow::social_security));
  if (plan.report.pre62) {
    tput(10, 28, "Pre62");
    rptfig(10, 34, -static_cast<double>(plan.benefits.ageded));
  }

  for (int k = 1; k < kFundRows; ++k) {
    // The three rows of the household alone stand five columns in.
    tput(k + 10, k < kPersonRows ? 10 : 15, label(fund_row(k)));
  }
  tput(21, 38, " until Client age: ");  // after the label
  // At the hardware cursor, in the attribute the cleared screen left there.
  cprintf("%s", r.retyrs);
}

// The rows of one column from row 10, each row's figure.
void print_column(int col, const float* b, int rows) {
  for (int k = 0; k < rows; ++k) rptfig(k + 10, col, row_figure(b, fund_row(k)));
}

}  // namespace

void draw_funds(const Record& r, const Plan& plan) {
  fund_labels(r, plan);
  const ReportResults& f = plan.report;
  print_column(kClientCol, f.sumben1, kPersonRows);
  print_column(kSpouseCol, f.sumben2, kPersonRows);
  print_column(kTotalCol, f.sumben, kFundRows);

  losttax(plan.projection.txdif);
  tput(22, 58, "GAP");
  rptfig(22, 63, f.xgap);
}

void losttax(float txdif) {
  tput(22, 3, "Fully tax deferred would save $");
  rptfig(22, 34, txdif);
  tput(22, 43, "tax annually");
}
