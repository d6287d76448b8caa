// The schedule tax of the 1995 federal rate schedules (law1995.h).
#include "calc/law1995.h"
#include "calc/tax.h"

namespace {

using law1995::Bracket;

static_assert(sizeof law1995::schedule_single / sizeof(Bracket) == 5, "five brackets a schedule");
static_assert(sizeof law1995::schedule_married_joint / sizeof(Bracket) == 5,
              "five brackets a schedule");
static_assert(sizeof law1995::schedule_head / sizeof(Bracket) == 5, "five brackets a schedule");

// A status other than 2 or 3 (none decided yet) is taxed as single. Row 0 is
// the 15% bracket, which also takes zero and negative incomes; the rows after
// it are tested in order.
const Bracket (&schedule_of(float status))[5] {
  if (status == 2) return law1995::schedule_married_joint;
  if (status == 3) return law1995::schedule_head;
  return law1995::schedule_single;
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
