/*
 * Keeps the PC's state in memory: screen cells, cursor, console colour, printer, heap count and
 * exit functions. Text output and scrolling change only the video array and the cursor; a derived
 * backend shows them and supplies the process end. Callers reach the one installed machine through
 * machine(), so install must come first. Leaving goes through exit, which runs the registered
 * functions, flushes the printer and then hands over to the backend.
 */
#include "platform/pc.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pc {

namespace {
Machine* g_machine = nullptr;
}

Machine& machine() { return *g_machine; }
void install(Machine* m) { g_machine = m; }

Machine::Machine() = default;
Machine::~Machine() {
  // A machine that is no longer the installed one leaves the pointer to its successor alone.
  if (g_machine == this) g_machine = nullptr;
}

void Machine::set_cursor(int row0, int col0) {
  cursor_row_ = row0;
  cursor_col_ = col0;
}

void Machine::get_cursor(int& row0, int& col0) const {
  row0 = cursor_row_;
  col0 = cursor_col_;
}

void Machine::set_cursor_shape(int start_line, int end_line) {
  cursor_start_ = start_line;
  cursor_end_ = end_line;
}

void Machine::set_video_mode(int mode) {
  // Setting a mode clears the screen, as the BIOS does.
  mode_ = mode;
  for (Cell& c : video) c = Cell{' ', 0x07};
  cursor_row_ = cursor_col_ = 0;
}

void Machine::scroll_down(int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  if (lines <= 0 || lines > bottom - top) lines = bottom - top + 1;
  // Bottom up, so each source row is read before it is overwritten.
  for (int r = bottom; r >= top; --r) {
    for (int c = left; c <= right; ++c) {
      cell(r, c) = r - lines >= top ? cell(r - lines, c) : Cell{' ', attr};
    }
  }
}

void Machine::set_console_attr_from_cursor() {
  // The mask drops the blink bit, so 0x87 becomes 0x07.
  console_attr_ = cell(cursor_row_, cursor_col_).attr & 0x7F;
}

void Machine::clrscr() {
  for (Cell& c : video) c = Cell{' ', console_attr_};
  cursor_row_ = cursor_col_ = 0;
}

void Machine::cputs(const char* text) {
  // Teletype output starts inside the screen even after the cursor was put
  // off it.
  cursor_row_ = std::clamp(cursor_row_, 0, kRows - 1);
  cursor_col_ = std::clamp(cursor_col_, 0, kCols - 1);
  for (const char* p = text; *p != '\0'; ++p) {
    const auto ch = static_cast<std::uint8_t>(*p);
    if (ch == '\n') {
      cursor_col_ = 0;
      ++cursor_row_;
    } else if (ch == '\r') {
      cursor_col_ = 0;
    } else {
      cell(cursor_row_, cursor_col_) = Cell{ch, console_attr_};
      // Filling column 79 moves on at once, so exactly 80 characters followed by a newline leave
      // an empty row.
      if (++cursor_col_ == kCols) {
        cursor_col_ = 0;
        ++cursor_row_;
      }
    }
    if (cursor_row_ == kRows) {
      // Each cell comes from 80 cells ahead, so copying in rising index order never reads one
      // already changed.
      for (int i = 0; i < (kRows - 1) * kCols; ++i) video[i] = video[i + kCols];
      for (int c = 0; c < kCols; ++c) cell(kRows - 1, c) = Cell{' ', console_attr_};
      cursor_row_ = kRows - 1;
    }
  }
}

void Machine::console_message(const char* text) { cputs(text); }

bool Machine::ctrl_break() {
  // The echo comes first: on the bottom row it scrolls the screen up, which
  // the toolkit's handler undoes.
  cputs("^C\n");
  return ctrl_break_hook && ctrl_break_hook() != 0;
}

std::uint8_t Machine::printer_init() {
  return printer_ ? printer_->init() : std::uint8_t{kPrnTimeout};
}

std::uint8_t Machine::printer_send(std::uint8_t byte) {
  return printer_ ? printer_->send(byte) : std::uint8_t{kPrnTimeout};
}

void Machine::set_printer(std::unique_ptr<Printer> printer) { printer_ = std::move(printer); }

void Machine::printer_document(const std::string& what) {
  if (printer_) printer_->begin_document(print_label_, what);
}

void Machine::exit(int code) {
  // An exit function that calls exit again skips this block and goes straight to end_process, so
  // the functions are not run twice.
  if (!exiting_) {
    exiting_ = true;
    // Last registered first, as atexit does.
    auto fns = std::move(exit_functions_);
    exit_functions_.clear();
    for (auto it = fns.rbegin(); it != fns.rend(); ++it) (*it)();
    if (printer_) printer_->flush();
  }
  // Cleared because a backend may leave end_process by throwing, and the machine can then exit
  // again.
  exiting_ = false;
  end_process(code);
  std::abort();  // a backend's end_process never returns
}

void Machine::at_exit(std::function<void()> fn) { exit_functions_.push_back(std::move(fn)); }

bool Machine::heap_alloc(long bytes) {
  // With a budget of 60000 and 59990 used, 20 bytes exceed the 10 free and are refused; exactly 10
  // would fit.
  if (bytes < 0 || bytes > heap_free()) return false;
  heap_used_ += bytes;
  return true;
}

void Machine::heap_release(long bytes) {
  heap_used_ -= bytes;
  // Releasing more than was charged stops at zero, so heap_free never exceeds the budget.
  if (heap_used_ < 0) heap_used_ = 0;
}

const char* cp437_utf8(std::uint8_t ch) {
  // Ref: IBM code page 437 glyph chart.
  // clang-format off
  static constexpr const char* kTable[256] = {
      " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
      "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
      " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
      "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
      "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
      "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
      "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
      "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
      "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
      "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
      "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
      "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
      "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
      "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
      "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
  };
  // clang-format on
  static_assert(sizeof(kTable) / sizeof(kTable[0]) == 256);
  return kTable[ch];
}

}  // namespace pc
