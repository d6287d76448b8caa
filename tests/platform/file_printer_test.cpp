/*
 * Drives a printer that appends bytes to a path, reading the file back while the printer object is
 * still alive, and checks failures through the status that init() and send() return. Files made
 * here are removed before use, so a leftover cannot change a result.
 */
#include "platform/file_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, so it shows up as a failed comparison.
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
    // The temporary stream closes at the end of this statement, so "old" is on disk before the
    // printer opens the path.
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

TEST(FilePrinter, FifoWithoutAReaderIsAnIoErrorNotAHang) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("qp_file_printer_fifo_" + std::to_string(::getpid()));
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Opening a FIFO for writing normally blocks until a reader opens it, so the attempt runs in a
  // child that can be lost without stopping the test run.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(30);  // a hang ends the child by SIGALRM instead of the test run
    pc::FilePrinter p(path.string());
    ::_exit(p.init() == pc::kPrnIoError ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  std::filesystem::remove(path);
  ASSERT_TRUE(WIFEXITED(status)) << "opening the FIFO hung";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
