// The reference-work reader on a large title: a 300-page stored document
// with 1,000 outline items (three levels) is unscrambled, loaded and its
// outline tree built, offscreen.
// Goal: at most 500 ms median per document.
// And a 500-page stored document with 1,000 outline items and 500 named
// destinations: opened and shown at a named destination in its middle, the
// names in the name tree only (arg 0), or in the tree beside a dictionary
// that lacks the name (arg 1: the lookup lists both).
// Goal: within the 300-page document's time.
#include <benchmark/benchmark.h>

#include "bench/qtbench.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/settingsfolder.h"
#include "minipdf.h"
#include "tempdir.h"
#include "ui/screens/reference/pdfreaderdlg.h"
#include "ui/screens/reference/zylscrambler.h"

namespace {

struct Omgeving {
  TempDir tmp;
  std::string stored;
  std::string ini;
  Omgeving() {
    // The shared settings file lives in the benchmark's own folders.
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "HOME"}) {
      const std::string map = tmp.file(var);
      std::filesystem::create_directories(map);
      ::setenv(var, map.c_str(), 1);
    }
    benchqt::App("bench_pdfreader");
    std::vector<std::vector<std::string>> paginas(300);
    for (int p = 0; p < 300; ++p)
      paginas[std::size_t(p)] = {"Pagina " + std::to_string(p + 1), "Erfbelasting en schenkbelasting",
                                 "Vrijstellingen, tarieven en waardering", "zoekwoord " + std::to_string(p)};
    std::vector<minipdf::Item> items;
    for (int i = 0; i < 1000; ++i) {
      // A chapter every 20 items, sections of 4 subsections.
      const int niveau = i % 20 == 0 ? 0 : (i % 5 == 1 ? 1 : 2);
      items.push_back({niveau, "Onderwerp " + std::to_string(i) + " \xE2\x80\x93 toelichting", (i * 3) % 300});
    }
    stored = tmp.file("groot.zyl");
    TZylScrambler::WriteFile(stored, minipdf::Maak(paginas, items), 4096, 61);
    ini = wtAlg32::GetAlleGebruikersIniNaam();
    std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
    std::ofstream(ini) << "[ERF2021]\r\nTitel=Erfbelasting\r\nDatabestand=" << stored << "\r\n"
                       << "[NAM2021]\r\nTitel=Namen\r\nDatabestand=" << Namen(false) << "\r\n"
                       << "[NAD2021]\r\nTitel=Namen\r\nDatabestand=" << Namen(true) << "\r\n";
  }

  // 500 pages, 1,000 outline items, a destination "Onderwerp n" on every page.
  std::string Namen(bool metDictionary) {
    std::vector<std::vector<std::string>> paginas(500);
    for (int p = 0; p < 500; ++p)
      paginas[std::size_t(p)] = {"Pagina " + std::to_string(p + 1), "Erfbelasting en schenkbelasting",
                                 "Vrijstellingen, tarieven en waardering", "zoekwoord " + std::to_string(p)};
    std::vector<minipdf::Item> items;
    for (int i = 0; i < 1000; ++i) {
      const int niveau = i % 20 == 0 ? 0 : (i % 5 == 1 ? 1 : 2);
      items.push_back({niveau, "Hoofdstuk " + std::to_string(i), i / 2, 100});
    }
    minipdf::Opties o;
    for (int p = 0; p < 500; ++p) o.namen.push_back({"Onderwerp " + std::to_string(p), p, 150});
    if (metDictionary) o.dests = {{"Voorwoord", 0, 0}};
    const std::string pad = tmp.file(metDictionary ? "namen-beide.zyl" : "namen.zyl");
    TZylScrambler::WriteFile(pad, minipdf::Maak(paginas, items, o), 4096, 61);
    return pad;
  }
};

Omgeving& Env() {
  static Omgeving omg;
  return omg;
}

void LaadGrootDocument(benchmark::State& state) {
  Env();
  int items = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto dlg = std::make_unique<TPDFReaderDlg>(nullptr);
    state.ResumeTiming();
    if (!dlg->ShowDocument("ERF2021", "Onderwerp 999 \xE2\x80\x93 toelichting")) state.SkipWithError("niet geladen");
    items = 0;
    for (QTreeWidgetItemIterator it(dlg->Tree()); *it; ++it) ++items;
    state.PauseTiming();
    dlg.reset();
    state.ResumeTiming();
  }
  state.counters["outline_items"] = items;
}
BENCHMARK(LaadGrootDocument)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();

void BenoemdeBestemming(benchmark::State& state) {
  Env();
  const char* sleutel = state.range(0) ? "NAD2021" : "NAM2021";
  int pagina = -1;
  for (auto _ : state) {
    state.PauseTiming();
    auto dlg = std::make_unique<TPDFReaderDlg>(nullptr);
    state.ResumeTiming();
    if (!dlg->ShowDocument(sleutel, "Onderwerp 250")) state.SkipWithError("niet geladen");
    pagina = dlg->Viewer() ? dlg->Viewer()->CurrentPage() : -1;
    state.PauseTiming();
    dlg.reset();
    state.ResumeTiming();
  }
  // 250 once the name is found (0: the first page).
  state.counters["pagina"] = pagina;
}
BENCHMARK(BenoemdeBestemming)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

// The application ends before the program's static objects go.
int main(int argc, char** argv) { return benchqt::Hoofd(argc, argv); }
