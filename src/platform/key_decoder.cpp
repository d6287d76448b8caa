#include "platform/key_decoder.h"

#include <array>
#include <optional>

#include "platform/pc.h"
#include "platform/pc_keys.h"

namespace pc {

namespace {

constexpr std::uint8_t kEsc = kDosEsc;
// Bracketed paste: the terminal wraps pasted text in these.
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
// Longest sequence worth waiting for; anything longer is noise.
constexpr std::size_t kMaxSequence = 32;

enum Mod : int { kShift = 1, kAlt = 2, kCtrl = 4 };

// Alt+letter scan codes, 'a' to 'z'.
// clang-format off
constexpr std::array<std::uint8_t, 26> kAltLetter = {
    kScanAltA, kScanAltB, kScanAltC, kScanAltD, kScanAltE, kScanAltF, kScanAltG, kScanAltH,
    kScanAltI, kScanAltJ, kScanAltK, kScanAltL, kScanAltM, kScanAltN, kScanAltO, kScanAltP,
    kScanAltQ, kScanAltR, kScanAltS, kScanAltT, kScanAltU, kScanAltV, kScanAltW, kScanAltX,
    kScanAltY, kScanAltZ};
// clang-format on
static_assert(kAltLetter.size() == 26);

// Ctrl with a cursor key: scan code of the plain key -> Ctrl scan code
// (0 where the PC keyboard has none).
std::uint8_t ctrl_cursor(std::uint8_t scan) {
  switch (scan) {
    case kScanLeft: return kScanCtrlLeft;
    case kScanRight: return kScanCtrlRight;
    case kScanEnd: return kScanCtrlEnd;
    case kScanPgDn: return kScanCtrlPgDn;
    case kScanHome: return kScanCtrlHome;
    case kScanPgUp: return kScanCtrlPgUp;
    default: return 0;
  }
}

// What a sequence names before the modifiers are applied.
struct Token {
  enum Kind { kNone, kDirect, kFunc, kCursor, kCode } kind = kNone;
  int id = 0;    // function key number, cursor scan code or code point
  int mods = 0;  // Mod bits
  PcKey direct;
};

Token direct(PcKey k) { return {Token::kDirect, 0, 0, k}; }
Token func(int n, int mods) { return {Token::kFunc, n, mods, {}}; }
Token cursor(int scan, int mods) { return {Token::kCursor, scan, mods, {}}; }
Token code(int cp, int mods) { return {Token::kCode, cp, mods, {}}; }

std::optional<PcKey> alt_char(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return PcKey{0, kAltLetter[c - 'a']};
  if (c >= 'A' && c <= 'Z') return PcKey{0, kAltLetter[c - 'A']};
  if (c >= '1' && c <= '9') return PcKey{0, static_cast<std::uint8_t>(kScanAlt1 + (c - '1'))};
  if (c == '0') return PcKey{0, kScanAlt0};
  if (c == '-') return PcKey{0, kScanAltMinus};
  if (c == '=') return PcKey{0, kScanAltEquals};
  return std::nullopt;
}

class Decoder {
 public:
  explicit Decoder(const KeyDecoderOptions& o) : o_(o) {}

  std::optional<PcKey> byte_key(std::uint8_t b) const {
    if (b == 0x03) return PcKey{0, kScanCtrlBreak};  // Ctrl+C stands for Ctrl+Break
    if (b == 0x0D) return PcKey{kDosEnter, 0};
    if (b == 0x0A) return PcKey{kDosCtrlEnter, 0};
    if (b == 0x09) return PcKey{kDosTab, 0};
    if (b == o_.erase) return PcKey{kDosBksp, 0};
    if (b == 0x7F || b == 0x08) return PcKey{kDosCtrlBksp, 0};  // the other erase byte
    if (b == 0x15) return PcKey{kDosCtrlBksp, 0};               // Ctrl+U
    if (b >= 0x20 && b < 0x7F) return PcKey{b, 0};
    return std::nullopt;
  }

  std::optional<PcKey> map(const Token& t) const {
    const bool alt = (t.mods & kAlt) != 0;
    const bool ctrl = (t.mods & kCtrl) != 0;
    const bool shift = (t.mods & kShift) != 0;
    switch (t.kind) {
      case Token::kNone: return std::nullopt;
      case Token::kDirect: return t.direct;
      case Token::kFunc: {
        if (t.id >= 11) {
          if (t.mods != 0) return std::nullopt;
          return PcKey{0, t.id == 11 ? kScanF11 : kScanF12};
        }
        const int f1 = alt ? kScanAltF1 : ctrl ? kScanCtrlF1 : shift ? kScanShiftF1 : kScanF1;
        return PcKey{0, static_cast<std::uint8_t>(f1 + t.id - 1)};
      }
      case Token::kCursor: {
        const auto scan = static_cast<std::uint8_t>(t.id);
        if (alt) return std::nullopt;
        if (ctrl) {
          const std::uint8_t c = ctrl_cursor(scan);
          if (c == 0) return std::nullopt;
          return PcKey{0, c};
        }
        if (scan == kScanShiftTab) return PcKey{0, kScanShiftTab};
        return PcKey{0, scan};
      }
      case Token::kCode: return map_code(t.id, t.mods);
    }
    return std::nullopt;
  }

  // A key reported by its code point and modifiers (CSI u, modifyOtherKeys).
  std::optional<PcKey> map_code(int cp, int mods) const {
    const bool alt = (mods & kAlt) != 0;
    const bool ctrl = (mods & kCtrl) != 0;
    const bool shift = (mods & kShift) != 0;
    switch (cp) {
      case 13:
        return alt ? std::nullopt
                   : std::optional<PcKey>(PcKey{ctrl ? kDosCtrlEnter : kDosEnter, 0});
      case 9: return shift ? PcKey{0, kScanShiftTab} : PcKey{kDosTab, 0};
      case 8:
      case 127: return ctrl ? PcKey{kDosCtrlBksp, 0} : PcKey{kDosBksp, 0};
      case 27: return PcKey{kDosEsc, 0};
      default: break;
    }
    if (cp >= 0x20 && cp < 0x7F) {
      const auto c = static_cast<std::uint8_t>(cp);
      if (alt) return alt_char(c);
      if (ctrl) {
        if (c >= 0x40 && c < 0x80) return byte_key(c & 0x1F);
        return std::nullopt;
      }
      return PcKey{c, 0};
    }
    if (cp >= 0x80 && !alt && !ctrl) {
      const std::uint8_t c = cp437_from_unicode(static_cast<char32_t>(cp));
      if (c != 0) return PcKey{c, 0};
    }
    return std::nullopt;
  }

  struct Result {
    bool complete = true;
    std::size_t used = 0;
    std::vector<Token> tokens;
    bool overflow = false;  // too long: skip the rest of it as it comes
  };

  static Result incomplete() { return {false, 0, {}}; }
  static Result drop(std::size_t n) { return {true, n, {}}; }
  static Result one(std::size_t n, Token t) { return {true, n, {t}}; }

  // Decodes the key at the start of s. final: no more bytes will join it.
  Result parse(std::string_view s, bool final) const {
    const auto b = static_cast<std::uint8_t>(s[0]);
    if (b == kEsc) return parse_esc(s, final);
    if (b < 0x80) {
      const auto k = byte_key(b);
      return k ? one(1, direct(*k)) : drop(1);
    }
    if (!o_.utf8) {
      // The eighth bit is the Meta key.
      const auto k = alt_char(b & 0x7F);
      return k ? one(1, direct(*k)) : drop(1);
    }
    return parse_utf8(s, final);
  }

  Result parse_utf8(std::string_view s, bool final) const {
    const auto b = static_cast<std::uint8_t>(s[0]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      cp = b & 0x07;
    } else {
      return drop(1);
    }
    for (std::size_t i = 1; i < len; ++i) {
      if (i >= s.size()) return final ? drop(s.size()) : incomplete();
      const auto c = static_cast<std::uint8_t>(s[i]);
      if ((c & 0xC0) != 0x80) return drop(i);  // the stray byte starts afresh
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < 0x80) return drop(len);  // an over-long form of a control byte
    const std::uint8_t ch = cp437_from_unicode(cp);
    return ch != 0 ? one(len, direct(PcKey{ch, 0})) : drop(len);
  }

  Result parse_esc(std::string_view s, bool final) const {
    if (s.size() == 1) return final ? one(1, direct(PcKey{kDosEsc, 0})) : incomplete();
    const auto c = static_cast<std::uint8_t>(s[1]);
    if (c == '[') return parse_csi(s, final);
    if (c == 'O') return parse_ss3(s, final);
    if (c == kEsc) {
      // Esc before a sequence is the Alt key of rxvt and of some others.
      if (s.size() == 2) {
        if (!final) return incomplete();
        return {true, 2, {direct(PcKey{kDosEsc, 0}), direct(PcKey{kDosEsc, 0})}};
      }
      const auto c2 = static_cast<std::uint8_t>(s[2]);
      if (c2 != '[' && c2 != 'O') return one(1, direct(PcKey{kDosEsc, 0}));
      Result inner = parse(s.substr(1), final);
      if (!inner.complete) return inner;
      inner.used += 1;
      for (Token& t : inner.tokens) {
        if (t.kind == Token::kFunc || t.kind == Token::kCursor) {
          t.mods |= kAlt;
        } else {
          t = Token{};
        }
      }
      return inner;
    }
    if (c >= 0x20 && c < 0x7F) {
      const auto k = alt_char(c);
      return k ? one(2, direct(*k)) : drop(2);
    }
    // Esc and then some other key: both count on their own.
    return one(1, direct(PcKey{kDosEsc, 0}));
  }

  // Scans parameter bytes and a final byte from position start. Returns the
  // position of the final byte, or a Result when there is none (yet).
  struct Scan {
    std::size_t final_at = 0;
    std::optional<Result> result;
  };
  static Scan scan_to_final(std::string_view s, std::size_t start, bool final,
                            bool dollar_is_final) {
    for (std::size_t i = start;; ++i) {
      if (i >= kMaxSequence) return {0, Result{true, i, {}, true}};
      if (i >= s.size()) return {0, final ? drop(s.size()) : incomplete()};
      const auto c = static_cast<std::uint8_t>(s[i]);
      if (c >= 0x40 && c <= 0x7E) return {i, std::nullopt};
      if (dollar_is_final && c == '$') return {i, std::nullopt};
      if (c < 0x20 || c > 0x7E) return {0, drop(i)};  // broken: drop what came before
    }
  }

  // Numbers of a parameter string "a;b;c" (missing ones are -1); false when
  // it is not plain numbers (private markers, sub-parameters).
  static bool numbers(std::string_view p, std::vector<int>& out) {
    out.assign(1, -1);
    for (char ch : p) {
      if (ch == ';') {
        out.push_back(-1);
      } else if (ch >= '0' && ch <= '9') {
        int& v = out.back();
        v = v < 0 ? 0 : v;
        if (v < 100000) v = v * 10 + (ch - '0');
      } else {
        return false;
      }
    }
    return true;
  }

  static int mods_of(const std::vector<int>& n, std::size_t index) {
    if (index >= n.size() || n[index] < 1) return 0;
    return (n[index] - 1) & (kShift | kAlt | kCtrl);
  }

  static Token cursor_final(std::uint8_t f, int mods) {
    switch (f) {
      case 'A': return cursor(kScanUp, mods);
      case 'B': return cursor(kScanDown, mods);
      case 'C': return cursor(kScanRight, mods);
      case 'D': return cursor(kScanLeft, mods);
      case 'H': return cursor(kScanHome, mods);
      case 'F': return cursor(kScanEnd, mods);
      case 'E':
      case 'G': return cursor(kScanKey5, mods);
      case 'P':
      case 'Q':
      case 'R':
      case 'S': return func(1 + (f - 'P'), mods);
      case 'Z': return cursor(kScanShiftTab, mods & ~kShift);
      default: return Token{};
    }
  }

  // The number of a "CSI n ~" key (xterm, rxvt, PuTTY, Linux console).
  static Token tilde_key(int n, int mods) {
    switch (n) {
      case 1:
      case 7: return cursor(kScanHome, mods);
      case 2: return cursor(kScanIns, mods);
      case 3: return cursor(kScanDel, mods);
      case 4:
      case 8: return cursor(kScanEnd, mods);
      case 5: return cursor(kScanPgUp, mods);
      case 6: return cursor(kScanPgDn, mods);
      case 11:
      case 12:
      case 13:
      case 14:
      case 15: return func(n - 10, mods);
      case 17:
      case 18:
      case 19:
      case 20:
      case 21: return func(n - 11, mods);
      case 23: return func(11, mods);
      case 24: return func(12, mods);
      // rxvt and the Linux console send Shift+F3 to F10 as F13 to F20.
      case 25:
      case 26: return func(n - 22, mods | kShift);
      case 28:
      case 29: return func(n - 23, mods | kShift);
      case 31:
      case 32:
      case 33:
      case 34: return func(n - 24, mods | kShift);
      default: return Token{};
    }
  }

  Result parse_csi(std::string_view s, bool final) const {
    if (s.size() == 2) return final ? drop(2) : incomplete();
    if (s[2] == '[') {
      // Linux console F1 to F5: ESC [ [ A .. E.
      if (s.size() == 3) return final ? drop(3) : incomplete();
      const auto f = static_cast<std::uint8_t>(s[3]);
      if (f >= 'A' && f <= 'E') return one(4, func(1 + (f - 'A'), 0));
      return drop(f >= 0x40 && f <= 0x7E ? 4 : 3);
    }
    const Scan sc = scan_to_final(s, 2, final, true);
    if (sc.result) return *sc.result;
    const std::size_t used = sc.final_at + 1;
    const auto f = static_cast<std::uint8_t>(s[sc.final_at]);
    std::vector<int> n;
    if (!numbers(s.substr(2, sc.final_at - 2), n)) return drop(used);
    Token t;
    if (f == '~' || f == '^' || f == '$' || f == '@') {
      int mods = mods_of(n, 1);
      if (f == '^') mods = kCtrl;
      if (f == '$') mods = kShift;
      if (f == '@') mods = kCtrl | kShift;
      if (n[0] == 27 && f == '~' && n.size() >= 3 && n[2] >= 0) {
        t = code(n[2], mods);  // xterm modifyOtherKeys: CSI 27 ; m ; code ~
      } else {
        t = tilde_key(n[0], mods);
      }
    } else if (f == 'u') {
      if (n[0] >= 0) t = code(n[0], mods_of(n, 1));
    } else if (f >= 'a' && f <= 'd') {
      // rxvt: Shift with the arrows.
      t = cursor_final(static_cast<std::uint8_t>(f - 'a' + 'A'), kShift);
    } else if (n.size() <= 2 && n[0] <= 1) {
      t = cursor_final(f, mods_of(n, 1));
    }
    return one(used, t);
  }

  Result parse_ss3(std::string_view s, bool final) const {
    // ESC O alone is Alt+Shift+O.
    if (s.size() == 2)
      return final ? one(2, direct(PcKey{0, kAltLetter['o' - 'a']})) : incomplete();
    const auto c2 = static_cast<std::uint8_t>(s[2]);
    if (c2 < 0x30 || c2 > 0x7E) return one(2, direct(PcKey{0, kAltLetter['o' - 'a']}));
    const Scan sc = scan_to_final(s, 2, final, false);
    if (sc.result) return *sc.result;
    const std::size_t used = sc.final_at + 1;
    const auto f = static_cast<std::uint8_t>(s[sc.final_at]);
    std::vector<int> n;
    if (!numbers(s.substr(2, sc.final_at - 2), n)) return drop(used);
    const int mods = n.back() > 0 ? mods_of(n, n.size() - 1) : 0;
    if (f >= 'a' && f <= 'd') {
      // rxvt: Ctrl with the arrows.
      return one(used, cursor_final(static_cast<std::uint8_t>(f - 'a' + 'A'), kCtrl));
    }
    if (f == 'M') return one(used, code(13, mods));
    if (f == 'u') return one(used, cursor(kScanKey5, mods));
    // Application keypad: digits and operators.
    if (f >= 'p' && f <= 'y') return one(used, code('0' + (f - 'p'), 0));
    constexpr std::string_view kOps = "*+,-./";  // ESC O j .. o
    if (f >= 'j' && f <= 'o') return one(used, code(kOps[f - 'j'], 0));
    if (f == 'X') return one(used, code('=', 0));
    return one(used, cursor_final(f, mods));
  }

 private:
  const KeyDecoderOptions& o_;
};

}  // namespace

KeyDecoder::KeyDecoder(KeyDecoderOptions options) : options_(options) {
  if (options_.esc_delay_ms < 0) options_.esc_delay_ms = 0;
}

void KeyDecoder::feed(std::string_view bytes, std::uint64_t now_ms, std::vector<PcKey>& out) {
  expire(now_ms, out);
  if (bytes.empty()) return;
  buf_.append(bytes);
  last_ms_ = now_ms;
  decode(false, out);
}

void KeyDecoder::expire(std::uint64_t now_ms, std::vector<PcKey>& out) {
  if (paste_ != 0) return;
  if (now_ms >= deadline_ms()) skipping_ = false;
  if (!buf_.empty() && now_ms >= deadline_ms()) decode(true, out);
}

void KeyDecoder::decode(bool at_timeout, std::vector<PcKey>& out) {
  const Decoder d(options_);
  std::size_t pos = 0;
  while (pos < buf_.size()) {
    if (paste_ != 0) {
      const std::size_t stop = decode_paste(pos, out);
      if (stop == pos) break;  // waiting for the rest of a character or the end marker
      pos = stop;
      continue;
    }
    if (std::string_view(buf_).substr(pos, kPasteStart.size()) == kPasteStart) {
      paste_ = ++last_paste_;
      if (last_paste_ == 0) paste_ = last_paste_ = 1;
      discarding_ = false;
      after_cr_ = false;
      pos += kPasteStart.size();
      continue;
    }
    if (skipping_) {
      // The tail of an over-long sequence: its parameters and final byte.
      const auto c = static_cast<std::uint8_t>(buf_[pos]);
      if (c >= 0x20 && c <= 0x3F) {
        ++pos;
        continue;
      }
      skipping_ = false;
      if (c >= 0x40 && c <= 0x7E) {
        ++pos;
        continue;
      }
    }
    const auto r = d.parse(std::string_view(buf_).substr(pos), at_timeout);
    if (!r.complete) break;
    for (const Token& t : r.tokens) {
      if (const auto k = d.map(t)) out.push_back(*k);
    }
    if (r.overflow) skipping_ = true;
    pos += r.used > 0 ? r.used : 1;
  }
  buf_.erase(0, pos);
}

// Inside a paste nothing times out: a paste split across reads keeps its
// characters and its end marker whatever the pause between the parts.
std::size_t KeyDecoder::decode_paste(std::size_t pos, std::vector<PcKey>& out) {
  const std::string_view rest = std::string_view(buf_).substr(pos);
  auto key = [&](std::uint8_t ch) {
    if (discarding_) {
      discarded_ = paste_;
    } else {
      out.push_back(PcKey{ch, 0, paste_});
    }
  };
  const auto b = static_cast<std::uint8_t>(rest[0]);
  if (b == kEsc) {
    if (rest.substr(0, kPasteEnd.size()) == kPasteEnd) {
      paste_ = 0;
      discarding_ = false;
      return pos + kPasteEnd.size();
    }
    // Part of the end marker: wait for the rest of it.
    if (rest.size() < kPasteEnd.size() && kPasteEnd.substr(0, rest.size()) == rest) return pos;
    after_cr_ = false;
    return pos + 1;  // any other Esc is a control character: dropped
  }
  const bool lf_after_cr = b == '\n' && after_cr_;
  after_cr_ = b == '\r';
  if (b == '\r' || b == '\n') {
    if (!lf_after_cr) key(kDosEnter);  // a line end, as Enter
    return pos + 1;
  }
  if (b < 0x20 || b == 0x7F) return pos + 1;  // control characters are dropped
  if (b < 0x80) {
    key(b);
    return pos + 1;
  }
  if (!options_.utf8) return pos + 1;  // no way to know the character
  // One UTF-8 character, the code page's where it has one.
  const Decoder::Result r = Decoder(options_).parse_utf8(rest, false);
  if (!r.complete) return pos;
  for (const Token& t : r.tokens) key(t.direct.ch);
  return pos + r.used;
}

void KeyDecoder::discard_paste(std::uint32_t id) {
  if (id != 0 && id == paste_) discarding_ = true;
}

std::uint32_t KeyDecoder::take_discarded() {
  const std::uint32_t d = discarded_;
  discarded_ = 0;
  return d;
}

void DosKeyStream::push(const std::vector<PcKey>& keys) {
  for (const PcKey& k : keys) keys_.push_back(k);
}

int DosKeyStream::next() {
  if (pending_scan_ >= 0) {
    const int s = pending_scan_;
    pending_scan_ = -1;
    return s;
  }
  if (keys_.empty()) return -1;
  const PcKey k = keys_.front();
  keys_.pop_front();
  last_paste_ = k.paste;
  if (k.ch != 0) return k.ch;
  pending_scan_ = k.scan;
  return 0;
}

void DosKeyStream::clear() {
  keys_.clear();
  pending_scan_ = -1;
}

bool DosKeyStream::drop_paste(std::uint32_t id) {
  const std::size_t before = keys_.size();
  std::erase_if(keys_, [id](const PcKey& k) { return k.paste == id; });
  return keys_.size() != before;
}

std::uint8_t cp437_from_unicode(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  static const auto table = [] {
    std::array<char32_t, 256> t{};
    for (int ch = 0x80; ch < 0xFF; ++ch) {
      const auto* p =
          reinterpret_cast<const unsigned char*>(cp437_utf8(static_cast<std::uint8_t>(ch)));
      char32_t v = 0;
      if (p[0] < 0x80) {
        v = p[0];
      } else if (p[0] < 0xE0) {
        v = ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
      } else if (p[0] < 0xF0) {
        v = ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      }
      t[ch] = v;
    }
    return t;
  }();
  for (int ch = 0x80; ch < 0xFF; ++ch) {
    if (table[ch] == cp) return static_cast<std::uint8_t>(ch);
  }
  return 0;
}

}  // namespace pc
