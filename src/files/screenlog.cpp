// The screen log "retdump": a plain copy of every logged screen, 24 lines of
// 80 characters each, the message line left out.
//
// Each pass starts the log as a new file renamed over "retdump", so a link of
// that name is replaced, never followed. The screens that follow go only into
// that file: when "retdump" is gone or is another file by then (removed by
// hand, replaced by another program's pass in the same folder), they are not
// logged until the next pass starts a new log. A screen logged before any
// pass has started a log (a phase run on its own) starts one.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "files/fileio.h"
#include "files/files.h"
#include "record/record.h"
#include "platform/pc.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kLoggedRows = 24;

void write_screen(std::FILE* f) {
  char line[pc::kCols + 1];
  for (int r = 0; r < kLoggedRows; ++r) {
    video_to_line(r + 1, 1, pc::kCols);  // the row's cells into MEM_LINE
    for (int c = 0; c < pc::kCols; ++c) line[c] = static_cast<char>(tk.MEM_LINE[c * 2]);
    line[pc::kCols] = '\n';
    // Written by count, so every one of the 80 characters reaches the log.
    std::fwrite(line, 1, sizeof line, f);
  }
}

// The log this pass started, opened for appending; nullptr when "retdump" is
// no longer that file.
std::FILE* open_started_log() {
  if (files_state.log != FilesState::Log::kStarted) return nullptr;
  struct stat st;
  std::FILE* f = files_io::open_regular(AT_FDCWD, files_io::kScreenLog,
                                        O_WRONLY | O_APPEND | O_NOFOLLOW, "a", &st);
  if (f != nullptr && (st.st_dev != files_state.log_dev || st.st_ino != files_state.log_ino)) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

}  // namespace

void wfilescr() {
  using Log = FilesState::Log;
  files_state.log = Log::kFailed;
  std::string tmp;
  std::FILE* f = files_io::create_temp(AT_FDCWD, files_io::kScreenLog, tmp);
  if (f == nullptr) return;
  write_screen(f);
  // A log that cannot be written whole leaves the last one as it was.
  if (files_io::commit_temp(AT_FDCWD, f, tmp, files_io::kScreenLog, &files_state.log_dev,
                            &files_state.log_ino)) {
    files_state.log = Log::kStarted;
  }
}

void afilescr() {
  if (files_state.log == FilesState::Log::kNone) {
    wfilescr();
    return;
  }
  files_state.filect = open_started_log();
  if (files_state.filect != nullptr) filescr();
}

void filescr() {
  if (files_state.filect == nullptr) return;
  write_screen(files_state.filect);
  std::fclose(files_state.filect);
  files_state.filect = nullptr;
}
