// The text of a figure as the report shows it, for every screen and printout
// that shows a figure beside the report's.
#pragma once

#include <string>

// Whole dollars right-aligned in eight characters ("%8.0f"); a wider figure
// takes all the characters it needs and runs on to the right.
std::string report_figure(double value);
