// The planning program: start-up, title screen, the main loop and the needs
// and plans phases.
#include "flow/program.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "files/files.h"
#include "report/report.h"
#include "record/record.h"
#include "report/whatif.h"
#include "screens/screens.h"
#include "toolkit/toolkit.h"

namespace {

// Credit lines of the title screen, centred on the 80 columns.
void centred(int row, const char* text) {
  const int len = static_cast<int>(std::strlen(text));
  w_gotoxy((80 - len) / 2 + 1, row);
  w_write(text, 1);
}

void income_defaults() {
  for (char* f : {rec.sal, rec.self, rec.nwork, rec.ssal, rec.sself, rec.snwork, rec.othrt,
                  rec.othrn, rec.exemp, rec.inadj, rec.ided, rec.cred, rec.state, rec.saved}) {
    std::snprintf(f, 8, "%s", "0");
  }
  set_field(rec.age, "0");
  set_field(rec.sage, "0");
  set_field(rec.ss, "n");
  set_field(rec.blind, "n");
  set_field(rec.sss, "n");
  set_field(rec.sblind, "n");
}

void fund_defaults() {
  for (char* f : {rec.pension,  rec.lump,    rec.psbal,    rec.pscont,   rec.defbal,   rec.defcont,
                  rec.selbal,   rec.selcont, rec.thrbal,   rec.thrcont,  rec.taxbal,   rec.taxcont,
                  rec.accum,    rec.othin,   rec.othyrs,   rec.spension, rec.slump,    rec.spsbal,
                  rec.spscont,  rec.sdefbal, rec.sdefcont, rec.sselbal,  rec.sselcont, rec.sthrbal,
                  rec.sthrcont, rec.staxbal, rec.staxcont, rec.saccum,   rec.sothin,   rec.sothyrs,
                  rec.estate,   rec.addtl,   rec.addtl1,   rec.addtl2}) {
    std::snprintf(f, 8, "%s", "0");
  }
  set_field(rec.agee1, "65");
  set_field(rec.agee2, "65");
}

// No spouse: none of the spouse's funds may count.
void spouse_fund_reset() {
  for (char* f : {rec.sothin, rec.sothyrs, rec.saccum, rec.spsbal, rec.spscont, rec.sselbal,
                  rec.sselcont, rec.sthrbal, rec.sthrcont, rec.staxbal, rec.staxcont, rec.spension,
                  rec.slump, rec.sdefbal, rec.sdefcont}) {
    std::snprintf(f, 8, "%s", "0");
  }
  set_field(rec.agee2, "0");
}

void print_line(const char* text) {
  std::snprintf(rec.lpr, sizeof rec.lpr, "%s", text);
  lineprn();
}

void print_rows(int topp, int bott) {
  rec.topp = static_cast<std::int16_t>(topp);
  rec.bott = static_cast<std::int16_t>(bott);
  scrprn();
}

}  // namespace

Session session;

void planner_main() {
  cfg.CLR_TONE = 0;  // short start-up: no banner, no tone
  w_init();
  strt();
  filenam();
  for (;;) {
    opneeds();
    opplans();
    pntgap(session.plan);
    if (answer_key_lower() != 'r') {
      CLR_SCR();
      goodbye(0);
    }
    rec.hard2 = 'n';
    tput(23, 50, "HARDCOPY (y/n)            ");
    rec.hard1 = static_cast<char>(answer_key_lower());
  }
}

void strt() {
  CLR_SCR();
  w_gotoxy(21, 7);
  w_write("QUILLMERE PLANNER 2.0", 1);
  centred(10, "Retirement needs and funds for one household");
  centred(11, "Income and tax, retirement funds, assumptions");
  centred(13, "What-if changes recompute the plan and the GAP");
  centred(14, "Every result screen can be printed and logged");
  w_gotoxy(26, 16);
  w_write("1995 SS & Tax Calculations", 1);
  centred(18, "Type the client file code and press Enter");

  w_gotoxy(9, 21);
  w_write("CLIENT FILE CODE", 1);
  // The code becomes part of the client's file names: a code that would
  // name a file elsewhere is refused and asked again, and so is a client
  // another running program works on, whose saves would cross this one's.
  bool refused = false;
  for (;;) {
    prompt(rec.namee, 4, 21, 30);
    if (!client_code_usable(rec.namee)) {
      disp_err(" No '/' in a client file code", kMsgSlashInCode);
    } else if (!claim_client(rec.namee)) {
      // Shown without a number: with one the error area holds only 32
      // characters, and this text needs 34 for a four-character code.
      disp_err((" " + client_code_shown(rec.namee) + " is in use by another program").c_str(),
               kMsgUnnumbered);
    } else {
      break;
    }
    refused = true;
  }
  if (refused) disp_err("", kMsgClear);

  w_gotoxy(40, 21);
  w_write("HARDCOPY (y/n)", 1);
  rec.hard1 = static_cast<char>(answer_key_lower());
}

void opneeds() {
  CLR_SCR();
  pntinc();
  tput(23, 3, "Use previous data (y/n)?");
  if (answer_key() == 'y') {
    load_income();  // a missing file keeps the present values
  } else {
    income_defaults();
  }
  retrieve();
  ininc2();
  wfilescr();
  cmnds();
}

void opplans() {
  CLR_SCR();
  pntret();
  tput(23, 3, "Use previous data (y/n)?");
  if (answer_key() == 'y') {
    load_funds();
  } else {
    fund_defaults();
  }

  int answer = 'y';
  while (answer == 'y') {
    inret();
    if (field_value(rec.sage) > 0) sinret();
    if (!age_given(rec.sage)) spouse_fund_reset();
    retfun(session.needs);
    tput(23, 3, "Any changes (y/n)?         ");
    answer = answer_key();
  }

  if (rec.hard1 == 'y') {
    tput(1, 3, "                           ");  // title off, headings kept
    begin_printout("retirement fund data");
    print_line("RETIREMENT FUND DATA\n");
    print_rows(1, 2);
    scput(0, 12);
  }
  save1();
  afilescr();

  CLR_SCR();
  newass();
  // A printer that is not ready here drops the phase's remaining printouts
  // (scput has said so); the plan is computed and reported all the same.
  if (rec.hard1 == 'y' && scput(1, 0) != 0) rec.hard1 = 'n';
  if (rec.hard1 == 'y') {
    begin_printout("retirement assumptions");
    print_line("         QUILLMERE\n");
    print_line("         PLANNER\n\n\n\n");
    std::snprintf(rec.lpr, sizeof rec.lpr, "%48s%s\n\n", "", "RETIREMENT ASSUMPTIONS");
    lineprn();
    print_rows(12, 5);  // the whole form: items on rows 12 to 19
  }
  afilescr();

  CLR_SCR();
  tput(10, 35, "CALCULATING");
  retrieve();
  session.plan = plans(rec, session.needs);

  CLR_SCR();
  draw_needs(rec, session.plan.report);
  draw_funds(rec, session.plan);
  if (rec.hard1 == 'y') {
    begin_printout("needs and funds report");
    for (int i = 0; i < 4; ++i) scput(0, 10);
    std::snprintf(rec.lpr, sizeof rec.lpr, "%48s%s\n", "", "RETIREMENT COMPARISON");
    lineprn();
    print_rows(1, 1);
    scput(0, 12);
  }
  afilescr();
  tput(23, 50, "Press any key to continue");
  answer_key();
  rec.hard1 = 'n';
}

void cmnds() { session.needs = cmnds(rec); }
