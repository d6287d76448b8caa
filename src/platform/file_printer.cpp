#include "platform/file_printer.h"

#include <utility>

namespace pc {

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool FilePrinter::open() {
  if (file_ == nullptr) file_ = std::fopen(path_.c_str(), "ab");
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
