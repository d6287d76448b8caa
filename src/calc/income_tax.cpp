// Federal, state and local income tax of the current year and of the first
// retirement year.
#include <cmath>

#include "record/record.h"
#include "calc/tax.h"

namespace {

constexpr double exemption = 2500;  // per personal exemption

// Itemized deductions shrink by 3% of the income above the threshold, by at
// most four fifths of their amount.
constexpr float itemized_threshold = 114700.0f;
constexpr double itemized_rate = 0.03;
constexpr double itemized_most_lost = 0.8;

// Exemptions shrink by 2% for each 2500 above the threshold, continuously.
constexpr float married_threshold = 172050.0f;
constexpr float head_threshold = 143350.0f;  // current year only
constexpr float other_threshold = 114700.0f;
constexpr double exemption_step = 2500;
constexpr double exemption_rate = 0.02;

constexpr double aged = 65;  // age from which the current-year addition applies

struct StandardDeduction {
  float status;
  double now;       // standard deduction, current year
  double retired;   // standard deduction, first retirement year
  double addition;  // per person, for blindness and for age
  bool spouse;      // the spouse's additions count too
};

constexpr StandardDeduction standard[] = {
    // status  now     retired  addition  spouse
    {1, 3900, 3900, 950, false},
    {2, 6550, 6550, 750, true},
    {3, 5750, 3900, 950, false},
};
static_assert(sizeof standard / sizeof standard[0] == 3, "one row per filing status");

// A status other than 2 or 3 (none decided yet) takes the single amounts.
const StandardDeduction& standard_of(float status) {
  if (status == 2) return standard[1];
  if (status == 3) return standard[2];
  return standard[0];
}

// Itemized deductions after their phase-out; returns the amount lost.
float itemized() {
  taxres.ded1 = to_float(field_value(rec.ided));
  float xded = 0;
  if (taxres.agi2 >= itemized_threshold) {
    xded = to_float(itemized_rate * (double{taxres.agi2} - double{itemized_threshold}));
  }
  if (xded >= itemized_most_lost * taxres.ded1) {
    xded = to_float(itemized_most_lost * taxres.ded1);
  }
  taxres.ded1 = to_float(double{taxres.ded1} - double{xded});
  return xded;
}

// The larger of the standard deduction (with its additions) and the itemized
// deductions.
void deduction(const StandardDeduction& row, double amount, int client_count, int spouse_count) {
  taxres.dedval = to_float(amount);
  taxres.dedval1 = to_float(row.addition * client_count);
  taxres.dedval2 = row.spouse ? to_float(row.addition * spouse_count) : 0.0f;
  double sum = double{taxres.dedval} + double{taxres.dedval1};
  if (row.spouse) sum += double{taxres.dedval2};
  taxres.ded = sum > taxres.ded1 ? to_float(sum) : taxres.ded1;
}

// Exemption amount lost to the phase-out above xval.
void exemption_phase_out(float xval) {
  const double whole = double{taxres.trexval} * double{taxres.exemp2};
  if (taxres.agi2 > xval) {
    taxres.exem1 = to_float((double{taxres.agi2} - double{xval}) / exemption_step * exemption_rate *
                            double{taxres.trexval} * double{taxres.exemp2});
    if (taxres.exem1 > whole) taxres.exem1 = to_float(whole);
  } else {
    taxres.exem1 = 0;
  }
}

void taxable_income() {
  taxres.trti = to_float(double{taxres.agi2} - double{taxres.ded} -
                         double{taxres.trexval} * double{taxres.exemp2} + double{taxres.exem1});
}

// Effective marginal rate: the lost deductions and exemptions spread over
// the taxable income, plus the bracket rate. With no taxable income there is
// nothing to spread them over, so the bracket rate stands alone.
float marginal(float xded) {
  if (taxres.trti == 0) return taxres.marga;
  return to_float((double{taxres.exem1} + double{xded}) / double{taxres.trti} +
                  double{taxres.marga});
}

// Part of a payout that is not principal: 1 - principal / (payout * years).
// No payout (or no payout period) leaves nothing taxable.
float taxable_fraction(double principal, float payout) {
  const double paid = double{payout} * double{projres.yrslast};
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
float value_at_retirement(const char* balance, const char* contribution, float years) {
  const double n = years;
  const double b = field_value(balance);
  const double c = field_value(contribution);
  const double r3 = projres.realr3;
  double value = 0;
  if (b != 0) value += b * std::pow(1.0 + double{taxres.realrate}, n);
  if (c != 0) value += c * (r3 == 0 ? n : (std::pow(1.0 + r3, n) - 1.0) / r3);
  return to_float(value);
}

}  // namespace

void curtr() {
  // 1. Exemptions.
  taxres.trexval = to_float(exemption);
  taxres.exemp2 = taxres.status == 2 || taxres.status == 3 ? 2 : 1;

  // 2. Adjusted gross income.
  taxres.agi2 = to_float(field_value(rec.sal) + field_value(rec.self) + field_value(rec.ssal) +
                         field_value(rec.sself) + field_value(rec.othrt) + field_value(rec.inadj));

  // 3. Itemized deductions.
  const float xded = itemized();

  // 4. Standard deduction: one addition for blindness, one for age.
  const StandardDeduction& row = standard_of(taxres.status);
  const int client = (is_yes(rec.blind) ? 1 : 0) + (field_value(rec.age) >= aged ? 1 : 0);
  const int spouse = (is_yes(rec.sblind) ? 1 : 0) + (field_value(rec.sage) >= aged ? 1 : 0);
  deduction(row, row.now, client, spouse);

  // 5. Exemption phase-out.
  float xval = other_threshold;
  if (taxres.status == 2) xval = married_threshold;
  if (taxres.status == 3) xval = head_threshold;
  exemption_phase_out(xval);

  // 6, 7. Taxable income and the schedule tax.
  taxable_income();
  calcf1();

  // 8 to 10. Credits, marginal rate, state and local tax.
  taxres.fedtax1 = to_float(field_value(rec.cred) + double{taxres.fedtaxa});
  if (taxres.fedtaxa == 0) taxres.marga = 0;
  taxres.fed1marg = marginal(xded);
  taxres.trti1 = taxres.trti;
  taxres.state1 = to_float(field_value(rec.state) * double{taxres.fedtax1});
}

void newtr() {
  const ProjectionResults& p = projres;

  // 1. Exemptions: head of household counts one in retirement.
  taxres.trexval = to_float(exemption);
  taxres.exemp2 = taxres.status == 2 ? 2 : 1;

  // 2. Thrift payouts: eight tenths of today's balance and the contributions
  // to come were taxed already.
  const float pcnt1a = taxable_fraction(
      0.8 * field_value(rec.thrbal) + field_value(rec.thrcont) * double{p.toret}, p.thrann1);
  const float pcnt1b = taxable_fraction(
      0.8 * field_value(rec.sthrbal) + field_value(rec.sthrcont) * double{p.storet}, p.thrann2);
  const float pcnt1 = weighted(pcnt1a, p.thrann1, pcnt1b, p.thrann2, p.thrann);

  // 3. Non-tax-deferred payouts: only the earnings on what is there at
  // retirement are taxed.
  const float retba = value_at_retirement(rec.taxbal, rec.taxcont, p.toret);
  const float retbb = value_at_retirement(rec.staxbal, rec.staxcont, p.storet);
  const float pcnt2a = taxable_fraction(retba, p.txlann1);
  const float pcnt2b = taxable_fraction(retbb, p.txlann2);
  const float pcnt2 = weighted(pcnt2a, p.txlann1, pcnt2b, p.txlann2, p.txlann);

  // 4. Retirement income before the benefits.
  taxres.agi2 =
      to_float(double{p.tpension} + p.tlump + p.psann + double{p.thrann} * pcnt1 +
               double{p.txlann} * pcnt2 + p.defann + p.selann + p.othann + p.accumann + p.estann);

  // 5. The taxable part of the benefits.
  bentax();
  taxres.agi2 = to_float(double{taxres.agi2} + double{taxres.ssover});

  // 6. Itemized deductions.
  const float xded = itemized();

  // 7. Standard deduction: both persons count as aged; single amounts for a
  // head of household.
  const StandardDeduction& row = standard_of(taxres.status);
  const int client = 1 + (is_yes(rec.blind) ? 1 : 0);
  const int spouse = 1 + (is_yes(rec.sblind) ? 1 : 0);
  deduction(row, row.retired, client, spouse);

  // 8. Exemption phase-out.
  exemption_phase_out(taxres.status == 2 ? married_threshold : other_threshold);

  // 9. Taxable income and the schedule tax (a head of household keeps the
  // head-of-household schedule).
  taxable_income();
  calcf1();

  // 10 to 13. The lost exemptions go on the tax as well.
  taxres.fedtax2 = taxres.fedtaxa;
  if (taxres.fedtaxa == 0) taxres.marga = 0;
  taxres.fedtax2 = to_float(double{taxres.fedtax2} + double{taxres.exem1});
  taxres.state2 = to_float(field_value(rec.state) * double{taxres.fedtax2});
  taxres.fed2marg = marginal(xded);
  taxres.trti2 = taxres.trti;
}
