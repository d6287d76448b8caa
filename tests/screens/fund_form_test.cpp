/*
 * Drives the retirement fund form piece by piece on the headless PC and checks the record, the
 * screen and the SMIT11 file. pntret() paints the labels, inret() and sinret() read the client's
 * and the spouse's columns, retfun() handles the estate and save1() writes the file. The tests
 * that type answers paint first and queue their keys before the reading call. Tests that loop over
 * cases reset the shared record each time, so that one case's values cannot satisfy the next.
 */
#include <cstdio>
#include <string>

#include "form_fixture.h"
#include "screens/screens.h"

namespace {

class FundForm : public FormTest {};

TEST_F(FundForm, PaintsLabelsWithTheDashesLinedUp) {
  pntret();
  struct Label {
    int row;  // window row
    int col;  // first visible column
    const char* text;
  };
  const Label labels[] = {
      {2, 5, "1. Annual Pension Benefit"},
      {3, 10, "OR ... Lump Sum Pension Benefit"},
      {4, 5, "2. Profit Sharing Contributory - Balance"},
      {5, 36, "- Annual Contrib."},
      {6, 5, "3. 401(k)/Deferred Compensation - Balance"},
      {7, 37, "- Annual Contrib."},
      {8, 5, "4. IRA, Keogh, TSA & Tax Defer - Balance"},
      {9, 36, "- Annual Contrib."},
      {10, 5, "5. Thrift & Earnings Tax Defer - Balance"},
      {11, 36, "- Annual Contrib."},
      {12, 5, "6. Non-Tax-Deferred Investment - Balance"},
      {13, 36, "- Annual Contrib."},
      {14, 5, "7. Insurance/Other Accumulations at Retirement"},
      {15, 5, "8. Other Income After Retirement - Per Year"},
      {16, 38, "- No.of Years"},
      {18, 3, "AGE AT RETIREMENT"},
  };
  EXPECT_EQ(m().row(2),
            row_of({{3, "ENTER RETIREMENT FUND DATA"}, {55, "CLIENT"}, {65, "SPOUSE"}}));
  for (const auto& l : labels) {
    EXPECT_EQ(m().row(l.row + 1), row_of({{l.col, l.text}})) << "window row " << l.row;
  }
  // Each contribution dash sits under the dash of the balance label above.
  for (int row : {5, 7, 9, 11, 13}) {  // window rows
    // Because row() is one higher than the window row, row(row) is the balance label above and
    // row(row + 1) the contribution line. The first search stops at the blank before the dash, the
    // second at the dash itself, hence the - 1. For profit sharing, the dash is 31 characters into
    // a label starting at column 5, so both dashes stand at column 36.
    const std::string above = m().row(row);
    const std::string here = m().row(row + 1);
    EXPECT_EQ(above.find(" - "), here.find("- ") - 1) << "window row " << row;
  }
}

TEST_F(FundForm, ClientColumnSixteenStepsAtColumn55) {
  pntret();
  // The two-character fields take 10 and 62 without {Enter}. An {Enter} after 62 would stay unread
  // and fail the keys_left() check.
  m().type(
      "12000{Enter}{Enter}30000{Enter}1000{Enter}20000{Enter}2000{Enter}"
      "15000{Enter}1500{Enter}10000{Enter}500{Enter}8000{Enter}400{Enter}"
      "25000{Enter}5000{Enter}10"
      "62");
  inret();
  EXPECT_EQ(m().keys_left(), 0u);
  const struct {
    const char* field;
    const char* stored;
    int row;
  } steps[] = {
      {rec.pension, "12000  ", 2},  {rec.lump, "0      ", 3},    {rec.psbal, "30000  ", 4},
      {rec.pscont, "1000   ", 5},   {rec.defbal, "20000  ", 6},  {rec.defcont, "2000   ", 7},
      {rec.selbal, "15000  ", 8},   {rec.selcont, "1500   ", 9}, {rec.thrbal, "10000  ", 10},
      {rec.thrcont, "500    ", 11}, {rec.taxbal, "8000   ", 12}, {rec.taxcont, "400    ", 13},
      {rec.accum, "25000  ", 14},   {rec.othin, "5000   ", 15},  {rec.othyrs, "10", 16},
      {rec.agee1, "62", 18},
  };
  for (const auto& s : steps) {
    EXPECT_STREQ(s.field, s.stored) << "window row " << s.row;
    // The width comes from the stored text, so the padding blanks are compared too: a lone Enter
    // on the lump sum must show 0 and six blanks.
    EXPECT_EQ(m().text(s.row + 1, 55, static_cast<int>(std::string(s.stored).size())), s.stored)
        << "window row " << s.row;
  }
  // The spouse's column is untouched.
  EXPECT_STREQ(rec.spension, "0");
  EXPECT_EQ(m().text(3, 65, 7), "       ");
}

TEST_F(FundForm, RetirementAgeNotSetIsOfferedAgainAs65) {
  struct Case {
    const char* age_keys;  // every answer to the age field, in turn
    const char* stored;
  };
  // In the third case, 0 is refused and 65 offered, 0 typed over it is refused again, and 58 is
  // then accepted. In the fourth, 07 fills the field by itself but is refused for its leading 0,
  // so the {Enter} that follows accepts the offered 65.
  const Case cases[] = {
      {"{Enter}{Enter}", "65"},       // left at 0: 65 offered, Enter keeps it
      {"{Del}{Enter}{Enter}", "65"},  // emptied
      {"0{Enter}0{Enter}58", "58"},   // 0 twice, then an age
      {"07{Enter}", "65"},            // first character 0
      {"70", "70"},
  };
  for (const auto& c : cases) {
    reset_record();
    pntret();
    // Fifteen fields come before the age in this column, and each is passed with Enter.
    m().type(enters(15));
    m().type(c.age_keys);
    inret();
    EXPECT_EQ(m().keys_left(), 0u) << c.age_keys;
    EXPECT_STREQ(rec.agee1, c.stored) << c.age_keys;
    EXPECT_EQ(m().text(19, 55, 2), c.stored) << c.age_keys;
  }
}

TEST_F(FundForm, SpouseColumnOnlyForASpouseAgeAboveZero) {
  struct Case {
    const char* sage;
    bool edited;
  };
  // Unlike the retirement age, a leading 0 does not matter here: 05 counts as an age above zero
  // and opens the column. Blank and empty ages count as zero.
  const Case cases[] = {{"0", false}, {"  ", false}, {"", false}, {"05", true}, {"48", true}};
  for (const auto& c : cases) {
    reset_record();
    set_field(rec.sage, c.sage);
    pntret();
    // Keys are queued only when the column should open. In the other cases sinret() must return
    // without reading a key.
    if (c.edited) m().type("9000{Enter}" + enters(14) + "60");
    sinret();
    EXPECT_EQ(m().keys_left(), 0u) << "sage \"" << c.sage << "\"";
    EXPECT_STREQ(rec.spension, c.edited ? "9000   " : "0") << "sage \"" << c.sage << "\"";
    EXPECT_STREQ(rec.agee2, c.edited ? "60" : "0") << "sage \"" << c.sage << "\"";
    EXPECT_EQ(m().text(3, 65, 7), c.edited ? "9000   " : "       ") << "sage \"" << c.sage << "\"";
  }
}

TEST_F(FundForm, NoEstateStoresZeroAndSkipsTheTotal) {
  // Only a lowercase y opens the estate entry, so a capital Y means no estate here, although the
  // closing question of the assumptions form accepts it.
  for (const char* key : {"n", "Y", "{Enter}", "{F1}"}) {
    reset_record();
    // A nonzero estate is set first, so the 0 checked below must have been written by retfun().
    set_field(rec.estate, "50000  ");
    pntret();
    m().type(key);
    retfun(Needs{});
    EXPECT_EQ(m().keys_left(), 0u) << key;
    EXPECT_STREQ(rec.estate, "0") << key;
    EXPECT_EQ(m().row(21), row_of({{3, "NO ESTATE"}})) << key;
    EXPECT_EQ(m().row(22), std::string(80, ' ')) << key;
    EXPECT_EQ(m().row(23), std::string(80, ' ')) << key;
  }
}

TEST_F(FundForm, EstateShowsTheTotalFundsWhileTheProvisionIsTyped) {
  // Only values taken at retirement, so the total is their plain sum:
  // lump sum 100000 + accumulations 25000 = 125000.
  set_field(rec.lump, "100000 ");
  set_field(rec.accum, "25000  ");
  set_field(rec.age, "45");
  set_field(rec.agee1, "65");
  Needs needs;
  // The rates are nonzero on purpose: growing both amounts at 0.04 over the 20 years from 45 to 65
  // would show about 273890 instead of 125000.
  needs.rates.realrate = 0.04f;
  needs.rates.realr2 = 0.04f;
  pntret();
  // The y is taken without {Enter}; the digits after it go to the provision field.
  m().type("y50000{Enter}");
  retfun(needs);
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_EQ(m().row(21), row_of({{3, "ESTATE"}}));
  EXPECT_EQ(m().row(22),
            row_of({{5, "Total funds available at retirement: $ "}, {50, "  125000"}}));
  EXPECT_EQ(m().row(23), row_of({{5, "Estate Provision"}, {65, "50000  "}}));
  EXPECT_STREQ(rec.estate, "50000  ");
}

TEST_F(FundForm, SaveWritesTheThirtyThreeFieldsInFileOrder) {
  const char* client[] = {"1", "2", "3",  "4",  "5",  "6",  "7",
                          "8", "9", "10", "11", "12", "13", "14"};
  char* cfields[] = {rec.pension, rec.lump,    rec.psbal,   rec.pscont, rec.defbal,
                     rec.defcont, rec.selbal,  rec.selcont, rec.thrbal, rec.thrcont,
                     rec.taxbal,  rec.taxcont, rec.accum,   rec.othin};
  char* sfields[] = {rec.spension, rec.slump,    rec.spsbal,   rec.spscont, rec.sdefbal,
                     rec.sdefcont, rec.sselbal,  rec.sselcont, rec.sthrbal, rec.sthrcont,
                     rec.staxbal,  rec.staxcont, rec.saccum,   rec.sothin};
  for (int i = 0; i < 14; ++i) {
    // Every field gets a different text, so two swapped fields would show in the file. The limit
    // of 8 is seven characters and the terminator.
    std::snprintf(cfields[i], 8, "c%s", client[i]);
    std::snprintf(sfields[i], 8, "s%s", client[i]);
  }
  set_field(rec.othyrs, "10");
  // The trailing blank must survive: the file is expected to hold "5 |", the field as stored and
  // not a trimmed number.
  set_field(rec.sothyrs, "5 ");
  set_field(rec.estate, "50000  ");
  set_field(rec.agee1, "62");
  set_field(rec.agee2, "60");
  save1();
  // The order is fifteen client fields, fifteen spouse fields, the estate, then both retirement
  // ages, which makes 33. The ages come last although the form asks for each at the end of its own
  // column.
  EXPECT_EQ(file_text("SMIT11"),
            "SMIT FILE \n"
            "c1|c2|c3|c4|c5|c6|c7|c8|c9|c10|c11|c12|c13|c14|10|"
            "s1|s2|s3|s4|s5|s6|s7|s8|s9|s10|s11|s12|s13|s14|5 |"
            "50000  |62|60|\n");
}

}  // namespace
