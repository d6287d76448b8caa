// A printer that appends every byte to a file: for tests and for runs
// without a print spooler.
#pragma once

#include <cstdio>
#include <string>

#include "platform/pc.h"

namespace pc {

class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path);
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  // Ready when the file can be opened for appending, else an I/O error.
  std::uint8_t init() override;
  std::uint8_t send(std::uint8_t byte) override;
  void flush() override;

 private:
  bool open();

  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace pc
