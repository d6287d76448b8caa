// The checks every request passes on its head alone, before a body is read
// or anything is routed: the Host, the token, the Origin of a change and how
// the body is framed. The rules themselves are in access.h.
#pragma once

#include <cstddef>
#include <string>

#include "serve/access.h"
#include "serve/http.h"

// The largest body a request may carry, however it is framed, and what the
// answers say of a body over it and of a request that cannot be read.
inline constexpr std::size_t kLargestBody = 64 * 1024;
inline constexpr char kBodyTooLarge[] = "the body is larger than 64 KiB";
inline constexpr char kMalformed[] = "the request is malformed or incomplete";

struct Gate {
  std::string token;
  std::string cookie;  // its name: a port of its own, as cookies know no ports
  HostRule hosts;
  bool tls = false;
};

// True, with the answer in res, when the request goes no further; its body,
// if any, is then left unread and the connection closed.
bool refused_at_gate(const Gate& gate, const Request& req, Response& res);
