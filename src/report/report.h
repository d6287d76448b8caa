// The needs and funds report with the annual GAP.
#pragma once

#include <string>

#include "calc/plan.h"
#include "record/record.h"

// The report of a plan: the needs block, then the funds block with the
// tax-deferral line and the GAP.
void draw_needs(const Record& r, const ReportResults& f);
void draw_funds(const Record& r, const Plan& plan);
void losttax(float txdif);

// The report screen's rows 1 to 22 as the program draws them for the plan,
// trailing blanks trimmed, a blank line, and the what-if phase's two header
// lines for it: drawn on a headless PC of its own, for the command line.
std::string report_text(const Record& r, const Plan& plan);

// Shared with the what-if report: the eight labels of the needs block with
// the text of the spending percentage, and one figure in the report's format.
void needlab(const Record& r);
void rptfig(int row, int col, double value);
