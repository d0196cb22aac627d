#pragma once
// One offscreen QApplication for a whole benchmark program, and the event
// rounds a measured step waits for (timers of zero, posted updates).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <memory>

namespace benchqt {

// The holder of the program's application object.
inline std::unique_ptr<QApplication>& AppHouder() {
  static std::unique_ptr<QApplication> app;
  return app;
}

inline QApplication& App(const char* naam) {
  static int argc = 1;
  static QByteArray programma(naam);
  static char* argv[] = {programma.data(), nullptr};
  std::unique_ptr<QApplication>& app = AppHouder();
  if (!app) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
  }
  return *app;
}

// Ends the application while Qt's own global objects still exist: left to
// the static holder, it would be destroyed at exit after them (a crash in
// QInputDevice's destructor). A program's main calls it after its
// benchmarks have run.
inline void Sluit() { AppHouder().reset(); }

// Google Benchmark's main, with the application ended before the program's
// static objects go.
inline int Hoofd(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Sluit();
  return 0;
}

inline void Wacht(int rondes = 4) {
  for (int i = 0; i < rondes; ++i) QApplication::processEvents();
}

}  // namespace benchqt
