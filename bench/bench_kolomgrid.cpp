// The reload the screens run after every input: ToonAlleVariabelen over
// 1,000 bound cells (ten grids of 10 x 10 positive numbers, offscreen).
// Goals: at most 20 ms per reload; at most 25 ms for a leave that stores one
// cell and, through the form's update cycle, reloads them all.
#include <benchmark/benchmark.h>

#include "bench/qtbench.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/formservices.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"

namespace {

QApplication& App() { return benchqt::App("bench_kolomgrid"); }

// A current form whose update cycle reloads every bound control.
struct HerlaadForm : ZylForms::IZylForm {
  long meldingen = 0;
  void SendMessage(int msg, std::intptr_t, std::intptr_t) override {
    if (msg != 1428) return;
    ++meldingen;
    wtAlg32::ToonAlleVariabelen(true);
  }
  void PostMessage(int, std::intptr_t, std::intptr_t) override {}
};

struct TienGridden {
  QApplication& app = App();  // before any widget
  HerlaadForm herlaad;
  ZylForms::IZylForm* oud = HuidigForm;
  QWidget form;
  std::vector<TKolomGrid*> gridden;
  std::vector<std::int32_t> waarden = std::vector<std::int32_t>(1000);

  TienGridden() {
    HuidigForm = &herlaad;
    MeldWijzigingen = true;
    wtAlg32::Varlijst->MaakLeeg();
    form.resize(1200, 900);
    for (int g = 0; g < 10; ++g) {
      auto* grid = new TKolomGrid(&form);
      grid->SetKolomCount(10);
      grid->SetRijCount(10);
      for (int k = 0; k < 10; ++k) grid->Kolom(k).SetValidatie(valPosInt);
      grid->Loaded();
      grid->move(10 + (g % 2) * 600, 10 + (g / 2) * 170);
      for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 10; ++k) {
          std::int32_t& v = waarden[static_cast<std::size_t>(g * 100 + r * 10 + k)];
          v = 1000 * g + 10 * r + k;
          wtAlg32::KoppelKolomGridInteger(k, r, grid, wtAlg32::TVariabele::Van(v));
        }
      gridden.push_back(grid);
    }
    wtAlg32::Varlijst->HernummerTabVolgorde();
    form.show();
    form.activateWindow();
    QApplication::processEvents();
  }
  ~TienGridden() {
    wtAlg32::Varlijst->MaakLeeg();
    HuidigForm = oud;
  }
};

void HerlaadDuizendCellen(benchmark::State& state) {
  TienGridden t;
  for (auto _ : state) wtAlg32::ToonAlleVariabelen(true);
  state.counters["cellen"] = static_cast<double>(t.waarden.size());
}
BENCHMARK(HerlaadDuizendCellen)->Unit(benchmark::kMillisecond);

void VerlatenMetOpslaanEnHerladen(benchmark::State& state) {
  TienGridden t;
  TKolomGrid* grid = t.gridden[4];
  grid->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  std::int32_t n = 500000;
  for (auto _ : state) {
    TZylInplaceEdit* editor = grid->InplaceEditor();
    editor->setText(QString::number(++n));
    // Tab leaves the cell: the check, the store, the update cycle's reload.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(editor, &tab);
    if (grid->Col() == 9 && grid->Row() == 9) {
      state.PauseTiming();
      grid->GaNaarCel(0, 0);
      state.ResumeTiming();
    }
  }
  state.counters["cellen"] = static_cast<double>(t.waarden.size());
  // 1 when every leave stored its cell and ran the reload.
  state.counters["opslagen_per_ronde"] =
      static_cast<double>(t.herlaad.meldingen) / static_cast<double>(state.iterations());
}
BENCHMARK(VerlatenMetOpslaanEnHerladen)->Unit(benchmark::kMillisecond);

}  // namespace

// The application ends before the program's static objects go.
int main(int argc, char** argv) { return benchqt::Hoofd(argc, argv); }
