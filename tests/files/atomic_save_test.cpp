// A save killed at any moment leaves the old file or the new one, whole.

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "support/fixture.h"

namespace {

using AtomicSave = ScratchDir;

const char* const kClientFiles[] = {"SMIT10", "SMIT11", "SMIT12", "SMIT13"};

// Two different sets of every saved field: start values, and full-width
// texts, so a cut-off file cannot pass for either.
void set_contents(bool wide) {
  reset_record();
  set_field(rec.namee, "smit");
  filenam();
  if (!wide) return;
  for (char* f : {rec.sal, rec.self, rec.ssal, rec.sself, rec.nwork, rec.snwork, rec.othrt,
                  rec.othrn, rec.exemp, rec.inadj, rec.ided, rec.cred, rec.state, rec.saved,
                  rec.pension, rec.lump, rec.psbal, rec.pscont, rec.defbal, rec.defcont,
                  rec.selbal, rec.selcont, rec.thrbal, rec.thrcont, rec.taxbal, rec.taxcont,
                  rec.accum, rec.othin, rec.othyrs, rec.spension, rec.slump, rec.spsbal,
                  rec.spscont, rec.sdefbal, rec.sdefcont, rec.sselbal, rec.sselcont,
                  rec.sthrbal, rec.sthrcont, rec.staxbal, rec.staxcont, rec.saccum,
                  rec.sothin, rec.sothyrs, rec.estate, rec.spend, rec.confid, rec.retyrs,
                  rec.invret, rec.inflate, rec.invret1, rec.cola, rec.scola, rec.need5,
                  rec.addtl, rec.addtl1, rec.addtl2}) {
    std::strcpy(f, "1234567");
  }
  for (char* f : {rec.age, rec.sage, rec.agee1, rec.agee2}) std::strcpy(f, "99");
  for (char* f : {rec.ss, rec.blind, rec.sss, rec.sblind}) std::strcpy(f, "y  ");
}

bool save_all() {
  return save_income() && save_funds() && save_whatif() && save_assumptions();
}

TEST_F(AtomicSave, KilledSavesLeaveTheOldOrTheNewFileWhole) {
  std::vector<std::string> narrow, wide;
  set_contents(true);
  ASSERT_TRUE(save_all());
  for (const char* f : kClientFiles) wide.push_back(file_text(f));
  set_contents(false);
  ASSERT_TRUE(save_all());
  for (const char* f : kClientFiles) narrow.push_back(file_text(f));
  for (int i = 0; i < 4; ++i) ASSERT_NE(narrow[i], wide[i]);

  int wide_seen = 0;
  for (int trial = 0; trial < 200; ++trial) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      for (bool w = true;; w = !w) {
        set_contents(w);
        if (!save_all()) ::_exit(2);
        if (ready[1] >= 0 && ::write(ready[1], "r", 1) == 1) {
          ::close(ready[1]);
          ready[1] = -1;
        }
      }
    }
    ::close(ready[1]);
    // A quarter of the kills land in the first round of saves, the rest in
    // later ones, at varied delays.
    if (trial % 4 != 0) {
      char c;
      ASSERT_EQ(::read(ready[0], &c, 1), 1);
    }
    ::close(ready[0]);
    const timespec delay{0, static_cast<long>((trial * 7919) % 3000) * 1000};
    ::nanosleep(&delay, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving by itself";

    for (int i = 0; i < 4; ++i) {
      const std::string now = file_text(kClientFiles[i]);
      ASSERT_TRUE(now == narrow[i] || now == wide[i])
          << "trial " << trial << ", " << kClientFiles[i] << " holds:\n" << now;
      if (now == wide[i]) ++wide_seen;
    }
    // A temporary file left by the kill is never read as the client file.
    set_contents(false);
    set_field(rec.sal, "x");
    ASSERT_TRUE(load_income());
    EXPECT_TRUE(std::strcmp(rec.sal, "0") == 0 || std::strcmp(rec.sal, "1234567") == 0)
        << rec.sal;
  }
  EXPECT_GT(wide_seen, 0) << "no kill landed after a save was done";

  // Left-over temporary files never stand in the way of the next save.
  set_contents(true);
  ASSERT_TRUE(save_all());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(file_text(kClientFiles[i]), wide[i]);
}

}  // namespace
