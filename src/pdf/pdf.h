// The client report as PDF: the plan, the GAP by retirement age, where the
// retirement income comes from, what changes the GAP and how the figures are
// made, laid out with cairo and pango on A4 or US Letter.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/adviser.h"
#include "calc/plan.h"
#include "calc/worksheets.h"
#include "calc/years.h"
#include "record/record.h"

namespace pdf {

enum class Paper { kA4, kLetter };

// The paper of the locale's LC_PAPER; Letter when the locale names none.
Paper locale_paper();

// One planning item the what-if file changes, as the adviser typed it.
struct ChangedItem {
  std::string label;
  std::string from;
  std::string to;
  bool rate = false;  // a rate or percentage, shown in per cent
};

struct WhatIfPart {
  Plan plan;
  std::vector<ChangedItem> changes;
};

// The GAP of the plan with the client retiring at one age, and the report
// of that plan.
struct AgeGap {
  int age = 0;
  double gap = 0;
  ReportResults report;
};

struct PdfInput {
  std::string code;  // client file code
  std::string date;  // as the footer shows it
  Record record;
  Plan plan;
  // The GAP by retirement age; computed with gap_by_retirement_age when empty.
  std::vector<AgeGap> ages;
  std::optional<int> break_even_age;  // earliest retirement age with GAP >= 0
  std::optional<WhatIfPart> whatif;
  std::optional<Grid> grid;  // left out when it holds an error
  std::vector<WorksheetSection> worksheets;
  YearByYear years;
  // The names the report is made out to, from the client's profile and the
  // firm file: empty where there are none.
  std::string client_name, spouse_name;
  std::string adviser, firm, address, telephone, email;
  std::string disclosure;    // the firm's, after kDefaultDisclosure; empty for none
  // When and from which client files it was made: "Prepared on 2 January
  // 2027 at 14:05 from the client files 3f9a1c0d2b7e."
  std::string prepared;
  bool client_copy = false;  // without the adviser's appendix
};

// The retirement ages of the chart: five either side of the saved age, kept
// within 50 to 75 and never below the client's present age (a client past
// 75 gets the present age alone).
struct AgeRange {
  int first = 0;
  int last = 0;
};
AgeRange chart_ages(int saved_age, int present_age = 0);

// The client's retirement age as saved, 0 to 99.
int saved_age(const Record& r);

// One what-if cycle per age of chart_ages, with no other item changed.
std::vector<AgeGap> gap_by_retirement_age(const Record& r, const Plan& base);

// A figure as the report rounds it ("%.0f", whole dollars) with thousands
// separators: -1037.22 is "-1,037".
std::string figure(double value);

// What every page 1 says under its title.
inline constexpr char kRulesLine[] =
    "The figures use the 1995 federal tax and Social Security rules, in today's dollars.";

// The disclosure of every report; a firm's own follows it.
inline constexpr char kDefaultDisclosure[] =
    "The figures in this report are a hypothetical illustration of the assumptions stated "
    "in it, not a guarantee or a prediction of future results. They are computed with the "
    "1995 federal tax law and Social Security benefit rules, in today's dollars. Actual "
    "returns, inflation, taxes and benefits will differ from the assumptions, and the "
    "results will differ with them.";

// The report as a PDF document; empty when it cannot be laid out.
std::string plan_pdf(const PdfInput& in, Paper paper);
// SHA-256 of bytes into out (32 bytes).
void sha256(const std::string& bytes, unsigned char* out);

// What the drawing module (libquillmere-pdf.so) offers the binary that opens
// it: the functions above, and what it was built with, so that a module of
// another build is refused rather than handed structs of another shape.
struct ModuleApi {
  const char* version;
  std::size_t input_size;  // sizeof(PdfInput)
  Paper (*locale_paper)();
  std::string (*plan_pdf)(const PdfInput& in, Paper paper);
  // SHA-256 of bytes into out (32 bytes), by the library the drawing maps
  // already, so the command line needs no digest library of its own.
  void (*sha256)(const std::string& bytes, unsigned char* out);
};
// The module's one entry point, a function returning its ModuleApi.
inline constexpr char kModuleEntry[] = "qp_pdf_module";
inline constexpr char kModuleName[] = "libquillmere-pdf.so";
using ModuleEntry = const ModuleApi* (*)();

}  // namespace pdf
