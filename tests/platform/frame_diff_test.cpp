/*
 * Checks how a row of wanted cells becomes terminal output. drawn_form picks the character and
 * attribute to draw for one cell, given the cell drawn before it; diff_row marks the columns to
 * draw and brings the shadow row up to date with them. The fixed cases pin down single rules, and
 * the random run at the end checks that marks and shadow agree over many frames, with the shadow
 * of one frame feeding the next.
 */
#include "platform/frame_diff.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using pc::Cell;
using pc::ColourDepth;
using pc::kCols;

std::string show(Cell c) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "{0x%02X, 0x%02X}", c.ch, c.attr);
  return buf;
}

// Compares the bytes, which is stricter than pc::looks_same: blanks with 0x07 and 0x02 look alike
// in colour but differ here.
bool same_cell(Cell a, Cell b) { return a.ch == b.ch && a.attr == b.attr; }

// --- drawn_form. -----------------------------------------------------------------

struct Form {
  ColourDepth depth;
  int pairs;
  Cell want;
  // False passes a null pointer for the cell before, and the value of last is then ignored.
  bool has_last;
  Cell last;
  Cell drawn;
  const char* why;
};

TEST(DrawnForm, BlanksTakeTheRenditionBeforeThem) {
  const ColourDepth k16 = ColourDepth::kSixteen;
  const ColourDepth k8 = ColourDepth::kEight;
  // In 0xA2 the blink bit is 0x80 and background and foreground are both 2, so the X cannot be
  // seen; the cell before, 0x2F, also has background 2, so the blank takes 0x2F whole. With no
  // cell before, a hidden character gets foreground 7, as in 0x27, or 0 when the background is
  // itself 7, as in 0x70.
  const Form cases[] = {
      {k16, 256, {' ', 0x02}, true, {'A', 0x0A}, {' ', 0x0A}, "blank after bright green on black"},
      {k16, 256, {0x00, 0x07}, true, {'A', 0x8A}, {' ', 0x8A}, "0x00 after blinking text"},
      {k16, 256, {0xFF, 0x1E}, true, {' ', 0x1F}, {' ', 0x1F}, "0xFF after a blank on blue"},
      {k16, 256, {' ', 0x17}, true, {'A', 0x0A}, {' ', 0x17}, "another background: its own"},
      {k16, 256, {' ', 0x17}, false, {}, {' ', 0x17}, "nothing before: its own"},
      {k16, 256, {'X', 0x22}, false, {}, {' ', 0x27}, "green on green: white on green"},
      {k16, 256, {'X', 0x77}, false, {}, {' ', 0x70}, "white on white: black on white"},
      {k16, 256, {'X', 0xA2}, true, {'A', 0x2F}, {' ', 0x2F}, "blinking green on green"},
      {k16, 256, {'A', 0x02}, true, {'B', 0x0A}, {'A', 0x02}, "a character keeps its own"},
      {k16, 256, {'A', 0x19}, false, {}, {'A', 0x19}, "bright blue on blue is a colour"},
      // 8 colours in 64 pairs: bold on its own colour has a pair but white's.
      {k8, 64, {'A', 0x19}, false, {}, {'A', 0x19}, "bold blue on blue"},
      {k8, 64, {'A', 0x08}, false, {}, {'A', 0x08}, "bold black on black"},
      {k8, 64, {'A', 0x7F}, false, {}, {' ', 0x70}, "bold white on white: a blank"},
      {k8, 64, {'A', 0xFF}, true, {'B', 0x74}, {' ', 0x74}, "... taking the rendition before"},
      {k8, 256, {'A', 0x7F}, false, {}, {'A', 0x7F}, "with more pairs it has one"},
      // Monochrome draws every cell as it is.
      {ColourDepth::kMono, 0, {0x00, 0x07}, true, {'A', 0x07}, {0x00, 0x07}, "mono blank"},
      {ColourDepth::kMono, 0, {' ', 0x01}, true, {'A', 0x07}, {' ', 0x01}, "mono underline"},
  };
  for (const Form& f : cases) {
    const Cell got = pc::drawn_form(f.want, f.has_last ? &f.last : nullptr, f.depth, f.pairs);
    EXPECT_TRUE(same_cell(got, f.drawn)) << f.why << ": got " << show(got);
  }
}

// --- diff_row. --------------------------------------------------------------------

struct Row {
  // Each test fills want and shown before its first diff. diff_row then rewrites shown in place
  // and reports its choices in draw.
  Cell want[kCols];
  Cell shown[kCols];
  bool draw[kCols];

  void fill(Cell* row, Cell c) {
    for (int i = 0; i < kCols; ++i) row[i] = c;
  }
  // Writes to want alone and does not check the column, so the string must end within kCols.
  void text(int col, const char* s, std::uint8_t attr) {
    for (; *s != '\0'; ++s) want[col++] = {static_cast<std::uint8_t>(*s), attr};
  }
  // Returns the marked columns in ascending order. The changed shown row stays in the object, so a
  // second call tests what the first one left behind. The cell before starts as null on each call,
  // as if nothing had been drawn yet.
  std::vector<int> diff(ColourDepth depth = ColourDepth::kSixteen, int pairs = 256,
                        bool force = false) {
    const Cell* last = nullptr;
    pc::diff_row(want, shown, force, depth, pairs, draw, last);
    std::vector<int> drawn;
    for (int i = 0; i < kCols; ++i) {
      if (draw[i]) drawn.push_back(i);
    }
    return drawn;
  }
};

// Both ends are included: span(1, 3) is 1, 2, 3.
std::vector<int> span(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

TEST(DiffRow, BlanksInAnotherForegroundAreNotDrawn) {
  Row r;
  r.fill(r.shown, {' ', 0x07});
  r.fill(r.want, {' ', 0x02});
  r.want[5] = {0x00, 0x0F};
  r.want[6] = {0xFF, 0x87};
  r.want[7] = {'X', 0x00};  // black on black
  EXPECT_EQ(r.diff(), std::vector<int>{});
  EXPECT_TRUE(same_cell(r.shown[5], {' ', 0x07})) << "the shadow keeps what is shown";
}

TEST(DiffRow, AnotherBackgroundIsDrawnInOneRendition) {
  Row r;
  r.fill(r.shown, {' ', 0x07});
  r.fill(r.want, {' ', 0x1E});
  r.want[3] = {' ', 0x17};
  // Blue on blue hides the X, so it becomes a blank. Columns 3 and 4 share background 1 with the
  // cells to their left and take over their 0x1E, which saves a change of rendition.
  r.want[4] = {'X', 0x11};
  EXPECT_EQ(r.diff(), span(0, kCols - 1));
  for (int i = 0; i < kCols; ++i) {
    EXPECT_TRUE(same_cell(r.shown[i], {' ', 0x1E})) << i << ": " << show(r.shown[i]);
  }
}

TEST(DiffRow, ShortRunsBetweenDrawnCellsAreDrawnAgain) {
  Row r;
  r.fill(r.shown, {' ', 0x07});
  // Differs from the shown 0x07 in foreground only, so these blanks need no drawing, and the
  // attribute left in shown tells drawn cells from untouched ones.
  r.fill(r.want, {' ', 0x02});
  r.text(10, "AB C", 0x0A);  // the space looks as shown, but is drawn with the text
  r.text(34, "D", 0x0A);     // 20 blanks on: left as they are
  r.text(60, "E", 0x0A);
  // Wanted 0x1F and shown 0x17 both have background 1, so column 62 needs no drawing itself. The
  // gap from E to F is just two cells, yet it is not filled in, because one of them has another
  // background than the text.
  r.shown[62] = {' ', 0x17};  // a blank on blue, as shown, breaks the run
  r.want[62] = {' ', 0x1F};
  r.text(63, "F", 0x0A);
  EXPECT_EQ(r.diff(), (std::vector<int>{10, 11, 12, 13, 34, 60, 63}));
  EXPECT_TRUE(same_cell(r.shown[12], {' ', 0x0A})) << show(r.shown[12]);
  EXPECT_TRUE(same_cell(r.shown[14], {' ', 0x07})) << show(r.shown[14]);
  EXPECT_TRUE(same_cell(r.shown[61], {' ', 0x07})) << show(r.shown[61]);
  EXPECT_TRUE(same_cell(r.shown[62], {' ', 0x17})) << show(r.shown[62]);
}

TEST(DiffRow, ForcedDrawsEveryCell) {
  Row r;
  r.fill(r.shown, {' ', 0x07});
  r.fill(r.want, {' ', 0x07});
  EXPECT_EQ(r.diff(ColourDepth::kSixteen, 256, true), span(0, kCols - 1));
  EXPECT_EQ(r.diff(ColourDepth::kMono, 0, true), span(0, kCols - 1));
}

TEST(DiffRow, MonochromeDrawsEveryChange) {
  Row r;
  r.fill(r.shown, {' ', 0x07});
  r.fill(r.want, {' ', 0x07});
  r.want[1] = {' ', 0x0F};
  r.want[2] = {' ', 0x01};
  r.want[3] = {0x00, 0x07};
  EXPECT_EQ(r.diff(ColourDepth::kMono, 0), span(1, 3));
  EXPECT_TRUE(same_cell(r.shown[2], {' ', 0x01}));
  // The first pass copied the three changes into shown, so the same row now has no difference.
  EXPECT_EQ(r.diff(ColourDepth::kMono, 0), std::vector<int>{}) << "nothing left to draw";
}

TEST(DiffRow, ACellWithoutItsPairIsDrawnOnce) {
  Row r;
  r.fill(r.shown, {' ', 0x07});
  r.fill(r.want, {' ', 0x07});
  // Foreground 7 on background 7 comes last in the numbering and would need pair 64, while 64
  // pairs end at 63.
  r.text(0, "AB", 0x7F);  // bold white on white: no pair in 64
  EXPECT_EQ(r.diff(ColourDepth::kEight, 64), span(0, 1));
  // The shadow holds the blank that was drawn, not the wanted 'A' with 0x7F. The next diff must
  // therefore compare drawn forms; comparing the wanted bytes would draw the cell again in every
  // frame.
  EXPECT_TRUE(same_cell(r.shown[0], {' ', 0x70})) << show(r.shown[0]);
  EXPECT_EQ(r.diff(ColourDepth::kEight, 64), std::vector<int>{}) << "not drawn again";
}

// Frame after frame of random changes: the terminal, as the shadow records it,
// always looks like video memory drawn, and a cell is drawn only when it would
// look different.
TEST(DiffRow, TheShadowAlwaysLooksLikeVideoMemory) {
  struct Terminal {
    ColourDepth depth;
    int pairs;
  };
  const Terminal terminals[] = {{ColourDepth::kMono, 0},
                                {ColourDepth::kEight, 64},
                                {ColourDepth::kEight, 256},
                                {ColourDepth::kSixteen, 256}};
  const std::uint8_t chars[] = {' ', 0x00, 0xFF, 'A', 'B'};
  const std::uint8_t attrs[] = {0x07, 0x02, 0x0A, 0x8A, 0x17, 0x1F, 0x22, 0x2A,
                                0x77, 0x7F, 0x19, 0x08, 0x70, 0x01, 0x00, 0xF0};
  // The fixed seed gives the same sequence in each run, so a failing frame and column can be
  // reproduced.
  std::mt19937 rng(1995);
  for (const Terminal& t : terminals) {
    // A fresh row for each terminal, since a shadow is only meaningful at the depth it was drawn
    // with.
    Row r;
    r.fill(r.shown, {' ', 0x07});
    r.fill(r.want, {' ', 0x07});
    for (int frame = 0; frame < 300; ++frame) {
      // From 0 to 19 changes, so some frames change nothing. Changes pile up in want from frame to
      // frame, and one column may be hit twice.
      const int changes = static_cast<int>(rng() % 20);
      for (int i = 0; i < changes; ++i) {
        r.want[rng() % kCols] = {chars[rng() % sizeof chars], attrs[rng() % sizeof attrs]};
      }
      Cell before[kCols];
      // Taken before the diff, which overwrites shown.
      std::copy(r.shown, r.shown + kCols, before);
      r.diff(t.depth, t.pairs);
      for (int c = 0; c < kCols; ++c) {
        // Null for the cell before judges each column by itself. The shadow may hold a neighbour's
        // foreground on a blank, so the comparison is by looks and not by bytes.
        const Cell as_drawn = pc::drawn_form(r.want[c], nullptr, t.depth, t.pairs);
        ASSERT_TRUE(pc::looks_same(r.shown[c], as_drawn, t.depth))
            << "frame " << frame << ", column " << c << ": shows " << show(r.shown[c])
            << ", wanted " << show(r.want[c]);
        if (!r.draw[c]) {
          ASSERT_TRUE(same_cell(r.shown[c], before[c])) << "an undrawn cell changed";
        }
        // Checked in one direction only: a cell that looks unchanged may still be drawn, as when a
        // short gap between drawn cells is filled in.
        if (!pc::looks_same(before[c], as_drawn, t.depth)) {
          ASSERT_TRUE(r.draw[c]) << "a changed cell not drawn";
        }
      }
    }
  }
}

}  // namespace
