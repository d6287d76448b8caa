// quillmere pdf CODE: the client report of the saved plan as PDF, written to
// a file, sent to the print spooler, or both. The one command that writes a
// file, and never a client file.
#include "pdf/pdf.h"

#include <memory>
#include <optional>
#include <string>

#include "calc/adviser.h"
#include "calc/worksheets.h"
#include "cli/client.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/whatif_plan.h"
#include "files/fileio.h"
#include "files/files.h"

namespace {

// The footer's date: "22 December 2026", the same in every locale, as the
// rest of the report is English.
std::string long_date(const pc::DosDate& d) {
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  const int month = d.month >= 1 && d.month <= 12 ? d.month : 1;
  return std::to_string(d.day) + " " + kMonths[month - 1] + " " + std::to_string(d.year + 1980);
}

// A name the program gives its client files: four characters and a
// suffix, like SMIT10 or XXXX14.
bool client_file_name(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.size() != 6) return false;
  const std::string suffix = name.substr(4);
  if (suffix == std::string(kDefaultAssumptions).substr(4)) return true;
  for (const char* s : files_io::kClientSuffixes) {
    if (suffix == s) return true;
  }
  return false;
}

// The report's parts from the client's files: the what-if part and the
// grid only when the client has a what-if file.
pdf::PdfInput report_input(const std::string& folder, const std::string& code,
                           const std::string& date) {
  const SavedPlan saved = saved_plan(folder, code);
  pdf::PdfInput in;
  in.code = code_shown(code);
  in.date = date;
  in.record = saved.record;
  in.plan = saved.plan;
  const Solution age = solve(saved, PlanItem::retirement_age);
  if (age.solved) in.break_even_age = static_cast<int>(age.value.value);
  if (const std::optional<WhatIfPlan> w = find_whatif_plan(folder, code, saved)) {
    pdf::WhatIfPart part{w->plan, {}};
    for (const WhatIfChange& c : w->changes) part.changes.push_back({c.label, c.from, c.to});
    in.whatif = part;
    in.grid = grid(saved, "", "");
  }
  in.worksheets = explain(saved.record, saved.plan);
  return in;
}

}  // namespace

void add_pdf(CLI::App& app, Context& ctx) {
  struct Args {
    std::string code, output, paper;
    bool print = false;
  };
  auto args = std::make_shared<Args>();
  CLI::App* cmd = add_command(
      app, ctx, "pdf", "The client report of a saved plan as PDF, written or printed",
      "[-C DIR] pdf CODE [-o FILE] [--paper a4|letter] [--print]", [&ctx, args] {
        check_folder(ctx.folder);
        const std::string code = file_code(args->code);
        const pdf::PdfInput in = report_input(ctx.folder, code, long_date(ctx.host.today));
        const pdf::Paper paper = args->paper.empty()   ? pdf::locale_paper()
                                 : args->paper == "a4" ? pdf::Paper::kA4
                                                       : pdf::Paper::kLetter;
        const std::string bytes = pdf::plan_pdf(in, paper);
        if (bytes.empty()) {
          throw CliError(kExitSomeFailed, "the report of " + in.code + " cannot be laid out");
        }
        // --print alone leaves no file behind; -o with it does both.
        if (!args->print || !args->output.empty()) {
          const std::string path = args->output.empty() ? in.code + "-plan.pdf" : args->output;
          const std::string error = pdf::write_pdf(bytes, path);
          if (!error.empty()) throw CliError(kExitSomeFailed, error);
        }
        if (args->print) {
          const std::string title = in.code + " plan report";
          const std::string why = ctx.host.print_pdf != nullptr ? ctx.host.print_pdf(bytes, title)
                                                                : "there is no print spooler";
          if (!why.empty()) throw CliError(kExitSomeFailed, "cannot print " + title + ": " + why);
        }
        return kExitOk;
      });
  add_code_argument(*cmd, args->code);
  const CLI::Validator not_client_file(
      [](std::string& path) -> std::string {
        if (path.empty()) return "the output file name is empty";
        if (client_file_name(path)) return "'" + path + "' is named as a client file";
        return {};
      },
      "", "output file");
  cmd->add_option("-o", args->output, "Write the report to FILE (default: CODE-plan.pdf here)")
      ->type_name("FILE")
      ->check(not_client_file);
  cmd->add_option("--paper", args->paper,
                  "Paper size (a4|letter), default the locale's LC_PAPER, else letter")
      ->type_name("PAPER")
      ->check(CLI::IsMember({"a4", "letter"}));
  cmd->add_flag("--print", args->print,
                "Send the report to the default printer (no file written without -o)");
}
