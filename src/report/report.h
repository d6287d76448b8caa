// The needs and funds report with the annual GAP.
#pragma once

void need();
void fund();
void fundin();
void losttax();

// Shared with the what-if report: the eight labels of the needs block with
// the text of the spending percentage, and one figure in the report's format.
void needlab();
void rptfig(int row, int col, double value);
