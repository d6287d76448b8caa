// Any bytes as a client file: loading them as each kind of client file, and
// as the assumptions, never writes past a field, and what was loaded saves
// and loads back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/files.h"
#include "record/record.h"
#include "platform/headless/headless.h"
#include "report/whatif.h"
#include "toolkit/toolkit.h"

namespace {

// References into the live globals rather than copies, so one list serves check_fields and
// snapshot whatever was loaded last. A field missing here would be neither checked for its
// terminator nor compared after the save and reload.
std::vector<FieldRef> all_fields() {
  Record& r = rec;
  WhatIfState& w = whatif_state;
  FilesState& fs = files_state;
  return {
      field_ref(r.namee),    field_ref(r.sal),      field_ref(r.self),     field_ref(r.age),
      field_ref(r.nwork),    field_ref(r.ss),       field_ref(r.blind),    field_ref(r.ssal),
      field_ref(r.sself),    field_ref(r.sage),     field_ref(r.snwork),   field_ref(r.sss),
      field_ref(r.sblind),   field_ref(r.othrt),    field_ref(r.othrn),    field_ref(r.exemp),
      field_ref(r.inadj),    field_ref(r.ided),     field_ref(r.cred),     field_ref(r.state),
      field_ref(r.saved),    field_ref(r.pension),  field_ref(r.lump),     field_ref(r.psbal),
      field_ref(r.pscont),   field_ref(r.defbal),   field_ref(r.defcont),  field_ref(r.selbal),
      field_ref(r.selcont),  field_ref(r.thrbal),   field_ref(r.thrcont),  field_ref(r.taxbal),
      field_ref(r.taxcont),  field_ref(r.accum),    field_ref(r.othin),    field_ref(r.othyrs),
      field_ref(r.agee1),    field_ref(r.spension), field_ref(r.slump),    field_ref(r.spsbal),
      field_ref(r.spscont),  field_ref(r.sdefbal),  field_ref(r.sdefcont), field_ref(r.sselbal),
      field_ref(r.sselcont), field_ref(r.sthrbal),  field_ref(r.sthrcont), field_ref(r.staxbal),
      field_ref(r.staxcont), field_ref(r.saccum),   field_ref(r.sothin),   field_ref(r.sothyrs),
      field_ref(r.agee2),    field_ref(r.estate),   field_ref(r.spend),    field_ref(r.confid),
      field_ref(r.retyrs),   field_ref(r.invret),   field_ref(r.inflate),  field_ref(r.invret1),
      field_ref(r.cola),     field_ref(r.scola),    field_ref(r.need5),    field_ref(r.addtl),
      field_ref(r.addtl1),   field_ref(r.addtl2),   field_ref(w.answr),    field_ref(fs.vfile),
      field_ref(fs.vfile1),  field_ref(fs.vfile2),  field_ref(fs.vfile3),  field_ref(fs.vfile14)};
}

// Every field still ends within itself, and none holds a line end.
void check_fields() {
  // The bounded memchr comes first: strchr has no size and may run only once a terminator is known
  // to lie within the field.
  for (const FieldRef& f : all_fields()) {
    if (std::memchr(f.text, '\0', f.size) == nullptr) std::abort();
    if (std::strchr(f.text, '\n') != nullptr) std::abort();
  }
}

// Mode "wb" cuts off what an earlier input left, and any failure aborts, so a loader never runs on
// stale or partial bytes. Size 0 skips fwrite and leaves an empty file.
void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// Copies the texts, so the result survives the reload that overwrites the fields. Call it after
// check_fields, since each text is read up to its terminator.
std::vector<std::string> snapshot() {
  std::vector<std::string> out;
  for (const FieldRef& f : all_fields()) out.emplace_back(f.text);
  return out;
}

// Fields of odd sizes between guard bytes.
struct Guarded {
  // Char arrays need no padding, so a byte written just past f1 lands in g1. The one-byte field
  // has room for its terminator alone.
  char g0[16];
  char f1[1];
  char g1[16];
  char f2[2];
  char g2[16];
  char f3[3];
  char g3[16];
  char f8[8];
  char g4[16];
};

void check_guards(const Guarded& g) {
  // The guards decay to pointers here, so the 16 below must match their declared size.
  for (const char* guard : {g.g0, g.g1, g.g2, g.g3, g.g4}) {
    for (int i = 0; i < 16; ++i) {
      if (guard[i] != 0x5A) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static headless::HeadlessMachine* machine = new headless::HeadlessMachine;
  (void)machine;
  // The code is set after the resets and before filenam, which builds the client's file names from
  // it.
  reset_record();
  reset_toolkit();
  reset_files();
  set_field(rec.namee, "fuzz");
  filenam();

  write_file("FUZZ10", data, size);
  // A refused file is a valid outcome, but it too must leave the fields intact, hence the check
  // before the result is looked at.
  const bool income = load_income();
  check_fields();
  if (income) {
    // What was loaded saves and loads back unchanged.
    const std::vector<std::string> loaded = snapshot();
    if (!save_income()) std::abort();
    if (!load_income()) std::abort();
    if (snapshot() != loaded) std::abort();
  }

  write_file("FUZZ11", data, size);
  load_funds();
  check_fields();
  write_file("FUZZ12", data, size);
  load_whatif();
  check_fields();

  // FUZZ13 is removed before XXXX14 is written, so the second retrieve cannot be answered from the
  // client's own file.
  write_file("FUZZ13", data, size);
  retrieve();
  check_fields();
  std::remove("FUZZ13");
  write_file("XXXX14", data, size);
  retrieve();
  check_fields();
  std::remove("XXXX14");

  Guarded g;
  std::memset(&g, 0x5A, sizeof g);
  // f3 is listed twice, so the fifth value goes into a buffer already used by the third.
  const FieldRef fields[] = {{g.f1, sizeof g.f1}, {g.f2, sizeof g.f2}, {g.f3, sizeof g.f3},
                             {g.f8, sizeof g.f8}, {g.f3, sizeof g.f3}};
  // From 1 (first byte 0) to 256 (first byte 255); an empty input takes 1 without reading data[0].
  const int capacity = size == 0 ? 1 : 1 + data[0];
  // Terminators are due only on success, as a refused load may leave the 0x5A filling in place.
  // The guards must hold either way.
  if (load_record("FUZZ10", capacity, fields, 5)) {
    for (const FieldRef& f : fields) {
      if (std::memchr(f.text, '\0', f.size) == nullptr) std::abort();
    }
  }
  check_guards(g);
  return 0;
}
