// The file operations the client files and the screen log share: reading only
// regular files, and writing a file whole under a temporary name beside it
// before renaming it over the old one.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace files_io {

// The four client files' names: the code, then one of these.
inline constexpr const char* kClientSuffixes[] = {"10", "11", "12", "13"};

// Opens a file as a stream in mode (flags go to open) when it is a regular
// file: a FIFO, a device or a directory would block or fail the reads and
// writes, so it counts as not there. st, when given, receives its status.
std::FILE* open_regular(const char* name, int flags, const char* mode,
                        struct stat* st = nullptr);

// ".NAME.tmp.", the start of the temporary names of a file, beside it.
std::string temp_prefix(const std::string& name);

// A new temporary file beside name, with the mode of the file it will replace
// (or of a new file). Its name goes to tmp; nullptr on failure.
std::FILE* create_temp(const char* name, std::string& tmp);

// Flushes f to the disc, closes it and renames tmp over name; false, with tmp
// removed, when any of it fails. dev and ino, when given, receive the new
// file's identity.
bool commit_temp(std::FILE* f, const std::string& tmp, const char* name, dev_t* dev = nullptr,
                 ino_t* ino = nullptr);

}  // namespace files_io
