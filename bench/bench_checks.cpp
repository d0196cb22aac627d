// The return checks on the largest return before sending (mode 2): every
// rule group over 398 acquirer records and the collected lists. Goal: at
// most 10 ms per run.
#include <benchmark/benchmark.h>

#include "tests/support/clean_return.h"
#include "ui/screens/checks/checkengine.h"

static void BM_ControleerMaximaleAangifte(benchmark::State& state) {
  returndata::ReturnData& rd = checksfixture::maximaleAangifte();
  for (auto _ : state) {
    checks::Uitkomst u = checks::Controleer(rd, checks::Modus::VoorVerzenden, "20092021");
    benchmark::DoNotOptimize(u.meldingen.data());
  }
  state.counters["meldingen"] =
      static_cast<double>(checks::Controleer(rd, checks::Modus::VoorVerzenden, "20092021").meldingen.size());
}
BENCHMARK(BM_ControleerMaximaleAangifte)->Unit(benchmark::kMillisecond);
