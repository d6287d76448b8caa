// What a saved plan means: the rules the forms apply to a record as they are
// left, so that a record loaded from the client's files is the plan the forms
// would have left. The forms, the loader and any later caller take them from
// here.
#pragma once

#include "record/record.h"

// Without a spouse age the spouse's income entries are set back, so they
// never reach the tax engine.
void spouse_income_reset(Record& r);

// A retirement age left unset comes back as 65; true when it did.
bool unset_age_default(char* age);

// Without a spouse none of the spouse's funds may count.
void spouse_fund_reset(Record& r);

// The income form left with every field kept: the exemption flags follow
// the two answers, and without a spouse age the spouse's entries are set
// back (the flags stay).
void income_form_left(Record& r);

// The fund form left with every field kept: an unset retirement age comes
// back as 65, the spouse's only for a spouse age above 0, and without a
// spouse age none of the spouse's funds count. The estate stays as it is.
void fund_form_left(Record& r);

// The what-if phase starts the spendable income change and the three
// contribution changes at 0, before any prior data is loaded over them.
void whatif_phase_start(Record& r);
