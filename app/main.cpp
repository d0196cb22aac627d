#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/eindesignalen.h"
#include "app/programma.h"
#include "app/singleinstance.h"
#include "ui/screens/main/aboutdlg.h"
#include "ui/screens/main/erfmain.h"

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

  // One program per user, before any setting is read or window made. A
  // later start hands over full file names: the running program has a
  // working folder of its own.
  boedix::TEnkeleInstantie enkel;
  const QStringList argumenten = QApplication::arguments().mid(1);
  if (enkel.StuurNaarEerste(boedix::AbsoluteArgumenten(argumenten, QDir::currentPath()))) return 0;
  enkel.Luister();

  // Qt's own texts (file dialogs, standard buttons) in Dutch; without the
  // translation file the program starts with the English ones.
  if (!boedix::LaadNederlandseVertalingen(app))
    std::fprintf(stderr, "Boedix2021: de Nederlandse teksten van Qt (qtbase_nl.qm) zijn niet gevonden.\n");
  boedix::InstalleerProgramma();

  // The splash (only "SplashScreen" = 0 switches it off): after the
  // single-instance check, so a second start shows nothing.
  QPointer<TAboutDlg> splash;
  if (SplashSchakelaar() != 0) {
    splash = new TAboutDlg(nullptr);
    splash->ShowAbout("Vadavizu ridaderorive", TfErfMain::ProgrammaVersie(), true);
  }

  std::unique_ptr<TfErfMain> window;
  try {
    window = boedix::MaakHoofdvenster(argumenten);
  } catch (const std::exception& e) {
    if (splash) delete splash.data();
    std::fprintf(stderr, "Boedix2021: %s\n", e.what());
    return 1;
  }
  enkel.ZetOntvanger([w = window.get()](const QStringList& a) { w->OntvangArgumenten(a); });
  // A logout or kill (SIGTERM, SIGHUP) ends the program as its own close does.
  boedix::TEindeSignalen signalen(*window);
  window->show();

  // For the start-up measurement: a marker file once the loop runs.
  const QByteArray marker = qgetenv("BOEDIX_READY_MARKER");
  if (!marker.isEmpty())
    QTimer::singleShot(0, [marker] {
      QFile f(QString::fromLocal8Bit(marker));
      if (f.open(QIODevice::WriteOnly)) f.close();
    });
  // For the program's own tests: the arguments of a second start are
  // written to this file.
  const QByteArray ontvangen = qgetenv("BOEDIX_TEST_ARGUMENTEN");
  if (!ontvangen.isEmpty())
    window->ZetArgumentenHandler([ontvangen](const QStringList& a) {
      QFile f(QString::fromLocal8Bit(ontvangen));
      if (f.open(QIODevice::Append)) f.write((a.join('\n') + '\n').toUtf8());
    });
  return app.exec();
}
