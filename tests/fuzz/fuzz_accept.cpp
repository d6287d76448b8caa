// Random key streams into the field editor, on every field type.
//
// Input: type, length, decimals, settings, start row and column, the length
// of the start text and the text itself; the rest is the key stream (a byte
// is a key, 0 and the next byte a scan code).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/files.h"
#include "record/record.h"
#include "platform/headless/headless.h"
#include "toolkit/toolkit.h"

namespace {

constexpr std::size_t kGuard = 32;
constexpr std::uint8_t kGuardByte = 0xA5;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// The length and decimals the editor works with, as it limits them.
void limits(int type, int& length, int& decimals) {
  if (type == kFieldDate) {
    length = 8;
    decimals = 0;
  }
  if (decimals < 0) decimals = 0;
  if (decimals > 8) decimals = 8;
  if (type != kFieldGrouped && type != kFieldSigned) decimals = 0;
  const int most = type <= kFieldCentred ? 254 : 24;
  if (length > most) length = most;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 7) return 0;
  const int type = bytes[0] % (kFieldNoEntry + 1);
  int length = static_cast<int>(bytes[1]) - 2;
  int decimals = static_cast<int>(bytes[2] % 12) - 2;
  const std::uint8_t flags = bytes[3];
  const int row = 1 + bytes[4] % 23;
  const int col = 1 + bytes[5] % 80;
  std::size_t start_len = bytes[6];
  std::size_t at = 7;
  if (start_len > size - at) start_len = size - at;
  const std::uint8_t* start = bytes + at;
  at += start_len;

  std::string script;
  while (at < size) {
    if (bytes[at] == 0 && at + 1 < size) {
      script += "{Scan:" + std::to_string(bytes[at + 1]) + "}";
      at += 2;
    } else {
      script += "{Byte:" + std::to_string(bytes[at]) + "}";
      at += 1;
    }
  }

  reset_record();
  reset_toolkit();
  headless::HeadlessMachine m;
  cfg.CLR_TONE = 0;
  cfg.INS_FLAG = flags & 1;
  cfg.FLD_FULL = (flags >> 1) & 1;
  static const char kFormats[] = {'U', 'E', 'I', 'X'};
  cfg.D_FORMAT = kFormats[(flags >> 2) & 3];
  if (flags & 0x10) cfg.A_TRACK = bytes[4] % 16;
  if (flags & 0x20) cfg.D_20XX = 0;
  if (flags & 0x40) {
    cfg.KEYMATCH[4] |= 0xFC00;  // F3 to F8 end a field
    cfg.KEYMATCH[5] |= 0x0001;  // F9
  }
  try {
    w_init();
  } catch (...) {
    return 0;
  }

  int length_used = length;
  int decimals_used = decimals;
  limits(type, length_used, decimals_used);
  const bool bad = length_used < 0 || (length_used == 0 && decimals_used == 0);
  const int width = bad ? 0 : fld_len(type, length_used, decimals_used);
  const std::size_t room = type == kFieldDate ? 3 : static_cast<std::size_t>(width) + 1;

  std::vector<std::uint8_t> area(kGuard + room + kGuard, kGuardByte);
  std::uint8_t* data = area.data() + kGuard;
  if (type == kFieldDate) {
    for (std::size_t i = 0; i < 3; ++i) data[i] = i < start_len ? start[i] : 0;
  } else {
    const std::size_t n = start_len < room - 1 ? start_len : room - 1;
    std::memcpy(data, start, n);
    data[n] = 0;
  }
  const std::vector<std::uint8_t> before(data, data + room);

  m.type(script);
  set_crsr(row, col);
  int result = -2;
  bool ended = true;
  try {
    result = accept(reinterpret_cast<char*>(data), type, kAttrReverse, length, decimals);
  } catch (const headless::KeysExhausted&) {
    ended = false;
  } catch (const pc::ProgramExit&) {
    ended = false;
  }

  for (std::size_t i = 0; i < kGuard; ++i) {
    check(area[i] == kGuardByte);
    check(area[kGuard + room + i] == kGuardByte);
  }
  if (!ended) {
    // An open field has not touched the buffer.
    check(std::memcmp(data, before.data(), room) == 0);
    return 0;
  }
  check(result == -1 || result == 0 || result == 1);
  // -1 and Ctrl+Enter's undo-and-end leave the buffer as the caller gave it.
  const bool untouched = result == -1 || (result == 1 && tk.INCHAR == kKeyCtrlEnter);
  if (untouched) {
    check(std::memcmp(data, before.data(), room) == 0);
    return 0;
  }
  if (type != kFieldDate) {
    const int stored =
        fld_len(type == kFieldGrouped ? kFieldSigned : type, length_used, decimals_used);
    const void* nul = std::memchr(data, 0, room);
    check(nul != nullptr);
    check(static_cast<const std::uint8_t*>(nul) - data == stored);
  }
  if (type == kFieldDate) {
    check(data[1] <= 12 && data[2] <= 31);
    check(data[1] != 0 || data[2] == 0);  // month 0 is the empty date
  }
  return 0;
}
