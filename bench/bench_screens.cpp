// One cell leave on page 0 of the personal-data screen over the realistic
// return: the store, the whole recalculation, the reload of every bound
// control and the page's texts. Goal: at most 30 ms median.
//
// The update cycle a cell leave on page 6 of the totals screen runs over
// the realistic return: the whole recalculation, the refusal difference
// (the return recalculated under both refusal choices), the reload and the
// texts. Goal: at most 40 ms median.
//
// The update cycle a cell leave starts on every page of the personal-data,
// estate, totals and other-questions screens over the realistic return:
// the recalculation, the reload of every bound control, the page's texts
// and the relayout of the page. Goal: under 16 ms median on every page.
//
// The acquirers over the maximal return (199 acquirers in use):
// - opening the acquirer dialog (create, build its first page, bind,
//   recalculate, show): at most 50 ms median;
// - one step to the next acquirer ("bVolgende"): at most 40 ms median;
// - rebuilding the acquirers list of 199 lines: at most 5 ms median;
// - opening the partner dialog (create, build its first page, recalculate,
//   bind and show page 0): at most 50 ms median;
// - the first visit of a page (built then, bound, shown): the dialog
//   opened and every page visited once, reported per page.
#include <benchmark/benchmark.h>

#include "bench/qtbench.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

#include "erven2021_fixture.h"
#include "foundation/formservices.h"
#include "platform/messages.h"
#include "returndata/records/returnfile.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/partner/echtdlg.h"
#include "ui/screens/bezit/bezitrecords.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/overig/overig.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/totalen/totalen.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"

namespace {

QApplication& App() { return benchqt::App("bench_screens"); }

void Wacht() { benchqt::Wacht(); }

// A screen in a plain main window over the realistic return, shown on the
// given page; everything is taken down again at the end.
template <class Scherm>
struct SchermOmgeving {
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TZylHoofdForm> venster;
  std::unique_ptr<Scherm> scherm;
  explicit SchermOmgeving(int pagina) {
    App();
    auto fixture = erven2021fixture::RealistischeAangifte();
    venster.reset(MaakForm<TZylHoofdForm>());
    ::HoofdForm = venster.get();
    scherm.reset(MaakForm<Scherm>());
    venster->ZetHuidigeSubForm(scherm.get());
    HuidigBestand.clear();
    scherm->InitSubForm(nullptr);
    returndata::KopieerOpgeslagenAangifte(*fixture, returndata::aangifte());
    scherm->StartOpPagina(pagina);
    QWidget* w = scherm->window();
    w->resize(1200, 900);
    w->show();
    w->activateWindow();
    Wacht();
  }
  ~SchermOmgeving() {
    venster->ZetHuidigeSubForm(nullptr);
    scherm.reset();
    ::HoofdForm = nullptr;
    venster.reset();
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
  }
};

void BM_CelVerlatenPagina0(benchmark::State& state) {
  SchermOmgeving<TfPersonalia> o(0);
  auto& scherm = o.scherm;
  auto* grid = scherm->findChild<TKolomGrid*>("kgVoorlettersOverl");
  const char* const waarden[] = {"A.B.", "C.D."};
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grid->setFocus(Qt::OtherFocusReason);
    Wacht();
    grid->FocusCell(0, 0, true);
    Wacht();
    QLineEdit* e = grid->InplaceEditor();
    e->setText(waarden[i++ % 2]);
    state.ResumeTiming();
    // The leave: store, recalculation, reload and texts run inside it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(e, &tab);
    state.PauseTiming();
    const std::string opgeslagen =
        returndata::aangifte().Persoon(1).get(returndata::TPersoonRec::Voorletters);
    if (opgeslagen != waarden[(i - 1) % 2]) {
      state.SkipWithError("de cel werd niet opgeslagen");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CelVerlatenPagina0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CelVerlatenTotalenPagina6(benchmark::State& state) {
  SchermOmgeving<TfTotalen> o(6);
  auto& scherm = o.scherm;
  if (scherm->HuidigePagina() != 6) {
    state.SkipWithError("pagina 6 werd niet getoond");
    return;
  }
  for (auto _ : state) {
    // Page 6 holds only shown amounts: the cycle a changed cell starts.
    scherm->UpdateStatus = TZylBasisForm::usRust;
    UpdateNodig = true;
    scherm->VerversNaWijziging();
    Wacht();
  }
}
BENCHMARK(BM_CelVerlatenTotalenPagina6)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A plain main window over the maximal return; the current acquirer is
// kept by the acquirers' default services.
struct MaximaleOmgeving {
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TZylHoofdForm> venster;
  MaximaleOmgeving() {
    App();
    auto fixture = erven2021fixture::MaximaleAangifte();
    returndata::KopieerOpgeslagenAangifte(*fixture, returndata::aangifte());
    HuidigBestand.clear();
    venster.reset(MaakForm<TZylHoofdForm>());
    ::HoofdForm = venster.get();
    verkrijgers::ZetVerkrijgersHoofd(nullptr);
    verkrijgers::VerkrijgersHoofd().ZetVerkrijgerGroep(0);
    verkrijgers::VerkrijgersHoofd().ZetVerkrijgerNummer(1);
  }
  ~MaximaleOmgeving() {
    ::HoofdForm = nullptr;
    venster.reset();
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
  }
};

// Creating, building and showing a paged dialog over the maximal return,
// which must open on its first page.
// Closes a measured dialog and empties the binding list it filled.
template <class Dialoog>
void SluitDialoog(std::unique_ptr<Dialoog>& dlg) {
  dlg->hide();
  dlg.reset();
  wtAlg32::Varlijst->MaakLeeg();
  Wacht();
}

template <class Dialoog>
void DialoogOpenen(benchmark::State& state) {
  MaximaleOmgeving o;
  for (auto _ : state) {
    auto dlg = std::make_unique<Dialoog>(o.venster.get());
    dlg->Bouw();
    dlg->resize(1100, 850);
    dlg->show();
    Wacht();
    state.PauseTiming();
    if (dlg->Pagina() != 0) {
      state.SkipWithError("de dialoog opende niet op pagina 0");
      break;
    }
    SluitDialoog(dlg);
    state.ResumeTiming();
  }
}

void BM_VerkrijgerDialoogOpenen(benchmark::State& state) { DialoogOpenen<TErfVerkDlg>(state); }
BENCHMARK(BM_VerkrijgerDialoogOpenen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_VolgendeVerkrijger(benchmark::State& state) {
  MaximaleOmgeving o;
  auto dlg = std::make_unique<TErfVerkDlg>(o.venster.get());
  dlg->Bouw();
  dlg->resize(1100, 850);
  dlg->show();
  Wacht();
  verkrijgers::IVerkrijgersHoofd& h = verkrijgers::VerkrijgersHoofd();
  for (auto _ : state) {
    state.PauseTiming();
    if (h.VerkrijgerNummer() >= 198) {
      h.ZetVerkrijgerNummer(1);
      dlg->InitVarList();
    }
    const int voor = h.VerkrijgerNummer();
    state.ResumeTiming();
    dlg->bVolgendeClick();
    Wacht();
    state.PauseTiming();
    if (h.VerkrijgerNummer() != voor + 1) {
      state.SkipWithError("de stap naar de volgende verkrijger bleef uit");
      break;
    }
    state.ResumeTiming();
  }
  dlg->hide();
  dlg.reset();
}
BENCHMARK(BM_VolgendeVerkrijger)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_VerkrijgersLijst199(benchmark::State& state) {
  MaximaleOmgeving o;
  std::unique_ptr<TfVerkrijgers> scherm(MaakForm<TfVerkrijgers>());
  o.venster->ZetHuidigeSubForm(scherm.get());
  scherm->InitSubForm(nullptr);
  scherm->StartOpPagina(0);
  scherm->resize(1000, 700);
  scherm->show();
  Wacht();
  for (auto _ : state) {
    scherm->VerversTeksten();
    state.PauseTiming();
    if (scherm->BoxVerkrijgers()->count() < 199) {
      state.SkipWithError("de lijst heeft geen 199 regels");
      break;
    }
    state.ResumeTiming();
  }
  o.venster->ZetHuidigeSubForm(nullptr);
  scherm.reset();
}
BENCHMARK(BM_VerkrijgersLijst199)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PartnerDialoogOpenen(benchmark::State& state) { DialoogOpenen<TfEchtDlg>(state); }
BENCHMARK(BM_PartnerDialoogOpenen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The rubric of the estate screen that shows a page kind: its first rubric
// in the table.
int RubriekVanSoort(int soort) {
  for (std::size_t i = 0; i < returndata::RubriekTabel.size(); ++i)
    if (returndata::RubriekTabel[i].Pagina == soort) return static_cast<int>(i) + 1;
  return 0;
}

template <class Scherm>
void UpdateCyclusOpPagina(benchmark::State& state, int pagina, int rubriekSoort) {
  SchermOmgeving<Scherm> o(rubriekSoort >= 0 ? 0 : pagina);
  auto& scherm = o.scherm;
  if constexpr (std::is_same_v<Scherm, TfBezit>) {
    const int rubriek = RubriekVanSoort(rubriekSoort);
    if (rubriek == 0) {
      state.SkipWithError("geen rubriek van deze soort");
      return;
    }
    scherm->GaNaarRubriek(rubriek);
    Wacht();
  }
  for (auto _ : state) {
    scherm->UpdateStatus = TZylBasisForm::usRust;
    UpdateNodig = true;
    GegevensGewijzigd = true;
    scherm->VerversNaWijziging();
    Wacht();
  }
}

// One benchmark per page, named by screen and page.
const bool kPaginaBenchmarks = [] {
  auto voeg = [](const std::string& naam, auto functie) {
    benchmark::RegisterBenchmark(("BM_UpdateCyclus/" + naam).c_str(), functie)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  };
  for (int p = 0; p < 5; ++p)
    voeg("Personalia/" + std::to_string(p),
         [p](benchmark::State& s) { UpdateCyclusOpPagina<TfPersonalia>(s, p, -1); });
  for (int soort = 0; soort < bezit::kAantalPaginaSoorten; ++soort)
    voeg("Bezit/" + std::string(bezit::PaginaNaam(soort)),
         [soort](benchmark::State& s) { UpdateCyclusOpPagina<TfBezit>(s, 0, soort); });
  for (int p = 0; p < 8; ++p)
    voeg("Totalen/" + std::to_string(p), [p](benchmark::State& s) { UpdateCyclusOpPagina<TfTotalen>(s, p, -1); });
  for (int p = 0; p < 5; ++p)
    voeg("Overig/" + std::to_string(p), [p](benchmark::State& s) { UpdateCyclusOpPagina<TfOverig>(s, p, -1); });
  return true;
}();

// Opening a paged dialog and visiting each of its pages once, by its tab;
// the time is per page visited.
template <class Dialoog>
void AllePaginasEersteKeer(benchmark::State& state) {
  MaximaleOmgeving o;
  int paginas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto dlg = std::make_unique<Dialoog>(o.venster.get());
    dlg->Bouw();
    dlg->show();
    Wacht();
    state.ResumeTiming();
    for (int p = 1; p < dlg->AantalPaginas(); ++p) {
      dlg->TabSetChange(p);
      Wacht();
    }
    state.PauseTiming();
    paginas = dlg->AantalPaginas() - 1;
    if (dlg->Pagina() != paginas) {
      state.SkipWithError("de laatste pagina werd niet bereikt");
      break;
    }
    SluitDialoog(dlg);
    state.ResumeTiming();
  }
  // Seconds per (pages / 1000): milliseconds per page.
  state.counters["per_pagina_ms"] = benchmark::Counter(
      static_cast<double>(paginas) / 1000.0,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_VerkrijgerPaginasEersteKeer(benchmark::State& state) { AllePaginasEersteKeer<TErfVerkDlg>(state); }
BENCHMARK(BM_VerkrijgerPaginasEersteKeer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
void BM_PartnerPaginasEersteKeer(benchmark::State& state) { AllePaginasEersteKeer<TfEchtDlg>(state); }
BENCHMARK(BM_PartnerPaginasEersteKeer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return benchqt::Hoofd(argc, argv); }
