// Client data files (two-line text records), the printer primitives and the
// screen log.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "record/record.h"

// --- State ----------------------------------------------------------------------

// The running program's one client record: the forms edit it, the client
// files load and save it, and the phases hand it to the calculations.
extern Record rec;

// Back to the record of a fresh program run.
void reset_record();

// What the files layer keeps between calls: the client's file names, the file
// open at the moment, the print line and the rows a screen print takes, and
// the running program's hold on its client and the screen log it started.
struct FilesState {
  char vfile[10] = "";          // income and tax
  char vfile1[10] = "";         // retirement funds
  char vfile2[10] = "";         // what-if items
  char vfile3[10] = "";         // the client's assumptions
  char vfile14[10] = "";        // the assumptions the loader tries first
  std::FILE* sfile = nullptr;   // the client file being read or written
  std::FILE* filect = nullptr;  // the screen log while a screen goes into it
  char lpr[78] = "";            // the line lineprn sends
  std::int16_t topp = 0;        // scrprn: first row, from 0
  std::int16_t bott = 0;        // scrprn: rows left out at the bottom
  int lock_fd = -1;
  std::string lock_code;                                         // the code as in the file names
  enum class Log { kNone, kStarted, kFailed } log = Log::kNone;  // this pass's log
  dev_t log_dev = 0;
  ino_t log_ino = 0;
};
extern FilesState files_state;

// --- Client data files ----------------------------------------------------------

// One target field of a record: its buffer and the buffer's size.
struct FieldRef {
  char* text;
  std::size_t size;
};

template <std::size_t N>
constexpr FieldRef field_ref(char (&f)[N]) {
  return FieldRef{f, N};
}

// One field of a client file: the name the record gives it ("sal", "agee1")
// and where a record holds it, so one table reads into any record and names
// the fields for anything that lists them.
struct FileField {
  const char* name;
  std::size_t offset;
  std::size_t size;     // the buffer's, NUL included
  bool yes_no = false;  // a y/n answer, not a figure

  char* in(Record& r) const { return reinterpret_cast<char*>(&r) + offset; }
  const char* in(const Record& r) const { return reinterpret_cast<const char*>(&r) + offset; }
};

// A kind of client file: its record line's fields in file order and the
// longest line the program writes for it.
struct FileLayout {
  const FileField* fields;
  int count;
  std::size_t capacity;
};
extern const FileLayout kIncomeLayout;
extern const FileLayout kFundLayout;
extern const FileLayout kWhatIfLayout;
extern const FileLayout kAssumptionsLayout;

// What reading a client file found. A file the program wrote reads with no
// fault; one that is not (hand edited, cut short, damaged) names its first
// fault, whether or not its fields could be read.
struct FileRead {
  bool loaded = false;   // there was a record line and the fields hold it
  bool missing = false;  // no file of that name
  std::string fault;     // empty for a file as the program writes it
  // The one fault of a record line with fewer fields than the layout: the
  // fields it lacks were set empty. A file prepared by hand may be so.
  bool short_record = false;
};

// Reads the record line of a client file into r's fields of the layout; the
// fields are left as they were when it is not loaded. Only a regular file is
// read, and it is only read.
FileRead read_client_file(const char* name, const FileLayout& layout, Record& r);

// The default assumptions file, tried when the client has none of its own.
inline constexpr char kDefaultAssumptions[] = "XXXX14";

// The assumptions fields back to the built-in defaults.
void assumption_defaults(Record& r);

void filenam();
// Whether a client file code can become part of a file name (no '/').
bool client_code_usable(const char* code);
// The code as the adviser reads it in messages and print titles: upper
// case, without its trailing blanks.
std::string client_code_shown(const char* code);
void strup(char* string);
void appndstr(const char* string1, char* string2);
char* strfld(const char* from_rec, int fld_num, char* to_str);
void header(const char* hname);
void retrieve();

// Loads the record line of a client file into the fields, in file order.
// False when the file cannot be opened (the fields keep their values).
bool load_record(const char* name, int capacity, const FieldRef* fields, int count);
// Saves the record's fields of the layout, in file order, with the header
// line of namee. Replaces the file atomically; false after the message line
// has said it failed.
bool save_record(const char* name, const FileLayout& layout);

// The four client files, each with its own field order and capacity.
bool load_income();
bool save_income();
bool load_funds();
bool save_funds();
bool load_whatif();
bool save_whatif();
bool save_assumptions();

// --- One running program per client file code in a folder ------------------

// Takes this program's hold on a client file code, kept until the process
// ends however it ends, and then removes the temporary files a killed
// program left for the client. Refused when another running program holds
// the code, or when something other than a regular file stands where the
// lock file goes (a link, a directory, a FIFO): a lock that cannot be held
// there would let a second program in. Where the folder itself cannot hold
// the lock (read-only, no lock support) the program goes on without it.
enum class ClientClaim { kClaimed, kInUse, kNotLockable };
ClientClaim claim_client(const char* code);

// Lets go of the hold and starts the state afresh, as the end of the process
// does: for tests, which run many programs in one process.
void reset_files();

// --- Hardcopy -----------------------------------------------------------------

int scput(int a, int c);
// Initialises the printer before a printout: false when it is not ready,
// and the message line has said so.
bool printer_ready();
void lineprn();
int scrprn();
// Names the printout whose bytes follow ("needs and funds report"); the print
// spooler titles its jobs with these names.
void begin_printout(const std::string& what);
// From now on printouts are named under the client file code.
void label_printouts();

// --- Screen log "retdump" -------------------------------------------------------
void wfilescr();
void afilescr();
void filescr();
