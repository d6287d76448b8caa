// Direct-video output, colour selection, the window-relative cursor, the
// speaker and the console primitives of the planning screens.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/pc.h"
#include "toolkit/toolkit.h"

namespace {

// Monochrome attribute bytes, by ATTRIB.
constexpr std::uint8_t kMonoByte[] = {0x07, 0x0F, 0x70, 0x8F, 0x00, 0x01, 0x09, 0x78};
static_assert(sizeof(kMonoByte) == kAttrAltBlink);  // the alternate blink has none

constexpr long kVideoBytes = sizeof(pc::Cell) * pc::kRows * pc::kCols;

void ensure_line() {
  const std::size_t need = static_cast<std::size_t>(cfg.SCRN_WID) * 2 + 3;
  if (tk.MEM_LINE.size() < need) tk.MEM_LINE.resize(need);
}

// Byte offset of an absolute position in video memory.
long cell_offset(int row, int col) {
  return cfg.CLR_PTR + (static_cast<long>(row - 1) * cfg.SCRN_WID + (col - 1)) * 2;
}

// Copies between MEM_LINE and video memory; bytes outside the video buffer
// are skipped so a stray position can never write past it.
void block_copy(int row, int col, int cells, bool to_video) {
  ensure_line();
  if (cells <= 0) return;
  if (cells > cfg.SCRN_WID) cells = cfg.SCRN_WID;
  const long start = cell_offset(row, col);
  std::uint8_t* video = video_bytes();
  for (long i = 0; i < static_cast<long>(cells) * 2; ++i) {
    const long at = start + i;
    if (at < 0 || at >= kVideoBytes) continue;
    if (to_video) {
      video[at] = tk.MEM_LINE[i];
    } else {
      tk.MEM_LINE[i] = video[at];
    }
  }
}

// Brings an index into 1..n, carrying whole turns into *carry.
void wrap(long long& v, long long n, long long* carry) {
  if (v < 1) {
    const long long k = (1 - v + n - 1) / n;
    v += k * n;
    if (carry) *carry -= k;
  } else if (v > n) {
    const long long k = (v - 1) / n;
    v -= k * n;
    if (carry) *carry += k;
  }
}

// scrn_map over the first n characters of text.
void map_chars(const char* text, long n, int row, int col) {
  long long r = row, c = col;
  const long long len = cfg.SCRN_LEN, wid = cfg.SCRN_WID;
  if (len == 0 || wid == 0) return;
  wrap(c, wid, &r);
  wrap(r, len, nullptr);
  const long room = static_cast<long>(wid * len - ((r - 1) * wid + c - 1));
  if (n > room) {
    map_chars(text + room, n - room, 1, 1);
    n = room;
  }
  ensure_line();
  long done = 0;
  long pos = (r - 1) * wid + (c - 1);
  while (done < n) {
    const int chunk = static_cast<int>(n - done < wid ? n - done : wid);
    for (int i = 0; i < chunk; ++i) {
      tk.MEM_LINE[i * 2] = static_cast<std::uint8_t>(text[done + i]);
      tk.MEM_LINE[i * 2 + 1] = tk.CLR_CODE;
    }
    // The cells of a screen are contiguous: a chunk may run on into the next row.
    block_copy(static_cast<int>(pos / wid) + 1, static_cast<int>(pos % wid) + 1, chunk, true);
    done += chunk;
    pos += chunk;
  }
}

}  // namespace

void line_to_video(int row, int col, int cells) { block_copy(row, col, cells, true); }
void video_to_line(int row, int col, int cells) { block_copy(row, col, cells, false); }

void set_clr(int code, int attr) {
  if (tk.COLOR_SC == 0) {
    // The alternate blink exists only in colour; on a monochrome screen it blinks.
    if (attr == kAttrAltBlink) {
      tk.CLR_CODE = kMonoByte[kAttrBlink];
    } else {
      tk.CLR_CODE = attr >= 0 && attr < kAttrAltBlink ? kMonoByte[attr] : kMonoByte[kAttrLow];
    }
    return;
  }
  if (code == kClrRepeat) {
    code = tk.OLD_CODE;
    attr = tk.OLD_BRIG;
  }
  const int ncolors = cfg.CLR_COUNT < 7 ? cfg.CLR_COUNT : 7;
  auto entry = [ncolors](int i) -> const CLR_TYPE& {
    return cfg.COLOR[i >= 0 && i < ncolors ? i : 0];
  };
  CLR_TYPE t;
  if (code == kClrMessage) {
    t = cfg.ER_COLOR;
  } else if (code == kClrStatus) {
    t = cfg.TOP_CLR;
  } else {
    tk.OLD_CODE = code;
    tk.OLD_BRIG = static_cast<ATTRIB>(attr);
    t = entry(code);
  }
  if (attr >= kAttrAltLow) t = entry(t.ALT_CLR);
  int fore = t.FORE;
  int back = t.BACK;
  switch (attr) {
    case kAttrHigh:
    case kAttrAltHigh: fore += 8; break;
    case kAttrReverse:
    case kAttrAltReverse: {
      const int f = fore;
      fore = back;
      back = f;
      break;
    }
    case kAttrBlink:
    case kAttrAltBlink: fore += 0x88; break;
    case kAttrBlank: fore = back; break;
    default: break;
  }
  tk.CLR_CODE = static_cast<std::uint8_t>((back * 16 + fore) & 0xFF);
}

void set_crsr(int row, int col) {
  if (tk.WINDOW.empty()) return;  // no screen before start-up
  const WINDW& w = tk.WINDOW[tk.W_NUM];
  long long r = row, c = col;
  const long long width = w.W > 1 ? w.W - 1 : 1;
  const long long height = w.H > 1 ? w.H - 1 : 1;
  wrap(c, width, &r);
  wrap(r, height, nullptr);
  pc::machine().set_cursor(static_cast<int>(w.X + r - 1), static_cast<int>(w.Y + c - 1));
  tk.CURSOR = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c)};
}

void scrn_map(const char* text, int row, int col) {
  if (text == nullptr) return;
  map_chars(text, static_cast<long>(std::strlen(text)), row, col);
}

void display(const char* text, int row, int col, int attr) {
  if (tk.WINDOW.empty() || text == nullptr) return;
  const WINDW& w = tk.WINDOW[tk.W_NUM];
  if (tk.COLOR_SC == 0 || w.CODE != tk.OLD_CODE || attr != tk.OLD_BRIG) set_clr(w.CODE, attr);
  if (row != 0 || col != 0) set_crsr(row, col);
  row = tk.CURSOR.X;
  col = tk.CURSOR.Y;
  const long room = static_cast<long>(w.W) - col;
  if (room <= 0) return;
  long left = static_cast<long>(std::strlen(text));
  if (left <= room) {
    map_chars(text, left, w.X + row, w.Y + col);
    set_crsr(row, col + static_cast<int>(left));
    return;
  }
  // Each further piece starts on the next row in the same column.
  for (;;) {
    const long piece = left < room ? left : room;
    map_chars(text, piece, w.X + row, w.Y + col);
    text += piece;
    left -= piece;
    if (left == 0) {
      set_crsr(row, col + static_cast<int>(piece));
      return;
    }
    set_crsr(row + 1, col);
    row = tk.CURSOR.X;
  }
}

void warble(int divisor) {
  if (divisor == 0) {
    pc::machine().speaker(0);
    return;
  }
  // The timer's divisor register is 16 bits; tiny divisors are inaudible.
  if (divisor < 16) divisor = 16;
  if (divisor > 0xFFFF) divisor = 0xFFFF;
  pc::machine().speaker(divisor);
}

void w_gotoxy(int col, int row) {
  tk.wcol = col;
  tk.wrow = row;
}

void w_write(const char* text, int /*style*/) { tput(tk.wrow, tk.wcol, text); }

void CLR_SCR() { pc::machine().clrscr(); }

void CUR_MV(int row, int col) { set_crsr(row, col); }

void w_init() { clr_scrn(""); }

int keyin() { return next_key(false); }

void border(int, int, int, int, int) {}

void tput(int row, int col, const char* text) { display(text, row, col, kAttrHigh); }

int prompt(char* data, int max_len, int row, int col) {
  set_crsr(row, col);
  accept(data, kFieldLeft, kAttrReverse, max_len, 2);
  return 0;
}

void cprintf(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  pc::machine().cputs(buf);
}
