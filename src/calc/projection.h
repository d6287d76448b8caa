// Projection of every fund to retirement and its level payout.
#pragma once

#include "calc/tax.h"
#include "record/record.h"

// One fund grown to retirement and paid out.
struct FundProjection {
  float balin = 0;   // balance today
  float annin = 0;   // yearly contribution
  float retbal = 0;  // balance at retirement
  float annout = 0;  // yearly payout
  bool operator==(const FundProjection&) const = default;
};

struct ProjectionResults {
  float yrslast = 0;            // payout period
  float margtax = 0;            // present marginal rate with the state share
  float toret = 0, storet = 0;  // years to retirement of client and spouse
  float annmult = 0;            // level payment over the payout period that 1 buys
  float realr3 = 0;             // real return of non-tax-deferred money after tax
  float penfac = 0;             // today's value of 1 of a pension fixed in dollars, over the payout
  float othpv1 = 0, othpv2 = 0;  // value at retirement of 1 a year of other income
  float penann1 = 0, penann2 = 0, lumpan1 = 0, lumpan2 = 0;
  float psann1 = 0, psann2 = 0, defann1 = 0, defann2 = 0;
  float selann1 = 0, selann2 = 0, thrann1 = 0, thrann2 = 0;
  float txlann1 = 0, txlann2 = 0, accum1 = 0, accum2 = 0;
  float othann1 = 0, othann2 = 0;
  float tpension = 0, tlump = 0, psann = 0, defann = 0, selann = 0;
  float thrann = 0, txlann = 0, accumann = 0, othann = 0;
  float tretbal = 0, estann = 0, txdif = 0;
  // The funds that grow, client then spouse: profit sharing, 401(k), IRA,
  // thrift, non-tax-deferred.
  FundProjection funds1[5], funds2[5];
  bool operator==(const ProjectionResults&) const = default;
};

FundProjection anncalc(const RealRates& rates, float annmult, float toret, float balin,
                       float annin);
ProjectionResults recalc(const Record& r, const RealRates& rates, const CurrentTax& now);
