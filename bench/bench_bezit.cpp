// The estate screen over the maximal return (every acquirer slot and every
// specificatieregel in use), offscreen, under a small main window.
// Goals: a cell leave on a record page (all pages bound) at most 40 ms
// median; on a rubric holding 1,000 lines at most 150 ms.
#include <benchmark/benchmark.h>

#include "bench/qtbench.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "erven2021_fixture.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/bezit/bezitrecords.h"
#include "../tests/ui/screens/bezit/bezithoofd.h"

namespace {

// Times leaving an edited cell on the estate screen, driven by key events sent to the widgets.
// Scherm loads the largest return into the global return and opens the screen over it, outside the
// timing; Verlaat, the whole of each timed round, types a value and tabs out. After its loop each
// benchmark reads the last value back from the global return, so a cell that did not store it
// gives an error instead of a time.
QApplication& App() { return benchqt::App("bench_bezit"); }

void Wacht() { benchqt::Wacht(); }

struct Scherm {
  QApplication& app = App();
  std::unique_ptr<BezitHoofd> hoofd;
  TfBezit* bezit = nullptr;
  explicit Scherm(bool eenRubriek) {
    auto maximaal = erven2021fixture::MaximaleAangifte();
    returndata::AangifteUitBytes(returndata::AangifteNaarBytes(*maximaal), false, returndata::aangifte());
    auto& rd = returndata::aangifte();
    if (eenRubriek)
      for (int i = 1; i <= 1000; ++i) {
        rd.SpecificatieRegels.regel(i).set(returndata::TSpecRegelRec::InGebruik, 1);
        rd.SpecificatieRegels.regel(i).set(returndata::TSpecRegelRec::Rubriekcode, "370.10");
        rd.SpecificatieRegels.regel(i).set(returndata::TSpecRegelRec::Omschrijving, "regel " + std::to_string(i));
      }
    HerberekenAangifte();
    hoofd.reset(MaakForm<BezitHoofd>());
    hoofd->BouwZyl();
    hoofd->show();
    hoofd->activateWindow();
    (void)QTest::qWaitForWindowActive(hoofd.get());
    hoofd->StartSubForm("Bezit", "", 0);
    bezit = hoofd->Bezit();
    Wacht();
  }
  // Types the value into the cell and leaves it with Tab.
  void Verlaat(TKolomGrid* grid, int kolom, int rij, const std::string& waarde) {
    grid->setFocus(Qt::OtherFocusReason);
    Wacht();
    // rij counts from 0 below the fixed rows: with one fixed row, rij 500 is grid row 501. The Tab
    // of the round before may have moved the current cell, so it is set again when it differs.
    if (grid->Col() != kolom || grid->Row() != rij + grid->FixedRows()) {
      grid->FocusCell(kolom, rij + grid->FixedRows(), true);
      Wacht();
    }
    QWidget* doel = grid->InplaceEditor() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid;
    if (auto* e = qobject_cast<QLineEdit*>(doel)) {
      // Emptied first, or the typed digits could join the old number.
      e->selectAll();
      QTest::keyClick(e, Qt::Key_Delete);
    }
    QTest::keyClicks(doel, QString::fromStdString(waarde));
    // Typing can move the focus, for instance to an editor that opens, so Tab goes to the widget
    // that has it now.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : doel, Qt::Key_Tab);
    Wacht();
  }
};

// Counts from 1: the table's first entry gives 1, as does a code that is not found.
int RubriekNummer(const char* code) {
  for (std::size_t i = 0; i < returndata::RubriekTabel.size(); ++i)
    if (returndata::RubriekTabel[i].Code == code) return static_cast<int>(i) + 1;
  return 1;
}

void CelOpRecordPagina(benchmark::State& state) {
  Scherm s(false);
  s.bezit->GaNaarRubriek(RubriekNummer("610.00"));
  Wacht();
  auto* grid = s.bezit->Pagina(bezit::kHypotheken)->findChild<TKolomGrid*>("kgHypotheekStand");
  int n = 0;
  // The value differs from the round before, so each leave has a change to store: 1001 first, 1020
  // after 20 rounds.
  for (auto _ : state) s.Verlaat(grid, 0, 0, std::to_string(1000 + (++n % 50)));
  const auto& rd = returndata::aangifte();
  if (rd.HypotheekTabel.entry(rd.HuidigHypotheekNummer).get(returndata::THypotheekRec::Stand) != 1000 + n % 50)
    state.SkipWithError("the cell did not store its value");
}
BENCHMARK(CelOpRecordPagina)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly();

void CelInRubriekVanDuizendRegels(benchmark::State& state) {
  Scherm s(true);
  s.bezit->GaNaarRubriek(RubriekNummer("370.10"));
  Wacht();
  int n = 0;
  for (auto _ : state) s.Verlaat(s.bezit->KgCommon(), 1, 500, std::to_string(1000 + (++n % 50)));
  // The screen's own list tells which line is behind grid row 500.
  const int regel = s.bezit->GridRegels().at(500);
  if (returndata::aangifte().SpecificatieRegels.regel(regel).get(returndata::TSpecRegelRec::Bedrag) != 1000 + n % 50)
    state.SkipWithError("the cell did not store its value");
}
BENCHMARK(CelInRubriekVanDuizendRegels)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) { return benchqt::Hoofd(argc, argv); }
