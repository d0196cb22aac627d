#include "app/programma.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QStringList>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/gui/printstrings_qt.h"
#include "foundation/gui/qtsysteemdiensten.h"
#include "foundation/gui/screen.h"
#include "foundation/inifile.h"
#include "foundation/logfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "platform/qt/qtmessages.h"
#include "print/dialogs/documenttabel.h"
#include "print/documents/verkrijgersdocument.h"
#include "print/output/qt/canvasuitvoer.h"
#include "ui/controls/dialogs/rekenmachine.h"
#include "ui/framework/dialogs/formdiensten.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/helpviewer.h"
#include "ui/framework/forms/zylform.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/checks/checkengine.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/dialogs/convertdlg.h"
#include "ui/screens/dialogs/kantoordlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/overig/overig.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/tools/bladwijzers/bookmarkdlg.h"
#include "ui/screens/tools/gui/csvimportdialogen.h"
#include "ui/screens/tools/gui/rekenhulpen.h"
#include "ui/screens/totalen/totalen.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "xbrl/sending/gui/tvmresultaten.h"
#include "xbrl/sending/gui/tvmvoortgang.h"

namespace boedix {

namespace {

// The pocket calculator of the main window's command (F5, the menu, the
// tool button): modal over its owner; a grid as target receives the result
// once "Plak" is pressed.
class ProgrammaRekenmachine : public ZylForms::IRekenmachine {
 public:
  void Toon(QWidget* eigenaar, int helpContext, QWidget* doelGrid) override {
    TRekenMachine rm(eigenaar);
    rm.SetHelpContext(helpContext);
    if (doelGrid) rm.SetDoelControl(doelGrid);
    rm.exec();
  }
};

// The help: a page of the help folder for the topic (checked as the
// framework's viewer checks it); a topic without a page of its own opens
// the program's help file. When there is none, or the desktop has no
// program to show it, the user is told what is missing.
class ProgrammaHelp : public ZylForms::IHelpViewer {
 public:
  void ToonOnderwerp(const std::string& onderwerp, const std::string& anker) override { Toon(onderwerp, anker); }
  void ToonTrefwoord(const std::string& trefwoord) override { Toon(trefwoord, ""); }
  void ToonContext(int context) override { Toon(context > 0 ? std::to_string(context) : std::string(), ""); }

 private:
  static void Meld(const std::string& tekst) {
    platform::messages().show(tekst, platform::MsgKind::Information, platform::mbOK, 0);
  }
  static void Toon(const std::string& pagina, const std::string& anker) {
    QUrl url = ZylForms::QtHelpViewer::PaginaAdres(pagina, anker);
    if (url.isEmpty()) {
      // The program's help file as the main window found it at start-up.
      const std::string bestand = ::HoofdForm ? ::HoofdForm->HelpBestand() : std::string();
      std::error_code ec;
      if (bestand.empty() || !std::filesystem::is_regular_file(bestand, ec)) {
        Meld("Geen help beschikbaar: het helpbestand van het programma is niet aanwezig.\r\n"
             "Installeer het helpbestand in de programmamap.");
        return;
      }
      url = QUrl::fromLocalFile(QString::fromUtf8(bestand.c_str()));
    }
    if (QDesktopServices::openUrl(url)) return;
    Meld("De help kan niet worden getoond: er is geen webbrowser gevonden.\r\n"
         "Open het helpbestand zelf in een webbrowser:\r\n" +
         platform::qt::fromQString(url.isLocalFile() ? url.toLocalFile() : url.toString()));
  }
};

void RegistreerSchermenEnDialogen() {
  // The warnings dialog: started by the main window with the mode.
  ErfDialogen::RegistreerLetOpStarter([](TZylHoofdForm& hoofd, int modus) {
    checks::MagVerzenden = true;
    TLetOpParameters p;
    p.Modus = modus;
    TdlgErfLetOp* dlg = nullptr;
    const int r = hoofd.DoeModaleDialoog(dlg, reinterpret_cast<std::intptr_t>(&p));
    return ErfDialogen::TLetOpUitslag{checks::Geannuleerd, checks::MagVerzenden, r == TdlgErfLetOp::mrNaarMelding};
  });

  // The screens of the return, and the side calculators.
  ErfDialogen::RegistreerSchermFabriek("Personalia", [](QWidget* e) -> TZylSubForm* { return new TfPersonalia(e); });
  ErfDialogen::RegistreerSchermFabriek("Bezit", [](QWidget* e) -> TZylSubForm* { return new TfBezit(e); });
  ErfDialogen::RegistreerSchermFabriek("Totalen", [](QWidget* e) -> TZylSubForm* { return new TfTotalen(e); });
  ErfDialogen::RegistreerSchermFabriek("Verkrijgers",
                                       [](QWidget* e) -> TZylSubForm* { return new TfVerkrijgers(e); });
  ErfDialogen::RegistreerSchermFabriek("Overig", [](QWidget* e) -> TZylSubForm* { return new TfOverig(e); });
  ErfDialogen::RegistreerDialoogFabriek("TfBookmarkDlg",
                                        [](QWidget* e) -> TZylDlgForm* { return new TfBookmarkDlg(e); });
  // The conversion of last year's returns and the office data.
  ErfDialogen::RegistreerDialoogFabriek("TConvertDlg", [](QWidget* e) -> TZylDlgForm* { return new TConvertDlg(e); });
  ErfDialogen::RegistreerDialoogFabriek("TdlgKantoor", [](QWidget* e) -> TZylDlgForm* { return new TdlgKantoor(e); });
  RegistreerRekenhulpen([](const std::string& klasse, TZylHoofdForm::DialoogMaker maker) {
    ErfDialogen::RegistreerDialoogFabriek(klasse, std::move(maker));
  });
  RegistreerCsvImport([](const std::string& klasse, TZylHoofdForm::DialoogMaker maker) {
    ErfDialogen::RegistreerDialoogFabriek(klasse, std::move(maker));
  });
}

}  // namespace

void InstalleerProgramma() {
  platform::qt::installQtPlatformServices();
  StrTypes::InstalleerQtTekstPrinter();
  wtAlg32::InstalleerQtSysteemDiensten();
  InstalleerAfdrukUitvoer();
  // The shared dialogs for the plain layers and the sending hand-over.
  ZylForms::InstalleerFormDiensten();
  Tvm::InstalleerTvmVoortgang();
  Tvm::InstalleerTvmResultaten();
  wtAlgAll::BepaalSchermKlasse();
  // Menus, message boxes and the calculator draw on the platform's own
  // palette: their switched-off texts take the program's fainter form,
  // which can still be read. Every list and tree marks its current item in
  // the platform's highlight, with a text that stands out from it.
  QPalette palet = QApplication::palette();
  wtAlgAll::ZetUitgeschakeldeTeksten(palet);
  wtAlgAll::ZetLeesbareMarkering(palet);
  QApplication::setPalette(palet);

  static ProgrammaRekenmachine rekenmachine;
  ZylForms::ZetRekenmachine(&rekenmachine);
  static ProgrammaHelp help;
  ZylForms::ZetHelpViewer(&help);
  // The print dialog's "Inclusief rekenhulpen Onderneming" reaches the
  // acquirers' document (the combined report has no business aids).
  ZetRekenhulpenSchakelaar([](bool aan) { PrintRekenhulpen = aan; });

  RegistreerSchermenEnDialogen();
}

bool LaadNederlandseVertalingen(QApplication& app) {
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  static QTranslator vertaler;
  const QString map = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!vertaler.load(QStringLiteral("qtbase_nl"), map)) return false;
  return app.installTranslator(&vertaler);
}

namespace {
// What a run that the system ended would show: written to the error output
// (the log has it already), and no box waits for an answer.
class TZonderVenster : public platform::MessageService {
 public:
  int show(const std::string& text, platform::MsgKind, unsigned buttons, int) override {
    std::fprintf(stderr, "Boedix2021: %s\n", platform::cp1252ToUtf8(text).c_str());
    return platform::safeResult(buttons);
  }
};

bool IsSchakelaar(const QByteArray& argument) {
  const QByteArray t = argument.trimmed();
  return t.compare("/s", Qt::CaseInsensitive) == 0 || t.compare("/g", Qt::CaseInsensitive) == 0;
}
}  // namespace

QString NietGeopendMelding(const QList<QByteArrayList>& nietGeopend) {
  if (nietGeopend.isEmpty()) return {};
  QStringList bestanden;
  for (const QByteArrayList& argumenten : nietGeopend)
    for (const QByteArray& a : argumenten)
      if (!a.trimmed().isEmpty() && !IsSchakelaar(a)) bestanden << QFile::decodeName(a);
  bestanden.removeDuplicates();
  if (bestanden.isEmpty())
    return QStringLiteral("Boedix2021 werd opnieuw gestart terwijl het werd afgesloten. Start Boedix2021 nog een "
                          "keer om ermee verder te werken.");
  if (bestanden.size() == 1)
    return QStringLiteral("Boedix2021 werd opnieuw gestart met het bestand %1 terwijl het werd afgesloten. Dat "
                          "bestand is niet geopend: start Boedix2021 nog een keer om het te openen.")
        .arg(bestanden.front());
  return QStringLiteral("Boedix2021 werd opnieuw gestart met deze bestanden terwijl het werd afgesloten:\n%1\nZe "
                        "zijn niet geopend: start Boedix2021 nog een keer om ze te openen.")
      .arg(bestanden.join(u'\n'));
}

void EindigRun(bool doorSignaal, const QList<QByteArrayList>& nietGeopend) {
  TZonderVenster zonderVenster;
  platform::MessageService& vorige = platform::messages();
  if (doorSignaal) platform::setMessageService(&zonderVenster);
  if (const QString melding = NietGeopendMelding(nietGeopend); !melding.isEmpty())
    wtAlg32::ErrorMessage(platform::utf8ToCp1252(melding.toStdString()), platform::MsgKind::Warning, platform::mbOK,
                          0, false);
  {
    TTermijn termijn;
    SchrijfBewaardeInstellingen(termijn);
  }
  if (doorSignaal) platform::setMessageService(&vorige);
  TTermijn::EindeVanDeRun();
}

std::unique_ptr<TfErfMain> MaakHoofdvenster(const QByteArrayList& argumenten) {
  TfErfMain::ZetProgrammaArgumenten(argumenten);
  std::unique_ptr<TfErfMain> venster(MaakForm<TfErfMain>());
  TfErfMain::ZetProgrammaArgumenten({});
  return venster;
}

QByteArrayList ProgrammaArgumenten(int argc, char** argv) {
  QByteArrayList uit;
  for (int i = 1; i < argc; ++i) uit << QByteArray(argv[i]);
  return uit;
}

QByteArray Werkmap() {
  std::vector<char> buf(4096);
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) return QByteArray(buf.data());
    if (errno != ERANGE || buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
}

namespace {
// An absolute path with "." and ".." taken out and no double or trailing
// slashes, by its text alone (as a typed name is read).
QByteArray SchoonPad(const QByteArray& pad) {
  QByteArrayList delen;
  for (const QByteArray& deel : pad.split('/')) {
    if (deel.isEmpty() || deel == ".") continue;
    if (deel == "..") {
      if (!delen.isEmpty()) delen.removeLast();
      continue;
    }
    delen << deel;
  }
  return '/' + delen.join('/');
}
}  // namespace

QByteArrayList AbsoluteArgumenten(const QByteArrayList& argumenten, const QByteArray& werkmap) {
  QByteArrayList uit;
  for (const QByteArray& a : argumenten) {
    const QByteArray t = a.trimmed();
    const bool schakelaar = t.compare("/s", Qt::CaseInsensitive) == 0 || t.compare("/g", Qt::CaseInsensitive) == 0;
    if (t.isEmpty() || schakelaar || t.startsWith('/') || !werkmap.startsWith('/'))
      uit << a;
    else
      uit << SchoonPad(werkmap + '/' + t);
  }
  return uit;
}

}  // namespace boedix
