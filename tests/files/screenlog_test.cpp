// The screen log: 24 lines of 80 characters a screen, as they are on the
// screen, restarted by wfilescr and extended by afilescr.

#include <string>

#include "files/files.h"
#include "support/fixture.h"

namespace {

using ScreenLog = ScratchDir;

void fill_screen(pc::Machine& m, char base) {
  for (int r = 0; r < pc::kRows; ++r) {
    for (int c = 0; c < pc::kCols; ++c) {
      m.cell(r, c).ch = static_cast<std::uint8_t>(base + (r + c) % 26);
    }
  }
}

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
  for (int c = 0; c < 80; ++c) m().cell(24, c).ch = '!';
  wfilescr();
  const std::string log = file_text("retdump");
  EXPECT_EQ(log.size(), 24u * 81u);
  EXPECT_EQ(log, expected_screen('A'));
  EXPECT_EQ(log.find('!'), std::string::npos);
  EXPECT_EQ(rec.filect, nullptr);
}

TEST_F(ScreenLog, LineOfEightyVisibleCharactersKeepsTheLastOne) {
  const std::string full = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"#$%&'()*+,-./:;<";
  ASSERT_EQ(full.size(), 80u);
  for (int c = 0; c < 80; ++c) m().cell(5, c).ch = static_cast<std::uint8_t>(full[c]);
  wfilescr();
  const std::string log = file_text("retdump");
  ASSERT_EQ(log.size(), 24u * 81u);
  EXPECT_EQ(log.substr(5 * 81, 81), full + "\n");
}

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

TEST_F(ScreenLog, LogThatCannotBeOpenedIsSkippedSilently) {
  std::filesystem::create_directory("retdump");
  const std::string before = m().row(25);
  wfilescr();
  afilescr();
  EXPECT_TRUE(std::filesystem::is_directory("retdump"));
  EXPECT_EQ(m().row(25), before);
  EXPECT_TRUE(m().tones.empty());
  EXPECT_EQ(rec.filect, nullptr);
}

}  // namespace
