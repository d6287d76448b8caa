#include "serve/routes.h"

#include <sys/stat.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "calc/adviser.h"
#include "calc/items.h"
#include "calc/worksheets.h"
#include "cli/client.h"
#include "cli/command.h"
#include "cli/documents.h"
#include "cli/output.h"
#include "cli/pdf_module.h"
#include "cli/whatif_plan.h"
#include "files/fileio.h"
#include "serve/saves.h"

namespace {

// The folder is the working directory: the server changed into it at start,
// so every name below is a name in it and messages name files as the
// command line run in the folder does.
constexpr char kFolder[] = ".";

constexpr char kJson[] = "application/json";

void send_document(httplib::Response& res, const Json& doc, const std::string& etag = "") {
  res.set_content(json_text(doc), kJson);
  if (!etag.empty()) res.set_header("ETag", etag);
}

bool exists(const std::string& name) {
  struct stat st;
  return ::lstat(name.c_str(), &st) == 0;
}

// A code in a path, as the title screen takes a typed code: one to four
// characters, no '/', and only characters the field takes (printable
// ASCII). A path segment of dots alone is a step up or none, never a code.
std::string path_code_fault(const std::string& code) {
  if (code == "." || code == "..") return "'" + code + "' is not a client file code";
  for (const char c : code) {
    if (c < 0x20 || c > 0x7e) return "a client file code holds printable characters only";
  }
  if (!code.empty() && code[0] == ' ') return "a client file code does not start with a blank";
  return code_fault(code);
}

// What a request about one client needs: its code as the files name it,
// and the client's files there. False when the response already says why.
bool find_client(const std::string& typed, httplib::Response& res, std::string& code) {
  const std::string fault = path_code_fault(typed);
  if (!fault.empty()) {
    refuse(res, 400, fault);
    return false;
  }
  code = file_code(typed);
  if (!exists(code + files_io::kClientSuffixes[0]) && !exists(code + files_io::kClientSuffixes[1])) {
    refuse(res, 404, "there is no client " + code_shown(code));
    return false;
  }
  return true;
}

// The saved plan, or 422 with the command line's one line when a file is
// not as the program writes it.
std::optional<SavedPlan> load_plan(const std::string& code, httplib::Response& res) {
  try {
    return saved_plan(kFolder, code);
  } catch (const CliError& e) {
    refuse(res, 422, e.what());
    return std::nullopt;
  }
}

// The documents of one client's saved plan, by the path after its code.
void client_document(const httplib::Request& req, httplib::Response& res, const ApiContext& api) {
  std::string code;
  if (!find_client(req.matches[1], res, code)) return;
  const std::string what = req.matches[2];
  // Named before the files are read: a change made meanwhile shows in the
  // document, never in the tag, so a save from it is refused, not lost.
  const std::string etag = client_etag(code);
  try {
    if (what.empty()) {
      const std::optional<SavedPlan> s = load_plan(code, res);
      if (s) send_document(res, report_json(s->record, s->plan), etag);
    } else if (what == "/whatif") {
      if (!exists(code + files_io::kClientSuffixes[2])) {
        refuse(res, 404, code_shown(code) + " has no what-if file");
        return;
      }
      const std::optional<SavedPlan> s = load_plan(code, res);
      if (s) send_document(res, whatif_json(*s, whatif_plan(kFolder, code, *s)), etag);
    } else if (what == "/solve") {
      const std::string word = req.get_param_value("for");
      if (!find_item(word)) {
        refuse(res, 400, "for: unknown item \"" + word + "\" (" + item_words() + ")");
        return;
      }
      const std::optional<SavedPlan> s = load_plan(code, res);
      if (s) send_document(res, solve_json(solve(*s, *find_item(word))), etag);
    } else if (what == "/grid") {
      const std::optional<SavedPlan> s = load_plan(code, res);
      if (!s) return;
      const Grid g = grid(*s, req.get_param_value("rows"), req.get_param_value("cols"));
      if (!g.error.empty()) {
        refuse(res, 400, g.error);
        return;
      }
      send_document(res, grid_json(g), etag);
    } else if (what == "/explain") {
      const std::optional<SavedPlan> s = load_plan(code, res);
      if (s) send_document(res, explain_json(explain(s->record, s->plan)), etag);
    } else if (what == "/report.pdf") {
      const std::string paper = req.get_param_value("paper");
      if (!paper.empty() && paper != "a4" && paper != "letter") {
        refuse(res, 400, "paper: a4 or letter, not \"" + paper + "\"");
        return;
      }
      const pdf::PdfInput in = report_input(kFolder, code, long_date(api.today));
      std::string why;
      const pdf::ModuleApi* drawing = open_pdf_module(why);
      if (drawing == nullptr) {
        refuse(res, 500, why);
        return;
      }
      std::string bytes;
      {
        // One report at a time: the font and layout caches are shared.
        static std::mutex drawing_one;
        const std::lock_guard<std::mutex> hold(drawing_one);
        bytes = drawing->plan_pdf(in, paper == "a4"       ? pdf::Paper::kA4
                                      : paper == "letter" ? pdf::Paper::kLetter
                                                          : drawing->locale_paper());
      }
      if (bytes.empty()) {
        refuse(res, 500, "the report of " + in.code + " cannot be laid out");
        return;
      }
      res.set_content(bytes, "application/pdf");
      res.set_header("Content-Disposition", "inline; filename=\"" + in.code + "-plan.pdf\"");
      res.set_header("ETag", etag);
    } else {
      refuse(res, 404, "no such document of a client");
    }
  } catch (const CliError& e) {
    refuse(res, 422, e.what());
  }
}

// Every client of the folder, as batch lists them.
void client_list(httplib::Response& res) {
  Json rows = Json::array();
  for (const std::string& code : client_codes(kFolder)) {
    try {
      const SavedPlan s = saved_plan(kFolder, code);
      rows.push_back(report_json(s.record, s.plan));
    } catch (const CliError& e) {
      rows.push_back(Json{{"code", code_shown(code)}, {"error", e.what()}});
    }
  }
  send_document(res, Json{{"clients", rows}});
}

// The fields of a request body, {"fields": {NAME: TEXT, ...}}, each name
// one of names; false when the response already says why.
bool body_fields(const httplib::Request& req, httplib::Response& res, const FileLayout& layout,
                 TypedFields& out) {
  nlohmann::json body;
  try {
    body = nlohmann::json::parse(req.body);
  } catch (const nlohmann::json::exception& e) {
    refuse(res, 400, "the body is not JSON");
    return false;
  }
  if (!body.is_object() || !body.contains("fields") || !body["fields"].is_object()) {
    refuse(res, 400, "the body is not {\"fields\": {NAME: TEXT, ...}}");
    return false;
  }
  for (const auto& [name, value] : body["fields"].items()) {
    if (!value.is_string()) {
      refuse(res, 400, name + ": a text, not " + std::string(value.type_name()));
      return false;
    }
    const std::string fault = add_typed(layout, name, value.get<std::string>(), out);
    if (!fault.empty()) {
      refuse(res, 400, fault);
      return false;
    }
  }
  return true;
}

// The live what-if: the items as typed over the what-if form's start, the
// plan computed and nothing saved.
void compute_whatif(const httplib::Request& req, httplib::Response& res) {
  std::string code;
  if (!find_client(req.matches[1], res, code)) return;
  if (std::string(req.matches[2]) != "/whatif/compute") {
    refuse(res, 404, "no such action on a client");
    return;
  }
  TypedFields typed;
  if (!body_fields(req, res, kWhatIfLayout, typed)) return;
  try {
    const std::optional<SavedPlan> s = load_plan(code, res);
    if (!s) return;
    const Record start = whatif_start(kFolder, code, s->record);
    send_document(res, whatif_json(*s, whatif_plan_of(*s, typed_record(kWhatIfLayout, start, typed))));
  } catch (const CliError& e) {
    refuse(res, 422, e.what());
  }
}

}  // namespace

std::string error_body(const std::string& message) {
  return nlohmann::json{{"error", escaped(message)}}.dump() + "\n";
}

void refuse(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(error_body(message), kJson);
}

void add_routes(httplib::Server& server, const ApiContext& api) {
  const std::string client = R"(/api/clients/([^/]*)(/.*)?)";
  server.Get("/api/clients", [](const httplib::Request&, httplib::Response& res) {
    client_list(res);
  });
  server.Get(client, [&api](const httplib::Request& req, httplib::Response& res) {
    client_document(req, res, api);
  });
  server.Post(client, compute_whatif);
  add_save_routes(server);
}
