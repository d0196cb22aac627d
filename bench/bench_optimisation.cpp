// The two searches. On the largest return (the partner counting, all 199 x 2
// acquirer records filled, 1,000 specificatieregels) under a statutory
// division the partner's acquisition is usually already above the exemption
// and at the children's rate, so the fill-up legacy searches end after one
// or two recalculations. The worst cases are the largest return whose
// tariff search climbs through every step size (a partner without a birth
// date and a share of 1/400 or 1/1000: some 40 recalculations of the
// largest return) and the small statutory divisions, which climb the same
// way on a small return. Goal: at most 100 ms per search (median) on one
// core. The usufruct tax split runs on the largest return under its will
// (the partner has the usufruct).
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

// The largest return under the statutory division whose tariff search
// climbs all the way: the partner without a birth date (so no usufruct
// value holds the children's share down) and with a tiny share, so the
// child's rate stays above the partner's until the legacy is large; some
// 40 recalculations of the largest return.
void MaximaalKlimmend(std::int32_t noemer) {
  MaximaalWettelijk("t");
  ReturnData& rd = aangifte();
  rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Geboortedatum, "");
  rd.AangifteTellers.set(116, 1);
  rd.AangifteTellers.set(117, noemer);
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
void MaximaalKlimmend400(benchmark::State& s) { Zoek(s, [] { MaximaalKlimmend(400); }); }
void MaximaalKlimmend1000(benchmark::State& s) { Zoek(s, [] { MaximaalKlimmend(1000); }); }
BENCHMARK(MaximaalKlimmend400)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(MaximaalKlimmend1000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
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
