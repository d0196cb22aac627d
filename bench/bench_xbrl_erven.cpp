// The electronic return of the largest 2021 return the writer takes (goal:
// at most 50 ms from the recalculated return to the send file on disk).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../tests/support/erven2021_fixture.h"
#include "../tests/xbrl/tvmwereld.h"
#include "foundation/strtypes.h"
#include "returndata/records/scalarfields.h"
#include "xbrl/return2021/verzendbestand.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/verzendstatusrec.h"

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
  state.SetLabel("maximal return, builder only");
}
BENCHMARK(BM_ErvenMaximaal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// MaakVerzendbestand end to end on the maximal return: build, limits, and
// the send file written into the sending area while the instance is made,
// then placed and queued. The maximal return is over the message's limits,
// which the real call refuses; here the limits let it through, so that the
// whole hand-over of the largest return is measured. Every request gets a
// new message number, as in use: the file of the previous iteration is
// removed (and the queue emptied) outside the measured time, so no iteration
// replaces a file of 20 MB.
void BM_VerzendbestandMaximaal(benchmark::State& state) {
  erven2021fixture::PinKlokEnVersie();
  auto rd = erven2021fixture::MaximaleAangifte();
  TvmWereld w;
  test_hooks::LaatBerichtLimietenToe(true);
  std::size_t bytes = 0;
  for (auto _ : state) {
    {
      TXbrl_Erven erven(*rd);
      std::vector<std::string> fouten;
      if (!erven.MaakVerzendbestand(&fouten, true)) state.SkipWithError("not handed over");
      bytes = erven.XmlTekst.size() + 2;
    }
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove_all(w.data + "Verzenden/EDIfact", ec);
    std::filesystem::remove(w.data + "Status/Waiting.bpi", ec);
    rd->AangifteTellers.set(returndata::Teller::Berichtvolgnummer, 0);
    state.ResumeTiming();
  }
  test_hooks::LaatBerichtLimietenToe(false);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel("maximal return, to the sending area");
  StrTypes::LosVasteKlok();
}
BENCHMARK(BM_VerzendbestandMaximaal)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The real call on the maximal return: it builds, finds the limits exceeded
// and hands nothing over.
void BM_VerzendbestandMaximaalGeweigerd(benchmark::State& state) {
  erven2021fixture::PinKlokEnVersie();
  auto rd = erven2021fixture::MaximaleAangifte();
  TvmWereld w;
  std::size_t meldingen = 0;
  for (auto _ : state) {
    TXbrl_Erven erven(*rd);
    std::vector<std::string> fouten;
    if (erven.MaakVerzendbestand(&fouten, true)) state.SkipWithError("the maximal return was queued");
    meldingen = erven.LimietMeldingen().size();
  }
  state.counters["limieten"] = static_cast<double>(meldingen);
  state.SetLabel("maximal return, refused");
  StrTypes::LosVasteKlok();
}
BENCHMARK(BM_VerzendbestandMaximaalGeweigerd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
