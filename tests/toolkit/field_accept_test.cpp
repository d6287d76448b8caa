// The field editor's key loop, driven through the headless PC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "record/record.h"
#include "support/fixture.h"
#include "platform/headless/headless.h"
#include "toolkit/toolkit.h"

namespace {

using ::testing::HasSubstr;

constexpr int kOpen = 99;  // the keys ran out with the field still open
constexpr int kRow = 5;    // window row of the field: absolute row 6
constexpr int kCol = 10;

class Accept : public FreshProgram {
 protected:
  void SetUp() override { restart(); }

  // A fresh program: settings, state and machine, toolkit started.
  void restart() {
    fresh();
    cfg.CLR_TONE = 0;
    w_init();
  }

  int run(char* data, int type, int length, int decimals, std::string_view keys, int row = kRow,
          int col = kCol) {
    m().type(keys);
    set_crsr(row, col);
    try {
      return accept(data, type, kAttrReverse, length, decimals);
    } catch (const headless::KeysExhausted&) {
      return kOpen;
    }
  }

  std::string field(int len, int col = kCol) const { return m().text(kRow + 1, col, len); }
  std::string message_line() const { return m().row(25); }
  // 0-based hardware cursor column relative to the field's first column.
  int cursor_offset() const {
    int r = 0, c = 0;
    m().get_cursor(r, c);
    return c - (kCol - 1);
  }
  int cursor_row() const {
    int r = 0, c = 0;
    m().get_cursor(r, c);
    return r + 1;
  }
};

// The error area shows the text, a blank, "#" and the number in 5 places.
std::string error_text(const char* text, int number) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s #%5d", text, number);
  return buf;
}

TEST_F(Accept, OneCharacterFieldEndsWhenFull) {
  char data[2] = "n";
  EXPECT_EQ(run(data, kFieldLeft, 1, 0, "y"), 0);
  EXPECT_STREQ(data, "y");
  EXPECT_EQ(tk.INCHAR, kKeyEnter);
  EXPECT_EQ(m().keys_left(), 0u);

  restart();
  cfg.FLD_FULL = 0;  // then only an end key ends it
  char kept[2] = "n";
  EXPECT_EQ(run(kept, kFieldLeft, 1, 0, "y"), kOpen);
  EXPECT_STREQ(kept, "n");
}

TEST_F(Accept, ThreeCharacterAnswerEndsAfterThreeOrOnEnter) {
  char data[4] = "n  ";
  EXPECT_EQ(run(data, kFieldLeft, 3, 0, "yes"), 0);
  EXPECT_STREQ(data, "yes");
  restart();
  char shorter[4] = "n  ";
  EXPECT_EQ(run(shorter, kFieldLeft, 3, 0, "y{Enter}"), 0);
  EXPECT_STREQ(shorter, "y  ");
}

TEST_F(Accept, FirstKeys) {
  struct Case {
    const char* keys;
    int result;
    const char* stored;
    int inchar;
  };
  const Case cases[] = {
      {"{Enter}", 0, "ABCD", 13},         // keeps the old contents
      {"{Right}{Enter}", 0, "    ", 13},  // cursor and editing keys empty the field first
      {"{Bksp}{Enter}", 0, "    ", 13},
      {"{Del}{Enter}", 0, "    ", 13},
      {"{Down}", 1, "    ", 24},          // empties, stores empty and ends
      {"{F10}", 1, "ABCD", 177},          // function keys do not clear
      {"{Up}", 1, "    ", 5},
  };
  for (const auto& c : cases) {
    restart();
    char data[5] = "ABCD";
    EXPECT_EQ(run(data, kFieldLeft, 4, 0, c.keys), c.result) << c.keys;
    EXPECT_STREQ(data, c.stored) << c.keys;
    EXPECT_EQ(tk.INCHAR, c.inchar) << c.keys;
    // The finished field is shown again in reverse: black on green.
    EXPECT_EQ(field(4), c.stored) << c.keys;
    EXPECT_EQ(m().attr(kRow + 1, kCol), 0x20) << c.keys;
  }
}

TEST_F(Accept, TextIsStoredBlankPaddedToItsLength) {
  char data[5] = "WXYZ";
  EXPECT_EQ(run(data, kFieldLeft, 4, 0, "AB{Enter}"), 0);
  EXPECT_STREQ(data, "AB  ");
  EXPECT_EQ(field(4), "AB  ");
}

TEST_F(Accept, InsertAndOverwriteInText) {
  struct Case {
    std::uint8_t ins;
    const char* keys;
    const char* stored;
  };
  const Case cases[] = {
      {1, "AB{Left}{Left}X{Enter}", "XAB  "},
      {0, "AB{Left}{Left}X{Enter}", "XB   "},
      {1, "ABCD{Bksp}{Bksp}{Enter}", "AB   "},  // 4 of 5: not full yet
      {1, "ABC{Left}{Left}{Del}{Enter}", "AC   "},
      {1, "ABCDE", "ABCDE"},                  // full: ends by itself
      {1, "AB{CtrlBksp}C{Enter}", "C    "},
      {1, "ABC{ShiftTab}X{Enter}", "XABC "},  // Shift+Tab below 4: back to the start
      {1, "{Tab}X", "X    "},  // Tab to 4, the last place; X fills it; stored left-justified
      {1, "{Byte:178}{Enter}", "\xb2" "ABCD"},  // a graphic character is text, and does not clear
  };
  for (const auto& c : cases) {
    restart();
    cfg.INS_FLAG = c.ins;
    char data[6] = "ABCDE";
    const int result = run(data, kFieldLeft, 5, 0, c.keys);
    EXPECT_EQ(result, 0) << c.keys << " ins " << int{c.ins};
    EXPECT_STREQ(data, c.stored) << c.keys << " ins " << int{c.ins};
  }
}

TEST_F(Accept, NumbersEnterFromTheRight) {
  struct Case {
    std::uint8_t ins;
    const char* keys;
    const char* shown;
    int cursor;  // offset of the cursor in the field
  };
  const Case cases[] = {
      {1, "1", "     1", 5},  {1, "12", "    12", 5}, {1, "123", "   123", 5},
      {0, "1", "     1", 4},  {0, "12", "    21", 3}, {0, "123", "   321", 2},
  };
  for (const auto& c : cases) {
    restart();
    cfg.INS_FLAG = c.ins;
    char data[7] = "   500";
    EXPECT_EQ(run(data, kFieldWhole, 6, 0, c.keys), kOpen) << c.keys;
    EXPECT_EQ(field(6), c.shown) << c.keys << " ins " << int{c.ins};
    EXPECT_EQ(cursor_offset(), c.cursor) << c.keys << " ins " << int{c.ins};
    EXPECT_STREQ(data, "   500");  // only a finished field is stored
  }
  restart();
  char data[7] = "   500";
  EXPECT_EQ(run(data, kFieldWhole, 6, 0, "123{Enter}"), 0);
  EXPECT_STREQ(data, "   123");
}

TEST_F(Accept, EditingKeysInANumberField) {
  struct Case {
    const char* keys;
    const char* shown;  // the work text just before Enter
    const char* stored;
  };
  // Insert mode, width 6; "123" leaves "   123" with the cursor on the 3.
  const Case cases[] = {
      // Backspace: back to the 2, the 3 moves over it, a blank comes in on the right.
      {"123{Bksp}", "   13 ", "    13"},
      // Del on the 2: what stands before it moves right over it.
      {"123{Left}{Del}", "    13", "    13"},
      // A digit typed on the 2 pushes the 1 and the 2 left.
      {"12{Left}3", "   132", "   132"},
      // Ctrl+Backspace empties the field; typing starts again from blank.
      {"12{CtrlBksp}3", "     3", "     3"},
  };
  for (const auto& c : cases) {
    restart();
    char data[7] = "   500";
    EXPECT_EQ(run(data, kFieldWhole, 6, 0, c.keys), kOpen) << c.keys;
    EXPECT_EQ(field(6), c.shown) << c.keys;
    restart();
    char done[7] = "   500";
    EXPECT_EQ(run(done, kFieldWhole, 6, 0, std::string(c.keys) + "{Enter}"), 0) << c.keys;
    EXPECT_STREQ(done, c.stored) << c.keys;
  }
}

TEST_F(Accept, FirstKeyClearStartsAtTheFieldStartDespiteTracking) {
  cfg.A_TRACK = 2;
  char data[5] = "ABCD";
  // X empties the field and goes to offset 0, not 2, so the field ends at offset 1.
  EXPECT_EQ(run(data, kFieldLeft, 4, 0, "X{Enter}"), 0);
  EXPECT_STREQ(data, "X   ");
  EXPECT_EQ(cfg.A_TRACK, 1);
}

TEST_F(Accept, KeyLegendReturnsWhenTheFieldEnds) {
  char data[5] = "  42";
  EXPECT_EQ(run(data, kFieldNoEntry, 4, 0, "1{Enter}"), 0);
  EXPECT_THAT(message_line(), testing::Not(HasSubstr("Value of Justify code")));
  EXPECT_EQ(m().text(25, 1, 5), "Alt+X");
}

TEST_F(Accept, FullNumberFieldEnds) {
  char data[4] = "  0";
  EXPECT_EQ(run(data, kFieldWhole, 3, 0, "123"), 0);  // three typed in three places
  EXPECT_STREQ(data, "123");
  EXPECT_EQ(tk.INCHAR, kKeyEnter);

  restart();
  cfg.INS_FLAG = 0;
  char over[4] = "  0";
  EXPECT_EQ(run(over, kFieldWhole, 3, 0, "123"), 0);  // overtyped past the left end
  EXPECT_STREQ(over, "321");
}

TEST_F(Accept, TooManyDigitsKeepTheFieldOpen) {
  // Type 6, 2 digits, no decimals: 3 places, so three digits fill it.
  char data[4] = "  0";
  EXPECT_EQ(run(data, kFieldSigned, 2, 0, "123"), kOpen);
  EXPECT_THAT(message_line(), HasSubstr(error_text(" The number is too big", kMsgNumberTooBig)));
  EXPECT_STREQ(data, "  0");
  restart();
  char again[4] = "  0";
  EXPECT_EQ(run(again, kFieldSigned, 2, 0, "123{Enter}"), kOpen);
  EXPECT_STREQ(again, "  0");
}

TEST_F(Accept, DecimalFieldsShowSeparatorsAndStoreWithout) {
  struct Case {
    const char* keys;
    const char* stored;  // code 6 form, 11 places
    const char* shown;   // code 5 form, 13 places
  };
  const Case cases[] = {
      {"1234.5{Enter}", "    1234.50", "    1,234.50 "},
      {"-1234.5{Enter}", "   -1234.50", "    1,234.50-"},
      {"{Enter}", "       0.00", "        0.00 "},
      {"1234567{Enter}", " 1234567.00", "1,234,567.00 "},
  };
  for (const auto& c : cases) {
    restart();
    char data[14] = "";
    EXPECT_EQ(run(data, kFieldGrouped, 7, 2, c.keys), 0) << c.keys;
    EXPECT_STREQ(data, c.stored) << c.keys;
    EXPECT_EQ(field(13), c.shown) << c.keys;
  }
}

TEST_F(Accept, RefusedKeysLeaveTheField) {
  struct Case {
    int type, length;
    const char* keys;   // an accepted key, then the refused one
    const char* shown;  // the field after the accepted key
    const char* text;
    int number;
  };
  const Case cases[] = {
      {kFieldWhole, 6, "5a", "     5", " Digits 0 through 9 only", kMsgDigitsOnly},
      {kFieldGrouped, 3, "5a", "   5", " Numeric characters only", kMsgNumericOnly},
      {kFieldSigned, 3, "5x", "   5", " Numeric characters only", kMsgNumericOnly},
      {kFieldDate, 8, "1a", "1     ", " Digits 0 thru 9 only", kMsgDateDigitsOnly},
      {kFieldLeft, 4, "A{AltA}", "A   ", "Invalid function key", kMsgInvalidFunctionKey},
      {kFieldLeft, 4, "A{ShiftF1}", "A   ", "Invalid function key", kMsgInvalidFunctionKey},
      {kFieldWhole, 6, "5{CtrlF1}", "     5", "Graphic char entry not allowed", kMsgGraphicRefused},
      {kFieldSigned, 3, "5{AltF1}", "   5", "Graphic char entry not allowed", kMsgGraphicRefused},
  };
  for (const auto& c : cases) {
    restart();
    char data[16] = "";
    if (c.type == kFieldDate) {
      const std::uint8_t rec[3] = {15, 6, 15};
      std::memcpy(data, rec, 3);
    }
    EXPECT_EQ(run(data, c.type, c.length, 0, c.keys), kOpen) << c.keys;
    EXPECT_THAT(message_line(), HasSubstr(error_text(c.text, c.number))) << c.keys;
    const int width = fld_len(c.type, c.length, 0);
    const std::string shown = field(width);
    if (c.type == kFieldDate) {
      EXPECT_EQ(shown, "10/00/00") << c.keys;  // the empty date with a 1 typed over its blank
    } else {
      EXPECT_EQ(shown, c.shown) << c.keys;
    }
  }
}

TEST_F(Accept, TypeEightShowsButTakesNoCharacter) {
  char data[5] = "  42";
  EXPECT_EQ(run(data, kFieldNoEntry, 4, 0, "1"), kOpen);
  EXPECT_THAT(message_line(), HasSubstr(error_text("Invalid Justify code", kMsgInvalidJustify)));
  EXPECT_THAT(message_line(), HasSubstr(error_text(" Value of Justify code is", 8)));
}

TEST_F(Accept, FunctionKeysF3ToF9AreNotActive) {
  struct Case {
    const char* key;
    const char* text;
    int number;
  };
  const Case cases[] = {
      {"{F3}", " Search facility not active", kMsgSearchInactive},
      {"{F4}", " Move facility not active", kMsgMoveInactive},
      {"{F5}", " Record insert not active", kMsgInsertInactive},
      {"{F6}", " Record delete not active", kMsgDeleteInactive},
      {"{F7}", " Zoom facility not active", kMsgZoomInactive},
      {"{F8}", " Amend facility not active", kMsgAmendInactive},
      {"{F9}", " Key Change not active", kMsgKeyChangeInactive},
  };
  for (const auto& c : cases) {
    restart();
    char data[5] = "ABCD";
    EXPECT_EQ(run(data, kFieldLeft, 4, 0, c.key), kOpen) << c.key;
    EXPECT_THAT(message_line(), HasSubstr(error_text(c.text, c.number))) << c.key;
    EXPECT_THAT(message_line(), testing::Not(HasSubstr("Invalid function key"))) << c.key;
    EXPECT_EQ(field(4), "ABCD") << c.key;
  }
}

TEST_F(Accept, MarkedFunctionKeyEndsTheField) {
  cfg.KEYMATCH[4] |= 1u << 10;  // F3
  char data[5] = "ABCD";
  EXPECT_EQ(run(data, kFieldLeft, 4, 0, "X{F3}"), 1);
  EXPECT_STREQ(data, "X   ");
  EXPECT_EQ(tk.INCHAR, kKeyF3);
}

TEST_F(Accept, UndoWithF2) {
  char data[5] = "ABCD";
  EXPECT_EQ(run(data, kFieldLeft, 4, 0, "XY{F2}"), kOpen);
  EXPECT_EQ(field(4), "ABCD");
  EXPECT_EQ(cursor_offset(), 0);
  restart();
  char text[5] = "ABCD";
  EXPECT_EQ(run(text, kFieldLeft, 4, 0, "XY{F2}Z{Enter}"), 0);
  EXPECT_STREQ(text, "ZABC");  // editing goes on in the restored text
  restart();
  // After an undo a number field starts again from blank.
  char number[7] = "   500";
  EXPECT_EQ(run(number, kFieldWhole, 6, 0, "12{F2}3{Enter}"), 0);
  EXPECT_STREQ(number, "     3");
}

TEST_F(Accept, CtrlEnterUndoesAndEnds) {
  char data[5] = "ABCD";
  EXPECT_EQ(run(data, kFieldLeft, 4, 0, "XY{CtrlEnter}"), 1);
  EXPECT_STREQ(data, "ABCD");
  EXPECT_EQ(tk.INCHAR, kKeyCtrlEnter);
  EXPECT_EQ(field(4), "ABCD");
  EXPECT_EQ(m().attr(kRow + 1, kCol), 0x20);  // shown in the finished-field attribute

  restart();
  cfg.KEYMATCH[0] &= static_cast<std::uint16_t>(~(1u << 10));  // Ctrl+Enter no end key
  char kept[5] = "ABCD";
  EXPECT_EQ(run(kept, kFieldLeft, 4, 0, "XY{CtrlEnter}"), kOpen);  // an undo only
  EXPECT_EQ(field(4), "ABCD");
  EXPECT_THAT(message_line(), testing::Not(HasSubstr("Invalid function key")));
}

TEST_F(Accept, InsTogglesTheModeForLaterFields) {
  char data[5] = "ABCD";
  EXPECT_EQ(run(data, kFieldLeft, 4, 0, "{Ins}"), kOpen);
  EXPECT_EQ(cfg.INS_FLAG, 0);
  EXPECT_EQ(m().text(1, 15, 9), " Ins:OFF ");
  EXPECT_EQ(field(4), "ABCD");  // Ins does not clear the field
  restart();
  char twice[5] = "ABCD";
  EXPECT_EQ(run(twice, kFieldLeft, 4, 0, "{Ins}{Ins}{Enter}"), 0);
  EXPECT_EQ(cfg.INS_FLAG, 1);
  EXPECT_EQ(m().text(1, 15, 9), " Ins:ON  ");
  EXPECT_STREQ(twice, "ABCD");
  // The mode stays for the next field.
  cfg.INS_FLAG = 0;
  char next[5] = "ABCD";
  EXPECT_EQ(run(next, kFieldLeft, 4, 0, "XY{Left}Z{Enter}"), 0);
  EXPECT_STREQ(next, "XZ  ");
}

TEST_F(Accept, EscStaysInTheField) {
  char data[5] = "ABCD";
  EXPECT_EQ(run(data, kFieldLeft, 4, 0, "{Esc}{Esc}"), kOpen);
  EXPECT_EQ(field(4), "ABCD");  // not cleared either
  EXPECT_STREQ(data, "ABCD");
  restart();
  char again[5] = "ABCD";
  EXPECT_EQ(run(again, kFieldLeft, 4, 0, "{Esc}{Enter}"), 0);
  EXPECT_STREQ(again, "ABCD");
}

TEST_F(Accept, UntranslatedKeyEmptiesTheScreenAndLeavesTheBuffer) {
  const char* keys[] = {"{Key5}", "{GreyMinus}", "{F11}"};
  for (const char* k : keys) {
    restart();
    char data[5] = "ABCD";
    EXPECT_EQ(run(data, kFieldLeft, 4, 0, k), -1) << k;
    EXPECT_STREQ(data, "ABCD") << k;
    EXPECT_EQ(field(4), "    ") << k;
  }
}

TEST_F(Accept, ParameterErrorAfterOneKey) {
  struct Case {
    int type, length, decimals;
    bool null_data;
  };
  const Case cases[] = {
      {kFieldLeft, 0, 0, false},     {kFieldLeft, -1, 0, false}, {kFieldWhole, 3, 0, true},
      {kFieldWhole, 0, 2, false},  // decimals mean nothing to a whole number: no room to edit in
      {kFieldGrouped, -2, 2, false},
  };
  for (const auto& c : cases) {
    restart();
    char data[8] = "ABC";
    char* buffer = c.null_data ? nullptr : data;
    set_crsr(kRow, kCol);
    // The message stays until the awaited key is read.
    EXPECT_THROW(accept(buffer, c.type, kAttrReverse, c.length, c.decimals),
                 headless::KeysExhausted);
    EXPECT_THAT(message_line(),
                HasSubstr(error_text(" Parameter error on accept", kMsgAcceptParameters)))
        << "type " << c.type << " length " << c.length;
    m().type("xy");
    EXPECT_EQ(accept(buffer, c.type, kAttrReverse, c.length, c.decimals), -1)
        << "type " << c.type << " length " << c.length;
    EXPECT_EQ(m().keys_left(), 1u) << "one key awaited";
    EXPECT_STREQ(data, "ABC");
  }
}

TEST_F(Accept, ZeroLengthDecimalFieldIsAllowed) {
  char data[6] = "";
  // 5 places: sign, 0, point, 2 decimals.
  EXPECT_EQ(run(data, kFieldSigned, 0, 2, ".25{Enter}"), 0);
  EXPECT_STREQ(data, " 0.25");
}

TEST_F(Accept, JustifyCodeAboveEightEndsTheProgram) {
  char data[8] = "12";
  m().type("1");
  set_crsr(kRow, kCol);
  try {
    accept(data, kFieldNoEntry + 1, kAttrReverse, 4, 0);
    FAIL() << "accept returned";
  } catch (const pc::ProgramExit& e) {
    EXPECT_EQ(e.code, kExitUnsupportedJustify);
  }
}

TEST_F(Accept, DatesAreCheckedWhenFull) {
  struct Case {
    const char* keys;
    std::uint8_t d20xx;
    int result;
    std::uint8_t year, month, day;  // stored record when accepted
  };
  const Case cases[] = {
      {"022900", 10, 0, 20, 2, 29},  // 2000: 0 + 20
      {"022900", 0, kOpen, 0, 0, 0},
      {"043195", 10, kOpen, 0, 0, 0},
      {"130195", 10, kOpen, 0, 0, 0},
      {"000000", 10, 0, 20, 0, 0},   // empty: month 0 and day 0
      {"123195", 10, 0, 15, 12, 31},  // 95 - 80
      {"{Enter}", 10, 0, 15, 6, 15},
  };
  for (const auto& c : cases) {
    restart();
    cfg.D_20XX = c.d20xx;
    std::uint8_t rec[3] = {15, 6, 15};
    const int result = run(reinterpret_cast<char*>(rec), kFieldDate, 8, 0, c.keys);
    EXPECT_EQ(result, c.result) << c.keys << " D_20XX " << int{c.d20xx};
    if (c.result == 0) {
      EXPECT_EQ(rec[0], c.year) << c.keys;
      EXPECT_EQ(rec[1], c.month) << c.keys;
      EXPECT_EQ(rec[2], c.day) << c.keys;
    } else {
      EXPECT_THAT(message_line(), HasSubstr(error_text(" Invalid date", kMsgInvalidDate)))
          << c.keys;
      EXPECT_EQ(rec[0], 15);
      EXPECT_EQ(rec[1], 6);
      EXPECT_EQ(rec[2], 15);
    }
  }
}

TEST_F(Accept, DateShowsTheEmptyDateWhenCleared) {
  std::uint8_t rec[3] = {15, 6, 15};
  EXPECT_EQ(run(reinterpret_cast<char*>(rec), kFieldDate, 8, 0, "{Right}"), kOpen);
  EXPECT_EQ(field(8), " 0/00/00");
  restart();
  std::uint8_t done[3] = {15, 6, 15};
  EXPECT_EQ(run(reinterpret_cast<char*>(done), kFieldDate, 8, 0, "000000"), 0);
  EXPECT_EQ(field(8), " 0/00/00");
}

TEST_F(Accept, DateCursorJumpsTheSeparators) {
  struct Case {
    const char* keys;
    int cursor;
  };
  const Case cases[] = {
      {"{Right}", 1},
      {"{Right}{Right}", 3},                       // 2 is a separator
      {"{Right}{Right}{Right}{Right}", 6},         // 3, 4, then over 5
      {"{Right}{Right}{Right}{Right}{Left}", 4},
      {"{Right}{Right}{Right}{Right}{Left}{Left}", 3},
      {"{Right}{Right}{Right}{Right}{Left}{Left}{Left}", 1},
      {"{Right}{Right}{Right}{Right}{Bksp}{Bksp}", 3},  // Backspace moves like Left
      {"06", 3},                                   // typing steps over too
      {"061", 4},
      {"0615", 6},
      {"{Tab}", 4},
      {"{Right}{Tab}", 6},                         // 1 + 4 is a separator
      {"{Tab}{Tab}", 7},                           // 4 + 4 is past the end: the last place
      {"{Tab}{Tab}{ShiftTab}", 3},
  };
  for (const auto& c : cases) {
    restart();
    std::uint8_t rec[3] = {15, 6, 15};
    EXPECT_EQ(run(reinterpret_cast<char*>(rec), kFieldDate, 8, 0, c.keys), kOpen) << c.keys;
    EXPECT_EQ(cursor_offset(), c.cursor) << c.keys;
  }
}

TEST_F(Accept, FieldContinuesOnTheNextRow) {
  // Starts at column 78: columns 78 to 80 of this row, then 78 to 80 of the next.
  char data[7] = "ABCDEF";
  EXPECT_EQ(run(data, kFieldLeft, 6, 0, "{Right}", kRow, 78), kOpen);
  EXPECT_EQ(m().text(kRow + 1, 78, 3), "   ");
  EXPECT_EQ(m().text(kRow + 2, 78, 3), "   ");
  restart();
  char shown[7] = "ABCDEF";
  EXPECT_EQ(run(shown, kFieldLeft, 6, 0, "{F3}{Right}{Right}{Right}{Right}", kRow, 78), kOpen);
  int r = 0, c = 0;
  m().get_cursor(r, c);
  EXPECT_EQ(r + 1, kRow + 2);  // position 4: second row, second column
  EXPECT_EQ(c + 1, 79);
  restart();
  char done[7] = "ABCDEF";
  EXPECT_EQ(run(done, kFieldLeft, 6, 0, "{Enter}", kRow, 78), 0);
  EXPECT_EQ(m().text(kRow + 1, 78, 3), "ABC");
  EXPECT_EQ(m().text(kRow + 2, 78, 3), "DEF");
}

TEST_F(Accept, NumberFieldStartingOnTheNextRow) {
  // Width 6 from column 78: its last place is on the next row at column 80.
  char data[7] = "   500";
  EXPECT_EQ(run(data, kFieldWhole, 6, 0, "{F3}", kRow, 78), kOpen);
  int r = 0, c = 0;
  m().get_cursor(r, c);
  EXPECT_EQ(r + 1, kRow + 2);
  EXPECT_EQ(c + 1, 80);
}

TEST_F(Accept, CursorTracking) {
  cfg.A_TRACK = 2;
  char data[5] = "ABCD";
  EXPECT_EQ(run(data, kFieldLeft, 4, 0, "{F3}"), kOpen);
  EXPECT_EQ(cursor_offset(), 2);  // the field starts at the tracked offset
  restart();
  cfg.A_TRACK = 0;
  char typed[5] = "ABCD";
  EXPECT_EQ(run(typed, kFieldLeft, 4, 0, "XYZ{Enter}"), 0);
  EXPECT_EQ(cfg.A_TRACK, 3);  // the offset at the end of the field
  restart();
  cfg.A_TRACK = 0;
  cfg.INS_FLAG = 0;
  char number[3] = " 0";
  EXPECT_EQ(run(number, kFieldWhole, 2, 0, "12"), 0);  // overtyped to the left end
  EXPECT_STREQ(number, "21");
  EXPECT_EQ(cfg.A_TRACK, 0);  // still tracking
}

TEST_F(Accept, F1ShowsTheHelpWindow) {
  char data[5] = "ABCD";
  EXPECT_EQ(run(data, kFieldLeft, 4, 0, "{F1}"), kOpen);
  EXPECT_THAT(m().screen(), HasSubstr("HELP screen"));
  EXPECT_THAT(m().screen(), HasSubstr("<< Press ESC key to continue >>"));
  restart();
  char back[5] = "ABCD";
  EXPECT_EQ(run(back, kFieldLeft, 4, 0, "{F1}{Esc}{Enter}"), 0);
  EXPECT_STREQ(back, "ABCD");
  EXPECT_THAT(m().screen(), testing::Not(HasSubstr("HELP screen")));
  EXPECT_THAT(message_line(), testing::Not(HasSubstr("Invalid function key")));
}

TEST_F(Accept, PromptEditsALeftJustifiedTextField) {
  char data[5] = "smit";
  m().type("  ab{Enter}");
  EXPECT_EQ(prompt(data, 4, kRow, kCol), 0);
  EXPECT_STREQ(data, "ab  ");  // leading blanks removed
}

}  // namespace

namespace {

// A paste lands in one field and nowhere else.
class PasteIntoField : public Accept {};

TEST_F(PasteIntoField, FillsTheFieldThenTheRestGoesWithOneBeep) {
  char data[8] = "40000  ";
  m().type("{Paste}85000 per year as stated in the employer's letter{/Paste}y");
  EXPECT_EQ(accept(data, kFieldLeft, kAttrReverse, 7, 0), 0);
  EXPECT_STREQ(data, "85000 p");
  EXPECT_EQ(tk.INCHAR, kKeyEnter);  // ended by filling up
  EXPECT_EQ(m().paste_beeps, 1);
  // The typed key after the paste is still there for whatever comes next.
  EXPECT_EQ(keyin(), 'y');
}

TEST_F(PasteIntoField, ALineEndEndsTheFieldAsEnterWouldAndNothingAfterItIsTyped) {
  struct Case {
    const char* keys;
    const char* stored;
    int beeps;
  };
  const Case cases[] = {
      {"{Paste}85{Enter}{/Paste}", "85     ", 0},              // nothing left: no beep
      {"{Paste}85{Enter}12{Enter}n{/Paste}", "85     ", 1},
      {"{Paste}{Enter}9{/Paste}", "40000  ", 1},               // as Enter first: kept
      {"12{Paste}3{/Paste}{Enter}", "123    ", 0},             // typed, pasted, typed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    restart();
    char data[8] = "40000  ";
    m().type(c.keys);
    EXPECT_EQ(accept(data, kFieldLeft, kAttrReverse, 7, 0), 0);
    EXPECT_STREQ(data, c.stored);
    EXPECT_EQ(m().paste_beeps, c.beeps);
    EXPECT_EQ(m().keys_left(), 0u);
  }
}

TEST_F(PasteIntoField, APasteAtAQuestionIsDroppedAndTheNextTypedKeyAnswers) {
  for (const char* keys : {"{Paste}yes, and more{/Paste}n", "{Paste}y{/Paste}n"}) {
    SCOPED_TRACE(keys);
    restart();
    m().type(keys);
    EXPECT_EQ(keyin(), 'n');
    EXPECT_EQ(m().paste_beeps, 1);
    EXPECT_EQ(m().keys_left(), 0u);
  }
}

TEST_F(PasteIntoField, NoPasteReachesTheLeaveQuestionOrTheHelpWindow) {
  // Alt+X in a field: the paste cannot answer the question, the N typed
  // does; the field then takes the next paste.
  char data[8] = "0      ";
  m().type("{AltX}{Paste}yy{/Paste}n{Paste}77{Enter}{/Paste}");
  EXPECT_EQ(accept(data, kFieldLeft, kAttrReverse, 7, 0), 0);
  EXPECT_STREQ(data, "77     ");
  EXPECT_EQ(m().paste_beeps, 1);

  restart();
  char other[8] = "0      ";
  m().type("{F1}{Paste}\x1b{/Paste}{Esc}5{Enter}");
  EXPECT_EQ(accept(other, kFieldLeft, kAttrReverse, 7, 0), 0);
  EXPECT_STREQ(other, "5      ");
  EXPECT_EQ(m().paste_beeps, 1);
}

}  // namespace
