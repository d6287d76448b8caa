// The toolkit's numbers by name: the key codes the keyboard layer delivers,
// the field types, the colour codes of set_clr, the message numbers, the exit
// codes, and the bit set of the keys that end a field (KEYMATCH).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/pc_keys.h"

// Key codes as grabchar delivers them (INCHAR): characters 32 to 126 as they
// are, extended keys translated to control codes or to the toolkit's own
// codes above 127; Ctrl+F, Alt+F and Alt+digit keys become the line-drawing
// characters kKeyGraphicFirst to kKeyGraphicLast.
enum Key : int {
  kKeyNone = 0,  // an extended key left untranslated: INCHAR_F keeps its scan code
  kKeyPgDn = 3,
  kKeyRight = 4,
  kKeyUp = 5,
  kKeyDel = 7,
  kKeyBksp = pc::kDosBksp,
  kKeyTab = pc::kDosTab,
  kKeyCtrlEnter = pc::kDosCtrlEnter,
  kKeyShiftTab = 11,
  kKeyEnter = pc::kDosEnter,
  kKeyPgUp = 18,
  kKeyLeft = 19,
  kKeyCtrlBksp = 20,  // DOS gives kDosCtrlBksp
  kKeyIns = 22,
  kKeyHome = 23,
  kKeyDown = 24,
  kKeyEnd = 26,
  kKeyEsc = pc::kDosEsc,
  kKeyAltQ = 129,  // Alt+letter: its scan code + 113
  kKeyAltP = 138,
  kKeyAltM = 163,
  kKeyF1 = 168,  // F1 to F10: scan code + 109
  kKeyF2,
  kKeyF3,
  kKeyF4,
  kKeyF5,
  kKeyF6,
  kKeyF7,
  kKeyF8,
  kKeyF9,
  kKeyF10,
  kKeyGraphicFirst = 0xB2,
  kKeyGraphicLast = 0xDA,
  kKeyShiftF1 = 220,  // Shift+F1 to Shift+F10: scan code + 136
  kKeyShiftF10 = 229,
  kKeyCtrlPrtSc = 247,  // Ctrl+PrtSc to Ctrl+Home: scan code + 133
  kKeyCtrlLeft,
  kKeyCtrlRight,
  kKeyCtrlEnd,
  kKeyCtrlPgDn,
  kKeyCtrlHome,
  kKeyCtrlPgUp = 254,
};
static_assert(kKeyF10 == 177 && kKeyCtrlHome == 252);
static_assert(kKeyAltQ - int{pc::kScanAltQ} == 113 && kKeyAltP - int{pc::kScanAltP} == 113);
static_assert(kKeyAltM - int{pc::kScanAltM} == 113 && kKeyF1 - int{pc::kScanF1} == 109);

// Field types of accept, also the justify codes of justify.
enum FieldType : int {
  kFieldLeft = 0,     // text, left-justified
  kFieldRight = 1,    // text, right-justified
  kFieldAsTyped = 2,  // text as typed
  kFieldCentred = 3,  // text, centred
  kFieldWhole = 4,    // unsigned whole number
  kFieldGrouped = 5,  // signed decimal number with thousands separators, sign last
  kFieldSigned = 6,   // signed decimal number, sign before it
  kFieldDate = 7,     // a date record shown as 8 characters
  kFieldNoEntry = 8,  // formats as kFieldWhole; accept takes no character in it
};

// Colour codes of set_clr besides the plain indexes into COLOR.
enum ClrCode : int {
  kClrScreen = 0,       // COLOR[0]: window 0, the whole screen
  kClrFirstWindow = 1,  // COLOR[1]: where the pop-up windows' colours start
  kClrStatus = 95,      // TOP_CLR, not recorded
  kClrRepeat = 98,      // the last recorded code and attribute again
  kClrMessage = 99,     // ER_COLOR, not recorded
};

// Numbers of disp_err and disp_msg. kMsgClear blanks the error area or puts
// the key legend back; kMsgUnnumbered shows the text without a number.
enum MsgNumber : int {
  kMsgClear = 0,
  kMsgUnnumbered = 1,
  kMsgBreakIgnored = 9,
  kMsgUnsupportedJustify = 200,
  kMsgNoHeap = 204,
  kMsgInvalidEntry = 260,
  kMsgNoHelpWindow = 264,
  kMsgHelpNotRemoved = 265,
  kMsgLowMemoryNoStatus = 269,  // no status line to show the memory on
  kMsgLowMemory = 270,
  kMsgAcceptParameters = 300,
  kMsgDigitsOnly = 301,
  kMsgNumericOnly = 302,
  kMsgDateDigitsOnly = 303,
  kMsgInvalidJustify = 304,
  kMsgInvalidFunctionKey = 305,
  kMsgGraphicRefused = 307,
  kMsgSearchInactive = 310,  // F3 to F9
  kMsgMoveInactive,
  kMsgInsertInactive,
  kMsgDeleteInactive,
  kMsgZoomInactive,
  kMsgAmendInactive,
  kMsgKeyChangeInactive,
  kMsgBadWindowNumber = 320,
  kMsgBadWindowPlace = 321,
  kMsgNoWindowRoom = 322,
  kMsgPrinterFailure = 325,
  kMsgCannotSave = 330,
  kMsgSlashInCode = 331,
  kMsgInvalidDate = 340,
  kMsgNumberTooBig = 341,
  kMsgDosErrorIgnored = 432,
};
static_assert(kMsgKeyChangeInactive == 316);

// Exit codes of goodbye; 202 to 205 are start-up failures, told on the console.
enum ExitCode : int {
  kExitNormal = 0,
  kExitUnsupportedJustify = kMsgUnsupportedJustify,
  kExitTooLittleMemory = 203,
  kExitNoHeap = kMsgNoHeap,
};

// A set of keys as KEYMATCH holds it: eight 16-bit words, bit key % 16 of
// word key / 16 for keys below 32, (key - 96) / 16 for 127 to 176 and
// (key - 128) / 16 above 176. Characters 32 to 126 have no bit.
using KeySet = std::array<std::uint16_t, 8>;

constexpr int key_set_word(int key) {
  if (key >= 0 && key < 32) return key / 16;
  if (key >= 127 && key <= 176) return (key - 96) / 16;
  if (key > 176 && key <= 255) return (key - 128) / 16;
  return -1;
}

constexpr bool in_key_set(const KeySet& set, int key) {
  const int word = key_set_word(key);
  return word >= 0 && ((set[static_cast<std::size_t>(word)] >> (key % 16)) & 1) != 0;
}

// A key without a bit makes a constant set fail to compile.
constexpr KeySet key_set(std::initializer_list<int> keys) {
  KeySet set{};
  for (int key : keys) {
    const int word = key_set_word(key);
    if (word < 0) throw "key has no bit in a key set";
    set[static_cast<std::size_t>(word)] |= static_cast<std::uint16_t>(1u << (key % 16));
  }
  return set;
}
