/*
 * Turns a dollar value into padded text and, separately, puts commas into number text already
 * made.
 */
#include "record/figure.h"

#include <algorithm>
#include <cstdio>

std::string report_figure(double value) {
  // This call only measures, so a wide value is never cut short.
  const int len = std::snprintf(nullptr, 0, "%8.0f", value);
  std::string text(static_cast<std::size_t>(len), '\0');
  std::snprintf(text.data(), text.size() + 1, "%8.0f", value);
  return text;
}

std::string grouped(std::string_view number) {
  const std::size_t first = number.find_first_of("0123456789");
  if (first == std::string_view::npos) return std::string(number);
  const std::size_t point = std::min(number.find('.', first), number.size());
  std::string out(number.substr(0, first));
  for (std::size_t i = first; i < number.size(); ++i) {
    // For "1234567" point is 7, so commas go before indexes 1 and 4.
    if (i > first && i < point && (point - i) % 3 == 0) out += ',';
    out += number[i];
  }
  return out;
}
