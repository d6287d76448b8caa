// PC attribute bytes as terminal renditions, apart from the terminal itself.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace pc {

// What the terminal can show.
enum class ColourDepth {
  kMono,    // no colours: the monochrome adapter's renditions
  kEight,   // 8 colours: intensity as bold
  kSixteen  // 16 colours: intensity as the bright colour
};

struct TermAttr {
  int fg = 7;  // ANSI colour number (0-15); unused in monochrome
  int bg = 0;  // ANSI colour number (0-7); unused in monochrome
  bool bold = false;
  bool blink = false;
  bool underline = false;
  bool reverse = false;
  bool hidden = false;  // draw a blank: the character would not be seen
  bool operator==(const TermAttr&) const = default;
};

// The PC's colour numbers (blue 1, green 2, red 4) as ANSI's (red 1,
// green 2, blue 4).
constexpr int ansi_colour(int pc_colour) {
  return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2);
}

TermAttr map_attr(std::uint8_t attr, ColourDepth depth);

// The code page characters drawn as blanks.
constexpr bool blank_char(std::uint8_t ch) { return ch == 0x20 || ch == 0x00 || ch == 0xFF; }

// Whether a cell shows nothing but its background colour: a blank, or a
// character in its own background colour. Never in monochrome, where
// underline and reverse show on a blank.
bool shows_background(Cell cell, ColourDepth depth);

// Whether the terminal shows the two cells alike. In colour two cells that
// show only their background look alike when the backgrounds agree: bold and
// blink change a glyph, and a blank has none (ncurses assumes as much when
// it clears with a coloured blank). Otherwise only the same character in the
// same attribute looks the same.
bool looks_same(Cell a, Cell b, ColourDepth depth);

// The colour pair for fg on bg (ANSI numbers) on a terminal with `pairs`
// pairs, pair 0 being the terminal's own colours; 0 when there is none. The
// pairs of a foreground on another background come first; then a colour on
// itself, wanted only for bold on 8 colours, as far as the pairs go (the
// usual 64 hold all but white).
int colour_pair(int fg, int bg, ColourDepth depth, int pairs);

}  // namespace pc
