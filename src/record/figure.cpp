#include "record/figure.h"

#include <cstdio>

std::string report_figure(double value) {
  const int len = std::snprintf(nullptr, 0, "%8.0f", value);
  std::string text(static_cast<std::size_t>(len), '\0');
  std::snprintf(text.data(), text.size() + 1, "%8.0f", value);
  return text;
}
