// One what-if recomputation and one full report drawing, on a married
// household with every kind of fund.
#include <benchmark/benchmark.h>

#include "record/record.h"
#include "calc/projection.h"
#include "report/report.h"
#include "calc/socsec.h"
#include "platform/headless/headless.h"
#include "calc/tax.h"
#include "toolkit/toolkit.h"

namespace {

void household() {
  reset_record();
  set_field(rec.sal, "52000");
  set_field(rec.self, "4000");
  set_field(rec.age, "52");
  set_field(rec.ssal, "31000");
  set_field(rec.sage, "49");
  set_field(rec.exemp, "2");
  set_field(rec.ided, "9000");
  set_field(rec.state, ".25");
  set_field(rec.saved, "6000");
  set_field(rec.pension, "12000");
  set_field(rec.psbal, "40000");
  set_field(rec.pscont, "2000");
  set_field(rec.defbal, "30000");
  set_field(rec.defcont, "3000");
  set_field(rec.selbal, "20000");
  set_field(rec.selcont, "2000");
  set_field(rec.thrbal, "15000");
  set_field(rec.thrcont, "1000");
  set_field(rec.taxbal, "25000");
  set_field(rec.taxcont, "1500");
  set_field(rec.sdefbal, "12000");
  set_field(rec.sdefcont, "1500");
  set_field(rec.agee1, "65");
  set_field(rec.agee2, "62");
  set_field(rec.estate, "50000");
  reala();
  sstax();
  txstat();
  curtr();
}

void BM_WhatIfRecomputation(benchmark::State& state) {
  household();
  for (auto _ : state) {
    reala();
    sscomp();
    benres.ssben1 *= 0.9f;
    benres.ssben2 *= 0.9f;
    benres.ssben = benres.ssben1 + benres.ssben2;
    recalc();
    newtr();
    benchmark::DoNotOptimize(taxres.fedtax2);
  }
}
BENCHMARK(BM_WhatIfRecomputation);

void BM_ReportDrawing(benchmark::State& state) {
  headless::HeadlessMachine m;
  reset_toolkit();
  household();
  reala();
  recalc();
  sscomp();
  newtr();
  w_init();
  for (auto _ : state) {
    CLR_SCR();
    need();
    fund();
    fundin();
    benchmark::DoNotOptimize(m.video[0]);
  }
}
BENCHMARK(BM_ReportDrawing);

}  // namespace

BENCHMARK_MAIN();
