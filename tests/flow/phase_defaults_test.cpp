// "Use previous data (y/n)?" answered with anything but y: every field the
// phase owns goes back to its default, whatever an earlier pass left in it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/files.h"
#include "flow/program.h"
#include "platform/headless/headless.h"
#include "record/record.h"
#include "support/fixture.h"
#include "toolkit/toolkit.h"

namespace {

struct Default {
  FieldRef field;
  const char* value;
};

void add(std::vector<Default>& out, std::initializer_list<FieldRef> fields, const char* value) {
  for (FieldRef f : fields) out.push_back({f, value});
}

// Income and tax data: "0" for numbers, "n" for the yes/no answers.
std::vector<Default> income_defaults() {
  Record& r = rec;
  std::vector<Default> out;
  add(out,
      {field_ref(r.sal), field_ref(r.self), field_ref(r.age), field_ref(r.nwork), field_ref(r.ssal),
       field_ref(r.sself), field_ref(r.sage), field_ref(r.snwork), field_ref(r.othrt),
       field_ref(r.othrn), field_ref(r.exemp), field_ref(r.inadj), field_ref(r.ided),
       field_ref(r.cred), field_ref(r.state), field_ref(r.saved)},
      "0");
  add(out, {field_ref(r.ss), field_ref(r.blind), field_ref(r.sss), field_ref(r.sblind)}, "n");
  return out;
}

// Retirement funds of both columns, the estate and the three contribution
// changes: "0"; both retirement ages: "65".
std::vector<Default> fund_defaults() {
  Record& r = rec;
  std::vector<Default> out;
  add(out,
      {field_ref(r.pension),  field_ref(r.lump),    field_ref(r.psbal),    field_ref(r.pscont),
       field_ref(r.defbal),   field_ref(r.defcont), field_ref(r.selbal),   field_ref(r.selcont),
       field_ref(r.thrbal),   field_ref(r.thrcont), field_ref(r.taxbal),   field_ref(r.taxcont),
       field_ref(r.accum),    field_ref(r.othin),   field_ref(r.othyrs),   field_ref(r.spension),
       field_ref(r.slump),    field_ref(r.spsbal),  field_ref(r.spscont),  field_ref(r.sdefbal),
       field_ref(r.sdefcont), field_ref(r.sselbal), field_ref(r.sselcont), field_ref(r.sthrbal),
       field_ref(r.sthrcont), field_ref(r.staxbal), field_ref(r.staxcont), field_ref(r.saccum),
       field_ref(r.sothin),   field_ref(r.sothyrs), field_ref(r.estate),   field_ref(r.addtl),
       field_ref(r.addtl1),   field_ref(r.addtl2)},
      "0");
  add(out, {field_ref(r.agee1), field_ref(r.agee2)}, "65");
  return out;
}

class PhaseDefaults : public ScratchDir {};

TEST_F(PhaseDefaults, AnythingButYSetsThePhasesFieldsToTheirDefaults) {
  struct Phase {
    const char* name;
    void (*run)();
    std::vector<Default> (*defaults)();
  };
  const Phase phases[] = {{"needs", opneeds, income_defaults}, {"plans", opplans, fund_defaults}};
  for (const Phase& p : phases) {
    for (const char* key : {"n", "Y", "{Enter}", "{F1}"}) {
      SCOPED_TRACE(std::string(p.name) + " phase, key " + key);
      fresh();
      cfg.CLR_TONE = 0;
      w_init();
      set_field(rec.namee, "smit");
      filenam();
      const std::vector<Default> fields = p.defaults();
      for (const Default& d : fields) std::snprintf(d.field.text, d.field.size, "%s", "7");
      m().type(key);
      // The phase has set the defaults and waits in its form's first field.
      EXPECT_THROW(p.run(), headless::KeysExhausted);
      for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_STREQ(fields[i].field.text, fields[i].value) << "field " << i + 1 << " of the list";
      }
    }
  }
}

}  // namespace
