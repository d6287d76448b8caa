#include <cstring>

#include "toolkit_fixture.h"

namespace {

using ScreenOutput = ToolkitTest;

struct ClrCase {
  bool mono;
  int code;
  int attr;
  std::uint8_t byte;
};

TEST_F(ScreenOutput, ColourSelectionGivesTheAttributeByte) {
  const ClrCase cases[] = {
      // COLOR[0] is green (2) on black (0); its alternate COLOR[6] white (7) on red (4).
      {false, 0, kAttrLow, 0x02},
      {false, 0, kAttrHigh, 0x0A},            // 2 + 8
      {false, 0, kAttrReverse, 0x20},         // swapped: black on green
      {false, 0, kAttrBlink, 0x8A},           // 2 + 0x88
      {false, 0, kAttrBlank, 0x00},           // foreground = background = black
      {false, 0, kAttrAltLow, 0x47},          // 4 * 16 + 7
      {false, 0, kAttrAltHigh, 0x4F},         // 4 * 16 + 15
      {false, 0, kAttrAltReverse, 0x74},      // 7 * 16 + 4
      {false, 0, kAttrAltBlink, 0xCF},        // (4 * 16 + 7 + 0x88) & 0xFF
      {false, 1, kAttrReverse, 0x71},         // white on blue swapped
      {false, kClrMessage, kAttrHigh, 0x4A},  // message line: green on red, intense
      {false, kClrMessage, kAttrLow, 0x42},
      {false, kClrStatus, kAttrLow, 0x56},  // status line: yellow (6) on magenta (5)
      {false, kClrStatus, kAttrHigh, 0x5E},
      {false, kClrStatus, kAttrAltLow, 0x47},  // TOP_CLR's alternate is COLOR[6]
      {true, 0, kAttrLow, 0x07},
      {true, 5, kAttrHigh, 0x0F},
      {true, kClrMessage, kAttrReverse, 0x70},
      {true, 0, kAttrBlink, 0x8F},
      {true, 0, kAttrBlank, 0x00},
      {true, 0, kAttrAltLow, 0x01},
      {true, 0, kAttrAltHigh, 0x09},
      {true, 0, kAttrAltReverse, 0x78},
  };
  for (const ClrCase& c : cases) {
    reset_toolkit();
    tk.COLOR_SC = c.mono ? 0 : 3;
    set_clr(c.code, c.attr);
    EXPECT_EQ(tk.CLR_CODE, c.byte) << "mono " << c.mono << " code " << c.code << " attr " << c.attr;
  }
}

TEST_F(ScreenOutput, CodeNinetyEightRepeatsTheLastOrdinarySelection) {
  set_clr(1, kAttrReverse);
  set_clr(kClrMessage, kAttrHigh);
  EXPECT_EQ(tk.CLR_CODE, 0x4A);
  set_clr(kClrRepeat, kAttrLow);
  EXPECT_EQ(tk.CLR_CODE, 0x71);  // COLOR[1] reverse again, not low
  EXPECT_EQ(tk.OLD_CODE, 1);
  EXPECT_EQ(tk.OLD_BRIG, kAttrReverse);

  tk.COLOR_SC = 0;
  set_clr(kClrMessage, kAttrHigh);
  set_clr(kClrRepeat, kAttrLow);
  EXPECT_EQ(tk.CLR_CODE, 0x07);
}

struct CrsrCase {
  int row, col;
  int x, y;  // normalised window position
};

TEST_F(ScreenOutput, CursorPlacementWrapsInsideWindowZero) {
  start();
  // Window 0: rows 1..23, columns 1..80; window row r is 0-based screen row r.
  const CrsrCase cases[] = {
      {1, 1, 1, 1},     {23, 80, 23, 80}, {1, 81, 2, 1},  {1, 0, 23, 80}, {5, 0, 4, 80},
      {24, 1, 1, 1},    {0, 1, 23, 1},    {47, 161, 3, 1},  // 161 -> 81 -> 1, row 49 -> 26 -> 3
      {-1, -159, 20, 1},                                     // -159 -> -79 -> 1, row -3 -> 20
  };
  for (const CrsrCase& c : cases) {
    set_crsr(c.row, c.col);
    EXPECT_EQ(tk.CURSOR.X, c.x) << c.row << "," << c.col;
    EXPECT_EQ(tk.CURSOR.Y, c.y) << c.row << "," << c.col;
    int r0 = -1, c0 = -1;
    m().get_cursor(r0, c0);
    EXPECT_EQ(r0, c.x) << c.row << "," << c.col;
    EXPECT_EQ(c0, c.y - 1) << c.row << "," << c.col;
  }
}

TEST_F(ScreenOutput, CursorPlacementWrapsInsideAPopUpWindow) {
  start();
  ASSERT_EQ(mk_wndw(5, 10, 10, 30, ""), 1);  // interior rows 1..4, columns 1..19
  set_crsr(4, 20);                            // column 20 -> row 5, column 1 -> row 1
  EXPECT_EQ(tk.CURSOR.X, 1);
  EXPECT_EQ(tk.CURSOR.Y, 1);
  int r0 = -1, c0 = -1;
  m().get_cursor(r0, c0);
  EXPECT_EQ(r0, 5);   // X + 1 - 1
  EXPECT_EQ(c0, 10);  // Y + 1 - 1
}

struct DisplayCase {
  const char* name;
  int row, col;                      // window position given to display
  const char* text;
  std::vector<std::pair<int, std::string>> pieces;  // absolute row, text at column `at`
  int at;
  int cur_x, cur_y;
};

TEST_F(ScreenOutput, DisplayWrapsWithinTheWindow) {
  const DisplayCase cases[] = {
      {"fits", 3, 10, "abc", {{4, "abc"}}, 10, 3, 13},
      // Column 0 of row 5 is the last column of row 4; room is one cell a row.
      {"row 5 column 0", 5, 0, "AB", {{5, "A"}, {6, "B"}}, 80, 6, 1},
      // Room from column 75 is 6; the rest starts again in column 75.
      {"past the right edge", 2, 75, "0123456789", {{3, "012345"}, {4, "6789"}}, 75, 3, 79},
      {"past the last row", 23, 75, "0123456789", {{24, "012345"}, {2, "6789"}}, 75, 1, 79},
      {"exactly the room", 1, 78, "xyz", {{2, "xyz"}}, 78, 2, 1},
  };
  for (const DisplayCase& c : cases) {
    fresh();
    start();
    const std::string before = m().screen();
    display(c.text, c.row, c.col, kAttrHigh);
    for (const auto& [row, piece] : c.pieces) {
      EXPECT_EQ(m().text(row, c.at, static_cast<int>(piece.size())), piece) << c.name;
      EXPECT_EQ(m().attr(row, c.at), 0x0A) << c.name;
    }
    EXPECT_EQ(tk.CURSOR.X, c.cur_x) << c.name;
    EXPECT_EQ(tk.CURSOR.Y, c.cur_y) << c.name;
  }
}

TEST_F(ScreenOutput, DisplayAtRowAndColumnZeroContinuesAtTheCursor) {
  start();
  display("abc", 3, 10, kAttrHigh);
  display("de", 0, 0, kAttrLow);
  EXPECT_EQ(m().text(4, 10, 5), "abcde");
  EXPECT_EQ(m().attr(4, 12), 0x0A);
  EXPECT_EQ(m().attr(4, 13), 0x02);
}

TEST_F(ScreenOutput, ScrnMapNormalisesAndWrapsPastTheLastCell) {
  start();
  set_clr(kClrScreen, kAttrReverse);
  scrn_map("XYZ", 25, 79);  // room 2: Z goes to the top-left corner first
  EXPECT_EQ(m().text(25, 79, 2), "XY");
  EXPECT_EQ(m().text(1, 1, 1), "Z");
  EXPECT_EQ(m().attr(1, 1), 0x20);
  scrn_map("Q", 0, 0);  // column 0 -> 80 of row -1 -> row 24
  EXPECT_EQ(m().text(24, 80, 1), "Q");
  scrn_map("R", 1, 161);  // column 161 -> 81 -> 1, row 3
  EXPECT_EQ(m().text(3, 1, 1), "R");
  // A text running off the right edge continues in column 1 of the next row.
  scrn_map("abcd", 10, 79);
  EXPECT_EQ(m().text(10, 79, 2), "ab");
  EXPECT_EQ(m().text(11, 1, 2), "cd");
}

TEST_F(ScreenOutput, ScrnMapOfAWholeScreenAndMoreWrapsAround) {
  start();
  set_clr(kClrScreen, kAttrLow);
  std::string text(2000 + 5, '.');
  text.replace(0, 3, "AAA");
  text.replace(2000, 5, "BBBBB");
  scrn_map(text.c_str(), 1, 1);
  // The tail past the last cell is written first, at the top-left corner,
  // and the head then covers it.
  EXPECT_EQ(m().text(1, 1, 5), "AAA..");
  EXPECT_EQ(m().text(25, 80, 1), ".");
  scrn_map("123456", 25, 78);  // three cells left: "456" goes to the corner and stays
  EXPECT_EQ(m().text(25, 78, 3), "123");
  EXPECT_EQ(m().text(1, 1, 3), "456");
}

struct ToneCase {
  int divisor;
  int sounded;
};

TEST_F(ScreenOutput, ToneDivisorHasAFloorOfSixteen) {
  const ToneCase cases[] = {{1, 16}, {15, 16}, {16, 16}, {17, 17}, {1300, 1300}, {-4, 16}};
  for (const ToneCase& c : cases) {
    m().tones.clear();
    warble(c.divisor);
    EXPECT_TRUE(m().tone_on()) << c.divisor;
    m().sleep_until(m().ticks() + 3);
    warble(0);
    EXPECT_FALSE(m().tone_on()) << c.divisor;
    ASSERT_EQ(m().tones.size(), 1u) << c.divisor;
    EXPECT_EQ(m().tones[0], (headless::Tone{c.sounded, 3})) << c.divisor;
  }
  warble(0);  // silencing a silent speaker stays silent
  EXPECT_FALSE(m().tone_on());
}

TEST_F(ScreenOutput, WriteAfterGotoxyUsesColumnThenRow) {
  start();
  w_gotoxy(32, 10);
  w_write("HELLO", 7);
  EXPECT_EQ(m().text(11, 32, 5), "HELLO");  // window row 10 is absolute row 11
  EXPECT_EQ(m().attr(11, 32), 0x0A);        // tput writes in high
  w_write("HELLO", 0);                      // the write position does not move
  EXPECT_EQ(m().text(11, 37, 5), blanks(5));
}

TEST_F(ScreenOutput, ConsolePrimitives) {
  start();
  CUR_MV(4, 9);
  EXPECT_EQ(tk.CURSOR.X, 4);
  EXPECT_EQ(tk.CURSOR.Y, 9);
  const std::uint8_t code = tk.CLR_CODE;
  CLR_SCR();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(m().row(r), blanks(80)) << r;
  EXPECT_EQ(m().attr(1, 1), m().console_attr());
  int r0 = -1, c0 = -1;
  m().get_cursor(r0, c0);
  EXPECT_EQ(r0, 0);
  EXPECT_EQ(c0, 0);
  EXPECT_EQ(tk.CURSOR.X, 4);  // the toolkit's own state is untouched
  EXPECT_EQ(tk.CLR_CODE, code);

  m().type("{F1}");
  EXPECT_EQ(keyin(), 0);  // the raw DOS read: no translation
  EXPECT_EQ(keyin(), 59);
  border(1, 2, 3, 4, 5);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(m().row(r), blanks(80)) << r;
}

TEST_F(ScreenOutput, PromptAlwaysReturnsZero) {
  for (const char* keys : {"ab{Enter}", "{Down}", "{F10}", "{Key5}"}) {
    fresh();
    start();
    m().type(keys);
    char field[5] = "abcd";
    EXPECT_EQ(prompt(field, 4, 5, 10), 0) << keys;
  }
}

}  // namespace
