#include "toolkit_fixture.h"

namespace {

using Messages = ToolkitTest;
using Windows = ToolkitTest;

TEST_F(Messages, ErrorWithANumberIsLaidOutInTheRightHalf) {
  start();
  disp_err("Printer failure", 325);
  // "%*.*s #%5d" in 32: the text right-aligned in columns 41..72.
  EXPECT_EQ(m().text(25, 41, 32), blanks(17) + "Printer failure");
  EXPECT_EQ(m().text(25, 73, 2), " #");
  EXPECT_EQ(m().text(25, 75, 5), "  325");
  EXPECT_EQ(m().text(25, 80, 1), " ");
  EXPECT_EQ(m().attr(25, 41), 0x4A);  // message-line colours, high
  EXPECT_EQ(m().attr(25, 79), 0x4A);
  EXPECT_EQ(m().attr(25, 80), 0x02);  // column 80 is not part of the error area
  // 1024 + 4 * (325 mod 256) = 1024 + 4 * 69 = 1300, for ERR_BEEP ticks.
  EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1300, 2}}));
  EXPECT_EQ(tk.D_ERROR, 1);
  EXPECT_EQ(tk.CLR_CODE, 0x02);  // ordinary colours again
}

TEST_F(Messages, ErrorNumberOneShowsNoNumberButStillSounds) {
  start();
  disp_err("Printing the screen", kMsgUnnumbered);
  EXPECT_EQ(m().text(25, 41, 39), blanks(20) + "Printing the screen");
  EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1028, 2}}));  // 1024 + 4 * 1
}

TEST_F(Messages, LongErrorTextsAreCut) {
  start();
  const std::string long_text(50, 'x');
  disp_err(long_text.c_str(), 300);
  EXPECT_EQ(m().text(25, 41, 39), std::string(32, 'x') + " #  300");
  disp_msg(long_text.c_str(), kMsgUnnumbered);
  EXPECT_EQ(m().text(25, 1, 40), std::string(39, 'x') + " ");
}

TEST_F(Messages, NoToneWhenErrBeepIsZero) {
  start();
  cfg.ERR_BEEP = 0;
  disp_err("Quiet", 5);
  EXPECT_TRUE(m().tones.empty());
  EXPECT_EQ(m().ticks(), 9u);  // only start-up's 2 + 7 ticks
}

TEST_F(Messages, BlankingHappensOnlyWhenAnErrorShows) {
  start();
  ASSERT_EQ(tk.D_ERROR, 0);
  set_clr(kClrScreen, kAttrReverse);
  scrn_map("MARK", 25, 50);
  disp_err("", kMsgClear);
  EXPECT_EQ(m().text(25, 50, 4), "MARK");  // nothing showing: nothing written

  disp_err("Oops", 7);
  disp_err("", kMsgClear);
  EXPECT_EQ(m().text(25, 41, 39), blanks(39));
  EXPECT_EQ(m().attr(25, 41), 0x42);  // message-line colours, low
  EXPECT_EQ(tk.D_ERROR, 0);

  scrn_map("MARK", 25, 50);
  disp_err("", kMsgClear);  // the same call again writes nothing
  EXPECT_EQ(m().text(25, 50, 4), "MARK");

  // Number 1 with an empty text blanks whatever is there.
  disp_err("", kMsgUnnumbered);
  EXPECT_EQ(m().text(25, 50, 4), blanks(4));
  EXPECT_EQ(m().tones.size(), 1u);
}

TEST_F(Messages, FunctionKeyLegendFollowsTheMarkedKeys) {
  start();
  cfg.KEYMATCH[4] |= 1u << 10 | 1u << 13;  // F3 and F6
  cfg.KEYMATCH[5] |= 1u << 0;              // F9
  disp_err("x", 2);
  disp_err("", kMsgClear);
  EXPECT_EQ(m().text(25, 42, 16), "F3Srch6Del 9AKey");
  EXPECT_EQ(m().attr(25, 43), 0x42);  // digit
  EXPECT_EQ(m().attr(25, 44), 0x4F);  // name, alt_high: COLOR[6] white on red made intense
}

TEST_F(Messages, MessageAndKeyLegend) {
  start();
  EXPECT_EQ(m().text(25, 1, 39), "Alt+XQuitF10Exit            F1Help2Undo");
  EXPECT_EQ(m().attr(25, 1), 0x42);
  EXPECT_EQ(m().attr(25, 6), 0x4F);
  EXPECT_EQ(m().attr(25, 31), 0x4F);
  EXPECT_EQ(m().attr(25, 35), 0x42);

  disp_msg("break received and ignored", 9);
  EXPECT_EQ(m().text(25, 1, 39), blanks(6) + "break received and ignored #    9");
  EXPECT_EQ(tk.D_MSG, 1);
  EXPECT_TRUE(m().tones.empty());

  disp_msg("", kMsgClear);
  EXPECT_EQ(m().text(25, 1, 39), "Alt+XQuitF10Exit            F1Help2Undo");
  EXPECT_EQ(tk.D_MSG, 0);
  set_clr(kClrScreen, kAttrReverse);
  scrn_map("MARK", 25, 20);
  disp_msg("", kMsgClear);  // legend already up: nothing written
  EXPECT_EQ(m().text(25, 20, 4), "MARK");
}

TEST_F(Messages, YesNoAnswerKeys) {
  const struct {
    int key, kind;
  } cases[] = {{'y', 2}, {'Y', 2}, {'n', 1}, {'N', 1}, {'x', 0}, {'1', 0}, {27, 0}, {13, 0}};
  for (const auto& c : cases) EXPECT_EQ(v_bool(c.key), c.kind) << c.key;
}

struct QueryCase {
  const char* keys;
  int answer;
  int invalid;  // keys refused with " Invalid entry"
};

TEST_F(Messages, QuestionAcceptsEitherCaseAndLeavesTheLineAsItWas) {
  const QueryCase cases[] = {
      {"y", 1, 0},          {"Y", 1, 0},        {"n", 0, 0},    {"N", 0, 0},
      {"{Esc}y", 1, 1},     {"{Enter}n", 0, 1}, {"x{F1}7N", 0, 3},
  };
  for (const QueryCase& c : cases) {
    fresh();
    start();
    set_crsr(7, 12);
    tk.INCHAR = 'q';
    const std::string bytes = m().bytes_row(25), attrs = m().attr_row(25);
    m().type(c.keys);
    EXPECT_EQ(disp_qry("Continue"), c.answer) << c.keys;
    EXPECT_EQ(m().keys_left(), 0u) << c.keys;
    EXPECT_EQ(m().bytes_row(25), bytes) << c.keys;
    EXPECT_EQ(m().attr_row(25), attrs) << c.keys;
    EXPECT_EQ(tk.INCHAR, 'q') << c.keys;
    EXPECT_EQ(tk.CURSOR.X, 7) << c.keys;
    EXPECT_EQ(tk.CURSOR.Y, 12) << c.keys;
    // " Invalid entry" is number 260: 1024 + 4 * 4 = 1040.
    EXPECT_EQ(m().tones, std::vector<headless::Tone>(c.invalid, {1040, 2})) << c.keys;
  }
}

TEST_F(Messages, PrintingDuringAQuestionShowsTheQuestionAndTheNotice) {
  start();
  m().type("{AltP}y");
  EXPECT_EQ(disp_qry("Continue"), 1);
  const std::string& out = m().printer_port().bytes;
  const std::string heading = "\r\n\r\n The current window is 0\r\n\r\n";
  ASSERT_EQ(out.size(), heading.size() + 25 * 82 + 1);
  EXPECT_EQ(out.substr(0, heading.size()), heading);
  EXPECT_EQ(out.back(), '\f');
  // Row 25: the question in 34 places, "? Y,N", the blank column 40, then
  // the notice right-aligned in 39 places and the blank column 80.
  const std::string row25 = out.substr(heading.size() + 24 * 82, 82);
  EXPECT_EQ(row25, blanks(26) + "Continue? Y,N" + " " + blanks(20) + "Printing the screen" +
                       " \r\n");
  // The notice sounded and was blanked afterwards.
  EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{1028, 2}}));
  EXPECT_EQ(m().text(25, 41, 39), blanks(39));
}

TEST_F(Messages, QuestionPutsTheCursorAfterTheQuestionMark) {
  start();
  m().type("{Scan:140}");  // untranslated extended key: refused, then out of keys
  EXPECT_THROW(disp_qry("Go on"), headless::KeysExhausted);
  int r0 = -1, c0 = -1;
  m().get_cursor(r0, c0);
  EXPECT_EQ(r0, 24);
  EXPECT_EQ(c0, 35);
  EXPECT_EQ(m().text(25, 1, 39), blanks(29) + "Go on? Y,N");
  EXPECT_EQ(m().text(25, 41, 39), blanks(18) + " Invalid entry #  260");
}

TEST_F(Windows, TheTenthWindowIsRefusedAndChangesNothing) {
  start();
  for (int n = 1; n <= 9; ++n) ASSERT_EQ(mk_wndw(2 + n, 2 * n, 6 + n, 20 + 2 * n, "W"), n);
  const std::string screen = m().screen();
  std::string attrs;
  for (int r = 1; r <= 25; ++r) attrs += m().attr_row(r);
  const auto wind = cfg.MAX_WIND;
  const auto ticks = m().ticks();
  EXPECT_EQ(mk_wndw(3, 3, 8, 30, "Tenth"), -1);
  EXPECT_EQ(tk.W_NUM, 9);
  EXPECT_EQ(cfg.MAX_WIND, wind);
  EXPECT_EQ(m().screen(), screen);
  std::string after;
  for (int r = 1; r <= 25; ++r) after += m().attr_row(r);
  EXPECT_EQ(after, attrs);
  EXPECT_TRUE(m().tones.empty());
  EXPECT_EQ(m().ticks(), ticks);
}

struct BadWindowCase {
  int top, left, bottom, right;
  int result;
  int divisor;
};

TEST_F(Windows, BadFramesAndAFullPoolAreRefused) {
  const BadWindowCase cases[] = {
      {0, 5, 10, 20, -4, 1284},   // above TOP_LINE; 321: 1024 + 4 * 65
      {5, -1, 10, 20, -4, 1284},  // left of column 0
      {5, 5, 6, 20, -4, 1284},    // fewer than three frame rows
      {5, 5, 10, 6, -4, 1284},    // fewer than three frame columns
      {5, 5, 26, 20, -4, 1284},   // below the message line
      {5, 5, 10, 82, -4, 1284},   // beyond column 81
      // 25 * 2 * 82 + 81 + 2 = 4183 bytes; 4182 left in the pool. 322: 1024 + 4 * 66
      {1, 0, 25, 81, -2, 1288},
  };
  for (const BadWindowCase& c : cases) {
    fresh();
    start();
    if (c.result == -2) cfg.MAX_WIND = 4182;
    const auto ticks = m().ticks();
    EXPECT_EQ(mk_wndw(c.top, c.left, c.bottom, c.right, "x"), c.result) << c.top << "," << c.left;
    EXPECT_EQ(tk.W_NUM, 0);
    EXPECT_EQ(m().tones, (std::vector<headless::Tone>{{c.divisor, 2}})) << c.top << "," << c.left;
    EXPECT_EQ(m().ticks(), ticks + 2 + 36) << c.top << "," << c.left;
  }
  fresh();
  start();
  cfg.MAX_WIND = 4183;
  EXPECT_EQ(mk_wndw(1, 0, 25, 81, "x"), 1);  // exactly enough
  EXPECT_EQ(cfg.MAX_WIND, 0);
}

// Fills the screen below the status line with a pattern of characters and
// attributes.
void fill_pattern() {
  for (int r = 2; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      pc::Cell& cell = pc::machine().cell(r - 1, c - 1);
      cell.ch = static_cast<std::uint8_t>('!' + (r * 7 + c) % 90);
      cell.attr = static_cast<std::uint8_t>((r * 13 + c * 5) & 0xFF);
    }
  }
}

std::string whole(const headless::HeadlessMachine& m) {
  std::string s;
  for (int r = 1; r <= 25; ++r) s += m.bytes_row(r) + m.attr_row(r);
  return s;
}

TEST_F(Windows, ClosingRestoresExactlyTheCellsUnderTheWindow) {
  start();
  fill_pattern();
  const std::string before = whole(m());
  const auto pool = cfg.MAX_WIND;
  ASSERT_EQ(mk_wndw(4, 10, 12, 40, "Title"), 1);
  // (2 * 8 + 3) * (30 + 1) + 1 = 590 bytes
  EXPECT_EQ(cfg.MAX_WIND, pool - 590);
  // Double frame (P = 3: centred title in low, frame set 0) in COLOR[1] low, white on blue.
  const std::string top = m().bytes_row(4).substr(9, 31);
  EXPECT_EQ(static_cast<std::uint8_t>(top[0]), 0xC9);
  EXPECT_EQ(static_cast<std::uint8_t>(top[1]), 0xCD);
  EXPECT_EQ(static_cast<std::uint8_t>(top[30]), 0xBB);
  // Centred: column 10 + (30 + 1 - 5) / 2 = 23.
  EXPECT_EQ(m().text(4, 23, 5), "Title");
  EXPECT_EQ(m().attr(4, 23), 0x17);
  const std::string mid = m().bytes_row(8).substr(9, 31);
  EXPECT_EQ(mid, "\xBA" + blanks(29) + "\xBA");
  const std::string bottom = m().bytes_row(12).substr(9, 31);
  EXPECT_EQ(bottom, "\xC8" + std::string(29, '\xCD') + "\xBC");
  EXPECT_EQ(m().attr(12, 40), 0x17);
  EXPECT_EQ(m().bytes_row(12).substr(40), before.substr(11 * 240 + 40, 40));
  // Cells outside the frame are untouched.
  EXPECT_EQ(m().bytes_row(13), before.substr(12 * 240, 80));
  EXPECT_EQ(m().text(5, 9, 1), std::string(1, before[4 * 240 + 8]));
  // The cursor is in window position (1, 1): absolute row 5, column 11.
  int r0 = -1, c0 = -1;
  m().get_cursor(r0, c0);
  EXPECT_EQ(r0, 4);
  EXPECT_EQ(c0, 10);

  EXPECT_EQ(rm_wndw(), 1);
  EXPECT_EQ(whole(m()), before);
  EXPECT_EQ(cfg.MAX_WIND, pool);
  EXPECT_EQ(tk.W_NUM, 0);
  EXPECT_EQ(tk.WINDOW[1].H, 0);
  EXPECT_EQ(rm_wndw(), -1);
}

TEST_F(Windows, StackedWindowsCloseInOrder) {
  start();
  fill_pattern();
  const std::string before = whole(m());
  ASSERT_EQ(mk_wndw(3, 5, 10, 30, "One"), 1);
  const std::string one = whole(m());
  ASSERT_EQ(mk_wndw(6, 20, 15, 60, "Two"), 2);
  EXPECT_EQ(tk.WINDOW[2].SCREEN, tk.WINDOW[1].SCREEN + (2 * 7 + 3) * (25 + 1) + 1);
  EXPECT_EQ(rm_wndw(), 2);
  EXPECT_EQ(whole(m()), one);
  EXPECT_EQ(rm_wndw(), 1);
  EXPECT_EQ(whole(m()), before);
}

TEST_F(Windows, AWindowOnTheScreenEdgesDrawsOnlyWhatIsOnTheScreen) {
  start();
  fill_pattern();
  const std::string before = whole(m());
  const std::string status = m().bytes_row(1), status_attr = m().attr_row(1);
  const std::string message = m().bytes_row(25), message_attr = m().attr_row(25);
  // Top frame on the status line, bottom on the message line, sides at 0 and 81.
  ASSERT_EQ(mk_wndw(1, 0, 25, 81, "Edge"), 1);
  // Only the memory item (columns 1..13) is redrawn on the status line.
  EXPECT_EQ(m().bytes_row(1).substr(13), status.substr(13));
  EXPECT_EQ(m().attr_row(1).substr(26), status_attr.substr(26));
  EXPECT_EQ(m().bytes_row(25), message);
  EXPECT_EQ(m().attr_row(25), message_attr);
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(m().row(r), blanks(80)) << r;
    EXPECT_EQ(m().attr(r, 1), 0x17) << r;
    EXPECT_EQ(m().attr(r, 80), 0x17) << r;
  }
  // The status line is not part of the save area: a change to it stays.
  set_clr(kClrScreen, kAttrLow);
  scrn_map("ZZZ", 1, 30);
  EXPECT_EQ(rm_wndw(), 1);
  EXPECT_EQ(m().text(1, 30, 3), "ZZZ");
  for (int r = 2; r <= 24; ++r) EXPECT_EQ(m().bytes_row(r), before.substr((r - 1) * 240, 80)) << r;
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(m().attr_row(r), before.substr((r - 1) * 240 + 80, 160)) << r;
  }
}

struct TitleCase {
  std::uint8_t p;
  int col;
  std::uint8_t attr;
  std::uint8_t corner;
};

TEST_F(Windows, FramePositionsTheTitleAndPicksTheCharacterSet) {
  const TitleCase cases[] = {
      {0x00, 11, 0x17, 0xC9},             // left from Y + 1, double line
      {0x01 | 0x20, 30 - 3, 0x17, 0xDA},  // right: Y + W - length, single line
      {0x02 | (kAttrHigh << 2) | 0x40, 10 + (20 + 1 - 3) / 2, 0x1F, 0xB0},  // centred, light shade
      {0x03 | (kAttrReverse << 2) | 0x60, 19, 0x71, 0xB2},                  // centred, dark shade
  };
  for (const TitleCase& c : cases) {
    fresh();
    start();
    tk.WINDOW[1].P = c.p;
    ASSERT_EQ(mk_wndw(5, 10, 9, 30, "Abc"), 1);
    EXPECT_EQ(m().text(5, c.col, 3), "Abc") << int(c.p);
    EXPECT_EQ(m().attr(5, c.col), c.attr) << int(c.p);
    EXPECT_EQ(static_cast<std::uint8_t>(m().bytes_row(5)[9]), c.corner) << int(c.p);
  }
}

TEST_F(Windows, TitleIsCutToTheFrameWidth) {
  start();
  ASSERT_EQ(mk_wndw(5, 10, 9, 15, "Long title"), 1);
  EXPECT_STREQ(tk.WINDOW[1].FUNCTION, "Long");
  EXPECT_EQ(m().text(5, 11, 4), "Long");
}

TEST_F(Windows, TheHelpWindowCostsItsBytesAndGivesThemBack) {
  start();
  const auto pool = cfg.MAX_WIND;
  // (2 * 9 + 3) * (50 + 1) + 1 = 1072
  ASSERT_EQ(mk_wndw(8, 16, 17, 66, "HELP screen"), 1);
  EXPECT_EQ(cfg.MAX_WIND, pool - 1072);
  EXPECT_EQ(rm_wndw(), 1);
  EXPECT_EQ(cfg.MAX_WIND, pool);
}

TEST_F(Windows, StartUpForgetsOpenWindowsAndReturnsTheirBytes) {
  start();
  const auto pool = cfg.MAX_WIND;
  ASSERT_EQ(mk_wndw(3, 5, 10, 30, "One"), 1);
  ASSERT_EQ(mk_wndw(6, 20, 15, 60, "Two"), 2);
  clr_scrn("");
  EXPECT_EQ(tk.W_NUM, 0);
  EXPECT_EQ(cfg.MAX_WIND, pool);
  EXPECT_EQ(m().text(6, 20, 3), blanks(3));  // not restored: the screen was cleared
  EXPECT_EQ(mk_wndw(3, 5, 10, 30, "Again"), 1);
}

}  // namespace
