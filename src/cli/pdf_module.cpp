#include "cli/pdf_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

#include "platform/modules.h"

const pdf::ModuleApi* open_pdf_module(std::string& why) {
  static const pdf::ModuleApi* api = nullptr;
  if (api != nullptr) return api;
  why = "the PDF module " + std::string(pdf::kModuleName) + " is not installed with the program";
  for (const std::string& place : module_places(pdf::kModuleName)) {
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
