// The entry point of libquillmere-serve.so, the one symbol the module shows.
#include "serve/serve.h"

namespace {

const ServeModuleApi kApi{QP_VERSION, sizeof(ServeOptions), serve_main};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ServeModuleApi* qp_serve_module() {
  return &kApi;
}
