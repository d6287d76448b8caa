// The API and the pages: the command line's documents for the client
// folder, the live what-if and the saves. The gate has checked who asks
// before any of it.
#pragma once

#include <string>

#include "platform/pc.h"
#include "serve/http.h"

struct ApiContext {
  int folder = -1;           // the client folder, a directory descriptor
  std::string folder_path;   // its name, for listing it
  pc::DosDate (*date_now)() = nullptr;  // the PDF footer's date
  int (*minute_now)() = nullptr;        // and the time of day it was made, in minutes
};

// Answers a request that passed the gate, its body read.
void route(const Request& req, Response& res, const ApiContext& api);

// Whether answering the request draws a report (a heavy answer of its own
// kind, made apart from the others).
bool draws_report(const Request& req);

// A one-line JSON error body.
std::string error_body(const std::string& message);
void refuse(Response& res, int status, const std::string& message);
