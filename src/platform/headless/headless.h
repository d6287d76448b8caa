// The headless PC of the tests: scripted keys, virtual ticks that move only
// when the program waits, recorded tones, a scripted printer, fixed date and
// disc figures, and snapshots of the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/job_titles.h"
#include "platform/pc.h"

namespace headless {

// Thrown when the program asks for a key and the script has none left.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("key script ran out of keys") {}
};

struct Tone {
  int divisor;
  std::uint32_t ticks;
  bool operator==(const Tone&) const = default;
};

// DOS key bytes of one scripted key: a character, or 0 and a scan code.
struct Key {
  std::vector<std::uint8_t> bytes;
  bool ahead = false;       // typed ahead: waiting before the program asks
  std::uint32_t paste = 0;  // the bracketed paste it came in, 0 when typed
};

// Parses a key script: plain characters stand for themselves; names in
// braces for the other keys: {Enter} {Esc} {Bksp} {Tab} {ShiftTab}
// {CtrlEnter} {CtrlBksp} {CtrlBreak} {Left} {Right} {Up} {Down} {Home} {End}
// {PgUp} {PgDn} {Ins} {Del} {Key5} {GreyMinus} {GreyPlus} {F1}..{F12}
// {ShiftF1}.. {CtrlF1}.. {AltF1}.. {AltA}..{AltZ} {Alt1}..{Alt0}
// {CtrlLeft} {CtrlRight} {CtrlEnd} {CtrlPgDn} {CtrlHome} {CtrlPgUp}
// {Scan:N} (0 and scan code N) {Byte:N} (one character byte N) {{} (a '{').
// {ahead} marks the next key as typed ahead (waiting before it is asked for).
// {Paste}...{/Paste}: the characters between (and {Enter}, a line end) came
// in one bracketed paste, as the terminal's decoder delivers it.
std::vector<Key> parse_keys(std::string_view script);

class ScriptedPrinter : public pc::Printer {
 public:
  std::uint8_t init() override;
  std::uint8_t send(std::uint8_t byte) override;
  void flush() override;
  void begin_document(const std::string& label, const std::string& what) override;
  // Status for every call from now on (ready by default).
  void set_status(std::uint8_t status) { status_ = status; }
  // After n more successful sends, every call returns status.
  void fail_after(int n, std::uint8_t status);
  std::string bytes;  // everything that was sent successfully
  int init_calls = 0;
  // The title of each job, cut at the form feeds and at the end as the
  // spooler cuts them.
  std::vector<std::string> titles;

 private:
  pc::JobTitles jobs_;
  std::uint8_t status_ = pc::kPrnReady;
  int fail_countdown_ = -1;
  std::uint8_t fail_status_ = pc::kPrnReady;
};

class HeadlessMachine : public pc::Machine {
 public:
  HeadlessMachine();
  ~HeadlessMachine() override;

  // Appends keys to the script.
  void type(std::string_view script);
  std::size_t keys_left() const { return keys_.size(); }

  int getch() override;
  bool kbhit() override;
  std::uint32_t key_paste() override { return last_paste_; }
  void drop_paste(std::uint32_t id, bool caller_dropped) override;
  // Beeps given for dropped pastes, one a paste.
  int paste_beeps = 0;
  bool wait_key(std::uint32_t deadline) override;
  std::uint32_t ticks() override { return now_; }
  void sleep_until(std::uint32_t deadline) override;
  void speaker(int divisor) override;
  pc::DosDate today() override { return date_; }
  bool disk_free(std::uint32_t& avail, std::uint32_t& total) override;

  void set_date(pc::DosDate d) { date_ = d; }
  void set_disk(std::uint32_t avail, std::uint32_t total, bool readable = true);
  // Starts the machine in video mode 7 (a monochrome adapter).
  void set_monochrome() { set_mode_raw(7); }

  std::vector<Tone> tones;
  bool tone_on() const { return tone_divisor_ != 0; }
  ScriptedPrinter& printer_port();  // the scripted printer installed at start

  // Snapshots. Rows and columns are 1-based absolute screen positions.
  std::string row(int row1) const;          // 80 characters as UTF-8
  std::string text(int row1, int col1, int len) const;
  std::string screen() const;               // 25 rows joined with '\n'
  std::uint8_t attr(int row1, int col1) const;
  std::string attr_row(int row1) const;     // two hex digits a cell
  std::string bytes_row(int row1) const;    // raw code page 437 bytes

 protected:
  [[noreturn]] void end_process(int code) override;

 private:
  std::deque<Key> keys_;
  int pending_scan_ = -1;
  std::uint32_t last_paste_ = 0;
  std::uint32_t pastes_ = 0;       // pastes in the script so far
  std::uint32_t beeped_paste_ = 0;
  std::uint32_t now_ = 0;
  int tone_divisor_ = 0;
  std::uint32_t tone_start_ = 0;
  pc::DosDate date_{15, 6, 15};  // 06/15/95
  std::uint32_t disk_avail_ = 500, disk_total_ = 1000;
  bool disk_readable_ = true;
};

}  // namespace headless
