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

std::string figure(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%.0f", value);
  return grouped(text);
}

std::string dollars(double value) {
  const std::string f = figure(value);
  return f[0] == '-' ? "-$" + f.substr(1) : "$" + f;
}

std::string percent(const char* field) {
  // A field may read as far more than a hundredth of the largest double.
  const double p = std::clamp(field_value(field), -DBL_MAX / 100, DBL_MAX / 100) * 100;
  char text[64];
  std::snprintf(text, sizeof text, "%g%%", p);
  return text;
}

Axis nice_axis(double lo, double hi) {
  if (!std::isfinite(lo)) lo = 0;
  if (!std::isfinite(hi)) hi = 0;
  lo = std::min(lo, 0.0);
  hi = std::max(hi, 0.0);
  // Nothing to show still gets a dollar scale.
  if (hi - lo <= 0) hi = 1000;
  const double raw = (hi - lo) / 5;
  const double mag = std::pow(10, std::floor(std::log10(raw)));
  double step = 10 * mag;
  for (double m : {1.0, 2.0, 2.5, 5.0}) {
    if (m * mag >= raw) {
      step = m * mag;
      break;
    }
  }
  // Whole dollars: no two ticks may read alike.
  step = std::max(step, 1.0);
  return Axis{std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

AgeRange chart_ages(int saved_age, int present_age) {
  const int centre = std::clamp(saved_age, 50, 75);
  const int first = std::max({50, centre - 5, present_age});
  return AgeRange{first, std::max(first, std::min(75, centre + 5))};
}

int saved_age(const Record& r) {
  const StepRange ages = field_bounds(PlanItem::retirement_age);
  return static_cast<int>(std::clamp(nearest_steps(PlanItem::retirement_age, field_value(r.agee1)),
                                     ages.from, ages.to));
}

std::vector<AgeGap> gap_by_retirement_age(const Record& r, const Plan& base) {
  const SavedPlan s = saved_plan(r, base);
  const StepRange searched = search_range(s, PlanItem::retirement_age);
  const AgeRange range = chart_ages(saved_age(r), static_cast<int>(searched.from));
  std::vector<AgeGap> out;
  for (int age = range.first; age <= range.last; ++age) {
    const Plan plan = plan_with(s, PlanItem::retirement_age, age);
    out.push_back(AgeGap{age, plan.report.xgap, plan.report});
  }
  return out;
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
