// A fresh program state in a scratch directory of its own, so no test file
// lands in the source tree and no test sees another's files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flow/record.h"
#include "support/headless.h"
#include "toolkit/toolkit.h"

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_record();
    reset_toolkit();
    old_dir_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "qp_files_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  static void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Names of the entries of the scratch directory.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      out.push_back(e.path().filename().string());
    }
    return out;
  }

  headless::HeadlessMachine m;
  std::filesystem::path old_dir_;
  std::filesystem::path dir_;
};
