// The 1995 law the plan is computed under: every rate, bracket, threshold,
// phase-out and benefit factor the engine reads, in one place. Each keeps the
// exact type the calculation has always used (a float stays a float, a double
// a double): the figures of a plan depend on it, bit for bit.
#pragma once

#include <limits>

namespace law1995 {

// ---- Federal income tax: rate schedules ---------------------------------

// One row of a rate schedule: tax = base + rate * (taxable income - above)
// for taxable income above `above` and not above `upto`.
struct Bracket {
  float above;  // taxable income above this ...
  float upto;   // ... and not above this
  double base;  // tax at the lower bound
  double rate;  // on the excess over the lower bound
};

// Not a figure of the law: the open ends of the first and last brackets.
inline constexpr float no_bound = std::numeric_limits<float>::infinity();

inline constexpr double rate_15 = 0.15;    // 15% bracket rate, 1995 rate schedules X, Y-1 and Z
inline constexpr double rate_28 = 0.28;    // 28% bracket rate, 1995 rate schedules X, Y-1 and Z
inline constexpr double rate_31 = 0.31;    // 31% bracket rate, 1995 rate schedules X, Y-1 and Z
inline constexpr double rate_36 = 0.36;    // 36% bracket rate, 1995 rate schedules X, Y-1 and Z
inline constexpr double rate_396 = 0.396;  // 39.6% bracket rate, 1995 rate schedules X, Y-1 and Z

// Row 0 is the 15% bracket, which also takes zero and negative incomes.
// clang-format off
// 1995 rate schedule X, single.
inline constexpr Bracket schedule_single[5] = {
    // above       upto       base      rate
    {-no_bound,  23350.0f,      0.0, rate_15},
    { 23350.0f,  56550.0f,   3502.5, rate_28},
    { 56550.0f, 117950.0f,  12798.5, rate_31},
    {117950.0f, 256500.0f,  31832.5, rate_36},
    {256500.0f,  no_bound,  81710.5, rate_396},
};
// 1995 rate schedule Y-1, married filing jointly.
inline constexpr Bracket schedule_married_joint[5] = {
    {-no_bound,  39000.0f,      0.0, rate_15},
    { 39000.0f,  94250.0f,   5850.0, rate_28},
    { 94250.0f, 143600.0f,  21320.0, rate_31},
    {143600.0f, 256500.0f,  36618.5, rate_36},
    {256500.0f,  no_bound,  77262.5, rate_396},
};
// 1995 rate schedule Z, head of household.
inline constexpr Bracket schedule_head[5] = {
    {-no_bound,  31250.0f,      0.0, rate_15},
    { 31250.0f,  80750.0f,   4687.5, rate_28},
    { 80750.0f, 130800.0f,  18547.5, rate_31},
    {130800.0f, 256500.0f,  34063.0, rate_36},
    {256500.0f,  no_bound,  79315.0, rate_396},
};
// clang-format on

// ---- Federal income tax: standard deduction -----------------------------

inline constexpr double std_deduction_single = 3900;  // 1995 standard deduction, single
// 1995 standard deduction, married filing jointly.
inline constexpr double std_deduction_married_joint = 6550;
// 1995 standard deduction, head of household.
inline constexpr double std_deduction_head = 5750;
// 1995 additional standard deduction for age 65 or blindness, per person and
// condition, single and head of household.
inline constexpr double std_addition_unmarried = 950;
// 1995 additional standard deduction for age 65 or blindness, per person and
// condition, married filing jointly.
inline constexpr double std_addition_married = 750;
// 1995 age from which the additional standard deduction for age applies.
inline constexpr double std_addition_age = 65;

// ---- Federal income tax: exemptions and their phase-out ------------------

inline constexpr double personal_exemption = 2500;  // 1995 personal exemption amount, each
// 1995 exemption phase-out: 2% of the exemptions lost for each 2,500 (or part) of
// AGI above the threshold, taken continuously here.
inline constexpr double exemption_phase_step = 2500;
inline constexpr double exemption_phase_rate = 0.02;  // 1995 exemption phase-out, share lost a step
// 1995 exemption phase-out threshold, married filing jointly.
inline constexpr float exemption_threshold_married_joint = 172050.0f;
// 1995 exemption phase-out threshold, head of household.
inline constexpr float exemption_threshold_head = 143350.0f;
// 1995 exemption phase-out threshold, single.
inline constexpr float exemption_threshold_single = 114700.0f;

// ---- Federal income tax: itemized deduction phase-out --------------------

// 1995 itemized deduction phase-out threshold (AGI), every status.
inline constexpr float itemized_threshold = 114700.0f;
// 1995 itemized deduction phase-out, share of AGI above the threshold.
inline constexpr double itemized_phase_rate = 0.03;
// 1995 itemized deduction phase-out, at most 80% of the deductions.
inline constexpr double itemized_most_lost = 0.8;

// ---- Taxation of Social Security benefits ---------------------------------

// Share of the benefits counted in provisional income, 1995 benefits worksheet.
inline constexpr double provisional_benefit_share = 0.5;
// 1995 base amount for taxing benefits, single.
inline constexpr float benefit_base_single = 25000.0f;
// 1995 base amount for taxing benefits, married filing jointly (every other status here).
inline constexpr float benefit_base_other = 32000.0f;
// 1995 adjusted base amount for taxing benefits, single.
inline constexpr float benefit_adjusted_single = 34000.0f;
// 1995 adjusted base amount for taxing benefits, married filing jointly (every other status here).
inline constexpr float benefit_adjusted_other = 44000.0f;
// 1995 share of provisional income above the base amount taxed.
inline constexpr double benefit_taxed_first = 0.5;
// 1995 most of the benefits taxed up to the adjusted base amount.
inline constexpr double benefit_limit_first = 0.5;
// 1995 further share above the adjusted base amount (85% less the 50% already counted).
inline constexpr double benefit_taxed_second = 0.35;
// 1995 most of the benefits taxed above the adjusted base amount.
inline constexpr double benefit_limit_second = 0.85;
// 1995 share of provisional income above the adjusted base amount in the alternative limit.
inline constexpr double benefit_taxed_above = 0.85;

// ---- Payroll tax (Social Security and Medicare) --------------------------

// 1995 Social Security (OASDI) tax rate, employee's share on wages.
inline constexpr float ss_rate_wages = 0.062f;
// 1995 Social Security (OASDI) tax rate, self-employment income.
inline constexpr float ss_rate_self = 0.124f;
// 1995 Social Security wage base: most of wages plus self-employment income taxed.
inline constexpr float ss_wage_base = 61200.0f;
// 1995 Medicare (HI) tax rate, employee's share on wages (no ceiling).
inline constexpr float medicare_rate_wages = 0.0145f;
// 1995 Medicare (HI) tax rate, self-employment income (no ceiling).
inline constexpr float medicare_rate_self = 0.029f;

// ---- Social Security benefits --------------------------------------------

// Annual earnings and the annual benefit at 65 they earn.
struct BenefitRow {
  float earnings;
  float benefit;
};
// 1995 annual benefit at 65 by steady annual earnings, highest first (the top
// row at the 1995 wage base); interpolated between the rows.
// clang-format off
inline constexpr BenefitRow benefit_table[] = {
    // earnings  benefit
    {61200.0f,   14388.0f},
    {44000.0f,   13476.0f},
    {30000.0f,   11820.0f},
    {20000.0f,    8868.0f},
    {12000.0f,    6480.0f},
    {    0.0f,       0.0f},
};
// clang-format on

// 1995 spouse's benefit: half the worker's benefit at 65.
inline constexpr double spouse_benefit_share = 0.5;

inline constexpr double normal_retirement_age = 65.0;  // 1995 normal retirement age: no age factor
inline constexpr double earliest_benefit_age = 62.0;   // 1995 earliest age of retirement benefits

// Delayed retirement credit, 1995: a yearly credit for each year after 65,
// by the worker's age now (that is, by year of birth).
// 1995 delayed retirement credit: no credit for years after 70.
inline constexpr float delayed_credit_last_age = 70.0f;
// Aged this or more now: the flat credit below.
inline constexpr double delayed_flat_age = 70.0;
// Delayed retirement credit, flat, for someone 70 or more now.
inline constexpr float delayed_flat_credit = 0.18f;
// Aged above 68 and below 71 now: 3.5% a year.
inline constexpr double delayed_band1_above = 68.0;
inline constexpr double delayed_band1_below = 71.0;
// 1995 delayed retirement credit a year, aged above 68 and below 70 now.
inline constexpr double delayed_band1_rate = 0.035;
// Aged above 66 and below 69 now: 4% a year.
inline constexpr double delayed_band2_above = 66.0;
inline constexpr double delayed_band2_below = 69.0;
// 1995 delayed retirement credit a year, aged above 66 and at most 68 now.
inline constexpr double delayed_band2_rate = 0.04;
// Aged above 64 and below 67 now: 4.5% a year.
inline constexpr double delayed_band3_above = 64.0;
inline constexpr double delayed_band3_below = 67.0;
// 1995 delayed retirement credit a year, aged above 64 and at most 66 now.
inline constexpr double delayed_band3_rate = 0.045;
// Aged above 53 and below 65 now: 4.5% a year and 0.29 points more for each
// year below 65, rising toward the 8% of the youngest.
inline constexpr double delayed_band4_above = 53.0;
inline constexpr double delayed_band4_below = 65.0;
// 1995 delayed retirement credit a year at 65, base of the band above 53 and at most 64 now.
inline constexpr double delayed_band4_rate = 0.045;
// 1995 delayed retirement credit, rise a year of age below 65.
inline constexpr double delayed_band4_step = 0.0029;
// 1995 delayed retirement credit a year, 53 or younger now (8%, the full rate).
inline constexpr double delayed_youngest_rate = 0.08;

// Early retirement reduction, 1995: the worker's benefit falls by 1/15 (6 2/3%)
// a year before 65, 20% at 62.
// The yearly reduction applies to retirement ages above this (and below 65).
inline constexpr double client_early_after = 61.0;
// 1995 early retirement reduction a year before 65, worker.
inline constexpr double client_early_per_year = 1.0 / 15.0;
// 1995 early retirement reduction at 62, worker: benefits before 62 take it flat.
inline constexpr float client_before_62 = -0.2f;
// The spouse's benefit falls by 1/12 (8 1/3%) a year before 65, 25% at 62: the
// years early divided by this.
inline constexpr double spouse_early_years = 12.0;
// 1995 early retirement reduction at 62, spouse: benefits before 62 take it flat.
inline constexpr float spouse_before_62 = -0.25f;

}  // namespace law1995
