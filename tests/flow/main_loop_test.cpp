// The main loop through the real entry point: a pass of the three phases,
// then the exit-or-redo key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/program.h"
#include "record/record.h"
#include "platform/pc.h"
#include "support/fixture.h"
#include "platform/headless/headless.h"
#include "support/other_program.h"

namespace {

// One pass for a single client with every entry left: the income form, the
// fund form with no estate, the assumptions form, the report's key and no
// what-if changes.
const std::string kPass = "n" + enters(20) + "n" +  // needs
                          "n" + enters(16) +
                          "n"
                          "n" +
                          enters(8) +
                          "n"
                          "x" +       // plans
                          "{Enter}";  // what-if: no changes

class MainLoop : public ScratchDir {
 protected:
  int run() { return run_program(); }
};

TEST_F(MainLoop, AnyKeyButREndsWithCodeZero) {
  for (const char* key : {"e", "E", "{Enter}", "{Esc}", "x", "{F1}"}) {
    SCOPED_TRACE(key);
    fresh();
    m().type(std::string("smit"
                         "n") +
             kPass + key);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(m().keys_left(), 0u);
    EXPECT_EQ(whatif_state.hard2, 0);  // never asked: no changes in the what-if phase
    EXPECT_NE(m().row(25).find("Normal end to this program."), std::string::npos) << m().row(25);
  }
}

TEST_F(MainLoop, ROrrRedoesAfterAskingForHardcopy) {
  for (const char* key : {"r", "R"}) {
    SCOPED_TRACE(key);
    fresh();
    m().type(std::string("smit"
                         "n") +
             kPass + key);
    EXPECT_EQ(run(), -1);  // waiting for the hardcopy answer
    EXPECT_EQ(m().text(24, 50, 26), "HARDCOPY (y/n)            ");
    EXPECT_EQ(whatif_state.hard2, 'n');
  }
}

TEST_F(MainLoop, RedoAsksHardcopyAgainAndRunsAnotherPass) {
  struct Case {
    const char* key;
    char hard1;
  };
  for (const Case& c : {Case{"Y", 'y'}, Case{"y", 'y'}, Case{"n", 'n'}}) {
    SCOPED_TRACE(c.key);
    fresh();
    m().type(std::string("smit"
                         "n") +
             kPass + "r" + c.key);
    EXPECT_EQ(run(), -1);  // the second pass asks "Use previous data (y/n)?"
    EXPECT_EQ(forms_state.hard1, c.hard1);
    EXPECT_EQ(m().text(2, 3, 23), "ENTER INCOME & TAX DATA");
    EXPECT_EQ(m().text(24, 3, 24), "Use previous data (y/n)?");
    // The client file code stays as it was.
    EXPECT_STREQ(files_state.vfile, "SMIT10");
    EXPECT_TRUE(OtherProgram::locked(".SMIT.lock")) << "the redo let go of the client";
  }
}

TEST_F(MainLoop, TwoPassesThenExit) {
  m().type(std::string("smit"
                       "n") +
           kPass +
           "r"
           "n" +
           kPass + "e");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_TRUE(std::filesystem::exists("SMIT10"));
  EXPECT_TRUE(std::filesystem::exists("SMIT11"));
  EXPECT_TRUE(std::filesystem::exists("SMIT12"));
  EXPECT_TRUE(std::filesystem::exists("SMIT13"));
  EXPECT_EQ(std::filesystem::file_size("retdump") % (24 * 81), 0u);
}

}  // namespace
