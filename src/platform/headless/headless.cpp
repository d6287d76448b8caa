#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace headless {

namespace {

std::vector<std::uint8_t> ext(int scan) {
  return {0, static_cast<std::uint8_t>(scan)};
}

const std::map<std::string, std::vector<std::uint8_t>>& named_keys() {
  static const auto* keys = [] {
    auto* m = new std::map<std::string, std::vector<std::uint8_t>>{
        {"Enter", {13}},         {"Esc", {27}},           {"Bksp", {8}},
        {"Tab", {9}},            {"ShiftTab", ext(15)},   {"CtrlEnter", {10}},
        {"CtrlBksp", {127}},     {"CtrlBreak", ext(0)},   {"Home", ext(71)},
        {"Up", ext(72)},         {"PgUp", ext(73)},       {"GreyMinus", ext(74)},
        {"Left", ext(75)},       {"Key5", ext(76)},       {"Right", ext(77)},
        {"GreyPlus", ext(78)},   {"End", ext(79)},        {"Down", ext(80)},
        {"PgDn", ext(81)},       {"Ins", ext(82)},        {"Del", ext(83)},
        {"F11", ext(133)},       {"F12", ext(134)},       {"CtrlLeft", ext(115)},
        {"CtrlRight", ext(116)}, {"CtrlEnd", ext(117)},   {"CtrlPgDn", ext(118)},
        {"CtrlHome", ext(119)},  {"CtrlPgUp", ext(132)},  {"{", {'{'}},
    };
    for (int i = 1; i <= 10; ++i) {
      const std::string n = std::to_string(i);
      (*m)["F" + n] = ext(58 + i);
      (*m)["ShiftF" + n] = ext(83 + i);
      (*m)["CtrlF" + n] = ext(93 + i);
      (*m)["AltF" + n] = ext(103 + i);
    }
    // Ref: IBM PC keyboard scan codes of the three letter rows.
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int first[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r) {
      for (int i = 0; rows[r][i] != '\0'; ++i) {
        (*m)[std::string("Alt") + rows[r][i]] = ext(first[r] + i);
      }
    }
    const char* digits = "1234567890";
    for (int i = 0; i < 10; ++i) (*m)[std::string("Alt") + digits[i]] = ext(120 + i);
    (*m)["Alt-"] = ext(130);
    (*m)["Alt="] = ext(131);
    return m;
  }();
  return *keys;
}

}  // namespace

std::vector<Key> parse_keys(std::string_view script) {
  std::vector<Key> out;
  bool ahead = false;
  std::uint32_t paste = 0;  // inside {Paste}...{/Paste}: the paste's number from 1
  std::uint32_t pastes = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '{') {
      out.push_back({{static_cast<std::uint8_t>(script[i])}, ahead, paste});
      ahead = false;
      continue;
    }
    const std::size_t end = script.find('}', i + 2);
    if (end == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
    const std::string name(script.substr(i + 1, end - i - 1));
    i = end;
    if (name == "ahead") {
      ahead = true;
      continue;
    }
    if (name == "Paste" || name == "/Paste") {
      paste = name == "Paste" ? ++pastes : 0;
      continue;
    }
    Key k;
    k.ahead = ahead;
    k.paste = paste;
    ahead = false;
    if (paste != 0 && name != "Enter" && name != "{") {
      throw std::invalid_argument("a paste holds characters and line ends only, not {" + name +
                                  "}");
    }
    if (name.rfind("Scan:", 0) == 0) {
      k.bytes = ext(std::stoi(name.substr(5)));
    } else if (name.rfind("Byte:", 0) == 0) {
      k.bytes = {static_cast<std::uint8_t>(std::stoi(name.substr(5)))};
    } else {
      const auto it = named_keys().find(name);
      if (it == named_keys().end()) throw std::invalid_argument("unknown key {" + name + "}");
      k.bytes = it->second;
    }
    out.push_back(k);
  }
  return out;
}

std::uint8_t ScriptedPrinter::init() {
  ++init_calls;
  if (fail_countdown_ == 0) return fail_status_;
  return status_;
}

std::uint8_t ScriptedPrinter::send(std::uint8_t byte) {
  if (fail_countdown_ == 0) return fail_status_;
  if ((status_ & pc::kPrnFailureMask) != 0) return status_;
  if (fail_countdown_ > 0) --fail_countdown_;
  bytes.push_back(static_cast<char>(byte));
  jobs_.sent();
  if (byte == 12) titles.push_back(jobs_.end_job());
  return status_;
}

void ScriptedPrinter::flush() {
  if (!jobs_.job_empty()) titles.push_back(jobs_.end_job());
}

void ScriptedPrinter::begin_document(const std::string& label, const std::string& what) {
  jobs_.begin_document(label, what);
}

void ScriptedPrinter::fail_after(int n, std::uint8_t status) {
  fail_countdown_ = n;
  fail_status_ = status;
}

HeadlessMachine::HeadlessMachine() {
  set_printer(std::make_unique<ScriptedPrinter>());
  set_console_attr_from_cursor();
  pc::install(this);
}

HeadlessMachine::~HeadlessMachine() = default;

ScriptedPrinter& HeadlessMachine::printer_port() {
  return *static_cast<ScriptedPrinter*>(printer());
}

void HeadlessMachine::type(std::string_view script) {
  // The script numbers its pastes from 1; the machine numbers them all.
  const std::uint32_t before = pastes_;
  for (Key& k : parse_keys(script)) {
    if (k.paste != 0) {
      k.paste += before;
      pastes_ = std::max(pastes_, k.paste);
    }
    keys_.push_back(std::move(k));
  }
}

void HeadlessMachine::drop_paste(std::uint32_t id, bool caller_dropped) {
  if (id == 0) return;
  const std::size_t before = keys_.size();
  std::erase_if(keys_, [id](const Key& k) { return k.paste == id; });
  if ((keys_.size() != before || caller_dropped) && beeped_paste_ != id) {
    beeped_paste_ = id;
    ++paste_beeps;
  }
}

int HeadlessMachine::getch() {
  if (pending_scan_ >= 0) {
    const int s = pending_scan_;
    pending_scan_ = -1;
    return s;
  }
  if (keys_.empty()) throw KeysExhausted();
  Key k = std::move(keys_.front());
  keys_.pop_front();
  last_paste_ = k.paste;
  if (k.bytes.size() > 1) pending_scan_ = k.bytes[1];
  return k.bytes[0];
}

bool HeadlessMachine::kbhit() {
  return pending_scan_ >= 0 || (!keys_.empty() && keys_.front().ahead);
}

bool HeadlessMachine::wait_key(std::uint32_t deadline) {
  // A scripted key is typed the moment the program waits for one.
  if (pending_scan_ >= 0 || !keys_.empty()) return true;
  sleep_until(deadline);
  return false;
}

void HeadlessMachine::sleep_until(std::uint32_t deadline) {
  if (deadline > now_) now_ = deadline;
}

void HeadlessMachine::speaker(int divisor) {
  if (tone_divisor_ != 0) tones.push_back({tone_divisor_, now_ - tone_start_});
  tone_divisor_ = divisor;
  tone_start_ = now_;
}

bool HeadlessMachine::disk_free(std::uint32_t& avail, std::uint32_t& total) {
  if (!disk_readable_) return false;
  avail = disk_avail_;
  total = disk_total_;
  return true;
}

void HeadlessMachine::set_disk(std::uint32_t avail, std::uint32_t total, bool readable) {
  disk_avail_ = avail;
  disk_total_ = total;
  disk_readable_ = readable;
}

void HeadlessMachine::end_process(int code) { throw pc::ProgramExit{code}; }

std::string HeadlessMachine::row(int row1) const { return text(row1, 1, pc::kCols); }

std::string HeadlessMachine::text(int row1, int col1, int len) const {
  std::string s;
  for (int c = col1; c < col1 + len && c <= pc::kCols; ++c) {
    s += pc::cp437_utf8(video[(row1 - 1) * pc::kCols + (c - 1)].ch);
  }
  return s;
}

std::string HeadlessMachine::screen() const {
  std::string s;
  for (int r = 1; r <= pc::kRows; ++r) {
    s += row(r);
    if (r < pc::kRows) s += '\n';
  }
  return s;
}

std::uint8_t HeadlessMachine::attr(int row1, int col1) const {
  return video[(row1 - 1) * pc::kCols + (col1 - 1)].attr;
}

std::string HeadlessMachine::attr_row(int row1) const {
  std::string s;
  char buf[3];
  for (int c = 1; c <= pc::kCols; ++c) {
    std::snprintf(buf, sizeof buf, "%02X", attr(row1, c));
    s += buf;
  }
  return s;
}

std::string HeadlessMachine::bytes_row(int row1) const {
  std::string s;
  for (int c = 1; c <= pc::kCols; ++c) {
    s += static_cast<char>(video[(row1 - 1) * pc::kCols + (c - 1)].ch);
  }
  return s;
}

}  // namespace headless
