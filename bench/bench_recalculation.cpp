// One recalculation of the largest return: the partner counting, all 199 x 2
// acquirer records named with shares, legacies, charged legacies and
// pensions, 1,000 specificatieregels and every estate table filled. Every
// call starts from the same cleared carried values, so a repeated call, the
// call after reading a file and the first call on a fresh return run the
// same passes; the passes after the first compute again only what can
// change between passes (recalculation.h). Goal: at most 1 ms per call
// (median) on one core, all passes included, in every case below.
#include <benchmark/benchmark.h>

#include "recalc_fixtures.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"

#include <cstdio>
#include <filesystem>
#include <string>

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

// The first call on a freshly built return.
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

// The first call after reading a file the program saved (the carried values
// stored with it are cleared like any others).
void HerberekenGelezenAangifte(benchmark::State& state) {
  const std::string pad = (std::filesystem::temp_directory_path() / "bench_herberekening.erf").string();
  recalcfix::MaximaleAangifte();
  HerberekenAangifte();
  if (!returndata::SchrijfAangiftebestand(pad, "")) {
    state.SkipWithError("het aangiftebestand kon niet worden geschreven");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    recalcfix::LegeAangifte();
    int status = 0;
    returndata::LeesAangiftebestand(pad, "", status);
    state.ResumeTiming();
    HerberekenAangifte();
  }
  state.counters["rondes"] = HerberekeningsRondes();
  std::filesystem::remove(pad);
}
BENCHMARK(HerberekenGelezenAangifte)->Unit(benchmark::kMillisecond)->Iterations(20);

// The call after the user changed one amount of a specificatieregel, as the
// screens make it after every change.
void HerberekenNaWijziging(benchmark::State& state) {
  recalcfix::MaximaleAangifte();
  HerberekenAangifte();
  int wissel = 0;
  double rondes = 0;
  for (auto _ : state) {
    returndata::RecordView r = returndata::aangifte().SpecificatieRegels.regel(5);
    r.set(returndata::TSpecRegelRec::Bedrag, r.get(returndata::TSpecRegelRec::Bedrag) + (++wissel % 2 ? 1000 : -1000));
    HerberekenAangifte();
    rondes += HerberekeningsRondes();
  }
  state.counters["rondes"] = rondes / static_cast<double>(state.iterations());
}
BENCHMARK(HerberekenNaWijziging)->Unit(benchmark::kMillisecond);

}  // namespace
