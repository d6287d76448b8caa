// The entry point of libquillmere-cli.so, the one symbol the module shows.
#include "cli/cli.h"

namespace {

const CliModuleApi kApi{QP_VERSION, sizeof(CliHost), cli_main};

}  // namespace

extern "C" __attribute__((visibility("default"))) const CliModuleApi* qp_cli_module() {
  return &kApi;
}
