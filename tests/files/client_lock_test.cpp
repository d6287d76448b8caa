// One running program per client file code in a folder: the lock on the
// client's lock file, its name, the folders that cannot hold it, and the
// temporary files of a killed program removed once the lock is held.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "support/fixture.h"
#include "support/other_program.h"

namespace {

namespace fs = std::filesystem;

using ClientLock = ScratchDir;

TEST_F(ClientLock, CodeHeldByAnotherProgramIsRefusedUntilThatProgramEnds) {
  struct Case {
    const char* code;  // as the title screen's field holds it
    const char* lock_file;
  };
  for (const Case& c : {Case{"smit", ".SMIT.lock"}, Case{"SMIT", ".SMIT.lock"},
                        Case{"ab  ", ".AB  .lock"}, Case{" x  ", ". X  .lock"}}) {
    SCOPED_TRACE(c.code);
    fresh();
    OtherProgram other(c.lock_file);
    ASSERT_TRUE(other.held());
    EXPECT_EQ(claim_client(c.code), ClientClaim::kInUse);
    EXPECT_EQ(claim_client(c.code), ClientClaim::kInUse)
        << "asked again while the other still runs";
    other.end();
    EXPECT_EQ(claim_client(c.code), ClientClaim::kClaimed);
    EXPECT_TRUE(OtherProgram::locked(c.lock_file)) << "taken by this program now";
  }
}

TEST_F(ClientLock, ClaimedCodeIsHeldUntilTheProgramEnds) {
  write_file(".SMIT.lock", "kept");
  ASSERT_EQ(claim_client("smit"), ClientClaim::kClaimed);
  EXPECT_TRUE(OtherProgram::locked(".SMIT.lock"));
  {
    OtherProgram other(".SMIT.lock");
    EXPECT_FALSE(other.held()) << "a second program got the client";
  }
  // Claiming the code again (a redo) keeps the hold.
  EXPECT_EQ(claim_client("smit"), ClientClaim::kClaimed);
  EXPECT_TRUE(OtherProgram::locked(".SMIT.lock"));
  // Another code is another lock file.
  EXPECT_FALSE(OtherProgram::locked(".JONE.lock"));
  EXPECT_EQ(file_text(".SMIT.lock"), "kept") << "the lock file is never truncated";

  reset_files();  // the program has ended
  EXPECT_FALSE(OtherProgram::locked(".SMIT.lock"));
  OtherProgram next(".SMIT.lock");
  EXPECT_TRUE(next.held());
}

TEST_F(ClientLock, SomethingElseInPlaceOfTheLockFileRefusesTheCode) {
  const fs::path outside = dir_ / "elsewhere";
  fs::create_directory(outside);
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a link to a file that does not exist",
       [&] { fs::create_symlink(outside / "planted", ".SMIT.lock"); }},
      {"a link to a file elsewhere",
       [&] {
         write_file((outside / "planted").string(), "x");
         fs::create_symlink(outside / "planted", ".SMIT.lock");
       }},
      {"a link to a lock file elsewhere that no program holds",
       [&] {
         write_file((outside / "planted").string(), "");
         fs::create_symlink(outside / "planted", ".SMIT.lock");
       }},
      {"a directory", [] { fs::create_directory(".SMIT.lock"); }},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(".SMIT.lock", 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    fs::remove_all(".SMIT.lock");
    fs::remove_all(outside / "planted");
    c.plant();
    write_file(".SMIT10.tmp.abc123", "left by a killed program");
    const bool had_planted = fs::exists(outside / "planted");
    const std::string planted = had_planted ? file_text((outside / "planted").string()) : "";
    // Going on would let a second program in beside this one, unlocked.
    EXPECT_EQ(claim_client("smit"), ClientClaim::kNotLockable);
    EXPECT_EQ(claim_client("smit"), ClientClaim::kNotLockable) << "asked again";
    EXPECT_TRUE(fs::is_symlink(".SMIT.lock") || !fs::is_regular_file(".SMIT.lock"));
    EXPECT_EQ(fs::exists(outside / "planted"), had_planted) << "nothing made through a link";
    if (had_planted) {
      EXPECT_EQ(file_text((outside / "planted").string()), planted) << "a link is never followed";
    }
    EXPECT_TRUE(fs::exists(".SMIT10.tmp.abc123")) << "nothing of the client's is touched";
    // Another client of the folder is not affected.
    EXPECT_EQ(claim_client("jone"), ClientClaim::kClaimed);
  }
}

TEST_F(ClientLock, FolderThatCannotHoldTheLockFileLetsTheProgramGoOn) {
  // A folder the adviser may read but not write. Root writes anywhere, so
  // the claim runs in a child that is an ordinary user.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) ::_exit(2);
    ::_exit(claim_client("smit") == ClientClaim::kClaimed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the client was refused in a read-only folder";
  EXPECT_FALSE(fs::exists(".SMIT.lock"));
}

TEST_F(ClientLock, HeldLockRemovesOnlyTheClientsLeftTemporaryFiles) {
  const std::vector<std::string> removed = {".SMIT10.tmp.abc123", ".SMIT11.tmp.ZZZZZZ",
                                            ".SMIT12.tmp.a1B2c3", ".SMIT13.tmp.000000"};
  const std::vector<std::string> kept_files = {
      "SMIT10",               // the client file itself
      ".retdump.tmp.abc123",  // the screen log's
      ".JONE10.tmp.abc123",   // another client's
      ".SMIT14.tmp.abc123",   // not one of the four
      ".SMIT10.tmp.abc1234",  // not a temporary name
      ".SMIT10.tmp.abc12",
      ".SMIT10.tmp.",
      "x.SMIT10.tmp.abc123",
  };
  for (const auto& n : removed) write_file(n, "partial");
  for (const auto& n : kept_files) write_file(n, "keep");
  fs::create_directory(".SMIT10.tmp.dir123");
  write_file("target", "keep");
  fs::create_symlink("target", ".SMIT11.tmp.lnk123");

  {
    // While another program holds the client, nothing is touched.
    OtherProgram other(".SMIT.lock");
    ASSERT_EQ(claim_client("smit"), ClientClaim::kInUse);
    for (const auto& n : removed) EXPECT_TRUE(fs::exists(n)) << n;
  }
  ASSERT_EQ(claim_client("smit"), ClientClaim::kClaimed);
  for (const auto& n : removed) EXPECT_FALSE(fs::exists(n)) << n;
  for (const auto& n : kept_files) EXPECT_EQ(file_text(n), "keep") << n;
  EXPECT_TRUE(fs::is_directory(".SMIT10.tmp.dir123"));
  EXPECT_TRUE(fs::is_symlink(".SMIT11.tmp.lnk123"));
  EXPECT_EQ(file_text("target"), "keep");
}

TEST_F(ClientLock, BlanksOfAShortCodeAreKeptInTheTemporaryNames) {
  write_file(".AB  10.tmp.abc123", "partial");
  write_file(".AB10.tmp.abc123", "keep");
  ASSERT_EQ(claim_client("ab  "), ClientClaim::kClaimed);
  EXPECT_FALSE(fs::exists(".AB  10.tmp.abc123"));
  EXPECT_EQ(file_text(".AB10.tmp.abc123"), "keep");
}

}  // namespace
