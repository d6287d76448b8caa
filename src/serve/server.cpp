// The server: who may ask, the limits, the access log, and the end when
// the host says so. The routes are in routes.cpp.
#include <httplib.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "cli/output.h"
#include "serve/access.h"
#include "serve/pages.h"
#include "serve/routes.h"
#include "serve/serve.h"

namespace {

constexpr std::size_t kLargestBody = 64 * 1024;
constexpr int kWorkers = 64;
constexpr time_t kReadTimeout = 10;       // seconds a half-sent request may stall
constexpr time_t kKeepAliveTimeout = 5;   // seconds an idle connection is kept
constexpr std::size_t kKeepAliveRequests = 100;

struct Setup {
  std::string token;
  std::string cookie;  // its name: a port of its own, as cookies know no ports
  HostRule hosts;
  bool tls = false;
};

bool changes_something(const std::string& method) {
  return method == "POST" || method == "PUT" || method == "DELETE" || method == "PATCH";
}

// Refused before anything is routed or read: the body, if any, is left
// unread, so the connection closes.
httplib::Server::HandlerResponse stop(httplib::Response& res, int status,
                                      const std::string& message) {
  refuse(res, status, message);
  res.set_header("Connection", "close");
  return httplib::Server::HandlerResponse::Handled;
}

// The order says the least to a stranger: a foreign name learns nothing of
// the token, a missing token nothing of the rest.
httplib::Server::HandlerResponse check(const Setup& s, const httplib::Request& req,
                                       httplib::Response& res) {
  const std::string host = req.get_header_value("Host");
  if (!host_allowed(host, s.hosts)) return stop(res, 421, "this server is not known by that name");

  const bool by_header = same_token(bearer_token(req.get_header_value("Authorization")), s.token);
  const bool by_cookie = same_token(cookie_value(req.get_header_value("Cookie"), s.cookie), s.token);
  if (!by_header && !by_cookie) {
    // The address printed at start: the token in the query once, for a
    // cookie, then the same page without it.
    if (req.method == "GET" && req.path.rfind("/api/", 0) != 0 &&
        same_token(req.get_param_value("token"), s.token)) {
      res.status = 303;
      res.set_header("Location", req.path);
      res.set_header("Set-Cookie", s.cookie + "=" + s.token + "; Path=/; HttpOnly; SameSite=Strict" +
                                       (s.tls ? "; Secure" : ""));
      return httplib::Server::HandlerResponse::Handled;
    }
    res.set_header("WWW-Authenticate", "Bearer");
    if (req.method == "GET" && req.path.rfind("/api/", 0) != 0) {
      // A browser without the cookie: the pages say only where to go.
      const WebFile* page = web_file("/open.html");
      res.status = 401;
      res.set_content(reinterpret_cast<const char*>(page->bytes), page->size, web_type("/open.html"));
      res.set_header("Connection", "close");
      return httplib::Server::HandlerResponse::Handled;
    }
    return stop(res, 401, "a valid access token is needed");
  }

  // A browser's change names the page it comes from; a script with the
  // token in its header has no page, but if it names one it must be this.
  if (changes_something(req.method)) {
    const bool named = req.has_header("Origin");
    if ((named || (by_cookie && !by_header)) &&
        !same_origin(req.get_header_value("Origin"), host, s.tls)) {
      return stop(res, 403, "a change must come from this server's own page");
    }
  }
  if (req.get_header_value<std::uint64_t>("Content-Length") > kLargestBody) {
    return stop(res, 413, "the body is larger than 64 KiB");
  }
  return httplib::Server::HandlerResponse::Unhandled;
}

// When the request now being answered on this thread began.
thread_local std::chrono::steady_clock::time_point request_start;

// One line a request: method, path (never the query, where a token may be),
// status and milliseconds.
void log_request(const httplib::Request& req, const httplib::Response& res) {
  static std::mutex one_line;
  const auto now = std::chrono::steady_clock::now();
  const double ms = request_start.time_since_epoch().count() == 0
                        ? 0.0
                        : std::chrono::duration<double, std::milli>(now - request_start).count();
  request_start = {};
  // A request that never came whole has no method or path: "-" stands in.
  const std::string method = req.method.empty() ? "-" : escaped(req.method);
  const std::string path = req.path.empty() ? "-" : escaped(req.path);
  const std::lock_guard<std::mutex> hold(one_line);
  std::fprintf(stderr, "%s %s %d %.1f ms\n", method.c_str(), path.c_str(), res.status, ms);
}

// Statuses the HTTP library sets of itself (a malformed request, a body too
// large or cut short, no such route) get the same one-line error.
void explain_status(const httplib::Request&, httplib::Response& res) {
  if (!res.body.empty()) return;
  const char* why = res.status == 400   ? "the request is malformed or incomplete"
                    : res.status == 404 ? "no such resource"
                    : res.status == 413 ? "the body is larger than 64 KiB"
                    : res.status == 414 ? "the address is too long"
                                        : "the request cannot be answered";
  res.set_content(error_body(why), "application/json");
}

std::string url_host(const std::string& host) {
  if (host == "0.0.0.0" || host == "::") return "localhost";
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

int serve_main(const ServeOptions& o) {
  // Every client file is named relative to the folder's descriptor.
  const int folder = ::open(o.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    std::fprintf(stderr, "quillmere: %s: %s\n", escaped(o.folder).c_str(), std::strerror(errno));
    return 3;
  }
  Setup s;
  if (o.token_file.empty()) {
    s.token = new_token();
  } else {
    std::string why;
    s.token = token_from_file(o.token_file, why);
    if (s.token.empty()) {
      std::fprintf(stderr, "quillmere: %s\n", escaped(why).c_str());
      return 1;
    }
  }
  s.hosts = HostRule{o.host, o.allow_hosts};
  s.tls = !o.tls_cert.empty();

  // The ending is taken by one thread that waits for it; every other thread,
  // the workers among them, is started after it is held back.
  o.hold_ending();

  std::unique_ptr<httplib::Server> server;
  if (s.tls) {
    server = std::make_unique<httplib::SSLServer>(o.tls_cert.c_str(), o.tls_key.c_str());
  } else {
    server = std::make_unique<httplib::Server>();
  }
  if (!server->is_valid()) {
    std::fprintf(stderr, "quillmere: the TLS certificate or key cannot be used\n");
    return 1;
  }
  server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server->set_read_timeout(kReadTimeout);
  server->set_write_timeout(kReadTimeout);
  server->set_keep_alive_timeout(kKeepAliveTimeout);
  server->set_keep_alive_max_count(kKeepAliveRequests);
  server->set_payload_max_length(kLargestBody);
  server->set_tcp_nodelay(true);
  server->set_default_headers({{"X-Content-Type-Options", "nosniff"},
                               {"Cache-Control", "no-store"},
                               {"Referrer-Policy", "no-referrer"},
                               {"X-Frame-Options", "DENY"}});
  server->set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response& res) {
    request_start = std::chrono::steady_clock::now();
    return check(s, req, res);
  });
  server->set_logger(log_request);
  server->set_error_handler(explain_status);
  server->set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        refuse(res, 500, "the request could not be answered");
      });
  // The pages: one document, its styles and scripts, all built in.
  server->Get(R"(/|/[a-z0-9_/-]+\.(html|css|js|svg))",
              [](const httplib::Request& req, httplib::Response& res) {
                const std::string path = req.path == "/" ? "/index.html" : req.path;
                const WebFile* f = web_file(path);
                if (f == nullptr) {
                  refuse(res, 404, "no such page");
                  return;
                }
                res.set_content(reinterpret_cast<const char*>(f->bytes), f->size, web_type(path));
                res.set_header("Content-Security-Policy",
                               "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
              });
  const ApiContext api{folder, o.folder, o.date_now};
  add_routes(*server, api);

  int port = o.port;
  if (port == 0) {
    port = server->bind_to_any_port(o.host);
  } else if (!server->bind_to_port(o.host, port)) {
    port = -1;
  }
  if (port <= 0) {
    std::fprintf(stderr, "quillmere: cannot listen on %s:%d\n", escaped(o.host).c_str(), o.port);
    return 1;
  }
  s.cookie = "quillmere_token_" + std::to_string(port);

  if (!loopback(o.host) && !s.tls) {
    std::fprintf(stderr,
                 "quillmere: warning: listening on %s without TLS: the token and every plan "
                 "cross the network readable (--tls-cert, --tls-key)\n",
                 escaped(o.host).c_str());
  }
  std::printf("%s://%s:%d/?token=%s\n", s.tls ? "https" : "http", url_host(o.host).c_str(), port,
              s.token.c_str());
  std::fflush(stdout);

  std::atomic<bool> ended{false};
  std::thread watcher([&] {
    o.wait_for_ending();
    ended = true;
    server->stop();  // the requests in flight are answered before listen returns
  });
  const bool ok = server->listen_after_bind();
  if (!ended) o.end_waiting();  // wakes the watcher
  watcher.join();
  return ok || ended ? 0 : 1;
}
