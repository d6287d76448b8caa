/*
 * Checks how pc::wrap_text breaks a text into lines no wider than a given width, comparing the
 * whole list of lines each time.
 */
#include "platform/wrap_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const char kNotice[] = "Please make the terminal at least 80 x 25 (now 20 x 10).";

TEST(WrapText, BreaksAtSpacesKeepingSizesWhole) {
  struct Case {
    int width;
    Lines want;
  };
  // At width 55 the notice is one character too long. "20 x" would still fit on the first line,
  // but the size stays together, so "20 x 10)." moves down whole.
  const Case cases[] = {
      {80, {kNotice}},
      {56, {kNotice}},  // exactly its length
      {55, {"Please make the terminal at least 80 x 25 (now", "20 x 10)."}},
      {40, {"Please make the terminal at least", "80 x 25 (now 20 x 10)."}},
      {20, {"Please make the", "terminal at least", "80 x 25 (now", "20 x 10)."}},
      // A size wider than the line goes word by word.
      {8, {"Please", "make the", "terminal", "at least", "80 x 25", "(now 20", "x 10)."}},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::wrap_text(kNotice, c.width), c.want) << c.width;
}

TEST(WrapText, CutsWhatALineCannotHold) {
  // "20 x 10)." is 9 wide: its words go apart, and a long word is cut.
  EXPECT_EQ(pc::wrap_text("now 20 x 10).", 5), (Lines{"now", "20 x", "10)."}));
  EXPECT_EQ(pc::wrap_text("terminal at", 3), (Lines{"ter", "min", "al", "at"}));
  EXPECT_EQ(pc::wrap_text("ab cd", 1), (Lines{"a", "b", "c", "d"}));
  // A width of zero gives no lines at all.
  EXPECT_EQ(pc::wrap_text("anything", 0), Lines{});
}

TEST(WrapText, ExtraSpacesAndAStrayX) {
  EXPECT_EQ(pc::wrap_text("  two   words ", 20), Lines{"two words"});
  EXPECT_EQ(pc::wrap_text("x marks", 20), Lines{"x marks"});
  // An x with nothing after it belongs to no size, so it may stand alone.
  EXPECT_EQ(pc::wrap_text("ends with x", 9), (Lines{"ends with", "x"}));
}

}  // namespace
