// A client file in a place that cannot be read, or that is not a regular
// file, fails like a missing file: the fields keep their values and nothing
// is shown or asked.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/files.h"
#include "support/fixture.h"

namespace {

class UnreadableFile : public ScratchDir {};

TEST_F(UnreadableFile, LoadsLikeAMissingFile) {
  set_field(rec.namee, "smit");
  filenam();
  w_init();
  std::filesystem::create_directory("SMIT10");  // opens, but reading fails
  std::filesystem::create_directory("SMIT11");
  set_field(rec.sal, "41000");
  set_field(rec.pension, "9000");
  m().tones.clear();  // the start-up credit tone
  const std::string screen = m().screen();
  EXPECT_FALSE(load_income());
  EXPECT_FALSE(load_funds());
  EXPECT_STREQ(rec.sal, "41000");
  EXPECT_STREQ(rec.pension, "9000");
  EXPECT_EQ(m().screen(), screen);
  EXPECT_TRUE(m().tones.empty());
}

// A FIFO, a device or any other file that is not a regular file stands in
// for a client file, XXXX14 or the screen log.
class NotARegularFile : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    set_field(rec.namee, "smit");
    filenam();
    w_init();
  }
};

TEST_F(NotARegularFile, FifoHoldingARecordIsNotRead) {
  ASSERT_EQ(::mkfifo("SMIT10", 0600), 0);
  // A writer holds the FIFO open with a whole record waiting in it.
  const int fd = ::open("SMIT10", O_RDWR | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  const std::string bytes = "SMIT FILE \n45|n|0|n|99000|\n";
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  set_field(rec.sal, "41000");
  EXPECT_FALSE(load_income());
  EXPECT_STREQ(rec.sal, "41000");
  ::close(fd);
}

TEST_F(NotARegularFile, FifosWithoutAWriterNeitherHangNorLoad) {
  for (const char* name : {"SMIT10", "SMIT11", "SMIT12", "SMIT13", "XXXX14"}) {
    ASSERT_EQ(::mkfifo(name, 0600), 0) << name;
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(30);  // a hang ends the child by SIGALRM instead of the test run
    set_field(rec.sal, "41000");
    set_field(rec.pension, "9000");
    set_field(rec.need5, "7");
    set_field(rec.spend, "junk");
    const bool loaded = load_income() || load_funds() || load_whatif();
    retrieve();
    const bool kept = std::string(rec.sal) == "41000" && std::string(rec.pension) == "9000" &&
                      std::string(rec.need5) == "7";
    ::_exit(!loaded && kept && std::string(rec.spend) == ".90" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the loads hung on a FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a FIFO was read, or the built-in assumptions not taken";
}

TEST_F(NotARegularFile, SaveReplacesTheFifo) {
  ASSERT_EQ(::mkfifo("SMIT10", 0600), 0);
  set_field(rec.sal, "55000");
  ASSERT_TRUE(save_income());
  EXPECT_TRUE(std::filesystem::is_regular_file("SMIT10"));
  set_field(rec.sal, "0");
  ASSERT_TRUE(load_income());
  EXPECT_STREQ(rec.sal, "55000");
}

TEST_F(NotARegularFile, ScreenLogFifoIsReplacedAndNeverWrittenInto) {
  ASSERT_EQ(::mkfifo("retdump", 0600), 0);
  // A reader holds the FIFO open, so writing into it would not block.
  const int fd = ::open("retdump", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  for (int c = 0; c < 80; ++c) m().cell(1, c).ch = 'L';
  wfilescr();
  afilescr();
  char byte;
  EXPECT_NE(::read(fd, &byte, 1), 1) << "the screen went into the FIFO";
  ::close(fd);
  ASSERT_TRUE(std::filesystem::is_regular_file("retdump"));
  const auto log = screen_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1][1], std::string(80, 'L'));
}

}  // namespace
