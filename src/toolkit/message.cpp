// The message line: errors on the right half, messages, the key legend and
// yes/no questions on the left half.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "toolkit/toolkit.h"

namespace {

constexpr char kKeyLegend[] = "Alt+X    F10                F1    2    ";
static_assert(sizeof(kKeyLegend) - 1 == 39);
// F3 to F9, five characters each: the digit and the name.
constexpr int kFnKeys = kKeyF9 - kKeyF3 + 1;
constexpr char kFnLegend[] = "3Srch4Move5Ins 6Del 7Zoom8Amnd9AKey";
static_assert(sizeof(kFnLegend) - 1 == kFnKeys * 5);

int half() { return cfg.SCRN_WID / 2; }

// The text as it stands on the message line: cut and right-aligned in the
// half's width, with the number after it unless the number is 1.
std::vector<char> message_line(const char* text, int number) {
  std::vector<char> line(static_cast<std::size_t>(cfg.SCRN_WID) + 16, '\0');
  if (number == kMsgUnnumbered) {
    std::snprintf(line.data(), line.size(), "%*.*s", half() - 1, half() - 1, text);
  } else {
    std::snprintf(line.data(), line.size(), "%*.*s #%5d", half() - 8, half() - 8, text, number);
  }
  return line;
}

// F3 to F9 marked as field-ending keys in KEYMATCH.
bool fn_key_marked(int k) { return in_key_set(cfg.KEYMATCH, kKeyF3 + k); }

}  // namespace

void disp_err(const char* text, int number) {
  if (text == nullptr) text = "";
  if (number == kMsgUnnumbered && text[0] == '\0') {
    number = kMsgClear;
    tk.D_ERROR = 1;
  }
  if (number != kMsgClear) {
    set_clr(kClrMessage, kAttrHigh);
    scrn_map(message_line(text, number).data(), cfg.SCRN_LEN, half() + 1);
    if (cfg.ERR_BEEP != 0) {
      warble(1024 + 4 * (number % 256));
      idleloop(cfg.ERR_BEEP);
      warble(0);
    }
    tk.D_ERROR = 1;
    set_clr(kClrRepeat, kAttrLow);
    return;
  }
  if (tk.D_ERROR == 0) return;
  set_clr(kClrMessage, kAttrLow);
  const std::string blanks(static_cast<std::size_t>(half() - 1), ' ');
  scrn_map(blanks.c_str(), cfg.SCRN_LEN, half() + 1);
  set_clr(kClrRepeat, kAttrLow);
  tk.D_ERROR = 0;
  bool any = false;
  for (int k = 0; k < kFnKeys; ++k) any = any || fn_key_marked(k);
  if (!any) return;
  int col = half() + 2;
  set_clr(kClrMessage, kAttrLow);
  scrn_map("F", cfg.SCRN_LEN, col++);
  for (int k = 0; k < kFnKeys; ++k) {
    if (!fn_key_marked(k)) continue;
    const char digit[2] = {kFnLegend[k * 5], '\0'};
    char name[5];
    std::memcpy(name, kFnLegend + k * 5 + 1, 4);
    name[4] = '\0';
    set_clr(kClrMessage, kAttrLow);
    scrn_map(digit, cfg.SCRN_LEN, col);
    set_clr(kClrMessage, kAttrAltHigh);
    scrn_map(name, cfg.SCRN_LEN, col + 1);
    col += 5;
  }
  set_clr(kClrRepeat, kAttrLow);
}

void disp_msg(const char* text, int number) {
  if (text == nullptr) text = "";
  if (number == kMsgUnnumbered && text[0] == '\0') {
    number = kMsgClear;
    tk.D_MSG = 1;
  }
  if (number != kMsgClear) {
    set_clr(kClrMessage, kAttrLow);
    scrn_map(message_line(text, number).data(), cfg.SCRN_LEN, 1);
    tk.D_MSG = 1;
    set_clr(kClrRepeat, kAttrLow);
    return;
  }
  if (tk.D_MSG == 0) return;
  std::string legend(kKeyLegend);
  if (static_cast<int>(legend.size()) < half() - 1) legend.resize(half() - 1, ' ');
  set_clr(kClrMessage, kAttrLow);
  scrn_map(legend.c_str(), cfg.SCRN_LEN, 1);
  set_clr(kClrMessage, kAttrAltHigh);
  scrn_map("Quit", cfg.SCRN_LEN, 6);
  scrn_map("Exit", cfg.SCRN_LEN, 13);
  scrn_map("Help", cfg.SCRN_LEN, 31);
  scrn_map("Undo", cfg.SCRN_LEN, 36);
  tk.D_MSG = 0;
  set_clr(kClrRepeat, kAttrLow);
}

int disp_qry(const char* question) {
  if (question == nullptr) question = "";
  const CURSR saved_cursor = tk.CURSOR;
  const std::uint8_t saved_key = tk.INCHAR;
  video_to_line(cfg.SCRN_LEN, 1, cfg.SCRN_WID);
  const std::vector<std::uint8_t> saved_line(tk.MEM_LINE);

  set_clr(kClrMessage, kAttrHigh);
  std::vector<char> line(static_cast<std::size_t>(cfg.SCRN_WID) + 16, '\0');
  std::snprintf(line.data(), line.size(), "%*.*s? %c,%c", half() - 6, half() - 6, question,
                cfg.BOOL_YES, cfg.BOOL_NO);
  scrn_map(line.data(), cfg.SCRN_LEN, 1);

  const int row0 = cfg.SCRN_LEN - 1;
  const int col0 = half() - 5;
  pc::machine().set_cursor(row0, col0);
  int answer;
  for (;;) {
    scrnsave(row0 * 256 + col0);
    const int key = grabchar() & 0xFF;
    const int kind = key >= 32 && key <= 127 ? v_bool(key) : 0;
    if (kind != 0) {
      answer = kind == 2 ? 1 : 0;
      break;
    }
    set_clr(kClrRepeat, kAttrLow);
    pc::machine().set_cursor(row0, col0);
    disp_err(" Invalid entry", kMsgInvalidEntry);
  }

  set_clr(kClrRepeat, kAttrLow);
  set_crsr(saved_cursor.X, saved_cursor.Y);
  tk.MEM_LINE = saved_line;
  line_to_video(cfg.SCRN_LEN, 1, cfg.SCRN_WID);
  tk.INCHAR = saved_key;
  return answer;
}

int v_bool(int key) {
  const bool lower = key >= 'a' && key <= 'z';
  const bool upper = key >= 'A' && key <= 'Z';
  if (!lower && !upper) return 0;
  const int up = lower ? key - 'a' + 'A' : key;
  if (up == static_cast<unsigned char>(cfg.BOOL_YES)) return 2;
  if (up == static_cast<unsigned char>(cfg.BOOL_NO)) return 1;
  return 0;
}
