// All eight documents of a return to PDF through the canvas target, as the
// print dialog's run makes them (each document its own job and file).
//
// The fixture returns of the tests, recalculated first, then printed by the
// print dialog's own run with all eight documents ticked: the realistic
// return (goal: at most 100 ms on two cores) and the largest return (every
// acquirer slot and every estate line in use; reported, no goal). Both
// report their pages and pages per second.
//
// The older maximal return built by the document tests' builder stays as a
// third case: the partner and 199 acquirers with a computation each, 50
// real-estate records, ten enterprises, 40 gifts on paper and 999 collected
// lines over the rubrics.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "aangiftebouwer.h"
#include "erven2021_fixture.h"
#include "platform/messages.h"
#include "print/dialogs/afdrukdiensten.h"
#include "print/dialogs/afdrukomgeving.h"
#include "print/dialogs/afdrukrun.h"
#include "print/dialogs/documenttabel.h"
#include "print/documents/aangifteformulier.h"
#include "print/documents/brieven.h"
#include "print/documents/controle.h"
#include "print/documents/documentstart.h"
#include "print/documents/nalatenschap.h"
#include "print/documents/situatie.h"
#include "print/documents/verkrijgersdocument.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"

using namespace afdruktest;
using returndata::Answer;
using returndata::Ext80;
using returndata::I32;
using returndata::RecordView;
using returndata::ShortStr;

namespace {

QApplication& App() {
  static int argc = 1;
  static char naam[] = "bench_print_pdf";
  static char* argv[] = {naam, nullptr};
  static QApplication app(argc, argv);
  return app;
}

void MaakMaximaal() {
  KleineAangifte();
  OverzichtKleineAangifte();
  auto& rd = returndata::aangifte();
  Keuze(35, "j");
  PartnerVerkrijgerVlag = true;
  for (int r = 1; r <= 37; ++r) {
    Overzicht(0, r - 1, 1000 * r);
    Overzicht(1, r - 1, 2000 * r);
    Overzicht(2, r - 1, 2000 * r);
  }
  for (int n = 1; n <= 50; ++n) {
    RecordView r = OnroerendeZaak(n);
    Adres(r.slice(400, returndata::TAdresRec::kSize), true, "Straat " + std::to_string(n), "1", "1000AA", "Utrecht");
    r.set(I32{603}, 100000 + n);
    r.set(Ext80{593}, 0.25L);
    r.set(ShortStr<60>{1034}, "Utrecht A " + std::to_string(n));
    r.set(I32{651 + 8}, 100000 + n);
  }
  for (int k = 1; k <= 10; ++k) {
    RecordView o = rd.OndernemingTabel.entry(k);
    o.set(I32{8}, 1);
    o.set(ShortStr<40>{843}, "Onderneming " + std::to_string(k));
    for (std::size_t off : {0u, 4u, 16u, 20u, 24u, 32u, 36u, 48u, 52u, 132u, 160u, 164u, 224u}) o.set(I32{off}, 1000 * k);
  }
  for (int n = 1; n <= 40; ++n) {
    RecordView g = rd.SchenkingOpPapierTabel.entry(n);
    g.set(ShortStr<40>{58 + 55}, "Ontvanger " + std::to_string(n));
    g.set(I32{222}, 5000 + n);
    g.set(I32{258}, 5000 + n);
  }
  const std::pair<const char*, int> rubrieken[] = {{"340.00", 398}, {"340.10", 100}, {"350.00", 200},
                                                    {"360.10", 100}, {"360.20", 100}, {"370.10", 99}};
  for (const auto& [rubriek, aantal] : rubrieken)
    for (int i = 1; i <= aantal; ++i) Specificatieregel(rubriek, "Regel " + std::to_string(i), 100 * i, 50 * i, 50 * i);
  // 199 acquirers, each with an inheritance share, a taxable sum and tax.
  for (int k = 1; k <= 199; ++k) {
    RecordView v = Verkrijger(0, k, "Verkrijger " + std::to_string(k), "", "01011990");
    v.set(I32{4134}, 100000 + k);
    v.set(I32{4174}, 100000 + k);
    v.set(I32{4222}, 1000 + k);
    v.set(I32{4198}, 1000 + k);
    v.set(I32{4142}, 1);
  }
}

void PrintTaak(void (*routine)()) {
  AfdrukTaak([routine](int) { routine(); });
}

void BM_AchtDocumentenNaarPdf(benchmark::State& state) {
  App();
  platform::ScopedRecordingMessages berichten;
  HerstelAfdrukLaag();
  HerstelRegelBewerkingen();
  ZetDocumentKolommen();
  ZetStandaardPrinterInstellingen();
  InstalleerAfdrukUitvoer();
  MaakMaximaal();
  const std::filesystem::path map = std::filesystem::temp_directory_path() / "bench_print_pdf";
  std::filesystem::create_directories(map);
  std::uintmax_t bytes = 0;
  int geschreven = 0;
  for (auto _ : state) {
    bytes = 0;
    geschreven = 0;
    int nr = 0;
    const auto naar = [&](auto&& afdruk) {
      const std::filesystem::path pad = map / ("document" + std::to_string(++nr) + ".pdf");
      std::filesystem::remove(pad);
      Doel = 5;
      Bestandsnaam = pad.string();
      afdruk();
      if (!std::filesystem::exists(pad)) return;
      bytes += std::filesystem::file_size(pad);
      ++geschreven;
    };
    naar([] { AfdrukDocAangifte(); });
    naar([] { AfdrukDocNalatenschap(); });
    naar([] { AfdrukDocVerkrijgers(); });
    naar([] { AfdrukDocOverig(); });
    naar([] { AfdrukDocControle(); });
    naar([] { PrintTaak(PrintDocVA); });
    naar([] { AfdrukDocRapport(); });
    naar([] { PrintTaak(PrintDocVerzendaanvulling); });
  }
  // Every document must have reached its file, without a message.
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["documenten"] = geschreven;
  state.counters["meldingen"] = static_cast<double>(berichten.service.calls().size());
  for (const auto& c : berichten.service.calls()) std::fprintf(stderr, "melding: %s\n", c.text.c_str());
  if (geschreven != 8) state.SkipWithError("not every document was written");
  std::filesystem::remove_all(map);
  ZetUitvoerDoel(5, nullptr);
  HerstelAfdrukLaag();
  Wis();
}
BENCHMARK(BM_AchtDocumentenNaarPdf)->Unit(benchmark::kMillisecond);

// The print layer set up as the program sets it up before a run.
void ZetAfdrukOp() {
  App();
  HerstelAfdrukLaag();
  HerstelRegelBewerkingen();
  ZetDocumentKolommen();
  ZetStandaardPrinterInstellingen();
  InstalleerAfdrukUitvoer();
}

// A fixture return copied into the program's return and recalculated.
void LaadEnHerbereken(std::unique_ptr<returndata::ReturnData> (*fixture)()) {
  erven2021fixture::PinKlokEnVersie();
  auto bron = fixture();
  returndata::KopieerOpgeslagenAangifte(*bron, returndata::aangifte());
  HerberekenAangifte();
}

// The print dialog's environment for a run to PDF: the texts area is the
// benchmark's folder, nothing else is asked.
class BenchOmgeving : public TAfdrukOmgeving {
 public:
  std::string teksten;
  std::string TekstenMap() override { return teksten; }
};

// No rich text leaves a run to PDF.
class GeenAflevering : public TRtfAflevering {
 public:
  void ToonInEditor(const std::vector<TRtfDocumentGegevens>&) override {}
  void PrintAlle(const std::vector<TRtfDocumentGegevens>&) override {}
};

// The print dialog's own run (TPrintCheckedItems::Voeruit) with all eight
// documents ticked, to PDF files in the texts area: the whole run is
// measured, from the recalculated return to the files on disk; it reports
// the pages of all documents.
void AchtDocumentenVan(benchmark::State& state, std::unique_ptr<returndata::ReturnData> (*fixture)()) {
  ZetAfdrukOp();
  platform::ScopedRecordingMessages berichten;
  LaadEnHerbereken(fixture);
  if (!HerberekeningGeldig()) {
    state.SkipWithError("the recalculation of the fixture failed");
    return;
  }
  const std::filesystem::path map = std::filesystem::temp_directory_path() / "bench_print_pdf_fixture";
  std::filesystem::remove_all(map);
  std::filesystem::create_directories(map);
  BenchOmgeving omgeving;
  omgeving.teksten = map.string() + "/";
  ZetAfdrukOmgeving(&omgeving);
  ZetAangifteNaam("bench");
  GeenAflevering aflevering;
  TPrintCheckedItems run(aflevering);
  TAfdrukKeuze alle;
  for (const TDocumentRegel& regel : DocumentTabel) alle[regel.Document] = true;
  int paginas = 0;
  int geschreven = 0;
  std::uintmax_t bytes = 0;
  // The first run of a session also loads the fonts in the drawing
  // threads: reported on its own, the rounds measure the runs after it.
  const auto begin = std::chrono::steady_clock::now();
  run.Voeruit(alle, true, false, false);
  const std::chrono::duration<double, std::milli> eerste = std::chrono::steady_clock::now() - begin;
  state.counters["eerste_run_ms"] = eerste.count();
  for (auto _ : state) {
    // The files of the previous round go first: the run would ask before
    // replacing them.
    state.PauseTiming();
    for (const auto& e : std::filesystem::directory_iterator(map)) std::filesystem::remove(e.path());
    state.ResumeTiming();
    const std::vector<TDocumentUitkomst> uitkomst = run.Voeruit(alle, true, false, false);
    state.PauseTiming();
    paginas = 0;
    geschreven = 0;
    bytes = 0;
    for (const TDocumentUitkomst& u : uitkomst) {
      if (!u.Gemaakt) continue;
      paginas += u.Paginas;
      ++geschreven;
      bytes += std::filesystem::file_size(u.Bestand);
    }
    state.ResumeTiming();
  }
  state.counters["paginas"] = paginas;
  state.counters["paginas_per_s"] =
      benchmark::Counter(static_cast<double>(paginas) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["documenten"] = geschreven;
  // One message per run is expected: its own "Bestand(en) zijn geprint".
  state.counters["meldingen"] = static_cast<double>(berichten.service.calls().size());
  for (const auto& c : berichten.service.calls())
    if (c.text.rfind("Bestand(en) zijn geprint", 0) != 0) std::fprintf(stderr, "melding: %s\n", c.text.c_str());
  if (geschreven != static_cast<int>(DocumentTabel.size())) state.SkipWithError("not every document was written");
  ZetAfdrukOmgeving(nullptr);
  ZetAangifteNaam("");
  std::filesystem::remove_all(map);
  ZetUitvoerDoel(5, nullptr);
  HerstelAfdrukLaag();
  StrTypes::LosVasteKlok();
  erven2021fixture::WisRekenresultaten();
}

void BM_RealistischeAangifteNaarPdf(benchmark::State& state) {
  AchtDocumentenVan(state, &erven2021fixture::RealistischeAangifte);
}
// Wall time is the figure (documents may be drawn on several threads); the
// CPU column counts every thread of the process.
BENCHMARK(BM_RealistischeAangifteNaarPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_GrootsteAangifteNaarPdf(benchmark::State& state) {
  AchtDocumentenVan(state, &erven2021fixture::MaximaleAangifte);
}
BENCHMARK(BM_GrootsteAangifteNaarPdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
