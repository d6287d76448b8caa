// The emulated PC on a real terminal: video memory drawn through ncursesw,
// the keyboard decoded from the terminal's bytes, ticks from the monotonic
// clock, the speaker as the terminal bell and the printer on the spooler.
#define NCURSES_WIDECHAR 1
#include <curses.h>
// ncurses' getch macro would rename the machine's keyboard read.
#undef getch
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/attr_map.h"
#include "platform/frame_diff.h"
#include "platform/key_decoder.h"
#include "platform/pc.h"
#include "platform/terminal/cups_printer.h"
#include "platform/terminal/terminal.h"
#include "platform/wrap_text.h"

namespace pc::terminal {

namespace {

// --- Signals: the handlers only set a flag and wake the waits. --------------

volatile sig_atomic_t g_winch = 0;
volatile sig_atomic_t g_int = 0;
volatile sig_atomic_t g_end_signal = 0;  // SIGTERM, SIGHUP or SIGQUIT
int g_wake[2] = {-1, -1};                // self-pipe: read end, write end

// What the crash handler needs, set up before any mode is changed.
int g_tty_fd = -1;
termios g_saved_tio{};
bool g_have_tio = false;

// Leaves the alternate screen, shows the cursor, resets the renditions and
// the keypad mode: enough to leave a usable shell after a crash.
constexpr char kResetString[] = "\033[0m\033[?25h\033[?1l\033>\033[?2004l\033[?1049l\r\n";

extern "C" void on_signal(int sig) {
  const int saved = errno;
  if (sig == SIGWINCH) {
    g_winch = 1;
  } else if (sig == SIGINT) {
    g_int = 1;
  } else {
    g_end_signal = sig;
  }
  if (g_wake[1] >= 0) {
    const char b = 0;
    [[maybe_unused]] const ssize_t n = write(g_wake[1], &b, 1);
  }
  errno = saved;
}

extern "C" void on_crash(int sig) {
  if (g_tty_fd >= 0) {
    [[maybe_unused]] const ssize_t n = write(g_tty_fd, kResetString, sizeof kResetString - 1);
    if (g_have_tio) tcsetattr(g_tty_fd, TCSANOW, &g_saved_tio);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// --- Time. -------------------------------------------------------------------

std::uint64_t monotonic_ns() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u +
         static_cast<std::uint64_t>(ts.tv_nsec);
}

// Ref: the PC's timer chip, 1 193 182 Hz divided by 65 536 for the BIOS tick.
constexpr unsigned __int128 kTickNum = 1193182;
constexpr unsigned __int128 kTickDen = 65536ull * 1000000000ull;

// --- Code page 437 on the terminal. -----------------------------------------

char32_t decode_utf8(const char* s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  if (p[0] < 0x80) return p[0];
  if (p[0] < 0xE0) return ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
  if (p[0] < 0xF0) return ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  return ((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
}

// Without UTF-8: the line-drawing set where it has the shape (double lines
// become single ones), else the nearest ASCII.
struct AcsShape {
  char32_t glyph;
  char acs;  // the ncurses alternate-set letter
};
constexpr AcsShape kAcsShapes[] = {
    // glyphs                      letter
    {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'}, {U'┌', 'l'}, {U'╔', 'l'}, {U'╒', 'l'},
    {U'╓', 'l'}, {U'┐', 'k'}, {U'╗', 'k'}, {U'╕', 'k'}, {U'╖', 'k'}, {U'└', 'm'}, {U'╚', 'm'},
    {U'╘', 'm'}, {U'╙', 'm'}, {U'┘', 'j'}, {U'╝', 'j'}, {U'╛', 'j'}, {U'╜', 'j'}, {U'├', 't'},
    {U'╠', 't'}, {U'╞', 't'}, {U'╟', 't'}, {U'┤', 'u'}, {U'╣', 'u'}, {U'╡', 'u'}, {U'╢', 'u'},
    {U'┬', 'w'}, {U'╦', 'w'}, {U'╤', 'w'}, {U'╥', 'w'}, {U'┴', 'v'}, {U'╩', 'v'}, {U'╧', 'v'},
    {U'╨', 'v'}, {U'┼', 'n'}, {U'╬', 'n'}, {U'╪', 'n'}, {U'╫', 'n'}, {U'░', 'a'}, {U'▒', 'a'},
    {U'▓', 'a'}, {U'█', '0'}, {U'▄', '0'}, {U'▌', '0'}, {U'▐', '0'}, {U'▀', '0'}, {U'■', '0'},
    {U'°', 'f'}, {U'±', 'g'}, {U'·', '~'}, {U'∙', '~'}, {U'•', '~'}, {U'≤', 'y'}, {U'≥', 'z'},
    {U'π', '{'}, {U'£', '}'}, {U'↑', '-'}, {U'↓', '.'}, {U'←', ','}, {U'→', '+'}, {U'▲', '-'},
    {U'▼', '.'}, {U'►', '+'}, {U'◄', ','}, {U'♦', '`'},
};

// Code page 437 0x80-0xAF as plain ASCII ('\0': no likeness).
constexpr char kAsciiUpper[] =
    // 80              90              A0
    "CueaaaaceeeiiiAAEaAooouuyOUc\0YPfaiounNao?--?"
    "?!<>";
static_assert(sizeof kAsciiUpper - 1 == 0x30);

chtype fallback_glyph(std::uint8_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return ch;
  if (blank_char(ch)) return ' ';
  const char32_t u = decode_utf8(cp437_utf8(ch));
  for (const AcsShape& s : kAcsShapes) {
    if (s.glyph == u) return NCURSES_ACS(s.acs);
  }
  if (ch >= 0x80 && ch < 0xB0 && kAsciiUpper[ch - 0x80] != '\0') {
    return static_cast<unsigned char>(kAsciiUpper[ch - 0x80]);
  }
  return '?';
}

// --- The machine. -------------------------------------------------------------

class TerminalMachine final : public Machine {
 public:
  TerminalMachine() { set_console_attr_from_cursor(); }

  bool setup(std::string& error);
  void restore();
  bool active() const { return active_; }

  int getch() override;
  bool kbhit() override;
  bool wait_key(std::uint32_t deadline) override;
  std::uint32_t key_paste() override { return keys_.last_paste(); }
  void drop_paste(std::uint32_t id, bool caller_dropped) override;
  std::uint32_t ticks() override;
  void sleep_until(std::uint32_t deadline) override;
  void speaker(int divisor) override;
  DosDate today() override;
  bool disk_free(std::uint32_t& avail, std::uint32_t& total) override;
  void console_message(const char* text) override;

 protected:
  [[noreturn]] void end_process(int code) override;

 private:
  std::uint64_t now_ns() const { return monotonic_ns() - start_ns_; }
  std::uint64_t now_ms() const { return now_ns() / 1000000u; }
  int ms_until_tick(std::uint32_t deadline) const;
  int with_key_timeout(int timeout_ms) const;

  void init_colours();
  void present();
  void draw_cell(int row0, int col0, Cell cl);
  void show_notice();
  void resize();
  void pump(int timeout_ms);
  void take_keys(const std::vector<PcKey>& keys);
  void handle_signals();
  void bracketed_paste();
  void paste_dropped(std::uint32_t id);
  [[noreturn]] void terminate_on(int sig);
  std::string last_line() const;

  std::vector<std::function<void()>> undo_;
  bool active_ = false;
  SCREEN* screen_ = nullptr;
  int in_fd_ = 0;
  int out_fd_ = 1;
  std::uint64_t start_ns_ = monotonic_ns();

  bool utf8_ = true;
  ColourDepth depth_ = ColourDepth::kMono;
  int pairs_ = 0;  // colour pairs of the terminal
  wchar_t wide_[256] = {};
  chtype narrow_[256] = {};

  Cell shadow_[kRows * kCols];
  bool force_ = true;
  bool too_small_ = false;
  bool notice_shown_ = false;
  int cursor_shown_ = -1;  // curs_set state last set, -1 unknown
  int last_row_ = -1;
  int last_col_ = -1;

  KeyDecoder decoder_;
  DosKeyStream keys_;
  std::uint32_t beeped_paste_ = 0;     // the last paste a drop has beeped for

  int tone_ = 0;
  bool beeped_ = false;
  std::uint32_t last_beep_ = 0;

  std::string console_;  // start-up failure texts, shown once the terminal is back
};

TerminalMachine* g_machine = nullptr;

void restore_at_exit() {
  if (g_machine != nullptr) g_machine->restore();
}

int esc_delay_setting() {
  // As ncurses does: $ESCDELAY in milliseconds.
  if (const char* e = std::getenv("ESCDELAY")) {
    char* end = nullptr;
    const long v = std::strtol(e, &end, 10);
    if (end != e && *end == '\0' && v >= 0 && v <= 10000) return static_cast<int>(v);
  }
  return 25;
}

bool TerminalMachine::setup(std::string& error) {
  // Only the character set comes from the user: figures are read and printed
  // with a decimal point whatever the locale writes.
  std::setlocale(LC_CTYPE, "");
  if (!isatty(in_fd_) || !isatty(out_fd_)) {
    error = "standard input and output must be a terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "the terminal type is not set (TERM)";
    return false;
  }
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  termios tio{};
  if (tcgetattr(in_fd_, &tio) == 0) {
    g_saved_tio = tio;
    g_have_tio = true;
    g_tty_fd = out_fd_;
    undo_.push_back([fd = in_fd_, tio] { tcsetattr(fd, TCSADRAIN, &tio); });
  }
  KeyDecoderOptions ko;
  ko.esc_delay_ms = esc_delay_setting();
  ko.utf8 = utf8_;
  const cc_t erase = g_have_tio ? tio.c_cc[VERASE] : 0x7F;
  ko.erase = erase == 0x08 ? 0x08 : 0x7F;
  decoder_ = KeyDecoder(ko);

  if (pipe(g_wake) != 0) {
    error = std::string("cannot set up signal handling: ") + std::strerror(errno);
    return false;
  }
  for (int fd : g_wake) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  undo_.push_back([] {
    close(g_wake[0]);
    close(g_wake[1]);
    g_wake[0] = g_wake[1] = -1;
  });

  // Installed before newterm, so that ncurses leaves these signals to us.
  auto install = [this](int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    struct sigaction old {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    if (sigaction(sig, &sa, &old) == 0) {
      undo_.push_back([sig, old] { sigaction(sig, &old, nullptr); });
    }
  };
  install(SIGWINCH, on_signal, 0);
  install(SIGINT, on_signal, 0);
  for (int sig : kEndSignals) install(sig, on_signal, 0);
  for (int sig : kCrashSignals) install(sig, on_crash, SA_RESETHAND | SA_NODEFER);
  // Past a file-size limit a write then fails, and a save takes its ordinary
  // failure path, instead of the signal ending the process mid-save.
  install(SIGXFSZ, SIG_IGN, 0);

  screen_ = newterm(term, stdout, stdin);
  if (screen_ == nullptr) {
    error = std::string("unknown terminal type '") + term + "'";
    restore();
    return false;
  }
  undo_.push_back([this] {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  });
  const char* cup = tigetstr("cup");
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
    error = std::string("terminal type '") + term + "' cannot place the cursor";
    restore();
    return false;
  }
  active_ = true;
  g_machine = this;

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  set_escdelay(ko.esc_delay_ms);

  for (int ch = 0; ch < 256; ++ch) {
    const auto c = static_cast<std::uint8_t>(ch);
    wide_[ch] = static_cast<wchar_t>(decode_utf8(cp437_utf8(c)));
    narrow_[ch] = fallback_glyph(c);
  }
  init_colours();
  bracketed_paste();
  // A terminal without colours is the monochrome adapter.
  if (depth_ == ColourDepth::kMono) set_mode_raw(7);

  resize();
  return true;
}

void TerminalMachine::init_colours() {
  depth_ = ColourDepth::kMono;
  if (!has_colors() || start_color() != OK || COLORS < 8) return;
  const bool sixteen = COLORS >= 16 && COLOR_PAIRS > 120;
  if (!sixteen && COLOR_PAIRS <= 56) return;
  depth_ = sixteen ? ColourDepth::kSixteen : ColourDepth::kEight;
  // Pair 0 becomes the terminal's own colours, so that ncurses need not set
  // them again after every update. The screen never uses it: black is
  // painted as black.
  use_default_colors();
  pairs_ = COLOR_PAIRS;
  const int fgs = sixteen ? 16 : 8;
  for (int fg = 0; fg < fgs; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      // A colour on itself (bold on 8 colours) may find no pair left: such
      // a cell is drawn as a blank (see drawn_form).
      const int pair = colour_pair(fg, bg, depth_, pairs_);
      if (pair == 0) continue;
      init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
    }
  }
}

// Pastes arrive marked, so that one lands in the field it is pasted into and
// cannot type itself across the following fields and questions. Terminals
// that describe the mode say so in terminfo; tmux and screen understand it
// whatever entry they run under.
void TerminalMachine::bracketed_paste() {
  const char* on = tigetstr("BE");
  const char* off = tigetstr("BD");
  const bool described = on != nullptr && on != reinterpret_cast<char*>(-1) && off != nullptr &&
                         off != reinterpret_cast<char*>(-1);
  const char* term = std::getenv("TERM");
  const bool multiplexer =
      term != nullptr && (std::strncmp(term, "screen", 6) == 0 || std::strncmp(term, "tmux", 4) == 0);
  if (!described && !multiplexer) return;
  const std::string enable = described ? on : "\033[?2004h";
  const std::string disable = described ? off : "\033[?2004l";
  // putp writes through stdio, not through the screen's own output.
  putp(enable.c_str());
  std::fflush(stdout);
  undo_.push_back([disable] {
    putp(disable.c_str());
    std::fflush(stdout);
  });
}

void TerminalMachine::restore() {
  while (!undo_.empty()) {
    auto undo = std::move(undo_.back());
    undo_.pop_back();
    undo();
  }
  active_ = false;
  g_tty_fd = -1;
  if (g_machine == this) g_machine = nullptr;
}

// --- Screen. -------------------------------------------------------------------

void TerminalMachine::draw_cell(int row0, int col0, Cell cl) {
  const TermAttr t = map_attr(cl.attr, depth_);
  attr_t a = A_NORMAL;
  short pair = 0;
  std::uint8_t ch = cl.ch;
  if (t.hidden) {
    ch = ' ';
  } else {
    if (t.bold) a |= A_BOLD;
    if (t.blink) a |= A_BLINK;
    if (t.underline) a |= A_UNDERLINE;
    if (t.reverse) a |= A_REVERSE;
    pair = static_cast<short>(colour_pair(t.fg, t.bg, depth_, pairs_));
  }
  if (utf8_) {
    wchar_t text[2] = {wide_[ch], L'\0'};
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvwadd_wch(stdscr, row0, col0, &cc);
  } else {
    mvwaddch(stdscr, row0, col0, narrow_[ch] | a | COLOR_PAIR(pair));
  }
}

void TerminalMachine::show_notice() {
  werase(stdscr);
  char text[80];
  std::snprintf(text, sizeof text, "Please make the terminal at least 80 x 25 (now %d x %d).", COLS,
                LINES);
  // As many lines as the terminal holds; the request comes first.
  const std::vector<std::string> lines = wrap_text(text, COLS);
  for (int r = 0; r < LINES && r < static_cast<int>(lines.size()); ++r) {
    mvwaddnstr(stdscr, r, 0, lines[r].c_str(), COLS);
  }
  curs_set(0);
  cursor_shown_ = 0;
  wnoutrefresh(stdscr);
  doupdate();
  notice_shown_ = true;
}

// Pushes what changed in video memory, and the cursor, as one frame.
void TerminalMachine::present() {
  if (!active_) return;
  if (too_small_) {
    if (!notice_shown_) show_notice();
    return;
  }
  // The shadow holds what the terminal shows, so that whatever would look
  // different is drawn again.
  bool changed = force_;
  const Cell* last = nullptr;
  for (int r = 0; r < kRows; ++r) {
    Cell* shown = &shadow_[r * kCols];
    bool draw[kCols];
    diff_row(&video[r * kCols], shown, force_, depth_, pairs_, draw, last);
    for (int c = 0; c < kCols; ++c) {
      if (!draw[c]) continue;
      draw_cell(r, c, shown[c]);
      changed = true;
    }
  }
  int row = 0;
  int col = 0;
  get_cursor(row, col);
  const bool visible =
      (cursor_start() & 0x20) == 0 && row >= 0 && row < kRows && col >= 0 && col < kCols;
  if ((visible ? 1 : 0) != cursor_shown_) {
    curs_set(visible ? 1 : 0);
    cursor_shown_ = visible ? 1 : 0;
    changed = true;
  }
  if (visible && (row != last_row_ || col != last_col_)) changed = true;
  if (!changed) return;
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) {
    wmove(stdscr, row, col);
    last_row_ = row;
    last_col_ = col;
  }
  wnoutrefresh(stdscr);
  doupdate();
  force_ = false;
}

void TerminalMachine::resize() {
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resize_term(ws.ws_row, ws.ws_col);
  }
  too_small_ = LINES < kRows || COLS < kCols;
  notice_shown_ = false;
  werase(stdscr);
  clearok(curscr, TRUE);
  force_ = true;
  cursor_shown_ = -1;
  last_row_ = last_col_ = -1;
  present();
}

// --- Input and signals. ---------------------------------------------------------

void TerminalMachine::take_keys(const std::vector<PcKey>& keys) {
  // While the notice is up the program is not on view: keys would go blind.
  if (too_small_) return;
  keys_.push(keys);
}

int TerminalMachine::with_key_timeout(int timeout_ms) const {
  if (!decoder_.pending()) return timeout_ms;
  const std::uint64_t now = now_ms();
  const std::uint64_t due = decoder_.deadline_ms();
  const int esc = due > now ? static_cast<int>(due - now) : 0;
  return timeout_ms < 0 || esc < timeout_ms ? esc : timeout_ms;
}

int TerminalMachine::ms_until_tick(std::uint32_t deadline) const {
  // The first nanosecond at which ticks() reaches deadline.
  const unsigned __int128 due_ns =
      (static_cast<unsigned __int128>(deadline) * kTickDen + kTickNum - 1) / kTickNum;
  const std::uint64_t now = now_ns();
  if (due_ns <= now) return 0;
  const unsigned __int128 ms = (due_ns - now + 999999) / 1000000;
  return ms > 60000 ? 60000 : static_cast<int>(ms);
}

void TerminalMachine::pump(int timeout_ms) {
  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
  const int n = poll(fds, 2, timeout_ms);
  if (n > 0 && (fds[1].revents & POLLIN) != 0) {
    char drain[64];
    while (read(g_wake[0], drain, sizeof drain) > 0) {
    }
  }
  handle_signals();
  std::vector<PcKey> keys;
  if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    char buf[4096];
    const ssize_t got = read(in_fd_, buf, sizeof buf);
    if (got > 0) {
      decoder_.feed(std::string_view(buf, static_cast<std::size_t>(got)), now_ms(), keys);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      terminate_on(SIGHUP);  // the terminal has gone
    }
  }
  decoder_.expire(now_ms(), keys);
  take_keys(keys);
  if (const std::uint32_t id = decoder_.take_discarded()) paste_dropped(id);
}

void TerminalMachine::drop_paste(std::uint32_t id, bool caller_dropped) {
  if (id == 0) return;
  pump(0);  // what has arrived of it by now
  decoder_.discard_paste(id);
  if (keys_.drop_paste(id) || caller_dropped) paste_dropped(id);
}

void TerminalMachine::paste_dropped(std::uint32_t id) {
  if (id == beeped_paste_) return;  // one beep a paste
  beeped_paste_ = id;
  if (active_) beep();
}

void TerminalMachine::handle_signals() {
  if (g_end_signal != 0) terminate_on(g_end_signal);
  if (g_winch != 0) {
    g_winch = 0;
    resize();
  }
  if (g_int != 0) {
    g_int = 0;
    // Ctrl-Break from outside: interrupt 23h; the program goes on when the
    // handler says so, and is ended as DOS would otherwise.
    if (!ctrl_break()) terminate_on(SIGINT);
    present();
  }
}

void TerminalMachine::terminate_on(int sig) {
  restore();
  std::fflush(stdout);
  std::_Exit(128 + sig);
}

int TerminalMachine::getch() {
  for (;;) {
    present();
    if (keys_.ready()) return keys_.next();
    pump(with_key_timeout(-1));
  }
}

bool TerminalMachine::kbhit() {
  present();
  if (!keys_.ready()) pump(0);
  return keys_.ready();
}

bool TerminalMachine::wait_key(std::uint32_t deadline) {
  for (;;) {
    present();
    if (keys_.ready()) return true;
    if (ticks() >= deadline) return false;
    pump(with_key_timeout(ms_until_tick(deadline)));
  }
}

std::uint32_t TerminalMachine::ticks() {
  return static_cast<std::uint32_t>(static_cast<unsigned __int128>(now_ns()) * kTickNum / kTickDen);
}

void TerminalMachine::sleep_until(std::uint32_t deadline) {
  present();
  // Keys typed meanwhile are kept for later, as the keyboard buffer would.
  while (ticks() < deadline) pump(with_key_timeout(ms_until_tick(deadline)));
}

// --- Other devices. ---------------------------------------------------------------

void TerminalMachine::speaker(int divisor) {
  if (divisor != 0 && tone_ == 0 && active_) {
    // The terminal has no pitch: a short bell, and not a stream of them.
    const std::uint32_t now = ticks();
    if (!beeped_ || now - last_beep_ >= 4) {
      beep();
      beeped_ = true;
      last_beep_ = now;
    }
  }
  tone_ = divisor;
}

DosDate TerminalMachine::today() { return local_date(); }

bool TerminalMachine::disk_free(std::uint32_t& avail, std::uint32_t& total) {
  struct statvfs st {};
  if (statvfs(".", &st) != 0) return false;
  std::uint64_t a = st.f_bavail;
  std::uint64_t t = st.f_blocks;
  if (t == 0) return false;
  // Clusters are 32-bit counts: scale large drives down, keeping the ratio.
  while (t > UINT32_MAX) {
    a >>= 1;
    t >>= 1;
  }
  avail = static_cast<std::uint32_t>(a);
  total = static_cast<std::uint32_t>(t);
  return true;
}

void TerminalMachine::console_message(const char* text) {
  if (active_) {
    console_ += text;
  } else {
    std::fputs(text, stderr);
  }
}

std::string TerminalMachine::last_line() const {
  std::string s;
  for (int c = 0; c < kCols; ++c) {
    const std::uint8_t ch = video[(kRows - 1) * kCols + c].ch;
    if (utf8_) {
      s += cp437_utf8(ch);
    } else {
      const chtype g = narrow_[ch];
      s += (g & A_ALTCHARSET) != 0 || g > 0x7E ? '#' : static_cast<char>(g & A_CHARTEXT);
    }
  }
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

void TerminalMachine::end_process(int code) {
  present();
  const std::string line = last_line();
  restore();
  if (!console_.empty()) {
    std::fputs(console_.c_str(), stderr);
    console_.clear();
  }
  // The last message stays readable on the restored terminal.
  if (!line.empty()) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  std::exit(code);
}

}  // namespace

int run(void (*program)()) {
  static TerminalMachine machine;
  std::string error;
  if (!machine.setup(error)) {
    std::fprintf(stderr, "quillmere: %s\n", error.c_str());
    return 1;
  }
  std::atexit(restore_at_exit);
  machine.set_printer(make_cups_printer());
  install(&machine);
  try {
    program();
    machine.exit(0);
  } catch (const std::exception& e) {
    machine.restore();
    std::fprintf(stderr, "quillmere: internal error: %s\n", e.what());
  } catch (...) {
    machine.restore();
    std::fprintf(stderr, "quillmere: internal error\n");
  }
  return 1;
}

DosDate local_date() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return DosDate{tm.tm_year - 80, tm.tm_mon + 1, tm.tm_mday};
}

int local_minute() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm.tm_hour * 60 + tm.tm_min;
}

}  // namespace pc::terminal
