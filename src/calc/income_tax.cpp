// Federal, state and local income tax of the current year and of the first
// retirement year.
#include <cmath>

#include "calc/law1995.h"
#include "calc/projection.h"
#include "calc/socsec.h"
#include "calc/tax.h"

namespace {

using rules::exemption;
using rules::itemized_most_lost;
using rules::itemized_rate;
using rules::itemized_threshold;

// Where the exemptions start to shrink.
constexpr float married_threshold = law1995::exemption_threshold_married_joint;
constexpr float head_threshold = law1995::exemption_threshold_head;  // current year only
constexpr float other_threshold = law1995::exemption_threshold_single;
using rules::exemption_rate;
using rules::exemption_step;

// Age from which the current-year addition applies.
constexpr double aged = law1995::std_addition_age;

struct StandardDeduction {
  float status;
  double now;       // standard deduction, current year
  double retired;   // standard deduction, first retirement year
  double addition;  // per person, for blindness and for age
  bool spouse;      // the spouse's additions count too
};

// A head of household in retirement takes the single amount (counted as one,
// see newtr).
constexpr StandardDeduction standard[] = {
    {1, law1995::std_deduction_single, law1995::std_deduction_single,
     law1995::std_addition_unmarried, false},
    {2, law1995::std_deduction_married_joint, law1995::std_deduction_married_joint,
     law1995::std_addition_married, true},
    {3, law1995::std_deduction_head, law1995::std_deduction_single, law1995::std_addition_unmarried,
     false},
};
static_assert(sizeof standard / sizeof standard[0] == 3, "one row per filing status");

// A status other than 2 or 3 (none decided yet) takes the single amounts.
const StandardDeduction& standard_of(float status) {
  if (status == 2) return standard[1];
  if (status == 3) return standard[2];
  return standard[0];
}

// Itemized deductions after their phase-out, with the amount lost.
void itemized(const Record& r, TaxWorksheet& w) {
  w.ded1 = to_float(field_value(r.ided));
  w.xded = 0;
  if (w.agi2 >= itemized_threshold) {
    w.xded = to_float(itemized_rate * (double{w.agi2} - double{itemized_threshold}));
  }
  if (w.xded >= itemized_most_lost * w.ded1) w.xded = to_float(itemized_most_lost * w.ded1);
  w.ded1 = to_float(double{w.ded1} - double{w.xded});
}

// The larger of the standard deduction (with its additions) and the itemized
// deductions.
void deduction(const StandardDeduction& row, double amount, int client_count, int spouse_count,
               TaxWorksheet& w) {
  w.dedval = to_float(amount);
  w.dedval1 = to_float(row.addition * client_count);
  w.dedval2 = row.spouse ? to_float(row.addition * spouse_count) : 0.0f;
  double sum = double{w.dedval} + double{w.dedval1};
  if (row.spouse) sum += double{w.dedval2};
  w.standard = to_float(sum);
  w.itemized = !(sum > w.ded1);
  w.ded = w.itemized ? w.ded1 : to_float(sum);
}

// Exemption amount lost to the phase-out above xval.
void exemption_phase_out(float xval, TaxWorksheet& w) {
  w.xval = xval;
  const double whole = double{w.trexval} * double{w.exemp2};
  if (w.agi2 > xval) {
    w.exem1 = to_float((double{w.agi2} - double{xval}) / exemption_step * exemption_rate *
                       double{w.trexval} * double{w.exemp2});
    if (w.exem1 > whole) w.exem1 = to_float(whole);
  } else {
    w.exem1 = 0;
  }
}

void taxable_income(TaxWorksheet& w) {
  w.trti = to_float(double{w.agi2} - double{w.ded} - double{w.trexval} * double{w.exemp2} +
                    double{w.exem1});
}

// Effective marginal rate: the lost deductions and exemptions spread over
// the taxable income, plus the bracket rate. With no taxable income there is
// nothing to spread them over, so the bracket rate stands alone.
float marginal(const TaxWorksheet& w) {
  if (w.trti == 0) return w.marga;
  return to_float((double{w.exem1} + double{w.xded}) / double{w.trti} + double{w.marga});
}

// Part of a payout that is not principal: 1 - principal / (payout * years).
// No payout (or no payout period) leaves nothing taxable.
float taxable_fraction(double principal, float payout, float yrslast) {
  const double paid = double{payout} * double{yrslast};
  if (!(payout > 0) || !(paid > 0)) return 0;
  return to_float(1.0 - principal / paid);
}

// A household fraction weighted by each person's payout.
float weighted(float fraction1, float payout1, float fraction2, float payout2, float total) {
  if (!(total > 0)) return 0;
  return to_float((double{fraction1} * payout1 + double{fraction2} * payout2) / total);
}

// Today's non-tax-deferred balance and contributions at retirement. With a
// contribution rate of exactly 0 the growth factor is its limit, the number
// of years. A zero amount adds nothing, whatever its factor.
float value_at_retirement(const char* balance, const char* contribution, float years,
                          float realrate, float realr3) {
  const double n = years;
  const double b = field_value(balance);
  const double c = field_value(contribution);
  const double r3 = realr3;
  double value = 0;
  if (b != 0) value += b * std::pow(1.0 + double{realrate}, n);
  if (c != 0) value += c * (r3 == 0 ? n : (std::pow(1.0 + r3, n) - 1.0) / r3);
  return to_float(value);
}

}  // namespace

CurrentTax curtr(const Record& r, float status) {
  CurrentTax t;
  TaxWorksheet& w = t.work;

  // 1. Exemptions.
  w.trexval = to_float(exemption);
  w.exemp2 = status == 2 || status == 3 ? 2 : 1;

  // 2. Adjusted gross income.
  w.income = to_float(field_value(r.sal) + field_value(r.self) + field_value(r.ssal) +
                      field_value(r.sself) + field_value(r.othrt));
  w.agi2 = to_float(field_value(r.sal) + field_value(r.self) + field_value(r.ssal) +
                    field_value(r.sself) + field_value(r.othrt) + field_value(r.inadj));

  // 3. Itemized deductions.
  itemized(r, w);

  // 4. Standard deduction: one addition for blindness, one for age.
  const StandardDeduction& row = standard_of(status);
  const int client = (is_yes(r.blind) ? 1 : 0) + (field_value(r.age) >= aged ? 1 : 0);
  const int spouse = (is_yes(r.sblind) ? 1 : 0) + (field_value(r.sage) >= aged ? 1 : 0);
  deduction(row, row.now, client, spouse, w);

  // 5. Exemption phase-out.
  float xval = other_threshold;
  if (status == 2) xval = married_threshold;
  if (status == 3) xval = head_threshold;
  exemption_phase_out(xval, w);

  // 6, 7. Taxable income and the schedule tax.
  taxable_income(w);
  calcf1(status, w);

  // 8 to 10. Credits, marginal rate, state and local tax.
  t.fedtax1 = to_float(field_value(r.cred) + double{w.fedtaxa});
  if (w.fedtaxa == 0) w.marga = 0;
  t.fed1marg = marginal(w);
  t.trti1 = w.trti;
  t.state1 = to_float(field_value(r.state) * double{t.fedtax1});
  return t;
}

RetirementTax newtr(const Record& r, float status, const RealRates& rates,
                    const ProjectionResults& p, const BenefitResults& b) {
  RetirementTax t;
  TaxWorksheet& w = t.work;

  // 1. Exemptions: head of household counts one in retirement.
  w.trexval = to_float(exemption);
  w.exemp2 = status == 2 ? 2 : 1;

  // 2. Thrift payouts: eight tenths of today's balance and the contributions
  // to come were taxed already (the plan's assumption, not a figure of the law).
  t.pcnt1a = taxable_fraction(
      0.8 * field_value(r.thrbal) + field_value(r.thrcont) * double{p.toret}, p.thrann1, p.yrslast);
  t.pcnt1b =
      taxable_fraction(0.8 * field_value(r.sthrbal) + field_value(r.sthrcont) * double{p.storet},
                       p.thrann2, p.yrslast);
  t.pcnt1 = weighted(t.pcnt1a, p.thrann1, t.pcnt1b, p.thrann2, p.thrann);

  // 3. Non-tax-deferred payouts: only the earnings on what is there at
  // retirement are taxed.
  const float realrate = rates.realrate;
  t.retba = value_at_retirement(r.taxbal, r.taxcont, p.toret, realrate, p.realr3);
  t.retbb = value_at_retirement(r.staxbal, r.staxcont, p.storet, realrate, p.realr3);
  t.pcnt2a = taxable_fraction(t.retba, p.txlann1, p.yrslast);
  t.pcnt2b = taxable_fraction(t.retbb, p.txlann2, p.yrslast);
  t.pcnt2 = weighted(t.pcnt2a, p.txlann1, t.pcnt2b, p.txlann2, p.txlann);

  // 4. Retirement income before the benefits.
  w.agi2 =
      to_float(double{p.tpension} + p.tlump + p.psann + double{p.thrann} * t.pcnt1 +
               double{p.txlann} * t.pcnt2 + p.defann + p.selann + p.othann + p.accumann + p.estann);
  w.income = w.agi2;

  // 5. The taxable part of the benefits.
  t.benefits = benefit_tax(status, w.agi2, b.ssben);
  w.ssover = t.benefits.ssover;
  w.agi2 = to_float(double{w.agi2} + double{w.ssover});

  // 6. Itemized deductions.
  itemized(r, w);

  // 7. Standard deduction: both persons count as aged; single amounts for a
  // head of household.
  const StandardDeduction& row = standard_of(status);
  const int client = 1 + (is_yes(r.blind) ? 1 : 0);
  const int spouse = 1 + (is_yes(r.sblind) ? 1 : 0);
  deduction(row, row.retired, client, spouse, w);

  // 8. Exemption phase-out.
  exemption_phase_out(status == 2 ? married_threshold : other_threshold, w);

  // 9. Taxable income and the schedule tax (a head of household keeps the
  // head-of-household schedule).
  taxable_income(w);
  calcf1(status, w);

  // 10 to 13. The lost exemptions go on the tax as well.
  if (w.fedtaxa == 0) w.marga = 0;
  t.fedtax2 = to_float(double{w.fedtaxa} + double{w.exem1});
  t.state2 = to_float(field_value(r.state) * double{t.fedtax2});
  t.fed2marg = marginal(w);
  t.trti2 = w.trti;
  return t;
}

double taxrate(float state, float trti, float marg) {
  const double share = trti != 0 ? static_cast<double>(state) / trti : 0.0;
  const double rate = share + marg;
  return std::isfinite(rate) ? rate : 0.0;
}
