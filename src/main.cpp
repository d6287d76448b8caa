#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/cli.h"
#include "flow/program.h"
#include "platform/modules.h"
#include "platform/terminal/cups_printer.h"
#include "platform/terminal/terminal.h"

namespace {

// The command line module installed with this binary, or nullptr with why.
const CliModuleApi* open_cli_module(std::string& why) {
  why = "the command line module " + std::string(kCliModuleName) +
        " is not installed with the program";
  for (const std::string& place : module_places(kCliModuleName)) {
    if (::access(place.c_str(), F_OK) != 0) continue;
    void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* error = ::dlerror();
      why = "the command line module cannot be opened: " + std::string(error ? error : place);
      continue;
    }
    const auto entry = reinterpret_cast<CliModuleEntry>(::dlsym(module, kCliModuleEntry));
    const CliModuleApi* api = entry != nullptr ? entry() : nullptr;
    if (api != nullptr && std::strcmp(api->version, QP_VERSION) == 0 &&
        api->host_size == sizeof(CliHost))
      return api;  // kept open until the process ends
    why = "the command line module " + place + " is not the one built with this program";
    ::dlclose(module);
  }
  return nullptr;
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
  return cli->run(argc, argv, {pc::terminal::local_date(), pc::terminal::print_pdf});
}
