// The households worked by hand in the whole-session scenarios, as records
// for the calculations alone.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "record/record.h"

namespace households {

using Fields = std::initializer_list<std::pair<char*, const char*>>;

inline void set_all(Fields fields) {
  for (const auto& [field, text] : fields) std::snprintf(field, 8, "%s", text);
}

// The married household of the household report scenario: client 55 retiring
// at 67 with every kind of fund, spouse 52 retiring at 60, an estate of 50000.
inline Record married_household() {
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

// The older couple scenario: client 66, retired, blind, prior wages 45000;
// spouse 63 with wages of 22000 but exempt from Social Security.
inline Record older_couple() {
  Record r;
  set_all({{r.age, "66"},   {r.nwork, "45000"}, {r.blind, "y"},    {r.ssal, "22000"},
           {r.sage, "63"},  {r.sss, "y"},       {r.othrt, "9000"}, {r.othrn, "3000"},
           {r.exemp, "2"},  {r.state, ".05"},   {r.saved, "2000"}});
  set_all({{r.lump, "60000"},  {r.selbal, "90000"}, {r.othin, "4000"},     {r.othyrs, "5"},
           {r.agee1, "67"},    {r.spension, "6000"}, {r.sdefbal, "30000"}, {r.sdefcont, "2500"},
           {r.agee2, "64"}});
  set_all({{r.invret, ".07"}, {r.inflate, ".03"}, {r.invret1, ".06"}});
  r.sslflag = 1;  // as the income form sets it from the answer
  return r;
}

// The single high earner scenario: head of household with both phase-outs
// this year, retiring at 66 with an estate of 200000.
inline Record single_high_earner() {
  Record r;
  set_all({{r.sal, "98000"}, {r.self, "12000"}, {r.age, "60"},    {r.othrt, "60000"},
           {r.exemp, "2"},   {r.ided, "30000"}, {r.state, ".07"}, {r.saved, "15000"}});
  set_all({{r.pension, "20000"}, {r.defbal, "150000"}, {r.defcont, "9000"}, {r.thrbal, "40000"},
           {r.thrcont, "2000"},  {r.taxbal, "80000"},  {r.taxcont, "5000"}, {r.othin, "5000"},
           {r.othyrs, "8"},      {r.agee1, "66"},      {r.estate, "200000"}});
  set_all({{r.spend, ".85"},    {r.confid, ".9"},   {r.retyrs, "92"}, {r.invret, ".09"},
           {r.inflate, ".035"}, {r.invret1, ".07"}, {r.cola, "y"}});
  return r;
}

// Figures far beyond any household: the married household with a 7-digit
// salary whose state tax is 9 999 999 times the federal tax, and 7-digit
// balances everywhere.
inline Record huge_figures() {
  Record r = married_household();
  set_all({{r.sal, "9999999"},      {r.ssal, "9999999"},    {r.state, "9999999"},
           {r.othrt, "9999999"},    {r.pension, "9999999"}, {r.defbal, "9999999"},
           {r.selbal, "9999999"},   {r.taxbal, "9999999"},  {r.accum, "9999999"},
           {r.spension, "9999999"}, {r.estate, "9999999"},  {r.spend, "9999999"}});
  return r;
}

}  // namespace households
