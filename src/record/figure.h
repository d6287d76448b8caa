// The text of a figure as the report shows it, for every screen and printout
// that shows a figure beside the report's.
#pragma once

#include <string>
#include <string_view>

// Whole dollars right-aligned in eight characters ("%8.0f"); a wider figure
// takes all the characters it needs and runs on to the right.
std::string report_figure(double value);

// A number's text with commas between the thousands of its whole part
// ("-1234567.50" becomes "-1,234,567.50"); a sign and decimals stay as they are.
std::string grouped(std::string_view number);
