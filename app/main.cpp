#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/singleinstance.h"
#include "foundation/gui/printstrings_qt.h"
#include "foundation/gui/qtsysteemdiensten.h"
#include "foundation/gui/screen.h"
#include "platform/qt/qtmessages.h"
#include "print/output/qt/canvasuitvoer.h"
#include "ui/framework/dialogs/formdiensten.h"
#include "ui/framework/forms/zylform.h"
#include "ui/screens/checks/checkengine.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/main/aboutdlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/overig/overig.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/tools/gui/rekenhulpen.h"
#include "ui/screens/totalen/totalen.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "ui/screens/tools/bladwijzers/bookmarkdlg.h"
#include "xbrl/sending/gui/tvmresultaten.h"
#include "xbrl/sending/gui/tvmvoortgang.h"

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

  // One program per user, before any setting is read or window made.
  boedix::TEnkeleInstantie enkel;
  const QStringList argumenten = QApplication::arguments().mid(1);
  if (enkel.StuurNaarEerste(argumenten)) return 0;
  enkel.Luister();

  platform::qt::installQtPlatformServices();
  StrTypes::InstalleerQtTekstPrinter();
  wtAlg32::InstalleerQtSysteemDiensten();
  InstalleerAfdrukUitvoer();
  // The shared dialogs for the plain layers and the sending hand-over.
  ZylForms::InstalleerFormDiensten();
  Tvm::InstalleerTvmVoortgang();
  Tvm::InstalleerTvmResultaten();
  wtAlgAll::BepaalSchermKlasse();

  // The splash (only "SplashScreen" = 0 switches it off): after the
  // single-instance check, so a second start shows nothing.
  QPointer<TAboutDlg> splash;
  if (SplashSchakelaar() != 0) {
    splash = new TAboutDlg(nullptr);
    splash->ShowAbout("Vadavizu ridaderorive", TfErfMain::ProgrammaVersie(), true);
  }

  // The warnings dialog: started by the main window with the mode.
  ErfDialogen::RegistreerLetOpStarter([](TZylHoofdForm& hoofd, int modus) {
    checks::MagVerzenden = true;
    TLetOpParameters p;
    p.Modus = modus;
    TdlgErfLetOp* dlg = nullptr;
    hoofd.DoeModaleDialoog(dlg, reinterpret_cast<std::intptr_t>(&p));
    return ErfDialogen::TLetOpUitslag{checks::Geannuleerd, checks::MagVerzenden};
  });

  // The screens of the return that exist, and the side calculators.
  ErfDialogen::RegistreerSchermFabriek("Personalia", [](QWidget* e) -> TZylSubForm* { return new TfPersonalia(e); });
  ErfDialogen::RegistreerSchermFabriek("Bezit", [](QWidget* e) -> TZylSubForm* { return new TfBezit(e); });
  ErfDialogen::RegistreerSchermFabriek("Totalen", [](QWidget* e) -> TZylSubForm* { return new TfTotalen(e); });
  ErfDialogen::RegistreerSchermFabriek("Verkrijgers",
                                       [](QWidget* e) -> TZylSubForm* { return new TfVerkrijgers(e); });
  ErfDialogen::RegistreerSchermFabriek("Overig", [](QWidget* e) -> TZylSubForm* { return new TfOverig(e); });
  ErfDialogen::RegistreerDialoogFabriek("TfBookmarkDlg",
                                        [](QWidget* e) -> TZylDlgForm* { return new TfBookmarkDlg(e); });
  RegistreerRekenhulpen([](const std::string& klasse, TZylHoofdForm::DialoogMaker maker) {
    ErfDialogen::RegistreerDialoogFabriek(klasse, std::move(maker));
  });

  TfErfMain::ZetProgrammaArgumenten(argumenten);
  std::unique_ptr<TfErfMain> window;
  try {
    window.reset(MaakForm<TfErfMain>());
  } catch (const std::exception& e) {
    if (splash) delete splash.data();
    std::fprintf(stderr, "Boedix2021: %s\n", e.what());
    return 1;
  }
  enkel.ZetOntvanger([w = window.get()](const QStringList& a) { w->OntvangArgumenten(a); });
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
