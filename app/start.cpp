#include "app/start.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include "app/eindesignalen.h"
#include "app/programma.h"
#include "app/singleinstance.h"
#include "foundation/gui/commandoapplicatie.h"
#include "foundation/inifile.h"
#include "foundation/logfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "ui/screens/main/aboutdlg.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/inicopyfolder.h"

namespace boedix {

namespace {

bool haveDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int StartProgramma(int argc, char** argv, const std::function<void(TfErfMain&)>& naTonen,
                   const std::function<void()>& voorVenster, const TEigenWachter* wachter) {
  if (!haveDisplay()) {
    std::fprintf(stderr, "Boedix2021: geen beeldscherm gevonden (DISPLAY is niet gezet); start het programma in een grafische omgeving.\n");
    return 1;
  }
  TCommandoApplicatie app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Boedix2021"));
  // What the platform notes for the log (a saved file that could not keep
  // its group) reaches the log from the first file written.
  wtAlg32::InstalleerPlatformNotities();

  // One program per user, before any setting is read or window made. A
  // later start hands over full file names: the running program has a
  // working folder of its own. A running program that does not answer
  // keeps its socket, and this start ends with a message.
  // The abstract names are made the one way, given guard or not: the
  // user's and the display session's.
  const QByteArray sessie = DezeSessie() + (wachter ? wachter->sleutel : QByteArray());
  TEnkeleInstantie enkel(
      wachter ? wachter->plaatsen : std::function<QStringList()>([] { return EnkeleInstantieNamen(); }),
      AbstracteNaam(EigenGebruiker(), sessie),
      GeheimBestand(wachter ? wachter->staat : AccountStaatMap(), sessie));
  // The arguments as bytes (Qt's own options taken out by QApplication):
  // Qt's text of them would lose a file name that is not UTF-8.
  const QByteArrayList argumenten = ProgrammaArgumenten(argc, argv);
  const auto meld = [](const QString& tekst) {
    std::fprintf(stderr, "Boedix2021: %s\n", tekst.toLocal8Bit().constData());
    platform::qt::QtMessageService().show(platform::utf8ToCp1252(tekst.toStdString()), platform::MsgKind::Warning,
                                          platform::mbOK, 0);
  };
  const std::optional<int> einde = EenProgrammaPerGebruiker(enkel, AbsoluteArgumenten(argumenten, Werkmap()), meld);
  // Why the guard's abstract socket was not used (another user's socket
  // holds its name): for the log; the user was told in a box.
  for (const QString& notitie : enkel.Notities())
    wtAlg32::SchrijfInLog(platform::utf8ToCp1252(notitie.toStdString()));
  if (einde) return *einde;
  // What killed runs of the user left in the temporary folder; a folder a
  // program on another display still uses is held by it and stays.
  Tvm::RuimAchtergelatenIniMappenOp();
  if (voorVenster) voorVenster();
  // Another user holds the guard's first name: the user hears once what
  // that means, from the start that became the program.
  if (!enkel.Uitwijking().isEmpty()) meld(enkel.Uitwijking());
  // The guard's word on a program of the user on another display, for the
  // start's decision about the run before it (the marks may be unusable).
  TZylHoofdForm::ZetAnderProgrammaGetuige([&enkel] {
    switch (enkel.AndereSessie()) {
      case TAnderProgramma::Geen: return TAnderGetuige::Geen;
      case TAnderProgramma::Draait: return TAnderGetuige::Draait;
      case TAnderProgramma::Onbekend: break;
    }
    return TAnderGetuige::Onbekend;
  });
  const struct TGetuigeWeg {
    ~TGetuigeWeg() { TZylHoofdForm::ZetAnderProgrammaGetuige({}); }
  } getuigeWeg;

  // Qt's own texts (file dialogs, standard buttons) in Dutch; without the
  // translation file the program starts with the English ones.
  if (!LaadNederlandseVertalingen(app))
    std::fprintf(stderr, "Boedix2021: de Nederlandse teksten van Qt (qtbase_nl.qm) zijn niet gevonden.\n");
  InstalleerProgramma();

  // The splash (only "SplashScreen" = 0 switches it off): after the
  // single-instance check, so a second start shows nothing.
  QPointer<TAboutDlg> splash;
  if (SplashSchakelaar() != 0) {
    splash = new TAboutDlg(nullptr);
    splash->ShowAbout("Vadavizu ridaderorive", TfErfMain::ProgrammaVersie(), true);
  }

  // The first page is painted before the other screens are made.
  TZylHoofdForm::ZetSchermenNaEersteTekening(true);
  // Made before the window, so it ends after it: once the window's last
  // settings are written, what a lock kept from the settings files reaches
  // them now, or the user is told.
  struct TEindeVanDeRun {
    bool doorSignaal = false;
    QList<QByteArrayList> nietGeopend;
    ~TEindeVanDeRun() { EindigRun(doorSignaal, nietGeopend); }
  } eindeVanDeRun;
  std::unique_ptr<TfErfMain> window;
  try {
    window = MaakHoofdvenster(argumenten);
  } catch (const std::exception& e) {
    if (splash) delete splash.data();
    std::fprintf(stderr, "Boedix2021: %s\n", e.what());
    return 1;
  }
  // What later starts handed over while the window was being made (the
  // splash and the start's messages let their exchange run) is kept until
  // now: they were told it was taken.
  enkel.ZetOntvanger([w = window.get()](const QByteArrayList& a) { w->OntvangArgumenten(a); });
  // A logout or kill (SIGTERM, SIGHUP) ends the program as its own close does.
  TEindeSignalen signalen(*window);
  // Once the loop has ended, before the window goes: the end of the run
  // runs events (its box), and no later start is handed to a window that
  // is gone. The guard lets go, so the next start is the program; what
  // came as the window closed is told at the end of the run.
  const struct TLosVoorHetVenster {
    TEnkeleInstantie& enkel;
    TfErfMain& venster;
    TEindeSignalen& signalen;
    TEindeVanDeRun& einde;
    ~TLosVoorHetVenster() {
      signalen.LegEindeVast();
      einde.doorSignaal = signalen.Gevangen();
      einde.nietGeopend = enkel.LaatLos();
      einde.nietGeopend += venster.NietOntvangen();
    }
  } losVoorHetVenster{enkel, *window, signalen, eindeVanDeRun};
  window->show();
  // The splash goes once the main window is there to use.
  if (splash) QTimer::singleShot(0, splash.data(), &TAboutDlg::ReleaseAbout);
  if (naTonen) naTonen(*window);
  return app.exec();
}

}  // namespace boedix
