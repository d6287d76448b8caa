#include "cli/pdf_module.h"

#include <cstring>

#include "platform/modules.h"

const pdf::ModuleApi* open_pdf_module(std::string& why) {
  static const pdf::ModuleApi* api = nullptr;
  if (api != nullptr) return api;
  const pdf::ModuleApi* got = nullptr;
  const auto ours = [&got](void* entry) {
    got = reinterpret_cast<pdf::ModuleEntry>(entry)();
    return got != nullptr && std::strcmp(got->version, QP_VERSION) == 0 &&
           got->input_size == sizeof(pdf::PdfInput);
  };
  if (open_module(pdf::kModuleName, pdf::kModuleEntry, "the PDF module", ours, why)) api = got;
  return api;
}
