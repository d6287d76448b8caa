// A fresh program run for one form test: its own scratch directory as the
// current directory, a fresh headless PC, the toolkit started, the client
// file code SMIT with its file names built.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "files/files.h"
#include "flow/record.h"
#include "support/headless.h"
#include "toolkit/toolkit.h"

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = std::filesystem::current_path();
    char tmpl[] = "/tmp/qp-forms-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::filesystem::current_path(dir_);
    reset_record();
    reset_toolkit();
    m_ = std::make_unique<headless::HeadlessMachine>();
    cfg.CLR_TONE = 0;
    w_init();
    set_field(rec.namee, "smit");
    filenam();
  }

  void TearDown() override {
    m_.reset();
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  headless::HeadlessMachine& m() { return *m_; }

  static std::string file_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return "<missing " + name + ">";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // An 80-column screen row built by hand: each text at its 1-based column.
  static std::string row_of(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row(80, ' ');
    for (const auto& [col, text] : texts) row.replace(col - 1, text.size(), text);
    return row;
  }

 private:
  std::filesystem::path old_dir_;
  std::filesystem::path dir_;
  std::unique_ptr<headless::HeadlessMachine> m_;
};
