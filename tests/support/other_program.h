// Another running program's hold on a client, as the test process can make
// it: open-file-description locks on two separate opens of one file conflict
// even within one process.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

class OtherProgram {
 public:
  // Takes the write lock on the lock file (created if need be); held() says
  // whether it got it.
  explicit OtherProgram(const std::string& lock_file)
      : fd_(::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ >= 0 && !set_lock(fd_)) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~OtherProgram() { end(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  bool held() const { return fd_ >= 0; }
  // The program ends: the kernel drops its lock.
  void end() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // Whether some other open of the file holds its lock now.
  static bool locked(const std::string& lock_file) {
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = set_lock(fd);
    ::close(fd);
    return !free;
  }

 private:
  static bool set_lock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
  }

  int fd_;
};
