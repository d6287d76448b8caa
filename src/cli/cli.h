// The command line: the saved plans of the client files as text, JSON, CSV
// and PDF, over the same plan engine as the interactive program. It is built
// as a module (libquillmere-cli.so) that main opens only when the program is
// given arguments, so the full-screen program maps none of it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/pc.h"

// What the command line takes from the machine it runs on: main passes the
// local clock's date and the real print spooler.
struct CliHost {
  pc::DosDate today;
  // The local clock's date when it is asked, for a command that runs on past
  // midnight (the server).
  pc::DosDate (*date_now)() = nullptr;
  // The minutes since midnight by the local clock, when it is asked: the
  // time a report names as the one it was made at.
  int (*minute_now)() = nullptr;
  // Sends a PDF document as one job with the title: "" when the spooler
  // took it, else why not.
  std::string (*print_pdf)(const std::string& bytes, const std::string& title) = nullptr;
  // Serving until told to end (SIGINT, SIGTERM): the ending held back from
  // the threads started after hold_ending, wait_for_ending returning at the
  // first of them, end_waiting making it return.
  void (*hold_ending)() = nullptr;
  void (*wait_for_ending)() = nullptr;
  void (*end_waiting)() = nullptr;
};

// Runs the command the arguments name; returns the exit status.
int cli_main(int argc, char** argv, const CliHost& host);

// What the module shows: the one entry point returns this, checked against
// the binary's own version and host layout before cli_main is called.
struct CliModuleApi {
  const char* version;
  std::size_t host_size;  // sizeof(CliHost)
  int (*run)(int argc, char** argv, const CliHost& host);
};
inline constexpr char kCliModuleEntry[] = "qp_cli_module";
inline constexpr char kCliModuleName[] = "libquillmere-cli.so";
using CliModuleEntry = const CliModuleApi* (*)();
