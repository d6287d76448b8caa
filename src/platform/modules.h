// Where the program's own modules are: beside the binary in the build tree,
// in the package's private library folder once installed.
#pragma once

#include <string>
#include <vector>

// The places to try for the module file name, in order. They come from the
// kernel's name of the running binary, never from the environment: a module
// is code, and only the one installed with the binary may run.
std::vector<std::string> module_places(const char* name);
