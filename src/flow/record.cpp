/*
 * Holds the program's client record and the result blocks reset along with it, and reads text
 * fields as numbers or answers. Text with no leading number counts as 0, and values too large are
 * clamped to finite ones.
 */
#include "flow/record.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

Record rec;
TaxResults taxres;
BenefitResults benres;
ProjectionResults projres;
ReportResults rptres;
WhatIfResults wifres;

void reset_record() {
  rec = Record{};
  taxres = TaxResults{};
  benres = BenefitResults{};
  projres = ProjectionResults{};
  rptres = ReportResults{};
  wifres = WhatIfResults{};
}

double field_value(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  // Find the longest decimal prefix ourselves, so strtod never sees a
  // hexadecimal number or an infinity spelled out.
  const char* q = p;
  if (*q == '+' || *q == '-') ++q;
  const char* digits = q;
  while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
  bool any = q > digits;
  if (*q == '.') {
    ++q;
    const char* frac = q;
    while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
    any = any || q > frac;
  }
  if (!any) return 0;
  // An exponent counts only with a digit after it: "5e" and "5e+" read as 5, "5e2" as 500.
  if (*q == 'e' || *q == 'E') {
    const char* e = q + 1;
    if (*e == '+' || *e == '-') ++e;
    if (std::isdigit(static_cast<unsigned char>(*e))) {
      while (std::isdigit(static_cast<unsigned char>(*e))) ++e;
      q = e;
    }
  }
  const std::string prefix(p, q);
  const double v = std::strtod(prefix.c_str(), nullptr);
  if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
  return v;
}

bool is_yes(const char* text) { return text != nullptr && text[0] == 'y'; }

bool age_given(const char* text) {
  return text != nullptr && static_cast<unsigned char>(text[0]) > '0';
}

float to_float(double value) {
  // NaN would pass both comparisons below, and casting a double outside float's range is
  // undefined, so each case is settled before the cast.
  if (std::isnan(value)) return 0.0f;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}
