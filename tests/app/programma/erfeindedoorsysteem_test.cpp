// The program's end by the system (SIGTERM, SIGHUP; a second one while the
// first is being handled), in the main window made by the program's own
// wiring, whatever is open at that moment: a dialog with a value typed in
// its open cell (one its check accepts or one it refuses), the warning of
// that check, a message, a file dialog, the question to save. The run
// reaches its question to save or its end, no box of a dialog's own comes,
// and nothing of the dialog is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/eindesignalen.h"
#include "app/programma.h"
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
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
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
// nobody to ask (the offscreen platform: the run ends unasked), or a
// second signal while the first is being handled (at the question, or while
// the windows over the program go).
enum class Signalen { TermMetScherm, TermZonderScherm, HupZonderScherm, TermTerm, TermHup };
const char* Naam(Signalen s) {
  switch (s) {
    case Signalen::TermMetScherm: return "TERM, with a screen to ask on";
    case Signalen::TermZonderScherm: return "TERM, nobody to ask";
    case Signalen::HupZonderScherm: return "HUP, nobody to ask";
    case Signalen::TermTerm: return "TERM, then TERM";
    case Signalen::TermHup: return "TERM, then HUP";
  }
  return "";
}
bool Vraagt(Signalen s) { return s == Signalen::TermMetScherm || s == Signalen::TermTerm || s == Signalen::TermHup; }
bool Tweede(Signalen s) { return s == Signalen::TermTerm || s == Signalen::TermHup; }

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
                                   Signalen::TermTerm, Signalen::TermHup};
  for (const Open& o : Gevallen()) {
    for (Signalen s : alleSignalen) {
      for (bool gewijzigd : {false, true}) {
        if ((o.alleenGewijzigd && !gewijzigd) || (o.alleenMetScherm && !Vraagt(s))) continue;
        SCOPED_TRACE(std::string(o.waarom) + "; " + Naam(s) + (gewijzigd ? "; changed data" : "; data saved"));
        Maak();
        if (HasFatalFailure()) return;
        const std::string aangifte = Lees(naam + ".E21A");
        // Any write of the print settings makes the file anew.
        const std::string instellingen = PrinterMap + PrinterBestandsnaam;
        std::filesystem::remove(instellingen);
        const std::int32_t marge = PrinterInstellingen.LinkerM;
        const std::map<std::string, std::string> kantoor = Inhoud(xdg.map("Kantoor"));
        boedix::TEindeSignalen signalen(*hoofd);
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

        platform::setMessageService(&berichten.service);
        NaHetEinde();
        GegevensGewijzigd = false;
        hoofd.reset();
        PrinterInstellingen.LinkerM = marge;
      }
    }
  }
}

}  // namespace eindedoorsysteem
