#include "platform/terminal/cups_printer.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/job_titles.h"

namespace pc::terminal {

namespace {

// libcups is loaded at the first print: most sessions never print, and the
// library with its dependencies would otherwise be mapped for the whole run.
// The header still gives the types, constants and the functions' signatures.
struct Cups {
  decltype(&::cupsGetNamedDest) get_named_dest;
  decltype(&::cupsGetOption) get_option;
  decltype(&::cupsFreeDests) free_dests;
  decltype(&::cupsCopyDestInfo) copy_dest_info;
  decltype(&::cupsFreeDestInfo) free_dest_info;
  decltype(&::cupsCreateDestJob) create_dest_job;
  decltype(&::cupsStartDestDocument) start_dest_document;
  decltype(&::cupsWriteRequestData) write_request_data;
  decltype(&::cupsFinishDestDocument) finish_dest_document;
  decltype(&::cupsCancelDestJob) cancel_dest_job;
};

template <typename Fn>
bool take(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
  return fn != nullptr;
}

// The library's functions, or null when it (or one of them) cannot be
// loaded: the printer is then not reachable. Tried once a session.
const Cups* cups() {
  static const Cups* loaded = [] () -> const Cups* {
    // Tests name another library here, to see the program without libcups.
    const char* name = std::getenv("QUILLMERE_CUPS_LIBRARY");
    void* lib = dlopen(name != nullptr ? name : "libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return nullptr;
    static Cups c;
    const bool all =
        take(lib, "cupsGetNamedDest", c.get_named_dest) && take(lib, "cupsGetOption", c.get_option) &&
        take(lib, "cupsFreeDests", c.free_dests) &&
        take(lib, "cupsCopyDestInfo", c.copy_dest_info) &&
        take(lib, "cupsFreeDestInfo", c.free_dest_info) &&
        take(lib, "cupsCreateDestJob", c.create_dest_job) &&
        take(lib, "cupsStartDestDocument", c.start_dest_document) &&
        take(lib, "cupsWriteRequestData", c.write_request_data) &&
        take(lib, "cupsFinishDestDocument", c.finish_dest_document) &&
        take(lib, "cupsCancelDestJob", c.cancel_dest_job);
    if (all) return &c;
    dlclose(lib);
    return nullptr;
  }();
  return loaded;
}

// The default destination; the caller frees it.
cups_dest_t* default_dest(const Cups& c) {
  return c.get_named_dest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
}

bool has_reason(const char* reasons, std::string_view reason) {
  if (reasons == nullptr) return false;
  std::string_view rest(reasons);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view one = rest.substr(0, comma);
    // "media-empty", "media-empty-error", "media-empty-warning", ...
    if (one.substr(0, reason.size()) == reason) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

// Why the destination takes no job now: stopped (cupsdisable) or not
// accepting jobs (cupsreject); "" when it takes them. A job sent all the same
// would wait in the queue, or be refused, while the adviser is told nothing.
std::string not_taking_jobs(const Cups& c, const cups_dest_t& dest) {
  const char* state = c.get_option("printer-state", dest.num_options, dest.options);
  const char* accepting = c.get_option("printer-is-accepting-jobs", dest.num_options, dest.options);
  if (state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED) {
    return "the default printer is stopped";
  }
  if (accepting != nullptr && std::strcmp(accepting, "false") == 0) {
    return "the default printer did not take the job";
  }
  return "";
}

// Hands one document to the default destination as one job of the given
// format: "" when the spooler took it, else why not.
std::string submit(const std::string& data, const std::string& title, const char* document,
                   const char* format) {
  const Cups* c = cups();
  if (c == nullptr) return "the printing library libcups cannot be loaded";
  cups_dest_t* dest = default_dest(*c);
  if (dest == nullptr) return "there is no default printer";
  const std::string refused = not_taking_jobs(*c, *dest);
  if (!refused.empty()) {
    c->free_dests(1, dest);
    return refused;
  }
  bool ok = false;
  cups_dinfo_t* info = c->copy_dest_info(CUPS_HTTP_DEFAULT, dest);
  int job = 0;
  if (info != nullptr &&
      c->create_dest_job(CUPS_HTTP_DEFAULT, dest, info, &job, title.c_str(), 0, nullptr) <=
          IPP_STATUS_OK_CONFLICTING &&
      job > 0) {
    if (c->start_dest_document(CUPS_HTTP_DEFAULT, dest, info, job, document, format, 0,
                               nullptr, 1) == HTTP_STATUS_CONTINUE) {
      const bool written = data.empty() || c->write_request_data(CUPS_HTTP_DEFAULT, data.data(),
                                                                 data.size()) == HTTP_STATUS_CONTINUE;
      ok = c->finish_dest_document(CUPS_HTTP_DEFAULT, dest, info) <= IPP_STATUS_OK_CONFLICTING &&
           written;
    }
    if (!ok) c->cancel_dest_job(CUPS_HTTP_DEFAULT, dest, job);
  }
  if (info != nullptr) c->free_dest_info(info);
  c->free_dests(1, dest);
  return ok ? "" : "the default printer did not take the job";
}

bool submit_text(const std::string& data, const std::string& title) {
  return submit(data, title, "screen", CUPS_FORMAT_TEXT).empty();
}

class CupsPrinter : public Printer {
 public:
  std::uint8_t init() override {
    const Cups* c = cups();
    if (c == nullptr) return kPrnTimeout;
    cups_dest_t* dest = default_dest(*c);
    if (dest == nullptr) return kPrnTimeout;
    const char* reasons = c->get_option("printer-state-reasons", dest->num_options, dest->options);
    std::uint8_t status = kPrnReady;
    if (!not_taking_jobs(*c, *dest).empty()) {
      status = kPrnIoError;
    } else if (has_reason(reasons, "media-empty")) {
      status = kPrnOutOfPaper;
    }
    c->free_dests(1, dest);
    return status;
  }

  std::uint8_t send(std::uint8_t byte) override {
    buffer_.push_back(static_cast<char>(byte));
    titles_.sent();
    if (byte != 12) return kPrnReady;
    const bool ok = submit_text(buffer_, titles_.end_job());
    buffer_.clear();
    return ok ? kPrnReady : kPrnIoError;
  }

  void flush() override {
    if (buffer_.empty()) return;
    submit_text(buffer_, titles_.end_job());
    buffer_.clear();
  }

  void begin_document(const std::string& label, const std::string& what) override {
    titles_.begin_document(label, what);
  }

 private:
  std::string buffer_;
  JobTitles titles_;
};

}  // namespace

std::unique_ptr<Printer> make_cups_printer() { return std::make_unique<CupsPrinter>(); }

std::string print_pdf(const std::string& bytes, const std::string& title) {
  return submit(bytes, title, "report", CUPS_FORMAT_PDF);
}

}  // namespace pc::terminal
