// quillmere whatif CODE: the client's saved what-if items applied to the
// saved plan, as one what-if cycle applies them, beside the saved plan.
#include "report/whatif.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/client.h"
#include "cli/command.h"
#include "cli/output.h"
#include "files/files.h"
#include "record/figure.h"

namespace {

// The record names of the form's items, in the form's order.
constexpr const char* kItemNames[kWhatIfItems] = {
    "need5",   "spend",   "agee1", "agee2",  "confid", "retyrs", "estate", "invret",
    "inflate", "invret1", "addtl", "addtl1", "addtl2", "cola",   "scola"};

const FileField& item_field(const char* name) {
  for (int n = 0; n < kWhatIfLayout.count; ++n) {
    if (std::strcmp(kWhatIfLayout.fields[n].name, name) == 0) return kWhatIfLayout.fields[n];
  }
  throw std::logic_error(std::string("no what-if item ") + name);
}

std::string blank_trimmed(const char* text) {
  std::string s = text;
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
  return s;
}

struct Change {
  const char* item;
  const char* label;
  std::string from, to;
};

// The items whose text (blanks aside) differs from the saved plan's.
std::vector<Change> changes(const Record& saved, const Record& whatif) {
  std::vector<Change> out;
  for (int i = 0; i < kWhatIfItems; ++i) {
    const FileField& f = item_field(kItemNames[i]);
    std::string from = blank_trimmed(f.in(saved));
    std::string to = blank_trimmed(f.in(whatif));
    if (from != to) {
      out.push_back(
          {kItemNames[i], kWhatIfLabels[i], screen_text(from.c_str()), screen_text(to.c_str())});
    }
  }
  return out;
}

// The report's figures the table compares, by the report's labels.
struct Figure {
  const char* label;
  double (*of)(const ReportResults&);
};
const Figure kFigures[] = {
    {"Spendable Income", [](const ReportResults& f) { return double{f.sumneed[5]}; }},
    {"Estimated Retirement Needs", [](const ReportResults& f) { return double{f.sumneed[6]}; }},
    {"Social Security", [](const ReportResults& f) { return double{f.sumben[0]}; }},
    {"Pension Plans", [](const ReportResults& f) { return double{f.sumben[1]} + f.sumben[2]; }},
    {"Profit Sharing / Contrib. Plans", [](const ReportResults& f) { return double{f.sumben[3]}; }},
    {"401(k) / Deferred Compensation", [](const ReportResults& f) { return double{f.sumben[4]}; }},
    {"IRA, Keogh, TSA (Tax Deferred)", [](const ReportResults& f) { return double{f.sumben[5]}; }},
    {"Thrift, Non-IRA (Principal Taxed)",
     [](const ReportResults& f) { return double{f.sumben[6]}; }},
    {"Non-Tax-Deferred Investments", [](const ReportResults& f) { return double{f.sumben[7]}; }},
    {"Insurance & Other Accumulations", [](const ReportResults& f) { return double{f.sumben[8]}; }},
    {"Income After Retirement", [](const ReportResults& f) { return double{f.sumben[9]}; }},
    {"Estate Adjustment", [](const ReportResults& f) { return double{f.sumben[10]}; }},
    {"Estimated Taxes", [](const ReportResults& f) { return double{f.sumben[11]}; }},
    {"Annual Retirement Funds", [](const ReportResults& f) { return double{f.sumben[12]}; }},
    {"GAP", [](const ReportResults& f) { return double{f.xgap}; }},
};

// The figure as the report rounds it.
double shown(double value) { return std::stod(report_figure(value)); }

std::string table_line(const std::string& label, const std::string& a, const std::string& b,
                       const std::string& c) {
  char line[160];
  std::snprintf(line, sizeof line, "%-34s%11s%11s%11s\n", label.c_str(), a.c_str(), b.c_str(),
                c.c_str());
  return line;
}

std::string whatif_text(const std::vector<Change>& items, const ReportResults& base,
                        const ReportResults& whatif) {
  std::string out;
  for (const Change& c : items) out += std::string(c.label) + ": " + c.from + " → " + c.to + "\n";
  if (items.empty()) out += "No item differs from the saved plan.\n";
  out += "\n" + table_line("", "Saved plan", "What-if", "Change");
  for (const Figure& f : kFigures) {
    // The change of the figures as shown, so the columns add up.
    const double change = shown(f.of(whatif)) - shown(f.of(base));
    char text[32];
    std::snprintf(text, sizeof text, change == 0 ? "0" : "%+.0f", change);
    out += table_line(f.label, figure_text(f.of(base)), figure_text(f.of(whatif)), text);
  }
  return out;
}

}  // namespace

void add_whatif(CLI::App& app, Context& ctx) {
  struct Args {
    std::string code, format;
  };
  auto args = std::make_shared<Args>();
  CLI::App* cmd = add_command(
      app, ctx, "whatif", "The client's saved what-if items applied to the saved plan",
      "[-C DIR] whatif CODE [--format text|json]", [&ctx, args] {
        check_folder(ctx.folder);
        const std::string code = file_code(args->code);
        const SavedPlan base = saved_plan(ctx.folder, code);
        const Record w = load_whatif_record(ctx.folder, code, base.record);
        // The first cycle of the phase: its benefits levelled over the base
        // plan's payout period.
        const Plan plan = whatif_cycle(base.plan, w, whatif_items(w), base.plan.projection);
        const std::vector<Change> items = changes(base.record, w);

        if (args->format != "json") {
          write_output(whatif_text(items, base.plan.report, plan.report));
          return kExitOk;
        }
        Json list = Json::array();
        for (const Change& c : items) {
          list.push_back({{"item", c.item}, {"label", c.label}, {"from", c.from}, {"to", c.to}});
        }
        write_output(json_text(Json{{"base", report_json(base.record, base.plan)},
                                    {"whatif", report_json(w, plan)},
                                    {"changes", list}}));
        return kExitOk;
      });
  add_code_argument(*cmd, args->code);
  add_format_option(*cmd, args->format, {"text", "json"});
}
