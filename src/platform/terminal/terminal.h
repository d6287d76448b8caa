// The real terminal as the emulated PC's screen and keyboard.
#pragma once

#include "platform/pc.h"

namespace pc::terminal {

// Sets up the terminal, installs the terminal machine and runs the program,
// which ends through the machine's exit. A terminal that cannot be set up
// ends with a one-line message on stderr and a non-zero code.
int run(void (*program)());

// Today by the local clock, as the machine's DOS date service gives it.
DosDate local_date();
// The minutes since midnight by the local clock.
int local_minute();

}  // namespace pc::terminal
