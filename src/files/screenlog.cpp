// The screen log "retdump": a plain copy of every logged screen, 24 lines of
// 80 characters each, the message line left out.

#include <cstdio>

#include "files/files.h"
#include "flow/record.h"
#include "platform/pc.h"
#include "toolkit/toolkit.h"

namespace {

constexpr char kLogName[] = "retdump";
constexpr int kLoggedRows = 24;

}  // namespace

void wfilescr() {
  rec.filect = std::fopen(kLogName, "w");
  if (rec.filect != nullptr) filescr();
}

void afilescr() {
  rec.filect = std::fopen(kLogName, "a");
  if (rec.filect != nullptr) filescr();
}

void filescr() {
  if (rec.filect == nullptr) return;
  char line[pc::kCols + 1];
  for (int r = 0; r < kLoggedRows; ++r) {
    video_to_line(r + 1, 1, pc::kCols);  // the row's cells into MEM_LINE
    for (int c = 0; c < pc::kCols; ++c) line[c] = static_cast<char>(tk.MEM_LINE[c * 2]);
    line[pc::kCols] = '\n';
    // Written by count, so every one of the 80 characters reaches the log.
    std::fwrite(line, 1, sizeof line, rec.filect);
  }
  std::fclose(rec.filect);
  rec.filect = nullptr;
}
