#include "platform/attr_map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using pc::ColourDepth;
using pc::TermAttr;

std::string hex(std::uint8_t a) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", a);
  return buf;
}

TEST(AnsiColour, SwapsBlueAndRed) {
  // PC: black blue green cyan red magenta brown white;
  // ANSI: black red green yellow blue magenta cyan white.
  const int want[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(pc::ansi_colour(c), want[c]) << "PC colour " << c;
}

struct Case {
  std::uint8_t attr;
  TermAttr want;
};

void run(ColourDepth depth, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const TermAttr got = pc::map_attr(c.attr, depth);
    EXPECT_EQ(got.fg, c.want.fg) << hex(c.attr);
    EXPECT_EQ(got.bg, c.want.bg) << hex(c.attr);
    EXPECT_EQ(got.bold, c.want.bold) << hex(c.attr);
    EXPECT_EQ(got.blink, c.want.blink) << hex(c.attr);
    EXPECT_EQ(got.underline, c.want.underline) << hex(c.attr);
    EXPECT_EQ(got.reverse, c.want.reverse) << hex(c.attr);
    EXPECT_EQ(got.hidden, c.want.hidden) << hex(c.attr);
  }
}

TEST(MapAttr, SixteenColours) {
  //          fg  bg  bold   blink  under  rev    hidden
  run(ColourDepth::kSixteen, {
      {0x07, {7, 0, false, false, false, false, false}},   // light grey on black
      {0x0A, {10, 0, false, false, false, false, false}},  // bright green (window 0, high)
      {0x02, {2, 0, false, false, false, false, false}},   // green
      {0x20, {0, 2, false, false, false, false, false}},   // black on green (reverse)
      {0x8A, {10, 0, false, true, false, false, false}},   // blinking bright green
      {0x1F, {15, 4, false, false, false, false, false}},  // bright white on blue
      {0x5E, {11, 5, false, false, false, false, false}},  // yellow on magenta
      {0x42, {2, 1, false, false, false, false, false}},   // green on red (message line)
      {0x14, {1, 4, false, false, false, false, false}},   // red on blue
      {0x22, {2, 2, false, false, false, false, true}},    // green on green: unseen
      {0x08, {8, 0, false, false, false, false, false}},   // dark grey is seen
  });
}

TEST(MapAttr, EightColoursUseBoldForIntensity) {
  run(ColourDepth::kEight, {
      {0x0A, {2, 0, true, false, false, false, false}},
      {0x1F, {7, 4, true, false, false, false, false}},
      {0x07, {7, 0, false, false, false, false, false}},
      {0x8F, {7, 0, true, true, false, false, false}},
  });
}

TEST(MapAttr, Monochrome) {
  const int f = 7, b = 0;  // colours are not used in monochrome
  run(ColourDepth::kMono, {
      {0x07, {f, b, false, false, false, false, false}},  // low
      {0x0F, {f, b, true, false, false, false, false}},   // high
      {0x70, {f, b, false, false, false, true, false}},   // reverse
      {0x8F, {f, b, true, true, false, false, false}},    // blink
      {0x00, {f, b, false, false, false, false, true}},   // blank
      {0x01, {f, b, false, false, true, false, false}},   // alt_low: underline
      {0x09, {f, b, true, false, true, false, false}},    // alt_high
      {0x78, {f, b, true, false, false, true, false}},    // alt_reverse
  });
}

}  // namespace
