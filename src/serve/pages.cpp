#include "serve/pages.h"

#include <cstring>

const WebFile* web_file(const std::string& path) {
  for (int i = 0; i < kWebFileCount; ++i) {
    if (path == kWebFiles[i].path) return &kWebFiles[i];
  }
  return nullptr;
}

const char* web_type(const std::string& path) {
  struct Type {
    const char* suffix;
    const char* type;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".txt", "text/plain; charset=utf-8"},
  };
  for (const Type& t : kTypes) {
    const std::size_t n = std::strlen(t.suffix);
    if (path.size() >= n && path.compare(path.size() - n, n, t.suffix) == 0) return t.type;
  }
  return "application/octet-stream";
}
