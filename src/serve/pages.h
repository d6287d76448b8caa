// The adviser's pages, built into the module from the web folder: the
// server needs no file beside it and the pages no network.
#pragma once

#include <cstddef>
#include <string>

struct WebFile {
  const char* path;  // "/index.html"
  const unsigned char* bytes;
  std::size_t size;
};
extern const WebFile kWebFiles[];
extern const int kWebFileCount;

// The file of a path, none for a path the pages do not have.
const WebFile* web_file(const std::string& path);
// "text/html; charset=utf-8" for "/index.html".
const char* web_type(const std::string& path);
