// Pasting a 50 x 10 block into a bound column grid: every cell checked,
// stored in its variable and shown, one update cycle. Goal: at most 100 ms.
#include <benchmark/benchmark.h>

#include "bench/qtbench.h"

#include <QApplication>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/valuekinds.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"

namespace {

QApplication& App() { return benchqt::App("bench_grid_plakken"); }

void BM_PlakBlok50x10(benchmark::State& state) {
  App();
  constexpr int rijen = 50, kolommen = 10;
  static std::array<std::int32_t, rijen * kolommen> waarden{};
  QWidget w;
  auto* g = new TKolomGrid(&w);
  g->SetKolomCount(kolommen);
  g->SetRijCount(rijen);
  for (int k = 0; k < kolommen; ++k) g->Kolom(k).SetValidatie(valInt);
  g->Loaded();
  w.show();
  wtAlg32::Varlijst->MaakLeeg();
  for (int r = 0; r < rijen; ++r)
    for (int k = 0; k < kolommen; ++k)
      wtAlg32::KoppelKolomGridInteger(k, r, g, wtAlg32::TVariabele::Van(waarden[static_cast<std::size_t>(r * kolommen + k)]));
  std::string tekst;
  int ronde = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++ronde;
    tekst.clear();
    for (int r = 0; r < rijen; ++r) {
      for (int k = 0; k < kolommen; ++k) {
        if (k) tekst += '\t';
        tekst += std::to_string((r * kolommen + k) * 7 + ronde);
      }
      tekst += "\r\n";
    }
    g->FocusCell(0, 0, true);
    state.ResumeTiming();
    g->PlakTekst(tekst, true);
  }
  if (waarden[499] != 499 * 7 + ronde) state.SkipWithError("the values did not reach their variables");
  wtAlg32::Varlijst->MaakLeeg();
}
BENCHMARK(BM_PlakBlok50x10)->Unit(benchmark::kMillisecond);

}  // namespace

// The application ends before the program's static objects go.
int main(int argc, char** argv) { return benchqt::Hoofd(argc, argv); }
