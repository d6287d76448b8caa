// The keyboard layer: DOS key codes to the toolkit's key codes, the leave
// question, the screen print, the timed waits, the status line and the help
// window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pc.h"
#include "toolkit/toolkit.h"

namespace {

// Ctrl+F1..F10, Alt+F1..F10 and Alt+1..Alt+= become line-drawing characters.
constexpr std::uint8_t kCtrlF[10] = {0xBA, 0xCD, 0xC9, 0xBB, 0xC8, 0xBC, 0xCB, 0xCA, 0xCC, 0xB9};
constexpr std::uint8_t kAltF[10] = {0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9, 0xC2, 0xC1, 0xC3, 0xB4};
constexpr std::uint8_t kAltDigit[12] = {0xD7, 0xD8, 0xD2, 0xD0, 0xC6, 0xB5,
                                        0xD1, 0xCF, 0xC7, 0xB6, 0xCE, 0xC5};
static_assert(sizeof(kCtrlF) == pc::kScanCtrlF10 - pc::kScanCtrlF1 + 1);
static_assert(sizeof(kAltF) == pc::kScanAltF10 - pc::kScanAltF1 + 1);
static_assert(sizeof(kAltDigit) == pc::kScanAltEquals - pc::kScanAlt1 + 1);

// The cursor block, Home to Del; grey minus, keypad 5 and grey plus give none.
// clang-format off
constexpr std::uint8_t kCursorKeys[] = {
    // Home   Up      PgUp      grey -    Left      5         Right      grey +
    kKeyHome, kKeyUp, kKeyPgUp, kKeyNone, kKeyLeft, kKeyNone, kKeyRight, kKeyNone,
    // End   Down      PgDn      Ins      Del
    kKeyEnd, kKeyDown, kKeyPgDn, kKeyIns, kKeyDel,
};
// clang-format on
static_assert(sizeof(kCursorKeys) == pc::kScanDel - pc::kScanHome + 1);

// Extended keys translated by adding a fixed amount to the scan code.
struct ScanRange {
  std::uint8_t first, last;  // scan codes
  int code;                  // key code of the first
};
// clang-format off
constexpr ScanRange kScanRanges[] = {
    // first                last                 code of the first
    {pc::kScanAltQ,         pc::kScanAltM,       kKeyAltQ},
    {pc::kScanAltComma,     pc::kScanScrollLock, kKeyF1 - (pc::kScanF1 - pc::kScanAltComma)},
    {pc::kScanShiftF1,      pc::kScanShiftF10,   kKeyShiftF1},
    {pc::kScanCtrlPrtSc,    pc::kScanCtrlHome,   kKeyCtrlPrtSc},
};
// clang-format on
static_assert(sizeof kScanRanges / sizeof kScanRanges[0] == 4);

// The key code of an extended key, or -1 when it is not translated.
int scan_key(int scan) {
  if (scan == pc::kScanShiftTab) return kKeyShiftTab;
  if (scan == pc::kScanCtrlPgUp) return kKeyCtrlPgUp;
  for (const ScanRange& r : kScanRanges) {
    if (scan >= r.first && scan <= r.last) return r.code + (scan - r.first);
  }
  if (scan >= pc::kScanHome && scan <= pc::kScanDel) return kCursorKeys[scan - pc::kScanHome];
  if (scan >= pc::kScanCtrlF1 && scan <= pc::kScanCtrlF10) return kCtrlF[scan - pc::kScanCtrlF1];
  if (scan >= pc::kScanAltF1 && scan <= pc::kScanAltF10) return kAltF[scan - pc::kScanAltF1];
  if (scan >= pc::kScanAlt1 && scan <= pc::kScanAltEquals) return kAltDigit[scan - pc::kScanAlt1];
  return -1;
}

bool printer_failed(std::uint8_t status) {
  if ((status & pc::kPrnFailureMask) == 0) return false;
  disp_err("Printer failure", kMsgPrinterFailure);
  return true;
}

bool send_text(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      if (printer_failed(pc::machine().printer_send(13))) return false;
      if (printer_failed(pc::machine().printer_send(10))) return false;
    } else if (printer_failed(pc::machine().printer_send(static_cast<std::uint8_t>(*p)))) {
      return false;
    }
  }
  return true;
}

void low_memory_warning(long free_bytes, int number) {
  disp_err(" About to run out of memory!", number);
  disp_msg("Available memory (press a key)", static_cast<int>(free_bytes));
  read_kb();
}

void memory_item(long free_bytes) {
  // Before start-up has measured the heap nothing is known to be used.
  const long pct = cfg.SIZMEM > 0 ? free_bytes * 100 / cfg.SIZMEM : 100;
  if (free_bytes < cfg.MEM_WARN || pct == 0) low_memory_warning(free_bytes, kMsgLowMemory);
  if (cfg.MEM_TEST != 0) {
    disp_msg(" Amount of memory (KB) is", static_cast<int>(free_bytes / 1024));
    idleloop(36);
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "Memory =%3lu%% ", static_cast<unsigned long>(pct));
  set_clr(kClrStatus, kAttrLow);
  scrn_map(buf, cfg.TOP_LINE, 1);
}

void insert_item() {
  set_clr(kClrStatus, kAttrLow);
  scrn_map(cfg.INS_FLAG != 0 ? " Ins:ON  " : " Ins:OFF ", cfg.TOP_LINE, 15);
}

void title_item() {
  if (tk.WINDOW.empty() || tk.WINDOW[0].FUNCTION == nullptr) return;
  set_clr(kClrStatus, kAttrHigh);
  scrn_map(tk.WINDOW[0].FUNCTION, cfg.TOP_LINE, cfg.SCRN_WID / 2 - 15);
}

void disc_item() {
  std::uint32_t avail = 0, total = 0;
  set_clr(kClrStatus, kAttrLow);
  // A drive that reports no clusters at all cannot be measured either.
  if (!pc::machine().disk_free(avail, total) || total == 0) {
    scrn_map("Disc not found", cfg.TOP_LINE, cfg.SCRN_WID - 14);
    return;
  }
  const unsigned long pct =
      static_cast<unsigned long>(static_cast<unsigned long long>(avail) * 100 / total);
  char buf[32];
  std::snprintf(buf, sizeof buf, " Disc =%3lu%%", pct);
  scrn_map(buf, cfg.TOP_LINE, cfg.SCRN_WID - 10);
}

void date_item() {
  const pc::DosDate d = pc::machine().today();
  const std::uint8_t record[3] = {static_cast<std::uint8_t>(static_cast<std::int8_t>(d.year)),
                                  static_cast<std::uint8_t>(d.month),
                                  static_cast<std::uint8_t>(d.day)};
  char date[16] = "";
  date_out(date, record);
  char buf[24];
  std::snprintf(buf, sizeof buf, " %.8s ", date);
  set_clr(kClrStatus, kAttrLow);
  scrn_map(buf, cfg.TOP_LINE, cfg.SCRN_WID - 22);
}

}  // namespace

long free_heap() {
  long f = pc::machine().heap_free();
  if (f < 0) f = 0;
  if (f > 0xFFFF) f = 0xFFFF;
  return f;
}

int next_key(bool for_field) {
  pc::Machine& m = pc::machine();
  for (;;) {
    const int key = m.getch();
    tk.paste = m.key_paste();
    // A paste at a question or a prompt would answer it, and whatever
    // follows, with its characters.
    if (tk.paste == 0 || for_field) return key;
    m.drop_paste(tk.paste, true);
  }
}

int grabchar() {
  pc::Machine& m = pc::machine();
  // Only the read a field asked for may take a paste; the reads made on the
  // way (the leave question, the help window) may not.
  const bool for_field = tk.paste_into_field;
  tk.paste_into_field = false;
  tk.key_for_field = for_field;
  tk.INCHAR = static_cast<std::uint8_t>(next_key(for_field));
  tk.INCHAR_F = tk.INCHAR == 0 ? static_cast<std::uint8_t>(m.getch()) : 0;
  // Ctrl+Break arrives as two zero bytes and asks the leave question.
  if (tk.INCHAR == 0 && tk.INCHAR_F == pc::kScanCtrlBreak) tk.INCHAR_F = pc::kScanAltX;
  if (tk.D_ERROR != 0) disp_err("", kMsgClear);
  if (tk.INCHAR < 32 || tk.INCHAR > 126) check_f();
  if (tk.INCHAR == kKeyAltP) {
    disp_err("Printing the screen", kMsgUnnumbered);
    prn_scrn();
    disp_err("", kMsgClear);
    tk.paste_into_field = for_field;
    return grabchar();
  }
  return tk.INCHAR;
}

int read_kb() {
  const std::uint8_t saved = tk.INCHAR;
  scrnsave(0);
  const int key = grabchar();
  tk.INCHAR = saved;
  return key;
}

void check_f() {
  if (tk.INCHAR != 0) {
    if (tk.INCHAR == pc::kDosCtrlBksp) tk.INCHAR = kKeyCtrlBksp;
    return;
  }
  const int scan = tk.INCHAR_F;
  if (scan == pc::kScanAltX) {
    const bool for_field = tk.key_for_field;
    if (disp_qry(" Do you want to terminate") != 0) goodbye(kExitNormal);
    tk.paste_into_field = for_field;  // the key read next is the field's
    grabchar();
    return;
  }
  const int code = scan_key(scan);
  if (code < 0) return;  // untranslated: INCHAR stays 0, INCHAR_F keeps the scan code
  tk.INCHAR = static_cast<std::uint8_t>(code);
  tk.INCHAR_F = 0;
}

void idleloop(int ticks) {
  pc::Machine& m = pc::machine();
  if (m.kbhit()) read_kb();
  if (ticks == 0) return;
  const long long span = std::llabs(static_cast<long long>(ticks));
  m.sleep_until(m.ticks() + static_cast<std::uint32_t>(span));
}

void scrnsave(int /*cursor*/) {
  pc::Machine& m = pc::machine();
  if (m.kbhit()) return;
  const long long span = std::llabs(static_cast<long long>(cfg.SAVEWAIT));
  // No keyed record files are ever open here, so after the wait there is
  // nothing to flush and nothing to report: the key wait simply goes on.
  m.wait_key(m.ticks() + static_cast<std::uint32_t>(span));
}

void top_spot(int part) {
  const long free_bytes = free_heap();
  if (cfg.TOP_LINE == 0) {
    if (free_bytes < cfg.MEM_WARN) low_memory_warning(free_bytes, kMsgLowMemoryNoStatus);
    return;
  }
  switch (part) {
    case 0:
      title_item();
      memory_item(free_bytes);
      insert_item();
      disc_item();
      date_item();
      break;
    case 1: memory_item(free_bytes); break;
    case 2: insert_item(); break;
    case 3: disc_item(); break;
    case 4: date_item(); break;
    default: return;
  }
  set_clr(kClrRepeat, kAttrLow);
}

int prn_scrn() {
  pc::Machine& m = pc::machine();
  if (printer_failed(m.printer_init())) return -1;
  m.printer_document("screen print");
  char heading[64];
  std::snprintf(heading, sizeof heading, "%s%u\n\n", "\n\n The current window is ",
                static_cast<unsigned>(tk.W_NUM));
  if (!send_text(heading)) return -1;
  for (int r = 1; r <= cfg.SCRN_LEN; ++r) {
    video_to_line(r, 1, cfg.SCRN_WID);
    for (int c = 0; c < cfg.SCRN_WID; ++c) {
      if (printer_failed(m.printer_send(tble[tk.MEM_LINE[c * 2]]))) return -1;
    }
    if (!send_text("\n")) return -1;
  }
  if (printer_failed(m.printer_send(12))) return -1;
  return 0;
}

int helpscrn(const char* /*text*/) {
  const CURSR saved = tk.CURSOR;
  if (mk_wndw(8, 16, 17, 66, "HELP screen") < 0) {
    disp_err(" Could not open help window", kMsgNoHelpWindow);
    return 0;
  }
  display(" Move the cursor with the left and right cursor,", 1, 1, kAttrHigh);
  display("      or the TAB and Shift+TAB keys.", 2, 1, kAttrHigh);
  display(" Delete characters with DEL or Backspace keys.", 3, 1, kAttrHigh);
  display(" Use Ctrl+Backspace to delete the field contents.", 4, 1, kAttrHigh);
  display("F1:Help             F2:Undo             F10:Exit ", 6, 1, kAttrReverse);
  display("ALT-X:End Program             ALT-P:Print Screen ", 7, 1, kAttrReverse);
  display("<< Press ESC key to continue >>", 8, 10, kAttrLow);
  for (;;) {
    scrnsave(0);
    if (grabchar() == kKeyEsc) break;
  }
  tk.INCHAR = kKeyF1;
  if (rm_wndw() < 0) disp_err(" Could not remove window!", kMsgHelpNotRemoved);
  set_crsr(saved.X, saved.Y);
  return -1;
}
