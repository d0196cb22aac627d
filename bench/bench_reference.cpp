// Part of the program's start: the reference work's titles from 20 link
// files of 5,000 records each plus one topic list (goal: at most 50 ms
// together), and the bookmark menu filled from 2,000 bookmarks (goal: at
// most 50 ms), offscreen.
#include <benchmark/benchmark.h>

#include <QMenu>
#include <filesystem>

#include "bench/qtbench.h"
#include "tests/support/brq_encoder.h"
#include "tests/support/tempdir.h"
#include "tests/support/testfiles.h"
#include "ui/screens/reference/core/karvelontitles.h"
#include "ui/screens/reference/core/topiclist.h"
#include "ui/screens/tools/bladwijzers/bookmarkdlg.h"

namespace {

// 20 titles of 5,000 topics; every 50th topic belongs to the page
// "Overledene" of this program.
struct Installatie {
  TempDir tmp;
  Installatie() {
    testfiles::schrijf(tmp.file("bin/Boedix2021"), "");
    for (int t = 0; t < 20; ++t) {
      brq::Bestand b;
      b.Code = "T" + std::to_string(10 + t) + "2021";
      b.ProgramKeys = {"vrelwin", "boedix", "tuvrek"};
      for (int r = 0; r < 5000; ++r) {
        const std::string n = std::to_string(r);
        b.Records.push_back({false, "Onderwerp " + n, "Sub " + n, "Topic_" + n, "vraag " + n, "plx " + n,
                             {"Legaat", r % 50 == 0 ? "Overledene" : "Bezit " + std::to_string(r % 40), "x"}});
      }
      testfiles::schrijf(tmp.file("bin/titel" + std::to_string(t) + ".brq"), b.Bytes());
    }
  }
};

}  // namespace

static void LaadTitelsEnVulLijst(benchmark::State& state) {
  static Installatie inst;
  std::size_t regels = 0;
  for (auto _ : state) {
    TKarvelonTitels k({inst.tmp.file("bin/Boedix2021"), inst.tmp.file("Register.ini"), inst.tmp.file("Morvane.ini")});
    k.LoadTitles();
    regels = VulLijst(k.Titels(), k.ProgramKey(), "Overledene", false, 0).Regels.size();
    benchmark::DoNotOptimize(regels);
  }
  state.counters["regels"] = static_cast<double>(regels);
}
BENCHMARK(LaadTitelsEnVulLijst)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly();

static void VulMenuMetTweeduizendBladwijzers(benchmark::State& state) {
  benchqt::App("bench_reference");
  TempDir tmp;
  std::string boom = "Bladwijzers\r\n", data = "F\r\n";
  for (int m = 0; m < 40; ++m) {
    boom += "\tMap " + std::to_string(m) + "\r\n";
    data += "F\r\n";
    for (int b = 0; b < 50; ++b) {
      boom += "\t\tPagina " + std::to_string(m * 50 + b) + "\r\n";
      data += "B\\Bezit\\Rubriek " + std::to_string(b) + "\r\n";
    }
  }
  testfiles::schrijf(tmp.file("b_1.blz"), boom);
  testfiles::schrijf(tmp.file("b_2.blz"), data);
  TfBookmarkDlg dlg(nullptr);
  dlg.ZetBestanden({tmp.file("b_1.blz"), tmp.file("b_2.blz")});
  dlg.LaadBladwijzers();
  QMenu menu;
  for (auto _ : state) {
    dlg.VulMenu(&menu, 0);
    benchmark::DoNotOptimize(menu.actions().size());
  }
}
BENCHMARK(VulMenuMetTweeduizendBladwijzers)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly();

// The application ends before the program's static objects go.
int main(int argc, char** argv) { return benchqt::Hoofd(argc, argv); }
