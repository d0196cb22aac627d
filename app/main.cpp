#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "app/mainwindow.h"
#include "foundation/gui/printstrings_qt.h"
#include "foundation/gui/qtsysteemdiensten.h"
#include "foundation/gui/screen.h"
#include "platform/qt/qtmessages.h"

namespace {

bool haveDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
  if (!haveDisplay()) {
    std::fprintf(stderr, "Boedix2021: geen beeldscherm gevonden (DISPLAY is niet gezet); start het programma in een grafische omgeving.\n");
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Boedix2021"));
  platform::qt::installQtPlatformServices();
  StrTypes::InstalleerQtTekstPrinter();
  wtAlg32::InstalleerQtSysteemDiensten();
  wtAlgAll::BepaalSchermKlasse();

  BoedixMainWindow window;
  window.show();
  return app.exec();
}
