#include "record/reading.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

double field_value(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  // The longest decimal prefix, found here rather than by strtod so that it
  // never sees a hexadecimal number or an infinity spelled out. Amounts as
  // advisers write them also read: a leading "$" ("-$1,200" or "$-1,200")
  // and commas between the digits of the whole part.
  std::string number;
  auto sign = [&] {
    if (*p == '+' || *p == '-') number.push_back(*p++);
  };
  sign();
  if (*p == '$') {
    ++p;
    if (number.empty()) sign();
  }
  bool any = false;
  auto digits = [&](bool commas) {
    for (;; ++p) {
      if (std::isdigit(static_cast<unsigned char>(*p))) {
        number.push_back(*p);
        any = true;
      } else if (!(commas && *p == ',' && any && std::isdigit(static_cast<unsigned char>(p[1])) &&
                   std::isdigit(static_cast<unsigned char>(p[-1])))) {
        return;
      }
    }
  };
  digits(true);
  if (*p == '.') {
    number.push_back(*p++);
    digits(false);
  }
  if (!any) return 0;
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    if (std::isdigit(static_cast<unsigned char>(*e))) {
      while (std::isdigit(static_cast<unsigned char>(*e))) ++e;
      number.append(p, e);
    }
  }
  const double v = std::strtod(number.c_str(), nullptr);
  if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
  return v;
}

bool is_yes(const char* text) { return text != nullptr && text[0] == 'y'; }

bool age_given(const char* text) {
  return text != nullptr && static_cast<unsigned char>(text[0]) > '0';
}

float to_float(double value) {
  if (std::isnan(value)) return 0.0f;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}
