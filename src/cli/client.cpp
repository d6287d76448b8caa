#include "cli/client.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "cli/command.h"
#include "files/fileio.h"
#include "files/files.h"
#include "record/reading.h"
#include "screens/screens.h"

namespace {

// The four client files' suffixes, in the order of files_io::kClientSuffixes.
enum Suffix { kIncome, kFunds, kWhatIf, kAssumptions };

std::string file_name(const std::string& code, Suffix s) {
  return code + files_io::kClientSuffixes[s];
}

// How a file may differ from one the program wrote.
enum Allow { kNothing = 0, kMissing = 1, kShortRecord = 2 };

// Reads one file into r. A file that is there but is not as the program
// writes it is refused: its plan would not be the one the adviser saved.
// False only for a missing file when that is allowed.
bool read_file(const std::string& path, const char* what, const FileLayout& layout, Record& r,
               int allow = kNothing) {
  const FileRead got = read_client_file(path.c_str(), layout, r);
  if (got.loaded && (got.fault.empty() || (got.short_record && (allow & kShortRecord) != 0))) {
    return true;
  }
  const bool missing_ok = (allow & kMissing) != 0;
  if (got.missing && missing_ok) return false;
  throw CliError(kExitNoFiles, path + " (" + what + "): " + got.fault);
}

}  // namespace

std::string code_fault(const std::string& text) {
  if (text.empty()) return "a client file code is one to four characters, not empty";
  if (text.find('/') != std::string::npos) {
    return "'" + text + "' holds a '/': a client file code names no folder";
  }
  if (text.size() > 4) return "'" + text + "' is longer than four characters";
  return {};
}

// "ab" becomes "AB" and two blanks. A longer text would be cut without a word, so code_fault has
// to pass it first.
std::string file_code(const std::string& argument) {
  std::string code = argument;
  for (char& c : code) c = ascii_upper(c);
  code.resize(sizeof Record::namee - 1, ' ');
  return code;
}

void check_folder(const std::string& folder) {
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) throw CliError(kExitNoFiles, folder + ": " + std::strerror(errno));
  ::closedir(d);
}

std::string path_in(const std::string& folder, const std::string& name) {
  if (folder == ".") return name;
  // The folder must not be empty, since back() needs a character; "plans" and "plans/" give the
  // same name.
  return folder + (folder.back() == '/' ? "" : "/") + name;
}

Record load_saved_record(const std::string& folder, const std::string& code) {
  Record r;  // the record of a fresh program run
  set_field(r.namee, code.c_str());

  read_file(path_in(folder, file_name(code, kIncome)), "income and tax", kIncomeLayout, r);
  // The income form walked with every field kept: passing the two answers
  // sets the exemption flags from them, and leaving the form without a
  // spouse age sets the spouse's entries back (the flags stay).
  r.slflag = is_yes(r.ss) ? 1 : 0;
  r.sslflag = is_yes(r.sss) ? 1 : 0;
  spouse_income_reset(r);

  read_file(path_in(folder, file_name(code, kFunds)), "retirement funds", kFundLayout, r);
  // The fund form walked the same way: an unset retirement age comes back
  // as 65, the spouse's column only for a spouse age above 0; without a
  // spouse age none of the spouse's funds count. The estate question is
  // answered y and the estate kept as saved.
  unset_age_default(r.agee1);
  if (field_value(r.sage) > 0) unset_age_default(r.agee2);
  if (!age_given(r.sage)) spouse_fund_reset(r);

  // The assumptions: the client's own file, else the default file, else the
  // built-in defaults. Only a file that is not there is passed over.
  // The default file is prepared by hand, and one with fewer fields than
  // eight leaves the rest empty, as the program reads it.
  if (!read_file(path_in(folder, file_name(code, kAssumptions)), "assumptions", kAssumptionsLayout,
                 r, kMissing) &&
      !read_file(path_in(folder, kDefaultAssumptions), "default assumptions", kAssumptionsLayout, r,
                 kMissing | kShortRecord)) {
    assumption_defaults(r);
  }
  return r;
}

std::optional<Record> find_whatif_record(const std::string& folder, const std::string& code,
                                         const Record& saved) {
  Record r = saved;
  // The phase starts the spendable income change and the contribution
  // changes at 0 before the prior data is loaded over them.
  set_defaults(r, &Record::need5, &Record::addtl, &Record::addtl1, &Record::addtl2);
  if (!read_file(path_in(folder, file_name(code, kWhatIf)), "what-if", kWhatIfLayout, r,
                 kMissing)) {
    return std::nullopt;
  }
  return r;
}

Record load_whatif_record(const std::string& folder, const std::string& code, const Record& saved) {
  std::optional<Record> r = find_whatif_record(folder, code, saved);
  if (!r) {
    throw CliError(kExitNoFiles,
                   path_in(folder, file_name(code, kWhatIf)) + ": the client has no what-if file");
  }
  return *r;
}

SavedPlan saved_plan(const std::string& folder, const std::string& code) {
  return saved_plan(load_saved_record(folder, code));
}
