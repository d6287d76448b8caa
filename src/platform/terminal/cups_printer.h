// The printer port on the print spooler: each form feed ends a job. Also
// whole documents of the command line, one job each.
#pragma once

#include <memory>
#include <string>

#include "platform/pc.h"

namespace pc::terminal {

std::unique_ptr<Printer> make_cups_printer();

// Sends a PDF document to the default destination as one job with the
// title: "" when the spooler took it, else why not.
std::string print_pdf(const std::string& bytes, const std::string& title);

}  // namespace pc::terminal
