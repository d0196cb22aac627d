// One recalculation of the largest return: the partner counting, all 199 x 2
// acquirer records named with shares, legacies, charged legacies and
// pensions, 1,000 specificatieregels and every estate table filled. Goal:
// at most 1 ms per call on one core, all passes included.
#include <benchmark/benchmark.h>

#include "recalc_fixtures.h"
#include "returndata/calc/recalculation.h"

namespace {

void HerberekenMaximaleAangifte(benchmark::State& state) {
  recalcfix::MaximaleAangifte();
  HerberekenAangifte();
  for (auto _ : state) {
    HerberekenAangifte();
    benchmark::DoNotOptimize(returndata::aangifte().AangifteTellers.get(182));
  }
  state.counters["rondes"] = HerberekeningsRondes();
}
BENCHMARK(HerberekenMaximaleAangifte)->Unit(benchmark::kMillisecond);

// The first call on a freshly built return, which needs the most passes.
void HerberekenNieuweAangifte(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    recalcfix::MaximaleAangifte();
    state.ResumeTiming();
    HerberekenAangifte();
  }
  state.counters["rondes"] = HerberekeningsRondes();
}
BENCHMARK(HerberekenNieuweAangifte)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
