// The needs phase through the headless PC: title screen, the income and tax
// form, its file, its printout and the second pass of the main loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "flow/program.h"
#include "record/record.h"
#include "screens/screens.h"
#include "support/fixture.h"
#include "platform/headless/headless.h"
#include "toolkit/toolkit.h"

namespace {

// A client of 45 earning 40000, a spouse of 42 earning 25000.
const std::string kHousehold =
    "40000{Enter}"
    "{Enter}"
    "45"
    "{Enter}"
    "{Enter}"
    "{Enter}"  // client
    "25000{Enter}"
    "{Enter}"
    "42"
    "{Enter}"
    "{Enter}"
    "{Enter}"  // spouse
    "1200{Enter}"
    "{Enter}"
    "4{Enter}"
    "{Enter}"
    "8000{Enter}"
    "{Enter}"
    ".05{Enter}"
    "3000{Enter}";
// The second cycle changes the salary only.
const std::string kRaise = "41000{Enter}" + enters(19);

// The household after the raise, as the form shows it: window row, label,
// value at column 65.
struct FormRow {
  int row;
  const char* label;
  const char* value;
};
const std::vector<FormRow>& household_rows() {
  static const std::vector<FormRow> rows = {
      {2, "Salary/Wages", "41000  "},
      {3, "Self Employment Income", "0      "},
      {4, "Age", "45"},
      {5, "If Not Now Working, Prior Annual Wages", "0      "},
      {6, "Exempt from Social Security (y/n)?", "n  "},
      {7, "Blind (y/n)?", "n  "},
      {8, "Spouse's Salary/Wages", "25000  "},
      {9, "Spouse's Self-Employment Income", "0      "},
      {10, "Spouse's Age", "42"},
      {11, "If Not Now Working, Prior Annual Wages", "0      "},
      {12, "Exempt from Social Security (y/n)?", "n  "},
      {13, "Spouse Blind (y/n)?", "n  "},
      {15, "Other Income (Taxable)", "1200   "},
      {16, "Other Income (Non-Taxable)", "0      "},
      {17, "Number of Tax Exemptions", "4      "},
      {18, "Adjustments to Income (-)", "0      "},
      {19, "Itemized Deductions", "8000   "},
      {20, "Credits & Other (Excluding FICA)", "0      "},
      {21, "State and Local Taxes % of Fed (.xx)", ".05    "},
      {22, "Annual Savings and Investments", "3000   "},
  };
  return rows;
}

// File order: age ss sage sss sal self ssal sself inadj exemp ided blind
// sblind othrt cred othrn state saved nwork snwork.
const char* const kHouseholdFile =
    "SMIT FILE \n"
    "45|n  |42|n  |41000  |0      |25000  |0      |0      |4      |8000   |n  |n  |"
    "1200   |0      |0      |.05    |3000   |0      |0      |\n";

const char* const kDefaultsFile =
    "SMIT FILE \n"
    "0 |n  |0 |n|0      |0      |0|0|0      |0      |0      |n  |n|"
    "0      |0      |0      |0      |0      |0      |0|\n";

class NeedsPhase : public ScratchDir {
 protected:
  // Start-up as the program does it, up to the main loop.
  void start(const std::string& title_keys) {
    cfg.CLR_TONE = 0;
    w_init();
    m().type(title_keys);
    strt();
    filenam();
  }
};

TEST_F(NeedsPhase, HouseholdTypedThenChangedOnce) {
  start(
      "smit"
      "n");
  m().type("n" + kHousehold + "y" + kRaise + "n");
  opneeds();
  EXPECT_EQ(m().keys_left(), 0u);

  EXPECT_EQ(file_text("SMIT10"), kHouseholdFile);
  EXPECT_EQ(m().row(2), row_of({{3, "ENTER INCOME & TAX DATA"}}));
  for (const auto& r : household_rows()) {
    EXPECT_EQ(m().row(r.row + 1), row_of({{5, r.label}, {65, r.value}})) << "window row " << r.row;
  }
  EXPECT_EQ(m().row(24), row_of({{3, "Any changes (y/n)?"}}));

  // The screen log starts anew with this screen: status line and rows 1-23.
  std::string log;
  for (int r = 1; r <= 24; ++r) log += m().bytes_row(r) + "\n";
  EXPECT_EQ(file_text("retdump"), log);
  EXPECT_NE(log.find("41000"), std::string::npos);
}

TEST_F(NeedsPhase, HardcopyPrintsHeadingsAndTheTwentyFields) {
  start(
      "smit"
      "Y");
  ASSERT_EQ(forms_state.hard1, 'y');
  m().type("n" + kHousehold + "y" + kRaise + "n");
  opneeds();
  std::string expected = "QUILLMERE" + std::string(39, ' ') +
                         "RETIREMENT DATA INPUT\r\n"
                         "        PLANNER\r\n\r\n"
                         "INCOME & TAX DATA\r\n";
  for (int row = 2; row <= 22; ++row) {
    std::string line(80, ' ');
    for (const auto& r : household_rows()) {
      if (r.row == row) line = row_of({{5, r.label}, {65, r.value}});
    }
    expected += line + "\r\n";
  }
  expected += "\r\n";  // no form feed: the plans phase goes on on this page
  EXPECT_EQ(m().printer_port().bytes, expected);
}

TEST_F(NeedsPhase, PrinterOffLineStillSavesAndGoesOn) {
  start(
      "smit"
      "y");
  m().printer_port().set_status(pc::kPrnTimeout);
  m().type("n" + kHousehold + "y" + kRaise + "n");
  opneeds();
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_EQ(m().printer_port().bytes, "");
  EXPECT_NE(m().row(25).find("Printer failure"), std::string::npos) << m().row(25);
  EXPECT_EQ(file_text("SMIT10"), kHouseholdFile);
  EXPECT_NE(file_text("retdump").find("41000"), std::string::npos);
  // The current-year figures were computed: a spouse makes it a joint return.
  EXPECT_EQ(session.needs.status, 2.0f);
}

TEST_F(NeedsPhase, SecondPassFromDefaultsOrFromTheFile) {
  struct Case {
    const char* name;
    const char* answer;   // to "Use previous data (y/n)?" on the second pass
    const char* between;  // what happens to the income file between passes
    const char* sal;      // salary after the second pass
    const char* file;     // income file after the second pass
  };
  // A file written by hand, as another session might have left it; passing
  // every field with Enter keeps it as it is.
  const char* const other =
      "SMIT FILE \n"
      "50|n  |48|n  |52000  |0      |31000  |0      |0      |2      |0      |n  |n  |"
      "0      |0      |0      |.04    |0      |0      |0      |\n";
  const Case cases[] = {
      {"n: defaults", "n", "keep", "0      ", kDefaultsFile},
      {"Y counts as no", "Y", "keep", "0      ", kDefaultsFile},
      {"y reloads", "y", "replace", "52000  ", other},
      {"y without a file keeps the values", "y", "remove", "41000  ", kHouseholdFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset_record();
    std::filesystem::remove("SMIT10");
    start(
        "smit"
        "n");
    m().type("n" + kHousehold + "y" + kRaise + "n");
    opneeds();
    ASSERT_EQ(file_text("SMIT10"), kHouseholdFile);
    if (std::string(c.between) == "replace") {
      std::ofstream("SMIT10", std::ios::binary) << other;
    } else if (std::string(c.between) == "remove") {
      std::filesystem::remove("SMIT10");
    }
    m().type(std::string(c.answer) + enters(20) + "n");
    opneeds();
    EXPECT_EQ(m().keys_left(), 0u);
    EXPECT_STREQ(rec.sal, c.sal);
    EXPECT_EQ(m().text(3, 65, 7), c.sal);
    EXPECT_EQ(file_text("SMIT10"), c.file);
  }
}

TEST_F(NeedsPhase, OnlyALowerCaseYAtAnyChanges) {
  start(
      "smit"
      "n");
  m().type("n" + kHousehold + "Y");
  opneeds();
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_STREQ(rec.sal, "40000  ");
}

TEST_F(NeedsPhase, AmountsWithDollarSignsAndCommasCountInFull) {
  // The household above with its amounts written as an adviser writes them
  // (seven characters fill a field, which then ends by itself).
  std::string written = kHousehold;
  for (const auto& [plain, as_written] :
       {std::pair<std::string, std::string>{"40000{Enter}", "$40,000"},
        {"25000{Enter}", "25,000{Enter}"},
        {"1200{Enter}", "1,200{Enter}"},
        {"8000{Enter}", "$8,000{Enter}"}}) {
    written.replace(written.find(plain), plain.size(), as_written);
  }
  start(
      "smit"
      "n");
  m().type("n" + written + "n");
  opneeds();
  EXPECT_EQ(m().keys_left(), 0u);
  // The texts stay as typed, in the form and in the file.
  EXPECT_EQ(m().text(3, 65, 7), "$40,000");
  EXPECT_NE(file_text("SMIT10").find("|$40,000|0      |25,000 |"), std::string::npos)
      << file_text("SMIT10");
  // 7.65 % of 40000 + 25000 in payroll tax, as for the plain figures.
  EXPECT_FLOAT_EQ(session.needs.stax, 4972.5f);
  const Needs as_written = session.needs;

  fresh();
  std::filesystem::remove("SMIT10");
  start(
      "smit"
      "n");
  m().type("n" + kHousehold + "n");
  opneeds();
  const CurrentTax& now = session.needs.current;
  EXPECT_EQ(as_written.current.fedtax1, now.fedtax1);
  EXPECT_EQ(as_written.current.state1, now.state1);
  EXPECT_EQ(as_written.current.trti1, now.trti1);
  EXPECT_EQ(as_written.current.work.dedval1, now.work.dedval1);
}

TEST_F(NeedsPhase, APastedNoteStaysInTheFieldItLandsIn) {
  // The household's file from an earlier session; the adviser pastes a note
  // into Salary/Wages and passes every other field with Enter.
  const std::string note = "85000 per year as stated in the employer's letter";
  struct Case {
    std::string paste;
    const char* salary;
  };
  const Case cases[] = {{note, "85000 p"}, {std::string(5000, '9'), "9999999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.salary);
    fresh();
    std::ofstream("SMIT10", std::ios::binary) << kHouseholdFile;
    start(
        "smit"
        "n");
    m().type("y{Paste}" + c.paste + "{/Paste}" + enters(19) + "n");
    opneeds();
    EXPECT_EQ(m().keys_left(), 0u);
    EXPECT_EQ(m().paste_beeps, 1);
    std::string want = kHouseholdFile;
    want.replace(want.find("41000  "), 7, c.salary);
    EXPECT_EQ(file_text("SMIT10"), want);
    for (const auto& r : household_rows()) {
      const std::string value = r.row == 2 ? c.salary : r.value;
      EXPECT_EQ(m().row(r.row + 1), row_of({{5, r.label}, {65, value}})) << "window row " << r.row;
    }
  }
}

TEST_F(NeedsPhase, WholeProgramReachesThePlansPhase) {
  // The real entry point: title screen, needs phase, then the fund form asks
  // its first question and the script ends there.
  m().type(
      "smit"
      "n"
      "n" +
      kHousehold + "y" + kRaise + "n");
  EXPECT_THROW(planner_main(), headless::KeysExhausted);
  EXPECT_EQ(file_text("SMIT10"), kHouseholdFile);
  EXPECT_EQ(m().text(24, 3, 24), "Use previous data (y/n)?");
  EXPECT_EQ(m().text(2, 3, 26), "ENTER RETIREMENT FUND DATA");
}

}  // namespace
