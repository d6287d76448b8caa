// The tax engine: real rates, payroll tax, filing status, benefit taxation,
// the federal and state income tax now and in the first retirement year.
#pragma once

#include "calc/law1995.h"
#include "record/record.h"

struct BenefitResults;
struct ProjectionResults;

// The investment returns before and after retirement net of inflation.
struct RealRates {
  float realrate = 0;  // before retirement
  float realr2 = 0;    // after retirement
};

// The year's tax rules under the names the worksheets use: the figures
// themselves are the law's (law1995.h).
namespace rules {
inline constexpr double exemption = law1995::personal_exemption;  // per personal exemption
// Itemized deductions shrink by 3% of the income above the threshold, by at
// most four fifths of their amount.
inline constexpr float itemized_threshold = law1995::itemized_threshold;
inline constexpr double itemized_rate = law1995::itemized_phase_rate;
inline constexpr double itemized_most_lost = law1995::itemized_most_lost;
// Exemptions shrink by 2% for each 2500 above the threshold, continuously.
inline constexpr double exemption_step = law1995::exemption_phase_step;
inline constexpr double exemption_rate = law1995::exemption_phase_rate;
// Payroll-tax rates and the Social Security earnings ceiling.
inline constexpr float salrate = law1995::ss_rate_wages;  // Social Security, wages
inline constexpr float selrate = law1995::ss_rate_self;   // Social Security, self-employment income
inline constexpr float max = law1995::ss_wage_base;  // ceiling of wages plus self-employment income
inline constexpr float salmed = law1995::medicare_rate_wages;  // Medicare, wages
inline constexpr float selmed = law1995::medicare_rate_self;   // Medicare, self-employment income
}  // namespace rules

// The lines of one year's federal income tax worksheet.
struct TaxWorksheet {
  float trexval = 0;      // amount of one personal exemption
  float exemp2 = 0;       // exemptions counted
  float income = 0;       // income before the adjustments (now) or the benefits (retirement)
  float agi2 = 0;         // adjusted gross income
  float ssover = 0;       // taxable part of the benefits (retirement year only)
  float ded1 = 0;         // itemized deductions after their phase-out
  float xded = 0;         // itemized deductions lost to the phase-out
  float dedval = 0;       // standard deduction
  float dedval1 = 0;      // client's additions for age and blindness
  float dedval2 = 0;      // spouse's additions
  float standard = 0;     // standard deduction with the additions that count
  bool itemized = false;  // the itemized deductions were taken
  float ded = 0;          // deduction taken
  float xval = 0;         // income above which the exemptions shrink
  float exem1 = 0;        // exemptions lost to the phase-out
  float trti = 0;         // taxable income
  float above = 0;        // lower bound of the schedule row used (0 in the first row)
  float base = 0;         // tax at that bound
  float fedtaxa = 0;      // schedule tax
  float marga = 0;        // bracket rate
};

// Federal and state tax of the current year.
struct CurrentTax {
  TaxWorksheet work;
  float fedtax1 = 0, state1 = 0, fed1marg = 0, trti1 = 0;
};

// The taxable part of the benefits: provisional income pi against the base
// amounts, each candidate of the rule and the part taxed.
struct BenefitTax {
  float pi = 0;        // income plus half the benefits
  float base = 0;      // from here half of the excess is taxed ...
  float adjusted = 0;  // ... and from here 35% more
  int band = 0;        // 0 not above base, 1 up to adjusted, 2 above it
  float excess = 0;    // the share of the excess before the limits
  float limit = 0;     // half the benefits (band 1) or 0.85 of them (band 2)
  float other = 0;     // band 2: 0.85 of pi above adjusted plus half the benefits
  float ssover = 0;
};

// Social Security and Medicare tax of one person.
struct PersonPayroll {
  bool exempt = false;
  float wages = 0, self = 0;
  // The earnings taxed for Social Security at the wage and at the
  // self-employment rate: together at most the ceiling.
  float ss_wages = 0, ss_self = 0;
  float social = 0, medicare = 0, tax = 0;
};
struct Payroll {
  PersonPayroll client, spouse;
  float stax = 0;
};

// Federal and state tax of the first retirement year.
struct RetirementTax {
  TaxWorksheet work;
  // Taxable shares of the thrift payouts (principal partly taxed already) and
  // of the non-tax-deferred payouts (only the earnings after retirement):
  // client, spouse and the household's, weighted by the payouts.
  float pcnt1a = 0, pcnt1b = 0, pcnt1 = 0;
  float retba = 0, retbb = 0;  // non-tax-deferred value at retirement
  float pcnt2a = 0, pcnt2b = 0, pcnt2 = 0;
  BenefitTax benefits;
  float fedtax2 = 0, state2 = 0, fed2marg = 0, trti2 = 0;
};

RealRates reala(const Record& r);
// Social Security and Medicare tax of client and spouse.
Payroll payroll(const Record& r);
float sstax(const Record& r);
// Filing status: 1 single, 2 married filing jointly, 3 head of household.
float txstat(const Record& r);
// The taxable part of the benefits ssben at adjusted gross income agi2.
float bentax(float status, float agi2, double ssben);
BenefitTax benefit_tax(float status, float agi2, double ssben);
// The schedule tax and bracket rate of the worksheet's taxable income.
void calcf1(float status, TaxWorksheet& w);
CurrentTax curtr(const Record& r, float status);
RetirementTax newtr(const Record& r, float status, const RealRates& rates,
                    const ProjectionResults& p, const BenefitResults& b);

// Combined tax rate: the state tax as a share of taxable income plus the
// federal marginal rate; the marginal rate alone without taxable income.
double taxrate(float state, float trti, float marg);
