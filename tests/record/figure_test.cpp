/*
 * Checks that report_figure rounds to whole dollars, pads on the left to eight characters and lets
 * longer numbers run on uncut.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "record/figure.h"

namespace {

TEST(ReportFigure, WholeDollarsInEightCharactersOrAsManyAsItNeeds) {
  struct Case {
    double value;
    const char* text;
  };
  // -0.4 rounds to zero but keeps its minus sign.
  const Case cases[] = {
      {0, "       0"},
      {2692.5, "    2692"},  // halfway: to the even dollar
      {2693.5, "    2694"},
      {-1234.4, "   -1234"},
      {-0.4, "      -0"},
      {12345678, "12345678"},
      {-1234567.6, "-1234568"},
      {123456789, "123456789"},
      {FLT_MAX, "340282346638528859811704183484516925440"},
  };
  for (const Case& c : cases) EXPECT_EQ(report_figure(c.value), c.text) << c.value;
}

}  // namespace
