// The program's end by the system (SIGTERM, SIGHUP; a second one while the
// first is being handled, or two that came together before the program
// read them), in the main window made by the program's own wiring,
// whatever is open at that moment: a dialog or the main window's page with
// a value typed in its open cell (one its check accepts or one it
// refuses), the warning of that check, a message, a file dialog, the
// question to save. The run reaches its question to save or its end, no
// box of a cell's own check comes, nothing of the dialog or the page is
// stored, and the next start offers the return again exactly when work was
// left unsaved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/eindesignalen.h"
#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/settingsfolder.h"
#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "print/output/printerinstellingen.h"
#include "returndata/records/office.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/hoofdvenstermetaangifte.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace eindedoorsysteem {

using hoofdvenstermetaangifte::NaHetEinde;
using paginawandeling::Wacht;

constexpr const char* kVraag = "U heeft gegevens gewijzigd";

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The program's own message boxes, really shown (they wait as a user meets
// them); every text is kept.
struct Boxen : platform::MessageService {
  platform::qt::QtMessageService echt;
  std::vector<std::string> teksten;
  int show(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int help) override {
    teksten.push_back(tekst);
    return echt.show(tekst, soort, knoppen, help);
  }
};

// Every file of the folder (not below it) with its bytes.
std::map<std::string, std::string> Inhoud(const std::string& map) {
  std::map<std::string, std::string> m;
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(map, ec))
    if (f.is_regular_file()) m[f.path().filename().string()] = Lees(f.path().string());
  return m;
}

bool MetTekst(QWidget* w, const char* tekst) {
  auto* box = qobject_cast<QMessageBox*>(w);
  return box && box->text().contains(QString::fromUtf8(tekst));
}

// Types the text over the grid's first cell; the cell's editor keeps it and
// the focus, as when the user has not left the cell yet.
bool TypInOpenCel(QWidget* dlg, const char* gridNaam, const char* tekst) {
  auto* grid = dlg->findChild<TKolomGrid*>(QString::fromLatin1(gridNaam));
  if (!grid || !paginawandeling::FocusCel(grid, 0, 0)) return false;
  if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
  }
  QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(tekst));
  return QApplication::focusWidget() && grid->isAncestorOf(QApplication::focusWidget());
}

// How the system ends the run: the signal caught with a screen to ask on
// (the question to save comes for changed data), a signal caught with
// nobody to ask (the offscreen platform: the run ends unasked), a second
// signal while the first is being handled (at the question, or while the
// windows over the program go), or two signals that came together, with a
// screen to ask on, before the event loop read either (a logout's TERM and
// HUP back to back; a program stopped, sent two, continued): both go
// through the program's own handler.
enum class Signalen {
  TermMetScherm,
  TermZonderScherm,
  HupZonderScherm,
  TermTerm,
  TermHup,
  TermHupSamen,
  TermTermSamen,
  HupHupSamen
};
const char* Naam(Signalen s) {
  switch (s) {
    case Signalen::TermMetScherm: return "TERM, with a screen to ask on";
    case Signalen::TermZonderScherm: return "TERM, nobody to ask";
    case Signalen::HupZonderScherm: return "HUP, nobody to ask";
    case Signalen::TermTerm: return "TERM, then TERM";
    case Signalen::TermHup: return "TERM, then HUP";
    case Signalen::TermHupSamen: return "TERM and HUP together, with a screen";
    case Signalen::TermTermSamen: return "TERM and TERM together, with a screen";
    case Signalen::HupHupSamen: return "HUP and HUP together, with a screen";
  }
  return "";
}
bool Vraagt(Signalen s) { return s == Signalen::TermMetScherm || s == Signalen::TermTerm || s == Signalen::TermHup; }
bool Tweede(Signalen s) { return s == Signalen::TermTerm || s == Signalen::TermHup; }
bool Samen(Signalen s) {
  return s == Signalen::TermHupSamen || s == Signalen::TermTermSamen || s == Signalen::HupHupSamen;
}
// The handler may show a window to ask on.
bool MetScherm(Signalen s) { return Vraagt(s) || Samen(s); }

struct EindeDoorSysteem : hoofdvenstermetaangifte::HoofdvensterMetAangifte {
  // A case shows boxes of its own: the recording ones again before the
  // window goes.
  ~EindeDoorSysteem() override { platform::setMessageService(&berichten.service); }
};

// A window that asks the user as it is closed.
class VraagtBijSluiten : public QDialog {
 public:
  explicit VraagtBijSluiten(QWidget* ouder) : QDialog(ouder) { setObjectName("vraagtBijSluiten"); }
  void reject() override {
    QMessageBox box(QMessageBox::Question, "Vraag", "Wijzigingen vergeten?", QMessageBox::Yes | QMessageBox::No, this);
    box.exec();
    QDialog::reject();
  }
};

// A window that does not go when it is closed.
class BlijftOpen : public QDialog {
 public:
  explicit BlijftOpen(QWidget* ouder) : QDialog(ouder) { setObjectName("blijftOpen"); }
  void reject() override {}
};

// What is open when the first signal comes. open: the user's step that
// shows it (it runs until its window goes); zodra: puts the signal on its
// way once the window is there (the watches it needs are kept meanwhile).
struct Open {
  const char* waarom;
  bool alleenGewijzigd;  // only with changed data (the question to save)
  bool alleenMetScherm = false;  // only where a screen can ask
  std::function<void(EindeDoorSysteem&)> open;
  std::function<std::vector<ModaalWacht>(const std::function<void()>& signaal)> zodra;
  bool blijft = false;  // the window does not go: the end's limit ends the run unasked
};

// A dialog with grid cells, the value typed in its open cell (after a
// value typed in a cell left before, when given); with waarschuwing the
// user then presses Esc and the cell's warning is shown.
Open Dialoog(const char* waarom, const char* actie, const char* grid, const char* tekst, bool waarschuwing,
             const char* verlaten = nullptr, const char* verlatenTekst = nullptr) {
  return {waarom, false, false, [actie](EindeDoorSysteem& t) { t.hoofd->Actie(actie)->trigger(); },
          [=](const std::function<void()>& signaal) {
            std::vector<ModaalWacht> w;
            w.push_back(ZodraModaal<TZylDlgForm>([=](TZylDlgForm* dlg) {
              Wacht();
              if (verlaten) {
                ASSERT_TRUE(TypInOpenCel(dlg, verlaten, verlatenTekst));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                Wacht();
              }
              ASSERT_TRUE(TypInOpenCel(dlg, grid, tekst)) << "the cell's editor keeps the focus";
              if (!waarschuwing) return signaal();
              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }));
            if (waarschuwing)
              w.push_back(ZodraModaal<QMessageBox>([signaal](QMessageBox*) { signaal(); },
                                                   [](QMessageBox* b) { return MetTekst(b, "bereik"); }));
            return w;
          }};
}

// The main window's page "Overledene" with a date of death that does not
// exist typed in its open cell; with waarschuwing the user then presses
// Tab and the cell's warning is shown.
Open Hoofdvenster(const char* waarom, bool waarschuwing) {
  auto signaalNu = std::make_shared<std::function<void()>>();
  return {waarom, false, false,
          [=](EindeDoorSysteem& t) {
            t.hoofd->GaNaarPagina("\\Personalia\\Overledene");
            Wacht();
            auto* pagina = dynamic_cast<QWidget*>(t.hoofd->HuidigeSubForm());
            ASSERT_NE(pagina, nullptr);
            ASSERT_TRUE(TypInOpenCel(pagina, "kgDatumOverl", "31132021")) << "the cell's editor keeps the focus";
            if (!waarschuwing) return (*signaalNu)();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          },
          [=](const std::function<void()>& signaal) {
            *signaalNu = signaal;
            std::vector<ModaalWacht> w;
            if (waarschuwing)
              w.push_back(ZodraModaal<QMessageBox>([signaal](QMessageBox*) { signaal(); },
                                                   [](QMessageBox* b) { return MetTekst(b, "niet-bestaande datum"); }));
            return w;
          }};
}

std::vector<Open> Gevallen() {
  return {
      {"nothing", false, false, [](EindeDoorSysteem&) {},
       [](const std::function<void()>& signaal) {
         QTimer::singleShot(0, signaal);
         return std::vector<ModaalWacht>{};
       }},
      Dialoog("the print settings, a margin it accepts typed", "mAfdrukinstellingen", "kgLinkerM", "9", false),
      Dialoog("the print settings, a margin out of its range typed", "mAfdrukinstellingen", "kgLinkerM", "20", false),
      Dialoog("the print settings, the warning on a margin out of its range", "mAfdrukinstellingen", "kgLinkerM", "20",
              true),
      Dialoog("the office data, a name typed after a cell left", "mBewerkKantoorGegs", "kgKantoorNaam",
              "KantoorNegen", false, "kgKoepelOrganisatie", "KoepelNegen"),
      Dialoog("the inheritance tax calculator, a year it refuses typed", "Erfbelasting1", "kgJaarOverlijden", "2005",
              false),
      Dialoog("the inheritance tax calculator, the warning on a year it refuses", "Erfbelasting1", "kgJaarOverlijden",
              "2005", true),
      Hoofdvenster("the main window, a date of death that does not exist typed", false),
      Hoofdvenster("the main window, the warning on a date of death that does not exist", true),
      {"a message",
       false,
       false,
       [](EindeDoorSysteem&) {
         platform::messages().show("Doorgaan met afdrukken?", platform::MsgKind::Confirmation, platform::mbYesNo, 0);
       },
       [](const std::function<void()>& signaal) {
         std::vector<ModaalWacht> w;
         w.push_back(ZodraModaal<QMessageBox>([signaal](QMessageBox*) { signaal(); },
                                              [](QMessageBox* b) { return MetTekst(b, "Doorgaan"); }));
         return w;
       }},
      {"a file dialog",
       false,
       false,
       [](EindeDoorSysteem& t) {
         QFileDialog dlg(t.hoofd.get(), "Openen");
         dlg.setOption(QFileDialog::DontUseNativeDialog);
         dlg.exec();
       },
       [](const std::function<void()>& signaal) {
         std::vector<ModaalWacht> w;
         w.push_back(ZodraModaal<QFileDialog>([signaal](QFileDialog*) { signaal(); }));
         return w;
       }},
      // The user closes the program; the signal comes at its question.
      // A window whose going shows a box and waits on it: the rounds of the
      // end go on meanwhile, and close that box too.
      {"a window that asks as it goes",
       false,
       true,
       [](EindeDoorSysteem& t) {
         VraagtBijSluiten dlg(t.hoofd.get());
         dlg.exec();
       },
       [](const std::function<void()>& signaal) {
         std::vector<ModaalWacht> w;
         w.push_back(ZodraModaal<QDialog>([signaal](QDialog*) { signaal(); },
                                          [](QDialog* d) { return d->objectName() == "vraagtBijSluiten"; }));
         return w;
       }},
      {"a window that does not go",
       false,
       true,
       [](EindeDoorSysteem& t) {
         BlijftOpen dlg(t.hoofd.get());
         dlg.exec();
       },
       [](const std::function<void()>& signaal) {
         std::vector<ModaalWacht> w;
         w.push_back(ZodraModaal<QDialog>([signaal](QDialog*) { signaal(); },
                                          [](QDialog* d) { return d->objectName() == "blijftOpen"; }));
         return w;
       },
       true},
      {"the question to save", true, false, [](EindeDoorSysteem& t) { t.hoofd->close(); },
       [](const std::function<void()>& signaal) {
         std::vector<ModaalWacht> w;
         w.push_back(ZodraModaal<QMessageBox>([signaal](QMessageBox*) { signaal(); },
                                              [](QMessageBox* b) { return MetTekst(b, kVraag); }));
         return w;
       }},
  };
}

TEST_F(EindeDoorSysteem, TheRunReachesItsQuestionOrItsEndWithNoBoxOfADialogAndNothingOfItStored) {
  const Signalen alleSignalen[] = {Signalen::TermMetScherm, Signalen::TermZonderScherm, Signalen::HupZonderScherm,
                                   Signalen::TermTerm,      Signalen::TermHup,          Signalen::TermHupSamen,
                                   Signalen::TermTermSamen, Signalen::HupHupSamen};
  const std::string ini = wtAlg32::GetLokaleIniNaam();
  for (const Open& o : Gevallen()) {
    for (Signalen s : alleSignalen) {
      for (bool gewijzigd : {false, true}) {
        if ((o.alleenGewijzigd && !gewijzigd) || (o.alleenMetScherm && !Vraagt(s))) continue;
        SCOPED_TRACE(std::string(o.waarom) + "; " + Naam(s) + (gewijzigd ? "; changed data" : "; data saved"));
        Maak();
        if (HasFatalFailure()) return;
        const std::string aangifte = Lees(naam + ".E21A");
        const std::string gegevens = returndata::AangifteNaarBytes(returndata::aangifte());
        // Any write of the print settings makes the file anew.
        const std::string instellingen = PrinterMap + PrinterBestandsnaam;
        std::filesystem::remove(instellingen);
        const std::int32_t marge = PrinterInstellingen.LinkerM;
        const std::map<std::string, std::string> kantoor = Inhoud(xdg.map("Kantoor"));
        boedix::TEindeSignalen signalen(*hoofd, MetScherm(s));
        Boxen boxen;
        platform::setMessageService(&boxen);
        GegevensGewijzigd = gewijzigd;

        bool gezonden = false, tweedeGezonden = false;
        std::size_t voorSignaal = 0;
        const auto tweede = [&] {
          tweedeGezonden = true;
          ::raise(s == Signalen::TermHup ? SIGHUP : SIGTERM);
        };
        const auto signaal = [&] {
          gezonden = true;
          voorSignaal = boxen.teksten.size();
          switch (s) {
            case Signalen::TermZonderScherm: ::raise(SIGTERM); break;
            case Signalen::HupZonderScherm: ::raise(SIGHUP); break;
            case Signalen::TermHupSamen: ::raise(SIGTERM); ::raise(SIGHUP); break;
            case Signalen::TermTermSamen: ::raise(SIGTERM); ::raise(SIGTERM); break;
            case Signalen::HupHupSamen: ::raise(SIGHUP); ::raise(SIGHUP); break;
            default: signalen.Eindig(true); break;
          }
          // Without a question to ask, the second comes while the windows
          // over the program go.
          if (Tweede(s) && !gewijzigd) QTimer::singleShot(0, &signalen, [&] { tweede(); });
        };
        // The question to save after the signal: answered No, or met by the
        // second signal.
        const ModaalWacht vraag = ElkModaal<QMessageBox>(
            [&](QMessageBox* b) {
              if (!gezonden) return;
              if (Tweede(s) && !tweedeGezonden) return tweede();
              for (QAbstractButton* k : b->buttons())
                if (b->buttonRole(k) == QMessageBox::NoRole) return k->click();
              ADD_FAILURE() << "the question has no No";
              b->reject();
            },
            [](QMessageBox* b) { return MetTekst(b, kVraag); });
        const std::vector<ModaalWacht> watches = o.zodra(signaal);

        // Stuck on a window: every loop ends, with 99.
        QEventLoop lus;
        QTimer grens;
        grens.setSingleShot(true);
        QObject::connect(&grens, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        grens.start(kRuimeWachttijdMs);
        QTimer::singleShot(0, hoofd.get(), [this, &o] { o.open(*this); });
        const int einde = lus.exec();
        grens.stop();

        ASSERT_TRUE(gezonden) << "the window never showed";
        EXPECT_EQ(einde, 0) << "the run did not end: a window waited";
        std::vector<std::string> na(boxen.teksten.begin() + static_cast<std::ptrdiff_t>(voorSignaal),
                                    boxen.teksten.end());
        bool gevraagd = false;
        for (const std::string& t : na) {
          if (t.find(kVraag) != std::string::npos)
            gevraagd = true;
          else
            ADD_FAILURE() << "a box after the signal: " << t;
        }
        EXPECT_EQ(gevraagd, gewijzigd && Vraagt(s) && !o.blijft);
        EXPECT_EQ(PrinterInstellingen.LinkerM, marge) << "the dialog's cell was stored";
        EXPECT_FALSE(std::filesystem::exists(instellingen)) << "the print settings were written";
        EXPECT_EQ(Inhoud(xdg.map("Kantoor")), kantoor) << "the office data were written";
        EXPECT_TRUE(Lees(naam + ".E21A") == aangifte) << "nothing saved: answered No, or not asked";
        EXPECT_TRUE(returndata::AangifteNaarBytes(returndata::aangifte()) == gegevens)
            << "the page's cell was stored";

        platform::setMessageService(&berichten.service);
        NaHetEinde();
        // As the program's start does once its loop has ended: the next
        // start offers the return again where work was left unsaved, that
        // is unless the question to save was answered.
        signalen.LegEindeVast();
        EXPECT_TRUE(signalen.Gevangen()) << "the end was dropped";
        const bool beantwoord = gewijzigd && s == Signalen::TermMetScherm && !o.blijft;
        EXPECT_EQ(TIniFile(ini).ReadBool("Boedix2021", "Correct_afgesloten", false), !gewijzigd || beantwoord)
            << "the next start offers the return again exactly when work was left unsaved";
        GegevensGewijzigd = false;
        hoofd.reset();
        PrinterInstellingen.LinkerM = marge;
      }
    }
  }
}

// The save dialog of a return never saved answers with one name.
struct OpslaanOnderNaam : ZylForms::IBestandsDialoog {
  std::string naam;
  int gevraagd = 0;
  explicit OpslaanOnderNaam(std::string n) : naam(std::move(n)) { ZylForms::ZetBestandsDialoog(this); }
  ~OpslaanOnderNaam() override { ZylForms::ZetBestandsDialoog(nullptr); }
  bool Kies(const ZylForms::TBestandsDialoogVraag& v, std::string& gekozen) override {
    ++gevraagd;
    if (!v.Opslaan) return false;
    gekozen = naam;
    return true;
  }
};

// The end by the system with a screen, the date of death that does not
// exist still in its open cell, and the user there to answer the question:
// Ja saves the return as it is stored, without the cell and without its
// check's box, and the run ends correctly; a return that never had a name
// is saved under the one the save dialog gives, past the same check.
void JaBijDeVraag(EindeDoorSysteem& t, bool nooitOpgeslagen) {
  t.Maak();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  t.hoofd->GaNaarPagina("\\Personalia\\Overledene");
  Wacht();
  auto* pagina = dynamic_cast<QWidget*>(t.hoofd->HuidigeSubForm());
  ASSERT_NE(pagina, nullptr);
  ASSERT_TRUE(TypInOpenCel(pagina, "kgDatumOverl", "31132021"));
  const std::string gegevens = returndata::AangifteNaarBytes(returndata::aangifte());
  std::filesystem::remove(t.naam + ".E21A");
  OpslaanOnderNaam dialoog(t.naam + ".E21A");
  if (nooitOpgeslagen) HuidigBestand.clear();
  GegevensGewijzigd = true;
  t.berichten.service.answer(platform::mrYes);
  boedix::TEindeSignalen signalen(*t.hoofd, true);
  signalen.Eindig(true);
  std::vector<std::string> boxen;
  for (const auto& c : t.berichten.service.calls()) boxen.push_back(c.text);
  ASSERT_EQ(boxen.size(), 1u) << ::testing::PrintToString(boxen);
  EXPECT_NE(boxen[0].find(kVraag), std::string::npos) << boxen[0];
  EXPECT_EQ(dialoog.gevraagd, nooitOpgeslagen ? 1 : 0);
  EXPECT_FALSE(t.hoofd->isVisible()) << "the run ended";
  EXPECT_TRUE(Lees(t.naam + ".E21A") == gegevens) << "the return saved as it was stored";
  NaHetEinde();
  signalen.LegEindeVast();
  EXPECT_TRUE(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadBool("Boedix2021", "Correct_afgesloten", false));
  GegevensGewijzigd = false;
}

TEST_F(EindeDoorSysteem, AtTheQuestionJaSavesTheReturnWithoutTheMainWindowsOpenCell) { JaBijDeVraag(*this, false); }

TEST_F(EindeDoorSysteem, AtTheQuestionJaSavesAReturnNeverSavedUnderTheChosenNameWithoutTheOpenCell) {
  JaBijDeVraag(*this, true);
}

// A main window whose close is refused by nothing the user answered: the
// end by the system is not dropped; it ends the run without the question.
class WeigertSluiten : public QMainWindow {
 protected:
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

TEST_F(EindeDoorSysteem, ACloseRefusedWithoutTheUsersAnswerStillEndsTheRun) {
  WeigertSluiten venster;
  venster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
  boedix::TEindeSignalen signalen(venster, true);
  QEventLoop lus;
  QTimer grens;
  grens.setSingleShot(true);
  QObject::connect(&grens, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  grens.start(kRuimeWachttijdMs);
  QTimer::singleShot(0, &signalen, [&signalen] { signalen.Eindig(true); });
  EXPECT_EQ(lus.exec(), 0) << "the end was dropped";
  grens.stop();
  EXPECT_TRUE(signalen.Gevangen());
  NaHetEinde();
}

}  // namespace eindedoorsysteem
