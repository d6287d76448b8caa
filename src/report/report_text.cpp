// The report as text for a program without a screen: drawn on a headless PC
// by the same code as the report screen, so every label, column and figure
// is where the screen puts them.
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "report/report.h"
#include "report/whatif.h"
#include "toolkit/toolkit.h"

namespace {

std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

headless::HeadlessMachine& screen_machine() {
  static std::unique_ptr<headless::HeadlessMachine> m;
  if (!m) {
    reset_toolkit();
    m = std::make_unique<headless::HeadlessMachine>();  // installs itself
    w_init();
  }
  return *m;
}

}  // namespace

std::string report_text(const Record& r, const Plan& plan) {
  headless::HeadlessMachine& m = screen_machine();
  std::string out;
  CLR_SCR();
  draw_needs(r, plan.report);
  draw_funds(r, plan);
  // Window rows 1 to 22: screen rows 2 to 23.
  for (int row1 = 2; row1 <= 23; ++row1) out += trimmed(m.row(row1)) + "\n";
  out += "\n";
  CLR_SCR();
  gapno(plan);
  for (int row1 = 3; row1 <= 4; ++row1) out += trimmed(m.row(row1)) + "\n";
  return out;
}
