// Projection of every fund of client and spouse to retirement and its level
// payout over the fixed payout period, all in today's dollars.
#include "calc/projection.h"

#include <cmath>

#include "calc/factors.h"

namespace {

// Every fund pays out over the same number of years.
constexpr float payout_years = 15.0f;

// What each fund of one person needs to know of the whole projection.
struct Context {
  const Record& r;
  const RealRates& rates;
  const ProjectionResults& p;  // payout period, payout factor, marginal rate
  float toret;                 // this person's years to retirement
};

// Runs anncalc on one fund and adds its balance to the owner's total.
void project(const Context& c, const char* bal, const char* cont, FundProjection& fund, float& ann,
             float& retbal) {
  fund = anncalc(c.rates, c.p.annmult, c.toret, to_float(field_value(bal)),
                 to_float(field_value(cont)));
  ann = fund.annout;
  retbal = to_float(static_cast<double>(retbal) + fund.retbal);
}

void pension(const Context& c, const char* amount, const char* cola, float& penann) {
  const double i = field_value(c.r.inflate);
  const double factor = pension_factor(i, c.p.yrslast);
  penann = to_float(field_value(amount) * factor);
  if (is_yes(cola)) penann = to_float(field_value(amount));
}

// Lump sums and accumulations are typed as their value at retirement.
void at_retirement(const Context& c, const char* amount, float& ann, float& retbal) {
  ann = to_float(field_value(amount) * c.p.annmult);
  retbal = to_float(static_cast<double>(retbal) + field_value(amount));
}

// The thrift contributions are taxed when made.
void thrift(const Context& c, const char* bal, const char* cont, FundProjection& fund, float& ann,
            float& retbal, float& txdif) {
  project(c, bal, cont, fund, ann, retbal);
  txdif = to_float(txdif + field_value(cont) * c.p.margtax);
}

// Contributions to non-tax-deferred investments are taxed, and so are their
// earnings.
void taxable(const Context& c, const char* bal, const char* cont, FundProjection& fund, float& ann,
             float& retbal, float& txdif) {
  project(c, bal, cont, fund, ann, retbal);
  const double v = field_value(cont);
  txdif = to_float(txdif + (v * c.rates.realrate + v) * c.p.margtax);
}

// Other income, valued at retirement and paid out again over the payout period.
void other_income(const Context& c, const char* amount, const char* years, float& othann,
                  float& pv) {
  const double factor = present_value(c.rates.realr2, field_value(years));
  pv = to_float(factor);
  othann = to_float(field_value(amount) * factor * c.p.annmult);
}

}  // namespace

FundProjection anncalc(const RealRates& rates, float annmult, float toret, float balin,
                       float annin) {
  FundProjection f{balin, annin};
  const double grown = std::pow(1.0 + rates.realrate, static_cast<double>(toret));
  f.retbal = to_float(f.balin * grown + f.annin * growth(rates.realrate, toret));
  f.annout = to_float(static_cast<double>(f.retbal) * annmult);
  return f;
}

ProjectionResults recalc(const Record& r, const RealRates& rates, const CurrentTax& now) {
  ProjectionResults p;
  p.yrslast = payout_years;
  p.annmult = to_float(payment(rates.realr2, p.yrslast));
  p.penfac = to_float(pension_factor(field_value(r.inflate), p.yrslast));

  // Without a present federal tax the state share cannot be set against it;
  // the marginal rate is then the federal one.
  const double s = field_value(r.state);
  p.margtax =
      now.fedtax1 == 0 ? now.fed1marg : to_float(now.fed1marg * (s + now.fedtax1) / now.fedtax1);
  p.realr3 =
      to_float((1.0 + field_value(r.invret) * p.margtax) / (1.0 + field_value(r.inflate)) - 1.0);

  p.toret = to_float(field_value(r.agee1) - field_value(r.age));
  p.storet = to_float(field_value(r.agee2) - field_value(r.sage));

  // The spouse's funds go in a different order from the client's, which
  // shows in the rounding of the running balance.
  const Context client{r, rates, p, p.toret};
  float retbal1 = 0;
  float txdif1 = 0;
  FundProjection* f = p.funds1;
  pension(client, r.pension, r.cola, p.penann1);
  project(client, r.psbal, r.pscont, f[0], p.psann1, retbal1);
  project(client, r.defbal, r.defcont, f[1], p.defann1, retbal1);
  project(client, r.selbal, r.selcont, f[2], p.selann1, retbal1);
  thrift(client, r.thrbal, r.thrcont, f[3], p.thrann1, retbal1, txdif1);
  taxable(client, r.taxbal, r.taxcont, f[4], p.txlann1, retbal1, txdif1);
  at_retirement(client, r.lump, p.lumpan1, retbal1);
  at_retirement(client, r.accum, p.accum1, retbal1);
  other_income(client, r.othin, r.othyrs, p.othann1, p.othpv1);

  const Context spouse{r, rates, p, p.storet};
  float retbal2 = 0;
  float txdif2 = 0;
  f = p.funds2;
  pension(spouse, r.spension, r.scola, p.penann2);
  project(spouse, r.spsbal, r.spscont, f[0], p.psann2, retbal2);
  project(spouse, r.sdefbal, r.sdefcont, f[1], p.defann2, retbal2);
  project(spouse, r.sselbal, r.sselcont, f[2], p.selann2, retbal2);
  at_retirement(spouse, r.slump, p.lumpan2, retbal2);
  at_retirement(spouse, r.saccum, p.accum2, retbal2);
  thrift(spouse, r.sthrbal, r.sthrcont, f[3], p.thrann2, retbal2, txdif2);
  taxable(spouse, r.staxbal, r.staxcont, f[4], p.txlann2, retbal2, txdif2);
  other_income(spouse, r.sothin, r.sothyrs, p.othann2, p.othpv2);

  auto sum = [](float a, float b) { return to_float(static_cast<double>(a) + b); };
  p.tpension = sum(p.penann1, p.penann2);
  p.tlump = sum(p.lumpan1, p.lumpan2);
  p.psann = sum(p.psann1, p.psann2);
  p.thrann = sum(p.thrann1, p.thrann2);
  p.txlann = sum(p.txlann1, p.txlann2);
  p.defann = sum(p.defann1, p.defann2);
  p.selann = sum(p.selann1, p.selann2);
  p.accumann = sum(p.accum1, p.accum2);
  p.othann = sum(p.othann1, p.othann2);
  p.tretbal = sum(retbal1, retbal2);

  // Keeping the estate intact leaves only its real earnings to spend.
  const double e = field_value(r.estate);
  p.estann = to_float(e * rates.realr2 - e * p.annmult);

  p.txdif = sum(txdif1, txdif2);
  return p;
}
