// The retirement fund form: client and spouse columns, estate and the total
// funds at retirement.
#include <cmath>

#include "calc/plan.h"
#include "files/files.h"
#include "record/figure.h"
#include "record/plan_rules.h"
#include "record/reading.h"
#include "record/record.h"
#include "screens/screens.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kClientCol = 55;
constexpr int kSpouseCol = 65;
// Shared by the label in pntret and the last step of the table, which keeps the two on the same
// row.
constexpr int kAgeRow = 18;

// One row of the form with its field in each column. Width and row are common to both, so client
// and spouse entries line up.
struct FundStep {
  char* client;
  char* spouse;
  int width;
  int row;
};

// Steps 1 to 16 of either column, in editing order.
const FundStep* fund_steps() {
  // clang-format off
  static const FundStep steps[] = {
      // client      spouse        width row
      {rec.pension, rec.spension, 7, 2},
      {rec.lump,    rec.slump,    7, 3},
      {rec.psbal,   rec.spsbal,   7, 4},
      {rec.pscont,  rec.spscont,  7, 5},
      {rec.defbal,  rec.sdefbal,  7, 6},
      {rec.defcont, rec.sdefcont, 7, 7},
      {rec.selbal,  rec.sselbal,  7, 8},
      {rec.selcont, rec.sselcont, 7, 9},
      {rec.thrbal,  rec.sthrbal,  7, 10},
      {rec.thrcont, rec.sthrcont, 7, 11},
      {rec.taxbal,  rec.staxbal,  7, 12},
      {rec.taxcont, rec.staxcont, 7, 13},
      {rec.accum,   rec.saccum,   7, 14},
      {rec.othin,   rec.sothin,   7, 15},
      {rec.othyrs,  rec.sothyrs,  2, 16},
      {rec.agee1,   rec.agee2,    2, kAgeRow},
  };
  // clang-format on
  static_assert(sizeof(steps) / sizeof(steps[0]) == 16);
  return steps;
}

// Also the number of the retirement age step, which edit_column checks by this value. The age must
// therefore stay last in the table.
constexpr int kFundSteps = 16;

// One column. A retirement age that is not set comes back as 65 and is
// offered again, so the column cannot be left without an age.
void edit_column(bool spouse) {
  const FundStep* steps = fund_steps();
  const int col = spouse ? kSpouseCol : kClientCol;
  int step = 1;
  while (step <= kFundSteps) {
    const FundStep& s = steps[step - 1];
    char* field = spouse ? s.spouse : s.client;
    prompt(field, s.width, s.row, col);
    // Going on without raising step asks for the same field again: at step 16 the loop stays at 16
    // until the age counts as set. Steps 1 to 15 may be left as they are.
    if (step == kFundSteps && unset_age_default(field)) continue;
    ++step;
  }
}

}  // namespace

// Draws the labels for both columns. The rows are written out here and again in the step table, so
// a field moved in one place must be moved in the other; row 17 stays empty.
void pntret() {
  tput(1, 3, "ENTER RETIREMENT FUND DATA");
  tput(1, kClientCol, "CLIENT");
  tput(1, kSpouseCol, "SPOUSE");
  tput(2, 5, "1. Annual Pension Benefit");
  tput(3, 5, "     OR ... Lump Sum Pension Benefit");
  tput(4, 5, "2. Profit Sharing Contributory - Balance");
  tput(5, 5, "                               - Annual Contrib.");
  tput(6, 5, "3. 401(k)/Deferred Compensation - Balance");
  tput(7, 5, "                                - Annual Contrib.");
  tput(8, 5, "4. IRA, Keogh, TSA & Tax Defer - Balance");
  tput(9, 5, "                               - Annual Contrib.");
  tput(10, 5, "5. Thrift & Earnings Tax Defer - Balance");
  tput(11, 5, "                               - Annual Contrib.");
  tput(12, 5, "6. Non-Tax-Deferred Investment - Balance");
  tput(13, 5, "                               - Annual Contrib.");
  tput(14, 5, "7. Insurance/Other Accumulations at Retirement");
  tput(15, 5, "8. Other Income After Retirement - Per Year");
  tput(16, 5, "                                 - No.of Years");
  tput(kAgeRow, 3, "AGE AT RETIREMENT");
}

void inret() { edit_column(false); }

void sinret() {
  // A spouse's age of zero or less means there is no spouse column to edit, and the spouse's
  // fields are left untouched.
  if (field_value(rec.sage) <= 0) return;
  edit_column(true);
}

// Settles the estate provision once the fund columns are filled in, because the projection it
// shows is worked out from the record as it stands at this moment.
void retfun(const Needs& needs) {
  tput(20, 3, "ENTER ESTATE (y/n)?");
  CUR_MV(20, 25);
  // The key is compared as typed, so only a small y opens the estate entry. A capital Y or an
  // extended key, which arrives as 0, counts as no.
  if (answer_key() != 'y') {
    // The trailing blanks wipe what is left of the question, which is longer than the new text.
    tput(20, 3, "NO ESTATE                                                  ");
    set_defaults(rec, &Record::estate);
    return;
  }
  tput(20, 3, "ESTATE                                         ");
  tput(20, 40, "PLEASE WAIT !!!");
  // Rates and current taxes come from the needs phase already computed, so only the projection is
  // worked out again here.
  const ProjectionResults p = recalc(rec, needs.rates, needs.current);
  tput(20, 40, "                ");

  tput(21, 5, "Total funds available at retirement: $ ");
  // A projection that overflowed or has no value is shown as zero instead of being passed to the
  // formatter as infinity or NaN.
  const double total = std::isfinite(p.tretbal) ? p.tretbal : 0.0;
  tput(21, 50, report_figure(total).c_str());

  tput(22, 5, "Estate Provision");
  // The estate belongs to the household, but its field stands in the spouse's column.
  prompt(rec.estate, 7, 22, kSpouseCol);
}

void save1() { save_funds(); }
