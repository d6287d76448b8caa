// One what-if recomputation and one full report drawing, on a married
// household with every kind of fund.
#include <benchmark/benchmark.h>

#include "calc/adviser.h"
#include "calc/plan.h"
#include "platform/headless/headless.h"
#include "record/record.h"
#include "report/report.h"
#include "toolkit/toolkit.h"

namespace {

Record household() {
  Record r;
  set_field(r.sal, "52000");
  set_field(r.self, "4000");
  set_field(r.age, "52");
  set_field(r.ssal, "31000");
  set_field(r.sage, "49");
  set_field(r.exemp, "2");
  set_field(r.ided, "9000");
  set_field(r.state, ".25");
  set_field(r.saved, "6000");
  set_field(r.pension, "12000");
  set_field(r.psbal, "40000");
  set_field(r.pscont, "2000");
  set_field(r.defbal, "30000");
  set_field(r.defcont, "3000");
  set_field(r.selbal, "20000");
  set_field(r.selcont, "2000");
  set_field(r.thrbal, "15000");
  set_field(r.thrcont, "1000");
  set_field(r.taxbal, "25000");
  set_field(r.taxcont, "1500");
  set_field(r.sdefbal, "12000");
  set_field(r.sdefcont, "1500");
  set_field(r.agee1, "65");
  set_field(r.agee2, "62");
  set_field(r.estate, "50000");
  return r;
}

// One what-if cycle at 90 % confidence in the benefits over the plan of a
// pass.
void BM_WhatIfRecomputation(benchmark::State& state) {
  const Record r = household();
  const Plan base = plans(r, cmnds(r));
  WhatIfItems items = whatif_items(r);
  set_field(items.confid, ".9");
  for (auto _ : state) {
    const Plan plan = whatif_cycle(base, r, items, base.projection);
    benchmark::DoNotOptimize(plan.retirement.fedtax2);
  }
}
BENCHMARK(BM_WhatIfRecomputation);

// The break-even value of one item, from the saved plan on: the amount over
// the widest range, the rate over the finest steps.
void BM_Solve(benchmark::State& state) {
  const Record r = household();
  const auto item = static_cast<PlanItem>(state.range(0));
  for (auto _ : state) {
    const Solution s = solve(r, item);
    benchmark::DoNotOptimize(s.value.gap);
  }
}
BENCHMARK(BM_Solve)
    ->Arg(static_cast<int>(PlanItem::income_change))
    ->Arg(static_cast<int>(PlanItem::investment_return))
    ->Unit(benchmark::kMillisecond);

// The largest grid: 50 retirement ages by 50 returns.
void BM_Grid50x50(benchmark::State& state) {
  const Record r = household();
  for (auto _ : state) {
    const Grid g = grid(r, "retirement-age=50:99:1", "return=0.0001:0.0050:0.0001");
    benchmark::DoNotOptimize(g.gap[49][49]);
  }
}
BENCHMARK(BM_Grid50x50)->Unit(benchmark::kMillisecond);

void BM_ReportDrawing(benchmark::State& state) {
  headless::HeadlessMachine m;
  reset_toolkit();
  const Record r = household();
  const Plan plan = plans(r, cmnds(r));
  w_init();
  for (auto _ : state) {
    CLR_SCR();
    draw_needs(r, plan.report);
    draw_funds(r, plan);
    benchmark::DoNotOptimize(m.video[0]);
  }
}
BENCHMARK(BM_ReportDrawing);

}  // namespace

BENCHMARK_MAIN();
