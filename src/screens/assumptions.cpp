// The assumptions form.
#include <cctype>

#include "files/files.h"
#include "record/record.h"
#include "screens/screens.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kFieldCol = 65;

struct AssumptionStep {
  char* field;
  int width;
  int row;
  const char* label;
};

const AssumptionStep* assumption_steps() {
  static const AssumptionStep steps[] = {
      // field     width row label
      {rec.spend, 7, 12, "Retirement Spending Percentage"},
      {rec.confid, 7, 13, "Social Security Confidence Percentage"},
      {rec.retyrs, 2, 14, "Funds Last Until Client Age:"},
      {rec.invret, 7, 15, "Annual Investment Return"},
      {rec.inflate, 7, 16, "Annual Inflation Rate"},
      {rec.invret1, 7, 17, "Post-Retirement Investment Return"},
      {rec.cola, 7, 18, "Client Pension Cost of Living Adjustment (y/n)?"},
      {rec.scola, 7, 19, "Spouse Pension Cost of Living Adjustment (y/n)?"},
  };
  static_assert(sizeof(steps) / sizeof(steps[0]) == 8);
  return steps;
}

constexpr int kAssumptionSteps = 8;

}  // namespace

void newass() {
  CLR_SCR();
  retrieve();
  assum();
  chassum();
}

void assum() {
  tput(3, 7, "ASSUMPTIONS");
  const AssumptionStep* steps = assumption_steps();
  for (int i = 0; i < kAssumptionSteps; ++i) tput(steps[i].row, 5, steps[i].label);
}

void chassum() {
  const AssumptionStep* steps = assumption_steps();
  // Starts as "y" on every run, so a bare Enter at the question repeats.
  char answer[2] = "y";
  while (answer[0] == 'y') {
    for (int step = 1; step <= kAssumptionSteps; ++step) {
      const AssumptionStep& s = steps[step - 1];
      prompt(s.field, s.width, s.row, kFieldCol);
    }
    tput(21, 3, "Would you like to make any changes (y/n)?");
    prompt(answer, 1, 21, kFieldCol);
    answer[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(answer[0])));
  }
  save_assumptions();
}
