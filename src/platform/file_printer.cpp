#include "platform/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace pc {

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool FilePrinter::open() {
  if (file_ != nullptr) return true;
  // Opened without waiting: a FIFO that nobody reads is a printer that is
  // not there, not a hang. Writes then wait as they would on a printer.
  const int fd = ::open(path_.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_ = ::fdopen(fd, "ab");
  if (file_ == nullptr) ::close(fd);
  return file_ != nullptr;
}

std::uint8_t FilePrinter::init() { return open() ? kPrnReady : kPrnIoError; }

std::uint8_t FilePrinter::send(std::uint8_t byte) {
  if (!open() || std::fputc(byte, file_) == EOF) return kPrnIoError;
  // A page is complete at its form feed: hand it to the file then.
  if (byte == 12 && std::fflush(file_) != 0) return kPrnIoError;
  return kPrnReady;
}

void FilePrinter::flush() {
  if (file_ != nullptr) std::fflush(file_);
}

}  // namespace pc
