// The named codes hold the numbers of the PC and of the toolkit's tables, so
// that tests may use the names; the key sets and the window size by hand.
#include "toolkit/codes.h"

#include <gtest/gtest.h>

#include "toolkit/toolkit.h"

namespace {

// One row of a table: the constant under test beside its number written out by hand. The name is
// there only for the failure message.
struct Named {
  const char* name;
  int value;
  int expected;
};

void expect_all(const Named* cases, std::size_t n) {
  // EXPECT rather than ASSERT lets one run report each wrong constant. A failure is located at
  // this line whatever the table, so the printed name is what tells the rows apart.
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(cases[i].value, cases[i].expected) << cases[i].name;
}

TEST(Codes, ScanCodesAreThePcKeyboards) {
  // Runs of keys are mostly pinned at their ends: F1 at 59 and F10 at 68 leave exactly the eight
  // numbers 60 to 67 for F2 to F9. The last six rows are ASCII codes, a separate numbering from
  // the scan codes above them, so a number means nothing until it is known which of the two it
  // belongs to.
  const Named cases[] = {
      {"CtrlBreak", pc::kScanCtrlBreak, 0},
      {"ShiftTab", pc::kScanShiftTab, 15},
      {"AltQ", pc::kScanAltQ, 16},
      {"AltP", pc::kScanAltP, 25},
      {"AltA", pc::kScanAltA, 30},
      {"AltL", pc::kScanAltL, 38},
      {"AltZ", pc::kScanAltZ, 44},
      {"AltX", pc::kScanAltX, 45},
      {"AltM", pc::kScanAltM, 50},
      {"AltComma", pc::kScanAltComma, 51},
      {"F1", pc::kScanF1, 59},
      {"F10", pc::kScanF10, 68},
      {"ScrollLock", pc::kScanScrollLock, 70},
      {"Home", pc::kScanHome, 71},
      {"Up", pc::kScanUp, 72},
      {"PgUp", pc::kScanPgUp, 73},
      {"GreyMinus", pc::kScanGreyMinus, 74},
      {"Left", pc::kScanLeft, 75},
      {"Key5", pc::kScanKey5, 76},
      {"Right", pc::kScanRight, 77},
      {"GreyPlus", pc::kScanGreyPlus, 78},
      {"End", pc::kScanEnd, 79},
      {"Down", pc::kScanDown, 80},
      {"PgDn", pc::kScanPgDn, 81},
      {"Ins", pc::kScanIns, 82},
      {"Del", pc::kScanDel, 83},
      {"ShiftF1", pc::kScanShiftF1, 84},
      {"ShiftF10", pc::kScanShiftF10, 93},
      {"CtrlF1", pc::kScanCtrlF1, 94},
      {"CtrlF10", pc::kScanCtrlF10, 103},
      {"AltF1", pc::kScanAltF1, 104},
      {"AltF10", pc::kScanAltF10, 113},
      {"CtrlPrtSc", pc::kScanCtrlPrtSc, 114},
      {"CtrlLeft", pc::kScanCtrlLeft, 115},
      {"CtrlRight", pc::kScanCtrlRight, 116},
      {"CtrlEnd", pc::kScanCtrlEnd, 117},
      {"CtrlPgDn", pc::kScanCtrlPgDn, 118},
      {"CtrlHome", pc::kScanCtrlHome, 119},
      {"Alt1", pc::kScanAlt1, 120},
      {"Alt0", pc::kScanAlt0, 129},
      {"AltMinus", pc::kScanAltMinus, 130},
      {"AltEquals", pc::kScanAltEquals, 131},
      {"CtrlPgUp", pc::kScanCtrlPgUp, 132},
      {"F11", pc::kScanF11, 133},
      {"F12", pc::kScanF12, 134},
      {"DosBksp", pc::kDosBksp, 8},
      {"DosTab", pc::kDosTab, 9},
      {"DosCtrlEnter", pc::kDosCtrlEnter, 10},
      {"DosEnter", pc::kDosEnter, 13},
      {"DosEsc", pc::kDosEsc, 27},
      {"DosCtrlBksp", pc::kDosCtrlBksp, 127},
  };
  expect_all(cases, std::size(cases));
}

TEST(Codes, KeyCodesAreTheToolkits) {
  // Several groups lie at a fixed distance from their scan codes: Alt+Q, Alt+P and Alt+M are 113
  // higher (16 gives 129, 50 gives 163), F1 and F10 are 109 higher (59 gives 168, 68 gives 177),
  // and the shifted function keys 136 higher. The graphic characters 0xB2 to 0xDA, 178 to 218, fit
  // between F10 at 177 and Shift+F1 at 220, so moving either group could make a character read as
  // a key.
  const Named cases[] = {
      {"None", kKeyNone, 0},
      {"PgDn", kKeyPgDn, 3},
      {"Right", kKeyRight, 4},
      {"Up", kKeyUp, 5},
      {"Del", kKeyDel, 7},
      {"Bksp", kKeyBksp, 8},
      {"Tab", kKeyTab, 9},
      {"CtrlEnter", kKeyCtrlEnter, 10},
      {"ShiftTab", kKeyShiftTab, 11},
      {"Enter", kKeyEnter, 13},
      {"PgUp", kKeyPgUp, 18},
      {"Left", kKeyLeft, 19},
      {"CtrlBksp", kKeyCtrlBksp, 20},
      {"Ins", kKeyIns, 22},
      {"Home", kKeyHome, 23},
      {"Down", kKeyDown, 24},
      {"End", kKeyEnd, 26},
      {"Esc", kKeyEsc, 27},
      {"AltQ", kKeyAltQ, 129},
      {"AltP", kKeyAltP, 138},
      {"AltM", kKeyAltM, 163},
      {"F1", kKeyF1, 168},
      {"F2", kKeyF2, 169},
      {"F3", kKeyF3, 170},
      {"F9", kKeyF9, 176},
      {"F10", kKeyF10, 177},
      {"GraphicFirst", kKeyGraphicFirst, 0xB2},
      {"GraphicLast", kKeyGraphicLast, 0xDA},
      {"ShiftF1", kKeyShiftF1, 220},
      {"ShiftF10", kKeyShiftF10, 229},
      {"CtrlPrtSc", kKeyCtrlPrtSc, 247},
      {"CtrlLeft", kKeyCtrlLeft, 248},
      {"CtrlHome", kKeyCtrlHome, 252},
      {"CtrlPgUp", kKeyCtrlPgUp, 254},
  };
  expect_all(cases, std::size(cases));
}

TEST(Codes, FieldTypesColoursMessagesAndAttributes) {
  // Numbers are unique only within a family: 0 is at once a field type, a clear code, an
  // attribute, a message and an exit code. The four Alt attributes are their plain partners plus
  // 5, so low 0 becomes 5 and blink 3 becomes 8; blank, 4, has no partner here. Two exit codes
  // equal the message of the same failure, 200 for the unsupported justify and 204 for no heap, so
  // a change to one of a pair needs the other changed too.
  const Named cases[] = {
      {"FieldLeft", kFieldLeft, 0},
      {"FieldRight", kFieldRight, 1},
      {"FieldAsTyped", kFieldAsTyped, 2},
      {"FieldCentred", kFieldCentred, 3},
      {"FieldWhole", kFieldWhole, 4},
      {"FieldGrouped", kFieldGrouped, 5},
      {"FieldSigned", kFieldSigned, 6},
      {"FieldDate", kFieldDate, 7},
      {"FieldNoEntry", kFieldNoEntry, 8},
      {"ClrScreen", kClrScreen, 0},
      {"ClrFirstWindow", kClrFirstWindow, 1},
      {"ClrStatus", kClrStatus, 95},
      {"ClrRepeat", kClrRepeat, 98},
      {"ClrMessage", kClrMessage, 99},
      {"AttrLow", kAttrLow, 0},
      {"AttrHigh", kAttrHigh, 1},
      {"AttrReverse", kAttrReverse, 2},
      {"AttrBlink", kAttrBlink, 3},
      {"AttrBlank", kAttrBlank, 4},
      {"AttrAltLow", kAttrAltLow, 5},
      {"AttrAltHigh", kAttrAltHigh, 6},
      {"AttrAltReverse", kAttrAltReverse, 7},
      {"AttrAltBlink", kAttrAltBlink, 8},
      {"MsgClear", kMsgClear, 0},
      {"MsgUnnumbered", kMsgUnnumbered, 1},
      {"MsgBreakIgnored", kMsgBreakIgnored, 9},
      {"MsgUnsupportedJustify", kMsgUnsupportedJustify, 200},
      {"MsgNoHeap", kMsgNoHeap, 204},
      {"MsgInvalidEntry", kMsgInvalidEntry, 260},
      {"MsgNoHelpWindow", kMsgNoHelpWindow, 264},
      {"MsgHelpNotRemoved", kMsgHelpNotRemoved, 265},
      {"MsgLowMemoryNoStatus", kMsgLowMemoryNoStatus, 269},
      {"MsgLowMemory", kMsgLowMemory, 270},
      {"MsgAcceptParameters", kMsgAcceptParameters, 300},
      {"MsgDigitsOnly", kMsgDigitsOnly, 301},
      {"MsgNumericOnly", kMsgNumericOnly, 302},
      {"MsgDateDigitsOnly", kMsgDateDigitsOnly, 303},
      {"MsgInvalidJustify", kMsgInvalidJustify, 304},
      {"MsgInvalidFunctionKey", kMsgInvalidFunctionKey, 305},
      {"MsgGraphicRefused", kMsgGraphicRefused, 307},
      {"MsgSearchInactive", kMsgSearchInactive, 310},
      {"MsgMoveInactive", kMsgMoveInactive, 311},
      {"MsgInsertInactive", kMsgInsertInactive, 312},
      {"MsgDeleteInactive", kMsgDeleteInactive, 313},
      {"MsgZoomInactive", kMsgZoomInactive, 314},
      {"MsgAmendInactive", kMsgAmendInactive, 315},
      {"MsgKeyChangeInactive", kMsgKeyChangeInactive, 316},
      {"MsgBadWindowNumber", kMsgBadWindowNumber, 320},
      {"MsgBadWindowPlace", kMsgBadWindowPlace, 321},
      {"MsgNoWindowRoom", kMsgNoWindowRoom, 322},
      {"MsgPrinterFailure", kMsgPrinterFailure, 325},
      {"MsgCannotSave", kMsgCannotSave, 330},
      {"MsgSlashInCode", kMsgSlashInCode, 331},
      {"MsgInvalidDate", kMsgInvalidDate, 340},
      {"MsgNumberTooBig", kMsgNumberTooBig, 341},
      {"MsgDosErrorIgnored", kMsgDosErrorIgnored, 432},
      {"ExitNormal", kExitNormal, 0},
      {"ExitUnsupportedJustify", kExitUnsupportedJustify, 200},
      {"ExitTooLittleMemory", kExitTooLittleMemory, 203},
      {"ExitNoHeap", kExitNoHeap, 204},
  };
  expect_all(cases, std::size(cases));
}

TEST(Codes, TheInitialEndKeysAreTheHistoricWords) {
  // Word 0: PgDn 3, Up 5, Ctrl+Enter 10 -> 0x0008 | 0x0020 | 0x0400.
  // Word 1: PgUp 18, Home 23, Down 24, End 26 -> bits 2, 7, 8, 10.
  const KeySet historic = {0x0428, 0x0584, 0, 0, 0, 0, 0, 0};
  // The set comes from the member's default value, with no set-up call. Enter, 13, would be bit 13
  // of word 0, 0x2000, and is not among these keys.
  EXPECT_EQ(ToolkitSettings{}.KEYMATCH, historic);
}

// The set as key_set builds it beside the eight words worked out by hand. All the words are
// compared, so a stray bit in another word fails as well as a missing one.
struct SetCase {
  const char* name;
  KeySet set;
  KeySet words;
};

// The bit is the key modulo 16 throughout, but the word depends on the range: the cases use key /
// 16 for 0 and 31, subtract 96 first from 127 to 176, and subtract 128 from 177 on. The first two
// cases meet at that last change, with F9 at 176 and F10 at 177. Different keys can therefore
// share a bit: 31 and 127 both land on word 1, bit 15.
TEST(Codes, KeySetsPlaceEachKeyInItsWordAndBit) {
  const SetCase cases[] = {
      // 170..176: (key - 96) / 16 = 4 for 170..175 (bits 10..15), 5 for 176 (bit 0).
      {"F3 to F9",
       key_set({kKeyF3, kKeyF4, kKeyF5, kKeyF6, kKeyF7, kKeyF8, kKeyF9}),
       {0, 0, 0, 0, 0xFC00, 0x0001, 0, 0}},
      // 177: (177 - 128) / 16 = 3, bit 1.
      {"F10", key_set({kKeyF10}), {0, 0, 0, 0x0002, 0, 0, 0, 0}},
      // 0: word 0 bit 0; 31: word 1 bit 15; 127: (127 - 96) / 16 = 1, bit 15.
      {"edges below 128", key_set({0, 31, 127}), {0x0001, 0x8000, 0, 0, 0, 0, 0, 0}},
      // 128: word 2 bit 0; 255: (255 - 128) / 16 = 7, bit 15.
      {"edges above", key_set({128, 255}), {0, 0, 0x0001, 0, 0, 0, 0, 0x8000}},
  };
  for (const SetCase& c : cases) EXPECT_EQ(c.set, c.words) << c.name;
}

TEST(Codes, OnlyKeysInTheSetAreFound) {
  const KeySet set = key_set({kKeyF3, kKeyPgDn});
  EXPECT_TRUE(in_key_set(set, kKeyF3));
  EXPECT_TRUE(in_key_set(set, kKeyPgDn));
  // The misses are close to the hits: F4 is bit 11 of word 4 beside F3 at bit 10, and Up is bit 5
  // of word 0, where PgDn holds bit 3. A lookup that tested the word and not the bit would fail
  // here.
  EXPECT_FALSE(in_key_set(set, kKeyF4));
  EXPECT_FALSE(in_key_set(set, kKeyUp));
  // 145 shares word 3 bit 1 with F10: the same bit, so both are found.
  EXPECT_TRUE(in_key_set(key_set({kKeyF10}), 145));
  // Characters have no bit, whatever the words hold.
  const KeySet full = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  // With each bit set, a lookup that reached the words would answer true, so false means the value
  // was refused by its range. 32 and 126 are the ends of the printable characters; -1 and 256 lie
  // just outside a byte. The cast on the letter gives the list a single type, which the loop
  // needs.
  for (int ch : {32, int{'A'}, 126, -1, 256}) EXPECT_FALSE(in_key_set(full, ch)) << ch;
}

struct WindowSize {
  // Height and width are one less than the rows and columns they stand for: 9 by 50 is 10 rows of
  // 51 cells.
  int h, w;
  long bytes;
};

// The size is (h + 1) * 2 * (w + 1) + w + 2, with two bytes for each cell. Forgetting the extra
// column would give 10 * 2 * 50 + 52 = 1052 for the help window instead of 1072, and a buffer of
// that size would be too short for its cells.
TEST(Codes, WindowSizeIsTheCellsTwiceAndTheTitle) {
  const WindowSize cases[] = {
      {9, 50, 1072},   // the help window: 10 rows of 51 cells, 1020 + 50 + 2
      {24, 81, 4183},  // the whole screen: 25 * 2 * 82 + 81 + 2
      {2, 2, 22},      // the smallest: 3 * 2 * 3 + 2 + 2
  };
  for (const WindowSize& c : cases) EXPECT_EQ(window_bytes(c.h, c.w), c.bytes) << c.h << "x" << c.w;
}

}  // namespace
