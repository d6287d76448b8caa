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
