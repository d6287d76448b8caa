/*
 * Finds a shared module beside the running binary or in a subfolder next to it, and loads the
 * first one that the caller's callback accepts.
 */
#include "platform/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

std::vector<std::string> module_places(const char* name) {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the length comes from n.
  const std::string exe(path, static_cast<std::size_t>(n));
  const std::string folder = exe.substr(0, exe.find_last_of('/'));
  return {folder + "/" + name, folder + "/" QP_MODULE_FROM_BIN "/" + name};
}

bool open_module(const char* name, const char* entry, const std::string& what,
                 const std::function<bool(void* entry)>& take, std::string& why) {
  // Stands when no place has the file; each later failure overwrites it, so the last one is
  // reported.
  why = what + " " + name + " is not installed with the program";
  for (const std::string& place : module_places(name)) {
    if (::access(place.c_str(), F_OK) != 0) continue;
    void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* error = ::dlerror();
      why = what + " cannot be opened: " + (error != nullptr ? error : place);
      continue;
    }
    void* address = ::dlsym(module, entry);
    if (address != nullptr && take(address)) return true;
    why = what + " " + place + " is not the one built with this program";
    ::dlclose(module);
  }
  return false;
}
