// The field editor: shows a field at the cursor, edits it key by key in
// insert or overwrite mode, checks each typed character against the field
// type, and stores the reformatted result back into the caller's buffer.
// Each pass of its key loop hands the key to the handler of its group.
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/pc.h"
#include "toolkit/field_types.h"
#include "toolkit/toolkit.h"

namespace {

using field::clamp_decimals;
using field::empty_date_text;
using field::has_decimals;
using field::is_digit;
using field::is_graphic;
using field::is_number_type;
using field::is_text_type;
using field::kMaxDigits;
using field::kMaxText;
using field::kWorkSize;

// What isendch makes of a key.
constexpr int kEndsField = 1;
constexpr int kEditingKey = 0;
constexpr int kDealtWith = -1;

// Results of accept.
constexpr int kEndedByEnter = 0;  // Enter, or the field filled up
constexpr int kEndedByKey = 1;    // any other end key
constexpr int kNotEdited = -1;    // a parameter error or an untranslated key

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
  if (e.type == kFieldDate && (e.pos == 2 || e.pos == 5)) e.pos += to < from ? -1 : 1;
  place(e);
}

int start_pos(const Edit& e) { return is_number_type(e.type) ? e.width - 1 : 0; }

void show(Edit& e, int attr) {
  display(e.work, e.srow, e.scol, attr);
  place(e);
}

void load(Edit& e) {
  if (e.type == kFieldDate) {
    date_out(e.work, e.data);
  } else {
    justify(e.type, e.work, e.data, e.length, e.decimals);
  }
}

void clear_field(Edit& e) {
  e.pos = start_pos(e);
  e.typed = 0;
  if (e.type == kFieldDate) {
    empty_date_text(e.work);
  } else {
    std::memset(e.work, ' ', static_cast<std::size_t>(e.width));
    e.work[e.width] = '\0';
  }
  show(e, e.attr);
  e.cleared = true;
}

void finish(Edit& e) {
  if (e.type == kFieldGrouped) {
    justify(kFieldSigned, e.data, e.work, e.length, e.decimals);
  } else if (e.type == kFieldDate) {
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

// --- Characters -----------------------------------------------------------------

void type_text(Edit& e, int key) {
  if (cfg.INS_FLAG != 0) {
    std::memmove(e.work + e.pos + 1, e.work + e.pos, static_cast<std::size_t>(e.width - e.pos - 1));
    e.work[e.pos++] = static_cast<char>(key);
    display(e.work, e.srow, e.scol, e.attr);
  } else {
    e.work[e.pos++] = static_cast<char>(key);
    show_key(key, e.attr);
  }
}

// False when the key is refused.
bool type_date(Edit& e, int key) {
  if (!is_digit(key)) {
    disp_err(" Digits 0 thru 9 only", kMsgDateDigitsOnly);
    return false;
  }
  e.work[e.pos++] = static_cast<char>(key);
  show_key(key, e.attr);
  return true;
}

// Numbers come in from the right: in insert mode what stands before the
// cursor moves left, in overwrite mode the cursor does. False when refused.
bool type_number(Edit& e, int key) {
  const bool insert = cfg.INS_FLAG != 0;
  if (e.type == kFieldWhole && !is_digit(key)) {
    disp_err(" Digits 0 through 9 only", kMsgDigitsOnly);
    return false;
  }
  if (!is_digit(key) && key != ' ' && key != cfg.COMMA && key != cfg.PERIOD && key != '-' &&
      key != '+') {
    disp_err(" Numeric characters only", kMsgNumericOnly);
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
  return true;
}

// After a character was taken: a full field ends by itself when it may and
// is valid, else steps back; true when it ended.
bool after_char(Edit& e) {
  const bool insert = cfg.INS_FLAG != 0;
  const bool number = is_number_type(e.type);
  const bool full = (e.pos >= e.width && (!number || !insert)) || (number && e.typed == e.width) ||
                    (e.pos < 0 && !insert);
  if (full) {
    if (cfg.FLD_FULL != 0 && validate(e.work, e.type, e.length, e.decimals) != 0) {
      tk.INCHAR = kKeyEnter;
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

// One typed character; true when it filled the field and the field ended.
bool character_key(Edit& e, int key) {
  if (e.type == kFieldNoEntry) {
    disp_err("Invalid Justify code", kMsgInvalidJustify);
    disp_msg(" Value of Justify code is", e.type);
    return false;
  }
  if (is_text_type(e.type)) {
    type_text(e, key);
  } else if (e.type == kFieldDate) {
    if (!type_date(e, key)) return false;
  } else if (!type_number(e, key)) {
    return false;
  }
  return after_char(e);
}

// --- Control keys: each handler may clear the end flag ---------------------------

void cursor_key(Edit& e, int key, int& end) {
  switch (key) {
    case kKeyRight:
      if (e.pos + 1 < e.width) {
        move_to(e, e.pos + 1);
        end = kEditingKey;
      }
      break;
    case kKeyLeft:
      if (e.pos != 0) {
        move_to(e, e.pos - 1);
        end = kEditingKey;
      }
      break;
    case kKeyTab:
      if (e.pos + 1 < e.width) end = kEditingKey;
      move_to(e, e.pos + 4 < e.width ? e.pos + 4 : e.width - 1);
      break;
    case kKeyShiftTab:
      if (e.pos != 0) end = kEditingKey;
      move_to(e, e.pos < 4 ? 0 : e.pos - 4);
      break;
    default: break;
  }
}

void delete_key(Edit& e, int key, int& end) {
  switch (key) {
    case kKeyBksp:
      if (e.type == kFieldDate) {
        cursor_key(e, kKeyLeft, end);
      } else if (e.pos != 0) {
        end = kEditingKey;
        --e.pos;
        --e.typed;
        std::memmove(e.work + e.pos, e.work + e.pos + 1,
                     static_cast<std::size_t>(e.width - e.pos - 1));
        e.work[e.width - 1] = ' ';
        show(e, e.attr);
      }
      break;
    case kKeyDel:
      if (is_number_type(e.type)) {
        if (e.work[e.pos] != ' ') ++e.typed;
        std::memmove(e.work + 1, e.work, static_cast<std::size_t>(e.pos));
        e.work[0] = ' ';
      } else if (e.type != kFieldDate) {
        std::memmove(e.work + e.pos, e.work + e.pos + 1,
                     static_cast<std::size_t>(e.width - e.pos - 1));
        e.work[e.width - 1] = ' ';
      }
      show(e, e.attr);
      break;
    case kKeyCtrlBksp: clear_field(e); break;
    default: break;
  }
}

void insert_key() {
  cfg.INS_FLAG = cfg.INS_FLAG != 0 ? 0 : 1;
  top_spot(2);
}

// F2 and Ctrl+Enter: the field as it came; Ctrl+Enter as an end key ends it
// unchanged (true).
bool undo_key(Edit& e, int key, int end) {
  load(e);
  e.pos = start_pos(e);
  if (is_number_type(e.type)) {
    e.changed = false;
    e.typed = 0;
  }
  if (key == kKeyCtrlEnter && end == kEndsField) {
    display(e.work, e.srow, e.scol, cfg.ACC_DISP);
    return true;
  }
  show(e, e.attr);
  return false;
}

// A control key: accept's result when it ends the field, else nothing.
std::optional<int> control_key(Edit& e, int key) {
  int end = isendch(e.work, key, e.attr);
  e.changed = true;
  switch (key) {
    case kKeyRight:
    case kKeyLeft:
    case kKeyTab:
    case kKeyShiftTab: cursor_key(e, key, end); break;
    case kKeyBksp:
    case kKeyDel:
    case kKeyCtrlBksp: delete_key(e, key, end); break;
    case kKeyIns: insert_key(); break;
    case kKeyCtrlEnter:
    case kKeyF2:
      if (undo_key(e, key, end)) return kEndedByKey;
      break;
    default:
      if (tk.INCHAR == kKeyNone) return kNotEdited;
      if (end == kEditingKey) disp_err("Invalid function key", kMsgInvalidFunctionKey);
      break;
  }
  if (end == kEndsField && validate(e.work, e.type, e.length, e.decimals) != 0) {
    finish(e);
    if (tk.D_MSG != 0) disp_msg("", kMsgClear);
    return tk.INCHAR == kKeyEnter ? kEndedByEnter : kEndedByKey;
  }
  return std::nullopt;
}

// --- The field and its key loop --------------------------------------------------

// The field's parameters brought into range and its first display; false
// after a parameter error.
bool open_field(Edit& e, char* data, int type, int attr, int length, int decimals) {
  if (type == kFieldDate) {
    length = 8;
    decimals = 0;
  }
  decimals = clamp_decimals(decimals);
  // Decimals mean nothing outside the two decimal types; kept, they would
  // let a zero-length whole-number field through with no room to edit in.
  if (!has_decimals(type)) decimals = 0;
  if (is_text_type(type)) {
    if (length > kMaxText) length = kMaxText;
  } else if (length > kMaxDigits) {
    length = kMaxDigits;
  }
  if (length < 0 || (length == 0 && decimals == 0) || data == nullptr) {
    disp_err(" Parameter error on accept", kMsgAcceptParameters);
    read_kb();
    return false;
  }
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
  return true;
}

// The next key for the field. The first key empties the field, unless it
// is Enter, Esc, Ins or one of the toolkit's own codes.
int field_key(Edit& e) {
  scrnsave(0);
  tk.paste_into_field = true;
  const int key = grabchar() & 0xFF;
  if (!e.cleared && key < 127 && key != kKeyEnter && key != kKeyEsc && key != kKeyIns) {
    clear_field(e);
  }
  return key;
}

int edit_field(char* data, int type, int attr, int length, int decimals) {
  Edit e{};
  if (!open_field(e, data, type, attr, length, decimals)) return kNotEdited;
  for (;;) {
    const int key = field_key(e);
    if ((key >= ' ' && key <= '~') || (is_text_type(type) && is_graphic(key))) {
      if (character_key(e, key)) return kEndedByEnter;
    } else if (is_graphic(key)) {
      disp_err("Graphic char entry not allowed", kMsgGraphicRefused);
    } else if (const std::optional<int> result = control_key(e, key)) {
      return *result;
    }
  }
}

}  // namespace

int isendch(const char* text, int key, int attr) {
  if (key == kKeyEnter) return kEndsField;
  if (is_graphic(key)) return kEditingKey;
  if (in_key_set(cfg.KEYMATCH, key)) return kEndsField;
  switch (key) {
    case kKeyEsc: top_spot(0); return kDealtWith;
    case kKeyF1: {
      const int shown = helpscrn(text);
      if (!tk.WINDOW.empty()) set_clr(tk.WINDOW[tk.W_NUM].CODE, attr);
      return shown;
    }
    case kKeyF2: return kDealtWith;
    case kKeyF10: return kEndsField;
    default: break;
  }
  if (key >= kKeyF3 && key <= kKeyF9) {
    struct Refusal {
      const char* text;
      int number;
    };
    static constexpr Refusal kRefusals[] = {
        {" Search facility not active", kMsgSearchInactive},  // F3
        {" Move facility not active", kMsgMoveInactive},      // F4
        {" Record insert not active", kMsgInsertInactive},    // F5
        {" Record delete not active", kMsgDeleteInactive},    // F6
        {" Zoom facility not active", kMsgZoomInactive},      // F7
        {" Amend facility not active", kMsgAmendInactive},    // F8
        {" Key Change not active", kMsgKeyChangeInactive},    // F9
    };
    static_assert(sizeof kRefusals / sizeof kRefusals[0] == kKeyF9 - kKeyF3 + 1);
    disp_err(kRefusals[key - kKeyF3].text, kRefusals[key - kKeyF3].number);
    return kDealtWith;
  }
  return kEditingKey;
}

int accept(char* data, int type, int attr, int length, int decimals) {
  const int result = edit_field(data, type, attr, length, decimals);
  // A paste feeds the field it lands in and no other: once the field has
  // ended, by the paste filling it or by a line end in it, the rest goes.
  if (tk.paste != 0) pc::machine().drop_paste(tk.paste, false);
  tk.paste = 0;
  return result;
}
