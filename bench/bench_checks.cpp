// The return checks on the largest return before sending (mode 2): every
// rule group over 398 acquirer records and the collected lists. Goal: at
// most 10 ms per run.
#include <benchmark/benchmark.h>

#include <string>

#include "returndata/calc/calchelpers.h"
#include "tests/support/clean_return.h"
#include "ui/screens/checks/checkengine.h"

namespace {

// The maximal fixture gives every acquirer the same citizen service number,
// so the duplicate-number rule would report each of the 398 persons against
// every earlier one (tens of thousands of findings no real return has). A
// real return of this size has a distinct valid number per person.
void GeefElkeVerkrijgerEenEigenBSN(returndata::ReturnData& rd) {
  using namespace returndata;
  long nummer = 100000000;
  for (int groep = 0; groep <= 1; ++groep) {
    for (int slot = 1; slot <= 199; ++slot) {
      std::string bsn;
      do bsn = std::to_string(++nummer);
      while (!BSNOk(bsn));
      rd.Verkrijger(groep, slot).sub(TVerkrijgerRec::Persoon).set(TPersoonRec::BSN, bsn);
    }
  }
}

}  // namespace

static void BM_ControleerMaximaleAangifte(benchmark::State& state) {
  returndata::ReturnData& rd = checksfixture::maximaleAangifte();
  GeefElkeVerkrijgerEenEigenBSN(rd);
  for (auto _ : state) {
    checks::Uitkomst u = checks::Controleer(rd, checks::Modus::VoorVerzenden, "20092021");
    benchmark::DoNotOptimize(u.meldingen.data());
  }
  state.counters["meldingen"] =
      static_cast<double>(checks::Controleer(rd, checks::Modus::VoorVerzenden, "20092021").meldingen.size());
}
BENCHMARK(BM_ControleerMaximaleAangifte)->Unit(benchmark::kMillisecond);
