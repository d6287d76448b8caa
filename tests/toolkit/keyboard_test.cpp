/*
 * Scripted keystrokes queued with m().type are consumed by toolkit calls such as grabchar, read_kb
 * and helpscrn, and the effects are read back from the headless machine's screen, tones, clock and
 * printer bytes. The toolkit keeps its state in the globals tk and cfg, so loops that need a clean
 * state per case call fresh() first, usually followed by start(), which draws the status and
 * message lines. Keys have to be queued before the call that reads them. Screen positions in the
 * checks are 1-based rows and columns, while offsets into printed text are 0-based.
 */
#include "toolkit_fixture.h"

namespace {

using Keyboard = ToolkitTest;

// One keystroke and what grabchar makes of it. A row with kKeyNone and a non-zero scan is an
// untranslated key identified through INCHAR_F; kKeyNone with scan 0 leaves no trace of which key
// was pressed.
struct KeyCase {
  const char* keys;
  int code;
  int scan;  // INCHAR_F afterwards
};

TEST_F(Keyboard, ExtendedKeysAreTranslated) {
  const KeyCase cases[] = {
      {"a", 'a', 0},
      {"{Enter}", kKeyEnter, 0},
      {"{Esc}", kKeyEsc, 0},
      {"{CtrlBksp}", kKeyCtrlBksp, 0},
      {"{Bksp}", kKeyBksp, 0},
      {"{Byte:200}", 200, 0},
      {"{ShiftTab}", kKeyShiftTab, 0},
      {"{AltQ}", kKeyAltQ, 0},
      {"{AltM}", kKeyAltM, 0},
      {"{F1}", kKeyF1, 0},
      {"{F10}", kKeyF10, 0},
      {"{Home}", kKeyHome, 0},
      {"{Up}", kKeyUp, 0},
      {"{PgUp}", kKeyPgUp, 0},
      {"{Left}", kKeyLeft, 0},
      {"{Right}", kKeyRight, 0},
      {"{End}", kKeyEnd, 0},
      {"{Down}", kKeyDown, 0},
      {"{PgDn}", kKeyPgDn, 0},
      {"{Ins}", kKeyIns, 0},
      {"{Del}", kKeyDel, 0},
      {"{GreyMinus}", kKeyNone, 0},
      {"{Key5}", kKeyNone, 0},
      {"{GreyPlus}", kKeyNone, 0},
      {"{ShiftF1}", kKeyShiftF1, 0},
      {"{ShiftF10}", kKeyShiftF10, 0},
      {"{CtrlF1}", 0xBA, 0},
      {"{CtrlF10}", 0xB9, 0},
      {"{AltF1}", 0xB3, 0},
      {"{AltF10}", 0xB4, 0},
      {"{CtrlLeft}", kKeyCtrlLeft, 0},
      {"{CtrlHome}", kKeyCtrlHome, 0},
      {"{Alt1}", 0xD7, 0},
      {"{Alt=}", 0xC5, 0},
      {"{CtrlPgUp}", kKeyCtrlPgUp, 0},
      {"{F11}", kKeyNone, pc::kScanF11},
      {"{F12}", kKeyNone, pc::kScanF12},
      {"{Scan:140}", kKeyNone, 140},
      {"{Scan:1}", kKeyNone, 1},
  };
  for (const KeyCase& c : cases) {
    // Starting over for each key stops an INCHAR_F left by one row from satisfying or spoiling the
    // next.
    fresh();
    start();
    m().type(c.keys);
    EXPECT_EQ(grabchar(), c.code) << c.keys;
    EXPECT_EQ(tk.INCHAR, c.code) << c.keys;
    EXPECT_EQ(tk.INCHAR_F, c.scan) << c.keys;
  }
}

TEST_F(Keyboard, ReadKbKeepsTheLastKey) {
  start();
  // The planted 'q' shows the difference from grabchar: read_kb returns the translated key but
  // does not store it in INCHAR.
  tk.INCHAR = 'q';
  m().type("{F2}");
  EXPECT_EQ(read_kb(), kKeyF2);
  EXPECT_EQ(tk.INCHAR, 'q');
}

TEST_F(Keyboard, AReadKeyBlanksAShowingError) {
  start();
  disp_err("Oops", 5);
  m().type("k");
  EXPECT_EQ(grabchar(), 'k');
  // The error area is columns 41 to 79 of row 25, hence 39 blanks. D_ERROR must drop to 0 with it,
  // since it records whether an error is showing.
  EXPECT_EQ(m().text(25, 41, 39), blanks(39));
  EXPECT_EQ(tk.D_ERROR, 0);
}

struct LeaveCase {
  const char* keys;
  int exit;  // -1: the program goes on and the next key is the result
};

// Answering yes ends the program with code 0, and answering no resumes the pending read. In
// "{CtrlBreak}{Esc}nz" the Esc answers nothing, so the question stays up until 'n', and 'z' is
// what grabchar returns.
TEST_F(Keyboard, AltXAndCtrlBreakAskTheLeaveQuestion) {
  const LeaveCase cases[] = {
      {"{AltX}y", 0}, {"{AltX}Y", 0}, {"{CtrlBreak}y", 0}, {"{AltX}nz", -1}, {"{CtrlBreak}Nz", -1},
      {"{CtrlBreak}{Esc}nz", -1},
  };
  for (const LeaveCase& c : cases) {
    fresh();
    start();
    m().type(c.keys);
    if (c.exit >= 0) {
      EXPECT_EQ(exit_code([] { grabchar(); }), c.exit) << c.keys;
      EXPECT_EQ(m().text(25, 1, 39), " Normal end to this program.           ") << c.keys;
    } else {
      EXPECT_EQ(grabchar(), 'z') << c.keys;
      EXPECT_EQ(m().keys_left(), 0u) << c.keys;
      // After a refusal the question must be replaced by the key legend again.
      EXPECT_EQ(m().text(25, 1, 39), "Alt+XQuitF10Exit            F1Help2Undo") << c.keys;
    }
  }
}

TEST_F(Keyboard, TheLeaveQuestionIsOnTheMessageLine) {
  start();
  // AltP prints the screen while the question is still open, so the page captures the message line
  // as the user saw it; 'n' then dismisses the question.
  m().type("{CtrlBreak}{AltP}nz");
  EXPECT_EQ(grabchar(), 'z');
  const std::string& out = m().printer_port().bytes;
  const std::size_t heading = std::string("\r\n\r\n The current window is 0\r\n\r\n").size();
  // Each of the 25 rows prints as 80 characters plus CR and LF, and one form feed ends the page.
  // Row 25 therefore begins 24 * 82 bytes after the heading.
  ASSERT_EQ(out.size(), heading + 25 * 82 + 1);
  // " Do you want to terminate" (25 characters) right-aligned in 34.
  EXPECT_EQ(out.substr(heading + 24 * 82, 39), blanks(9) + " Do you want to terminate? Y,N");
}

// The printed form of a screen row: the bytes as the printer table shows them.
std::string printed_row(const std::string& out, int row) {
  // Only the length of the heading matters here, so another single-digit window number would give
  // the same offset.
  const std::size_t heading = std::string("\r\n\r\n The current window is 1\r\n\r\n").size();
  return out.substr(heading + (row - 1) * 82, 80);
}

TEST_F(Keyboard, ScreenPrintTranslatesADoubleFrame) {
  start();
  ASSERT_EQ(mk_wndw(5, 10, 8, 20, ""), 1);
  set_clr(kClrScreen, kAttrLow);
  const char line_chars[] = "\xAE\xAF\xB0\xB3\xC5\xCE\xDA\xDB\x7F\x01~ ";
  scrn_map(line_chars, 20, 1);
  ASSERT_EQ(prn_scrn(), 0);
  const std::string& out = m().printer_port().bytes;
  const std::string heading = "\r\n\r\n The current window is 1\r\n\r\n";
  ASSERT_EQ(out.size(), heading.size() + 25 * 82 + 1);
  EXPECT_EQ(out.substr(0, heading.size()), heading);
  // Offset 9 is column 10, and 11 characters reach column 20, the left and right edges given to
  // mk_wndw. Rows 5 and 8 are the top and bottom of the frame.
  EXPECT_EQ(printed_row(out, 5).substr(9, 11), "/---------\\");
  EXPECT_EQ(printed_row(out, 6).substr(9, 11), "|         |");
  EXPECT_EQ(printed_row(out, 8).substr(9, 11), "\\---------/");
  // 174 <, 175 >, 176 #, 179 |, 197 +, 206 +, 218 /, 219 and 127 and 1 outside the table.
  EXPECT_EQ(printed_row(out, 20).substr(0, 12), "<>#|++/###~ ");
  EXPECT_EQ(out.substr(out.size() - 3), "\r\n\f");
  EXPECT_EQ(m().printer_port().init_calls, 1);
}

struct PrinterCase {
  const char* name;
  std::uint8_t status;
  int fail_after;  // successful sends before the failure; -1: from the start
};

TEST_F(Keyboard, PrinterFailuresStopThePrint) {
  const PrinterCase cases[] = {
      {"off line", pc::kPrnTimeout, -1},
      {"out of paper", pc::kPrnOutOfPaper | pc::kPrnSelected, -1},
      {"I/O error mid-page", pc::kPrnIoError, 100},
  };
  for (const PrinterCase& c : cases) {
    fresh();
    start();
    if (c.fail_after < 0) {
      m().printer_port().set_status(c.status);
    } else {
      m().printer_port().fail_after(c.fail_after, c.status);
    }
    EXPECT_EQ(prn_scrn(), -1) << c.name;
    // A printer that is not ready receives nothing, not even the heading. In the mid-page case the
    // 100 bytes already sent remain, and the print stops there.
    EXPECT_EQ(m().printer_port().bytes.size(), static_cast<std::size_t>(c.fail_after < 0 ? 0 : 100))
        << c.name;
    EXPECT_EQ(m().text(25, 41, 39), blanks(17) + "Printer failure #  325") << c.name;
    // The tone follows from the error number: 325 mod 256 = 69, and 1024 + 4 * 69 = 1300.
    EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1300, 2}})) << c.name;
  }
}

TEST_F(Keyboard, AKeyTypedDuringAnErrorToneIsEaten) {
  start();
  // The key is already waiting when the error is raised, so it must be discarded with the tone;
  // the later grabchar gets 'r', not 'q'.
  m().type("{ahead}q");
  disp_err("Oops", 5);
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1044, 2}}));  // 1024 + 4 * 5
  m().type("r");
  EXPECT_EQ(grabchar(), 'r');
}

TEST_F(Keyboard, IdleLoopWaitsTheAbsoluteTicks) {
  for (int ticks : {0, 1, 36, -5}) {
    fresh();
    const auto t0 = m().ticks();
    // No start() is needed for this wait. A negative count waits for its magnitude, so -5 advances
    // the clock by 5, and 0 does not advance it.
    idleloop(ticks);
    EXPECT_EQ(m().ticks() - t0, static_cast<std::uint32_t>(ticks < 0 ? -ticks : ticks)) << ticks;
  }
}

TEST_F(Keyboard, IdleCheckReturnsAtOnceForAWaitingKeyAndSilentlyAfterTheWait) {
  start();
  const std::string screen = m().screen();
  const auto t0 = m().ticks();
  scrnsave(0);  // no key at all: the full wait, then nothing
  EXPECT_EQ(m().ticks() - t0, 900u);
  // t0 is not taken again, so the totals accumulate: 900 + 50 = 950, the sign of SAVEWAIT being
  // ignored. The waiting key then adds no ticks and stays queued for the next reader.
  cfg.SAVEWAIT = -50;
  scrnsave(0);
  EXPECT_EQ(m().ticks() - t0, 950u);
  m().type("{ahead}x");
  scrnsave(0);
  EXPECT_EQ(m().ticks() - t0, 950u);
  EXPECT_EQ(m().keys_left(), 1u);
  EXPECT_EQ(m().screen(), screen);
}

TEST_F(Keyboard, StatusLineItems) {
  start("PLANNER");
  // Free heap after start-up: 60000 - 22668 = 37332; 37332 * 100 / 60000 = 62.
  EXPECT_EQ(m().text(1, 1, 13), "Memory = 62% ");
  EXPECT_EQ(m().text(1, 15, 9), " Ins:ON  ");
  // "PLANNER" centred in 32: of the 25 blanks the odd one goes to the left.
  EXPECT_EQ(m().text(1, 25, 32), blanks(13) + "PLANNER" + blanks(12));
  EXPECT_EQ(m().text(1, 58, 10), "  6/15/95 ");  // a leading 0 shows as a blank
  EXPECT_EQ(m().text(1, 70, 11), " Disc = 50%");
  EXPECT_EQ(m().attr(1, 1), 0x56);
  EXPECT_EQ(m().attr(1, 25), 0x5E);  // the title in high
  EXPECT_EQ(m().attr(1, 14), 0x02);  // gaps are not written
  EXPECT_EQ(tk.CLR_CODE, 0x02);      // ordinary colours afterwards

  cfg.INS_FLAG = 0;
  // The argument selects the status item: 1 memory, 2 insert state, 3 disc, 4 date.
  top_spot(2);
  EXPECT_EQ(m().text(1, 15, 9), " Ins:OFF ");
  m().set_disk(0, 0, false);
  // Year 20 prints as 00, as a count from 1980 would: 80 + 20 = 100, keeping two digits.
  m().set_date({20, 1, 2});
  top_spot(3);
  // This text has 15 characters against 11 for a percentage, so it starts at column 66 instead of
  // 70; both end at column 80.
  EXPECT_EQ(m().text(1, 66, 15), "Disc not found%");
  top_spot(4);
  EXPECT_EQ(m().text(1, 58, 10), "  1/02/00 ");
  // 1 * 100 / 3 is 33 in whole numbers; the fraction is dropped.
  m().set_disk(1, 3);
  top_spot(3);
  EXPECT_EQ(m().text(1, 70, 11), " Disc = 33%");
}

TEST_F(Keyboard, MemoryItemIsAPercentageOfTheHeapAtStartUp) {
  m().set_heap_budget(45000);
  start();
  ASSERT_EQ(cfg.SIZMEM, 45000);
  // Budget minus free is what is in use, so adding 22500 leaves exactly that much free. SIZMEM
  // keeps the start-up figure, giving 22500 * 100 / 45000 = 50.
  m().set_heap_budget(m().heap_budget() - m().heap_free() + 22500);
  top_spot(1);
  EXPECT_EQ(m().text(1, 1, 13), "Memory = 50% ");
  EXPECT_TRUE(m().tones.empty());
}

struct HeapCase {
  long budget;
  long free;  // what the console library reports
};

TEST_F(Keyboard, FreeHeapIsASixteenBitFigure) {
  // Figures above 65535 are capped rather than wrapped: 100000 reads as 65535, not 34464.
  const HeapCase cases[] = {{100000, 65535}, {65535, 65535}, {65534, 65534}, {0, 0}};
  for (const HeapCase& c : cases) {
    m().set_heap_budget(c.budget);
    EXPECT_EQ(free_heap(), c.free) << c.budget;
  }
  // More in use than the budget holds reads as none left.
  m().set_heap_budget(1000);
  ASSERT_TRUE(m().heap_alloc(600));
  m().set_heap_budget(500);
  // 500 - 600 would be negative, and is reported as 0.
  EXPECT_EQ(free_heap(), 0);
  // Start-up measures the heap the same way.
  fresh();
  m().set_heap_budget(70000);
  start();
  EXPECT_EQ(cfg.SIZMEM, 65535);
}

TEST_F(Keyboard, LowMemoryIsWarnedAndWaitsForAKey) {
  start();
  m().set_heap_budget(m().heap_budget() - m().heap_free() + 4000);
  // The warning consumes this key, so it must be queued before top_spot or the wait would have
  // nothing to read.
  m().type("k");
  top_spot(1);
  EXPECT_EQ(m().keys_left(), 0u);
  // 270: 1024 + 4 * 14 = 1080.
  EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1080, 2}}));
  // The number place holds the free bytes here, not message number 270, which shows itself in the
  // tone.
  EXPECT_EQ(m().text(25, 1, 39), "  Available memory (press a key) # 4000");
  EXPECT_EQ(m().text(1, 1, 13), "Memory =  6% ");  // 4000 * 100 / 60000

  // No status line: the warning has number 269 and nothing is drawn.
  cfg.TOP_LINE = 0;
  // The heap is still at 4000 bytes, so the warning fires again; clearing the record isolates its
  // tone.
  m().tones.clear();
  m().type("k");
  top_spot(1);
  EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1076, 2}}));  // 1024 + 4 * 13
}

TEST_F(Keyboard, MemoryTestShowsTheFreeKilobytes) {
  start();
  cfg.MEM_TEST = 1;
  const auto t0 = m().ticks();
  top_spot(1);
  // 37332 / 1024 = 36 KB; " Amount of memory (KB) is" has 25 characters.
  EXPECT_EQ(m().text(25, 1, 39), blanks(7) + " Amount of memory (KB) is #   36");
  // These 36 are clock ticks spent showing the figure, not the kilobytes above.
  EXPECT_EQ(m().ticks() - t0, 36u);
  EXPECT_TRUE(m().tones.empty());
}

TEST_F(Keyboard, HelpWindowShowsUntilEscAndRestoresTheScreen) {
  start();
  set_crsr(6, 20);
  const std::string screen = m().screen();
  const auto pool = cfg.MAX_WIND;
  // Neither 'x' nor F1 closes the window; AltP prints it while open, and Esc ends it.
  m().type("x{F1}{AltP}{Esc}");
  EXPECT_EQ(helpscrn("ignored"), -1);
  // INCHAR ends as F1, not as the Esc that closed the window.
  EXPECT_EQ(tk.INCHAR, kKeyF1);
  EXPECT_EQ(m().screen(), screen);
  EXPECT_EQ(cfg.MAX_WIND, pool);
  EXPECT_EQ(tk.CURSOR.X, 6);
  EXPECT_EQ(tk.CURSOR.Y, 20);
  // The print made while it showed: frame rows 8..17, columns 16..66.
  const std::string& out = m().printer_port().bytes;
  EXPECT_EQ(printed_row(out, 8).substr(15, 51),
            "/" + std::string(19, '-') + "HELP screen" + std::string(19, '-') + "\\");  // 16 + (51 - 11) / 2 = 36
  EXPECT_EQ(printed_row(out, 9).substr(16, 49), " Move the cursor with the left and right cursor, ");
  EXPECT_EQ(printed_row(out, 14).substr(16, 49), "F1:Help             F2:Undo             F10:Exit ");
  // The 31 characters are centred in the 49 interior columns: 17 + (49 - 31) / 2 = column 26,
  // offset 25.
  EXPECT_EQ(printed_row(out, 16).substr(25, 31), "<< Press ESC key to continue >>");
  EXPECT_EQ(printed_row(out, 17).substr(15, 51), "\\" + std::string(49, '-') + "/");
}

TEST_F(Keyboard, HelpWindowCannotOpenWithNineWindowsUp) {
  start();
  // Nine open windows use up the limit, so the help window would be the tenth. helpscrn then
  // returns 0 instead of -1 and reports error 264 itself, with no keys queued or needed.
  for (int n = 1; n <= 9; ++n) ASSERT_EQ(mk_wndw(2 + n, 2, 5 + n, 12, ""), n);
  EXPECT_EQ(helpscrn(""), 0);
  EXPECT_EQ(m().text(25, 41, 39), blanks(5) + " Could not open help window #  264");
}

}  // namespace
