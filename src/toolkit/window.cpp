// The pop-up window stack: opening with the screen under it saved in the
// window pool, drawing the frame and title, closing with the screen restored.
#include <cstring>
#include <string>

#include "platform/pc.h"
#include "toolkit/toolkit.h"

namespace {

// Frame characters by set: horizontal, vertical, top-left, top-right,
// bottom-left, bottom-right.
constexpr unsigned char kFrame[4][6] = {
    {0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC},  // double line
    {0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9},  // single line
    {0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0},  // light shade
    {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2},  // dark shade
};

// The screen rectangle of a window that exists on the screen: frame rows on
// the status line or the message line, and frame columns off either edge,
// are neither saved nor restored.
struct Span {
  int first_row, last_row, first_col, last_col;
};

Span on_screen(const WINDW& w) {
  Span s{w.X, w.X + w.H, w.Y, w.Y + w.W};
  if (s.first_row == cfg.TOP_LINE) ++s.first_row;
  if (s.last_row == cfg.SCRN_LEN) --s.last_row;
  if (s.first_col == 0) ++s.first_col;
  if (s.last_col == cfg.SCRN_WID + 1) --s.last_col;
  return s;
}

// Moves the screen rectangle into (save) or out of the window's save area,
// each row at offset i * 2 * its width in cells, i counted from the top frame.
void swap_screen(const WINDW& w, bool save) {
  const Span s = on_screen(w);
  const int cells = s.last_col - s.first_col + 1;
  if (cells <= 0) return;
  for (int r = s.first_row; r <= s.last_row; ++r) {
    std::uint8_t* area = w.SCREEN + static_cast<long>(r - w.X) * 2 * cells;
    if (save) {
      video_to_line(r, s.first_col, cells);
      std::memcpy(area, tk.MEM_LINE.data(), static_cast<std::size_t>(cells) * 2);
    } else {
      std::memcpy(tk.MEM_LINE.data(), area, static_cast<std::size_t>(cells) * 2);
      line_to_video(r, s.first_col, cells);
    }
  }
}

// One frame line: the left piece (unless the frame is off the left edge),
// the middle run, the right piece (unless off the right edge).
void frame_line(const WINDW& w, int row, unsigned char left, unsigned char mid,
                unsigned char right) {
  std::string line;
  if (w.Y != 0) line += static_cast<char>(left);
  line.append(static_cast<std::size_t>(w.W - 1), static_cast<char>(mid));
  if (w.Y + w.W != cfg.SCRN_WID + 1) line += static_cast<char>(right);
  scrn_map(line.c_str(), row, w.Y != 0 ? w.Y : 1);
}

}  // namespace

long window_bytes(int h, int w) { return (2L * h + 3) * (w + 1) + 1; }

int mk_wndw(int top, int left, int bottom, int right, const char* title) {
  if (tk.W_NUM == cfg.WINDW_COUNT - 1) return -1;
  // A table entry beyond the last would be written out of bounds.
  if (tk.W_NUM >= cfg.WINDW_COUNT || tk.WINDOW.size() < cfg.WINDW_COUNT) {
    disp_err("Erroneous window number", kMsgBadWindowNumber);
    idleloop(36);
    return -3;
  }
  if (top < cfg.TOP_LINE || left < 0 || bottom < top + 2 || right < left + 2 ||
      bottom > cfg.SCRN_LEN || right > cfg.SCRN_WID + 1) {
    disp_err("Invalid Window co-ordinates", kMsgBadWindowPlace);
    idleloop(36);
    return -4;
  }
  const long need = window_bytes(bottom - top, right - left);
  const WINDW& prev = tk.WINDOW[tk.W_NUM];
  std::uint8_t* start = tk.pool.data();
  if (tk.W_NUM != 0) start = prev.SCREEN + window_bytes(prev.H, prev.W);
  const long used = static_cast<long>(start - tk.pool.data());
  if (need > cfg.MAX_WIND || used + need > static_cast<long>(tk.pool.size())) {
    disp_err("Insufficient Heap for window", kMsgNoWindowRoom);
    idleloop(36);
    return -2;
  }

  ++tk.W_NUM;
  WINDW& w = tk.WINDOW[tk.W_NUM];
  w.SCREEN = start;
  w.FUNCTION = reinterpret_cast<char*>(
      start + static_cast<long>(bottom - top + 1) * 2 * (right - left + 1) + 1);
  w.FUNCTION[-1] = '\0';
  top_spot(1);
  cfg.MAX_WIND -= need;

  set_clr(w.CODE, kAttrLow);
  w.X = static_cast<std::uint8_t>(top);
  w.Y = static_cast<std::uint8_t>(left);
  w.H = static_cast<std::uint8_t>(bottom - top);
  w.W = static_cast<std::uint8_t>(right - left);
  const std::size_t room = static_cast<std::size_t>(w.W - 1);
  const std::size_t len = title ? std::strlen(title) : 0;
  const std::size_t n = len < room ? len : room;
  if (n > 0) std::memcpy(w.FUNCTION, title, n);
  w.FUNCTION[n] = '\0';

  swap_screen(w, true);
  box_scrn();
  disp_msg("", kMsgClear);
  return tk.W_NUM;
}

int rm_wndw() {
  if (tk.W_NUM == 0) return -1;
  const int closed = tk.W_NUM;
  WINDW& w = tk.WINDOW[tk.W_NUM];
  swap_screen(w, false);
  cfg.MAX_WIND += window_bytes(w.H, w.W);
  w.X = w.Y = w.H = w.W = 0;
  --tk.W_NUM;
  set_clr(tk.WINDOW[tk.W_NUM].CODE, kAttrLow);
  top_spot(1);
  set_crsr(1, 1);
  disp_msg("", kMsgClear);
  return closed;
}

void box_scrn() {
  if (tk.WINDOW.empty()) return;
  WINDW& w = tk.WINDOW[tk.W_NUM];
  const int set = (w.P >> 5) & 3;
  const int align = w.P & 3;
  const int title_attr = (w.P >> 2) & 7;
  const unsigned char* f = kFrame[set];
  std::size_t len = w.FUNCTION ? std::strlen(w.FUNCTION) : 0;
  if (w.W >= 1 && len > static_cast<std::size_t>(w.W - 1)) {
    len = static_cast<std::size_t>(w.W - 1);
    w.FUNCTION[len] = '\0';
  }

  set_clr(w.CODE, kAttrLow);
  const bool top_drawn = w.X != cfg.TOP_LINE;
  if (top_drawn) frame_line(w, w.X, f[2], f[0], f[3]);
  for (int r = w.X + 1; r <= w.X + w.H - 1; ++r) frame_line(w, r, f[1], ' ', f[1]);
  if (w.X + w.H != cfg.SCRN_LEN) frame_line(w, w.X + w.H, f[4], f[0], f[5]);

  if (len > 0 && top_drawn) {
    int col;
    if (align == 0) {
      col = w.Y + 1;
    } else if (align == 1) {
      col = w.Y + w.W - static_cast<int>(len);
    } else {
      col = w.Y + (w.W + 1 - static_cast<int>(len)) / 2;
    }
    set_clr(w.CODE, title_attr);
    scrn_map(w.FUNCTION, w.X, col);
    set_clr(w.CODE, kAttrLow);
  }
  set_crsr(1, 1);
}
