// The titles the print spooler gets: every job named after the client and
// the printouts it holds, never twice the same in a session.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "flow/program.h"
#include "record/record.h"
#include "support/fixture.h"
#include "platform/headless/headless.h"
#include "toolkit/toolkit.h"

namespace {

// A single client of 45 earning 40000; an IRA contribution of 2000; the
// assumptions as they come; the report's key.
const std::string kNeeds = "n" "40000{Enter}" "{Enter}" "45" + enters(17) + "n";
const std::string kPlans = "n" + enters(7) + "2000{Enter}" + enters(8) + "n" "n" + enters(8) +
                           "n" "x";
// A what-if cycle with hardcopy, every item kept; the first one of a phase
// answers "Use Prior Data" too.
const std::string kFirstCycle = "y{Enter}" "y" "n" + enters(15) + "x";
const std::string kNextCycle = "{Enter}" "y" + enters(15) + "x";
const std::string kNoMoreChanges = "n{Enter}";

class PrintTitles : public ScratchDir {
 protected:
  int run() { return run_program(); }
};

TEST_F(PrintTitles, TwoPassesWithHardcopyGiveDistinctTitlesInOrder) {
  // The income form has no form feed of its own, nor has the assumptions
  // printout or the what-if form: each shares its job with the printout that
  // follows. The second pass prints the same printouts again.
  m().type("smity" + kNeeds + kPlans + kFirstCycle + kNextCycle + kNoMoreChanges + "ry" + kNeeds +
           kPlans + kFirstCycle + kNoMoreChanges + "e");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(m().keys_left(), 0u);
  const std::vector<std::string> titles = {
      "SMIT income and tax form, retirement fund data",
      "SMIT retirement assumptions, needs and funds report",
      "SMIT what-if input 1, what-if 1",
      "SMIT what-if input 2, what-if 2",
      "SMIT income and tax form, retirement fund data (2)",
      "SMIT retirement assumptions, needs and funds report (2)",
      "SMIT what-if input 1, what-if 1 (2)",
  };
  EXPECT_EQ(m().printer_port().titles, titles);
  // One job a form feed, none left over at the exit.
  EXPECT_EQ(std::count(m().printer_port().bytes.begin(), m().printer_port().bytes.end(), '\f'),
            7);
  EXPECT_EQ(m().printer_port().bytes.back(), '\f');
}

TEST_F(PrintTitles, ScreenPrintsAreNamedWhereverTheyFall) {
  // Alt+P on the title screen, before a code is typed; in the income form's
  // first field; in the fund form's first field, where the income form's
  // printout is still waiting for its form feed.
  m().type("{AltP}smity" "n{AltP}" + kNeeds.substr(1) + "n{AltP}" + kPlans.substr(1) +
           kNoMoreChanges + "e");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(m().keys_left(), 0u);
  const std::vector<std::string> titles = {
      "screen print",
      "SMIT screen print",
      "SMIT income and tax form, screen print",
      "SMIT retirement fund data",
      "SMIT retirement assumptions, needs and funds report",
  };
  EXPECT_EQ(m().printer_port().titles, titles);
}

TEST_F(PrintTitles, APrintoutThatCannotStartNamesNoJob) {
  // The printer is off line for the income form and back for the fund form:
  // the fund form's job holds the fund form alone.
  cfg.CLR_TONE = 0;
  w_init();
  m().type("smity");
  strt();
  filenam();
  m().printer_port().set_status(pc::kPrnTimeout);
  m().type(kNeeds);
  opneeds();
  m().printer_port().set_status(pc::kPrnReady);
  m().type(kPlans);
  opplans();
  EXPECT_EQ(m().keys_left(), 0u);
  const std::vector<std::string> titles = {
      "SMIT retirement fund data",
      "SMIT retirement assumptions, needs and funds report",
  };
  EXPECT_EQ(m().printer_port().titles, titles);
}

}  // namespace
