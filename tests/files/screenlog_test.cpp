// The screen log: 24 lines of 80 characters a screen, as they are on the
// screen, started as a new file by wfilescr and extended by afilescr.

#include <filesystem>
#include <functional>
#include <string>

#include "files/files.h"
#include "support/fixture.h"

namespace {

using ScreenLog = ScratchDir;

// Shifts the letters by one place from row to row, so a lost, repeated or swapped row shows up in
// a comparison. Row 1 starts with 'B' when base is 'A'. The message line is filled too.
void fill_screen(pc::Machine& m, char base) {
  for (int r = 0; r < pc::kRows; ++r) {
    for (int c = 0; c < pc::kCols; ++c) {
      m.cell(r, c).ch = static_cast<std::uint8_t>(base + (r + c) % 26);
    }
  }
}

// Must use the same formula as fill_screen. It stops after 24 rows, leaving out the message line,
// and ends each row with a bare LF: 81 bytes a row, 1944 a screen.
std::string expected_screen(char base) {
  std::string out;
  for (int r = 0; r < 24; ++r) {
    for (int c = 0; c < 80; ++c) out.push_back(static_cast<char>(base + (r + c) % 26));
    out.push_back('\n');
  }
  return out;
}

TEST_F(ScreenLog, HoldsTwentyFourFullLinesWithoutTheMessageLine) {
  fill_screen(m(), 'A');
  // '!' is not among the letters fill_screen writes for 'A', so finding one in the log would mean
  // the message line got in.
  for (int c = 0; c < 80; ++c) m().cell(24, c).ch = '!';
  wfilescr();
  const std::string log = file_text("retdump");
  EXPECT_EQ(log.size(), 24u * 81u);
  EXPECT_EQ(log, expected_screen('A'));
  EXPECT_EQ(log.find('!'), std::string::npos);
  // The file is closed again after the screen is written, not held open until the next one.
  EXPECT_EQ(files_state.filect, nullptr);
}

// A line buffer one place too short would lose the '<' in column 79. Row 5 starts at byte 5 * 81 =
// 405 of the log.
TEST_F(ScreenLog, LineOfEightyVisibleCharactersKeepsTheLastOne) {
  const std::string full = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"#$%&'()*+,-./:;<";
  ASSERT_EQ(full.size(), 80u);
  for (int c = 0; c < 80; ++c) m().cell(5, c).ch = static_cast<std::uint8_t>(full[c]);
  wfilescr();
  const std::string log = file_text("retdump");
  ASSERT_EQ(log.size(), 24u * 81u);
  EXPECT_EQ(log.substr(5 * 81, 81), full + "\n");
}

// Unlike the printer, which gets '/' and '-' for 0xDA and 0xC4, the log takes the raw bytes, here
// at both ends of a row.
TEST_F(ScreenLog, CharactersAreWrittenWithoutTranslation) {
  m().cell(0, 0).ch = 0xDA;
  m().cell(0, 1).ch = 0xC4;
  m().cell(0, 79).ch = 0xDB;
  wfilescr();
  const std::string log = file_text("retdump");
  EXPECT_EQ(log.substr(0, 81), "\xDA\xC4" + std::string(77, ' ') + "\xDB\n");
}

TEST_F(ScreenLog, AppendAddsAScreenAndWriteStartsAgain) {
  fill_screen(m(), 'A');
  wfilescr();
  fill_screen(m(), 'a');
  afilescr();
  EXPECT_EQ(file_text("retdump"), expected_screen('A') + expected_screen('a'));
  fill_screen(m(), 'K');
  wfilescr();
  EXPECT_EQ(file_text("retdump"), expected_screen('K'));
}

// Opening the name for writing would empty the file behind either kind of link. The log must
// instead become a file of its own, with a link count of 1, and the append must land in that same
// file.
TEST_F(ScreenLog, LinkNamedRetdumpIsReplacedNeverFollowed) {
  const std::filesystem::path outside = dir_ / "elsewhere";
  std::filesystem::create_directory(outside);
  const std::string other = (outside / "notes.txt").string();
  write_file(other, "not the program's\n");
  struct Case {
    const char* what;
    void (*link)(const std::string& target);
  };
  const Case cases[] = {
      {"symbolic link",
       [](const std::string& t) { std::filesystem::create_symlink(t, "retdump"); }},
      {"hard link", [](const std::string& t) { std::filesystem::create_hard_link(t, "retdump"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // Creating a link throws if the name is taken, while remove just returns false when there is
    // nothing to delete.
    std::filesystem::remove("retdump");
    c.link(other);
    fill_screen(m(), 'A');
    wfilescr();
    fill_screen(m(), 'a');
    afilescr();
    EXPECT_EQ(file_text(other), "not the program's\n");
    EXPECT_FALSE(std::filesystem::is_symlink("retdump"));
    EXPECT_EQ(std::filesystem::hard_link_count("retdump"), 1u);
    EXPECT_EQ(file_text("retdump"), expected_screen('A') + expected_screen('a'));
  }
}

// The name alone is not enough for afilescr: once retdump is gone or is a different file, the
// screen is dropped without creating or changing anything.
TEST_F(ScreenLog, ScreensGoOnlyIntoTheLogThisPassStarted) {
  const std::filesystem::path outside = dir_ / "elsewhere";
  std::filesystem::create_directory(outside);
  const std::string other = (outside / "notes.txt").string();
  struct Case {
    const char* what;
    // One of the changes captures the path of the other file, which a plain function pointer could
    // not hold.
    std::function<void()> change;
    bool log_exists;
  };
  const Case cases[] = {
      {"removed", [] { std::filesystem::remove("retdump"); }, false},
      {"replaced by another file",
       [] {
         // Written under another name and then moved over the log, so that retdump becomes a
         // different file instead of the same one with new contents.
         write_file("new", "another program's log\n");
         std::filesystem::rename("new", "retdump");
       },
       true},
      {"replaced by a link",
       [&] {
         std::filesystem::remove("retdump");
         std::filesystem::create_symlink(other, "retdump");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    write_file(other, "not the program's\n");
    fill_screen(m(), 'A');
    wfilescr();
    c.change();
    // Read after the change, so for the link it holds the text of the file the link points to.
    const std::string before = file_text("retdump");
    fill_screen(m(), 'a');
    afilescr();
    // The second call checks that a refused append does not make the next one accept the file now
    // there.
    afilescr();
    EXPECT_EQ(std::filesystem::exists("retdump"), c.log_exists);
    EXPECT_EQ(file_text("retdump"), before);
    EXPECT_EQ(file_text(other), "not the program's\n");
    EXPECT_EQ(files_state.filect, nullptr);
    // The next pass starts a log of its own again.
    fill_screen(m(), 'K');
    wfilescr();
    afilescr();
    EXPECT_EQ(file_text("retdump"), expected_screen('K') + expected_screen('K'));
    EXPECT_EQ(file_text(other), "not the program's\n");
  }
}

// A directory holds the name, so no log can be started. The append that follows must be skipped as
// well, with the message line unchanged and no tone.
TEST_F(ScreenLog, LogThatCannotBeOpenedIsSkippedSilently) {
  std::filesystem::create_directory("retdump");
  const std::string before = m().row(25);
  wfilescr();
  afilescr();
  EXPECT_TRUE(std::filesystem::is_directory("retdump"));
  EXPECT_EQ(m().row(25), before);
  EXPECT_TRUE(m().tones.empty());
  EXPECT_EQ(files_state.filect, nullptr);
}

}  // namespace
