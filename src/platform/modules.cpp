#include "platform/modules.h"

#include <unistd.h>

#include <climits>

std::vector<std::string> module_places(const char* name) {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string exe(path, static_cast<std::size_t>(n));
  const std::string folder = exe.substr(0, exe.find_last_of('/'));
  return {folder + "/" + name, folder + "/" QP_MODULE_FROM_BIN "/" + name};
}
