// A fresh toolkit on a fresh headless PC for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "record/record.h"
#include "support/fixture.h"
#include "platform/headless/headless.h"
#include "toolkit/toolkit.h"

class ToolkitTest : public FreshProgram {
 protected:
  // The planning program's start-up: the short credit line, no banner.
  void start(const char* title = "") {
    cfg.CLR_TONE = 0;
    clr_scrn(title);
    m().tones.clear();
  }

  // Runs code that must end the program, and gives the exit code.
  template <typename F>
  int exit_code(F&& f) {
    try {
      f();
    } catch (const pc::ProgramExit& e) {
      return e.code;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }

  std::string blanks(int n) const { return std::string(static_cast<std::size_t>(n), ' '); }
};
