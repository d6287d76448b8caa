/*
 * Judges requests by the strings they bring and keeps nothing between calls. A token is made at
 * random or read from a file; the one a request gives is taken from its Authorization or Cookie
 * header and compared with it. Separate checks match the Host header against the names the server
 * answers to and the Origin against that Host. Functions that yield a token return an empty string
 * on failure, and the comparison refuses an empty token, so a failure never turns into a match.
 */
#include "serve/access.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Changes only the ASCII letters, whatever the locale; other bytes pass through as they are.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  // Text of blanks alone ends here, since substr throws when it is given npos as its start.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The name of a Host header: without its port, an IPv6 address without its
// brackets.
std::string host_name(const std::string& header) {
  // "Plan:8080" becomes "plan" and "[::1]:8443" becomes "::1". An IPv6 address without brackets is
  // cut at its first colon, so "::1" comes out empty and host_allowed turns it down.
  std::string h = lower(trimmed(header));
  if (!h.empty() && h[0] == '[') {
    const std::size_t close = h.find(']');
    return close == std::string::npos ? "" : h.substr(1, close - 1);
  }
  const std::size_t colon = h.find(':');
  return colon == std::string::npos ? h : h.substr(0, colon);
}

bool ip_literal(const std::string& name) {
  unsigned char buf[16];
  // Only the success of the parse counts. The buffer has 16 bytes because an IPv6 address fills
  // that many.
  return ::inet_pton(AF_INET, name.c_str(), buf) == 1 || ::inet_pton(AF_INET6, name.c_str(), buf) == 1;
}

// Characters a token may hold: those of hexadecimal and base64 texts, which
// a cookie and a header carry without quoting.
bool token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("+/=._~-", c) != nullptr;
}

constexpr std::size_t kShortestToken = 32;

}  // namespace

std::string new_token() {
  unsigned char bytes[32];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    // The call may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
    // asks for the rest. Any other error gives up with no token rather than one that is partly
    // unfilled.
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
    else if (errno != EINTR) return "";
  }
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  for (const unsigned char b : bytes) {
    // High half first, then low: the byte 0x3f adds "3f".
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 15]);
  }
  return token;
}

std::string token_from_file(const std::string& path, std::string& why) {
  // O_NONBLOCK keeps the open from waiting when the path is a pipe without a writer, and O_NOCTTY
  // keeps a terminal from becoming the controlling one. Type and permissions are then checked on
  // the open descriptor, so they belong to the very file that is read, even if the path is
  // replaced meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = path + ": " + std::strerror(errno);
    return "";
  }
  struct stat st;
  std::string text;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = path + ": not a regular file";
  } else if ((st.st_mode & 077) != 0) {
    // Anyone who can read the token can do all the adviser can.
    why = path + ": readable or writable by others than its owner (chmod 600 " + path + ")";
  } else {
    char buf[512];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read that fails or finds nothing leaves the text empty, and the length check below reports
    // it.
    if (n > 0) text.assign(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // The message doubles as the failure mark, so the caller must pass why in empty; an old text in
  // it would refuse a good file.
  if (!why.empty()) return "";
  // Cutting at the first CR or LF lets files with either kind of line end give the same token.
  text = trimmed(text.substr(0, text.find_first_of("\r\n")));
  for (const char c : text) {
    if (!token_char(c)) {
      why = path + ": the token holds a character other than letters, digits and + / = . _ ~ -";
      return "";
    }
  }
  if (text.size() < kShortestToken) {
    why = path + ": the token is shorter than " + std::to_string(kShortestToken) + " characters";
    return "";
  }
  return text;
}

bool same_token(const std::string& given, const std::string& token) {
  // The lengths must agree before CRYPTO_memcmp, which reads the same number of bytes from both
  // sides.
  return !token.empty() && given.size() == token.size() &&
         CRYPTO_memcmp(given.data(), token.data(), token.size()) == 0;
}

std::string bearer_token(const std::string& authorization) {
  const std::string a = trimmed(authorization);
  // Seven is the length of "bearer " with its blank. The scheme matches in any case while the
  // token keeps its own; a header with the scheme alone is trimmed to six characters and yields
  // nothing.
  if (a.size() < 7 || lower(a.substr(0, 7)) != "bearer ") return "";
  return trimmed(a.substr(7));
}

std::string cookie_value(const std::string& cookies, const std::string& name) {
  std::size_t at = 0;
  while (at <= cookies.size()) {
    // Without a further semicolon find gives npos, and min turns that into the end of the text; at
    // then lands one past it and the loop stops.
    const std::size_t end = std::min(cookies.find(';', at), cookies.size());
    const std::string pair = trimmed(cookies.substr(at, end - at));
    const std::size_t eq = pair.find('=');
    // Only the first equals sign divides name from value, so "t=ab==" gives "ab==" for t and
    // base64 padding survives. The first cookie of that name wins.
    if (eq != std::string::npos && pair.substr(0, eq) == name) return pair.substr(eq + 1);
    at = end + 1;
  }
  return "";
}

bool host_allowed(const std::string& host_header, const HostRule& rule) {
  const std::string name = host_name(host_header);
  if (name.empty()) return false;
  if (name == "localhost" || name == lower(rule.listen_host)) return true;
  for (const std::string& allowed : rule.allow_hosts) {
    if (name == lower(allowed)) return true;
  }
  // Listening on every address: each of the machine's addresses is the
  // listening address, and an address is no name a rebinding page can take.
  const bool everywhere = rule.listen_host == "0.0.0.0" || rule.listen_host == "::";
  return everywhere && ip_literal(name);
}

bool same_origin(const std::string& origin, const std::string& host_header, bool tls) {
  return lower(trimmed(origin)) == (tls ? "https://" : "http://") + lower(trimmed(host_header));
}

bool loopback(const std::string& host) {
  const std::string h = lower(host);
  if (h == "localhost" || h == "::1") return true;
  in_addr a{};
  return ::inet_pton(AF_INET, h.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}
