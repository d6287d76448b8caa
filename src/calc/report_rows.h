// The rows of the needs and funds report by name, and their labels: every
// reader of the report's figures (the screen, the command line, the PDF,
// the worksheets) takes them from here.
#pragma once

// The needs block, top to bottom: the entries of ReportResults::sumneed.
enum NeedRow : int {
  kTotalIncome,
  kFederalTaxes,
  kStateTaxes,
  kFicaTaxes,
  kSavings,
  kSpendableIncome,
  kRetirementNeeds,
  kNeedRows
};

// The entries of a funds column: the client's sumben1 and the spouse's
// sumben2 hold the first kPersonEntries, the household's sumben all of them.
enum FundEntry : int {
  kSocialSecurity,
  kPension,
  kLumpSum,
  kProfitSharing,
  kDeferredCompensation,
  kIra,
  kThrift,
  kNonTaxDeferred,
  kAccumulations,
  kOtherIncome,
  kEstateAdjustment,
  kEstimatedTaxes,
  kAnnualFunds,
  kFundEntries,
  kPersonEntries = kEstateAdjustment
};

// The funds table as the report shows it, top to bottom. Each row shows one
// entry, but pension_plans shows the pension and the lump sum in one figure.
enum class FundRow {
  social_security,
  pension_plans,
  profit_sharing,
  deferred_compensation,
  ira,
  thrift,
  non_tax_deferred,
  accumulations,
  other_income,
  estate_adjustment,
  estimated_taxes,
  annual_funds
};
inline constexpr int kFundRows = 12;
// The rows with a client and a spouse figure: social_security to other_income.
inline constexpr int kPersonRows = 9;

constexpr FundRow fund_row(int i) { return static_cast<FundRow>(i); }

// The report's labels. The screen writes the spending percentage after the
// retirement needs and the age the funds last until after the annual funds.
inline constexpr const char* kNeedLabels[kNeedRows] = {
    "Total Annual Income",        "Estimated Federal Taxes", "Estimated State Taxes",
    "FICA/Social Security Taxes", "Savings & Investments",   "Spendable Income",
    "Estimated Retirement Needs",
};

struct FundRowName {
  const char* label;
  FundEntry entry;  // pension_plans: the first of its two
};
inline constexpr FundRowName kFundRowNames[kFundRows] = {
    {"Social Security", kSocialSecurity},
    {"Pension Plans", kPension},
    {"Profit Sharing / Contrib. Plans", kProfitSharing},
    {"401(k) / Deferred Compensation", kDeferredCompensation},
    {"IRA, Keogh, TSA (Tax Deferred)", kIra},
    {"Thrift, Non-IRA (Principal Taxed)", kThrift},
    {"Non-Tax-Deferred Investments", kNonTaxDeferred},
    {"Insurance & Other Accumulations", kAccumulations},
    {"Income After Retirement", kOtherIncome},
    {"Estate Adjustment", kEstateAdjustment},
    {"Estimated Taxes", kEstimatedTaxes},
    {"Annual Retirement Funds", kAnnualFunds},
};

constexpr const char* label(FundRow row) { return kFundRowNames[static_cast<int>(row)].label; }

// The row's figure in a column (sumben1, sumben2 or sumben), the two
// pension entries added in double precision.
inline double row_figure(const float* column, FundRow row) {
  if (row == FundRow::pension_plans) {
    return static_cast<double>(column[kPension]) + column[kLumpSum];
  }
  return column[kFundRowNames[static_cast<int>(row)].entry];
}
