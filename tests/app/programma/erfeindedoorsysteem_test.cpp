// The program's end by the system (SIGTERM, SIGHUP, sent with kill(); a
// second one once the first has reached the program, or two sent while it
// stood stopped), in the main window made by the program's own wiring,
// whatever is open at that moment: a dialog or the main window's page with
// a value typed in its open cell (one its check accepts or one it
// refuses), the warning of that check, a message, a file dialog, the
// question to save. The run reaches its question to save or its end, no
// box of a cell's own check comes, nothing of a dialog is stored, the main
// window's cell only where its check accepts it and the question offers
// it, and the next start offers the return again exactly when work was
// left unsaved or typed text was not kept.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "app/eindesignalen.h"
#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/settingsfolder.h"
#include "foundation/strtypes.h"
#include "foundation/texts.h"
#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "print/dialogs/afdrukdlg.h"
#include "print/dialogs/documenttabel.h"
#include "print/dialogs/prins.h"
#include "print/dialogs/rtfedit.h"
#include "print/output/printerinstellingen.h"
#include "returndata/records/aangiftestand.h"
#include "returndata/records/office.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/scalarfields.h"
#include "tests/app/programma/hoofdvenstermetaangifte.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/gestoptesignalen.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zylradiogroup.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/systeemeinde.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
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

// Runs the event loop, with 'open' queued, until the run ends: its exit
// code, 99 when the loop was still stuck on a window at the limit.
int TotHetEinde(QObject* bij, const std::function<void()>& open) {
  QEventLoop lus;
  QTimer grens;
  grens.setSingleShot(true);
  QObject::connect(&grens, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  grens.start(kRuimeWachttijdMs);
  QTimer::singleShot(0, bij, open);
  const int einde = lus.exec();
  grens.stop();
  return einde;
}

// Types the text over a cell of the grid (its first, or the given one; row
// -1 for the last); the cell's editor keeps it and the focus, as when the
// user has not left the cell yet.
bool TypInOpenCel(QWidget* dlg, const char* gridNaam, const char* tekst, int kolom = 0, int rij = 0) {
  auto* grid = dlg->findChild<TKolomGrid*>(QString::fromLatin1(gridNaam));
  if (grid && rij < 0) rij = grid->RijCount() - 1;
  if (!grid || !paginawandeling::FocusCel(grid, kolom, rij)) return false;
  if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
  }
  QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(tekst));
  return QApplication::focusWidget() && grid->isAncestorOf(QApplication::focusWidget());
}

// How the system ends the run. Every signal is sent to the test's process
// with kill(), as a logout or a script sends it, and goes through the
// program's own handler: one caught with a screen to ask on (the question
// to save comes for changed data) or with nobody to ask (the offscreen
// platform: the run ends unasked); a second one sent once the first has
// reached the program (at the question, or while the windows over the
// program go); or two sent together by another process while the program
// stood stopped, as to a stopped job: different ones are two to the
// program, equal ones one, since the system keeps one pending signal of a
// kind.
enum class Signalen {
  TermMetScherm,
  TermZonderScherm,
  HupZonderScherm,
  TermTerm,
  TermHup,
  TermHupGestopt,
  TermTermGestopt,
  HupHupGestopt
};
const char* Naam(Signalen s) {
  switch (s) {
    case Signalen::TermMetScherm: return "TERM, with a screen to ask on";
    case Signalen::TermZonderScherm: return "TERM, nobody to ask";
    case Signalen::HupZonderScherm: return "HUP, nobody to ask";
    case Signalen::TermTerm: return "TERM, a second TERM once the first has reached the program";
    case Signalen::TermHup: return "TERM, a HUP once the first has reached the program";
    case Signalen::TermHupGestopt: return "TERM and HUP sent while the program stood stopped: two";
    case Signalen::TermTermGestopt: return "TERM and TERM sent while the program stood stopped: one";
    case Signalen::HupHupGestopt: return "HUP and HUP sent while the program stood stopped: one";
  }
  return "";
}
// The program reads one signal, with a screen to ask on.
bool Een(Signalen s) {
  return s == Signalen::TermMetScherm || s == Signalen::TermTermGestopt || s == Signalen::HupHupGestopt;
}
bool Tweede(Signalen s) { return s == Signalen::TermTerm || s == Signalen::TermHup; }
// The question to save is asked where work is unsaved.
bool Vraagt(Signalen s) { return Een(s) || Tweede(s); }
// The handler may show a window to ask on.
bool MetScherm(Signalen s) { return s != Signalen::TermZonderScherm && s != Signalen::HupZonderScherm; }

struct Open;
struct Venster;

struct EindeDoorSysteem : hoofdvenstermetaangifte::HoofdvensterMetAangifte {
  // A case shows boxes of its own: the recording ones again before the
  // window goes.
  ~EindeDoorSysteem() override { platform::setMessageService(&berichten.service); }
  // The table of what is open (the windows over the program, or the main
  // window's open cell) under each of the ways.
  void Tabel(std::initializer_list<Signalen> wijzen, const std::vector<Open>& gevallen);
  // The user's own close of a program kept at the end's question, No to
  // its question: the run ends correctly.
  void SluitMetNee() {
    berichten.service.answer(platform::mrNo);
    hoofd->close();
    EXPECT_FALSE(hoofd->isVisible());
    EXPECT_TRUE(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadBool("Boedix2021", "Correct_afgesloten", false))
        << "the user's own close ends the run correctly";
  }
  // A table of windows and their changes (VenstersMetWijziging, Controls), one signal
  // or two.
  void Wijzigingen(const std::vector<Venster>& vensters, bool tweeSignalen);  // After an end by the system with changed data that asked nothing: no
  // box showed, and the next start offers the return.
  void NietsGevraagdEnAangeboden(const Boxen& boxen, boedix::TEindeSignalen& signalen) {
    platform::setMessageService(&berichten.service);
    EXPECT_TRUE(boxen.teksten.empty()) << "a box: " << ::testing::PrintToString(boxen.teksten);
    NaHetEinde();
    signalen.LegEindeVast();
    EXPECT_TRUE(signalen.Gevangen());
    EXPECT_FALSE(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadBool("Boedix2021", "Correct_afgesloten", false))
        << "the next start offers the return";
    GegevensGewijzigd = false;
    hoofd.reset();
  }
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
  // Typed text: none; text the end does not keep (a dialog's, a value the
  // main window's cell refuses); or a value the main window's cell accepts,
  // stored by the end that asks the question to save.
  enum class Getypt { Niets, Verloren, Bewaard } getypt = Getypt::Niets;
  // What the user did before (the return changed in memory, not saved; the
  // page gone to), done before what the run holds is taken.
  std::function<void(EindeDoorSysteem&)> voor = {};
  // The return is printed: the print run leaves its own working state in
  // memory (what the file holds is still compared).
  bool afdruk = false;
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
          },
          false, Open::Getypt::Verloren};
}

// A page of the main window with a value typed in an open cell: on the
// page "Overledene" a surname its check accepts, a date of death that does
// not exist, or one in 2020, which the page would move into 2021 with a
// message; on the estate page's bank accounts an amount that overflows the
// rubric's total, or the last of the 1,000 lines filled (the page says
// so). With waarschuwing the user then presses Tab and the cell's warning
// on the date is shown.
constexpr const char* kGetypteNaam = "Pietersen";
constexpr const char* kOverledene = "\\Personalia\\Overledene";
constexpr const char* kBank = "\\Bezit\\340.00  Bank- en spaarrekeningen";
void GroteRekening(returndata::ReturnData& rd) {
  erven2021fixture::VoegRegelToe(rd, "340.00", "NL99GROOT", 2000000000, 2000000000, 0);
}
void BijnaVol(returndata::ReturnData& rd) {
  while (rd.AantalSpecificatieregels < returndata::SpecificatieRegelsBlok::kCapaciteit)
    erven2021fixture::VoegRegelToe(rd, "340.00", "NL" + std::to_string(rd.AantalSpecificatieregels), 10, 10, 0);
}
Open Hoofdvenster(const char* waarom, const char* grid, const char* tekst, Open::Getypt getypt, bool waarschuwing,
                  const char* paginaPad = kOverledene, int kolom = 0, int rij = 0,
                  void (*vul)(returndata::ReturnData&) = nullptr) {
  auto signaalNu = std::make_shared<std::function<void()>>();
  return {waarom, false, false,
          [=](EindeDoorSysteem& t) {
            t.hoofd->GaNaarPagina(paginaPad);
            Wacht();
            auto* pagina = dynamic_cast<QWidget*>(t.hoofd->HuidigeSubForm());
            ASSERT_NE(pagina, nullptr);
            ASSERT_TRUE(TypInOpenCel(pagina, grid, tekst, kolom, rij)) << "the cell's editor keeps the focus";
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
          },
          false, getypt,
          [=](EindeDoorSysteem& t) {
            if (vul) vul(returndata::aangifte());
            t.hoofd->GaNaarPagina(paginaPad);
            Wacht();
          }};
}

// The print dialog's "afdruk naar editor" of the report alone, the return's
// findings passed by, and the editor it opens: the document typed in with
// "Alleen lezen" unticked (or only looked at), its close asking "Eerst
// opslaan?" then; with drukt the editor is printing as the signal comes, so
// it refuses its close. The print dialog's question to save the changed
// return first is answered No.
Open Editor(const char* waarom, bool typen, bool drukt) {
  return {waarom, false, drukt, [](EindeDoorSysteem& t) { t.hoofd->Actie("mAfdrukken")->trigger(); },
          [=](const std::function<void()>& signaal) {
            // The print command's question, not the end's (the same words).
            auto afdrukOpen = std::make_shared<bool>(false);
            std::vector<ModaalWacht> w;
            w.push_back(ElkModaal<QMessageBox>(
                [](QMessageBox* b) {
                  for (QAbstractButton* k : b->buttons())
                    if (b->buttonRole(k) == QMessageBox::NoRole) return k->click();
                },
                [afdrukOpen](QMessageBox* b) { return !*afdrukOpen && MetTekst(b, kVraag); }));
            w.push_back(ZodraModaal<TAfdrukDlg>([=](TAfdrukDlg* dlg) {
              *afdrukOpen = true;
              // The ticks as the dialog opened, put back before the signal:
              // the print dialog under the editor then holds no change, and
              // the row asks the editor alone.
              std::map<QCheckBox*, bool> ticks;
              for (int d = 1; d <= AantalAfdrukDocumenten; ++d)
                if (QCheckBox* v = dlg->Vinkje(static_cast<TAfdrukDocument>(d))) {
                  ticks[v] = v->isChecked();
                  v->setChecked(false);
                }
              dlg->Vinkje(TAfdrukDocument::Rapport)->setChecked(true);
              const ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([](TdlgErfLetOp* l) { l->bbTerug->click(); });
              const ModaalWacht editor = ZodraModaal<TRTFEdit>([=](TRTFEdit* e) {
                Wacht();
                if (typen) {
                  if (e->cbAleenLezen->isChecked()) e->cbAleenLezen->click();
                  QTextEdit* tekst = e->HuidigeEditor();
                  ASSERT_TRUE(tekst && !tekst->isReadOnly()) << "the document can be typed in";
                  tekst->setFocus();
                  tekst->moveCursor(QTextCursor::End);
                  QTest::keyClicks(tekst, "XYZ");
                  ASSERT_TRUE(tekst->document()->isModified());
                }
                e->BezigMetPrinten = drukt;
                for (const auto& [v, aan] : ticks) v->setChecked(aan);
                signaal();
              });
              dlg->sbBestand->click();
              ASSERT_TRUE(editor.Gedaan()) << "the editor never showed";
            }));
            return w;
          },
          drukt, typen ? Open::Getypt::Verloren : Open::Getypt::Niets, {}, true};
}

// A context menu open over the main window's page, waiting in a loop of its
// own: it closes as the question comes over it, and its loop ends with the
// run.
Open ContextMenu() {
  auto signaalNu = std::make_shared<std::function<void()>>();
  return {"a context menu", false, false,
          [=](EindeDoorSysteem& t) {
            QMenu menu(t.hoofd.get());
            menu.addAction("Kopieren");
            QTimer::singleShot(0, [=] { (*signaalNu)(); });
            menu.exec(t.hoofd->mapToGlobal(QPoint(200, 200)));
          },
          [=](const std::function<void()>& signaal) {
            *signaalNu = signaal;
            return std::vector<ModaalWacht>{};
          }};
}

// The main window's page with a value typed in its open cell.
std::vector<Open> OpenCellen() {
  return {
      Hoofdvenster("the main window, a surname typed, the cell not left", "kgAchternaamOverl", kGetypteNaam,
                   Open::Getypt::Bewaard, false),
      Hoofdvenster("the main window, a date of death that does not exist typed", "kgDatumOverl", "31132021",
                   Open::Getypt::Verloren, false),
      Hoofdvenster("the main window, the warning on a date of death that does not exist", "kgDatumOverl", "31132021",
                   Open::Getypt::Verloren, true),
      Hoofdvenster("the main window, a date of death in 2020 typed, which the page would adjust with a message",
                   "kgDatumOverl", "15062020", Open::Getypt::Verloren, false),
      Hoofdvenster("the main window, an amount that overflows the rubric's total typed", "KgCommon", "2000000000",
                   Open::Getypt::Verloren, false, kBank, 1, -1, GroteRekening),
      Hoofdvenster("the main window, the last of the 1,000 lines filled", "KgCommon", "de laatste",
                   Open::Getypt::Verloren, false, kBank, 0, -1, BijnaVol),
  };
}

// Nothing, or a window over the program.
std::vector<Open> Vensters() {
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
      ContextMenu(),
      Editor("the editor, a document typed", true, false),
      Editor("the editor, only looked at", false, false),
      // The editor that does not go: its loop ends with the run, at the
      // limit or at a second signal.
      Editor("the editor, a document typed, refusing its close while it prints", true, true),
      {"the question to save", true, false, [](EindeDoorSysteem& t) { t.hoofd->close(); },
       [](const std::function<void()>& signaal) {
         std::vector<ModaalWacht> w;
         w.push_back(ZodraModaal<QMessageBox>([signaal](QMessageBox*) { signaal(); },
                                              [](QMessageBox* b) { return MetTekst(b, kVraag); }));
         return w;
       }},
  };
}

void EindeDoorSysteem::Tabel(std::initializer_list<Signalen> wijzen, const std::vector<Open>& gevallen) {
  const std::string ini = wtAlg32::GetLokaleIniNaam();
  for (const Open& o : gevallen) {
    for (Signalen s : wijzen) {
      for (bool gewijzigd : {false, true}) {
        // A window that asks as it goes, or does not go, once for one
        // signal and once for a second.
        if ((o.alleenGewijzigd && !gewijzigd) || (o.alleenMetScherm && s != Signalen::TermMetScherm && !Tweede(s)))
          continue;
        SCOPED_TRACE(std::string(o.waarom) + "; " + Naam(s) + (gewijzigd ? "; changed data" : "; data saved"));
        Maak();
        if (HasFatalFailure()) return;
        if (o.voor) o.voor(*this);
        const std::string aangifte = Lees(naam + ".E21A");
        const std::string gegevens = returndata::AangifteNaarBytes(returndata::aangifte());
        ASSERT_EQ(gegevens.find(kGetypteNaam), std::string::npos);
        const returndata::AangifteStand stand(returndata::aangifte());
        // Any write of the print settings makes the file anew.
        const std::string instellingen = PrinterMap + PrinterBestandsnaam;
        std::filesystem::remove(instellingen);
        const std::int32_t marge = PrinterInstellingen.LinkerM;
        const std::map<std::string, std::string> kantoor = Inhoud(xdg.map("Kantoor"));
        boedix::TEindeSignalen signalen(*hoofd, MetScherm(s));
        Boxen boxen;
        platform::setMessageService(&boxen);
        GegevensGewijzigd = gewijzigd;

        // What the end does with the run: the main window's cell taken
        // (only where the question is asked), the question asked where work
        // is unsaved, the run ended correctly where nothing was left unsaved
        // or the user answered No to the question.
        const bool bewaart = o.getypt == Open::Getypt::Bewaard && Vraagt(s);
        const bool onbewaard = gewijzigd || bewaart;
        const bool vraagt = onbewaard && Vraagt(s) && !o.blijft;
        const bool verloren =
            o.getypt == Open::Getypt::Verloren || (o.getypt == Open::Getypt::Bewaard && !Vraagt(s));
        const bool correct = !verloren && (!onbewaard || (Een(s) && !o.blijft));

        bool gezonden = false, tweedeGezonden = false;
        std::size_t voorSignaal = 0;
        // The window the signal came over. Where that is the user's own
        // question it is the program's to close: the handler may run a
        // moment after the send, in any of the process's threads, and the
        // watch on the question must not answer it meanwhile.
        QPointer<QWidget> bijSignaal;
        // Likewise the question the second signal came at: the program ends
        // it.
        QPointer<QWidget> bijTweede;
        const pid_t ik = ::getpid();
        const auto tweede = [&] {
          tweedeGezonden = true;
          ::kill(ik, s == Signalen::TermHup ? SIGHUP : SIGTERM);
        };
        const auto signaal = [&] {
          gezonden = true;
          bijSignaal = QApplication::activeModalWidget();
          voorSignaal = boxen.teksten.size();
          switch (s) {
            case Signalen::HupZonderScherm: ::kill(ik, SIGHUP); break;
            case Signalen::TermHupGestopt: EXPECT_TRUE(StuurTerwijlGestopt(ik, {SIGTERM, SIGHUP})); break;
            case Signalen::TermTermGestopt: EXPECT_TRUE(StuurTerwijlGestopt(ik, {SIGTERM, SIGTERM})); break;
            case Signalen::HupHupGestopt: EXPECT_TRUE(StuurTerwijlGestopt(ik, {SIGHUP, SIGHUP})); break;
            default: ::kill(ik, SIGTERM); break;
          }
          // Without a question to ask, the second comes while the windows
          // over the program go.
          if (Tweede(s) && !vraagt) QTimer::singleShot(0, &signalen, [&] { tweede(); });
        };
        // The question to save after the signal: answered No, or met by the
        // second signal.
        const ModaalWacht vraag = ElkModaal<QMessageBox>(
            [&](QMessageBox* b) {
              if (!gezonden || b == bijSignaal.data() || b == bijTweede.data()) return;
              EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a popup still open at the question";
              if (Tweede(s) && !tweedeGezonden) {
                bijTweede = b;
                return tweede();
              }
              for (QAbstractButton* k : b->buttons())
                if (b->buttonRole(k) == QMessageBox::NoRole) return k->click();
              ADD_FAILURE() << "the question has no No";
              b->reject();
            },
            [](QMessageBox* b) { return MetTekst(b, kVraag); });
        const std::vector<ModaalWacht> watches = o.zodra(signaal);

        const int einde = TotHetEinde(hoofd.get(), [this, &o] { o.open(*this); });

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
        EXPECT_EQ(gevraagd, vraagt);
        EXPECT_EQ(PrinterInstellingen.LinkerM, marge) << "the dialog's cell was stored";
        EXPECT_FALSE(std::filesystem::exists(instellingen)) << "the print settings were written";
        EXPECT_EQ(Inhoud(xdg.map("Kantoor")), kantoor) << "the office data were written";
        EXPECT_TRUE(Lees(naam + ".E21A") == aangifte) << "nothing saved: answered No, or not asked";
        const std::string nu = returndata::AangifteNaarBytes(returndata::aangifte());
        EXPECT_EQ(nu.find(kGetypteNaam) != std::string::npos, bewaart) << "the main window's cell taken";
        if (!bewaart) {
          EXPECT_TRUE(nu == gegevens) << "the page's cell was stored";
          if (!o.afdruk) {
            EXPECT_TRUE(returndata::AangifteStand(returndata::aangifte()) == stand)
                << "the return in memory is not as it was";
          }
        }

        platform::setMessageService(&berichten.service);
        NaHetEinde();
        // As the program's start does once its loop has ended: the next
        // start offers the return again where work was left unsaved, that
        // is unless the question to save was answered, and where typed text
        // was not kept.
        signalen.LegEindeVast();
        EXPECT_TRUE(signalen.Gevangen()) << "the end was dropped";
        EXPECT_EQ(TIniFile(ini).ReadBool("Boedix2021", "Correct_afgesloten", false), correct)
            << "the next start offers the return again exactly when work was left unsaved";
        GegevensGewijzigd = false;
        hoofd.reset();
        PrinterInstellingen.LinkerM = marge;
      }
    }
  }
}

// The table in two halves, each within a test's time on one busy core.
TEST_F(EindeDoorSysteem, TheRunReachesItsQuestionOrItsEndWithNoBoxOfADialogAndNothingOfItStored) {
  Tabel({Signalen::TermMetScherm, Signalen::TermZonderScherm, Signalen::HupZonderScherm, Signalen::TermTerm,
         Signalen::TermHup},
        Vensters());
}

TEST_F(EindeDoorSysteem, TheMainWindowsOpenCellIsTakenWithoutABoxAndKeptOnlyWhereItNeedsNone) {
  Tabel({Signalen::TermMetScherm, Signalen::TermZonderScherm, Signalen::HupZonderScherm, Signalen::TermTerm,
         Signalen::TermHup},
        OpenCellen());
}

struct EindeDoorSysteemGestopt : EindeDoorSysteem {};

TEST_F(EindeDoorSysteemGestopt, SignalsSentTogetherToTheStoppedProgramAreTwoWhenDifferentAndOneWhenEqual) {
  Tabel({Signalen::TermHupGestopt, Signalen::TermTermGestopt, Signalen::HupHupGestopt}, Vensters());
}

TEST_F(EindeDoorSysteemGestopt, SignalsSentTogetherToTheStoppedProgramWithTheMainWindowsCellOpen) {
  Tabel({Signalen::TermHupGestopt, Signalen::TermTermGestopt, Signalen::HupHupGestopt}, OpenCellen());
}

// The program's boxes, each answered and then coming back only a while
// later, its caller still waiting: as on a busy machine, where the user's
// question to save has gone and the close that asked it is not back yet.
struct TraagTerug : Boxen {
  int show(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int help) override {
    const int antwoord = Boxen::show(tekst, soort, knoppen, help);
    // Well beyond a round of the end's close.
    QTest::qWait(200);
    return antwoord;
  }
};

// One signal at the user's question to save, and the end's next round comes
// before the user's close is back from its question: the end waits for that
// close, then asks its own question. Answered No, the run ends correctly and
// nothing is saved.
TEST_F(EindeDoorSysteem, OneSignalAtTheUsersQuestionAsksOnceTheUsersCloseIsBack) {
  Maak();
  ASSERT_FALSE(HasFatalFailure());
  const std::string aangifte = Lees(naam + ".E21A");
  boedix::TEindeSignalen signalen(*hoofd, true);
  TraagTerug boxen;
  platform::setMessageService(&boxen);
  GegevensGewijzigd = true;
  bool gezonden = false;
  QPointer<QWidget> bijSignaal;
  const ModaalWacht signaal = ZodraModaal<QMessageBox>(
      [&](QMessageBox* b) {
        gezonden = true;
        bijSignaal = b;
        ::kill(::getpid(), SIGTERM);
      },
      [](QMessageBox* b) { return MetTekst(b, kVraag); });
  const ModaalWacht nee = ElkModaal<QMessageBox>(
      [&](QMessageBox* b) {
        if (!gezonden || b == bijSignaal.data()) return;
        for (QAbstractButton* k : b->buttons())
          if (b->buttonRole(k) == QMessageBox::NoRole) return k->click();
        ADD_FAILURE() << "the question has no No";
      },
      [](QMessageBox* b) { return MetTekst(b, kVraag); });

  const int einde = TotHetEinde(hoofd.get(), [this] { hoofd->close(); });

  platform::setMessageService(&berichten.service);
  EXPECT_EQ(einde, 0) << "the run did not end";
  EXPECT_EQ(std::count_if(boxen.teksten.begin(), boxen.teksten.end(),
                          [](const std::string& t) { return t.find(kVraag) != std::string::npos; }),
            2)
      << "the user's question, then the end's";
  NaHetEinde();
  signalen.LegEindeVast();
  EXPECT_TRUE(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadBool("Boedix2021", "Correct_afgesloten", false))
      << "answered No: the run ended as the user chose";
  EXPECT_TRUE(Lees(naam + ".E21A") == aangifte) << "nothing saved";
  GegevensGewijzigd = false;
  hoofd.reset();
}

// TERM and HUP that reach the program a moment apart, as their handlers may
// when the system delivers them together to a program with several threads:
// they are read together, as two, so the run ends unasked, and the next
// start offers the return with its unsaved changes.
TEST_F(EindeDoorSysteem, SignalsThatReachTheProgramAMomentApartAreReadTogether) {
  Maak();
  ASSERT_FALSE(HasFatalFailure());
  boedix::TEindeSignalen signalen(*hoofd, true);
  Boxen boxen;
  platform::setMessageService(&boxen);
  GegevensGewijzigd = true;

  const int einde = TotHetEinde(hoofd.get(), [] {
    ::kill(::getpid(), SIGTERM);
    QTimer::singleShot(20, [] { ::kill(::getpid(), SIGHUP); });
  });

  EXPECT_EQ(einde, 0) << "the run did not end";
  NietsGevraagdEnAangeboden(boxen, signalen);
}

// A signal that reaches the program as its gathering ends: after the loop
// last looked for signals, before the gathering's time is handled (a
// handler that runs a moment late in another thread). Here it is sent by a
// handler of the loop's own pass, the loop having stood still past the
// gathering's time, as on a busy machine. It is read with the first: the two
// end the run unasked, and the next start offers the return.
TEST_F(EindeDoorSysteem, ASignalThatReachesTheProgramAsItsGatheringEndsIsReadWithIt) {
  Maak();
  ASSERT_FALSE(HasFatalFailure());
  boedix::TEindeSignalen signalen(*hoofd, true);
  Boxen boxen;
  platform::setMessageService(&boxen);
  GegevensGewijzigd = true;
  int pijp[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pijp), 0);
  // Made after the program's own: in a pass of the loop that finds both
  // ready, the program reads its signals first.
  QSocketNotifier beurt(pijp[1], QSocketNotifier::Read);
  int keer = 0;
  QObject::connect(&beurt, &QSocketNotifier::activated, [&] {
    char b;
    [[maybe_unused]] const ssize_t n = ::read(pijp[1], &b, 1);
    if (++keer == 1) {
      // The program read TERM in this pass and began to gather: the loop
      // stands still past the gathering's time, then comes here once more.
      QThread::msleep(3 * boedix::TEindeSignalen::kSamenMs);
      [[maybe_unused]] const ssize_t m = ::write(pijp[0], "x", 1);
      return;
    }
    // The pass in which the gathering's time is handled.
    if (keer == 2) ::kill(::getpid(), SIGHUP);
  });

  const int einde = TotHetEinde(hoofd.get(), [&] {
    ::kill(::getpid(), SIGTERM);
    [[maybe_unused]] const ssize_t n = ::write(pijp[0], "x", 1);
  });

  ::close(pijp[0]);
  ::close(pijp[1]);
  EXPECT_GE(keer, 2);
  EXPECT_EQ(einde, 0) << "the run did not end";
  NietsGevraagdEnAangeboden(boxen, signalen);
}

// Once the end was decided without the question, a signal that comes while
// what ran unwinds (a dialog's caller runs the events left after its loop)
// asks nothing: the run ends, and the next start offers the changed return.
TEST_F(EindeDoorSysteem, ASignalAfterTheEndWasDecidedAsksNothing) {
  Maak();
  ASSERT_FALSE(HasFatalFailure());
  boedix::TEindeSignalen signalen(*hoofd, true);
  Boxen boxen;
  platform::setMessageService(&boxen);
  GegevensGewijzigd = true;
  signalen.Eindig(true, 2);
  signalen.Eindig(true, 1);
  NietsGevraagdEnAangeboden(boxen, signalen);
}

// A window with a text field holding text of its own.
class MetTekstveld : public QDialog {
 public:
  explicit MetTekstveld(QWidget* ouder) : QDialog(ouder) {
    setObjectName("metTekstveld");
    auto* veld = new QPlainTextEdit(this);
    veld->setPlainText("Eerder opgeslagen tekst");
  }
};

// A window with a control of every standard kind the program's windows use,
// each holding a value of its own when the window opens.
class MetControls : public QDialog {
 public:
  explicit MetControls(QWidget* ouder) : QDialog(ouder) {
    setObjectName("metControls");
    auto* l = new QVBoxLayout(this);
    const auto voeg = [&](QWidget* w, const char* naam) {
      w->setObjectName(naam);
      l->addWidget(w);
    };
    voeg(new QLineEdit("Eerder opgeslagen regel", this), "regel");
    auto* tekst = new QPlainTextEdit(this);
    tekst->setPlainText("Eerder opgeslagen tekst");
    voeg(tekst, "tekst");
    voeg(new QCheckBox("Vink", this), "vink");
    auto* een = new QRadioButton("Een", this);
    een->setChecked(true);
    voeg(een, "een");
    voeg(new QRadioButton("Twee", this), "twee");
    auto* keuze = new QComboBox(this);
    keuze->addItems({"a", "b", "c"});
    voeg(keuze, "keuze");
    auto* getal = new QSpinBox(this);
    getal->setValue(5);
    voeg(getal, "getal");
    voeg(new QDateEdit(QDate(2021, 3, 15), this), "datum");
    // Items the user ticks.
    auto* vinken = new QListWidget(this);
    for (const char* t : {"x", "y"}) {
      auto* it = new QListWidgetItem(t, vinken);
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(Qt::Unchecked);
    }
    vinken->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    voeg(vinken, "vinken");
    // A choice of several items.
    auto* meer = new QListWidget(this);
    meer->addItems({"p", "q"});
    meer->setSelectionMode(QAbstractItemView::MultiSelection);
    meer->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    voeg(meer, "meer");
    // A list looked through: its current item is where the user looks.
    auto* blader = new QListWidget(this);
    blader->addItems({"r", "s", "t"});
    blader->setCurrentRow(0);
    voeg(blader, "blader");
  }
};

// The change of a row made the user's way, then made again and undone.
enum class Stap { Niets, Gewijzigd, Terug };
const char* Naam(Stap s) {
  switch (s) {
    case Stap::Niets: return "only looked at";
    case Stap::Gewijzigd: return "changed";
    case Stap::Terug: return "changed and changed back";
  }
  return "";
}

// Keys to the widget, as the user types them.
void Toetsen(QWidget* w, std::initializer_list<Qt::Key> toetsen) {
  for (Qt::Key k : toetsen) QTest::keyClick(w, k);
  Wacht();
}

// A line or a text field: "abc" typed, for Terug erased again.
void TypEnWis(QWidget* veld, Stap s) {
  veld->setFocus();
  QTest::keyClick(veld, Qt::Key_End, Qt::ControlModifier);
  if (s == Stap::Niets) return;
  QTest::keyClicks(veld, "abc");
  if (s == Stap::Terug) Toetsen(veld, {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace});
}

// The first field of the window the user can type in.
QWidget* EersteVeld(QWidget* w) {
  for (QWidget* k : w->findChildren<QWidget*>()) {
    auto* regel = qobject_cast<QLineEdit*>(k);
    auto* tekst = qobject_cast<QPlainTextEdit*>(k);
    if (k->isVisibleTo(w) && k->isEnabled() && ((regel && !regel->isReadOnly()) || tekst)) return k;
  }
  return nullptr;
}

// The grid cell's in-place editor, or the grid where none is open.
QWidget* CelInvoer(TKolomGrid* g) {
  return g->InplaceEditor() ? static_cast<QWidget*>(g->InplaceEditor()) : static_cast<QWidget*>(g);
}

// A cell of a dialog's grid: "A" typed after its text, for Terug erased
// again; with verlaten the cell is left (stored) after each step.
void TypInCelEnWis(QWidget* dlg, const char* gridNaam, Stap s, bool verlaten) {
  auto* g = dlg->findChild<TKolomGrid*>(QString::fromLatin1(gridNaam));
  ASSERT_NE(g, nullptr) << gridNaam;
  ASSERT_TRUE(paginawandeling::FocusCel(g, 0, 0));
  if (s == Stap::Niets) return;
  Toetsen(CelInvoer(g), {Qt::Key_End, Qt::Key_A});
  if (verlaten) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Wacht();
    ASSERT_TRUE(paginawandeling::FocusCel(g, 0, 0));
  }
  if (s == Stap::Gewijzigd) return;
  Toetsen(CelInvoer(g), {Qt::Key_End, Qt::Key_Backspace});
  if (verlaten) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Wacht();
  }
}

// A cell of a dialog's grid given another text and left, for Terug its
// own text typed back and left again.
void AndereWaarde(QWidget* dlg, const char* gridNaam, int rij, const std::string& ander, Stap s) {
  auto* g = dlg->findChild<TKolomGrid*>(QString::fromLatin1(gridNaam));
  ASSERT_NE(g, nullptr) << gridNaam;
  ASSERT_TRUE(paginawandeling::FocusCel(g, 0, rij));
  if (s == Stap::Niets) return;
  const std::string eigen = StrTypes::Trim(g->Cells(0, rij + g->FixedRows()));
  ASSERT_NE(eigen, ander);
  paginawandeling::TypInCel(g, ander, Qt::Key_Return);
  if (s == Stap::Gewijzigd) return;
  ASSERT_TRUE(paginawandeling::FocusCel(g, 0, rij));
  paginawandeling::TypInCel(g, eigen, Qt::Key_Return);
}

// A window the program shows over the main window, or a window with every
// standard control: how it is opened (runs until it goes, or shows it and
// returns), how the test finds it once shown, the user's change in it, and
// whether that change is one the end does not keep (a change the return
// holds is offered by the question to save instead).
struct Venster {
  const char* waarom;
  std::function<void(EindeDoorSysteem&)> open;
  std::function<QWidget*(EindeDoorSysteem&)> zoek;
  std::function<void(QWidget*, Stap)> wijzig;
  bool telt = true;
};

QWidget* Modaal(EindeDoorSysteem&) { return QApplication::activeModalWidget(); }

void OpenMetControls(EindeDoorSysteem& t) {
  MetControls dlg(t.hoofd.get());
  dlg.exec();
}

// A control of the window with every standard kind, changed by keys.
Venster Control(const char* waarom, const char* naam, std::initializer_list<Qt::Key> heen,
                std::initializer_list<Qt::Key> terug, bool telt = true) {
  const std::vector<Qt::Key> h(heen), t(terug);
  return {waarom, OpenMetControls, Modaal,
          [=](QWidget* w, Stap s) {
            auto* c = w->findChild<QWidget*>(QString::fromLatin1(naam));
            ASSERT_NE(c, nullptr) << naam;
            c->setFocus();
            Wacht();
            if (s == Stap::Niets) return;
            for (Qt::Key k : h) QTest::keyClick(c, k);
            if (s == Stap::Terug)
              for (Qt::Key k : t) QTest::keyClick(c, k);
            Wacht();
          },
          telt};
}

const std::vector<Venster>& VenstersMetWijziging() {
  static const std::vector<Venster> lijst = {
      {"the folder chooser of a storage area, its line",
       [](EindeDoorSysteem& t) { t.hoofd->Actie("mWijzigOpslagKantoor")->trigger(); }, Modaal,
       [](QWidget* w, Stap s) { TypEnWis(EersteVeld(w), s); }},
      {"a file dialog, its name",
       [](EindeDoorSysteem& t) {
         QFileDialog dlg(t.hoofd.get(), "Openen");
         dlg.setOption(QFileDialog::DontUseNativeDialog);
         dlg.exec();
       },
       Modaal, [](QWidget* w, Stap s) { TypEnWis(EersteVeld(w), s); }},
      {"the bookmarks, shown beside the program, the name",
       [](EindeDoorSysteem& t) { t.hoofd->Actie("Addbookmark1")->trigger(); },
       [](EindeDoorSysteem& t) -> QWidget* { return t.hoofd->BladwijzerDialoog(); },
       [](QWidget* w, Stap s) { TypEnWis(EersteVeld(w), s); }},
      {"the office data, the name in its open cell",
       [](EindeDoorSysteem& t) { t.hoofd->Actie("mBewerkKantoorGegs")->trigger(); }, Modaal,
       [](QWidget* w, Stap s) { TypInCelEnWis(w, "kgKantoorNaam", s, false); }},
      {"the office data, the name typed and left each time",
       [](EindeDoorSysteem& t) { t.hoofd->Actie("mBewerkKantoorGegs")->trigger(); }, Modaal,
       [](QWidget* w, Stap s) { TypInCelEnWis(w, "kgKantoorNaam", s, true); }},
      {"the print settings, \"Druk nul af\"",
       [](EindeDoorSysteem& t) { t.hoofd->Actie("mAfdrukinstellingen")->trigger(); }, Modaal,
       [](QWidget* w, Stap s) {
         auto* vink = w->findChild<QAbstractButton*>("cbNulAfdruk");
         ASSERT_NE(vink, nullptr);
         if (s == Stap::Niets) return;
         // A click on the box itself.
         const QPoint vakje(5, vink->height() / 2);
         const bool voor = vink->isChecked();
         QTest::mouseClick(vink, Qt::LeftButton, {}, vakje);
         ASSERT_NE(vink->isChecked(), voor);
         if (s == Stap::Terug) QTest::mouseClick(vink, Qt::LeftButton, {}, vakje);
         Wacht();
       }},
      {"the print settings, a radio button of the lines",
       [](EindeDoorSysteem& t) { t.hoofd->Actie("mAfdrukinstellingen")->trigger(); }, Modaal,
       [](QWidget* w, Stap s) {
         auto* dlg = dynamic_cast<TfrmPrIns*>(w);
         ASSERT_NE(dlg, nullptr);
         QAbstractButton* aan = dlg->ergLijnen->checkedButton();
         ASSERT_NE(aan, nullptr);
         QAbstractButton* ander = nullptr;
         for (QAbstractButton* k : dlg->ergLijnen->buttons())
           if (k != aan && k->isEnabled() && k->isVisible()) ander = k;
         ASSERT_NE(ander, nullptr);
         if (s == Stap::Niets) return;
         QTest::mouseClick(ander, Qt::LeftButton);
         if (s == Stap::Terug) QTest::mouseClick(aan, Qt::LeftButton);
         Wacht();
       }},
      {"the calculator's figure (F5)", [](EindeDoorSysteem& t) { t.hoofd->OpenRekenmachine(); }, Modaal,
       [](QWidget* w, Stap s) {
         w->setFocus();
         if (s == Stap::Niets) return;
         QTest::keyClicks(w, "123");
         if (s == Stap::Terug) Toetsen(w, {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace});
         Wacht();
       }},
      {"the inheritance tax calculator, a year typed and left",
       [](EindeDoorSysteem& t) { t.hoofd->Actie("Erfbelasting1")->trigger(); }, Modaal,
       [](QWidget* w, Stap s) { AndereWaarde(w, "kgJaarOverlijden", 0, "2013", s); }},
      {"the print dialog, a choice the return holds (the question to save offers it)",
       [](EindeDoorSysteem& t) { t.hoofd->Actie("mAfdrukken")->trigger(); }, Modaal,
       [](QWidget* w, Stap s) {
         auto* g = w->findChild<TKolomGrid*>("kgAfdrukOpties");
         ASSERT_NE(g, nullptr);
         const std::string nu = StrTypes::Trim(g->Cells(0, g->FixedRows()));
         AndereWaarde(w, "kgAfdrukOpties", 0, !nu.empty() && (nu[0] == 'J' || nu[0] == 'j') ? "n" : "j", s);
       },
       false},
      {"the acquirer's dialog, a choice the return holds (the question to save offers it)",
       [](EindeDoorSysteem& t) {
         t.hoofd->Actie("mVerkrijgers")->trigger();
         Wacht();
         auto* scherm = dynamic_cast<TfVerkrijgers*>(t.hoofd->HuidigeSubForm());
         ASSERT_NE(scherm, nullptr);
         scherm->BoxVerkrijgers()->setCurrentRow(scherm->BoxVerkrijgers()->count() > 1 ? 1 : 0);
         scherm->BoxVerkrijgersDblClick();
       },
       Modaal,
       [](QWidget* w, Stap s) {
         // A radio group of the page bound to the return.
         TZylCustomRadioGroup* groep = nullptr;
         for (TZylCustomRadioGroup* g : w->findChildren<TZylCustomRadioGroup*>())
           if (!groep && g->ItemNr() != 0 && g->isVisible() && g->isEnabled() && g->Count() > 1 &&
               g->ItemIndex() >= 0)
             groep = g;
         ASSERT_NE(groep, nullptr) << "a choice made, bound to the return";
         const int voor = groep->ItemIndex();
         int ander = -1;
         for (int i = 0; i < groep->Count(); ++i)
           if (ander < 0 && i != voor && groep->KnopKiesbaar(i) && groep->Knop(i)->isVisible()) ander = i;
         ASSERT_GE(ander, 0);
         if (s == Stap::Niets) return;
         const auto klik = [groep](int i) {
           QWidget* knop = groep->Knop(i);
           QTest::mouseClick(knop, Qt::LeftButton, {}, QPoint(5, knop->height() / 2));
           Wacht();
         };
         klik(ander);
         ASSERT_EQ(groep->ItemIndex(), ander);
         if (s == Stap::Terug) klik(voor);
       },
       false},
      {"a window with a text field",
       [](EindeDoorSysteem& t) {
         MetTekstveld dlg(t.hoofd.get());
         dlg.exec();
       },
       Modaal, [](QWidget* w, Stap s) { TypEnWis(EersteVeld(w), s); }},
  };
  return lijst;
}

// Every standard control, each in the window that holds one of every kind.
const std::vector<Venster>& Controls() {
  static const std::vector<Venster> lijst = {
      Control("a line", "regel", {Qt::Key_End, Qt::Key_X}, {Qt::Key_Backspace}),
      Control("a text field", "tekst", {Qt::Key_X}, {Qt::Key_Backspace}),
      Control("a check box", "vink", {Qt::Key_Space}, {Qt::Key_Space}),
      Control("a radio button", "twee", {Qt::Key_Space}, {Qt::Key_Up}),
      Control("a choice", "keuze", {Qt::Key_Down}, {Qt::Key_Up}),
      Control("a spin box", "getal", {Qt::Key_Up}, {Qt::Key_Down}),
      Control("a date", "datum", {Qt::Key_Up}, {Qt::Key_Down}),
      Control("a tick in a list", "vinken", {Qt::Key_Space}, {Qt::Key_Space}),
      Control("a choice of several in a list", "meer", {Qt::Key_Space}, {Qt::Key_Space}),
      Control("a list looked through", "blader", {Qt::Key_Down}, {Qt::Key_Down}, false),
  };
  return lijst;
}

// Every kind of window over the program, nothing changed, changed, or
// changed and changed back, then the end by the system (one signal: the
// question to save where the return is changed, answered No; two: the end
// unasked). The run ends, with no box but the question; nothing of a
// dialog is stored and the return's file stays as it was; the next start
// says the run did not end correctly, and opens the return again, exactly
// when a change was not kept: a change the window held, or changed data
// the question was not asked for.
void EindeDoorSysteem::Wijzigingen(const std::vector<Venster>& vensters, bool tweeSignalen) {
  const std::string ini = wtAlg32::GetLokaleIniNaam();
  for (const Venster& v : vensters) {
    for (Stap stap : {Stap::Niets, Stap::Gewijzigd, Stap::Terug}) {
      SCOPED_TRACE(std::string(v.waarom) + ", " + Naam(stap));
      Maak();
      ASSERT_FALSE(HasFatalFailure());
      const std::string aangifte = Lees(naam + ".E21A");
      const std::string instellingen = PrinterMap + PrinterBestandsnaam;
      std::filesystem::remove(instellingen);
      const std::map<std::string, std::string> kantoor = Inhoud(xdg.map("Kantoor"));
      const TPrinterInstellingen printer = PrinterInstellingen;
      berichten.service.answer(platform::mrNo);
      bool gewijzigd = false;
      std::size_t voorSignaal = 0;
      {
        boedix::TEindeSignalen signalen(*hoofd, true);
        bool gezonden = false;
        QTimer kijk;
        QObject::connect(&kijk, &QTimer::timeout, [&] {
          QWidget* w = v.zoek(*this);
          if (gezonden || !w || !w->isVisible()) return;
          gezonden = true;
          Wacht();
          v.wijzig(w, stap);
          voorSignaal = berichten.service.calls().size();
          if (tweeSignalen)
            EXPECT_TRUE(StuurTerwijlGestopt(::getpid(), {SIGTERM, SIGHUP}));
          else
            ::kill(::getpid(), SIGTERM);
        });
        kijk.start(kModaalKijkMs);
        const int einde = TotHetEinde(hoofd.get(), [this, &v] { v.open(*this); });
        kijk.stop();
        ASSERT_TRUE(gezonden) << "the window never showed";
        EXPECT_EQ(einde, 0) << "the run did not end";
        const auto& boxen = berichten.service.calls();
        for (std::size_t i = voorSignaal; i < boxen.size(); ++i)
          EXPECT_NE(boxen[i].text.find(kVraag), std::string::npos) << "a box after the signal: " << boxen[i].text;
        NaHetEinde();
        signalen.LegEindeVast();
        // The return's changed data as the window left it (a dialog that
        // stores only its own puts the flag back as it goes).
        gewijzigd = GegevensGewijzigd;
      }
      EXPECT_TRUE(Lees(naam + ".E21A") == aangifte) << "the return's file changed";
      EXPECT_FALSE(std::filesystem::exists(instellingen)) << "the print settings were written";
      EXPECT_EQ(Inhoud(xdg.map("Kantoor")), kantoor) << "the office data were written";
      // Not kept: the window's change, or changed data nobody was asked
      // about.
      const bool nietBewaard = (stap == Stap::Gewijzigd && v.telt) || (tweeSignalen && gewijzigd);
      EXPECT_EQ(TIniFile(ini).ReadBool("Boedix2021", "Correct_afgesloten", false), !nietBewaard);
      hoofd.reset();
      PrinterInstellingen = printer;

      // The next start.
      GegevensGewijzigd = false;
      HuidigBestand.clear();
      berichten.service.clear();
      hoofd = boedix::MaakHoofdvenster({});
      bool gezegd = false;
      for (const auto& c : berichten.service.calls())
        gezegd = gezegd || c.text.find("werd niet correct afgesloten") != std::string::npos;
      EXPECT_EQ(gezegd, nietBewaard) << "what the next start says";
      EXPECT_EQ(HuidigBestand == naam, nietBewaard) << "the return opened again";
      hoofd->close();
      hoofd.reset();
      GegevensGewijzigd = false;
      HuidigBestand.clear();
    }
  }
}

TEST_F(EindeDoorSysteem, AChangeInAWindowOverTheProgramIsNotKeptAndOneChangedBackIsNone) {
  Wijzigingen(VenstersMetWijziging(), false);
}

TEST_F(EindeDoorSysteemGestopt, AChangeInAWindowOverTheProgramIsNotKeptAndOneChangedBackIsNone) {
  Wijzigingen(VenstersMetWijziging(), true);
}

TEST_F(EindeDoorSysteem, AChangeInAnyStandardControlIsNotKeptAndOneChangedBackOrALookIsNone) {
  Wijzigingen(Controls(), false);
}

TEST_F(EindeDoorSysteemGestopt, AChangeInAnyStandardControlIsNotKeptAndOneChangedBackOrALookIsNone) {
  Wijzigingen(Controls(), true);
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

// The end by the system with a screen (one TERM), a value typed in the
// main window's open cell, and the user there to answer the question: Ja
// saves the return, without a box of the cell's check or of the page's
// recalculation; a value both take without a word is saved with it, and
// the run ends correctly. A value the check refuses (a date of death that
// does not exist), or whose store the page would answer with a box (a date
// in 2020 it would move into 2021, an amount that overflows the rubric's
// total, the last of the 1,000 lines filled), is not: the return is saved
// as it was stored, the return in memory is as it was, and that typed text
// leaves the run not correctly ended, so the next start offers the return.
// A return that never had a name is saved under the one the save dialog
// gives, past the same check.
TEST_F(EindeDoorSysteem, AtTheQuestionJaSavesTheReturnWithTheMainWindowsCellWhereItsCheckAcceptsIt) {
  struct Geval {
    const char* waarom;
    const char* pagina;
    const char* grid;
    int kolom, rij;  // rij -1: the spare line
    const char* tekst;
    bool bewaard;
    bool nooitOpgeslagen;
    void (*vul)(returndata::ReturnData&);
  };
  const auto niets = [](returndata::ReturnData&) {};
  const Geval gevallen[] = {
      {"a surname typed", kOverledene, "kgAchternaamOverl", 0, 0, kGetypteNaam, true, false, niets},
      {"a surname typed, a return never saved", kOverledene, "kgAchternaamOverl", 0, 0, kGetypteNaam, true, true, niets},
      {"a date of death that does not exist typed", kOverledene, "kgDatumOverl", 0, 0, "31132021", false, false, niets},
      {"a date of death that does not exist typed, a return never saved", kOverledene, "kgDatumOverl", 0, 0,
       "31132021", false, true, niets},
      {"a date of death in 2020 typed", kOverledene, "kgDatumOverl", 0, 0, "15062020", false, false, niets},
      {"a date of death in 2020 typed, a return never saved", kOverledene, "kgDatumOverl", 0, 0, "15062020", false,
       true, niets},
      {"an amount the rubric's total takes", kBank, "KgCommon", 1, 0, "1234", true, false, niets},
      {"an amount that overflows the rubric's total", kBank, "KgCommon", 1, -1, "2000000000", false, false,
       GroteRekening},
      {"the last of the 1,000 lines filled", kBank, "KgCommon", 0, -1, "de laatste", false, false, BijnaVol},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Maak();
    ASSERT_FALSE(HasFatalFailure());
    g.vul(returndata::aangifte());
    hoofd->GaNaarPagina(g.pagina);
    Wacht();
    auto* pagina = dynamic_cast<QWidget*>(hoofd->HuidigeSubForm());
    ASSERT_NE(pagina, nullptr);
    ASSERT_TRUE(TypInOpenCel(pagina, g.grid, g.tekst, g.kolom, g.rij));
    berichten.service.clear();
    const std::string gegevens = returndata::AangifteNaarBytes(returndata::aangifte());
    const returndata::AangifteStand stand(returndata::aangifte());
    std::filesystem::remove(naam + ".E21A");
    OpslaanOnderNaam dialoog(naam + ".E21A");
    if (g.nooitOpgeslagen) HuidigBestand.clear();
    GegevensGewijzigd = true;
    berichten.service.answer(platform::mrYes);
    {
      boedix::TEindeSignalen signalen(*hoofd, true);
      EXPECT_EQ(TotHetEinde(hoofd.get(), [] { ::kill(::getpid(), SIGTERM); }), 0) << "the run did not end";
      std::vector<std::string> boxen;
      for (const auto& c : berichten.service.calls()) boxen.push_back(c.text);
      ASSERT_EQ(boxen.size(), 1u) << ::testing::PrintToString(boxen);
      EXPECT_NE(boxen[0].find(kVraag), std::string::npos) << boxen[0];
      EXPECT_EQ(dialoog.gevraagd, g.nooitOpgeslagen ? 1 : 0);
      EXPECT_FALSE(hoofd->isVisible()) << "the run ended";
      const std::string opgeslagen = Lees(naam + ".E21A");
      if (std::string(g.tekst) == kGetypteNaam) {
        EXPECT_NE(opgeslagen.find(kGetypteNaam), std::string::npos) << "the cell's value saved";
      }
      EXPECT_EQ(opgeslagen != gegevens, g.bewaard) << "the cell's value saved, or the return as it was stored";
      if (!g.bewaard) {
        EXPECT_TRUE(returndata::AangifteStand(returndata::aangifte()) == stand)
            << "the return in memory is not as it was";
      }
      NaHetEinde();
      signalen.LegEindeVast();
      EXPECT_EQ(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadBool("Boedix2021", "Correct_afgesloten", false),
                g.bewaard)
          << "the next start offers the return exactly when typed text was not kept";
      hoofd.reset();
    }
    GegevensGewijzigd = false;
  }
}

// The user keeps the program at the end's question (Annuleren) after the
// end closed a dialog with a name typed: the run goes on, the user before
// it, and the user's own close later ends it correctly.
TEST_F(EindeDoorSysteem, AProgramTheUserKeptAtTheQuestionEndsCorrectlyAtTheUsersLaterClose) {
  Maak();
  ASSERT_FALSE(HasFatalFailure());
  boedix::TEindeSignalen signalen(*hoofd, true);
  GegevensGewijzigd = true;
  berichten.service.answer(platform::mrCancel);
  const ModaalWacht dialoog = ZodraModaal<TZylDlgForm>([&](TZylDlgForm* dlg) {
    Wacht();
    ASSERT_TRUE(TypInOpenCel(dlg, "kgKantoorNaam", "KantoorNegen"));
    signalen.Eindig(true);
  });
  hoofd->Actie("mBewerkKantoorGegs")->trigger();
  ASSERT_TRUE(dialoog.Gedaan());
  ASSERT_TRUE(WachtTot([&] { return !berichten.service.calls().empty(); })) << "no question";
  EXPECT_NE(berichten.service.calls().front().text.find(kVraag), std::string::npos);
  EXPECT_TRUE(hoofd->isVisible()) << "the user kept the program";
  EXPECT_FALSE(signalen.Gevangen());
  EXPECT_FALSE(ZylForms::DoorSysteemBeeindigd()) << "the windows the user opens again ask as they close";
  SluitMetNee();
  GegevensGewijzigd = false;
}

// The user keeps the program at the end's question (Annuleren) after the
// end did not keep a date of death in 2020 typed on the main window's page:
// the date is still typed in its cell, not stored, and the page shows the
// return as it was; leaving the cell then does what it always does, the
// page's message included, and the user's later close ends the run
// correctly.
TEST_F(EindeDoorSysteem, ADateTheEndDidNotKeepIsStillTypedWhenTheUserKeepsTheProgram) {
  Maak();
  ASSERT_FALSE(HasFatalFailure());
  hoofd->GaNaarPagina("\\Personalia\\Overledene");
  Wacht();
  auto* pagina = dynamic_cast<QWidget*>(hoofd->HuidigeSubForm());
  ASSERT_NE(pagina, nullptr);
  ASSERT_TRUE(TypInOpenCel(pagina, "kgDatumOverl", "15062020"));
  auto* grid = pagina->findChild<TKolomGrid*>("kgDatumOverl");
  const std::string datum = returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum);
  const returndata::AangifteStand stand(returndata::aangifte());
  boedix::TEindeSignalen signalen(*hoofd, true);
  GegevensGewijzigd = true;
  berichten.service.answer(platform::mrCancel);
  ::kill(::getpid(), SIGTERM);
  ASSERT_TRUE(WachtTot([&] { return !berichten.service.calls().empty(); })) << "no question";
  Wacht();
  ASSERT_EQ(berichten.service.calls().size(), 1u) << berichten.service.calls().back().text;
  EXPECT_NE(berichten.service.calls().front().text.find(kVraag), std::string::npos);
  EXPECT_TRUE(hoofd->isVisible()) << "the user kept the program";
  EXPECT_TRUE(returndata::AangifteStand(returndata::aangifte()) == stand) << "the return is not as it was";
  EXPECT_TRUE(grid->HeeftGetypteInvoer());
  EXPECT_EQ(StrTypes::Trim(grid->StripString(grid->Cells(0, grid->FixedRows()), 0)), "15062020");

  berichten.service.clear();
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 0));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Wacht();
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_NE(berichten.service.calls().front().text.find("wordt aangepast"), std::string::npos);
  EXPECT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "15062021");
  EXPECT_NE(datum, "15062021");
  SluitMetNee();
  GegevensGewijzigd = false;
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
  EXPECT_EQ(TotHetEinde(&signalen, [&signalen] { signalen.Eindig(true); }), 0) << "the end was dropped";
  EXPECT_TRUE(signalen.Gevangen());
  NaHetEinde();
}

}  // namespace eindedoorsysteem
