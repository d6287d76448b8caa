// Toolkit start-up, the orderly exit, the exit check and the DOS hooks.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/pc.h"
#include "toolkit/toolkit.h"

namespace {

constexpr const char* kFatal = "FATAL ERROR - Record this code";

// Shown once, at the first start-up, when the tone is wanted.
constexpr const char* kBanner[5] = {
    "                                   ", "  Screens by Quillmere Software    ",
    "  (C) 1995  All rights reserved    ", "  Quillmere Screen Toolkit  v2.0   ",
    "                                   ",
};
// Each banner line must be 35 columns wide because clr_scrn starts it at SCRN_WID / 2 - 17, which
// leaves 17 columns either side of the middle one. At width 80 it covers columns 23 to 57.
constexpr bool banner_shape() {
  for (const char* line : kBanner) {
    int n = 0;
    while (line[n] != '\0') ++n;
    if (n != 35) return false;
  }
  return true;
}
static_assert(banner_shape());

// The short credit line on the error area.
constexpr char kCredit[] = " Quillmere Screen Toolkit ";
static_assert(sizeof(kCredit) - 1 == 26);

// Critical-error answers to DOS.
constexpr int kDosIgnore = 0;
constexpr int kDosFail = 3;

// Heap cost of one window table record on the PC.
constexpr long kWindowRecord = 11;

// For codes in this range goodbye writes to the console and skips the tones and colours, since
// first_start can stop before the window table and line buffer exist.
bool console_failure(int code) { return code >= 202 && code <= 205; }

[[noreturn]] void no_heap_on_screen() {
  disp_err("No Heap memory", kMsgNoHeap);
  goodbye(kExitNoHeap);
}

void first_start() {
  pc::Machine& m = pc::machine();
  // The old setting is read before checking is turned off, so that goodbye can put it back.
  tk.brkflag = m.break_checking() ? 1 : 0;
  m.set_break_checking(false);
  m.ctrl_break_hook = break_handler;
  m.critical_error_hook = dos_error_handler;

  cfg.SIZMEM = static_cast<std::int32_t>(free_heap());
  if (cfg.MAX_WIND > 65000) cfg.MAX_WIND = 65000;
  // The pool needs 5000 bytes of heap to spare: with MAX_WIND at 15000, a SIZMEM of 20000 passes
  // and 19999 stops.
  if (static_cast<long>(cfg.MAX_WIND) + 5000 > cfg.SIZMEM) {
    char msg[96];
    std::snprintf(msg, sizeof msg, " Too little memory allocated - 203\n %ld %ld",
                  static_cast<long>(cfg.SIZMEM), static_cast<long>(cfg.MAX_WIND) + 5000);
    m.console_message(msg);
    goodbye(kExitTooLittleMemory);
  }

  m.set_cursor_shape(5, 26);
  tk.EGA_SCRN = static_cast<std::uint8_t>(m.video_mode());
  // Until this is set, goodbye leaves the video mode alone, because EGA_SCRN does not yet hold the
  // mode to return to.
  tk.mode_read = true;
  tk.COLOR_SC = tk.EGA_SCRN == 7 ? 0 : 3;
  if (tk.EGA_SCRN != 3) m.set_video_mode(3);
  tk.SCRN_PTR = tk.COLOR_SC != 0 ? cfg.CLR_SEG : cfg.MONO_SEG;
  // From here MAX_WIND counts the free bytes of the window pool: 15000 - (240 + 110) = 14650 with
  // the initial settings. mk_wndw takes from it and rm_wndw gives back.
  cfg.MAX_WIND -= cfg.SCRN_WID * 3 + cfg.WINDW_COUNT * kWindowRecord;

  const long line_bytes = static_cast<long>(cfg.SCRN_WID) * 2 + 3;
  if (!m.heap_alloc(cfg.WINDW_COUNT * kWindowRecord) || !m.heap_alloc(line_bytes)) {
    m.console_message("No Heap memory - #204\n");
    goodbye(kExitNoHeap);
  }
  tk.WINDOW.assign(cfg.WINDW_COUNT, WINDW{});
  tk.MEM_LINE.assign(static_cast<std::size_t>(line_bytes), 0);
  top_spot(1);

  tk.FN.assign(cfg.MAXFILES, F_DEF{});
  const char* std_names[3] = {"stdin", "stdout", "stderr"};
  for (int i = 0; i < 3 && i < cfg.MAXFILES; ++i) tk.FN[i].name = std_names[i];
  // Slots 0 to 4 get no block. With 20 files and 512-byte blocks, the other 15 take 514 bytes
  // each, 7710 in all.
  for (int i = 5; i < cfg.MAXFILES; ++i) {
    if (!m.heap_alloc(cfg.DISCBLCK + 2)) no_heap_on_screen();
    tk.FN[i].block.assign(static_cast<std::size_t>(cfg.DISCBLCK) + 2, 0);
  }
  top_spot(1);

  std::uint8_t code = kClrFirstWindow;
  for (int n = 1; n < cfg.WINDW_COUNT; ++n) {
    tk.WINDOW[n] = WINDW{};
    // In box_scrn 3 means a centred title in the low attribute and a double-line frame.
    tk.WINDOW[n].P = 3;
    tk.WINDOW[n].CODE = code;
    // The colours run up to CLR_COUNT - 1 and then start again at kClrFirstWindow.
    code = code + 1 < cfg.CLR_COUNT ? code + 1 : kClrFirstWindow;
  }
  tk.W_NUM = 0;
  WINDW& w0 = tk.WINDOW[0];
  w0.X = cfg.TOP_LINE;
  w0.Y = 0;
  // X + H equals SCRN_LEN and W is SCRN_WID + 1, so box_scrn finds all four sides of window 0's
  // frame off the drawable area and draws none.
  w0.H = static_cast<std::uint8_t>(cfg.SCRN_LEN - cfg.TOP_LINE);
  w0.W = static_cast<std::uint8_t>(cfg.SCRN_WID + 1);
  w0.CODE = kClrScreen;
  // MAX_WIND can have gone below 0 in the subtraction above; it must be caught before the cast to
  // size_t makes it huge.
  if (cfg.MAX_WIND < 0 || !m.heap_alloc(cfg.MAX_WIND) || !m.heap_alloc(sizeof tk.title0)) {
    no_heap_on_screen();
  }
  tk.pool.assign(static_cast<std::size_t>(cfg.MAX_WIND), 0);
  // Window save areas and titles point into the pool, so it must not be resized while they are in
  // use.
  w0.SCREEN = tk.pool.data();
  tk.title0[0] = '\0';
  w0.FUNCTION = tk.title0;
}

// Builds one blank row in MEM_LINE and copies it to every screen row, so first_start must have
// sized that buffer.
void clear_screen() {
  set_clr(kClrScreen, kAttrLow);
  for (int c = 0; c < cfg.SCRN_WID; ++c) {
    tk.MEM_LINE[c * 2] = ' ';
    tk.MEM_LINE[c * 2 + 1] = tk.CLR_CODE;
  }
  for (int r = 1; r <= cfg.SCRN_LEN; ++r) line_to_video(r, 1, cfg.SCRN_WID);
}

}  // namespace

void clr_scrn(const char* title) {
  pc::Machine& m = pc::machine();
  m.at_exit(exit_check);
  errno = 0;
  tk.dos_errno = 0;
  tk.xgoodbye = 0;

  const bool first = cfg.CLR_INIT == 0;
  if (first) first_start();
  clear_screen();

  if (first && cfg.CLR_TONE != 0) {
    for (int i = 0; i < 5; ++i) {
      display(kBanner[i], cfg.SCRN_LEN / 2 - 2 + i, cfg.SCRN_WID / 2 - 17, kAttrReverse);
    }
    cfg.CLR_INIT = 1;
    warble(1000);
    idleloop(5);
    warble(0);
    idleloop(22);
  } else {
    disp_err(kCredit, kMsgUnnumbered);
    if (first) {
      idleloop(7);
      cfg.CLR_INIT = 1;
    }
  }

  justify(kFieldCentred, tk.WINDOW[0].FUNCTION, title ? title : "", 32, 0);
  // Windows still open are dropped without restoring what was under them. Their bytes go back
  // before H and W are zeroed, as the size comes from them: spans of 10 and 20 return 23 * 21 + 1
  // = 484.
  for (int n = 1; n < cfg.WINDW_COUNT; ++n) {
    WINDW& w = tk.WINDOW[n];
    if (w.H == 0) continue;
    cfg.MAX_WIND += window_bytes(w.H, w.W);
    w.X = w.Y = w.H = w.W = 0;
  }
  tk.D_MSG = 1;
  tk.D_ERROR = 1;
  tk.W_NUM = 0;
  errno = 0;
  tk.dos_errno = 0;

  top_spot(0);
  disp_err("", kMsgClear);
  disp_msg("", kMsgClear);
  set_crsr(1, 1);
}

void goodbye(int code) {
  pc::Machine& m = pc::machine();
  const bool console = console_failure(code);
  if (console) {
    char msg[64];
    std::snprintf(msg, sizeof msg, "\n** %s **\n\n", kFatal);
    m.console_message(msg);
  } else {
    // No keyed record file is ever open with writes pending.
    char line[64];
    if (code != kExitNormal) {
      warble(4000);
      set_clr(kClrMessage, kAttrBlink);
      idleloop(40);
      warble(2500);
      // The code is padded with zeros to four digits, so 7 shows as #0007.
      std::snprintf(line, sizeof line, "%s - #%4.4d ", kFatal, code);
    } else {
      set_clr(kClrMessage, kAttrHigh);
      std::snprintf(line, sizeof line, "%s", " Normal end to this program.           ");
    }
    scrn_map(line, cfg.SCRN_LEN, 1);
  }

  m.set_break_checking(tk.brkflag != 0);
  m.set_cursor(cfg.SCRN_LEN - 1, 40);
  std::fflush(nullptr);
  if (code != kExitNormal) idleloop(40);

  // Must come before m.exit, or exit_check would report an exit without goodbye.
  tk.xgoodbye = 1;
  if (!console) {
    set_clr(kClrScreen, kAttrLow);
    warble(0);
  }
  if (tk.mode_read && m.video_mode() != tk.EGA_SCRN) m.set_video_mode(tk.EGA_SCRN);
  m.exit(code);
}

void exit_check() {
  if (tk.xgoodbye != 0) return;
  set_clr(kClrFirstWindow, kAttrBlink);
  scrn_map("Program exit without using 'goodbye' function", cfg.SCRN_LEN - 1, 20);
}

int break_handler() {
  int row0 = 0, col0 = 0;
  pc::machine().get_cursor(row0, col0);
  // The hardware row counts from 0: on a 25-line screen rows 0 to 23 get the message, and row 24
  // gets the scroll repair.
  if (row0 < cfg.SCRN_LEN - 1) {
    disp_msg("break received and ignored", kMsgBreakIgnored);
    set_crsr(tk.CURSOR.X, tk.CURSOR.Y);
  } else {
    // DOS's echo of the break has scrolled the screen up: bring it back.
    pc::machine().scroll_down(0, 0, cfg.SCRN_LEN - 1, cfg.SCRN_WID - 1, 1, 0);
    top_spot(0);
  }
  return 1;
}

int dos_error_handler(int errval, int ax) {
  // Bit 15 clear means a disc error. The remainder is brought into 0 to 255 even for a negative
  // errval, so 2 gives 21 and -1 gives 274.
  if ((ax & 0x8000) == 0) {
    // A disc error fails the DOS call with the extended error code instead
    // of asking abort, retry or ignore.
    tk.dos_errno = (errval % 256 + 256) % 256 + 19;
    return kDosFail;
  }
  char msg[48];
  // The mask keeps a negative ax to four hex digits.
  std::snprintf(msg, sizeof msg, "Ignored DOS error is %X", static_cast<unsigned>(ax) & 0xFFFFu);
  disp_err(msg, kMsgDosErrorIgnored);
  idleloop(36);
  return kDosIgnore;
}
