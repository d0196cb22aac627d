// The instance of the largest 2021 return the writer takes (goal: at most
// 50 ms per instance).
#include <benchmark/benchmark.h>

#include "../tests/support/erven2021_fixture.h"

namespace {

void BM_ErvenMaximaal(benchmark::State& state) {
  erven2021fixture::PinKlokEnVersie();
  auto rd = erven2021fixture::MaximaleAangifte();
  std::size_t facts = 0;
  for (auto _ : state) {
    auto built = erven2021fixture::BouwInstantie(*rd);
    if (!built.ok) state.SkipWithError("the instance was not made");
    facts = 0;
    for (const auto& r : built.regels) facts += r.size();
    benchmark::DoNotOptimize(built.regels.data());
  }
  state.counters["bytes"] = static_cast<double>(facts);
  state.SetLabel("maximal return");
}
BENCHMARK(BM_ErvenMaximaal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
