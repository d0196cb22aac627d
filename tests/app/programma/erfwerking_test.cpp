// The main window made by the program's own wiring, with the realistic
// return: the navigation tree, the calculator of the window's command, the
// business aids of the print dialog, a later start with a missing file,
// the end by a signal, and the read-me and help of the help menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <fstream>

#include "app/eindesignalen.h"
#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/shellfolders.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "print/dialogs/afdrukdlg.h"
#include "print/documents/verkrijgersdocument.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/returndata.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "ui/controls/dialogs/rekenmachine.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace {

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Runs doe with the next modal window of class T once it shows.
template <class T>
void BijModaal(std::function<void(T*)> doe) {
  auto* timer = new QTimer;
  auto pogingen = std::make_shared<int>(500);
  QObject::connect(timer, &QTimer::timeout, [timer, doe, pogingen] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      doe(w);
    } else if (--*pogingen <= 0) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

struct Werking : ::testing::Test {
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;

  Werking() {
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                         "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\n");
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    ErfDialogen::WisFabrieken();
    boedix::InstalleerProgramma();
    // The wiring installs the program's message boxes: the test's again.
    platform::setMessageService(&berichten.service);
  }
  ~Werking() override {
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
  }
  void Maak() {
    naam = xdg.map("aangiften") + "/VanDerBerg";
    std::ofstream(naam + ".E21A", std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    hoofd = boedix::MaakHoofdvenster({QString::fromStdString(naam + ".E21A")});
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    berichten.service.clear();
  }
  std::vector<std::string> Teksten() const {
    std::vector<std::string> t;
    for (const auto& c : berichten.service.calls()) t.push_back(c.text);
    return t;
  }
  std::string GetoondePagina() const {
    const int i = hoofd->TocIndex();
    return i >= 0 && i < static_cast<int>(hoofd->Toc().size()) ? hoofd->Toc()[i]->Pad : std::string();
  }
};

TEST_F(Werking, AMouseClickOnANodeOfTheTreeOpensItsPageOnEveryScreen) {
  Maak();
  QTreeWidget* boom = hoofd->Boom();
  int geklikt = 0;
  for (const char* scherm : {"Personalia", "Bezit", "Totalen", "Verkrijgers", "Overig"}) {
    SCOPED_TRACE(scherm);
    hoofd->StartSubForm(scherm, "", 0);
    QTest::qWait(20);
    boom->expandAll();
    std::vector<QTreeWidgetItem*> knopen;
    const std::string begin = std::string("\\") + scherm + "\\";
    for (QTreeWidgetItemIterator it(boom); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toString().toLatin1().toStdString().rfind(begin, 0) == 0)
        knopen.push_back(*it);
    ASSERT_FALSE(knopen.empty());
    // The last page first (the first one is shown), then the first again.
    for (QTreeWidgetItem* knoop : {knopen.back(), knopen[knopen.size() / 2], knopen.front()}) {
      const std::string pad = knoop->data(0, Qt::UserRole).toString().toLatin1().toStdString();
      boom->scrollToItem(knoop);
      const QRect r = boom->visualItemRect(knoop);
      ASSERT_TRUE(r.isValid()) << pad;
      QTest::mouseClick(boom->viewport(), Qt::LeftButton, {}, r.center());
      QTest::qWait(20);
      EXPECT_EQ(GetoondePagina(), pad);
      ASSERT_NE(hoofd->HuidigeSubForm(), nullptr);
      EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), scherm) << pad;
      ++geklikt;
    }
  }
  EXPECT_EQ(geklikt, 15);
}

TEST_F(Werking, TheEstateRubricsOfTheTreeOpenTheirPages) {
  Maak();
  hoofd->StartSubForm("Bezit", "", 0);
  QTest::qWait(20);
  QTreeWidget* boom = hoofd->Boom();
  boom->expandAll();
  int gevonden = 0;
  for (const char* rubriek : {"\\Bezit\\340.00", "\\Bezit\\340.10", "\\Bezit\\200.00"}) {
    for (QTreeWidgetItemIterator it(boom); *it; ++it) {
      const std::string pad = (*it)->data(0, Qt::UserRole).toString().toLatin1().toStdString();
      if (pad.rfind(rubriek, 0) != 0) continue;
      boom->scrollToItem(*it);
      QTest::mouseClick(boom->viewport(), Qt::LeftButton, {}, boom->visualItemRect(*it).center());
      QTest::qWait(20);
      EXPECT_EQ(GetoondePagina(), pad);
      ++gevonden;
      break;
    }
  }
  EXPECT_EQ(gevonden, 3);
}

TEST_F(Werking, TheBusinessAidsTickOfThePrintDialogReachesTheDocuments) {
  Maak();
  struct Geval {
    bool vinkje;
  };
  for (const Geval g : {Geval{true}, Geval{false}}) {
    SCOPED_TRACE(g.vinkje);
    PrintRekenhulpen = !g.vinkje;
    bool getoond = false;
    BijModaal<TAfdrukDlg>([&](TAfdrukDlg* dlg) {
      getoond = true;
      dlg->Vinkje(TAfdrukDocument::Verkrijgers)->setChecked(true);
      dlg->ecbRekenhulpenOV->setChecked(g.vinkje);
      dlg->sbPDF->click();
      dlg->reject();
    });
    hoofd->Actie("mAfdrukken")->trigger();
    EXPECT_TRUE(getoond);
    EXPECT_EQ(PrintRekenhulpen, g.vinkje) << ::testing::PrintToString(Teksten());
  }
}

TEST_F(Werking, ALaterStartWithAMissingFileKeepsTheOpenReturn) {
  Maak();
  ASSERT_EQ(HuidigBestand, naam);
  hoofd->OntvangArgumenten({QString::fromStdString(xdg.map("elders") + "/Pietersen.E21A")});
  QTest::qWait(50);
  EXPECT_EQ(HuidigBestand, naam);
  EXPECT_EQ(Teksten(), std::vector<std::string>{"Bestand " + xdg.map("elders") + "/Pietersen.E21A niet gevonden"});
}

TEST(Argumenten, ALaterStartHandsOverFullFileNames) {
  struct Geval {
    QString in, uit;
  };
  const Geval gevallen[] = {
      {"Pietersen.E21A", "/home/a/werk/Pietersen.E21A"},
      {"../Jansen.E21A", "/home/a/Jansen.E21A"},
      {"/tmp/Vol.E21A", "/tmp/Vol.E21A"},
      {"/s", "/s"},
      {"/G", "/G"},
      {"", ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.in.toStdString());
    EXPECT_EQ(boedix::AbsoluteArgumenten({g.in}, "/home/a/werk"), QStringList{g.uit});
  }
}

TEST_F(Werking, TheEndBySignalAsksWithAWindowAndSavesNothingWithout) {
  const std::string ini = wtAlg32::GetLokaleIniNaam();
  const auto correct = [&] {
    TIniFile f(ini);
    return f.ReadBool("Boedix2021", "Correct_afgesloten", false);
  };
  struct Geval {
    const char* waarom;
    bool kanVragen;
    bool gewijzigd;
    int antwoord;           // to the question to save, when it comes
    bool vraag;             // asked
    bool correctAfgesloten;
    bool open;              // the window still shown
  };
  const Geval gevallen[] = {
      {"a window, nothing changed", true, false, 0, false, true, false},
      {"a window, changes, No", true, true, platform::mrNo, true, true, false},
      {"a window, changes, Cancel", true, true, platform::mrCancel, true, false, true},
      {"no window, nothing changed", false, false, 0, false, true, true},
      {"no window, changes", false, true, 0, false, false, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Maak();
    const std::string voor = Lees(naam + ".E21A");
    boedix::TEindeSignalen signalen(*hoofd);
    GegevensGewijzigd = g.gewijzigd;
    if (g.antwoord) berichten.service.answer(g.antwoord);
    signalen.Eindig(g.kanVragen);
    bool gevraagd = false;
    for (const std::string& t : Teksten()) gevraagd = gevraagd || t.find("U heeft gegevens gewijzigd") != std::string::npos;
    EXPECT_EQ(gevraagd, g.vraag);
    EXPECT_EQ(correct(), g.correctAfgesloten);
    EXPECT_EQ(hoofd->isVisible(), g.open);
    EXPECT_TRUE(Lees(naam + ".E21A") == voor) << "nothing saved";
    GegevensGewijzigd = false;
    hoofd.reset();
    TIniFile(ini).WriteBool("Boedix2021", "Correct_afgesloten", false);
  }
}

// Runs doe once the topmost modal window answers wie.
void ZodraModaal(std::function<bool(QWidget*)> wie, std::function<void(QWidget*)> doe) {
  auto* timer = new QTimer;
  auto pogingen = std::make_shared<int>(500);
  QObject::connect(timer, &QTimer::timeout, [timer, wie, doe, pogingen] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible() && wie(w)) {
      timer->stop();
      timer->deleteLater();
      doe(w);
    } else if (--*pogingen <= 0) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

// QCoreApplication::exit leaves every later event loop of the thread ending
// at once; a finished run of the application's own loop clears that.
void NaHetEinde() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

bool MetTekst(const char* tekst, QWidget* w) {
  auto* box = qobject_cast<QMessageBox*>(w);
  return box && box->text().contains(QLatin1String(tekst));
}

TEST_F(Werking, TheEndBySignalClosesTheWindowsOverTheProgramAsCancelFirst) {
  const std::string ini = wtAlg32::GetLokaleIniNaam();
  const auto lees = [&](const char* sleutel) {
    return TIniFile(ini).ReadString("Boedix2021", sleutel, "");
  };
  struct Geval {
    const char* waarom;
    std::function<void(TfErfMain&)> open;       // blocks while the window is open
    std::function<bool(QWidget*)> signaalBij;  // the window over which the signal comes
  };
  const auto print = [](TfErfMain& h) { h.Actie("mAfdrukken")->trigger(); };
  const auto vraag = [](QWidget* ouder) {
    QMessageBox box(QMessageBox::Question, "Vraag", "Doorgaan met afdrukken?", QMessageBox::Yes | QMessageBox::No,
                    ouder);
    box.exec();
    EXPECT_EQ(box.clickedButton(), nullptr) << "closed without an answer";
  };
  const Geval gevallen[] = {
      {"the print dialog, its tick changed", print,
       [](QWidget* w) {
         auto* dlg = dynamic_cast<TAfdrukDlg*>(w);
         if (dlg) dlg->ecbRekenhulpenOV->setChecked(!dlg->ecbRekenhulpenOV->isChecked());
         return dlg != nullptr;
       }},
      {"the folder chooser of a storage area", [](TfErfMain& h) { h.Actie("mWijzigOpslagKantoor")->trigger(); },
       [](QWidget* w) { return qobject_cast<QDialog*>(w) != nullptr; }},
      {"a message without Cancel", [&](TfErfMain& h) { vraag(&h); },
       [](QWidget* w) { return MetTekst("Doorgaan", w); }},
      {"a file dialog",
       [](TfErfMain& h) {
         QFileDialog dlg(&h, "Openen");
         dlg.setOption(QFileDialog::DontUseNativeDialog);
         EXPECT_EQ(dlg.exec(), QDialog::Rejected);
       },
       [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; }},
      {"a message over the print dialog",
       [&](TfErfMain& h) {
         BijModaal<TAfdrukDlg>([&](TAfdrukDlg* dlg) { vraag(dlg); });
         print(h);
       },
       [](QWidget* w) { return MetTekst("Doorgaan", w); }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Maak();
    const std::string voor = Lees(naam + ".E21A");
    const std::string kantoor = lees("Dir_Kantoor");
    boedix::TEindeSignalen signalen(*hoofd);
    PrintRekenhulpen = false;
    GegevensGewijzigd = true;
    berichten.service.answer(platform::mrNo);
    bool signaal = false;
    ZodraModaal(g.signaalBij, [&](QWidget*) {
      signaal = true;
      signalen.Eindig(true);
    });
    g.open(*hoofd);
    EXPECT_TRUE(signaal);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hoofd->isVisible(); }, 3000)) << "the program did not end";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    bool gevraagd = false;
    for (const std::string& t : Teksten()) gevraagd = gevraagd || t.find("U heeft gegevens gewijzigd") != std::string::npos;
    EXPECT_TRUE(gevraagd) << ::testing::PrintToString(Teksten());
    EXPECT_TRUE(TIniFile(ini).ReadBool("Boedix2021", "Correct_afgesloten", false));
    EXPECT_TRUE(Lees(naam + ".E21A") == voor) << "nothing saved: answered No";
    EXPECT_FALSE(PrintRekenhulpen) << "nothing of the dialog stored";
    EXPECT_EQ(lees("Dir_Kantoor"), kantoor) << "nothing of the dialog stored";
    NaHetEinde();
    GegevensGewijzigd = false;
    hoofd.reset();
    TIniFile(ini).WriteBool("Boedix2021", "Correct_afgesloten", false);
  }
}

TEST_F(Werking, ASecondSignalWhileTheQuestionIsShownEndsWithoutSaving) {
  const std::string ini = wtAlg32::GetLokaleIniNaam();
  struct Geval {
    const char* waarom;
    bool dialoog;  // a dialog open at the first signal
  };
  for (const Geval g : {Geval{"over the main window", false}, Geval{"a dialog was open", true}}) {
    SCOPED_TRACE(g.waarom);
    Maak();
    const std::string voor = Lees(naam + ".E21A");
    boedix::TEindeSignalen signalen(*hoofd);
    // The program's own message boxes: the question really waits.
    platform::qt::installQtPlatformServices();
    // Changed data: the print command would ask first; changed once the
    // dialog is open, the question comes at the close.
    GegevensGewijzigd = !g.dialoog;
    bool tweede = false;
    ZodraModaal([](QWidget* w) { return MetTekst("gewijzigd", w); },
                [&](QWidget*) {
                  tweede = true;
                  signalen.Eindig(true);
                });
    QEventLoop lus;
    // Stuck in a window: every loop ends, with 99.
    QTimer::singleShot(5000, &lus, [] { QCoreApplication::exit(99); });
    if (g.dialoog) {
      BijModaal<TAfdrukDlg>([&](TAfdrukDlg*) {
        GegevensGewijzigd = true;
        signalen.Eindig(true);
      });
      QTimer::singleShot(0, [&] { hoofd->Actie("mAfdrukken")->trigger(); });
    } else {
      QTimer::singleShot(0, [&] { signalen.Eindig(true); });
    }
    EXPECT_EQ(lus.exec(), 0) << "the run did not end";
    platform::setMessageService(&berichten.service);
    EXPECT_TRUE(tweede) << "the question was shown";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Lees(naam + ".E21A") == voor) << "nothing saved";
    EXPECT_FALSE(TIniFile(ini).ReadBool("Boedix2021", "Correct_afgesloten", false)) << "changes were not saved";
    NaHetEinde();
    GegevensGewijzigd = false;
    hoofd.reset();
  }
}

TEST_F(Werking, LeesmijShowsTheReadMeBesideTheProgram) {
  // The program as it is built, with its read-me beside it.
  ZylSHFolder::test_hooks::ZetProgrammaBestand(BOEDIX_PROGRAMMA);
  Maak();
  std::string titel, inhoud;
  bbResults::ZetToonHaak([&](TfrmResults& r) {
    titel = r.windowTitle().toStdString();
    for (const std::string& regel : r.Regels()) inhoud += regel + "\n";
  });
  hoofd->Actie("Leesmij1")->trigger();
  bbResults::ZetToonHaak(nullptr);
  ZylSHFolder::test_hooks::ZetProgrammaBestand(xdg.tmp.file("bin/boedix2021"));
  EXPECT_TRUE(Teksten().empty()) << ::testing::PrintToString(Teksten());
  EXPECT_EQ(titel, "Leesmij");
  EXPECT_NE(inhoud.find("Boedix2021"), std::string::npos);
  EXPECT_NE(inhoud.find("Wat dit programma NIET doet"), std::string::npos);
}

TEST_F(Werking, HelpSaysWhatIsMissingWhenItCannotBeShown) {
  // No program of the desktop can open anything (no opener on the path).
  xdg.zet("PATH", xdg.map("leeg"));
  struct Geval {
    const char* waarom;
    bool helpbestand;
    const char* melding;
  };
  const Geval gevallen[] = {
      {"no help file installed", false, "Geen help beschikbaar"},
      {"no browser for the help file", true, "geen webbrowser gevonden"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::filesystem::remove(xdg.tmp.file("bin/Boedix2021.htm"));
    TIniFile(wtAlg32::GetLokaleIniNaam()).DeleteKey("Boedix2021", "Helpbestand");
    if (g.helpbestand) XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    berichten.service.answer(platform::mrNo);  // not to look for it by hand
    Maak();
    for (QAction* a : {hoofd->Actie("mHelpditscherm")}) a->trigger();
    ASSERT_FALSE(Teksten().empty());
    EXPECT_NE(Teksten().back().find(g.melding), std::string::npos) << Teksten().back();
    if (g.helpbestand) {
      EXPECT_NE(Teksten().back().find("Boedix2021.htm"), std::string::npos) << Teksten().back();
    }
    hoofd.reset();
  }
}

}  // namespace
