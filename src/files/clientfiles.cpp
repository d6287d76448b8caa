// Client data files: the names built from the client file code, the two-line
// record layout, the four client files and the assumptions loader.

#include <fcntl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "files/fileio.h"
#include "files/files.h"
#include "record/reading.h"
#include "record/record.h"
#include "toolkit/toolkit.h"

namespace {

constexpr char kDefaultAssumptions[] = "XXXX14";
constexpr int kAssumptionsCapacity = 200;
constexpr int kIncomeCapacity = 350;
constexpr int kFundsCapacity = 440;
constexpr int kWhatIfCapacity = 260;

// Where field fld_num (from 1) of a record text starts and how long it is.
// The text ends at its NUL, or at the line end when it carries one: the line
// end never belongs to a field, even to a last field without its '|'.
void field_span(const char* from_rec, int fld_num, const char*& start, std::size_t& len) {
  const char* p = from_rec;
  for (int i = 1; i < fld_num && *p != '\0'; ++i) {
    while (*p != '\0' && *p != '|') ++p;
    if (*p == '|') ++p;
  }
  const char* q = p;
  while (*q != '\0' && *q != '|') ++q;
  // A CR LF (or lone LF) closing the text is the line end, not field text.
  const char* end = q;
  if (*q == '\0') {
    if (end > p && end[-1] == '\n') --end;
    if (end > p && end[-1] == '\r') --end;
  }
  start = p;
  len = static_cast<std::size_t>(end - p);
}

// Reads one line, line end included, however long it is, so nothing of it is
// left to be read as the next line. False at end of file with nothing read.
bool read_line(std::FILE* f, std::string& line) {
  line.clear();
  int c;
  while ((c = std::getc(f)) != EOF) {
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

constexpr FieldRef kIncomeFields[] = {
    field_ref(rec.age),    field_ref(rec.ss),    field_ref(rec.sage),  field_ref(rec.sss),
    field_ref(rec.sal),    field_ref(rec.self),  field_ref(rec.ssal),  field_ref(rec.sself),
    field_ref(rec.inadj),  field_ref(rec.exemp), field_ref(rec.ided),  field_ref(rec.blind),
    field_ref(rec.sblind), field_ref(rec.othrt), field_ref(rec.cred),  field_ref(rec.othrn),
    field_ref(rec.state),  field_ref(rec.saved), field_ref(rec.nwork), field_ref(rec.snwork),
};
static_assert(std::size(kIncomeFields) == 20);

constexpr FieldRef kFundFields[] = {
    field_ref(rec.pension),  field_ref(rec.lump),     field_ref(rec.psbal),
    field_ref(rec.pscont),   field_ref(rec.defbal),   field_ref(rec.defcont),
    field_ref(rec.selbal),   field_ref(rec.selcont),  field_ref(rec.thrbal),
    field_ref(rec.thrcont),  field_ref(rec.taxbal),   field_ref(rec.taxcont),
    field_ref(rec.accum),    field_ref(rec.othin),    field_ref(rec.othyrs),
    field_ref(rec.spension), field_ref(rec.slump),    field_ref(rec.spsbal),
    field_ref(rec.spscont),  field_ref(rec.sdefbal),  field_ref(rec.sdefcont),
    field_ref(rec.sselbal),  field_ref(rec.sselcont), field_ref(rec.sthrbal),
    field_ref(rec.sthrcont), field_ref(rec.staxbal),  field_ref(rec.staxcont),
    field_ref(rec.saccum),   field_ref(rec.sothin),   field_ref(rec.sothyrs),
    field_ref(rec.estate),   field_ref(rec.agee1),    field_ref(rec.agee2),
};
static_assert(std::size(kFundFields) == 33);

constexpr FieldRef kWhatIfFields[] = {
    field_ref(rec.need5),  field_ref(rec.spend),   field_ref(rec.confid),  field_ref(rec.retyrs),
    field_ref(rec.invret), field_ref(rec.inflate), field_ref(rec.invret1), field_ref(rec.addtl),
    field_ref(rec.agee1),  field_ref(rec.agee2),   field_ref(rec.addtl1),  field_ref(rec.addtl2),
    field_ref(rec.cola),   field_ref(rec.scola),   field_ref(rec.estate),
};
static_assert(std::size(kWhatIfFields) == 15);

constexpr FieldRef kAssumptionFields[] = {
    field_ref(rec.spend),   field_ref(rec.confid),  field_ref(rec.retyrs), field_ref(rec.invret),
    field_ref(rec.inflate), field_ref(rec.invret1), field_ref(rec.cola),   field_ref(rec.scola),
};
static_assert(std::size(kAssumptionFields) == 8);

template <std::size_t N>
int count_of(const FieldRef (&)[N]) {
  return static_cast<int>(N);
}

void show_save_failure(const char* name) {
  std::string text = "Cannot save ";
  text += name;
  disp_err(text.c_str(), kMsgCannotSave);
}

}  // namespace

bool client_code_usable(const char* code) {
  return code != nullptr && std::strchr(code, '/') == nullptr;
}

std::string client_code_shown(const char* code) {
  std::string shown(code, ::strnlen(code, sizeof rec.namee));
  strup(shown.data());
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

void strup(char* string) {
  for (char* p = string; *p != '\0'; ++p) {
    *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  }
}

void appndstr(const char* string1, char* string2) {
  char* end = string2 + std::strlen(string2);
  while ((*end++ = *string1++) != '\0') {
  }
}

char* strfld(const char* from_rec, int fld_num, char* to_str) {
  const char* start;
  std::size_t len;
  field_span(from_rec, fld_num, start, len);
  std::memcpy(to_str, start, len);
  to_str[len] = '\0';
  return to_str;
}

void filenam() {
  strup(rec.namee);
  FilesState& s = files_state;
  char* const targets[] = {s.vfile, s.vfile1, s.vfile2, s.vfile3};
  static_assert(std::size(targets) == std::size(files_io::kClientSuffixes));
  for (std::size_t i = 0; i < std::size(targets); ++i) {
    char strg1[10];
    char strg2[10];
    set_field(strg2, rec.namee);
    set_field(strg1, files_io::kClientSuffixes[i]);
    appndstr(strg1, strg2);  // 4 + 2 characters always fit in 10
    std::strcpy(targets[i], strg2);
  }
  // The assumptions loader tries the client's own assumptions file first,
  // so the assumptions typed on the form are the ones the plan uses.
  set_field(s.vfile14, s.vfile3);
  label_printouts();
}

void header(const char* hname) {
  if (files_state.sfile != nullptr) std::fprintf(files_state.sfile, "%s FILE \n", hname);
}

bool load_record(const char* name, int capacity, const FieldRef* fields, int count) {
  // Lines are read whole whatever the capacity (20 for the header): a line
  // longer than its capacity keeps its first fields and ignores the rest,
  // and nothing of it is read again as the next line.
  (void)capacity;
  files_state.sfile = files_io::open_regular(name, O_RDONLY, "r");
  if (files_state.sfile == nullptr) return false;
  std::string head, line;
  const bool have_header = read_line(files_state.sfile, head);
  const bool have_record = have_header && read_line(files_state.sfile, line);
  std::fclose(files_state.sfile);
  files_state.sfile = nullptr;
  // A file without a record line gives nothing to load: as if it could not
  // be opened.
  if (!have_record) return false;

  for (int n = 1; n <= count; ++n) {
    const FieldRef& f = fields[n - 1];
    if (f.text == nullptr || f.size == 0) continue;
    const char* start;
    std::size_t len;
    field_span(line.c_str(), n, start, len);
    // A text longer than its field (a file edited by hand) is cut to it.
    if (len > f.size - 1) len = f.size - 1;
    std::memcpy(f.text, start, len);
    f.text[len] = '\0';
  }
  return true;
}

bool save_record(const char* name, const FieldRef* fields, int count) {
  std::string line;
  for (int n = 0; n < count; ++n) {
    const FieldRef& f = fields[n];
    const std::size_t len = f.text != nullptr ? strnlen(f.text, f.size) : 0;
    for (std::size_t i = 0; i < len; ++i) {
      // A '|' would split the field in two when read back, a line end would
      // cut the record line short.
      const char c = f.text[i];
      line.push_back(c == '|' || c == '\n' ? ' ' : c);
    }
    line.push_back('|');
  }
  line.push_back('\n');

  // Written beside the old file and renamed over it, so a crash, a kill or
  // a full disk leaves the old file or the new one, never a part of either.
  std::string tmp;
  files_state.sfile = files_io::create_temp(name, tmp);
  if (files_state.sfile == nullptr) {
    show_save_failure(name);
    return false;
  }
  header(rec.namee);
  std::fputs(line.c_str(), files_state.sfile);  // a failed write leaves the error flag
  std::FILE* f = files_state.sfile;
  files_state.sfile = nullptr;
  if (!files_io::commit_temp(f, tmp, name)) {
    show_save_failure(name);
    return false;
  }
  return true;
}

bool load_income() {
  return load_record(files_state.vfile, kIncomeCapacity, kIncomeFields, count_of(kIncomeFields));
}
bool save_income() {
  return save_record(files_state.vfile, kIncomeFields, count_of(kIncomeFields));
}

bool load_funds() {
  return load_record(files_state.vfile1, kFundsCapacity, kFundFields, count_of(kFundFields));
}
bool save_funds() { return save_record(files_state.vfile1, kFundFields, count_of(kFundFields)); }

bool load_whatif() {
  return load_record(files_state.vfile2, kWhatIfCapacity, kWhatIfFields, count_of(kWhatIfFields));
}
bool save_whatif() {
  return save_record(files_state.vfile2, kWhatIfFields, count_of(kWhatIfFields));
}

bool save_assumptions() {
  return save_record(files_state.vfile3, kAssumptionFields, count_of(kAssumptionFields));
}

void retrieve() {
  const int n = count_of(kAssumptionFields);
  if (load_record(files_state.vfile14, kAssumptionsCapacity, kAssumptionFields, n)) return;
  if (load_record(kDefaultAssumptions, kAssumptionsCapacity, kAssumptionFields, n)) return;
  set_defaults(rec, &Record::spend, &Record::confid, &Record::retyrs, &Record::invret,
               &Record::inflate, &Record::invret1, &Record::cola, &Record::scola);
}

Record rec;

void reset_record() { rec = Record{}; }
