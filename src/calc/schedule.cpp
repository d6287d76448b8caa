// The 1995 federal rate schedules.
#include <limits>

#include "calc/tax.h"

namespace {

struct Bracket {
  float above;  // taxable income above this ...
  float upto;   // ... and not above this
  double base;  // tax at the lower bound
  double rate;  // on the excess over the lower bound
};

constexpr float none = std::numeric_limits<float>::infinity();

// Row 0 is the 15% bracket, which also takes zero and negative incomes; the
// rows after it are tested in order.
constexpr Bracket schedules[3][5] = {
    // above      upto       base       rate
    {// status 1, single
     {-none, 23350.0f, 0.0, 0.15},
     {23350.0f, 56550.0f, 3502.5, 0.28},
     {56550.0f, 117950.0f, 12798.5, 0.31},
     {117950.0f, 256500.0f, 31832.5, 0.36},
     {256500.0f, none, 81710.5, 0.396}},
    {// status 2, married filing jointly
     {-none, 39000.0f, 0.0, 0.15},
     {39000.0f, 94250.0f, 5850.0, 0.28},
     {94250.0f, 143600.0f, 21320.0, 0.31},
     {143600.0f, 256500.0f, 36618.5, 0.36},
     {256500.0f, none, 77262.5, 0.396}},
    {// status 3, head of household
     {-none, 31250.0f, 0.0, 0.15},
     {31250.0f, 80750.0f, 4687.5, 0.28},
     {80750.0f, 130800.0f, 18547.5, 0.31},
     {130800.0f, 256500.0f, 34063.0, 0.36},
     {256500.0f, none, 79315.0, 0.396}},
};
static_assert(sizeof schedules / sizeof schedules[0] == 3, "one schedule per filing status");
static_assert(sizeof schedules[0] / sizeof schedules[0][0] == 5, "five brackets a schedule");

// A status other than 2 or 3 (none decided yet) is taxed as single.
const Bracket (&schedule_of(float status))[5] {
  if (status == 2) return schedules[1];
  if (status == 3) return schedules[2];
  return schedules[0];
}

}  // namespace

void calcf1(float status, TaxWorksheet& w) {
  const Bracket(&rows)[5] = schedule_of(status);
  const double trti = w.trti;
  w.marga = to_float(rows[0].rate);
  w.above = 0;
  w.base = 0;
  bool found = false;
  for (int i = 1; i < 5 && !found; ++i) {
    if (rows[i].above < trti && trti <= rows[i].upto) {
      w.fedtaxa = to_float(rows[i].base + rows[i].rate * (trti - rows[i].above));
      w.marga = to_float(rows[i].rate);
      w.above = rows[i].above;
      w.base = to_float(rows[i].base);
      found = true;
    }
  }
  if (!found) w.fedtaxa = to_float(rows[0].rate * trti);
  if (w.fedtaxa < 0) w.fedtaxa = 0;
}
