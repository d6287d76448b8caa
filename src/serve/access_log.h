// The access log: one line a request, handed to a thread of its own, so a
// log nobody reads (a full pipe, a stopped terminal) never holds an answer.
// When the queue is full a line is dropped, and the next line written says
// how many were.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class AccessLog {
 public:
  explicit AccessLog(int fd, std::size_t capacity = 4096);
  ~AccessLog();  // writes what is queued, waiting a moment at most
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  // Queues the line; never waits for the writing.
  void add(std::string line);

 private:
  void write_lines();

  const int fd_;
  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable wake_, drained_;
  std::deque<std::string> lines_;
  std::size_t dropped_ = 0;
  bool writing_ = false;  // a line is being written
  bool ending_ = false;
  std::thread writer_;
};

// The line of a request: method, path, status and milliseconds, each field
// without a blank, a quote or a control byte ("-" for a request that never
// came whole), so no request can write a line that reads as another.
std::string access_line(const std::string& method, const std::string& path, int status, double ms);
