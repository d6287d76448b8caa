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
  run(ColourDepth::kSixteen,
      {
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
  run(ColourDepth::kMono,
      {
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

// --- Cells that look alike. ---------------------------------------------------

namespace {

using pc::Cell;

struct Alike {
  Cell a, b;
  bool same;
  const char* why;
};

void run_alike(ColourDepth depth, const std::vector<Alike>& cases) {
  for (const Alike& c : cases) {
    EXPECT_EQ(pc::looks_same(c.a, c.b, depth), c.same) << c.why;
    EXPECT_EQ(pc::looks_same(c.b, c.a, depth), c.same) << c.why << " (the other way)";
  }
}

TEST(LooksSame, ColourBlanksShowOnlyTheirBackground) {
  const std::vector<Alike> cases = {
      {{' ', 0x07}, {' ', 0x02}, true, "blank: grey or green foreground on black"},
      {{' ', 0x07}, {' ', 0x0F}, true, "bright foreground on a blank"},
      {{' ', 0x07}, {' ', 0x87}, true, "blink on a blank"},
      {{0x00, 0x1F}, {0xFF, 0x17}, true, "0x00 and 0xFF are blanks too"},
      {{' ', 0x1F}, {0x00, 0x1E}, true, "blank on blue"},
      {{'X', 0x22}, {' ', 0x2F}, true, "green on green is a blank on green"},
      {{'X', 0x77}, {0xFF, 0x70}, true, "white on white is a blank on white"},
      {{' ', 0x07}, {' ', 0x17}, false, "black and blue backgrounds"},
      {{'X', 0x22}, {' ', 0x12}, false, "green and blue backgrounds"},
      {{'X', 0x2A}, {' ', 0x2A}, false, "bright green on green shows the X"},
      {{'A', 0x07}, {'A', 0x0F}, false, "a character in another brightness"},
      {{'A', 0x07}, {'A', 0x87}, false, "a character blinking"},
      {{'A', 0x07}, {'B', 0x07}, false, "another character"},
      {{'A', 0x1F}, {'A', 0x1F}, true, "the same character"},
      {{0xDB, 0x07}, {' ', 0x70}, false, "a full block is no blank"},
  };
  run_alike(ColourDepth::kSixteen, cases);
  run_alike(ColourDepth::kEight, cases);
}

TEST(LooksSame, EightColoursBoldOnItsOwnColourIsSeen) {
  // 0x19 is bold blue on blue with 8 colours: the character shows.
  run_alike(ColourDepth::kEight, {
                                     {{'A', 0x19}, {' ', 0x10}, false, "bold blue on blue"},
                                     {{'A', 0x08}, {' ', 0x07}, false, "bold black on black"},
                                 });
}

TEST(LooksSame, MonochromeKeepsEveryDifference) {
  // Underline and reverse show on a blank, so a blank is only the same blank.
  run_alike(ColourDepth::kMono, {
                                    {{' ', 0x07}, {' ', 0x07}, true, "the same blank"},
                                    {{' ', 0x07}, {' ', 0x01}, false, "underlined blank"},
                                    {{' ', 0x07}, {' ', 0x70}, false, "reverse blank"},
                                    {{' ', 0x07}, {' ', 0x0F}, false, "bright blank"},
                                    {{' ', 0x07}, {0x00, 0x07}, false, "another blank byte"},
                                    {{' ', 0x00}, {'X', 0x00}, false, "hidden characters"},
                                });
}

// --- Colour pairs. -------------------------------------------------------------

TEST(ColourPair, EightColoursSixtyFourPairs) {
  struct Want {
    int fg, bg, pair;
  };
  // Foreground by foreground, each skipping its own colour: 7 a row, 1..56;
  // then each colour on itself from 57, white (7) no longer fitting.
  const Want cases[] = {
      {0, 1, 1},  {0, 7, 7},  {1, 0, 8},  {1, 2, 9},  {3, 4, 25}, {7, 0, 50},
      {7, 6, 56}, {0, 0, 57}, {4, 4, 61}, {6, 6, 63}, {7, 7, 0},
  };
  for (const Want& w : cases) {
    EXPECT_EQ(pc::colour_pair(w.fg, w.bg, ColourDepth::kEight, 64), w.pair)
        << w.fg << " on " << w.bg;
  }
  EXPECT_EQ(pc::colour_pair(7, 7, ColourDepth::kEight, 65), 64) << "white fits in 65 pairs";
}

TEST(ColourPair, SixteenColours) {
  EXPECT_EQ(pc::colour_pair(0, 1, ColourDepth::kSixteen, 256), 1);
  EXPECT_EQ(pc::colour_pair(7, 6, ColourDepth::kSixteen, 256), 56);
  EXPECT_EQ(pc::colour_pair(8, 0, ColourDepth::kSixteen, 256), 57);
  EXPECT_EQ(pc::colour_pair(15, 7, ColourDepth::kSixteen, 256), 120);
  // A colour on itself is a blank with 16 colours: no pair.
  EXPECT_EQ(pc::colour_pair(3, 3, ColourDepth::kSixteen, 256), 0);
  EXPECT_EQ(pc::colour_pair(7, 0, ColourDepth::kMono, 256), 0);
}

TEST(ColourPair, EveryPairOnceWithinTheTerminalsPairs) {
  struct Terminal {
    ColourDepth depth;
    int fgs, pairs, want_used;
  };
  const Terminal terminals[] = {
      {ColourDepth::kEight, 8, 64, 63},       // 56 + 7 of the 8 same-colour pairs
      {ColourDepth::kEight, 8, 256, 64},      // all 64
      {ColourDepth::kSixteen, 16, 121, 120},  // 16 x 8 less the 8 blanks
  };
  for (const Terminal& t : terminals) {
    std::vector<int> seen(static_cast<std::size_t>(t.pairs), 0);
    int used = 0;
    for (int fg = 0; fg < t.fgs; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        const int p = pc::colour_pair(fg, bg, t.depth, t.pairs);
        if (p == 0) continue;
        ASSERT_LT(p, t.pairs) << fg << " on " << bg;
        EXPECT_EQ(seen[static_cast<std::size_t>(p)]++, 0) << "pair " << p << " twice";
        ++used;
      }
    }
    EXPECT_EQ(used, t.want_used) << t.pairs << " pairs";
  }
}

}  // namespace
