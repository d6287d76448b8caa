// The what-if phase: the adviser edits fifteen planning items, the plan is
// recomputed from them and the report shown again, cycle after cycle; every
// cycle starts from the plan as it stood before the phase.
#include "report/whatif.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/files.h"
#include "record/record.h"
#include "calc/projection.h"
#include "report/report.h"
#include "screens/screens.h"
#include "calc/socsec.h"
#include "calc/tax.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kItemCol = 65;

struct Item {
  const char* label;
  char* field;
  int max_len;
};

// The form's items in editing order, one form row each from row 8.
constexpr int kItems = 15;
constexpr int kFirstRow = 8;

void items(Item (&out)[kItems]) {
  Record& r = rec;
  const Item table[kItems] = {
      {"1.  Spendable Income Increase or -Decrease", r.need5, 7},
      {"2.  Retirement Spending Percentage", r.spend, 7},
      {"3a. Client Age at Retirement", r.agee1, 2},
      {"3b. Spouse Age at Retirement", r.agee2, 2},
      {"4.  Social Security Confidence Percentage", r.confid, 7},
      {"5.  Funds Last Until Client Age:", r.retyrs, 2},
      {"6.  Client Estate", r.estate, 7},
      {"7a. Annual Investment Return", r.invret, 7},
      {"7b. Annual Inflation Rate", r.inflate, 7},
      {"7c. Post-Retirement Investment Return", r.invret1, 7},
      {"8a. Annual Contribution Changes - Fully-Tax-Deferred", r.addtl, 7},
      {"8b.                             - Earnings Tax Deferred", r.addtl1, 7},
      {"8c.                             - Not-Tax-Deferred", r.addtl2, 7},
      {"9a. Client Pension COLA Adjustment (y/n)?", r.cola, 7},
      {"9b. Spouse Pension COLA Adjustment (y/n)?", r.scola, 7},
  };
  for (int i = 0; i < kItems; ++i) out[i] = table[i];
}

// Combined tax rate of the header: the state tax as a share of taxable
// income plus the federal marginal rate. Without taxable income the state
// share is taken as 0, so the header shows the marginal rate alone.
double taxrate(float state, float trti, float marg) {
  const double share = trti != 0 ? static_cast<double>(state) / trti : 0.0;
  const double rate = share + marg;
  return std::isfinite(rate) ? rate : 0.0;
}

void sendline(const char* text) {
  set_field(rec.lpr, text);
  lineprn();
}

}  // namespace

void setcont(char (&field)[8], float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%7.0f", value);
  // Wider amounts would lose their leading digits when cut to the field:
  // write them as mantissa and exponent ("1.23e7"), as many digits as fit.
  for (int prec = 5; std::strlen(text) > 7 && prec >= 0; --prec) {
    char mant[48];
    std::snprintf(mant, sizeof mant, "%.*e", prec, static_cast<double>(value));
    char* e = std::strchr(mant, 'e');
    const int exp = std::atoi(e + 1);
    *e = '\0';
    std::snprintf(text, sizeof text, "%.40se%d", mant, exp);
  }
  set_field(field, text);
}

void pntgap() {
  CLR_SCR();
  gap2();
  rec.gapflag = 0;
  wifres.cycle = 0;
  set_field(rec.need5, "0");
  set_field(rec.addtl, "0");
  set_field(rec.addtl1, "0");
  set_field(rec.addtl2, "0");
  ingap();
  newrun();
  tput(23, 50, "E)xit or R)edo?     ");
}

void gap2() {
  gapno();
  Item it[kItems];
  items(it);
  for (int i = 0; i < kItems; ++i) tput(kFirstRow + i, 5, it[i].label);
}

void gapno() {
  const TaxResults& t = taxres;
  CUR_MV(1, 1);
  cprintf("\nPRE-RETIRE: Real Rate -%0.4f Tax Rate -%0.4f Extra Annual Taxes -%8.0f",
          static_cast<double>(t.realrate), taxrate(t.state1, t.trti1, t.fed1marg),
          static_cast<double>(projres.txdif));
  cprintf("\nPOST-RETIRE: Real Rate -%0.4f Tax Rate -%0.4f Pre-Estate Balance -%8.0f",
          static_cast<double>(t.realr2), taxrate(t.state2, t.trti2, t.fed2marg),
          static_cast<double>(projres.tretbal));
}

void ingap() {
  tput(6, 5, "Would you like to make any changes (y/n)?");
  prompt(rec.answr, 3, 6, 50);

  if (is_yes(rec.answr)) {
    ++wifres.cycle;
    tput(7, 10, "HARDCOPY (y/n)");
    rec.hard2 = static_cast<char>(answer_key_lower());

    if (rec.gapflag == 0) {
      tput(7, 10, "Use Prior Data (y/n)?");
      if (answer_key_lower() == 'y') {
        lood();
        cprintf("y");
      } else {
        cprintf("n");
      }
    }

    rec.gapflag = 1;
    char blanks[60];
    std::memset(blanks, ' ', 59);
    blanks[59] = '\0';
    tput(6, 1, blanks);
    tput(7, 1, blanks);

    Item it[kItems];
    items(it);
    for (int i = 0; i < kItems; ++i) prompt(it[i].field, it[i].max_len, kFirstRow + i, kItemCol);

    if (rec.hard2 == 'y') {
      // No printer: no form printout and no log of the form either.
      if (scput(1, 0) != 0) return;
      begin_printout("what-if input " + std::to_string(wifres.cycle));
      sendline("QUILLMERE\n");
      sendline("         PLANNER \n\n\n\n");
      char title[78];
      std::snprintf(title, sizeof title, "%48s%s\n\n", "", "WHAT-IF INPUT");
      sendline(title);
      rec.topp = 8;
      rec.bott = 2;
      scrprn();
    }
  }

  afilescr();
}

void lood() {
  // A missing file leaves the items as they are; the loader cuts a stored
  // text that is longer than its field.
  load_whatif();
}

void newrun() {
  WhatIfResults& w = wifres;
  float* need = rptres.sumneed;
  w.sav1 = need[5];
  w.sav2 = to_float(field_value(rec.selcont));
  w.sav3 = to_float(field_value(rec.thrcont));
  w.sav4 = to_float(field_value(rec.taxcont));

  while (is_yes(rec.answr)) {
    need[5] = to_float(need[5] + field_value(rec.need5));
    need[6] = to_float(field_value(rec.spend) * need[5]);

    setcont(rec.selcont, to_float(field_value(rec.addtl) + field_value(rec.selcont)));
    setcont(rec.thrcont, to_float(field_value(rec.addtl1) + field_value(rec.thrcont)));
    setcont(rec.taxcont, to_float(field_value(rec.addtl2) + field_value(rec.taxcont)));

    w.ssnew = to_float(field_value(rec.confid));
    fundin1();
  }

  // Written at the end of every phase, changed or not; a failed save has
  // said so on the message line and the phase ends as usual.
  save_whatif();
}

void fundin1() {
  CLR_SCR();
  tput(10, 35, "CALCULATING");

  reala();
  sscomp();
  BenefitResults& b = benres;
  b.ssben1 = to_float(static_cast<double>(b.ssben1) * wifres.ssnew);
  b.ssben2 = to_float(static_cast<double>(b.ssben2) * wifres.ssnew);
  b.ssben = to_float(static_cast<double>(b.ssben1) + b.ssben2);
  // The present-year taxes stay those of the needs phase.
  recalc();
  newtr();

  CLR_SCR();
  need1();
  fund();
  fundin();

  if (rec.hard2 == 'y') {
    begin_printout("what-if " + std::to_string(wifres.cycle));
    for (int i = 0; i < 4; ++i) scput(0, 10);
    char title[78];
    std::snprintf(title, sizeof title, "%49s%s\n\n", "", "WHAT-IF COMPARISON");
    sendline(title);
    rec.topp = 1;
    rec.bott = 2;
    scrprn();
    scput(0, 12);
  }

  afilescr();
  tput(23, 50, "Press any key to continue");
  answer_key();

  CLR_SCR();
  gap2();

  rptres.sumneed[5] = wifres.sav1;
  setcont(rec.selcont, wifres.sav2);
  setcont(rec.thrcont, wifres.sav3);
  setcont(rec.taxcont, wifres.sav4);

  ingap();
}

void need1() {
  needlab();
  rptfig(7, 65, rptres.sumneed[5]);
  rptfig(8, 65, rptres.sumneed[6]);
}
