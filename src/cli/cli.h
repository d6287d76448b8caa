// The command line: the saved plans of the client files as text, JSON, CSV
// and PDF, over the same plan engine as the interactive program.
#pragma once

#include <string>

#include "platform/pc.h"

// What the command line takes from the machine it runs on: main passes the
// local clock's date and the real print spooler.
struct CliHost {
  pc::DosDate today;
  // Sends a PDF document as one job with the title: "" when the spooler
  // took it, else why not.
  std::string (*print_pdf)(const std::string& bytes, const std::string& title) = nullptr;
};

// Runs the command the arguments name; returns the exit status.
int cli_main(int argc, char** argv, const CliHost& host);
