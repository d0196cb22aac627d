// The electronic return of the largest 2021 return the writer takes (goal:
// at most 50 ms from the recalculated return to the send file on disk).
#include <benchmark/benchmark.h>

#include "../tests/support/erven2021_fixture.h"
#include "../tests/xbrl/tvmwereld.h"
#include "foundation/strtypes.h"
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

// MaakVerzendbestand end to end on the maximal return: build, limits, the
// instance as one text and the hand-over that writes it into the sending
// area and queues it. The maximal return is over the message's limits, so
// the real call stops before the hand-over; here the hand-over runs on the
// built text, as the call makes it for a return within the limits.
void BM_VerzendbestandMaximaal(benchmark::State& state) {
  erven2021fixture::PinKlokEnVersie();
  auto rd = erven2021fixture::MaximaleAangifte();
  TvmWereld w;
  std::size_t bytes = 0;
  for (auto _ : state) {
    TXbrl_Erven erven(*rd);
    if (!erven.MaakVerzendbestand(nullptr, false)) state.SkipWithError("the instance was not made");
    TVerzendStatusRec rec;
    rec.BerichtID = "ErfBel2021_11122233301";
    rec.FiNummer = "111222333";
    rec.Jaar = 2021;
    rec.BelastingNummerSoort = 11;
    rec.Periode = 40;
    rec.Runnummer = 1;
    rec.VerzendMedium = "d";
    rec.ProgramID = 202;
    rec.VerzendStatus = 100;
    erven.XmlTekst += "\r\n";
    std::string melding;
    if (!Tvm::ZetTekstInTVM(rec, erven.XmlTekst, nullptr, melding)) state.SkipWithError("not handed over");
    bytes = erven.XmlTekst.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel("maximal return, to the sending area");
  StrTypes::LosVasteKlok();
}
BENCHMARK(BM_VerzendbestandMaximaal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
