// The plan year by year, by the client's age: each kind of fund's balance in
// today's dollars, growing with its contributions to its owner's retirement
// and then paid down by the level payout, and each source's annual income as
// the plan counts it. Every figure comes from the plan's own: the balances at
// retirement, the real rates, the contributions, the level payouts and the
// benefits.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "calc/plan.h"
#include "record/record.h"

// The kinds of fund that hold a balance, both owners' together.
enum class Holding { profit_sharing, deferred, ira, thrift, taxable, lump_sum, accumulations };
inline constexpr int kHoldings = 7;

// The sources of retirement income, as the report's rows (the pension and
// its lump sum are one row there, "Pension Plans").
enum class Source {
  social_security, pensions, profit_sharing, deferred, ira, thrift, taxable, accumulations, other
};
inline constexpr int kSources = 9;

const char* holding_label(Holding h);
const char* source_label(Source s);
// The names of the JSON and CSV columns.
const char* holding_word(Holding h);
const char* source_word(Source s);

struct YearRow {
  int year = 0;  // years from today
  int age = 0;   // the client's
  std::optional<int> spouse_age;
  // Each holding at the start of the year; none before a lump sum or an
  // accumulation is paid in at its owner's retirement.
  std::array<std::optional<double>, kHoldings> balance{};
  std::array<double, kSources> income{};  // paid during the year
  double total_income = 0;
};

struct YearByYear {
  std::vector<YearRow> rows;  // from today to the year after the last payout
  int payout_years = 0;
  // The first row in which everyone is retired: its incomes are the report's.
  int all_retired = 0;
};

YearByYear year_by_year(const Record& r, const Plan& plan);
