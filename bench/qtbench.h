#pragma once
// One offscreen QApplication for a whole benchmark program, and the event
// rounds a measured step waits for (timers of zero, posted updates).
#include <QApplication>
#include <QByteArray>
#include <memory>

namespace benchqt {

inline QApplication& App(const char* naam) {
  static int argc = 1;
  static QByteArray programma(naam);
  static char* argv[] = {programma.data(), nullptr};
  static std::unique_ptr<QApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

inline void Wacht(int rondes = 4) {
  for (int i = 0; i < rondes; ++i) QApplication::processEvents();
}

}  // namespace benchqt
