// A client begun and not finished, with only one of the forms' files: a pass
// typed into the program with "Use previous data" answered y and every field
// kept reports the same figures as the saved plan loaded as the program
// takes missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "calc/items.h"
#include "calc/plan.h"
#include "calc/report_rows.h"
#include "files/files.h"
#include "flow/program.h"
#include "record/record.h"
#include "support/fixture.h"
#include "toolkit/toolkit.h"

namespace {

class UnfinishedClient : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    cfg.CLR_TONE = 0;
    w_init();
  }

  // Title screen, both phases with every field kept, the report's key.
  // fund_keys: the Enters of the fund form's client column.
  void typed_pass(int fund_keys) {
    m().type("smitn");
    strt();
    filenam();
    m().type("y" + enters(20) + "n");  // the income form, no changes
    opneeds();
    // The fund form's client column (no spouse age, no spouse column), the
    // estate kept, no changes, the assumptions kept, then the report's key.
    m().type("y" + enters(fund_keys) + "y{Enter}" + "n" + enters(8) + "n" + "x");
    opplans();
    ASSERT_EQ(m().keys_left(), 0u);
    ASSERT_EQ(m().text(24, 50, 25), "Press any key to continue");
  }
};

TEST_F(UnfinishedClient, APassThatFindsOneFormsFileReportsAsTheLoadedPlan) {
  struct Case {
    const char* what;
    const char* file;
    // An unset retirement age is asked again as 65: one Enter more.
    int fund_keys;
    float total_income;  // the wages of the income file, or none
    bool pension;        // the pension of the fund file on the report
  };
  for (const Case& c : {Case{"income file alone", "SMIT10", 17, 40000.0f, false},
                        Case{"fund file alone", "SMIT11", 16, 0.0f, true}}) {
    fresh();
    for (const char* f : {"SMIT10", "SMIT11", "SMIT13"}) std::filesystem::remove(f);
    cfg.CLR_TONE = 0;
    w_init();
    Record saved;
    set_field(saved.namee, "SMIT");
    set_field(saved.sal, "40000  ");
    set_field(saved.age, "45");
    set_field(saved.exemp, "1      ");
    set_field(saved.state, ".05    ");
    set_field(saved.saved, "3000   ");
    set_field(saved.pension, "12000  ");
    set_field(saved.psbal, "30000  ");
    set_field(saved.pscont, "1000   ");
    set_field(saved.agee1, "62");
    set_field(saved.estate, "20000  ");
    const bool income = std::string(c.file) == "SMIT10";
    ASSERT_TRUE(write_client_file(AT_FDCWD, c.file, income ? kIncomeLayout : kFundLayout, saved));

    // Loaded before the pass, which saves every file.
    Record loaded;
    const std::optional<PlanFileFault> fault =
        load_saved_plan(AT_FDCWD, "SMIT", loaded, MissingFiles::kAsTheProgram);
    ASSERT_FALSE(fault) << c.what << ": " << fault->name << ": " << fault->fault;
    const ReportResults want = saved_plan(loaded).plan.report;

    typed_pass(c.fund_keys);
    const ReportResults& got = session.plan.report;
    for (int k = 0; k < kNeedRows; ++k) EXPECT_EQ(got.sumneed[k], want.sumneed[k]) << c.what;
    for (int k = 0; k < kFundEntries; ++k) EXPECT_EQ(got.sumben[k], want.sumben[k]) << c.what;
    EXPECT_EQ(got.xgap, want.xgap) << c.what;
    // The file that was there shows in the figures, the other does not.
    EXPECT_EQ(got.sumneed[kTotalIncome], c.total_income) << c.what;
    EXPECT_EQ(row_figure(got.sumben1, FundRow::pension_plans) > 0, c.pension) << c.what;
  }
}

}  // namespace
