// The plans phase through the headless PC: the fund form with both columns,
// the estate, the assumptions form, their files, printouts and the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "flow/program.h"
#include "record/record.h"
#include "screens/screens.h"
#include "support/fixture.h"
#include "toolkit/toolkit.h"

namespace {

// Client column: pension 12000, profit sharing 30000 with 1000 a year, the
// rest left, retirement age kept at its default 65.
const std::string kClientColumn =
    "12000{Enter}"
    "{Enter}"
    "30000{Enter}"
    "1000{Enter}" +
    enters(10) +
    "{Enter}"
    "{Enter}";
// Spouse column: pension 9000, retiring at 60.
const std::string kSpouseColumn = "9000{Enter}" + enters(14) + "60";
const std::string kAssumptionsUnchanged = enters(8) + "n";

// The assumptions as the built-in defaults give them, each filled out with
// blanks to its edit width by the field editor.
const char* const kAssumptionsFile =
    "SMIT FILE \n.90    |1.0    |90|.10    |.05    |.10    |n      |n      |\n";

class PlansPhase : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    cfg.CLR_TONE = 0;
    w_init();
  }

  // Title screen and a needs phase for a client of 45 earning 40000 and a
  // spouse of the given age earning 25000.
  void needs(const char* hardcopy, const std::string& spouse_age) {
    m().type(std::string("smit") + hardcopy);
    strt();
    filenam();
    m().type(
        "n"
        "40000{Enter}"
        "{Enter}"
        "45" +
        enters(3) +
        "25000{Enter}"
        "{Enter}" +
        spouse_age + enters(11) + "n");
    opneeds();
    ASSERT_EQ(m().keys_left(), 0u);
  }
};

TEST_F(PlansPhase, FundAndAssumptionsFilesAndTheReport) {
  needs("n", "42");
  m().type("n" + kClientColumn + kSpouseColumn +
           "y"
           "50000{Enter}"
           "n" +
           kAssumptionsUnchanged + "x");
  opplans();
  EXPECT_EQ(m().keys_left(), 0u);

  // File order: client 1-15, spouse 16-30, estate, agee1, agee2.
  EXPECT_EQ(file_text("SMIT11"),
            "SMIT FILE \n"
            "12000  |0      |30000  |1000   |0      |0      |0      |0      |0      |0      |"
            "0      |0      |0      |0      |0 |"
            "9000   |0      |0      |0      |0      |0      |0      |0      |0      |0      |"
            "0      |0      |0      |0      |0 |"
            "50000  |65|60|\n");
  EXPECT_EQ(file_text("SMIT13"), kAssumptionsFile);

  // The report screen waits for a key; hardcopy is off for the rest of the pass.
  EXPECT_EQ(m().text(24, 50, 25), "Press any key to continue");
  EXPECT_EQ(forms_state.hard1, 'n');

  // The log after the needs phase's income form: fund form, assumptions
  // form, report, 24 lines each.
  const std::string log = file_text("retdump");
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u * 24u);
  EXPECT_EQ(lines[0 * 24 + 1], row_of({{3, "ENTER INCOME & TAX DATA"}}));
  EXPECT_EQ(lines[1 * 24 + 1],
            row_of({{3, "ENTER RETIREMENT FUND DATA"}, {55, "CLIENT"}, {65, "SPOUSE"}}));
  EXPECT_EQ(lines[1 * 24 + 18], row_of({{3, "AGE AT RETIREMENT"}, {55, "65"}, {65, "60"}}));
  EXPECT_EQ(lines[1 * 24 + 23], row_of({{3, "Any changes (y/n)?"}}));
  EXPECT_EQ(lines[2 * 24 + 3], row_of({{7, "ASSUMPTIONS"}}));
  for (int r = 1; r <= 23; ++r) {
    EXPECT_EQ(lines[3 * 24 + r - 1], m().bytes_row(r)) << "report, absolute row " << r;
  }
}

TEST_F(PlansPhase, RetirementAgesLeftAtZeroAreOfferedAgainAs65) {
  needs("n", "42");
  // "y" with no fund file keeps the start values, ages "0": each age field
  // comes back showing 65 and Enter keeps it.
  m().type("y" + enters(15) + "{Enter}{Enter}" + enters(15) +
           "0{Enter}{Enter}"
           "n"
           "n" +
           kAssumptionsUnchanged + "x");
  opplans();
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_STREQ(rec.agee1, "65");
  EXPECT_STREQ(rec.agee2, "65");
  const std::string fund = file_text("SMIT11");
  EXPECT_EQ(fund.substr(fund.size() - 10), "|0|65|65|\n");
}

TEST_F(PlansPhase, SpouseAgeOf05IsEditedThenReset) {
  needs("n", "05");
  // A fund file from an earlier session with spouse's funds in it.
  std::ofstream("SMIT11", std::ios::binary)
      << "SMIT FILE \n"
         "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30|"
         "31|62|58|\n";
  m().type("y" + enters(16) + kSpouseColumn +
           "n"
           "n" +
           kAssumptionsUnchanged + "x");
  opplans();
  EXPECT_EQ(m().keys_left(), 0u);
  // The spouse's column was offered (its 16 keys were taken), then every
  // spouse field and the spouse's retirement age went to "0".
  EXPECT_EQ(file_text("SMIT11"),
            "SMIT FILE \n"
            "1      |2      |3      |4      |5      |6      |7      |8      |9      |10     |"
            "11     |12     |13     |14     |15|"
            "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
            "0|62|0|\n");
}

TEST_F(PlansPhase, OnlyALowerCaseYRepeatsTheFundDialogue) {
  needs("n", "0{Enter}");
  m().type("n" + kClientColumn +
           "n"
           "Y" +
           kAssumptionsUnchanged + "x");
  opplans();
  EXPECT_EQ(m().keys_left(), 0u);

  m().type(
      "y"
      "13000{Enter}" +
      enters(15) +
      "n"
      "y" +
      enters(16) +
      "n"
      "n" +
      kAssumptionsUnchanged + "x");
  opplans();
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_STREQ(rec.pension, "13000  ");
}

TEST_F(PlansPhase, HardcopyPrintsFundFormAssumptionsAndReport) {
  needs("y", "42");
  const std::size_t after_needs = m().printer_port().bytes.size();
  m().type("n" + kClientColumn + kSpouseColumn +
           "n"
           "n" +
           kAssumptionsUnchanged + "x");
  opplans();
  const std::string printed = m().printer_port().bytes.substr(after_needs);

  std::string fund = "RETIREMENT FUND DATA\r\n";
  fund += row_of({{55, "CLIENT"}, {65, "SPOUSE"}}) + "\r\n";  // title blanked
  fund += row_of({{5, "1. Annual Pension Benefit"}, {55, "12000  "}, {65, "9000   "}}) + "\r\n";
  ASSERT_GT(printed.size(), fund.size());
  EXPECT_EQ(printed.substr(0, fund.size()), fund);
  const std::size_t ff = printed.find('\f');
  ASSERT_NE(ff, std::string::npos);
  // Heading and screen rows 1 to 22, 82 bytes each.
  EXPECT_EQ(ff, 22u + 22u * 82u);
  EXPECT_EQ(printed.substr(22 + 17 * 82, 82),
            row_of({{3, "AGE AT RETIREMENT"}, {55, "65"}, {65, "60"}}) + "\r\n");
  EXPECT_EQ(printed.substr(22 + 19 * 82, 82), row_of({{3, "NO ESTATE"}}) + "\r\n");

  // The whole assumptions form: its eight items on rows 12 to 19.
  std::string assumptions =
      "         QUILLMERE\r\n"
      "         PLANNER\r\n\r\n\r\n\r\n" +
      std::string(48, ' ') + "RETIREMENT ASSUMPTIONS\r\n\r\n";
  const struct {
    const char* label;
    const char* value;
  } items[] = {
      {"Retirement Spending Percentage", ".90    "},
      {"Social Security Confidence Percentage", "1.0    "},
      {"Funds Last Until Client Age:", "90"},
      {"Annual Investment Return", ".10    "},
      {"Annual Inflation Rate", ".05    "},
      {"Post-Retirement Investment Return", ".10    "},
      {"Client Pension Cost of Living Adjustment (y/n)?", "n      "},
      {"Spouse Pension Cost of Living Adjustment (y/n)?", "n      "},
  };
  for (const auto& i : items) assumptions += row_of({{5, i.label}, {65, i.value}}) + "\r\n";
  EXPECT_EQ(printed.substr(ff + 1, assumptions.size()), assumptions);

  // Four line feeds, the title, screen rows 1 to 23 of the report, form feed.
  std::string report = "\n\n\n\n" + std::string(48, ' ') + "RETIREMENT COMPARISON\r\n";
  for (int r = 2; r <= 23; ++r) report += m().bytes_row(r) + "\r\n";
  const std::size_t at = ff + 1 + assumptions.size();
  EXPECT_EQ(printed.substr(at, report.size()), report);
  EXPECT_EQ(printed.size(), at + report.size() + 82 + 1);
  EXPECT_EQ(printed.back(), '\f');
}

TEST_F(PlansPhase, PrinterDownAtTheAssumptionsDropsThePrintoutsNotTheReport) {
  // The same household without hardcopy first: the report to be expected.
  needs("n", "42");
  m().type("n" + kClientColumn + kSpouseColumn +
           "n"
           "n" +
           kAssumptionsUnchanged + "x");
  opplans();
  ASSERT_EQ(m().keys_left(), 0u);
  std::vector<std::string> unprinted;
  for (int r = 1; r <= 23; ++r) unprinted.push_back(m().bytes_row(r));
  ASSERT_EQ(unprinted[7].substr(14, 16), "Spendable Income");  // a report it is

  fresh();
  cfg.CLR_TONE = 0;
  w_init();
  needs("y", "42");
  const std::size_t after_needs = m().printer_port().bytes.size();
  // The fund printout goes through (heading 22 bytes, 22 rows of 82, a form
  // feed: 1827 sends), then the printer goes off line.
  m().printer_port().fail_after(22 + 22 * 82 + 1, pc::kPrnTimeout);
  m().tones.clear();
  m().type("n" + kClientColumn + kSpouseColumn +
           "n"
           "n" +
           kAssumptionsUnchanged + "x");
  opplans();
  EXPECT_EQ(m().keys_left(), 0u);  // "Press any key to continue" took the x
  const std::string printed = m().printer_port().bytes.substr(after_needs);
  EXPECT_EQ(printed.size(), 1827u);
  EXPECT_EQ(printed.back(), '\f');
  // The failed check said so once; nothing more was sent to fail.
  const long failures = std::count_if(m().tones.begin(), m().tones.end(), [](const auto& t) {
    return t.divisor == 1024 + 4 * (325 % 256);
  });
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(m().printer_port().init_calls, 2);  // income form and assumptions

  // The plan was computed and reported as without hardcopy.
  EXPECT_EQ(m().text(24, 50, 25), "Press any key to continue");
  for (int r = 1; r <= 23; ++r) {
    EXPECT_EQ(m().bytes_row(r), unprinted[r - 1]) << "report, absolute row " << r;
  }
  EXPECT_EQ(forms_state.hard1, 'n');
  // The log after the income form: fund form, assumptions form, report.
  std::vector<std::string> lines;
  std::istringstream in(file_text("retdump"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u * 24u);
  EXPECT_EQ(lines[2 * 24 + 3], row_of({{7, "ASSUMPTIONS"}}));
  for (int r = 1; r <= 23; ++r) {
    EXPECT_EQ(lines[3 * 24 + r - 1], unprinted[r - 1]) << "logged report, absolute row " << r;
  }
}

}  // namespace
