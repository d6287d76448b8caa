// quillmere solve CODE --for WORD: the break-even value of one what-if item,
// the least favourable value at which the saved plan's GAP is still 0 or more.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "calc/adviser.h"
#include "cli/client.h"
#include "cli/command.h"
#include "cli/documents.h"
#include "cli/output.h"

namespace {

// A GAP in whole dollars, as the tools write it.
std::string gap_text(double gap) { return figure_text(shown_gap(gap)); }

// The change from the saved value to the value found, in the item's own
// units: "3 years earlier", "0.1623 higher", "2000 less".
std::string change_text(PlanItem item, double saved, double value) {
  const ItemForm form = item_info(item).form;
  const double change = value - saved;
  const double steps = std::round(change / step_size(item));
  const char* way = form == ItemForm::age    ? (steps < 0 ? "earlier" : "later")
                    : form == ItemForm::rate ? (steps < 0 ? "lower" : "higher")
                                             : (steps < 0 ? "less" : "more");
  if (steps == 0) return "none";
  // Whole steps as the form writes them, unless more than a long long holds.
  std::string amount = std::fabs(steps) < 1e15 ? item_text(item, nearest_steps(item, std::fabs(change)))
                                               : value_text(item, std::fabs(change));
  if (form == ItemForm::age) amount += std::fabs(steps) == 1 ? " year" : " years";
  return amount + " " + way;
}

std::string solve_text(const Solution& s, const std::string& note) {
  const ItemInfo info = item_info(s.item);
  const std::string word = info.word;
  std::string out = std::string(info.label) + " (" + word + ")\n";
  if (!s.solved) {
    out += "No value from " + item_text(s.item, s.range.from) + " to " +
           item_text(s.item, s.range.to) + " closes the GAP: the best GAP found is " +
           gap_text(s.value.gap) + ", at " + s.value.text + ".\n";
  } else {
    out += s.value.text + " gives a GAP of " + gap_text(s.value.gap) + ".\n";
    if (s.previous) {
      out += "One step less favourable, " + s.previous->text + " gives a GAP of " +
             gap_text(s.previous->gap) + ".\n";
    } else {
      out += s.value.text + " is the end of the range searched (" +
             item_text(s.item, s.range.from) + " to " + item_text(s.item, s.range.to) +
             "): no value one step less favourable.\n";
    }
  }
  out += "The saved plan has " + value_text(s.item, s.saved_value) + " and a GAP of " +
         gap_text(s.saved_gap);
  const std::string change = change_text(s.item, s.saved_value, s.value.value);
  if (!s.solved) {
    out += ".\n";
  } else if (s.saved_gap >= 0) {
    out += ": room of " + change + ".\n";
  } else {
    out += ": closing it takes " + change + ".\n";
  }
  if (!note.empty()) out += note + "\n";
  if (!s.monotone) {
    out += "Note: the GAP does not move one way with " + word + " here" +
           (s.solved ? ":\nanother value may also be an edge.\n" : ".\n");
  }
  return out;
}

Json gap_json(const ItemGap& g) { return Json{{"value", g.value}, {"gap", g.gap}}; }

}  // namespace

Json solve_json(const Solution& s) {
  Json j{{"item", item_info(s.item).word}, {"solved", s.solved}};
  if (s.solved) {
    j["value"] = s.value.value;
    j["gap"] = s.value.gap;
    j["previous"] = s.previous ? gap_json(*s.previous) : Json(nullptr);
  } else {
    j["best"] = gap_json(s.value);
  }
  j["monotone"] = s.monotone;
  j["saved_value"] = s.saved_value;
  j["saved_gap"] = s.saved_gap;
  j["report_gap"] = s.report_gap;
  return j;
}

void add_solve(CLI::App& app, Context& ctx) {
  struct Args {
    std::string code, word, format;
  };
  auto args = std::make_shared<Args>();
  CLI::App* cmd = add_command(
      app, ctx, "solve", "The value of one what-if item at which the saved plan's GAP closes",
      "[-C DIR] solve CODE --for WORD [--format text|json]", [&ctx, args] {
        check_folder(ctx.folder);
        const SavedPlan saved = saved_plan(ctx.folder, file_code(args->code));
        const Solution s = solve(saved, *find_item(args->word));
        write_output(args->format == "json"
                         ? json_text(solve_json(s))
                         : solve_text(s, confidence_note(saved, gap_text(s.report_gap),
                                                         gap_text(s.saved_gap), "\n")));
        return s.solved ? kExitOk : kExitNoSolution;
      });
  add_code_argument(*cmd, args->code);
  add_item_option(*cmd, "--for", args->word, "The what-if item to solve for")->required();
  add_format_option(*cmd, args->format, {"text", "json"});
}
