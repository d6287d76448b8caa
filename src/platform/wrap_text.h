// Text broken into lines for a narrow terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Lines of at most width characters, broken at spaces. A size such as
// "80 x 25" stays on one line where it fits; a word longer than a line is cut.
std::vector<std::string> wrap_text(std::string_view text, int width);

}  // namespace pc
