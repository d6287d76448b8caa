// The API: the command line's documents for the client folder, the live
// what-if and the saves. The server has checked who asks before any of it.
#pragma once

#include <httplib.h>

#include <string>

#include "platform/pc.h"

struct ApiContext {
  int folder = -1;           // the client folder, a directory descriptor
  std::string folder_path;   // its name, for listing it
  pc::DosDate (*date_now)() = nullptr;  // the PDF footer's date
};

void add_routes(httplib::Server& server, const ApiContext& api);

// A one-line JSON error body.
std::string error_body(const std::string& message);
void refuse(httplib::Response& res, int status, const std::string& message);
