/*
 * Queues keystrokes on the headless PC, runs the assumptions form, then checks the record fields,
 * the screen rows and the saved SMIT13 file. Keys must be queued before the call, since the form
 * reads them as it runs. keys_left() at zero proves that the form took all the answers supplied.
 */
#include <string>

#include "form_fixture.h"
#include "screens/screens.h"

namespace {

class AssumptionsForm : public FormTest {};

// The built-in defaults as the field editor leaves them after Enter: each
// filled out with blanks to its edit width.
const char* const kDefaultsRecord = ".90    |1.0    |90|.10    |.05    |.10    |n      |n      |";

TEST_F(AssumptionsForm, ShowsTheEightAssumptionsAndTheirValues) {
  m().type(enters(8) + "n");
  newass();
  EXPECT_EQ(m().keys_left(), 0u);
  struct Row {
    int row;
    const char* label;
    const char* value;
  };
  const Row rows[] = {
      {12, "Retirement Spending Percentage", ".90    "},
      {13, "Social Security Confidence Percentage", "1.0    "},
      {14, "Funds Last Until Client Age:", "90"},
      {15, "Annual Investment Return", ".10    "},
      {16, "Annual Inflation Rate", ".05    "},
      {17, "Post-Retirement Investment Return", ".10    "},
      {18, "Client Pension Cost of Living Adjustment (y/n)?", "n      "},
      {19, "Spouse Pension Cost of Living Adjustment (y/n)?", "n      "},
  };
  EXPECT_EQ(m().row(4), row_of({{7, "ASSUMPTIONS"}}));
  for (const auto& r : rows) {
    // The table holds window rows, and row() counts one higher: window row 12 is read as row(13).
    EXPECT_EQ(m().row(r.row + 1), row_of({{5, r.label}, {65, r.value}})) << "window row " << r.row;
  }
  EXPECT_EQ(m().row(22), row_of({{3, "Would you like to make any changes (y/n)?"}, {65, "n"}}));
  EXPECT_EQ(file_text("SMIT13"), std::string("SMIT FILE \n") + kDefaultsRecord + "\n");
}

TEST_F(AssumptionsForm, ClosingAnswerStartsAsYAndCountsInEitherCase) {
  struct Case {
    const char* answer;
    bool repeats;
  };
  // Enter repeats because the answer already stands at y. The x case shows that an unrelated
  // letter ends the form just as n does.
  const Case cases[] = {{"{Enter}", true}, {"y", true},  {"Y", true},
                        {"n", false},      {"N", false}, {"x", false}};
  for (const auto& c : cases) {
    reset_record();
    set_field(rec.namee, "SMIT");
    filenam();
    std::filesystem::remove("SMIT13");  // each case from the built-in defaults
    m().type(enters(8));
    m().type(c.answer);
    // A repeat asks all eight fields again, so it needs eight more answers and a closing n. The
    // .85 reaches rec.spend only if that second pass happened.
    if (c.repeats) m().type(".85{Enter}" + enters(7) + "n");
    newass();
    EXPECT_EQ(m().keys_left(), 0u) << "answer " << c.answer;
    EXPECT_STREQ(rec.spend, c.repeats ? ".85    " : ".90    ") << "answer " << c.answer;
  }
}

TEST_F(AssumptionsForm, EditedValuesAreSavedInFileOrder) {
  // No {Enter} follows 95: the two-character age field moves on once full, so .08 lands in the
  // investment return.
  m().type(".80{Enter}.75{Enter}95.08{Enter}.03{Enter}.06{Enter}y{Enter}n{Enter}n");
  newass();
  EXPECT_EQ(m().keys_left(), 0u);
  EXPECT_EQ(file_text("SMIT13"),
            "SMIT FILE \n.80    |.75    |95|.08    |.03    |.06    |y      |n      |\n");
}

TEST_F(AssumptionsForm, SavedEvenWithoutChanges) {
  // With no file beforehand, the content checked below can come only from this chassum() call.
  ASSERT_EQ(file_text("SMIT13"), "<missing SMIT13>");
  m().type(enters(8) + "n");
  chassum();
  EXPECT_EQ(file_text("SMIT13"), std::string("SMIT FILE \n") + kDefaultsRecord + "\n");
}

}  // namespace
