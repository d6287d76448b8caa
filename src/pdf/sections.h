// The parts of the client report, each drawn from the running y of the page.
#pragma once

#include <string>

#include "pdf/layout.h"
#include "pdf/pdf.h"

namespace pdf {

// "$1,037", "-$1,037".
std::string dollars(double value);
// A rate field as a percentage: ".75" is "75%".
std::string percent(const char* field);

// A value axis that holds zero, with round dollar ticks every step.
struct Axis {
  double lo = 0, hi = 0, step = 0;
};
Axis nice_axis(double lo, double hi);

Paper paper_of(const char* locale_name, int width_mm, int height_mm);

// The GAP with its word and colour, so it reads in black and white too.
std::string gap_text(double gap);
Rgb gap_colour(double gap);

void plan_section(Doc& doc, const PdfInput& in);
void age_chart(Doc& doc, const PdfInput& in, const std::vector<AgeGap>& ages);
void sources_chart(Doc& doc, const PdfInput& in);
void whatif_section(Doc& doc, const PdfInput& in);
void worksheet_section(Doc& doc, const PdfInput& in);

}  // namespace pdf
