/*
 * Splits text into words, joins sizes into single units, then packs the units greedily into lines.
 * A unit wider than a line goes back to its words, which are cut to width and packed by the same
 * step.
 */
#include "platform/wrap_text.h"

#include <cstddef>

namespace pc {

namespace {

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width < 1) return lines;
  const auto w = static_cast<std::size_t>(width);
  // A lone "x" holds the numbers on either side of it.
  const std::vector<std::string> words = words_of(text);
  std::vector<std::string> units;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // "80 x 25 x 2" becomes one unit, since the second x finds the joined "80 x 25" behind it. An
    // x at either end of the text stays an ordinary word.
    if (words[i] == "x" && !units.empty() && i + 1 < words.size()) {
      units.back() += " x " + words[++i];
    } else {
      units.push_back(words[i]);
    }
  }
  std::string line;
  auto place = [&](const std::string& piece) {
    if (!line.empty() && line.size() + 1 + piece.size() <= w) {
      line += ' ';
      line += piece;
      return;
    }
    if (!line.empty()) lines.push_back(line);
    line = piece;
  };
  for (const std::string& unit : units) {
    if (unit.size() <= w) {
      place(unit);
      continue;
    }
    for (const std::string& word : words_of(unit)) {
      // The tail of a cut word can share its line: at width 4, "abcdef g" gives "abcd" and "ef g".
      for (std::size_t at = 0; at < word.size(); at += w) place(word.substr(at, w));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace pc
