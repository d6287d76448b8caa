// The real terminal as the emulated PC's screen and keyboard.
#pragma once

namespace pc::terminal {

// Sets up the terminal, installs the terminal machine and runs the program,
// which ends through the machine's exit. A terminal that cannot be set up
// ends with a one-line message on stderr and a non-zero code.
int run(void (*program)());

}  // namespace pc::terminal
