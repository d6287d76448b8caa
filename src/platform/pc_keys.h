// The PC keyboard as DOS reads it: a character, or 0 and then a scan code.
// The toolkit's own key codes, built on these, are in toolkit/codes.h.
#pragma once

#include <cstdint>

namespace pc {

// The control characters a key gives as its one byte.
enum DosChar : std::uint8_t {
  kDosBksp = 8,
  kDosTab = 9,
  kDosCtrlEnter = 10,
  kDosEnter = 13,
  kDosEsc = 27,
  kDosCtrlBksp = 127,
};

// Ref: IBM PC keyboard scan codes (BIOS interrupt 16h), the byte after the
// 0 of an extended key. Ctrl+Break gives two zero bytes.
// clang-format off
enum Scan : std::uint8_t {
  kScanCtrlBreak = 0,
  kScanShiftTab = 15,
  // Alt with the three letter rows.
  kScanAltQ = 16, kScanAltW, kScanAltE, kScanAltR, kScanAltT, kScanAltY, kScanAltU, kScanAltI,
  kScanAltO, kScanAltP,
  kScanAltA = 30, kScanAltS, kScanAltD, kScanAltF, kScanAltG, kScanAltH, kScanAltJ, kScanAltK,
  kScanAltL,
  kScanAltZ = 44, kScanAltX, kScanAltC, kScanAltV, kScanAltB, kScanAltN, kScanAltM,
  kScanAltComma = 51,
  kScanF1 = 59,
  kScanF10 = 68,
  kScanScrollLock = 70,
  // The cursor block.
  kScanHome = 71, kScanUp, kScanPgUp, kScanGreyMinus, kScanLeft, kScanKey5, kScanRight,
  kScanGreyPlus, kScanEnd, kScanDown, kScanPgDn, kScanIns, kScanDel,
  kScanShiftF1 = 84,
  kScanShiftF10 = 93,
  kScanCtrlF1 = 94,
  kScanCtrlF10 = 103,
  kScanAltF1 = 104,
  kScanAltF10 = 113,
  kScanCtrlPrtSc = 114, kScanCtrlLeft, kScanCtrlRight, kScanCtrlEnd, kScanCtrlPgDn, kScanCtrlHome,
  // Alt with the digit row: 1 to 9, 0, minus, equals.
  kScanAlt1 = 120,
  kScanAlt0 = 129, kScanAltMinus, kScanAltEquals,
  kScanCtrlPgUp = 132,
  kScanF11 = 133,
  kScanF12 = 134,
};
// clang-format on

}  // namespace pc
