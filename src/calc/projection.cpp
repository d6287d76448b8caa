// Projection of every fund of client and spouse to retirement and its level
// payout over the fixed payout period, all in today's dollars.
#include "calc/projection.h"

#include <cmath>

#include "record/record.h"

namespace {

// ((1 + r)^n - 1) / r, the value after n years of 1 paid at each year's end;
// n where the rate vanishes against 1.
double growth(double r, double n) {
  if (1.0 + r == 1.0) return n;
  return (std::pow(1.0 + r, n) - 1.0) / r;
}

// (1 - (1 + r)^-n) / r, the present value of n yearly payments of 1; n where
// the rate vanishes against 1.
double present_value(double r, double n) {
  if (1.0 + r == 1.0) return n;
  return (1.0 - std::pow(1.0 + r, -n)) / r;
}

// (1 - (1 + i)^-n) / (i n), today's value of a pension fixed in dollars,
// averaged over n payout years; 1 without inflation.
double pension_factor(double i, double n) {
  if (1.0 + i == 1.0) return 1.0;
  return (1.0 - std::pow(1.0 + i, -n)) / (i * n);
}

// r / (1 - (1 + r)^-n), the level payment over n years that 1 buys; 1 / n
// where the rate vanishes against 1.
double payment(double r, double n) {
  if (1.0 + r == 1.0) return 1.0 / n;
  return r / (1.0 - 1.0 / std::pow(1.0 + r, n));
}

// Runs anncalc on one fund and adds its balance to the owner's total.
void project(const char* bal, const char* cont, float& ann, float& retbal) {
  projres.balin = to_float(field_value(bal));
  projres.annin = to_float(field_value(cont));
  anncalc();
  ann = projres.annout;
  retbal = to_float(static_cast<double>(retbal) + projres.retbal);
}

void pension(const char* amount, const char* cola, float& penann) {
  const double i = field_value(rec.inflate);
  penann = to_float(field_value(amount) * pension_factor(i, projres.yrslast));
  if (is_yes(cola)) penann = to_float(field_value(amount));
}

// Lump sums and accumulations are typed as their value at retirement.
void at_retirement(const char* amount, float& ann, float& retbal) {
  ann = to_float(field_value(amount) * projres.annmult);
  retbal = to_float(static_cast<double>(retbal) + field_value(amount));
}

// The thrift contributions are taxed when made.
void thrift(const char* bal, const char* cont, float& ann, float& retbal, float& txdif) {
  project(bal, cont, ann, retbal);
  txdif = to_float(txdif + field_value(cont) * projres.margtax);
}

// Contributions to non-tax-deferred investments are taxed, and so are their
// earnings.
void taxable(const char* bal, const char* cont, float& ann, float& retbal, float& txdif) {
  project(bal, cont, ann, retbal);
  const double c = field_value(cont);
  txdif = to_float(txdif + (c * taxres.realrate + c) * projres.margtax);
}

// Other income, valued at retirement and paid out again over the payout period.
void other_income(const char* amount, const char* years, float& othann) {
  othann = to_float(field_value(amount) * present_value(taxres.realr2, field_value(years)) *
                    projres.annmult);
}

}  // namespace

void anncalc() {
  projres.yrslast = 15.0f;
  projres.annmult = to_float(payment(taxres.realr2, projres.yrslast));
  const double f = std::pow(1.0 + taxres.realrate, static_cast<double>(projres.toret));
  projres.retbal =
      to_float(projres.balin * f + projres.annin * growth(taxres.realrate, projres.toret));
  projres.annout = to_float(static_cast<double>(projres.retbal) * projres.annmult);
  projres.realr3 = to_float(
      (1.0 + field_value(rec.invret) * projres.margtax) / (1.0 + field_value(rec.inflate)) - 1.0);
}

void recalc() {
  projres.yrslast = 15.0f;

  // Without a present federal tax the state share cannot be set against it;
  // the marginal rate is then the federal one.
  const double s = field_value(rec.state);
  projres.margtax = taxres.fedtax1 == 0
                        ? taxres.fed1marg
                        : to_float(taxres.fed1marg * (s + taxres.fedtax1) / taxres.fedtax1);

  projres.toret = to_float(field_value(rec.agee1) - field_value(rec.age));
  projres.storet = to_float(field_value(rec.agee2) - field_value(rec.sage));

  // The spouse's funds go in a different order from the client's, which
  // shows in the rounding of the running balance.
  float retbal1 = 0;
  float txdif1 = 0;
  pension(rec.pension, rec.cola, projres.penann1);
  project(rec.psbal, rec.pscont, projres.psann1, retbal1);
  project(rec.defbal, rec.defcont, projres.defann1, retbal1);
  project(rec.selbal, rec.selcont, projres.selann1, retbal1);
  thrift(rec.thrbal, rec.thrcont, projres.thrann1, retbal1, txdif1);
  taxable(rec.taxbal, rec.taxcont, projres.txlann1, retbal1, txdif1);
  at_retirement(rec.lump, projres.lumpan1, retbal1);
  at_retirement(rec.accum, projres.accum1, retbal1);
  other_income(rec.othin, rec.othyrs, projres.othann1);

  const float toret1 = projres.toret;
  projres.toret = projres.storet;
  float retbal2 = 0;
  float txdif2 = 0;
  pension(rec.spension, rec.scola, projres.penann2);
  project(rec.spsbal, rec.spscont, projres.psann2, retbal2);
  project(rec.sdefbal, rec.sdefcont, projres.defann2, retbal2);
  project(rec.sselbal, rec.sselcont, projres.selann2, retbal2);
  at_retirement(rec.slump, projres.lumpan2, retbal2);
  at_retirement(rec.saccum, projres.accum2, retbal2);
  thrift(rec.sthrbal, rec.sthrcont, projres.thrann2, retbal2, txdif2);
  taxable(rec.staxbal, rec.staxcont, projres.txlann2, retbal2, txdif2);
  other_income(rec.sothin, rec.sothyrs, projres.othann2);
  projres.toret = toret1;

  auto sum = [](float a, float b) { return to_float(static_cast<double>(a) + b); };
  projres.tpension = sum(projres.penann1, projres.penann2);
  projres.tlump = sum(projres.lumpan1, projres.lumpan2);
  projres.psann = sum(projres.psann1, projres.psann2);
  projres.thrann = sum(projres.thrann1, projres.thrann2);
  projres.txlann = sum(projres.txlann1, projres.txlann2);
  projres.defann = sum(projres.defann1, projres.defann2);
  projres.selann = sum(projres.selann1, projres.selann2);
  projres.accumann = sum(projres.accum1, projres.accum2);
  projres.othann = sum(projres.othann1, projres.othann2);
  projres.tretbal = sum(retbal1, retbal2);

  // Keeping the estate intact leaves only its real earnings to spend.
  const double e = field_value(rec.estate);
  projres.estann = to_float(e * taxres.realr2 - e * projres.annmult);

  projres.txdif = sum(txdif1, txdif2);
}
