// The worksheets of a plan: each figure of the report and the steps that
// lead to it, in the order the engine computes them, with the inputs and the
// arithmetic in words. Every figure is the plan's own.
//
// Amounts in the texts have commas between thousands and two decimals where
// they have cents; rates and factors have up to seven decimals.
#pragma once

#include <string>
#include <vector>

#include "calc/plan.h"
#include "record/record.h"

struct WorksheetLine {
  std::string label;  // unique over all the sections
  double value = 0;   // the figure as the plan holds it (the report's where it shows it)
  std::string how;
};

struct WorksheetSection {
  std::string title;
  std::vector<WorksheetLine> lines;
};

// The sections: the current-year federal income tax, Social Security and
// Medicare tax, state and local tax, spendable income and needs, the
// benefits, the funds, the retirement-year tax, the estate adjustment, the
// GAP. plan is the pass of r.
std::vector<WorksheetSection> explain(const Record& r, const Plan& plan);

// The number forms of the texts.
std::string amount_text(double v);
std::string rate_text(double v);
// A line's value as every face writes it: a rate or a factor with its
// decimals, an amount with commas and, where it has them, cents.
std::string worksheet_text(double v);
