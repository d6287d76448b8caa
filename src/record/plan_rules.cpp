/*
 * Sets record fields back to defaults when the answers they depend on are not given. The two form
 * functions combine the smaller rules, and applying one twice leaves the same record as once.
 */
#include "record/plan_rules.h"

#include <cstdio>

#include "record/reading.h"

void spouse_income_reset(Record& r) {
  if (age_given(r.sage)) return;
  set_defaults(r, &Record::sss, &Record::ssal, &Record::sself, &Record::sblind, &Record::snwork);
}

bool unset_age_default(char* age) {
  if (age_given(age)) return false;
  // The caller's buffer must hold three characters: two digits and the NUL.
  std::snprintf(age, 3, "%s", kRetirementAge);
  return true;
}

void spouse_fund_reset(Record& r) {
  set_defaults(r, &Record::spension, &Record::slump, &Record::spsbal, &Record::spscont,
               &Record::sdefbal, &Record::sdefcont, &Record::sselbal, &Record::sselcont,
               &Record::sthrbal, &Record::sthrcont, &Record::staxbal, &Record::staxcont,
               &Record::saccum, &Record::sothin, &Record::sothyrs, &Record::agee2);
}

void income_form_left(Record& r) {
  r.slflag = is_yes(r.ss) ? 1 : 0;
  // Read before the reset below, which puts sss back to "n".
  r.sslflag = is_yes(r.sss) ? 1 : 0;
  spouse_income_reset(r);
}

void fund_form_left(Record& r) {
  unset_age_default(r.agee1);
  if (field_value(r.sage) > 0) unset_age_default(r.agee2);
  // Comes last because a spouse age of "05" is above 0 yet not given, so agee2 must return to its
  // default.
  if (!age_given(r.sage)) spouse_fund_reset(r);
}

void whatif_phase_start(Record& r) {
  set_defaults(r, &Record::need5, &Record::addtl, &Record::addtl1, &Record::addtl2);
}
