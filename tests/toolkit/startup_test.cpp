/*
 * Runs the toolkit's start-up, its ways of ending and its break and DOS error handlers on a
 * headless PC, then reads back the screen, tones, ticks, cursor and hooks. Tests that only need a
 * running toolkit call start(), which clears the recorded tones; tests of the start-up sounds call
 * w_init or clr_scrn directly so that the tones survive. Endings are thrown as pc::ProgramExit,
 * which exit_code turns into a number to compare. The settings, toolkit and machine are shared
 * state, so loops over cases call fresh() before each one. Rows and columns read from the screen
 * count from 1, while get_cursor counts from 0.
 */
#include "toolkit_fixture.h"

namespace {

using StartUp = ToolkitTest;

TEST_F(StartUp, PlanningProgramStartShowsTheShortCreditLine) {
  cfg.CLR_TONE = 0;
  w_init();
  // The credit line in the error area with number 1 (1024 + 4), then 7 ticks.
  EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1028, 2}}));
  // The tone itself takes 2 ticks of the clock, and the wait after it takes the other 7.
  EXPECT_EQ(m().ticks(), 2u + 7u);
  EXPECT_EQ(cfg.CLR_INIT, 1);
  EXPECT_EQ(m().text(25, 41, 39), blanks(39));  // blanked again at the end
  EXPECT_EQ(m().text(25, 1, 39), "Alt+XQuitF10Exit            F1Help2Undo");
  // Window 0's colours, low, everywhere between the status and message lines.
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(m().row(r), blanks(80)) << r;
    EXPECT_EQ(m().attr(r, 1), 0x02) << r;
  }
  int r0 = -1, c0 = -1;
  m().get_cursor(r0, c0);
  EXPECT_EQ(r0, 1);
  EXPECT_EQ(c0, 0);
  EXPECT_EQ(m().cursor_start(), 5);
  EXPECT_EQ(m().cursor_end(), 26);
  // Break checking is off while the toolkit runs; the normal end must switch it on again, which
  // NormalEnd checks.
  EXPECT_FALSE(m().break_checking());
  EXPECT_EQ(tk.brkflag, 1);
  EXPECT_TRUE(m().ctrl_break_hook);
  EXPECT_TRUE(m().critical_error_hook);
  // 15000 - (80 * 3 + 10 * 11) = 14650 bytes of window pool.
  EXPECT_EQ(cfg.MAX_WIND, 14650);
  EXPECT_EQ(cfg.SIZMEM, 60000);
}

TEST_F(StartUp, WindowTableAfterStartUp) {
  start();
  ASSERT_EQ(tk.WINDOW.size(), 10u);
  const WINDW& w0 = tk.WINDOW[0];
  EXPECT_EQ(w0.X, 1);
  EXPECT_EQ(w0.Y, 0);
  EXPECT_EQ(w0.H, 24);
  EXPECT_EQ(w0.W, 81);
  EXPECT_EQ(w0.CODE, 0);
  EXPECT_EQ(w0.SCREEN, tk.pool.data());
  // Codes run from 1 to 6 and then start again, so windows 7, 8 and 9 repeat 1, 2 and 3. Window 0
  // stands apart with code 0.
  const int codes[10] = {0, 1, 2, 3, 4, 5, 6, 1, 2, 3};
  for (int n = 1; n < 10; ++n) {
    EXPECT_EQ(tk.WINDOW[n].CODE, codes[n]) << n;
    EXPECT_EQ(tk.WINDOW[n].P, 3) << n;
    EXPECT_EQ(tk.WINDOW[n].H, 0) << n;
  }
  // This size and the 514 bytes of a block buffer below are terms in the heap sum of
  // HeapBudgetDecidesWhetherStartUpCanRun, so a change here moves the budgets there.
  EXPECT_EQ(tk.MEM_LINE.size(), 163u);
  ASSERT_EQ(tk.FN.size(), 20u);
  EXPECT_STREQ(tk.FN[1].name, "stdout");
  EXPECT_EQ(tk.FN[5].block.size(), 514u);
  EXPECT_EQ(tk.COLOR_SC, 3);
  EXPECT_EQ(tk.SCRN_PTR, 0xB800);
}

TEST_F(StartUp, FirstStartWithToneShowsTheBanner) {
  cfg.CLR_TONE = 1;
  clr_scrn("");
  EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1000, 5}}));
  EXPECT_EQ(m().ticks(), 5u + 22u);
  // Window rows 10..14 (absolute 11..15), columns 23..57, in reverse: 0x20.
  for (int r = 11; r <= 15; ++r) {
    // Columns 23 and 57 are the edges of a box 35 columns wide; 22 and 58 lie just outside and
    // must keep window 0's colour.
    EXPECT_EQ(m().attr(r, 23), 0x20) << r;
    EXPECT_EQ(m().attr(r, 57), 0x20) << r;
    EXPECT_EQ(m().attr(r, 22), 0x02) << r;
    EXPECT_EQ(m().attr(r, 58), 0x02) << r;
  }
  EXPECT_EQ(m().text(11, 23, 35), blanks(35));
  EXPECT_EQ(m().text(15, 23, 35), blanks(35));
  for (int r = 12; r <= 14; ++r) EXPECT_NE(m().text(r, 23, 35), blanks(35)) << r;
  EXPECT_NE(m().text(14, 23, 35).find("Toolkit"), std::string::npos);
}

// The first start runs once without and once with the banner, to show that neither kind affects
// what a later start does.
TEST_F(StartUp, LaterStartsShowTheShortCreditLineWhateverTheToneSetting) {
  for (int tone : {0, 1}) {
    fresh();
    cfg.CLR_TONE = static_cast<std::uint8_t>(tone);
    clr_scrn("");
    // Dropping the first start's tones and noting the clock leaves only the second call to be
    // measured.
    m().tones.clear();
    const auto t0 = m().ticks();
    // On a first start this setting would bring up the banner, so the short line below shows that
    // being a later start wins.
    cfg.CLR_TONE = 1;
    clr_scrn("AGAIN");
    EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1028, 2}})) << tone;
    EXPECT_EQ(m().ticks() - t0, 2u) << tone;  // no wait of 7 ticks after the first time
    EXPECT_EQ(m().text(11, 23, 35), blanks(35)) << tone;
  }
}

struct HeapCase {
  long budget;
  // Otherwise the exit code that w_init must end with.
  int exit;  // -1: starts
};

TEST_F(StartUp, HeapBudgetDecidesWhetherStartUpCanRun) {
  // Start-up takes 10 * 11 (window table) + 163 (line buffer)
  // + 15 * 514 (block buffers) + 14650 (pool) + 35 (title) = 22668 bytes.
  const HeapCase cases[] = {{19999, 203}, {20000, 204}, {22667, 204}, {22668, -1}};
  for (const HeapCase& c : cases) {
    fresh();
    m().set_heap_budget(c.budget);
    if (c.exit < 0) {
      // The key has to be queued before start(), because the warning reads it during start-up;
      // keys_left() then proves that the wait took place.
      m().type("k");  // nothing left over: the low-memory warning waits for a key
      start();
      EXPECT_EQ(m().keys_left(), 0u) << c.budget;
      EXPECT_EQ(m().heap_free(), 0) << c.budget;
      EXPECT_EQ(tk.W_NUM, 0) << c.budget;
    } else {
      EXPECT_EQ(exit_code([] { w_init(); }), c.exit) << c.budget;
    }
  }
}

TEST_F(StartUp, TooLittleMemoryEndsOnTheConsoleAndLeavesTheVideoMode) {
  m().set_monochrome();
  m().set_heap_budget(19999);
  EXPECT_EQ(exit_code([] { w_init(); }), 203);
  // Mode 7 is what set_monochrome gave. A start-up that succeeds switches to mode 3, so this shows
  // that the failure came before the switch.
  EXPECT_EQ(m().video_mode(), 7);
  EXPECT_EQ(m().cursor_start(), 6);  // cursor shape untouched too
  EXPECT_EQ(m().row(1).substr(0, 34), " Too little memory allocated - 203");
  // The budget found, followed by the minimum needed.
  EXPECT_EQ(m().row(2).substr(0, 12), " 19999 20000");
  EXPECT_EQ(m().row(3).substr(0, 36), "** FATAL ERROR - Record this code **");
  EXPECT_TRUE(m().tones.empty());
  // The fatal line is not written on the message line.
  EXPECT_EQ(m().row(25), blanks(80));
  EXPECT_TRUE(m().break_checking());
}

TEST_F(StartUp, StartUpFailuresWaitFortyTicksBeforeTheEnd) {
  // A non-zero code waits 40 ticks before the end, the console failures too.
  // 203: no tone, 40 ticks. 204 from the pool: the error tone of 204
  // (1024 + 4 * 204 = 1840, 2 ticks), then 40 ticks: 42.
  const struct {
    long budget;
    int exit;
    std::uint32_t ticks;
    std::vector<headless::Tone> tones;
  } cases[] = {{19999, 203, 40, {}}, {20000, 204, 42, {{1840, 2}}}};
  for (const auto& c : cases) {
    fresh();
    m().set_heap_budget(c.budget);
    EXPECT_EQ(exit_code([] { w_init(); }), c.exit) << c.budget;
    // Ticks are compared without a starting value, which works because fresh() gives each case a
    // new machine.
    EXPECT_EQ(m().ticks(), c.ticks) << c.budget;
    EXPECT_EQ(m().tones, c.tones) << c.budget;
  }
}

TEST_F(StartUp, NoHeapForThePoolIsReportedOnTheMessageLine) {
  m().set_heap_budget(20000);
  EXPECT_EQ(exit_code([] { w_init(); }), 204);
  // Messages are set flush right in the 39 columns of the error area: 18 blanks and 21 characters.
  EXPECT_EQ(m().text(25, 41, 39), blanks(18) + "No Heap memory #  204");
  // The console line starts with a line end: below the cursor's row.
  EXPECT_EQ(m().row(2).substr(0, 36), "** FATAL ERROR - Record this code **");
}

TEST_F(StartUp, MonochromeAdapterUsesMonochromeBytesAndGetsItsModeBack) {
  m().set_monochrome();
  start();
  EXPECT_EQ(tk.COLOR_SC, 0);
  EXPECT_EQ(tk.EGA_SCRN, 7);
  EXPECT_EQ(tk.SCRN_PTR, 0xB000);
  EXPECT_EQ(m().video_mode(), 3);
  EXPECT_EQ(m().attr(5, 5), 0x07);
  tput(3, 3, "x");
  // Window row 3 is screen row 4, as window 0 begins below the status line.
  EXPECT_EQ(m().attr(4, 3), 0x0F);
  EXPECT_EQ(exit_code([] { goodbye(0); }), 0);
  EXPECT_EQ(m().video_mode(), 7);
}

TEST_F(StartUp, NormalEnd) {
  start();
  // Row 24 is where the notice about leaving without goodbye would appear, so it is kept for
  // comparison after the end.
  const std::string row24 = m().row(24);
  EXPECT_EQ(exit_code([] { goodbye(0); }), 0);
  EXPECT_EQ(m().text(25, 1, 39), " Normal end to this program.           ");
  EXPECT_EQ(m().attr(25, 1), 0x4A);
  int r0 = -1, c0 = -1;
  m().get_cursor(r0, c0);
  EXPECT_EQ(r0, 24);
  EXPECT_EQ(c0, 40);
  EXPECT_TRUE(m().tones.empty());
  EXPECT_TRUE(m().break_checking());
  EXPECT_EQ(m().row(24), row24);  // the exit check saw the orderly exit
  EXPECT_EQ(tk.CLR_CODE, 0x02);
}

struct FatalCase {
  int code;
  // The whole 39 columns, so the code is padded to four digits and a blank follows it.
  const char* line;
};

TEST_F(StartUp, FatalEndSoundsTwoTonesAndShowsTheCode) {
  const FatalCase cases[] = {
      {200, "FATAL ERROR - Record this code - #0200 "},
      {7, "FATAL ERROR - Record this code - #0007 "},
  };
  for (const FatalCase& c : cases) {
    fresh();
    start();
    const auto t0 = m().ticks();
    EXPECT_EQ(exit_code([&] { goodbye(c.code); }), c.code);
    EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{4000, 40}, {2500, 40}})) << c.code;
    // Both tones of 40 ticks make up the full 80; no further wait is added.
    EXPECT_EQ(m().ticks() - t0, 80u) << c.code;
    EXPECT_EQ(m().text(25, 1, 39), c.line) << c.code;
    EXPECT_EQ(m().attr(25, 1), 0xCA) << c.code;  // green + 0x88 on red: blinking
    EXPECT_FALSE(m().tone_on()) << c.code;
  }
}

TEST_F(StartUp, LeavingWithoutGoodbyeLeavesTheBlinkingNotice) {
  start();
  // Ends the program directly on the machine, passing goodbye by, so the exit check has to write
  // the notice.
  EXPECT_EQ(exit_code([this] { m().exit(3); }), 3);
  EXPECT_EQ(m().text(24, 20, 45), "Program exit without using 'goodbye' function");
  EXPECT_EQ(m().attr(24, 20), 0x9F);  // COLOR[1] white + 0x88 on blue
  EXPECT_EQ(m().text(24, 19, 1), " ");
}

TEST_F(StartUp, BreakHandlerIgnoresTheBreak) {
  start();
  // Window row 3, column 5 is row 3, column 4 for get_cursor; the handler must put the cursor back
  // there after writing its message.
  set_crsr(3, 5);
  EXPECT_EQ(break_handler(), 1);
  EXPECT_EQ(m().text(25, 1, 39), blanks(6) + "break received and ignored #    9");
  EXPECT_TRUE(m().tones.empty());
  int r0 = -1, c0 = -1;
  m().get_cursor(r0, c0);
  EXPECT_EQ(r0, 3);
  EXPECT_EQ(c0, 4);
  // Through the hook a SIGINT would take.
  disp_msg("", kMsgClear);
  // The message line was cleared just before, so the text found next can only come from this call.
  EXPECT_EQ(m().ctrl_break_hook(), 1);
  EXPECT_EQ(m().text(25, 1, 39), blanks(6) + "break received and ignored #    9");
}

TEST_F(StartUp, BreakEchoOnTheMessageLineIsScrolledBack) {
  start();
  set_clr(kClrScreen, kAttrHigh);
  scrn_map("MARK", 3, 10);
  // Screen row 25, column 1: the cursor on the message line is what sets this case apart from the
  // ordinary break in the test above.
  m().set_cursor(24, 0);
  EXPECT_EQ(break_handler(), 1);
  EXPECT_EQ(m().text(4, 10, 4), "MARK");
  EXPECT_EQ(m().text(1, 1, 13), "Memory = 62% ");  // the status line drawn again
  EXPECT_EQ(m().text(1, 15, 9), " Ins:ON  ");
}

TEST_F(StartUp, DeviceErrorsAreShownAndIgnored) {
  start();
  const auto t0 = m().ticks();
  // The high bit of the second argument marks a device error rather than a disc error. Returning 0
  // tells DOS to ignore it, and dos_errno stays 0.
  EXPECT_EQ(dos_error_handler(2, 0x8001), 0);
  EXPECT_EQ(m().text(25, 41, 39), blanks(7) + "Ignored DOS error is 8001 #  432");
  // 432: 1024 + 4 * (432 - 256) = 1728; then a wait of 36 ticks.
  EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1728, 2}}));
  EXPECT_EQ(m().ticks() - t0, 2u + 36u);
  EXPECT_EQ(tk.dos_errno, 0);
}

TEST_F(StartUp, DiscErrorsFailTheCallWithTheExtendedErrorCode) {
  const struct {
    int errval, dos_errno;
  } cases[] = {{2, 21}, {0, 19}, {0x0102, 21}, {12, 31}};
  for (const auto& c : cases) {
    fresh();
    start();
    // A disc error is left to the caller to report, so the screen must stay exactly as it was and
    // no tone may sound.
    const std::string screen = m().screen();
    EXPECT_NE(m().critical_error_hook(c.errval, 0x0000), 0) << c.errval;
    EXPECT_EQ(tk.dos_errno, c.dos_errno) << c.errval;
    EXPECT_EQ(m().screen(), screen) << c.errval;
    EXPECT_TRUE(m().tones.empty()) << c.errval;
  }
}

}  // namespace
