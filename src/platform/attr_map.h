// PC attribute bytes as terminal renditions, apart from the terminal itself.
#pragma once

#include <cstdint>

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

}  // namespace pc
