#include "cli/pdf_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

// The folder of the running binary, found from the kernel, never from the
// environment: a module is code, and only the one installed with the binary
// may run.
std::string binary_folder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  const std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.find_last_of('/'));
}

}  // namespace

const pdf::ModuleApi* open_pdf_module(std::string& why) {
  static const pdf::ModuleApi* api = nullptr;
  if (api != nullptr) return api;
  const std::string folder = binary_folder();
  const std::vector<std::string> places = {
      folder + "/" + pdf::kModuleName,
      folder + "/" QP_PDF_MODULE_FROM_BIN "/" + pdf::kModuleName,
  };
  why = "the PDF module " + std::string(pdf::kModuleName) + " is not installed with the program";
  for (const std::string& place : places) {
    if (::access(place.c_str(), F_OK) != 0) continue;
    void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* error = ::dlerror();
      why = "the PDF module cannot be opened: " + std::string(error ? error : place);
      continue;
    }
    const auto entry = reinterpret_cast<pdf::ModuleEntry>(::dlsym(module, pdf::kModuleEntry));
    const pdf::ModuleApi* got = entry != nullptr ? entry() : nullptr;
    if (got == nullptr || std::strcmp(got->version, QP_VERSION) != 0 ||
        got->input_size != sizeof(pdf::PdfInput)) {
      why = "the PDF module " + place + " is not the one built with this program";
      ::dlclose(module);
      continue;
    }
    api = got;  // kept open until the process ends
    return api;
  }
  return nullptr;
}
