// Hardcopy: the BIOS printer service, the formatted print line and copies of
// screen rows with the line-drawing characters turned into plain ASCII.

#include "files/files.h"

#include <string>

#include "record/record.h"
#include "platform/pc.h"
#include "toolkit/toolkit.h"

namespace {

enum PrinterCommand { kSendChar = 0, kInitialise = 1 };

}  // namespace

int scput(int a, int c) {
  pc::Machine& m = pc::machine();
  const std::uint8_t status =
      a == kInitialise ? m.printer_init() : m.printer_send(static_cast<std::uint8_t>(c));
  if ((status & pc::kPrnFailureMask) != 0) {
    disp_err("Printer failure", kMsgPrinterFailure);
    return -1;
  }
  return 0;
}

bool printer_ready() { return scput(kInitialise, 0) == 0; }

void lineprn(const char* text) {
  // The print line holds 77 characters; more are left out.
  constexpr std::size_t kPrintLine = 77;
  for (std::size_t apr = 0; apr < kPrintLine && text[apr] != '\0'; ++apr) {
    const unsigned char c = static_cast<unsigned char>(text[apr]);
    if (c == '\n' && scput(kSendChar, '\r') != 0) return;
    if (scput(kSendChar, c) != 0) return;
  }
}

void begin_printout(const std::string& what) { pc::machine().printer_document(what); }

void label_printouts() { pc::machine().set_print_label(client_code_shown(rec.namee)); }

int scrprn(int topp, int bott) {
  const int first = topp < 0 ? 0 : topp;
  const int last = cfg.SCRN_LEN - bott - 1;
  for (int r = first; r <= last && r < cfg.SCRN_LEN; ++r) {
    video_to_line(r + 1, 1, cfg.SCRN_WID);  // the row's cells into MEM_LINE
    for (int col = 0; col < cfg.SCRN_WID; ++col) {
      if (scput(kSendChar, tble[tk.MEM_LINE[col * 2]]) != 0) return -1;
    }
    if (scput(kSendChar, '\r') != 0) return -1;
    if (scput(kSendChar, '\n') != 0) return -1;
  }
  return 0;
}
