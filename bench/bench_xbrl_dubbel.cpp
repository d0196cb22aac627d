// The duplicate-tuple check on the largest 2021 return the writer takes,
// the build of the instance included (goal: at most 100 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/support/erven2021_fixture.h"
#include "xbrl/return2021/dubbelerven.h"
#include "xbrl/return2021/verzendbestand.h"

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

// The build alone, as the check makes it (for the share of the scan).
void BM_BouwMaximaal(benchmark::State& state) {
  TTermijn termijn;
  erven2021fixture::PinKlokEnVersie();
  auto rd = erven2021fixture::MaximaleAangifte();
  std::vector<std::string> fouten;
  for (auto _ : state) {
    TXbrl_Erven erven(*rd);
    fouten.clear();
    if (!erven.MaakVerzendbestand(&fouten, false, termijn)) state.SkipWithError("the instance was not made");
    benchmark::DoNotOptimize(erven.XmlTekst.data());
  }
  state.counters["meldingen"] = static_cast<double>(fouten.size());
  state.SetLabel("maximal return, build only");
}
BENCHMARK(BM_BouwMaximaal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
