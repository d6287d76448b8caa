// The needs and funds report: present income and retirement needs, the
// retirement income of every fund for client, spouse and household, the
// saving of full tax deferral and the annual GAP.
#include "report/report.h"

#include <cstdio>

#include "record/record.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kClientCol = 45;
constexpr int kSpouseCol = 55;
constexpr int kTotalCol = 65;

}  // namespace

void rptfig(int row, int col, double value) {
  // A figure beyond eight characters runs on to the right; the buffer holds
  // the widest float in whole dollars.
  char text[64];
  std::snprintf(text, sizeof text, "%8.0f", value);
  tput(row, col, text);
}

void needlab() {
  tput(1, 3, "RETIREMENT NEEDS");
  tput(2, 15, "Total Annual Income");
  tput(3, 10, "Estimated Federal Taxes");
  tput(4, 10, "Estimated State Taxes");
  tput(5, 10, "FICA/Social Security Taxes");
  tput(6, 10, "Savings & Investments");
  tput(7, 15, "Spendable Income");
  tput(8, 15, "Estimated Retirement Needs at:");
  tput(8, 48, rec.spend);
}

void need() {
  needlab();

  float* s = rptres.sumneed;
  s[0] = to_float(field_value(rec.sal) + field_value(rec.ssal) + field_value(rec.self) +
                  field_value(rec.sself) + field_value(rec.othrt) + field_value(rec.othrn));
  s[1] = taxres.fedtax1;
  s[2] = taxres.state1;
  s[3] = taxres.stax;
  s[4] = to_float(field_value(rec.saved));
  // Spendable income and needs come from the single-precision entries above.
  s[5] = to_float(static_cast<double>(s[0]) - s[1] - s[2] - s[3] - s[4]);
  s[6] = to_float(field_value(rec.spend) * s[5]);

  for (int k = 0; k <= 6; ++k) rptfig(k + 2, kTotalCol, s[k]);
}

void fund() {
  tput(9, 5, "RETIREMENT FUNDS");
  tput(9, 45, "CLIENT");
  tput(9, 55, "SPOUSE");
  tput(9, 65, "TOTAL");
  tput(10, 10, "Social Security");

  const bool client_early = benres.rflag1 == 1 && field_value(rec.age) > 0;
  const bool spouse_early = benres.rflag2 == 1 && field_value(rec.sage) > 0;
  if (client_early || spouse_early) {
    tput(10, 28, "Pre62");
    rptfig(10, 34, -static_cast<double>(benres.ageded));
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
  cprintf("%s", rec.retyrs);
}

namespace {

// Rows 10 to 18 of one column: benefit, pension plans (pension and lump sum
// in one figure), then the funds.
void print_column(int col) {
  const float* b = rptres.sumben;
  rptfig(10, col, b[0]);
  rptfig(11, col, static_cast<double>(b[1]) + b[2]);
  for (int k = 3; k <= 9; ++k) rptfig(k + 9, col, b[k]);
}

}  // namespace

void fundin() {
  float* b = rptres.sumben;
  const ProjectionResults& p = projres;

  b[0] = benres.ssben1;
  b[1] = p.penann1;
  b[2] = p.lumpan1;
  b[3] = p.psann1;
  b[4] = p.defann1;
  b[5] = p.selann1;
  b[6] = p.thrann1;
  b[7] = p.txlann1;
  b[8] = p.accum1;
  b[9] = p.othann1;
  print_column(kClientCol);

  b[0] = benres.ssben2;
  b[1] = p.penann2;
  b[2] = p.lumpan2;
  b[3] = p.psann2;
  b[4] = p.defann2;
  b[5] = p.selann2;
  b[6] = p.thrann2;
  b[7] = p.txlann2;
  b[8] = p.accum2;
  b[9] = p.othann2;
  print_column(kSpouseCol);

  // Only the household column takes off the pre-62 adjustment.
  b[0] = to_float(static_cast<double>(benres.ssben1) + benres.ssben2 - benres.ageded);
  b[1] = p.tpension;
  b[2] = p.tlump;
  b[3] = p.psann;
  b[4] = p.defann;
  b[5] = p.selann;
  b[6] = p.thrann;
  b[7] = p.txlann;
  b[8] = p.accumann;
  b[9] = p.othann;
  b[10] = p.estann;
  b[11] = to_float(static_cast<double>(taxres.fedtax2) + taxres.state2);
  double funds = 0;
  for (int k = 0; k <= 10; ++k) funds += b[k];
  b[12] = to_float(funds - b[11]);
  rptres.xgap = to_float(static_cast<double>(b[12]) - rptres.sumneed[6]);

  print_column(kTotalCol);
  for (int k = 10; k <= 12; ++k) rptfig(k + 9, kTotalCol, b[k]);

  losttax();
  tput(22, 58, "GAP");
  rptfig(22, 63, rptres.xgap);
}

void losttax() {
  tput(22, 3, "Fully tax deferred would save $");
  rptfig(22, 34, projres.txdif);
  tput(22, 43, "tax annually");
}
