// The warnings dialog fills its check list with up to 256 warnings and lays
// it out once more at the dialog's width: together within 200 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "ui/controls/zylchecklist.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char naam[] = "bench_checklist";
  static char* argv[] = {naam, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

void BM_CheckList256RijenEnHerschikking(benchmark::State& state) {
  App();
  const std::string tekst =
      "De waarde van de woning is lager dan de WOZ-waarde van het jaar van overlijden; controleer de "
      "opgegeven waarde bij de bezittingen van de erflater";
  for (auto _ : state) {
    QWidget venster;
    venster.resize(600, 400);
    auto* lijst = new TZylCheckList(&venster);
    lijst->setGeometry(0, 0, 600, 400);
    lijst->VerticalSpacing = 6;
    venster.show();
    for (int i = 0; i < TZylCheckList::kMaxItems; ++i)
      lijst->Add(tekst, "\\Bezit\\Woning", "", i % 7 == 0, static_cast<std::uint16_t>(7 + i % 3));
    lijst->resize(450, 400);  // one re-layout at a new width
    benchmark::DoNotOptimize(lijst->TotaleHoogte());
  }
}
BENCHMARK(BM_CheckList256RijenEnHerschikking)->Unit(benchmark::kMillisecond);

}  // namespace
