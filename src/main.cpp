#include "cli/cli.h"
#include "flow/program.h"
#include "platform/terminal/cups_printer.h"
#include "platform/terminal/terminal.h"

// No arguments: the full-screen program; a command: the command line.
int main(int argc, char** argv) {
  if (argc > 1) return cli_main(argc, argv, {pc::terminal::local_date(), pc::terminal::print_pdf});
  return pc::terminal::run(planner_main);
}
