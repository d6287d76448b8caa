// The report's figures as text, the axis of a chart, the ages of the GAP
// chart and the paper of the locale.
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cfloat>

#include "pdf/pdf.h"
#include "pdf/sections.h"
#include "record/figure.h"

namespace pdf {

std::string percent(const char* field) {
  // A field may read as far more than a hundredth of the largest double.
  const double p = std::clamp(field_value(field), -DBL_MAX / 100, DBL_MAX / 100) * 100;
  char text[64];
  std::snprintf(text, sizeof text, "%g%%", p);
  return text;
}

Paper paper_of(const char* locale_name, int width_mm, int height_mm) {
  // The C and POSIX locales carry glibc's A4 as a placeholder, not a choice.
  if (locale_name == nullptr || std::strcmp(locale_name, "C") == 0 ||
      std::strncmp(locale_name, "C.", 2) == 0 || std::strcmp(locale_name, "POSIX") == 0)
    return Paper::kLetter;
  return width_mm == 210 && height_mm == 297 ? Paper::kA4 : Paper::kLetter;
}

Paper locale_paper() {
  const char* before = std::setlocale(LC_PAPER, nullptr);
  const std::string saved = before != nullptr ? before : "C";
  const char* name = std::setlocale(LC_PAPER, "");
  const std::string chosen = name != nullptr ? name : "C";
  const auto w = static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
  const auto h = static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
  std::setlocale(LC_PAPER, saved.c_str());
  return paper_of(name != nullptr ? chosen.c_str() : nullptr, w, h);
}

}  // namespace pdf
