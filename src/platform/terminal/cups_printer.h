// The printer port on the print spooler: each form feed ends a job.
#pragma once

#include <memory>

#include "platform/pc.h"

namespace pc::terminal {

std::unique_ptr<Printer> make_cups_printer();

}  // namespace pc::terminal
