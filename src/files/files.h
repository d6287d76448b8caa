// Client data files (two-line text records), the printer primitives and the
// screen log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
// Saves the fields, in file order, with the header line of namee. Replaces
// the file atomically; false after the message line has said it failed.
bool save_record(const char* name, const FieldRef* fields, int count);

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
// program left for the client. False only when another running program
// holds the code; where the folder cannot hold the lock (no lock support, no
// lock file) the program goes on without it.
bool claim_client(const char* code);

// Lets go of the hold and forgets the screen log, as the end of the process
// does: for tests, which run many programs in one process.
void reset_files();

// --- Hardcopy -----------------------------------------------------------------

int scput(int a, int c);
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
