// Terminal input to PC keys, in two steps: a decoder that turns the bytes a
// terminal sends (and the time between them) into PC keys, and the DOS
// "character, or 0 and then the scan code" stream on top. Knows nothing of
// the terminal itself, so every sequence and the Esc timeout can be tested.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// One PC key: a character (ch != 0), or an extended key (ch == 0) with its
// scan code; scan code 0 is Ctrl-Break. A key that came from a bracketed
// paste carries the number of its paste (0 for a typed key).
struct PcKey {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  std::uint32_t paste = 0;
  bool operator==(const PcKey&) const = default;
};

struct KeyDecoderOptions {
  // Milliseconds after a lone Esc before it counts as the Esc key.
  int esc_delay_ms = 25;
  // The byte the terminal's erase key sends (0x7F or 0x08); the other one
  // stands for Ctrl+Backspace.
  std::uint8_t erase = 0x7F;
  // Non-ASCII input is UTF-8 (else a set eighth bit is the Meta key).
  bool utf8 = true;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderOptions options = {});

  // Bytes that arrived at now_ms (milliseconds on any steady clock).
  // A sequence left pending from before is first resolved if its time is up.
  void feed(std::string_view bytes, std::uint64_t now_ms, std::vector<PcKey>& out);
  // Resolves a pending Esc (or a broken sequence) once its delay is over.
  void expire(std::uint64_t now_ms, std::vector<PcKey>& out);
  // Is part of a sequence waiting for more bytes, to be resolved by its
  // timeout? (Inside a paste nothing times out: its end marker ends it.)
  bool pending() const { return !buf_.empty() && paste_ == 0; }
  // The rest of paste id, still to come, is dropped instead of decoded.
  void discard_paste(std::uint32_t id);
  // The discarded paste whose characters have been dropped since last asked
  // (0 when none have been).
  std::uint32_t take_discarded();
  // When the pending bytes time out (meaningful only while pending()).
  std::uint64_t deadline_ms() const { return last_ms_ + options_.esc_delay_ms; }

 private:
  void decode(bool at_timeout, std::vector<PcKey>& out);
  // Decodes paste text from pos; returns where it stopped.
  std::size_t decode_paste(std::size_t pos, std::vector<PcKey>& out);

  KeyDecoderOptions options_;
  std::string buf_;
  std::uint64_t last_ms_ = 0;
  bool skipping_ = false;
  std::uint32_t paste_ = 0;       // the paste being received, 0 outside one
  std::uint32_t last_paste_ = 0;  // numbers pastes from 1
  bool discarding_ = false;       // the paste being received was discarded
  std::uint32_t discarded_ = 0;   // the discarded paste that lost characters
  bool after_cr_ = false;         // a CR LF in a paste is one line end
};

// The DOS console read on top of decoded keys: a character, or 0 and then
// the scan code on the next read.
class DosKeyStream {
 public:
  void push(PcKey key) { keys_.push_back(key); }
  void push(const std::vector<PcKey>& keys);
  // A byte is ready to be read.
  bool ready() const { return pending_scan_ >= 0 || !keys_.empty(); }
  // Next byte; only when ready().
  int next();
  void clear();
  // The paste of the key that next() last returned (0 for a typed key).
  std::uint32_t last_paste() const { return last_paste_; }
  // Removes the waiting keys of paste id; whether there were any.
  bool drop_paste(std::uint32_t id);

 private:
  std::deque<PcKey> keys_;
  int pending_scan_ = -1;
  std::uint32_t last_paste_ = 0;
};

// The code page 437 character of a Unicode code point typed on the keyboard,
// or 0 when the code page has none.
std::uint8_t cp437_from_unicode(char32_t cp);

}  // namespace pc
