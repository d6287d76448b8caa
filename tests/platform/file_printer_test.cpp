#include "platform/file_printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FilePrinter, AppendsEveryByteAsSent) {
  const auto path = std::filesystem::temp_directory_path() / "qp_file_printer_test.prn";
  std::filesystem::remove(path);
  {
    std::ofstream(path, std::ios::binary) << "old";
  }
  {
    pc::FilePrinter p(path.string());
    EXPECT_EQ(p.init(), pc::kPrnReady);
    for (unsigned char c : std::string("A\r\n\x0c")) EXPECT_EQ(p.send(c), pc::kPrnReady);
    // The page is in the file at its form feed, before any flush.
    EXPECT_EQ(slurp(path), "oldA\r\n\x0c");
    EXPECT_EQ(p.send('B'), pc::kPrnReady);
    p.flush();
    EXPECT_EQ(slurp(path), "oldA\r\n\x0c" "B");
  }
  std::filesystem::remove(path);
}

TEST(FilePrinter, UnwritablePathIsAnIoError) {
  pc::FilePrinter p("/nonexistent-dir/qp/printer.prn");
  EXPECT_EQ(p.init(), pc::kPrnIoError);
  EXPECT_EQ(p.send('x') & pc::kPrnFailureMask, pc::kPrnIoError);
}

}  // namespace
