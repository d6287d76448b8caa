// The income and tax form.
#include <cstdio>

#include "files/files.h"
#include "record/plan_rules.h"
#include "record/reading.h"
#include "record/record.h"
#include "screens/screens.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kFieldCol = 65;

// One row of the form: the record's own text buffer, the longest entry prompt may take, and where
// field and label stand.
struct IncomeStep {
  char* field;
  int width;
  int row;
  const char* label;
};

// The twenty steps in editing order, top to bottom; row 14 stays empty.
const IncomeStep* income_steps() {
  static const IncomeStep steps[] = {
      // field       width row label
      {rec.sal, 7, 2, "Salary/Wages"},
      {rec.self, 7, 3, "Self Employment Income"},
      {rec.age, 2, 4, "Age"},
      {rec.nwork, 7, 5, "If Not Now Working, Prior Annual Wages"},
      {rec.ss, 3, 6, "Exempt from Social Security (y/n)?"},
      {rec.blind, 3, 7, "Blind (y/n)?"},
      {rec.ssal, 7, 8, "Spouse's Salary/Wages"},
      {rec.sself, 7, 9, "Spouse's Self-Employment Income"},
      {rec.sage, 2, 10, "Spouse's Age"},
      {rec.snwork, 7, 11, "If Not Now Working, Prior Annual Wages"},
      {rec.sss, 3, 12, "Exempt from Social Security (y/n)?"},
      {rec.sblind, 3, 13, "Spouse Blind (y/n)?"},
      {rec.othrt, 7, 15, "Other Income (Taxable)"},
      {rec.othrn, 7, 16, "Other Income (Non-Taxable)"},
      {rec.exemp, 7, 17, "Number of Tax Exemptions"},
      {rec.inadj, 7, 18, "Adjustments to Income (-)"},
      {rec.ided, 7, 19, "Itemized Deductions"},
      {rec.cred, 7, 20, "Credits & Other (Excluding FICA)"},
      {rec.state, 7, 21, "State and Local Taxes % of Fed (.xx)"},
      {rec.saved, 7, 22, "Annual Savings and Investments"},
  };
  static_assert(sizeof(steps) / sizeof(steps[0]) == 20);
  return steps;
}

constexpr int kIncomeSteps = 20;
// Steps are counted from 1, so these are the fifth and eleventh rows of the table. A row added or
// moved above them shifts both numbers, and the assertion on the table's size does not notice a
// changed order.
constexpr int kStepSs = 5;
constexpr int kStepSss = 11;

// Prints two heading lines and a section title, then the form from the screen, so the form must
// still be on display when this runs.
void print_income_form() {
  if (!printer_ready()) return;  // the message is already on the message line
  begin_printout("income and tax form");
  // The left text is padded to 48 characters: nine letters are followed by 39 blanks, and the
  // right heading begins in the 49th place.
  std::snprintf(files_state.lpr, sizeof files_state.lpr, "%-48s%s\n", "QUILLMERE",
                "RETIREMENT DATA INPUT");
  lineprn();
  std::snprintf(files_state.lpr, sizeof files_state.lpr, "%s\n\n", "        PLANNER");
  lineprn();
  std::snprintf(files_state.lpr, sizeof files_state.lpr, "%s\n", "INCOME & TAX DATA");
  lineprn();
  // Set afresh before scrprn, because the what-if phase puts other values into the same two
  // fields.
  files_state.topp = 2;
  files_state.bott = 2;
  scrprn();
  std::snprintf(files_state.lpr, sizeof files_state.lpr, "\n");
  lineprn();
}

}  // namespace

void pntinc() {
  tput(1, 3, "ENTER INCOME & TAX DATA");
  const IncomeStep* steps = income_steps();
  for (int i = 0; i < kIncomeSteps; ++i) tput(steps[i].row, 5, steps[i].label);
}

// Runs the whole form at least once, as answer starts at y, then settles the spouse's entries,
// saves and prints. The labels come from pntinc, which has to be called first.
void ininc2() {
  const IncomeStep* steps = income_steps();
  int answer = 'y';
  while (answer == 'y') {
    // Every field once per cycle, whatever key ended it.
    for (int step = 1; step <= kIncomeSteps; ++step) {
      const IncomeStep& s = steps[step - 1];
      prompt(s.field, s.width, s.row, kFieldCol);
      // The flag is taken from the answer as soon as its field is left. Doing so in every cycle
      // lets a later change from yes to no clear it again.
      if (step == kStepSs) rec.slflag = is_yes(rec.ss) ? 1 : 0;
      if (step == kStepSss) rec.sslflag = is_yes(rec.sss) ? 1 : 0;
    }
    tput(23, 3, "Any changes (y/n)?         ");
    // Read without change of case, so only a small y starts another cycle; any other key goes on
    // to saving.
    answer = answer_key();
  }

  // The flags stay as they were set while editing.
  spouse_income_reset(rec);

  // Comes after the reset, so the record is saved with the spouse's entries already settled.
  save_income();

  // Printing is last, so a printer that is not ready costs the printout but does not hold up the
  // save.
  if (forms_state.hard1 == 'y') print_income_form();
}
