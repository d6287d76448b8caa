#include "platform/terminal/cups_printer.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace pc::terminal {

namespace {

// The default destination; the caller frees it.
cups_dest_t* default_dest() { return cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr); }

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

// Hands one document to the default destination as plain text.
bool submit(const std::string& data) {
  cups_dest_t* dest = default_dest();
  if (dest == nullptr) return false;
  bool ok = false;
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  int job = 0;
  if (info != nullptr &&
      cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &job, "Quillmere Planner", 0, nullptr) <=
          IPP_STATUS_OK_CONFLICTING &&
      job > 0) {
    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, job, "screen", CUPS_FORMAT_TEXT, 0,
                              nullptr, 1) == HTTP_STATUS_CONTINUE) {
      const bool written =
          data.empty() ||
          cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.data(), data.size()) == HTTP_STATUS_CONTINUE;
      ok = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info) <= IPP_STATUS_OK_CONFLICTING &&
           written;
    }
    if (!ok) cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, job);
  }
  if (info != nullptr) cupsFreeDestInfo(info);
  cupsFreeDests(1, dest);
  return ok;
}

class CupsPrinter : public Printer {
 public:
  std::uint8_t init() override {
    cups_dest_t* dest = default_dest();
    if (dest == nullptr) return kPrnTimeout;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
    std::uint8_t status = kPrnReady;
    if ((state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED) ||
        (accepting != nullptr && std::strcmp(accepting, "false") == 0)) {
      status = kPrnIoError;
    } else if (has_reason(reasons, "media-empty")) {
      status = kPrnOutOfPaper;
    }
    cupsFreeDests(1, dest);
    return status;
  }

  std::uint8_t send(std::uint8_t byte) override {
    buffer_.push_back(static_cast<char>(byte));
    if (byte != 12) return kPrnReady;
    const bool ok = submit(buffer_);
    buffer_.clear();
    return ok ? kPrnReady : kPrnIoError;
  }

  void flush() override {
    if (buffer_.empty()) return;
    submit(buffer_);
    buffer_.clear();
  }

 private:
  std::string buffer_;
};

}  // namespace

std::unique_ptr<Printer> make_cups_printer() { return std::make_unique<CupsPrinter>(); }

}  // namespace pc::terminal
