// DOS's answer to a Ctrl-Break from outside the keyboard (a SIGINT on the
// terminal): the "^C" echo at the hardware cursor, then interrupt 23h.
#include <gtest/gtest.h>

#include <string>

#include "support/fixture.h"
#include "platform/headless/headless.h"
#include "toolkit/toolkit.h"

namespace {

class CtrlBreak : public FreshProgram {
 protected:
  void start() {
    cfg.CLR_TONE = 0;
    w_init();
    m().tones.clear();
    set_clr(kClrScreen, kAttrHigh);
    for (int r = 2; r <= 24; ++r) {
      const std::string mark = "row " + std::to_string(r);
      scrn_map(mark.c_str(), r, 3);
    }
  }

  std::string blanks(int n) const { return std::string(static_cast<std::size_t>(n), ' '); }
};

// The leave question waits with the cursor on the message line, 0-based
// column 35. The echo puts "^C" in columns 36 and 37 and its line end scrolls
// the screen up; the handler scrolls it down again and redraws the status
// line, so every row is back where it was.
TEST_F(CtrlBreak, OnTheMessageLineNothingMoves) {
  start();
  set_clr(kClrMessage, kAttrHigh);
  scrn_map("          Do you want to terminate? Y,N", 25, 1);
  m().set_cursor(24, 35);
  std::string rows[26];
  for (int r = 2; r <= 25; ++r) rows[r] = m().row(r);

  EXPECT_TRUE(m().ctrl_break());

  for (int r = 2; r <= 24; ++r) EXPECT_EQ(m().row(r), rows[r]) << "row " << r;
  EXPECT_EQ(m().text(25, 1, 40), "          Do you want to terminate?^C,N ");
  EXPECT_EQ(m().text(1, 1, 13), "Memory = 62% ");
  EXPECT_EQ(m().text(1, 15, 9), " Ins:ON  ");
}

// In a field the echo lands in the form and the handler notes the break and
// puts the cursor back; nothing scrolls.
TEST_F(CtrlBreak, InAFieldTheBreakIsNotedAndIgnored) {
  start();
  set_crsr(3, 5);  // absolute row 4, column 5
  EXPECT_TRUE(m().ctrl_break());

  EXPECT_EQ(m().text(4, 1, 8), "  ro^C4 ");
  for (int r = 2; r <= 24; ++r) {
    if (r == 4) continue;
    EXPECT_EQ(m().text(r, 3, 6), "row " + std::to_string(r) + blanks(r < 10 ? 1 : 0)) << r;
  }
  EXPECT_EQ(m().text(25, 1, 39), blanks(6) + "break received and ignored #    9");
  int r0 = -1, c0 = -1;
  m().get_cursor(r0, c0);
  EXPECT_EQ(r0, 3);
  EXPECT_EQ(c0, 4);
}

// Without a handler DOS ends the program: the echo, and the answer "stop".
TEST_F(CtrlBreak, WithoutAHandlerTheProgramStops) {
  m().set_cursor(10, 20);
  EXPECT_FALSE(m().ctrl_break());
  EXPECT_EQ(m().text(11, 21, 2), "^C");
  int r0 = -1, c0 = -1;
  m().get_cursor(r0, c0);
  EXPECT_EQ(r0, 11);
  EXPECT_EQ(c0, 0);
}

}  // namespace
