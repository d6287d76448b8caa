/*
 * Drives the twenty-field income form with scripted keys and checks what it leaves in the record,
 * on the screen, in the client file and at the printer. pntinc paints the title and labels; ininc2
 * then takes the keys queued with type, so the script is queued before ininc2 runs. A full pass
 * needs input for twenty fields and then an answer to the changes question, and keys_left() being
 * 0 afterwards shows that the script and the form stayed in step. Tables that start a new client
 * for each case reset the record, then set the name and run filenam again.
 */
#include <string>
#include <vector>

#include "form_fixture.h"
#include "screens/screens.h"

namespace {

class IncomeForm : public FormTest {};

// What a row of the form holds after every field was passed with Enter from
// its default: the label at column 5, the value at column 65.
struct DefaultRow {
  int row;  // window row
  const char* label;
  // The trailing blanks are part of the value and show the field's width: 7 for amounts, 2 for
  // ages, 3 for y/n answers.
  const char* value;
};

const std::vector<DefaultRow>& default_rows() {
  static const std::vector<DefaultRow> rows = {
      {2, "Salary/Wages", "0      "},
      {3, "Self Employment Income", "0      "},
      {4, "Age", "0 "},
      {5, "If Not Now Working, Prior Annual Wages", "0      "},
      {6, "Exempt from Social Security (y/n)?", "n  "},
      {7, "Blind (y/n)?", "n  "},
      {8, "Spouse's Salary/Wages", "0      "},
      {9, "Spouse's Self-Employment Income", "0      "},
      {10, "Spouse's Age", "0 "},
      {11, "If Not Now Working, Prior Annual Wages", "0      "},
      {12, "Exempt from Social Security (y/n)?", "n  "},
      {13, "Spouse Blind (y/n)?", "n  "},
      {15, "Other Income (Taxable)", "0      "},
      {16, "Other Income (Non-Taxable)", "0      "},
      {17, "Number of Tax Exemptions", "0      "},
      {18, "Adjustments to Income (-)", "0      "},
      {19, "Itemized Deductions", "0      "},
      {20, "Credits & Other (Excluding FICA)", "0      "},
      {21, "State and Local Taxes % of Fed (.xx)", "0      "},
      {22, "Annual Savings and Investments", "0      "},
  };
  return rows;
}

TEST_F(IncomeForm, PaintsTitleAndLabelsOnly) {
  pntinc();
  // Window row r is absolute row r + 1.
  EXPECT_EQ(m().row(2), row_of({{3, "ENTER INCOME & TAX DATA"}}));
  for (const auto& r : default_rows()) {
    // The whole 80-column row is compared, so a value already painted at column 65 would fail
    // here; values appear only once ininc2 runs.
    EXPECT_EQ(m().row(r.row + 1), row_of({{5, r.label}})) << "window row " << r.row;
  }
  // Absolute row 15 is window row 14, the gap between the spouse's rows and the other income,
  // which has no entry in default_rows().
  EXPECT_EQ(m().row(15), std::string(80, ' '));
}

TEST_F(IncomeForm, TwentyStepsInOrderStoredAndShownAtColumn65) {
  struct Step {
    char* field;
    const char* keys;
    const char* stored;
    int row;
  };
  // The steps must stay in the form's own order, because the keys are queued as one stream. Stored
  // text is padded with blanks to the field's width, so 40000 becomes five digits and two blanks.
  // The keys 45, 42 and yes fill their fields, which moves the form on without Enter; an Enter
  // added there would be taken by the next field and shift the rest.
  const Step steps[] = {
      {rec.sal, "40000{Enter}", "40000  ", 2},
      {rec.self, "1500{Enter}", "1500   ", 3},
      {rec.age, "45", "45", 4},
      {rec.nwork, "900{Enter}", "900    ", 5},
      {rec.ss, "n{Enter}", "n  ", 6},
      {rec.blind, "n{Enter}", "n  ", 7},
      {rec.ssal, "25000{Enter}", "25000  ", 8},
      {rec.sself, "700{Enter}", "700    ", 9},
      {rec.sage, "42", "42", 10},
      {rec.snwork, "800{Enter}", "800    ", 11},
      {rec.sss, "y{Enter}", "y  ", 12},
      {rec.sblind, "yes", "yes", 13},
      {rec.othrt, "1200{Enter}", "1200   ", 15},
      {rec.othrn, "300{Enter}", "300    ", 16},
      {rec.exemp, "4{Enter}", "4      ", 17},
      {rec.inadj, "250{Enter}", "250    ", 18},
      {rec.ided, "8000{Enter}", "8000   ", 19},
      {rec.cred, "100{Enter}", "100    ", 20},
      {rec.state, ".05{Enter}", ".05    ", 21},
      {rec.saved, "3000{Enter}", "3000   ", 22},
  };
  pntinc();
  for (const auto& s : steps) m().type(s.keys);
  m().type("n");
  ininc2();
  EXPECT_EQ(m().keys_left(), 0u);
  for (const auto& s : steps) {
    EXPECT_STREQ(s.field, s.stored) << "keys " << s.keys;
    EXPECT_EQ(m().text(s.row + 1, 65, static_cast<int>(std::string(s.stored).size())), s.stored)
        << "keys " << s.keys;
  }
  // The prompt is 18 characters long, so the comparison also covers the nine columns after it,
  // which must be blank: the typed n does not stay on the screen.
  EXPECT_EQ(m().text(24, 3, 27), "Any changes (y/n)?         ");
  // The flags follow the two exemption answers in the steps, n for the client and y for the
  // spouse.
  EXPECT_EQ(rec.slflag, 0);
  EXPECT_EQ(rec.sslflag, 1);
  // File order: age ss sage sss sal self ssal sself inadj exemp ided blind
  // sblind othrt cred othrn state saved nwork snwork.
  EXPECT_EQ(file_text("SMIT10"),
            "SMIT FILE \n"
            "45|n  |42|y  |40000  |1500   |25000  |700    |250    |4      |8000   |n  |yes|"
            "1200   |100    |300    |.05    |3000   |900    |800    |\n");
}

TEST_F(IncomeForm, OnlyALowerCaseYRepeatsTheCycle) {
  struct Case {
    const char* answer;
    bool repeats;
  };
  const Case cases[] = {
      {"y", true}, {"Y", false}, {"n", false}, {"{Enter}", false}, {"{Down}", false}};
  for (const auto& c : cases) {
    reset_record();
    set_field(rec.namee, "SMIT");
    filenam();
    m().type(enters(20));
    m().type(c.answer);
    if (c.repeats) {
      // A repeated cycle needs its own full script: a new salary, 19 more fields and a closing n.
      // The other answers get no such keys, so a form that wrongly went round again would run out
      // of input.
      m().type("41000{Enter}" + enters(19) + "n");
    }
    ininc2();
    EXPECT_EQ(m().keys_left(), 0u) << "answer " << c.answer;
    EXPECT_STREQ(rec.sal, c.repeats ? "41000  " : "0      ") << "answer " << c.answer;
  }
}

TEST_F(IncomeForm, ExemptionFlagsFollowALowerCaseY) {
  struct Case {
    const char* ss;
    const char* sss;
    int slflag;
    int sslflag;
  };
  const Case cases[] = {
      {"y{Enter}", "n{Enter}", 1, 0}, {"Y{Enter}", "yes", 0, 1}, {"{Enter}", "Y{Enter}", 0, 0}};
  for (const auto& c : cases) {
    reset_record();
    set_field(rec.namee, "SMIT");
    set_field(rec.sage, "50");
    filenam();
    // The counts place the answers: 4 fields come before the client's exemption, 5 between it and
    // the spouse's, and 9 after that, so 4 + 1 + 5 + 1 + 9 = 20 before the closing n. The case
    // with yes needs no Enter, since three characters fill the field.
    m().type(enters(4) + c.ss + enters(5) + c.sss + enters(9) + "n");
    ininc2();
    EXPECT_EQ(m().keys_left(), 0u) << c.ss << " / " << c.sss;
    EXPECT_EQ(rec.slflag, c.slflag) << c.ss;
    EXPECT_EQ(rec.sslflag, c.sslflag) << c.sss;
  }
}

TEST_F(IncomeForm, NoSpouseClearsTheSpouseEntriesBeforeTheSave) {
  struct Case {
    const char* sage_keys;
    const char* sage_stored;
    bool spouse;
  };
  // Only the first character of the spouse's age counts: 05 is no spouse.
  const Case cases[] = {{"{Enter}", "0 ", false},
                        {"05", "05", false},
                        {"{Del}{Enter}", "  ", false},
                        {"42", "42", true}};
  for (const auto& c : cases) {
    reset_record();
    set_field(rec.namee, "SMIT");
    filenam();
    // Six fields are passed up to the client's blindness answer, then two spouse amounts, the age
    // under test, three more spouse entries and the last eight: 6 + 2 + 1 + 3 + 8 = 20.
    m().type("40000{Enter}" + enters(5));
    m().type("25000{Enter}700{Enter}");
    m().type(c.sage_keys);
    m().type("800{Enter}y{Enter}y{Enter}");
    m().type(enters(8) + "n");
    ininc2();
    // Keys left over would mean the entries went into the wrong fields, so the test stops here
    // instead of reporting misleading mismatches.
    ASSERT_EQ(m().keys_left(), 0u) << "spouse's age keys " << c.sage_keys;
    EXPECT_STREQ(rec.sage, c.sage_stored) << c.sage_keys;
    EXPECT_EQ(rec.sslflag, 1) << c.sage_keys;  // set while editing, left alone
    // Cleared entries are the bare "0" and "n" without padding, unlike a typed or default value,
    // so these checks can tell a cleared field from one that was passed with Enter.
    const char* ssal = c.spouse ? "25000  " : "0";
    const char* sself = c.spouse ? "700    " : "0";
    const char* snwork = c.spouse ? "800    " : "0";
    const char* yes = c.spouse ? "y  " : "n";
    EXPECT_STREQ(rec.ssal, ssal) << c.sage_keys;
    EXPECT_STREQ(rec.sself, sself) << c.sage_keys;
    EXPECT_STREQ(rec.snwork, snwork) << c.sage_keys;
    EXPECT_STREQ(rec.sss, yes) << c.sage_keys;
    EXPECT_STREQ(rec.sblind, yes) << c.sage_keys;
    // The spouse's age is saved as it was entered, even 05, while the five entries that depend on
    // it are saved cleared.
    EXPECT_EQ(file_text("SMIT10"),
              std::string("SMIT FILE \n0 |n  |") + c.sage_stored + "|" + yes + "|40000  |0      |" +
                  ssal + "|" + sself + "|0      |0      |0      |n  |" + yes +
                  "|0      |0      |0      |0      |0      |0      |" + snwork + "|\n")
        << c.sage_keys;
  }
}

TEST_F(IncomeForm, HardcopyPrintsHeadingsAndRows2To22) {
  forms_state.hard1 = 'y';
  pntinc();
  m().type(enters(20) + "n");
  ininc2();
  // The 9 letters and 39 blanks put the second heading at column 49. Lines end in CR LF, as the
  // printer gets them.
  std::string expected = std::string("QUILLMERE") + std::string(39, ' ') +
                         "RETIREMENT DATA INPUT\r\n"
                         "        PLANNER\r\n\r\n"
                         "INCOME & TAX DATA\r\n";
  // Row 14 has no default row, so it stays a line of 80 blanks; leaving it out would shift the
  // lines below it.
  for (int row = 2; row <= 22; ++row) {
    std::string line(80, ' ');
    for (const auto& r : default_rows()) {
      if (r.row == row) line = row_of({{5, r.label}, {65, r.value}});
    }
    expected += line + "\r\n";
  }
  expected += "\r\n";
  EXPECT_EQ(m().printer_port().bytes, expected);
  EXPECT_EQ(m().printer_port().init_calls, 1);
  EXPECT_EQ(m().text(25, 41, 39).find("Printer failure"), std::string::npos);
}

TEST_F(IncomeForm, PrinterOffLineStillSavesAndEndsNormally) {
  forms_state.hard1 = 'y';
  m().printer_port().set_status(pc::kPrnTimeout);
  pntinc();
  m().type("40000{Enter}" + enters(19) + "n");
  ininc2();
  // No key is left and none was missing, so the printer message does not wait for a keypress.
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_EQ(m().printer_port().bytes, "");
  EXPECT_NE(m().row(25).find("Printer failure"), std::string::npos) << m().row(25);
  // With the spouse's age left at 0, the spouse's entries are saved in their short cleared form
  // here too.
  EXPECT_EQ(file_text("SMIT10"),
            "SMIT FILE \n0 |n  |0 |n|40000  |0      |0|0|0      |0      |0      |n  |n|"
            "0      |0      |0      |0      |0      |0      |0|\n");
}

TEST_F(IncomeForm, NoHardcopyPrintsNothing) {
  // Only a lower-case y asks for a printout. The cases share one machine, so the byte and init
  // counts cover the earlier passes as well.
  for (char hard : {'n', 'Y', '\0'}) {
    forms_state.hard1 = hard;
    m().type(enters(20) + "n");
    ininc2();
    EXPECT_EQ(m().printer_port().bytes, "") << "hard1 " << int(hard);
    EXPECT_EQ(m().printer_port().init_calls, 0) << "hard1 " << int(hard);
  }
}

}  // namespace
