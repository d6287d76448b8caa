// Households the tests of several folders share, typed as an adviser would.
#pragma once

#include <initializer_list>
#include <utility>

#include "record/record.h"

namespace households {

using Fields = std::initializer_list<std::pair<char*, const char*>>;

inline void set_all(Fields fields) {
  for (const auto& [field, text] : fields) std::snprintf(field, 8, "%s", text);
}

// The married household of the household report scenario, whose every figure
// is worked by hand there: client 55 retiring at 67 with every kind of fund,
// spouse 52 retiring at 60, an estate of 50000.
inline Record married() {
  Record r;
  set_all({{r.sal, "52000"},  {r.self, "15000"},  {r.age, "55"},    {r.ssal, "18000"},
           {r.sage, "52"},    {r.sblind, "y"},    {r.othrt, "35000"}, {r.othrn, "1200"},
           {r.exemp, "2"},    {r.inadj, "-2000"}, {r.ided, "8000"}, {r.cred, "-300"},
           {r.state, ".06"},  {r.saved, "4000"}});
  set_all({{r.pension, "15000"}, {r.psbal, "30000"},  {r.pscont, "2000"},  {r.defbal, "60000"},
           {r.defcont, "5000"},  {r.selbal, "25000"}, {r.selcont, "2000"}, {r.thrbal, "20000"},
           {r.thrcont, "1500"},  {r.taxbal, "15000"}, {r.taxcont, "1000"}, {r.accum, "50000"},
           {r.othin, "6000"},    {r.othyrs, "10"},    {r.agee1, "67"}});
  set_all({{r.spension, "4000"}, {r.slump, "40000"},  {r.spsbal, "10000"}, {r.sdefbal, "20000"},
           {r.sdefcont, "3000"}, {r.sselbal, "8000"}, {r.sthrbal, "5000"}, {r.sthrcont, "500"},
           {r.staxbal, "10000"}, {r.agee2, "60"},     {r.estate, "50000"}});
  set_all({{r.spend, ".75"},  {r.confid, "1.0"}, {r.retyrs, "88"}, {r.invret, ".09"},
           {r.inflate, ".04"}, {r.invret1, ".07"}, {r.cola, "y"},   {r.scola, "n"}});
  return r;
}

// Figures far beyond any household: a 7-digit salary whose state tax is
// 9 999 999 times the federal tax, and 7-digit balances everywhere.
inline Record huge() {
  Record r = married();
  set_all({{r.sal, "9999999"},   {r.ssal, "9999999"},   {r.state, "9999999"},
           {r.othrt, "9999999"}, {r.pension, "9999999"}, {r.defbal, "9999999"},
           {r.selbal, "9999999"}, {r.taxbal, "9999999"}, {r.accum, "9999999"},
           {r.spension, "9999999"}, {r.estate, "9999999"}, {r.spend, "9999999"}});
  return r;
}

}  // namespace households
