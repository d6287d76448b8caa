#include "platform/attr_map.h"

namespace pc {

TermAttr map_attr(std::uint8_t attr, ColourDepth depth) {
  const int fg = attr & 0x07;
  const bool bright = (attr & 0x08) != 0;
  const int bg = (attr >> 4) & 0x07;
  TermAttr t;
  t.blink = (attr & 0x80) != 0;
  if (depth == ColourDepth::kMono) {
    // The monochrome adapter: background 7 is reverse video, foreground 1
    // underlined, black on black (and white on white) not shown.
    if ((fg == 0 && bg == 0) || (fg == 7 && bg == 7)) {
      t.hidden = true;
      t.blink = false;
      return t;
    }
    t.bold = bright;
    t.reverse = bg == 7;
    t.underline = fg == 1 && !t.reverse;
    return t;
  }
  t.bg = ansi_colour(bg);
  t.fg = ansi_colour(fg);
  if (depth == ColourDepth::kSixteen) {
    if (bright) t.fg += 8;
  } else {
    t.bold = bright;
  }
  // Foreground equal to background shows nothing on the PC; a blank keeps it
  // so whatever the terminal does with bold or bright colours.
  if (!bright && fg == bg) t.hidden = true;
  return t;
}

bool shows_background(Cell cell, ColourDepth depth) {
  if (depth == ColourDepth::kMono) return false;
  return blank_char(cell.ch) || map_attr(cell.attr, depth).hidden;
}

bool looks_same(Cell a, Cell b, ColourDepth depth) {
  if (shows_background(a, depth) && shows_background(b, depth)) {
    return map_attr(a.attr, depth).bg == map_attr(b.attr, depth).bg;
  }
  return a.ch == b.ch && a.attr == b.attr;
}

int colour_pair(int fg, int bg, ColourDepth depth, int pairs) {
  if (depth == ColourDepth::kMono) return 0;
  const int fgs = depth == ColourDepth::kSixteen ? 16 : 8;
  if (fg < 0 || fg >= fgs || bg < 0 || bg > 7) return 0;
  int n = 0;
  if (fg != bg) {
    // Each of the first 8 foregrounds skips its own colour.
    n = 1 + (fg < 8 ? fg * 7 + bg - (bg > fg ? 1 : 0) : 56 + (fg - 8) * 8 + bg);
  } else {
    // With 16 colours bright is a foreground of its own.
    if (depth == ColourDepth::kSixteen) return 0;
    n = 57 + fg;
  }
  return n < pairs ? n : 0;
}

}  // namespace pc
