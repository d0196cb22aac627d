// The electronic return of the largest 2021 return the message allows: every
// section the maximal return holds over a limit cut back to exactly its
// limit (goal: a median of at most 50 ms on two cores from the recalculated
// return to the send file on disk). Beside it, for comparison: the builder
// alone on the maximal return, and the real call on the maximal return,
// which the limits refuse before anything is written.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../tests/support/erven2021_fixture.h"
#include "../tests/xbrl/tvmwereld.h"
#include "foundation/strtypes.h"
#include "returndata/records/scalarfields.h"
#include "xbrl/return2021/verzendbestand.h"

namespace {

void BM_ErvenMaximaal(benchmark::State& state) {
  erven2021fixture::PinKlokEnVersie();
  auto rd = erven2021fixture::MaximaleAangifte();
  std::size_t facts = 0;
  for (auto _ : state) {
    auto built = erven2021fixture::BouwInstantie(*rd);
    if (!built.ok) state.SkipWithError("the instance was not made");
    facts = built.tekst().size();
    benchmark::DoNotOptimize(built.tekst().data());
  }
  state.counters["bytes"] = static_cast<double>(facts);
  state.SetLabel("maximal return, builder only");
  StrTypes::LosVasteKlok();
}
BENCHMARK(BM_ErvenMaximaal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// MaakVerzendbestand end to end on the largest return the limits allow:
// build, limits, the send file written into the sending area, placed and
// queued. Every request gets a new message number, as in use: the file of
// the previous iteration is removed (and the queue emptied) outside the
// measured time.
void BM_VerzendbestandGrootsteToegestaan(benchmark::State& state) {
  TTermijn termijn;
  erven2021fixture::PinKlokEnVersie();
  auto rd = erven2021fixture::GrootsteToegestaneAangifte();
  TvmWereld w;
  std::size_t bytes = 0;
  for (auto _ : state) {
    {
      TXbrl_Erven erven(*rd);
      std::vector<std::string> fouten;
      if (!erven.MaakVerzendbestand(&fouten, true, termijn)) state.SkipWithError("not handed over");
      bytes = erven.XmlTekst.size() + 2;
    }
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove_all(w.data + "Verzenden/EDIfact", ec);
    std::filesystem::remove(w.data + "Status/Waiting.bpi", ec);
    rd->AangifteTellers.set(returndata::Teller::Berichtvolgnummer, 0);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel("largest return allowed, to the sending area");
  StrTypes::LosVasteKlok();
}
BENCHMARK(BM_VerzendbestandGrootsteToegestaan)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// The real call on the maximal return: it builds, finds the limits exceeded
// and writes nothing.
void BM_VerzendbestandMaximaalGeweigerd(benchmark::State& state) {
  TTermijn termijn;
  erven2021fixture::PinKlokEnVersie();
  auto rd = erven2021fixture::MaximaleAangifte();
  TvmWereld w;
  std::size_t meldingen = 0;
  for (auto _ : state) {
    TXbrl_Erven erven(*rd);
    std::vector<std::string> fouten;
    if (erven.MaakVerzendbestand(&fouten, true, termijn)) state.SkipWithError("the maximal return was queued");
    meldingen = erven.LimietMeldingen().size();
  }
  state.counters["limieten"] = static_cast<double>(meldingen);
  state.SetLabel("maximal return, refused");
  StrTypes::LosVasteKlok();
}
BENCHMARK(BM_VerzendbestandMaximaalGeweigerd)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
