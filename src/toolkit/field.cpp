// The field editor: shows a field at the cursor, edits it key by key in
// insert or overwrite mode, checks each typed character against the field
// type, and stores the reformatted result back into the caller's buffer.
#include <cstdint>
#include <cstring>

#include "platform/pc.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kMaxText = 254;              // longest text field
constexpr int kMaxDigits = 24;             // most integer digits of a number field
constexpr int kWorkSize = 264;             // work text, NUL and some slack
constexpr std::uint8_t kEmptyYear = 0xB0;  // -80: the year byte of the empty date

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_graphic(int c) { return c >= 0xB2 && c <= 0xDA; }
bool is_text_type(int type) { return type >= 0 && type <= 3; }
bool is_number_type(int type) { return type >= 4 && type <= 6; }

int clamp_decimals(int decimals) {
  if (decimals < 0) return 0;
  if (decimals > 8) return 8;
  return decimals;
}

// Two characters read as a number, the way atoi reads them: leading blanks
// skipped, digits up to the first non-digit.
int two_digits(const char* p) {
  int value = 0;
  bool seen = false;
  for (int i = 0; i < 2; ++i) {
    if (is_digit(p[i])) {
      value = value * 10 + (p[i] - '0');
      seen = true;
    } else if (p[i] != ' ' || seen) {
      break;
    }
  }
  return value;
}

// Offsets of month, day and year in the 8-character date text. Any order
// other than U and I reads like E, as date_out shows it.
struct DateOrder {
  int month, day, year;
};

DateOrder date_order() {
  switch (cfg.D_FORMAT) {
    case 'U': return {0, 3, 6};
    case 'I': return {3, 6, 0};
    default: return {3, 0, 6};
  }
}

// The date text padded with blanks to 8 characters, so that a short text
// is never read past its end.
void date_copy(char out[9], const char* text) {
  int n = 0;
  while (n < 8 && text[n] != '\0') {
    out[n] = text[n];
    ++n;
  }
  while (n < 8) out[n++] = ' ';
  out[8] = '\0';
}

void empty_date_text(char* out) {
  const std::uint8_t empty[3] = {kEmptyYear, 0, 0};
  date_out(out, empty);
}

void put_two(char* p, int value) {
  p[0] = static_cast<char>('0' + value / 10 % 10);
  p[1] = static_cast<char>('0' + value % 10);
}

[[noreturn]] void unsupported_justify(int code) {
  disp_err(" Unsupported justify", 200);
  disp_msg(" Value of JUST code", code);
  idleloop(36);
  goodbye(200);
}

// Codes 5 and 6 into out (b characters, already blank).
void justify_number(int code, char* out, const char* src, int b, int decimals) {
  const int n = static_cast<int>(std::strlen(src));
  int period = -1;
  for (int i = n - 1; i >= 0; --i) {
    if (src[i] == cfg.PERIOD) {
      period = i;
      break;
    }
  }
  const int int_end = period >= 0 ? period : n;  // integer part is src[0, int_end)

  char sign = ' ';
  for (int i = n - 1; i >= (period >= 0 ? period + 1 : 0); --i) {
    if (src[i] == '-' || src[i] == '+') {
      sign = src[i];
      break;
    }
  }

  // Last position of the integer digits.
  int last = code == 5 ? b - 2 : b - 1;
  if (decimals != 0) {
    const int dp = code == 5 ? b - decimals - 2 : b - decimals - 1;
    out[dp] = cfg.PERIOD;
    int k = 0;
    if (period >= 0) {
      for (int i = period + 1; i < n && k < decimals; ++i) {
        if (is_digit(src[i])) out[dp + 1 + k++] = src[i];
      }
    }
    while (k < decimals) out[dp + 1 + k++] = '0';
    last = dp - 1;
  }
  const int first = code == 6 ? 1 : 0;  // code 6 keeps position 0 for the sign

  int pos = last;
  int group = 0;
  bool overflow = false;
  for (int i = int_end - 1; i >= 0; --i) {
    const char c = src[i];
    if (!is_digit(c)) {
      if (sign == ' ' && (c == '-' || c == '+')) sign = c;
      continue;
    }
    if (code == 5 && group == 3 && pos > first) {
      out[pos--] = cfg.COMMA;
      group = 0;
    }
    if (pos >= first) {
      out[pos--] = c;
      ++group;
    } else if (c != '0') {
      overflow = true;
    }
  }
  if (overflow) {
    std::memset(out, '*', static_cast<std::size_t>(b));
    return;
  }

  // Leading zeros and separators go; an empty integer part shows one 0.
  int lead = first;
  while (lead <= last && (out[lead] == '0' || out[lead] == cfg.COMMA || out[lead] == ' ')) {
    out[lead++] = ' ';
  }
  if (lead > last) {
    out[last] = '0';
    lead = last;
  }

  bool all_zero = true;
  for (int i = 0; i < b; ++i) {
    if (is_digit(out[i]) && out[i] != '0') all_zero = false;
  }
  if (sign == '+' || (sign == '-' && all_zero)) sign = ' ';
  if (code == 5) {
    out[b - 1] = sign;
  } else if (sign != ' ') {
    out[lead - 1] = sign;  // lead >= 1: position 0 is never a digit
  }
}

// The editing state of one accept call.
struct Edit {
  char* data;
  int type;
  int attr;
  int length;
  int decimals;
  int width;
  char work[kWorkSize];
  int srow, scol;  // where the field starts
  int pos;         // offset of the cursor in the work text
  bool cleared;    // the first key has emptied the field
  bool changed;    // number fields: a key was taken since the last load
  int typed;       // number fields in insert mode: characters since the clear
};

int row_len(const Edit& e) {
  const int w = tk.WINDOW.empty() ? cfg.SCRN_WID + 1 : tk.WINDOW[tk.W_NUM].W;
  const int room = w - e.scol;
  return room > 0 ? room : 1;
}

// A field that does not fit in the rest of its row continues on the next
// row at its start column.
void place(const Edit& e) {
  const int len = row_len(e);
  int rows = e.pos / len;
  int cols = e.pos % len;
  if (cols < 0) {
    cols += len;
    --rows;
  }
  set_crsr(e.srow + rows, e.scol + cols);
}

// Moves the cursor to offset to; on a date it steps over the separators in
// the direction of the move.
void move_to(Edit& e, int to) {
  const int from = e.pos;
  e.pos = to;
  if (e.type == 7 && (e.pos == 2 || e.pos == 5)) e.pos += to < from ? -1 : 1;
  place(e);
}

int start_pos(const Edit& e) { return is_number_type(e.type) ? e.width - 1 : 0; }

void show(Edit& e, int attr) {
  display(e.work, e.srow, e.scol, attr);
  place(e);
}

void load(Edit& e) {
  if (e.type == 7) {
    date_out(e.work, e.data);
  } else {
    justify(e.type, e.work, e.data, e.length, e.decimals);
  }
}

void clear_field(Edit& e) {
  e.pos = start_pos(e);
  e.typed = 0;
  if (e.type == 7) {
    empty_date_text(e.work);
  } else {
    std::memset(e.work, ' ', static_cast<std::size_t>(e.width));
    e.work[e.width] = '\0';
  }
  show(e, e.attr);
  e.cleared = true;
}

void finish(Edit& e) {
  if (e.type == 5) {
    justify(6, e.data, e.work, e.length, e.decimals);
  } else if (e.type == 7) {
    date_in(e.data, e.work);
  } else {
    justify(e.type, e.data, e.work, e.length, e.decimals);
  }
  load(e);
  display(e.work, e.srow, e.scol, cfg.ACC_DISP);
  // A numeric field overtyped to its left end stops at offset -1, which
  // would switch the tracking off for every later field.
  if (cfg.A_TRACK >= 0) cfg.A_TRACK = e.pos > 0 ? e.pos : 0;
}

void show_key(int key, int attr) {
  const char one[2] = {static_cast<char>(key), '\0'};
  display(one, 0, 0, attr);
}

// One typed character; true when it filled the field and the field ended.
bool enter_char(Edit& e, int key) {
  const bool insert = cfg.INS_FLAG != 0;
  const bool number = is_number_type(e.type);
  if (e.type == 8) {
    disp_err("Invalid Justify code", 304);
    disp_msg(" Value of Justify code is", e.type);
    return false;
  }
  if (is_text_type(e.type)) {
    if (insert) {
      std::memmove(e.work + e.pos + 1, e.work + e.pos,
                   static_cast<std::size_t>(e.width - e.pos - 1));
      e.work[e.pos++] = static_cast<char>(key);
      display(e.work, e.srow, e.scol, e.attr);
    } else {
      e.work[e.pos++] = static_cast<char>(key);
      show_key(key, e.attr);
    }
  } else if (e.type == 7) {
    if (!is_digit(key)) {
      disp_err(" Digits 0 thru 9 only", 303);
      return false;
    }
    e.work[e.pos++] = static_cast<char>(key);
    show_key(key, e.attr);
  } else {
    if (e.type == 4 && !is_digit(key)) {
      disp_err(" Digits 0 through 9 only", 301);
      return false;
    }
    if (!is_digit(key) && key != ' ' && key != cfg.COMMA && key != cfg.PERIOD && key != '-' &&
        key != '+') {
      disp_err(" Numeric characters only", 302);
      return false;
    }
    if (insert) {
      if (!e.changed) {
        std::memset(e.work, ' ', static_cast<std::size_t>(e.width));
      } else {
        std::memmove(e.work, e.work + 1, static_cast<std::size_t>(e.pos));
      }
    }
    e.changed = true;
    e.work[e.pos] = static_cast<char>(key);
    if (insert) {
      ++e.typed;
    } else {
      --e.pos;
    }
    display(e.work, e.srow, e.scol, e.attr);
  }

  const bool full = (e.pos >= e.width && (!number || !insert)) || (number && e.typed == e.width) ||
                    (e.pos < 0 && !insert);
  if (full) {
    if (cfg.FLD_FULL != 0 && validate(e.work, e.type, e.length, e.decimals) != 0) {
      tk.INCHAR = 13;
      finish(e);
      return true;
    }
    if (number) {
      if (insert) {
        --e.typed;
      } else {
        ++e.pos;
      }
    } else {
      e.pos = e.width - 1;
    }
    place(e);
    return false;
  }
  if (number) {
    place(e);
  } else {
    const int to = e.pos;
    e.pos = to - 1;
    move_to(e, to);
  }
  return false;
}

}  // namespace

int fld_len(int type, int length, int decimals) {
  if (type == 7) return 8;
  if (type == 5 || type == 6) {
    int width = length + decimals + 1;
    if (length == 0) ++width;
    if (decimals != 0) ++width;
    if (type == 5) width += (length - 1) / 3;
    return width;
  }
  return length;
}

void justify(int code, char* dest, const char* src, int length, int decimals) {
  decimals = clamp_decimals(decimals);
  if (code != 5 && code != 6) decimals = 0;
  if (length < 0 || (length == 0 && decimals == 0)) {
    dest[0] = '\0';
    return;
  }
  int b = length;
  if (is_text_type(code)) {
    if (b > kMaxText) b = kMaxText;
  } else if (b > kMaxDigits) {
    b = kMaxDigits;
  }
  if (code == 5 || code == 6) b = fld_len(code, b, decimals);
  // A negative code is no more a field type than one above 8.
  if (code > 8 || code < 0) unsupported_justify(code);

  if (code == 7) {
    char text[9];
    date_out(text, src);
    std::memcpy(dest, text, sizeof text);
    return;
  }

  // Built apart from dest, so that dest and src may be the same buffer.
  char out[kWorkSize];
  std::memset(out, ' ', static_cast<std::size_t>(b));
  const int n = static_cast<int>(std::strlen(src));
  switch (code) {
    case 0:
    case 3: {
      int skip = 0;
      while (src[skip] == ' ') ++skip;
      for (int i = 0; i < b && skip + i < n; ++i) out[i] = src[skip + i];
      if (code == 3) {
        int trailing = 0;
        while (trailing < b && out[b - 1 - trailing] == ' ') ++trailing;
        // An odd blank goes to the left side.
        const int shift = trailing - trailing / 2;
        std::memmove(out + shift, out, static_cast<std::size_t>(b - shift));
        std::memset(out, ' ', static_cast<std::size_t>(shift));
      }
      break;
    }
    case 1: {
      int len = n;
      while (len > 0 && src[len - 1] == ' ') --len;
      const int from = len > b ? len - b : 0;
      std::memcpy(out + b - (len - from), src + from, static_cast<std::size_t>(len - from));
      break;
    }
    case 2: std::memcpy(out, src, static_cast<std::size_t>(n < b ? n : b)); break;
    case 4:
    case 8: {
      int pos = b - 1;
      for (int i = n - 1; i >= 0 && pos >= 0; --i) {
        if (is_digit(src[i])) out[pos--] = src[i];
      }
      for (int i = 0; i < b - 1 && (out[i] == '0' || out[i] == ' '); ++i) out[i] = ' ';
      if (out[b - 1] == ' ') out[b - 1] = '0';
      break;
    }
    default:  // 5 and 6
      justify_number(code, out, src, b, decimals);
      break;
  }
  std::memcpy(dest, out, static_cast<std::size_t>(b));
  dest[b] = '\0';
}

int validate(char* text, int type, int length, int decimals) {
  (void)decimals;
  if (is_text_type(type)) return 1;
  if (type == 7) {
    if (text[0] == ' ') text[0] = '0';
    char t[9];
    date_copy(t, text);
    bool empty = true;
    for (int i : {0, 1, 3, 4, 6, 7}) {
      if (t[i] != '0') empty = false;
    }
    if (empty) return 1;
    const DateOrder o = date_order();
    const int month = two_digits(t + o.month);
    const int day = two_digits(t + o.day);
    const int year = two_digits(t + o.year);
    bool ok = month >= 1 && month <= 12 && day >= 1 && day <= 31;
    if (ok && day == 31) {
      ok = month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 ||
           month == 12;
    }
    if (ok && month == 2 && day == 30) ok = false;
    if (ok && month == 2 && day == 29) ok = year % 4 == 0 && (year != 0 || cfg.D_20XX != 0);
    if (ok) return 1;
    disp_err(" Invalid date", 340);
    if (text[0] == '0' && cfg.D_FORMAT != 'I') text[0] = ' ';
    return 0;
  }
  const char* end = std::strrchr(text, cfg.PERIOD);
  if (end == nullptr) end = text + std::strlen(text);
  int digits = 0;
  bool leading = true;
  for (const char* p = text; p < end; ++p) {
    if (!is_digit(*p)) continue;
    if (leading && *p == '0') continue;
    leading = false;
    ++digits;
  }
  if (digits > length) {
    disp_err(" The number is too big", 341);
    return 0;
  }
  return 1;
}

int isendch(const char* text, int key, int attr) {
  if (key == 13) return 1;
  if (is_graphic(key)) return 0;
  int word = -1;
  if (key >= 0 && key < 32) {
    word = key / 16;
  } else if (key >= 127 && key <= 176) {
    word = (key - 96) / 16;
  } else if (key > 176) {
    word = (key - 128) / 16;
  }
  if (word >= 0 && word < 8 && ((cfg.KEYMATCH[word] >> (key % 16)) & 1) != 0) return 1;
  switch (key) {
    case 27: top_spot(0); return -1;
    case 168: {
      const int shown = helpscrn(text);
      if (!tk.WINDOW.empty()) set_clr(tk.WINDOW[tk.W_NUM].CODE, attr);
      return shown;
    }
    case 169: return -1;
    case 177: return 1;
    default: break;
  }
  if (key >= 170 && key <= 176) {
    struct Refusal {
      const char* text;
      int number;
    };
    static constexpr Refusal kRefusals[] = {
        {" Search facility not active", 310},  // F3
        {" Move facility not active", 311},    // F4
        {" Record insert not active", 312},    // F5
        {" Record delete not active", 313},    // F6
        {" Zoom facility not active", 314},    // F7
        {" Amend facility not active", 315},   // F8
        {" Key Change not active", 316},       // F9
    };
    static_assert(sizeof kRefusals / sizeof kRefusals[0] == 7);
    disp_err(kRefusals[key - 170].text, kRefusals[key - 170].number);
    return -1;
  }
  return 0;
}

void date_out(char* text, const void* date) {
  const auto* rec = static_cast<const std::uint8_t*>(date);
  int year = static_cast<std::int8_t>(rec[0]);
  while (year > 19) year -= 100;
  if (year < -80) year += 100;
  int first = rec[1] % 100;  // a stray month or day byte still gives two digits
  int second = rec[2] % 100;
  int third = year + 80;
  if (cfg.D_FORMAT != 'U') {
    const int t = first;
    first = second;
    second = t;
  }
  if (cfg.D_FORMAT == 'I') {
    const int t = first;
    first = third;
    third = t;
  }
  put_two(text, first);
  text[2] = cfg.D_PUNCT;
  put_two(text + 3, second);
  text[5] = cfg.D_PUNCT;
  put_two(text + 6, third);
  text[8] = '\0';
  if (cfg.D_FORMAT != 'I' && text[0] == '0') text[0] = ' ';
}

void date_in(void* date, const char* text) {
  auto* rec = static_cast<std::uint8_t*>(date);
  char t[9];
  date_copy(t, text);
  char empty[9];
  empty_date_text(empty);
  if (std::memcmp(t, empty, 8) == 0) {
    rec[0] = kEmptyYear;
    rec[1] = 0;
    rec[2] = 0;
    return;
  }
  const DateOrder o = date_order();
  const int year = two_digits(t + o.year);
  rec[0] = static_cast<std::uint8_t>(year < cfg.D_20XX ? year + 20 : year - 80);
  rec[1] = static_cast<std::uint8_t>(two_digits(t + o.month));
  rec[2] = static_cast<std::uint8_t>(two_digits(t + o.day));
}

namespace {
int edit_field(char* data, int type, int attr, int length, int decimals);
}  // namespace

int accept(char* data, int type, int attr, int length, int decimals) {
  const int result = edit_field(data, type, attr, length, decimals);
  // A paste feeds the field it lands in and no other: once the field has
  // ended, by the paste filling it or by a line end in it, the rest goes.
  if (tk.paste != 0) pc::machine().drop_paste(tk.paste, false);
  tk.paste = 0;
  return result;
}

namespace {

int edit_field(char* data, int type, int attr, int length, int decimals) {
  if (type == 7) {
    length = 8;
    decimals = 0;
  }
  decimals = clamp_decimals(decimals);
  // Decimals mean nothing outside the two decimal types; kept, they would
  // let a zero-length whole-number field through with no room to edit in.
  if (type != 5 && type != 6) decimals = 0;
  if (is_text_type(type)) {
    if (length > kMaxText) length = kMaxText;
  } else if (length > kMaxDigits) {
    length = kMaxDigits;
  }
  if (length < 0 || (length == 0 && decimals == 0) || data == nullptr) {
    disp_err(" Parameter error on accept", 300);
    read_kb();
    return -1;
  }

  Edit e{};
  e.data = data;
  e.type = type;
  e.attr = attr;
  e.length = length;
  e.decimals = decimals;
  e.width = fld_len(type, length, decimals);
  e.srow = tk.CURSOR.X;
  e.scol = tk.CURSOR.Y;
  load(e);
  display(e.work, 0, 0, attr);
  e.pos = start_pos(e);
  if (cfg.A_TRACK >= 0 && cfg.A_TRACK < e.width) e.pos = cfg.A_TRACK;
  place(e);

  for (;;) {
    scrnsave(0);
    tk.paste_into_field = true;
    const int key = grabchar() & 0xFF;
    if (!e.cleared && key < 127 && key != 13 && key != 27 && key != 22) clear_field(e);

    if ((key >= 32 && key <= 126) || (is_text_type(type) && is_graphic(key))) {
      if (enter_char(e, key)) return 0;
      continue;
    }
    if (is_graphic(key)) {
      disp_err("Graphic char entry not allowed", 307);
      continue;
    }

    int end = isendch(e.work, key, attr);
    e.changed = true;
    switch (key) {
      case 4:  // Right
        if (e.pos + 1 < e.width) {
          move_to(e, e.pos + 1);
          end = 0;
        }
        break;
      case 19:  // Left
        if (e.pos != 0) {
          move_to(e, e.pos - 1);
          end = 0;
        }
        break;
      case 8:  // Backspace
        if (type == 7) {
          if (e.pos != 0) {
            move_to(e, e.pos - 1);
            end = 0;
          }
        } else if (e.pos != 0) {
          end = 0;
          --e.pos;
          --e.typed;
          std::memmove(e.work + e.pos, e.work + e.pos + 1,
                       static_cast<std::size_t>(e.width - e.pos - 1));
          e.work[e.width - 1] = ' ';
          show(e, attr);
        }
        break;
      case 9:  // Tab
        if (e.pos + 1 < e.width) end = 0;
        move_to(e, e.pos + 4 < e.width ? e.pos + 4 : e.width - 1);
        break;
      case 11:  // Shift+Tab
        if (e.pos != 0) end = 0;
        move_to(e, e.pos < 4 ? 0 : e.pos - 4);
        break;
      case 20:  // Ctrl+Backspace
        clear_field(e);
        break;
      case 22:  // Ins
        cfg.INS_FLAG = cfg.INS_FLAG != 0 ? 0 : 1;
        top_spot(2);
        break;
      case 7:  // Del
        if (type != 7) {
          if (is_number_type(type)) {
            if (e.work[e.pos] != ' ') ++e.typed;
            std::memmove(e.work + 1, e.work, static_cast<std::size_t>(e.pos));
            e.work[0] = ' ';
          } else {
            std::memmove(e.work + e.pos, e.work + e.pos + 1,
                         static_cast<std::size_t>(e.width - e.pos - 1));
            e.work[e.width - 1] = ' ';
          }
        }
        show(e, attr);
        break;
      case 10:   // Ctrl+Enter
      case 169:  // F2
        load(e);
        e.pos = start_pos(e);
        if (is_number_type(type)) {
          e.changed = false;
          e.typed = 0;
        }
        if (key == 10 && end == 1) {
          display(e.work, e.srow, e.scol, cfg.ACC_DISP);
          return 1;
        }
        show(e, attr);
        break;
      default:
        if (tk.INCHAR == 0) return -1;
        if (end == 0) disp_err("Invalid function key", 305);
        break;
    }

    if (end == 1 && validate(e.work, type, length, decimals) != 0) {
      finish(e);
      if (tk.D_MSG != 0) disp_msg("", 0);
      return tk.INCHAR == 13 ? 0 : 1;
    }
  }
}

}  // namespace
