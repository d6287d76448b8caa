#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/files.h"
#include "flow/program.h"
#include "platform/headless/headless.h"
#include "record/record.h"
#include "support/fixture.h"
#include "support/other_program.h"
#include "toolkit/toolkit.h"

namespace {

class TitleScreen : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    cfg.CLR_TONE = 0;
    w_init();
  }
};

TEST_F(TitleScreen, TextsAtTheirPositions) {
  m().type(
      "smit"
      "n");
  strt();
  EXPECT_EQ(m().keys_left(), 0u);
  struct Text {
    int row;  // window row; absolute row is one lower
    int col;
    const char* text;
  };
  // Credit lines centred on 80 columns: column (80 - length) / 2 + 1.
  const Text texts[] = {
      {7, 21, "QUILLMERE PLANNER 2.0"},
      {10, 19, "Retirement needs and funds for one household"},    // 44: 19
      {11, 18, "Income and tax, retirement funds, assumptions"},   // 45: 18
      {13, 18, "What-if changes recompute the plan and the GAP"},  // 46: 18
      {14, 18, "Every result screen can be printed and logged"},   // 45: 18
      {16, 26, "1995 SS & Tax Calculations"},
      {18, 20, "Type the client file code and press Enter"},  // 41: 20
      {21, 9, "CLIENT FILE CODE"},
      {21, 30, "smit"},
      {21, 40, "HARDCOPY (y/n)"},
  };
  for (const auto& t : texts) {
    const int len = static_cast<int>(std::string(t.text).size());
    EXPECT_EQ(m().text(t.row + 1, t.col, len), t.text) << "window row " << t.row;
    if (t.row != 21 || t.col == 9) {
      EXPECT_EQ(m().text(t.row + 1, 1, t.col - 1), std::string(t.col - 1, ' '))
          << "window row " << t.row;
    }
  }
  // Written in the intense foreground of window 0 (bright green on black).
  EXPECT_EQ(m().attr(8, 21), 0x0A);
  EXPECT_EQ(m().attr(17, 26), 0x0A);
  for (int row : {2, 3, 4, 5, 6, 7, 9, 10, 13, 16, 18, 20, 21, 23, 24}) {
    EXPECT_EQ(m().row(row), std::string(80, ' ')) << "absolute row " << row;
  }
}

TEST_F(TitleScreen, CodeFieldStartsAsNAME) {
  m().type("{Enter}n");
  strt();
  EXPECT_STREQ(rec.namee, "NAME");
  EXPECT_EQ(m().text(22, 30, 4), "NAME");
  filenam();
  EXPECT_STREQ(files_state.vfile, "NAME10");
  EXPECT_STREQ(files_state.vfile3, "NAME13");
}

TEST_F(TitleScreen, ShortCodeKeepsItsBlanks) {
  m().type("ab{Enter}n");
  strt();
  EXPECT_STREQ(rec.namee, "ab  ");
  filenam();
  EXPECT_STREQ(files_state.vfile1, "AB  11");
}

TEST_F(TitleScreen, HardcopyOnForEitherCaseOfY) {
  struct Case {
    const char* key;
    char hard1;
  };
  const Case cases[] = {{"y", 'y'}, {"Y", 'y'},        {"n", 'n'},
                        {"N", 'n'}, {"{Enter}", '\r'}, {"{F1}", '\0'}};
  for (const auto& c : cases) {
    reset_record();
    m().type(std::string("smit") + c.key);
    strt();
    EXPECT_EQ(m().keys_left(), 0u) << c.key;
    EXPECT_EQ(forms_state.hard1, c.hard1) << c.key;
    EXPECT_EQ(forms_state.hard1 == 'y', c.hard1 == 'y') << c.key;
  }
}

TEST_F(TitleScreen, CodeWithASlashIsRefusedAndAskedAgain) {
  m().type("a/b{Enter}");
  EXPECT_THROW(strt(), headless::KeysExhausted);
  EXPECT_NE(m().row(25).find("No '/' in a client file code"), std::string::npos) << m().row(25);
  // The field is open again on the same place.
  EXPECT_EQ(m().text(22, 30, 4), "a/b ");

  reset_record();
  m().type(
      "../x"
      "smit"
      "y");
  strt();
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_STREQ(rec.namee, "smit");
  EXPECT_EQ(forms_state.hard1, 'y');
  filenam();
  EXPECT_STREQ(files_state.vfile, "SMIT10");
}

TEST_F(TitleScreen, CodeInUseByAnotherProgramIsRefusedUntilThatProgramEnds) {
  struct Case {
    const char* typed;
    const char* field;  // the code as the field holds it
    const char* lock_file;
    const char* message;
  };
  const Case cases[] = {
      {"smit", "smit", ".SMIT.lock", " SMIT is in use by another program"},
      {"ab{Enter}", "ab  ", ".AB  .lock", " AB is in use by another program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    fresh();
    w_init();
    OtherProgram other(c.lock_file);
    ASSERT_TRUE(other.held());

    m().type(c.typed);
    EXPECT_THROW(strt(), headless::KeysExhausted);
    // The whole text, right-aligned in the error area (39 columns).
    const std::string message = c.message;
    EXPECT_EQ(m().text(25, 41, 39), std::string(39 - message.size(), ' ') + message);
    EXPECT_EQ(m().text(22, 30, 4), c.field) << "the code field open again";
    EXPECT_EQ(m().text(22, 40, 14), std::string(14, ' ')) << "not asked for hardcopy";

    // Another client is free: taken, and the message goes.
    reset_record();
    m().type(std::string(c.typed) +
             "jone"
             "n");
    strt();
    EXPECT_EQ(m().keys_left(), 0u);
    EXPECT_STREQ(rec.namee, "jone");
    EXPECT_EQ(m().text(25, 41, 39), std::string(39, ' '));
    EXPECT_TRUE(OtherProgram::locked(".JONE.lock"));

    // Once the other program has ended, however it ended, the code is free.
    other.end();
    reset_record();
    m().type(std::string(c.typed) + "n");
    strt();
    EXPECT_EQ(m().keys_left(), 0u);
    EXPECT_STREQ(rec.namee, c.field);
    EXPECT_TRUE(OtherProgram::locked(c.lock_file));
  }
}

TEST_F(TitleScreen, CodeWhoseLockFilePlaceHoldsSomethingElseIsRefused) {
  // A directory where the lock file goes: no lock can be held there, so a
  // second program could open the client beside this one.
  std::filesystem::create_directory(".SMIT.lock");
  m().type("smit");
  EXPECT_THROW(strt(), headless::KeysExhausted);
  const std::string message = " SMIT cannot be locked";
  EXPECT_EQ(m().text(25, 41, 39), std::string(39 - message.size(), ' ') + message);
  EXPECT_EQ(m().text(22, 30, 4), "smit") << "the code field open again";
  EXPECT_EQ(m().text(22, 40, 14), std::string(14, ' ')) << "not asked for hardcopy";

  // With the directory gone the same code is taken, and the message goes.
  std::filesystem::remove(".SMIT.lock");
  reset_record();
  m().type("smitn");
  strt();
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_STREQ(rec.namee, "smit");
  EXPECT_EQ(m().text(25, 41, 39), std::string(39, ' '));
  EXPECT_TRUE(OtherProgram::locked(".SMIT.lock"));
}

}  // namespace
