#include "serve/access_log.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "serve/http.h"

AccessLog::AccessLog(int fd, std::size_t capacity)
    : fd_(fd), capacity_(capacity), writer_([this] { write_lines(); }) {}

AccessLog::~AccessLog() {
  std::unique_lock<std::mutex> hold(mutex_);
  ending_ = true;
  wake_.notify_one();
  // A writer held by a reader that never reads is left to the process's end.
  const bool done = drained_.wait_for(hold, std::chrono::seconds(2),
                                      [this] { return lines_.empty() && !writing_; });
  hold.unlock();
  if (done) {
    writer_.join();
  } else {
    writer_.detach();
  }
}

void AccessLog::add(std::string line) {
  const std::lock_guard<std::mutex> hold(mutex_);
  if (lines_.size() >= capacity_) {
    ++dropped_;
    return;
  }
  if (dropped_ > 0) {
    line.insert(line.size() - 1, " (" + std::to_string(dropped_) + " lines before dropped)");
    dropped_ = 0;
  }
  lines_.push_back(std::move(line));
  wake_.notify_one();
}

void AccessLog::write_lines() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [this] { return ending_ || !lines_.empty(); });
    if (lines_.empty()) {
      drained_.notify_all();
      if (ending_) return;
      continue;
    }
    const std::string line = std::move(lines_.front());
    lines_.pop_front();
    writing_ = true;
    hold.unlock();
    // write(2), not the stream: a writer held by a full pipe must not hold
    // the stream's lock, which the process's end takes to flush it.
    for (std::size_t at = 0; at < line.size();) {
      const ssize_t n = ::write(fd_, line.data() + at, line.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    hold.lock();
    writing_ = false;
    if (lines_.empty()) drained_.notify_all();
  }
}

std::string access_line(const std::string& method, const std::string& path, int status, double ms) {
  char tail[48];
  std::snprintf(tail, sizeof tail, " %d %.1f ms\n", status, ms);
  return (method.empty() ? "-" : percent_encoded(method)) + " " +
         (path.empty() ? "-" : percent_encoded(path)) + tail;
}
