// The reference-work reader on a large title: a 300-page stored document
// with 1,000 outline items (three levels) is unscrambled, loaded and its
// outline tree built, offscreen.
// Goal: at most 500 ms median per document.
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
    const std::string ini = wtAlg32::GetAlleGebruikersIniNaam();
    std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
    std::ofstream(ini) << "[ERF2021]\r\nTitel=Erfbelasting\r\nDatabestand=" << stored << "\r\n";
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

}  // namespace

// The application ends before the program's static objects go.
int main(int argc, char** argv) { return benchqt::Hoofd(argc, argv); }
