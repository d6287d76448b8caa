// Who may ask the server anything: the access token, the Host header (DNS
// rebinding) and the Origin of a change (cross-site requests). Plain text in,
// a verdict out, so each rule can be read and tested apart from HTTP.
#pragma once

#include <string>
#include <vector>

// A new random token of 256 bits, as 64 hexadecimal digits.
std::string new_token();

// The token of a file: its first line, at least 32 characters a cookie and
// a header carry as they are. "" with why when the file is not one the
// owner alone can read or holds no such token.
std::string token_from_file(const std::string& path, std::string& why);

// Whether two tokens are the same, in a time that does not tell how much of
// them matched.
bool same_token(const std::string& given, const std::string& token);

// The token an Authorization header ("Bearer T") carries, else "".
std::string bearer_token(const std::string& authorization);
// The value of the cookie named name in a Cookie header, else "".
std::string cookie_value(const std::string& cookies, const std::string& name);

struct HostRule {
  std::string listen_host;               // as given to --listen, without brackets
  std::vector<std::string> allow_hosts;  // --allow-host
};
// Whether a Host header names this server: localhost, the listening address
// (any address of the machine when it listens on all of them) or an allowed
// name. The port is not the point: a rebinding page comes with its own name.
bool host_allowed(const std::string& host_header, const HostRule& rule);

// Whether an Origin header is this server's own page: the scheme, then the
// Host the request came with.
bool same_origin(const std::string& origin, const std::string& host_header, bool tls);

// Whether the address is the machine's own (127.0.0.0/8, ::1, localhost):
// beyond it, plain HTTP is read by the network.
bool loopback(const std::string& host);
