// A disc that fills up while a client file is saved or the screen log
// started: the save says so, the old file stays whole and no temporary file
// is left behind.
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files.h"
#include "support/fixture.h"

namespace {

class FullDisk : public ScratchDir {};

TEST_F(FullDisk, SaveThatRunsOutOfRoomKeepsTheOldFile) {
  const std::string old_file = "SMIT FILE \nold record|\n";
  write_file("SMIT10", old_file);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Writes past 16 bytes fail as on a full disc (EFBIG instead of ENOSPC).
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    set_field(rec.namee, "smit");
    filenam();
    set_field(rec.sal, "55000  ");
    w_init();
    const bool saved = save_income();
    const bool told = m().text(25, 41, 39).find("Cannot save SMIT10") != std::string::npos;
    ::_exit(!saved && told && std::string(rec.sal) == "55000  " ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success or showed no message";
  EXPECT_EQ(file_text("SMIT10"), old_file);
  EXPECT_EQ(entries(), std::vector<std::string>{"SMIT10"});
}

TEST_F(FullDisk, ScreenLogThatRunsOutOfRoomKeepsTheLastLog) {
  const std::string old_log = "the last pass's log\n";
  write_file("retdump", old_log);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};  // a screen is 24 x 81 bytes
    ::setrlimit(RLIMIT_FSIZE, &limit);
    w_init();
    wfilescr();
    afilescr();
    ::_exit(files_state.filect == nullptr ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(file_text("retdump"), old_log);
  EXPECT_EQ(entries(), std::vector<std::string>{"retdump"});
}

// The disc fills up at a new client's second or third file: no file of the
// client is left, and the caller learns why. The files take 39 (SMIT13),
// 52 (SMIT10) and 78 bytes (SMIT11), in the order written.
TEST_F(FullDisk, ANewClientThatRunsOutOfRoomLeavesNoFile) {
  struct Case {
    rlim_t room;  // the largest file that can be written
    bool written;
  };
  for (const Case& c : {Case{45, false}, Case{60, false}, Case{100, true}}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{c.room, c.room};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      Record r;
      set_field(r.namee, "SMIT");
      errno = 0;
      const bool written = write_new_client_files(
          AT_FDCWD,
          {{"SMIT13", &kAssumptionsLayout}, {"SMIT10", &kIncomeLayout}, {"SMIT11", &kFundLayout}},
          r);
      // A file beyond the limit fails as on a full disc, with EFBIG for ENOSPC.
      ::_exit(written == c.written && (written || errno == EFBIG) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.room << " bytes: not as written, or errno lost";
    std::vector<std::string> got = entries();
    std::sort(got.begin(), got.end());
    const std::vector<std::string> want =
        c.written ? std::vector<std::string>{"SMIT10", "SMIT11", "SMIT13"}
                  : std::vector<std::string>{};
    EXPECT_EQ(got, want) << c.room << " bytes";
    for (const std::string& name : got) std::filesystem::remove(name);
  }
}

}  // namespace
