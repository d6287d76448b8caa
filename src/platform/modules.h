// The program's own modules: beside the binary in the build tree, in the
// package's private library folder once installed.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The places to try for the module file name, in order. They come from the
// kernel's name of the running binary, never from the environment: a module
// is code, and only the one installed with the binary may run.
std::vector<std::string> module_places(const char* name);

// Opens the module `name` from its places and hands the address of its entry
// point `entry` to `take`, which calls it and says whether the module is the
// one built with this program. False, with why in one line naming the
// module as `what` ("the PDF module"), when no place holds such a module. A
// module taken stays open until the process ends.
bool open_module(const char* name, const char* entry, const std::string& what,
                 const std::function<bool(void* entry)>& take, std::string& why);
