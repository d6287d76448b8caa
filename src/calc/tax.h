// The tax engine: real rates, payroll tax, filing status, benefit taxation,
// the federal and state income tax now and in the first retirement year.
#pragma once

#include "record/record.h"

struct BenefitResults;
struct ProjectionResults;

// The investment returns before and after retirement net of inflation.
struct RealRates {
  float realrate = 0;  // before retirement
  float realr2 = 0;    // after retirement
};

// The lines of one year's federal income tax worksheet.
struct TaxWorksheet {
  float trexval = 0;  // amount of one personal exemption
  float exemp2 = 0;   // exemptions counted
  float agi2 = 0;     // adjusted gross income
  float ssover = 0;   // taxable part of the benefits (retirement year only)
  float ded1 = 0;     // itemized deductions after their phase-out
  float xded = 0;     // itemized deductions lost to the phase-out
  float dedval = 0;   // standard deduction
  float dedval1 = 0;  // client's additions for age and blindness
  float dedval2 = 0;  // spouse's additions
  float ded = 0;      // deduction taken
  float exem1 = 0;    // exemptions lost to the phase-out
  float trti = 0;     // taxable income
  float fedtaxa = 0;  // schedule tax
  float marga = 0;    // bracket rate
};

// Federal and state tax of the current year.
struct CurrentTax {
  TaxWorksheet work;
  float fedtax1 = 0, state1 = 0, fed1marg = 0, trti1 = 0;
};

// Federal and state tax of the first retirement year.
struct RetirementTax {
  TaxWorksheet work;
  float fedtax2 = 0, state2 = 0, fed2marg = 0, trti2 = 0;
};

RealRates reala(const Record& r);
// Social Security and Medicare tax of client and spouse.
float sstax(const Record& r);
// Filing status: 1 single, 2 married filing jointly, 3 head of household.
float txstat(const Record& r);
// The taxable part of the benefits ssben at adjusted gross income agi2.
float bentax(float status, float agi2, double ssben);
// The schedule tax and bracket rate of the worksheet's taxable income.
void calcf1(float status, TaxWorksheet& w);
CurrentTax curtr(const Record& r, float status);
RetirementTax newtr(const Record& r, float status, const RealRates& rates,
                    const ProjectionResults& p, const BenefitResults& b);

// Combined tax rate: the state tax as a share of taxable income plus the
// federal marginal rate; the marginal rate alone without taxable income.
double taxrate(float state, float trti, float marg);
