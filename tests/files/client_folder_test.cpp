// The client files read and written in a folder given by its descriptor: the
// working directory is never used or changed, a save replaces the file whole,
// only regular files are read, and a saved plan loads with the forms' rules.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "record/record.h"
#include "support/fixture.h"

namespace {

// A scratch directory as the working directory and a folder inside it that
// the functions get only as a descriptor.
class ClientFolder : public ScratchDir {
 protected:
  // The base class goes first, because "folder" is a relative name and has to be made inside the
  // scratch directory. O_PATH gives a descriptor that serves to name the folder in calls such as
  // openat but cannot itself be read, so the functions under test must work with just that.
  void SetUp() override {
    ScratchDir::SetUp();
    std::filesystem::create_directory("folder");
    fd_ = ::open("folder", O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd_, 0);
  }
  // Runs even when SetUp stopped at its assertion, in which case fd_ is still -1 and there is
  // nothing to close.
  void TearDown() override {
    if (fd_ >= 0) ::close(fd_);
    ScratchDir::TearDown();
  }

  // Sorted because a directory is listed in no fixed order. Names starting with a dot are listed
  // too, so a left-over temporary file or a lock file shows up in the comparison.
  static std::vector<std::string> in_folder() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator("folder")) {
      out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  int fd_ = -1;
};

// A Unix socket bound at path, left there when its descriptor closes.
void bind_socket(const char* path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path);
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
}

// The eight assumption fields plus the code for the header line. The numbers differ from the
// built-in assumptions, so a value read back cannot be a start value that was never replaced.
Record assumptions_record() {
  Record r;
  set_field(r.namee, "SMIT");
  set_field(r.spend, ".85");
  set_field(r.confid, ".5");
  set_field(r.retyrs, "88");
  set_field(r.invret, ".08");
  set_field(r.inflate, ".04");
  set_field(r.invret1, ".06");
  set_field(r.cola, "y  ");
  set_field(r.scola, "n  ");
  return r;
}

TEST_F(ClientFolder, SavesAndReadsInTheFolderAndNowhereElse) {
  const std::filesystem::path cwd = std::filesystem::current_path();
  ASSERT_TRUE(write_client_file(fd_, "SMIT13", kAssumptionsLayout, assumptions_record()));

  EXPECT_EQ(std::filesystem::current_path(), cwd);
  // The scratch directory still holds just the folder, so nothing was written relative to the
  // working directory.
  EXPECT_EQ(entries(), std::vector<std::string>{"folder"});
  EXPECT_EQ(in_folder(), std::vector<std::string>{"SMIT13"});  // no temporary file left
  EXPECT_EQ(file_text("folder/SMIT13"), "SMIT FILE \n.85|.5|88|.08|.04|.06|y  |n  |\n");

  Record back;
  const FileRead got = read_client_file(fd_, "SMIT13", kAssumptionsLayout, back);
  EXPECT_TRUE(got.loaded);
  EXPECT_EQ(got.fault, "");
  EXPECT_STREQ(back.retyrs, "88");
  EXPECT_STREQ(back.cola, "y  ");
}

// The link's text is resolved from the folder, so "../target" is the file in the scratch
// directory. A save that opened SMIT13 for writing would change that file; replacing the directory
// entry leaves it at "old". symlink_status looks at the entry itself, where status would follow a
// link and report a regular file either way.
TEST_F(ClientFolder, ASaveReplacesALinkAndNeverWritesThroughIt) {
  write_file("target", "old");
  ASSERT_EQ(::symlink("../target", "folder/SMIT13"), 0);
  ASSERT_TRUE(write_client_file(fd_, "SMIT13", kAssumptionsLayout, assumptions_record()));
  EXPECT_EQ(file_text("target"), "old");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("folder/SMIT13")));
}

// A file cannot be renamed over a directory, so the save fails at its last step, and the listing
// shows that it cleaned up after itself.
TEST_F(ClientFolder, ASaveThatCannotReplaceFailsAndLeavesNoTemporaryFile) {
  std::filesystem::create_directory("folder/SMIT13");
  EXPECT_FALSE(write_client_file(fd_, "SMIT13", kAssumptionsLayout, assumptions_record()));
  EXPECT_TRUE(std::filesystem::is_directory("folder/SMIT13"));
  EXPECT_EQ(in_folder(), std::vector<std::string>{"SMIT13"});
}

TEST_F(ClientFolder, OnlyARegularFileWithARecordLineIsRead) {
  struct Case {
    const char* what;
    std::function<void()> make;  // puts something at folder/SMIT13
    bool missing;
    bool not_regular;
    const char* fault;
  };
  const Case cases[] = {
      {"nothing", [] {}, true, false, "No such file or directory"},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("folder/SMIT13", 0600), 0); }, false, true,
       "not a regular file"},
      {"a directory", [] { std::filesystem::create_directory("folder/SMIT13"); }, false, true,
       "not a regular file"},
      // A socket cannot be opened at all.
      {"a socket", [] { bind_socket("folder/SMIT13"); }, false, true, "No such device or address"},
      {"a link to nothing", [] { ASSERT_EQ(::symlink("gone", "folder/SMIT13"), 0); }, true, false,
       "No such file or directory"},
      {"an empty file", [] { write_file("folder/SMIT13", ""); }, false, false, "empty"},
      {"a header line alone", [] { write_file("folder/SMIT13", "SMIT FILE \n"); }, false, false,
       "a header line and no record line"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("folder/SMIT13");
    c.make();
    Record r;
    const FileRead got = read_client_file(fd_, "SMIT13", kAssumptionsLayout, r);
    EXPECT_FALSE(got.loaded) << c.what;
    EXPECT_EQ(got.missing, c.missing) << c.what;
    EXPECT_EQ(got.not_regular, c.not_regular) << c.what;
    EXPECT_EQ(got.fault, c.fault) << c.what;
    EXPECT_STREQ(r.spend, Record{}.spend) << c.what;  // the fields as they were
  }
}

// A saved plan of a client without a spouse: income, funds and a default
// assumptions file in the folder.
void save_plan(int fd) {
  Record r;
  set_field(r.namee, "SMIT");
  set_field(r.sal, "40000  ");
  set_field(r.ss, "y  ");
  set_field(r.ssal, "9000   ");  // no spouse age: set back on loading
  set_field(r.agee1, "  ");      // unset: 65 on loading
  set_field(r.pension, "12000  ");
  ASSERT_TRUE(write_client_file(fd, "SMIT10", kIncomeLayout, r));
  ASSERT_TRUE(write_client_file(fd, "SMIT11", kFundLayout, r));
}

TEST_F(ClientFolder, ASavedPlanLoadsFromTheFolderAsTheFormsLeaveIt) {
  save_plan(fd_);
  write_file("folder/XXXX14", "X FILE \n.70|.8|95|\n");           // three fields, prepared by hand
  write_file("XXXX14", "X FILE \n.60|.2|80|.01|.01|.01|n|n|\n");  // not the folder's

  Record r;
  const std::optional<PlanFileFault> fault = load_saved_plan(fd_, "SMIT", r);
  // The message reads through the optional, which is fine because it is evaluated only when the
  // check fails, that is, when a fault is present.
  ASSERT_FALSE(fault) << fault->name << ": " << fault->fault;
  EXPECT_STREQ(r.namee, "SMIT");
  EXPECT_STREQ(r.sal, "40000  ");
  EXPECT_EQ(r.slflag, 1);
  EXPECT_STREQ(r.ssal, Record{}.ssal);
  EXPECT_STREQ(r.agee1, "65");
  // These two values tell which XXXX14 was read: the one in the working directory would give .60
  // and 80, and would fill invret as well.
  EXPECT_STREQ(r.spend, ".70");
  EXPECT_STREQ(r.retyrs, "95");
  EXPECT_STREQ(r.invret, "");  // beyond the three fields
}

TEST_F(ClientFolder, AFileThatKeepsTheSavedPlanFromLoadingIsNamed) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* name;
    const char* holds;
    bool missing;
  };
  const Case cases[] = {
      {"no income file", [] {}, "SMIT10", "income and tax", true},
      {"a fund file cut short",
       [this] {
         save_plan(fd_);
         write_file("folder/SMIT11", "SMIT FILE \n");
       },
       "SMIT11", "retirement funds", false},
      {"the client's assumptions with three fields",
       [this] {
         // The same three-field record that is accepted in the defaults file XXXX14 is a fault in
         // the client's own SMIT13.
         save_plan(fd_);
         write_file("folder/SMIT13", "SMIT FILE \n.70|.8|95|\n");
       },
       "SMIT13", "assumptions", false},
  };
  for (const Case& c : cases) {
    // Each case starts with none of the client's files; removing a name that does not exist is no
    // error.
    for (const char* f : {"SMIT10", "SMIT11", "SMIT13"})
      std::filesystem::remove(std::string("folder/") + f);
    c.make();
    Record r;
    const std::optional<PlanFileFault> fault = load_saved_plan(fd_, "SMIT", r);
    ASSERT_TRUE(fault) << c.what;
    EXPECT_EQ(fault->name, c.name) << c.what;
    EXPECT_STREQ(fault->what, c.holds) << c.what;
    EXPECT_EQ(fault->missing, c.missing) << c.what;
    EXPECT_NE(fault->fault, "") << c.what;
  }
}

TEST_F(ClientFolder, WhatIfItemsLoadOverTheSavedPlanOrAreMissing) {
  Record r;
  set_field(r.namee, "SMIT");
  // A change that the saved file does not have, to show below that loading replaces it and does
  // not merge the two.
  set_field(r.need5, "500");
  std::optional<PlanFileFault> fault = load_saved_whatif(fd_, "SMIT", r);
  ASSERT_TRUE(fault);
  EXPECT_TRUE(fault->missing);
  EXPECT_EQ(fault->name, "SMIT12");

  Record saved;
  set_field(saved.namee, "SMIT");
  set_field(saved.confid, ".75");
  ASSERT_TRUE(write_client_file(fd_, "SMIT12", kWhatIfLayout, saved));
  fault = load_saved_whatif(fd_, "SMIT", r);
  EXPECT_FALSE(fault);
  EXPECT_STREQ(r.confid, ".75");
  EXPECT_STREQ(r.need5, Record{}.need5);  // the change starts at 0, as saved
}

// Each of the plan's four files in turn replaced by a FIFO: refused for the
// command line, no file for a load as the program takes it. The default
// assumptions differ from the built-in ones, so each fallback shows.
TEST_F(ClientFolder, AFifoAtAClientFileNameIsNoFileOnlyAsTheProgramTakesIt) {
  struct Case {
    const char* fifo;
    const char* sal;  // the income file's 40000, or a new record's 0
    int slflag;
    const char* pension;  // the fund file's 12000, or a new record's 0
    const char* spend;    // .70 from XXXX14, or the built-in .90
  };
  const Case cases[] = {
      {"SMIT10", "0", 0, "12000  ", ".70"},
      {"SMIT11", "40000  ", 1, "0", ".70"},
      {"SMIT13", "40000  ", 1, "12000  ", ".70"},
      {"XXXX14", "40000  ", 1, "12000  ", ".90"},
  };
  for (const Case& c : cases) {
    for (const auto& e : std::filesystem::directory_iterator("folder")) {
      std::filesystem::remove(e.path());
    }
    save_plan(fd_);
    write_file("folder/XXXX14", "X FILE \n.70|.8|95|.07|.03|.05|y|n|\n");
    const std::string fifo = std::string("folder/") + c.fifo;
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    Record refused;
    const std::optional<PlanFileFault> fault = load_saved_plan(fd_, "SMIT", refused);
    ASSERT_TRUE(fault) << c.fifo;
    EXPECT_EQ(fault->name, c.fifo);
    EXPECT_EQ(fault->fault, "not a regular file") << c.fifo;
    EXPECT_FALSE(fault->missing) << c.fifo;

    Record r;  // fields a new record does not have, which no load may keep
    set_field(r.sal, "777");
    set_field(r.pension, "777");
    const std::optional<PlanFileFault> none =
        load_saved_plan(fd_, "SMIT", r, MissingFiles::kAsTheProgram);
    ASSERT_FALSE(none) << c.fifo << ": " << none->name << ": " << none->fault;
    EXPECT_STREQ(r.sal, c.sal) << c.fifo;
    EXPECT_EQ(r.slflag, c.slflag) << c.fifo;
    EXPECT_STREQ(r.pension, c.pension) << c.fifo;
    EXPECT_STREQ(r.agee1, "65") << c.fifo;  // unset in the file and in a new record
    EXPECT_STREQ(r.spend, c.spend) << c.fifo;
  }
}

// A client begun but not finished: only one of the forms' files. The other
// form's fields are a new record's, then both forms' rules on leaving.
TEST_F(ClientFolder, AClientWithOneOfTheFormsFilesLoadsAsAPassThatFoundNoOther) {
  struct Case {
    const char* what;
    const char* file;  // the one file there
    const char* sage;  // the spouse's age in the income file
    const char* sal;
    const char* pension;
    const char* spension;
    const char* agee1;
    const char* agee2;
  };
  const Case cases[] = {
      // No spouse: the spouse's retirement age stays 0.
      {"income, no spouse", "SMIT10", "0", "40000  ", "0", "0", "65", "0"},
      // A spouse of 60: the spouse's unset retirement age becomes 65.
      {"income, a spouse", "SMIT10", "60", "40000  ", "0", "0", "65", "65"},
      // No income file, so no spouse age: the spouse's funds are set back.
      {"funds", "SMIT11", "", "0", "12000  ", "0", "62", "0"},
  };
  for (const Case& c : cases) {
    for (const char* f : {"SMIT10", "SMIT11"}) std::filesystem::remove(std::string("folder/") + f);
    Record saved;
    set_field(saved.namee, "SMIT");
    set_field(saved.sal, "40000  ");
    set_field(saved.sage, c.sage);
    set_field(saved.pension, "12000  ");
    set_field(saved.spension, "9000   ");
    set_field(saved.agee1, "62");
    set_field(saved.agee2, "60");
    const bool income = std::strcmp(c.file, "SMIT10") == 0;
    if (income) {
      ASSERT_TRUE(write_client_file(fd_, "SMIT10", kIncomeLayout, saved));
    } else {
      ASSERT_TRUE(write_client_file(fd_, "SMIT11", kFundLayout, saved));
    }

    Record refused;
    const std::optional<PlanFileFault> fault = load_saved_plan(fd_, "SMIT", refused);
    ASSERT_TRUE(fault) << c.what;
    EXPECT_EQ(fault->name, income ? "SMIT11" : "SMIT10") << c.what;
    EXPECT_TRUE(fault->missing) << c.what;

    Record r;
    const std::optional<PlanFileFault> none =
        load_saved_plan(fd_, "SMIT", r, MissingFiles::kAsTheProgram);
    ASSERT_FALSE(none) << c.what << ": " << none->name << ": " << none->fault;
    EXPECT_STREQ(r.namee, "SMIT") << c.what;
    EXPECT_STREQ(r.sal, c.sal) << c.what;
    EXPECT_STREQ(r.pension, c.pension) << c.what;
    EXPECT_STREQ(r.spension, c.spension) << c.what;
    EXPECT_STREQ(r.agee1, c.agee1) << c.what;
    EXPECT_STREQ(r.agee2, c.agee2) << c.what;
    EXPECT_STREQ(r.spend, ".90") << c.what;  // no assumptions file: the built-in ones
  }
}

TEST_F(ClientFolder, ADamagedFileIsAFaultHoweverMissingFilesAreTaken) {
  struct Case {
    const char* what;
    const char* name;
    const char* bytes;
  };
  const Case cases[] = {
      {"an empty income file", "SMIT10", ""},
      {"a fund file of a header alone", "SMIT11", "SMIT FILE \n"},
      {"an income file cut short", "SMIT10", "SMIT FILE \n45|n|0|\n"},
      {"a binary byte in the assumptions", "SMIT13", "SMIT FILE \n.70|.8|95|.07|.03|.05|y|\x01|\n"},
  };
  for (const Case& c : cases) {
    save_plan(fd_);
    std::filesystem::remove("folder/SMIT13");
    write_file(std::string("folder/") + c.name, c.bytes);
    for (const MissingFiles how : {MissingFiles::kRefused, MissingFiles::kAsTheProgram}) {
      Record r;
      const std::optional<PlanFileFault> fault = load_saved_plan(fd_, "SMIT", r, how);
      ASSERT_TRUE(fault) << c.what;
      EXPECT_EQ(fault->name, c.name) << c.what;
      EXPECT_FALSE(fault->missing) << c.what;
      EXPECT_NE(fault->fault, "") << c.what;
    }
  }
}

TEST_F(ClientFolder, AWhatIfFileThatIsNotAFileIsMissingAsTheProgramTakesIt) {
  struct Case {
    const char* what;
    std::function<void()> make;  // puts something at folder/SMIT12
    bool missing_refused;
    bool missing_as_the_program;
  };
  const Case cases[] = {
      {"nothing", [] {}, true, true},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("folder/SMIT12", 0600), 0); }, false, true},
      {"a directory", [] { std::filesystem::create_directory("folder/SMIT12"); }, false, true},
      {"an empty file", [] { write_file("folder/SMIT12", ""); }, false, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("folder/SMIT12");
    c.make();
    Record r;
    const std::optional<PlanFileFault> refused = load_saved_whatif(fd_, "SMIT", r);
    ASSERT_TRUE(refused) << c.what;
    EXPECT_EQ(refused->missing, c.missing_refused) << c.what;
    const std::optional<PlanFileFault> fault =
        load_saved_whatif(fd_, "SMIT", r, MissingFiles::kAsTheProgram);
    ASSERT_TRUE(fault) << c.what;
    EXPECT_EQ(fault->name, "SMIT12") << c.what;
    EXPECT_EQ(fault->missing, c.missing_as_the_program) << c.what;
  }
}

// A new client's three files as the forms would first save them.
const std::vector<std::pair<std::string, const FileLayout*>> kNewClient = {
    {"SMIT10", &kIncomeLayout}, {"SMIT11", &kFundLayout}, {"SMIT13", &kAssumptionsLayout}};

TEST_F(ClientFolder, ANewClientsFilesAreWrittenTogether) {
  ASSERT_TRUE(write_new_client_files(fd_, kNewClient, assumptions_record()));
  EXPECT_EQ(in_folder(), (std::vector<std::string>{"SMIT10", "SMIT11", "SMIT13"}));
  // A new record's income and fund fields; the assumptions of the record.
  EXPECT_EQ(file_text("folder/SMIT10"), "SMIT FILE \n0|n|0|n|0|0|0|0|0|0|0|n|n|0|0|0|0|0|0|0|\n");
  EXPECT_EQ(file_text("folder/SMIT11"),
            "SMIT FILE \n"
            "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|\n");
  EXPECT_EQ(file_text("folder/SMIT13"), "SMIT FILE \n.85|.5|88|.08|.04|.06|y  |n  |\n");
}

// The last name cannot be replaced (a directory stands there): the two
// files already renamed into place go again.
TEST_F(ClientFolder, ANewClientWhoseLastFileCannotGoInPlaceLeavesNoFile) {
  std::filesystem::create_directory("folder/SMIT13");
  errno = 0;
  EXPECT_FALSE(write_new_client_files(fd_, kNewClient, assumptions_record()));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(in_folder(), std::vector<std::string>{"SMIT13"});
  EXPECT_TRUE(std::filesystem::is_directory("folder/SMIT13"));
}

// Both spellings of the code lead to one lock file. The second claim is refused although it comes
// from the same process, so the hold belongs to the open descriptor and not to the process. A
// refused claim leaves the caller's descriptor at -1, with nothing to close, and closing the first
// one is enough to free the client.
TEST_F(ClientFolder, TheClientsLockIsTakenInTheFolder) {
  int held = -1, second = -1;
  ASSERT_EQ(lock_client(fd_, "smit", held), ClientClaim::kClaimed);
  EXPECT_GE(held, 0);
  EXPECT_EQ(in_folder(), std::vector<std::string>{".SMIT.lock"});
  EXPECT_EQ(lock_client(fd_, "SMIT", second), ClientClaim::kInUse);
  EXPECT_EQ(second, -1);
  ::close(held);
  ASSERT_EQ(lock_client(fd_, "SMIT", second), ClientClaim::kClaimed);
  ::close(second);
}

}  // namespace
