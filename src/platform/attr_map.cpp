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

}  // namespace pc
