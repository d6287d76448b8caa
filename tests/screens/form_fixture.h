// A fresh program run for one form test: its own scratch directory as the
// current directory, a fresh headless PC, the toolkit started, the client
// file code SMIT with its file names built.
#pragma once

#include "files/files.h"
#include "record/record.h"
#include "support/fixture.h"
#include "toolkit/toolkit.h"

class FormTest : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    cfg.CLR_TONE = 0;
    w_init();
    set_field(rec.namee, "smit");
    filenam();
  }
};
