// The two searches. On the largest return (the partner counting, all 199 x 2
// acquirer records filled, 1,000 specificatieregels) under a statutory
// division the partner's acquisition is already above the exemption and at
// the children's rate, so the fill-up legacy searches end after one or two
// recalculations; the longest searches come from the small statutory
// divisions below, which climb from 0 through every step size. The worst
// case is therefore about (recalculations of the longest search) x (one
// recalculation of the largest return); goal at most 100 ms per search on
// one core. The usufruct tax split runs on the largest return under its
// will (the partner has the usufruct).
#include <benchmark/benchmark.h>

#include "recalc_fixtures.h"
#include "returndata/calc/optimisation.h"
#include "returndata/calc/recalculation.h"

namespace {

using namespace returndata;

void MaximaalWettelijk(const char* keuze) {
  recalcfix::MaximaleAangifte();
  ReturnData& rd = aangifte();
  rd.AangifteKeuzes.set(Keuze::TestamentJN, "n");
  rd.AangifteTellers.set(Teller::AantalKinderen, 3);
  rd.AangifteKeuzes.set(Keuze::AfvullegaatOptimalisatie, keuze);
  HerberekenAangifte();
}

// Married without community, partner born 1954 with half, one child with
// half and the whole usufruct claim.
void KleinWettelijk(std::int32_t nalatenschap, const char* keuze) {
  recalcfix::LegeAangifte();
  ReturnData& rd = aangifte();
  recalcfix::Partner("01011954", 1, 2);
  rd.AangifteKeuzes.set(Keuze::Huwelijksvoorwaarden, "j");
  rd.AangifteKeuzes.set(Keuze::TestamentJN, "n");
  rd.AangifteTellers.set(Teller::AantalKinderen, 1);
  recalcfix::Bankrekening(1, nalatenschap);
  recalcfix::Verkrijger(1, "b", 1, 2, 1, 1);
  rd.AangifteKeuzes.set(Keuze::AfvullegaatOptimalisatie, keuze);
  HerberekenAangifte();
}

template <class Bouw>
void Zoek(benchmark::State& state, Bouw bouw) {
  for (auto _ : state) {
    state.PauseTiming();
    bouw();
    state.ResumeTiming();
    BerekenAfvullegaat();
    benchmark::DoNotOptimize(aangifte().LegatenLangstlevende.entry(9).get(TLegaatRec::Waarde));
  }
  state.counters["herberekeningen"] = HerberekeningenAfvullegaat();
  state.counters["bedrag"] = aangifte().LegatenLangstlevende.entry(9).get(TLegaatRec::Waarde);
}

void MaximaalVrijstelling(benchmark::State& s) { Zoek(s, [] { MaximaalWettelijk("v"); }); }
void MaximaalTarief(benchmark::State& s) { Zoek(s, [] { MaximaalWettelijk("t"); }); }
void LangsteVrijstelling(benchmark::State& s) { Zoek(s, [] { KleinWettelijk(700000, "v"); }); }
void LangsteTarief(benchmark::State& s) { Zoek(s, [] { KleinWettelijk(1000000, "t"); }); }
BENCHMARK(MaximaalVrijstelling)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MaximaalTarief)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LangsteVrijstelling)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LangsteTarief)->Unit(benchmark::kMillisecond)->Iterations(5);

void BelastingVruchtgebruik(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    recalcfix::MaximaleAangifte();
    aangifte().AangifteKeuzes.set(Keuze::VruchtgebruikOptimalisatie, "b");
    HerberekenAangifte();
    state.ResumeTiming();
    VerdeelBelastingVruchtgebruik();
    benchmark::DoNotOptimize(aangifte().LegatenLangstlevende.entry(10).get(TLegaatRec::Waarde));
  }
  state.counters["rondes"] = RondesVruchtgebruik();
  state.counters["bedrag"] = aangifte().LegatenLangstlevende.entry(10).get(TLegaatRec::Waarde);
}
BENCHMARK(BelastingVruchtgebruik)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
