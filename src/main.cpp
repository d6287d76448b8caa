#include <cstdio>
#include <cstring>
#include <string>

#include "cli/cli.h"
#include "flow/program.h"
#include "platform/modules.h"
#include "platform/terminal/cups_printer.h"
#include "platform/terminal/ending.h"
#include "platform/terminal/terminal.h"

namespace {

// The command line module installed with this binary, or nullptr with why.
const CliModuleApi* open_cli_module(std::string& why) {
  const CliModuleApi* api = nullptr;
  const auto ours = [&api](void* entry) {
    api = reinterpret_cast<CliModuleEntry>(entry)();
    return api != nullptr && std::strcmp(api->version, QP_VERSION) == 0 &&
           api->host_size == sizeof(CliHost);
  };
  return open_module(kCliModuleName, kCliModuleEntry, "the command line module", ours, why) ? api
                                                                                          : nullptr;
}

}  // namespace

// No arguments: the full-screen program; a command: the command line.
int main(int argc, char** argv) {
  if (argc == 1) return pc::terminal::run(planner_main);
  std::string why;
  const CliModuleApi* cli = open_cli_module(why);
  if (cli == nullptr) {
    std::fprintf(stderr, "quillmere: %s\n", why.c_str());
    return 1;
  }
  return cli->run(argc, argv,
                  {pc::terminal::local_date(), pc::terminal::local_date,
                   pc::terminal::local_minute, pc::terminal::print_pdf,
                   pc::terminal::hold_ending,
                   pc::terminal::wait_for_ending, pc::terminal::end_waiting});
}
