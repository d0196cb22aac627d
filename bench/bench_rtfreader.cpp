// Reading the rich text of the largest document of a maximal return into
// the editor: the reader plus the adapter to the text document (the goal
// is at most 300 ms). The document is the per-acquirer computation's
// shape written by the line-print layer: for each of the 398 acquirer
// slots one page with its header, names, shaded amounts and rules.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "print/dialogs/rtfqtdocument.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/regelbewerkingen.h"
#include "print/output/rtflezer.h"

namespace {

void ZorgVoorApplicatie() {
  static int argc = 1;
  static char naam[] = "bench_rtfreader";
  static char* argv[] = {naam, nullptr};
  if (!QCoreApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
  }
}

const std::string& Document() {
  static const std::string rtf = [] {
    const std::filesystem::path pad =
        std::filesystem::temp_directory_path() / ("bench-rtfreader-" + std::to_string(::getpid()) + ".rtf");
    ZetStandaardPrinterInstellingen();
    PasPrinterInstellingenToe();
    Doel = 4;
    Bestandsnaam = pad.string();
    WisKopRegels();
    VoegKopRegelToe("Aangifte erfbelasting 2021 - berekening per verkrijger");
    VoegKopRegelToe(std::string(60, ' ') + "Blad: ###");
    AfdrukTaak([](int) {
      for (int n = 1; n <= 398; ++n) {
        PrintRegel("Verkrijger " + std::to_string(n));
        for (int r = 0; r < 12; ++r) {
          PrintTweeKolommen("Naam", "Verkrijger met een lange naam " + std::to_string(n), 20);
          PrintTekstGemarkeerdBedrag("Verkrijging", 55, 1234567LL * r + n);
          PrintTekstGemarkeerdBedrag("Vrijstelling", 55, 21282);
        }
        PrintRegel(LijnRegel());
        PrintTekstGemarkeerdBedrag("Verschuldigde belasting", 55, 987654);
        PrintBufferEnSluitPagina();
      }
      PrintBuffer();
    });
    std::ifstream in(pad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::filesystem::remove(pad);
    return s.str();
  }();
  return rtf;
}

void BM_LeesEnToonDocument(benchmark::State& state) {
  ZorgVoorApplicatie();
  const std::string& rtf = Document();
  if (rtf.size() < 100000) {
    state.SkipWithError("the document was not written");
    return;
  }
  for (auto _ : state) {
    const TRtfDocument model = LeesRtf(rtf);
    QTextDocument doc;
    VulQTextDocument(model, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  state.counters["bytes"] = static_cast<double>(rtf.size());
}
BENCHMARK(BM_LeesEnToonDocument)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_LeesDocument(benchmark::State& state) {
  const std::string& rtf = Document();
  for (auto _ : state) benchmark::DoNotOptimize(LeesRtf(rtf).Alineas.size());
}
BENCHMARK(BM_LeesDocument)->Unit(benchmark::kMillisecond);

}  // namespace
