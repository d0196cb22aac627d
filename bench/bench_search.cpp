// The incremental text search: one keystroke over 5,000 entries. Goal: at
// most 10 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <deque>
#include <string>

#include "ui/framework/dialogs/zoeklijst.h"
#include "ui/framework/forms/tocrec.h"

namespace {

void BM_ZoekToets(benchmark::State& state) {
  std::deque<TTocRec> paginas(100);
  ZylForms::TZoekLijst lijst;
  const char* woorden[] = {"aangifte", "erfbelasting", "verkrijger", "woning", "effecten",
                           "schuld", "legaat", "partner", "kind", "vrijstelling"};
  // The last two digits of i pick the two words, so each ordered pair occurs 50 times: i = 30,
  // 130, 230 and so on give "Tekst aangifte woning nummer ...".
  for (int i = 0; i < 5000; ++i) {
    TTocRec& p = paginas[i % 100];
    p.Pad = "\\Scherm" + std::to_string(i % 7) + "\\Pagina" + std::to_string(i % 100);
    lijst.VoegSchermTekstToe(std::string("Tekst ") + woorden[i % 10] + " " + woorden[(i / 10) % 10] +
                                 " nummer " + std::to_string(i),
                             p, nullptr);
  }
  // Filling and sorting stay outside the timed loop, so only the search itself is measured.
  lijst.Sorteer();
  for (auto _ : state) {
    // The second word is cut short, as halfway through typing "woning".
    auto rijen = lijst.Zoek("aangifte woni");
    benchmark::DoNotOptimize(rijen);
  }
}
BENCHMARK(BM_ZoekToets)->Unit(benchmark::kMillisecond);

}  // namespace
