// The plan year by year, by the client's age: each kind of fund's balance in
// today's dollars, growing with its contributions to its owner's retirement
// and then paid down by the level payout, and each source's annual income as
// the plan counts it. Every figure comes from the plan's own: the balances at
// retirement, the real rates, the contributions, the level payouts and the
// benefits.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <optional>
#include <vector>

#include "calc/plan.h"
#include "calc/report_rows.h"
#include "record/record.h"

// The kinds of fund that hold a balance, both owners' together.
enum class Holding { profit_sharing, deferred, ira, thrift, taxable, lump_sum, accumulations };
inline constexpr int kHoldings = 7;

const char* holding_label(Holding h);
// The name of its JSON member and CSV column.
const char* holding_word(Holding h);

struct YearRow {
  int year = 0;  // years from today
  int age = 0;   // the client's
  std::optional<int> spouse_age;
  // Each holding at the start of the year; none before a lump sum or an
  // accumulation is paid in at its owner's retirement.
  std::array<std::optional<double>, kHoldings> balance{};
  // Paid during the year, by the report's rows that have a client and a
  // spouse figure (FundRow::social_security to FundRow::other_income).
  std::array<double, kPersonRows> income{};
  double total_income = 0;
  // From the year everyone is retired on: the retirement needs, the estimated taxes
  // at the plan's share of the income (the report's taxes over the report's
  // income), and what is left of the income with the estate adjustment
  // after them, the year's annual funds.
  std::optional<double> need, estimated_taxes, annual_funds;
};

struct YearByYear {
  std::vector<YearRow> rows;  // from today to the last year of payouts the plan counts
  int payout_years = 0;
  // The first row in which everyone is retired: its incomes are the report's.
  int all_retired = 0;
};

YearByYear year_by_year(const Record& r, const Plan& plan);

// What the table's end means, said where it ends: "The plan counts 15 years
// of payments from each retirement; Social Security and pensions continue
// for life."
std::string horizon_note(const YearByYear& y);

// The tables of the years as texts, each figure set down by `money`: a row a
// year of the holdings and their total (an absent balance ""), and of the
// incomes, their total, the estimated taxes, the annual funds and the need
// ("" before everyone is retired); first_income is the first row that pays
// any.
struct YearCells {
  std::vector<std::vector<std::string>> balances, incomes;
  std::size_t first_income = 0;
};
YearCells year_cells(const YearByYear& y, const std::function<std::string(double)>& money);
// The columns of such a table that hold anything but "" and "0", in order:
// the ones a table shows.
std::vector<std::size_t> held_columns(const std::vector<std::vector<std::string>>& rows);
