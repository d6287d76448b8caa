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
static_assert(sizeof(kCtrlF) == 10 && sizeof(kAltF) == 10 && sizeof(kAltDigit) == 12);

// Scan codes 71 to 83: the cursor block; 0 for grey minus, keypad 5, grey plus.
constexpr std::uint8_t kCursorKeys[13] = {23, 5, 18, 0, 19, 0, 4, 0, 26, 24, 3, 22, 7};
static_assert(sizeof(kCursorKeys) == 83 - 71 + 1);

constexpr int kAltX = 45;
constexpr int kAltP = 138;
constexpr int kEsc = 27;

bool printer_failed(std::uint8_t status) {
  if ((status & pc::kPrnFailureMask) == 0) return false;
  disp_err("Printer failure", 325);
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

// The free heap as the 16-bit figure the console library reports.
long free_heap() {
  long f = pc::machine().heap_free();
  if (f < 0) f = 0;
  if (f > 65535) f = 65535;
  return f;
}

void low_memory_warning(long free_bytes, int number) {
  disp_err(" About to run out of memory!", number);
  disp_msg("Available memory (press a key)", static_cast<int>(free_bytes));
  read_kb();
}

void memory_item(long free_bytes) {
  // Before start-up has measured the heap nothing is known to be used.
  const long pct = cfg._SIZMEM > 0 ? free_bytes * 100 / cfg._SIZMEM : 100;
  if (free_bytes < cfg.MEM_WARN || pct == 0) low_memory_warning(free_bytes, 270);
  if (cfg.MEM_TEST != 0) {
    disp_msg(" Amount of memory (KB) is", static_cast<int>(free_bytes / 1024));
    idleloop(36);
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "Memory =%3lu%% ", static_cast<unsigned long>(pct));
  set_clr(95, low);
  scrn_map(buf, cfg.TOP_LINE, 1);
}

void insert_item() {
  set_clr(95, low);
  scrn_map(cfg.INS_FLAG != 0 ? " Ins:ON  " : " Ins:OFF ", cfg.TOP_LINE, 15);
}

void title_item() {
  if (tk.WINDOW.empty() || tk.WINDOW[0].FUNCTION == nullptr) return;
  set_clr(95, high);
  scrn_map(tk.WINDOW[0].FUNCTION, cfg.TOP_LINE, cfg.SCRN_WID / 2 - 15);
}

void disc_item() {
  std::uint32_t avail = 0, total = 0;
  set_clr(95, low);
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
  set_clr(95, low);
  scrn_map(buf, cfg.TOP_LINE, cfg.SCRN_WID - 22);
}

}  // namespace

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
  if (tk.INCHAR == 0 && tk.INCHAR_F == 0) tk.INCHAR_F = kAltX;
  if (tk._D_ERROR != 0) disp_err("", 0);
  if (tk.INCHAR < 32 || tk.INCHAR > 126) check_f();
  if (tk.INCHAR == kAltP) {
    disp_err("Printing the screen", 1);
    prn_scrn();
    disp_err("", 0);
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
    if (tk.INCHAR == 127) tk.INCHAR = 20;
    return;
  }
  const int scan = tk.INCHAR_F;
  if (scan == kAltX) {
    const bool for_field = tk.key_for_field;
    if (disp_qry(" Do you want to terminate") != 0) goodbye(0);
    tk.paste_into_field = for_field;  // the key read next is the field's
    grabchar();
    return;
  }
  int code = -1;
  if (scan == 15) {
    code = 11;
  } else if (scan >= 16 && scan <= 50) {
    code = scan + 113;
  } else if (scan >= 51 && scan <= 70) {
    code = scan + 109;
  } else if (scan >= 71 && scan <= 83) {
    code = kCursorKeys[scan - 71];
  } else if (scan >= 84 && scan <= 93) {
    code = scan + 136;
  } else if (scan >= 94 && scan <= 103) {
    code = kCtrlF[scan - 94];
  } else if (scan >= 104 && scan <= 113) {
    code = kAltF[scan - 104];
  } else if (scan >= 114 && scan <= 119) {
    code = scan + 133;
  } else if (scan >= 120 && scan <= 131) {
    code = kAltDigit[scan - 120];
  } else if (scan == 132) {
    code = 254;
  }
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
    if (free_bytes < cfg.MEM_WARN) low_memory_warning(free_bytes, 269);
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
  set_clr(98, low);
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
  const CURSR saved = tk._CURSOR;
  if (mk_wndw(8, 16, 17, 66, "HELP screen") < 0) {
    disp_err(" Could not open help window", 264);
    return 0;
  }
  display(" Move the cursor with the left and right cursor,", 1, 1, high);
  display("      or the TAB and Shift+TAB keys.", 2, 1, high);
  display(" Delete characters with DEL or Backspace keys.", 3, 1, high);
  display(" Use Ctrl+Backspace to delete the field contents.", 4, 1, high);
  display("F1:Help             F2:Undo             F10:Exit ", 6, 1, reverse);
  display("ALT-X:End Program             ALT-P:Print Screen ", 7, 1, reverse);
  display("<< Press ESC key to continue >>", 8, 10, low);
  for (;;) {
    scrnsave(0);
    if (grabchar() == kEsc) break;
  }
  tk.INCHAR = 168;
  if (rm_wndw() < 0) disp_err(" Could not remove window!", 265);
  set_crsr(saved.X, saved.Y);
  return -1;
}
