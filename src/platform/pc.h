// The emulated PC: the services the program had on its DOS machine (video
// memory, BIOS video, console library, DOS keyboard, timer ticks, speaker,
// printer port, DOS date / disk / Ctrl-Break services, a near-heap budget).
// Everything above this layer is written as if it ran on the PC. A backend
// (the real terminal, or the headless one of the tests) provides the parts
// that reach the outside world.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pc {

constexpr int kRows = 25;
constexpr int kCols = 80;

// One text-mode cell: code page 437 character and PC attribute byte.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
};

// BIOS timer: 1 193 182 Hz / 65 536.
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

// BIOS printer status bits; time-out, I/O error and out of paper are failures.
enum PrinterStatus : std::uint8_t {
  kPrnTimeout = 0x01,
  kPrnIoError = 0x08,
  kPrnSelected = 0x10,
  kPrnOutOfPaper = 0x20,
  kPrnAck = 0x40,
  kPrnNotBusy = 0x80,
  kPrnReady = kPrnSelected | kPrnNotBusy,
};
constexpr std::uint8_t kPrnFailureMask = kPrnTimeout | kPrnIoError | kPrnOutOfPaper;

// The printer on the first parallel port, as the BIOS printer service sees it.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual std::uint8_t init() = 0;                   // BIOS 17h function 01h
  virtual std::uint8_t send(std::uint8_t byte) = 0;  // BIOS 17h function 00h
  // Called once at program end: hand over whatever is still buffered.
  virtual void flush() {}
  // Names the printout whose bytes follow: what it holds, and the label of
  // the client it is for (empty before one is known). A spooler titles its
  // jobs with them; a plain port has no use for them.
  virtual void begin_document(const std::string& /*label*/, const std::string& /*what*/) {}
};

// DOS date: years since 1980, month 1-12, day 1-31.
struct DosDate {
  int year = 0;
  int month = 1;
  int day = 1;
};

// Raised by the headless backend where the real program would end the
// process, so a test can catch the exit code.
struct ProgramExit {
  int code;
};

class Machine {
 public:
  Machine();
  virtual ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- Video memory: kRows x kCols cells, row after row. -------------------
  Cell video[kRows * kCols];
  Cell& cell(int row0, int col0) { return video[row0 * kCols + col0]; }

  // --- BIOS video service 10h (0-based rows and columns, page 0). ----------
  void set_cursor(int row0, int col0);
  void get_cursor(int& row0, int& col0) const;
  void set_cursor_shape(int start_line, int end_line);
  int cursor_start() const { return cursor_start_; }
  int cursor_end() const { return cursor_end_; }
  int video_mode() const { return mode_; }  // 3 colour, 7 monochrome
  virtual void set_video_mode(int mode);
  // Service 07h: scroll the rectangle down by lines, blank rows in attr.
  void scroll_down(int top, int left, int bottom, int right, int lines, std::uint8_t attr);

  // --- Console library. -----------------------------------------------------
  // The console text attribute, taken at start from the cell under the
  // cursor with the blink bit cleared.
  std::uint8_t console_attr() const { return console_attr_; }
  // clrscr: whole screen blank in the console attribute, cursor top left.
  void clrscr();
  // cputs: teletype output at the hardware cursor in the console attribute
  // ('\n' is CR LF, wrap after column 80, scroll up at the bottom).
  void cputs(const char* text);
  // Text on the console before the screen is set up, or after it ends (the
  // start-up failures): the terminal backend writes it to stderr.
  virtual void console_message(const char* text);

  // --- Keyboard: DOS console input without echo (21h/07h). ------------------
  // Returns a character, or 0 and then the scan code on the next call.
  virtual int getch() = 0;
  // Is a key waiting right now?
  virtual bool kbhit() = 0;
  // Waits until a key is waiting (true) or the tick count reaches deadline
  // (false). Never spins.
  virtual bool wait_key(std::uint32_t deadline) = 0;

  // Bracketed paste, which the PC never had: the number of the paste the key
  // last returned by getch() came from (0 for a typed key), and a way to
  // drop what is left of a paste, waiting or still to come, with one short
  // beep when anything was dropped (or the caller has dropped a key of it).
  virtual std::uint32_t key_paste() { return 0; }
  virtual void drop_paste(std::uint32_t /*id*/, bool /*caller_dropped*/) {}

  // --- Timer: BIOS tick count since the program started. -------------------
  virtual std::uint32_t ticks() = 0;
  // Sleeps until the tick count reaches deadline.
  virtual void sleep_until(std::uint32_t deadline) = 0;

  // --- Speaker: timer channel 2. 0 silences it. ------------------------------
  virtual void speaker(int divisor) = 0;

  // --- Printer port 0. -------------------------------------------------------
  std::uint8_t printer_init();
  std::uint8_t printer_send(std::uint8_t byte);
  void set_printer(std::unique_ptr<Printer> printer);
  Printer* printer() { return printer_.get(); }
  // Names the printout that follows, under the print label.
  void printer_document(const std::string& what);
  // The label every later printout is named under (the client's, once known).
  void set_print_label(std::string label) { print_label_ = std::move(label); }

  // --- DOS services. ----------------------------------------------------------
  virtual DosDate today() = 0;
  // Free and total clusters of the current drive; false when it cannot be read.
  virtual bool disk_free(std::uint32_t& avail, std::uint32_t& total) = 0;
  bool break_checking() const { return break_checking_; }
  void set_break_checking(bool on) { break_checking_ = on; }
  // Interrupt 23h: run by the backend on a Ctrl-Break from outside the
  // keyboard stream (a SIGINT). The program continues when it returns non-zero.
  std::function<int()> ctrl_break_hook;
  // DOS on a Ctrl-Break from outside: echoes "^C" and CR LF at the hardware
  // cursor, then runs interrupt 23h. True when the program goes on.
  bool ctrl_break();
  // Interrupt 24h: errval is the critical-error code, ax the AX value.
  std::function<int(int errval, int ax)> critical_error_hook;
  // Process exit: runs the registered exit functions (last registered first),
  // then ends through the backend. Never returns.
  [[noreturn]] void exit(int code);
  // Registers a function to run at process exit (the C library's atexit).
  void at_exit(std::function<void()> fn);

  // --- Near-heap budget. ------------------------------------------------------
  long heap_budget() const { return heap_budget_; }
  void set_heap_budget(long bytes) { heap_budget_ = bytes; }
  long heap_free() const { return heap_budget_ - heap_used_; }
  // Charges an allocation to the budget; false (and nothing charged) when it
  // does not fit.
  bool heap_alloc(long bytes);
  void heap_release(long bytes);

 protected:
  // Ends the process (terminal) or raises ProgramExit (headless).
  [[noreturn]] virtual void end_process(int code) = 0;
  void set_console_attr_from_cursor();
  void set_mode_raw(int mode) { mode_ = mode; }

 private:
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  int cursor_start_ = 6;
  int cursor_end_ = 7;
  int mode_ = 3;
  std::uint8_t console_attr_ = 0x07;
  bool break_checking_ = true;
  long heap_budget_ = 60000;
  long heap_used_ = 0;
  std::unique_ptr<Printer> printer_;
  std::string print_label_;
  std::vector<std::function<void()>> exit_functions_;
  bool exiting_ = false;
};

// The machine the program runs on; installed by main or by a test.
Machine& machine();
void install(Machine* m);

// Code page 437 as UTF-8 for the screen (0x01-0x1F and 0x7F as glyphs,
// 0x00 and 0xFF as blanks).
const char* cp437_utf8(std::uint8_t ch);

}  // namespace pc
