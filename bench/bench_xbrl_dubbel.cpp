// The duplicate-tuple check on the largest 2021 return the writer takes,
// the build of the instance included (goal: at most 100 ms).
#include <benchmark/benchmark.h>

#include "../tests/support/erven2021_fixture.h"
#include "xbrl/return2021/dubbelerven.h"

namespace {

void BM_DubbelMaximaal(benchmark::State& state) {
  erven2021fixture::PinKlokEnVersie();
  auto rd = erven2021fixture::MaximaleAangifte();
  std::size_t meldingen = 0;
  for (auto _ : state) {
    TXbrlDblErven check(*rd);
    if (!check.Check(nullptr)) state.SkipWithError("the check did not run");
    meldingen = check.Meldingen().size();
    benchmark::DoNotOptimize(meldingen);
  }
  state.counters["meldingen"] = static_cast<double>(meldingen);
  state.SetLabel("maximal return");
}
BENCHMARK(BM_DubbelMaximaal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
