// The main window made by the program's own wiring, with the realistic
// return: the navigation tree, the calculator of the window's command, the
// business aids of the print dialog, a later start with a missing file,
// the end by a signal, and the read-me and help of the help menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QComboBox>
#include <QDialog>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPointer>
#include <QPushButton>
#include <QLineEdit>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/eindesignalen.h"
#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/shellfolders.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "ui/controls/zylbutton.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "print/dialogs/afdrukdlg.h"
#include "print/documents/verkrijgersdocument.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/returndata.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/gestoptesignalen.h"
#include "tests/support/socketbestand.h"
#include "tests/support/wachttot.h"
#include "ui/controls/dialogs/rekenmachine.h"
#include "ui/controls/grid/kolomgrid.h"
#include "foundation/texts.h"
#include "returndata/records/rubrics.h"
#include "tests/ui/screens/support/layoutcontrole.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/office.h"
#include "ui/screens/verkrijgers/verkrijgerslijst.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include <QListWidget>
#include "ui/framework/dialogs/resultaten.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/dialogs/kantoordlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/main/ombrekendeboom.h"
#include "xbrl/sending/tvmformdll.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"

namespace {

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// QCoreApplication::exit leaves every later event loop of the thread ending
// at once (a dialog's exec() returns before it shows); a finished run of the
// application's own loop clears that.
void NaHetEinde() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

struct Werking : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;

  Werking() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
  }
  ~Werking() override {
    hoofd.reset();
    // An end of the run in this test leaves no later test's dialogs ending
    // before they show.
    NaHetEinde();
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
  }
  // Writes the realistic return (after wijzig, when given) and opens it the
  // way a start with its name does.
  void Maak(const std::function<void(returndata::ReturnData&)>& wijzig = {}) {
    naam = xdg.map("aangiften") + "/VanDerBerg";
    auto aangifte = erven2021fixture::RealistischeAangifte();
    if (wijzig) wijzig(*aangifte);
    std::ofstream(naam + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*aangifte);
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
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
      ASSERT_TRUE(WachtTot([&] { return GetoondePagina() == pad; })) << GetoondePagina();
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
      ASSERT_TRUE(WachtTot([&] { return GetoondePagina() == pad; })) << GetoondePagina();
      EXPECT_EQ(GetoondePagina(), pad);
      ++gevonden;
      break;
    }
  }
  EXPECT_EQ(gevonden, 3);
}

// The tree with the program's own captions on the tests' small screen
// (800 px wide): its minimum would hold the longest word of every caption
// ("Ondernemingsvermogen" a level deep), but gives way to the screen so
// that the window stays inside the available area. Long captions still
// wrap: a rubric takes more lines than a screen's name. (The layout walk
// checks every caption whole on real screen sizes.)
TEST_F(Werking, OnASmallScreenTheTreeGivesWayToTheWindowAndItsCaptionsStillWrap) {
  Maak();
  auto* boom = static_cast<TOmbrekendeBoom*>(hoofd->Boom());
  const QRect scherm = hoofd->screen()->availableGeometry();
  ASSERT_LT(scherm.width(), 1000) << "the offscreen platform's small screen";
  EXPECT_LT(boom->minimumWidth(), boom->WoordBreedte()) << "the tree gave way";
  for (const char* naam : {"Personalia", "Bezit", "Totalen", "Verkrijgers", "Overig"}) {
    SCOPED_TRACE(naam);
    hoofd->StartSubForm(naam, "", 0);
    QTest::qWait(20);
    auto v = layoutcontrole::ControleerVenster(hoofd.get(), naam, scherm);
    EXPECT_TRUE(v.empty()) << layoutcontrole::Tekst(v);
  }
  boom->expandAll();
  QTest::qWait(20);
  QTreeWidgetItem* rubriek = nullptr;
  for (QTreeWidgetItemIterator it(boom); *it && !rubriek; ++it)
    if ((*it)->text(0).startsWith(QStringLiteral("200.00"))) rubriek = *it;
  ASSERT_NE(rubriek, nullptr);
  EXPECT_GT(boom->visualItemRect(rubriek).height(), boom->visualItemRect(boom->topLevelItem(0)).height())
      << "the rubric wraps";
}

// The business aids ("Gegevens onderneming", one block per business with a
// value) close the acquirers' document only when the print dialog's tick is
// on; the combined report never holds them.
TEST_F(Werking, TheBusinessAidsTickOfThePrintDialogReachesTheDocuments) {
  // The bakery's investment assets as entered in the return are above its
  // going-concern value, which leaves it no business value; with 40,000 of
  // them it keeps one.
  Maak([](returndata::ReturnData& rd) {
    rd.OndernemingTabel.entry(6).set(returndata::TOndernemingRec::kgOndBeleggingsvermogen, 40000);
  });
  ASSERT_GT(returndata::aangifte().OndernemingTabel.entry(6).get(returndata::TOndernemingRec::ObjectiefGoing), 0)
      << "the business value after the program's recalculation";
  namespace fs = std::filesystem;
  // The PDF of a document, found under the test's folders by its name's end.
  const auto zoekPdf = [this](const std::string& einde) {
    std::error_code ec;
    for (const auto& f : fs::recursive_directory_iterator(xdg.tmp.path(), ec)) {
      const std::string n = f.path().filename().string();
      if (n.size() >= einde.size() && n.compare(n.size() - einde.size(), einde.size(), einde) == 0)
        return f.path().string();
    }
    return std::string();
  };
  const auto tekstVan = [](const std::string& pdf) {
    QPdfDocument doc;
    if (doc.load(QString::fromStdString(pdf)) != QPdfDocument::Error::None) return QString();
    QString t;
    for (int i = 0; i < doc.pageCount(); ++i) t += doc.getAllText(i).text() + "\n";
    return t;
  };
  struct Geval {
    bool vinkje;
    int blokkenVerkrijgers;
  };
  for (const Geval g : {Geval{true, 1}, Geval{false, 0}}) {
    SCOPED_TRACE(g.vinkje);
    for (const char* einde : {" Verkrijgers.pdf", " Rapport.pdf"})
      if (const std::string oud = zoekPdf(einde); !oud.empty()) fs::remove(oud);
    PrintRekenhulpen = !g.vinkje;
    bool getoond = false;
    const ModaalWacht afdruk = ZodraModaal<TAfdrukDlg>([&](TAfdrukDlg* dlg) {
      getoond = true;
      dlg->Vinkje(TAfdrukDocument::Verkrijgers)->setChecked(true);
      dlg->Vinkje(TAfdrukDocument::Rapport)->setChecked(true);
      dlg->ecbRekenhulpenOV->setChecked(g.vinkje);
      {
        // The run checks the return first and shows its findings: the user
        // goes on with printing.
        const ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([](TdlgErfLetOp* d) { d->bbTerug->click(); });
        dlg->sbPDF->click();
      }
      dlg->reject();
    });
    hoofd->Actie("mAfdrukken")->trigger();
    EXPECT_TRUE(getoond);
    EXPECT_EQ(PrintRekenhulpen, g.vinkje) << ::testing::PrintToString(Teksten());
    const std::string verkrijgers = zoekPdf(" Verkrijgers.pdf");
    const std::string rapport = zoekPdf(" Rapport.pdf");
    ASSERT_FALSE(verkrijgers.empty()) << ::testing::PrintToString(Teksten());
    ASSERT_FALSE(rapport.empty()) << ::testing::PrintToString(Teksten());
    const QString doc3 = tekstVan(verkrijgers);
    const QString doc7 = tekstVan(rapport);
    ASSERT_FALSE(doc3.isEmpty());
    ASSERT_FALSE(doc7.isEmpty());
    EXPECT_EQ(doc3.count("Gegevens onderneming"), g.blokkenVerkrijgers);
    if (g.vinkje) {
      EXPECT_TRUE(doc3.contains("Bakkerij")) << "the business's name in its block";
    }
    EXPECT_EQ(doc7.count("Gegevens onderneming"), 0);
  }
}

// The office data of an earlier run: the settings name their storage area
// and the office file lies there. Right after the start, before the office
// dialog was ever opened, the correspondence page's button copies them
// without a word and the cover sheet of a printed document names the office.
TEST_F(Werking, AStartFindsTheOfficeDataOfTheStorageAreaInTheSettings) {
  const std::string kantoor = xdg.map("kantoorgegevens") + "/";
  XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(), "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\n"
                                                    "StartTVM=0\nDir_Kantoor=" + kantoor + "\n");
  returndata::TKantoorGegevens g;
  g.Naam1 = "Notariskantoor Vermeulen";
  g.ContactVoorletters = "K.";
  g.ContactAchternaam = "Kantoorman";
  g.BezoekStraat = "Dorpsstraat";
  g.BezoekHuisnummer = "7";
  g.BezoekPostcode = "6711 AA";
  g.BezoekPlaats = "Ede";
  g.Beconnummer = "123456";
  XdgOmgeving::schrijf(kantoor + "Kant2021", returndata::KantoorNaarTekst(g));
  // Nothing of an earlier window in this test program.
  returndata::KantoorOpslaggebied.clear();
  returndata::WisKantoorgegevens();
  Maak();
  // The cover sheet of the report names the office: printing reads the
  // office file itself.
  std::string pdf;
  const ModaalWacht afdruk = ZodraModaal<TAfdrukDlg>([&](TAfdrukDlg* dlg) {
    dlg->Vinkje(TAfdrukDocument::Rapport)->setChecked(true);
    {
      // The run checks the return first and shows its findings: the user
      // goes on with printing.
      const ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([](TdlgErfLetOp* d) { d->bbTerug->click(); });
      dlg->sbPDF->click();
    }
    dlg->reject();
  });
  hoofd->Actie("mAfdrukken")->trigger();
  std::error_code ec;
  for (const auto& f : std::filesystem::recursive_directory_iterator(xdg.tmp.path(), ec))
    if (f.path().filename().string().find(" Rapport.pdf") != std::string::npos) pdf = f.path().string();
  ASSERT_FALSE(pdf.empty()) << ::testing::PrintToString(Teksten());
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(pdf)), QPdfDocument::Error::None);
  const QString voorblad = doc.getAllText(0).text();
  EXPECT_TRUE(voorblad.contains("Gegevens kantoor")) << voorblad.toStdString();
  EXPECT_TRUE(voorblad.contains("Notariskantoor Vermeulen")) << voorblad.toStdString();

  hoofd->GaNaarPagina("\\Personalia\\Correspondentie");
  QToolButton* knop = nullptr;
  ASSERT_TRUE(WachtTot([&] {
    for (QToolButton* k : hoofd->findChildren<QToolButton*>("ZylSpeedButton1"))
      if (k->isVisible()) knop = k;
    return knop != nullptr;
  }));
  berichten.service.clear();
  QTest::mouseClick(knop, Qt::LeftButton);
  EXPECT_TRUE(Teksten().empty()) << ::testing::PrintToString(Teksten());
  const returndata::ReturnData& rd = returndata::aangifte();
  namespace P = returndata::TPersoonRec;
  EXPECT_EQ(rd.Persoon(returndata::PersoonNr::Verzender).get(P::Achternaam), "Kantoorman");
  EXPECT_EQ(rd.Adres(returndata::AdresNr::Verzender).get(returndata::TAdresRec::Woonplaats), "Ede");
  EXPECT_EQ(rd.AangifteTeksten.get(returndata::Tekst::VerzendIDnummer1), "123456");
  // The page shows the copy: the sender's name and place.
  const auto getoond = [&](const char* grid) {
    std::string t;
    for (TKolomGrid* g : hoofd->findChildren<TKolomGrid*>(grid))
      if (g->isVisible())
        for (int k = 0; k < g->KolomCount(); ++k) t += g->Cells(k, 0) + "|";
    return t;
  };
  EXPECT_NE(getoond("kgVpNaam").find("Kantoorman"), std::string::npos) << getoond("kgVpNaam");
  EXPECT_NE(getoond("kgVpWoonplaats").find("Ede"), std::string::npos) << getoond("kgVpWoonplaats");
  GegevensGewijzigd = false;
  hoofd.reset();
  returndata::KantoorOpslaggebied.clear();
  returndata::WisKantoorgegevens();
}

// F5 in a grid cell of a screen (the bank line of the estate) opens one
// calculator over the main window; "Plak" puts the result into that very
// cell, and no second calculator follows.
TEST_F(Werking, TheCalculatorOfF5PutsItsResultIntoTheCellItWasOpenedFrom) {
  Maak();
  hoofd->activateWindow();
  ASSERT_TRUE(WachtTot([this] { return QApplication::activeWindow() == hoofd.get(); }));
  struct Rekensom {
    int geopend = 0;
    QWidget* eigenaar = nullptr;
    ModaalWacht tweede;
  };
  // Sums in the next calculator that opens and pastes the result; any
  // further calculator is counted and closed.
  const auto reken = [](Rekensom& r, const char* som) {
    return ZodraModaal<TRekenMachine>([&r, som](TRekenMachine* rm) {
      ++r.geopend;
      r.eigenaar = rm->parentWidget() ? rm->parentWidget()->window() : nullptr;
      QTest::keyClicks(rm, som);
      ASSERT_NE(rm->Knop("Plak"), nullptr);
      EXPECT_TRUE(rm->Knop("Plak")->isEnabled()) << "a cell to paste into";
      rm->Knop("Plak")->click();
      if (rm->isVisible()) {
        ADD_FAILURE() << "the calculator stayed open after " << som;
        rm->reject();
      }
      r.tweede = ZodraModaal<TRekenMachine>([&r](TRekenMachine* tweede) {
        ++r.geopend;
        tweede->reject();
      });
    });
  };

  // A screen: the amount of the estate's bank line.
  hoofd->StartSubForm("Bezit", "", 0);
  paginawandeling::Wacht();
  auto* bezit = dynamic_cast<TfBezit*>(hoofd->HuidigeSubForm());
  ASSERT_NE(bezit, nullptr);
  for (std::size_t i = 0; i < returndata::RubriekTabel.size(); ++i)
    if (returndata::RubriekTabel[i].Code == "340.00") bezit->GaNaarRubriek(static_cast<int>(i) + 1);
  paginawandeling::Wacht();
  auto* grid = dynamic_cast<TKolomGrid*>(bezit->KgCommon());
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 1, 0));
  Rekensom scherm;
  const ModaalWacht som = reken(scherm, "12*3");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
  EXPECT_TRUE(WachtTot([&] { return scherm.geopend > 0 && !QApplication::activeModalWidget(); }));
  paginawandeling::Wacht();
  scherm.tweede = ModaalWacht();
  EXPECT_EQ(scherm.geopend, 1);
  EXPECT_EQ(scherm.eigenaar, hoofd.get());
  EXPECT_EQ(StrTypes::Trim(grid->Cells(1, grid->FixedRows())), "36");
}

// "Schermafdruk" prints the window's image through the print dialog: the
// user chooses the PDF file there, and the file holds one page.
TEST_F(Werking, TheScreenPrintWritesAPdfChosenInThePrintDialog) {
  Maak();
  const std::string pdf = xdg.map("uitvoer") + "/Schermafdruk.pdf";
  bool getoond = false;
  const ModaalWacht afdruk = ZodraModaal<QPrintDialog>([&](QPrintDialog* dlg) {
    getoond = true;
    // The dialog's own choice of a file: the printer list's PDF entry and
    // the file name field.
    if (auto* printers = dlg->findChild<QComboBox*>(QStringLiteral("printers"))) {
      for (int i = 0; i < printers->count(); ++i)
        if (printers->itemText(i).contains(QStringLiteral("PDF"))) printers->setCurrentIndex(i);
    }
    auto* naamVeld = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!naamVeld) {
      ADD_FAILURE() << "no file name field in the print dialog";
      dlg->reject();
      return;
    }
    naamVeld->setText(QString::fromStdString(pdf));
    dlg->accept();
  });
  hoofd->Actie("mPrintScreen")->trigger();
  EXPECT_TRUE(getoond);
  EXPECT_TRUE(Teksten().empty()) << ::testing::PrintToString(Teksten());
  const std::string inhoud = Lees(pdf);
  ASSERT_GT(inhoud.size(), 1000u);
  EXPECT_EQ(inhoud.substr(0, 5), "%PDF-");
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(pdf)), QPdfDocument::Error::None);
  EXPECT_EQ(doc.pageCount(), 1);
}

// F5 in an amount cell of the acquirer dialog (the correction of the
// exemption) opens one calculator; "Plak" puts its result into that cell of
// the dialog, not into a cell of the screen behind it.
TEST_F(Werking, TheCalculatorOfF5InTheAcquirerDialogPutsItsResultIntoTheDialogsCell) {
  Maak();
  hoofd->activateWindow();
  ASSERT_TRUE(WachtTot([this] { return QApplication::activeWindow() == hoofd.get(); }));
  hoofd->StartSubForm(verkrijgers::kSchermNaam, "", 0);
  paginawandeling::Wacht();
  auto* scherm = dynamic_cast<TfVerkrijgers*>(hoofd->HuidigeSubForm());
  ASSERT_NE(scherm, nullptr);
  QListWidget* lijst = scherm->BoxVerkrijgers();
  // The first line of an acquirer (a line before it may be the partner's).
  int regel = 0;
  while (regel < lijst->count() && verkrijgers::RegelNaarNummer(regel, PartnerIsVerkrijger) < 1) ++regel;
  ASSERT_LT(regel + 1, lijst->count());
  lijst->setCurrentRow(regel);
  const int nummer = verkrijgers::RegelNaarNummer(regel, PartnerIsVerkrijger);

  struct Uitkomst {
    bool dialoog = false;
    bool cel = false;
    int geopend = 0;
    bool plakbaar = false;
    std::string tekst;
    ModaalWacht tweede;
  } u;
  const ModaalWacht verkrijger = ZodraModaal<TErfVerkDlg>([&u](TErfVerkDlg* dlg) {
    u.dialoog = true;
    dlg->activateWindow();
    (void)QTest::qWaitForWindowActive(dlg);
    paginawandeling::Wacht();
    // The correction stands on the page of the share.
    // The offscreen platform leaves no window active after the calculator:
    // the key then goes to the dialog itself.
    const auto toets = [dlg](Qt::Key k) {
      QWidget* w = QApplication::focusWidget();
      QTest::keyClick(w ? w : dlg, k);
    };
    toets(Qt::Key_PageDown);
    paginawandeling::Wacht();
    auto* grid = dlg->findChild<TKolomGrid*>("kgCorrVrijstelling");
    if (grid && grid->isVisible() && paginawandeling::FocusCel(grid, 0, 0)) {
      u.cel = true;
      const ModaalWacht reken = ZodraModaal<TRekenMachine>([&u](TRekenMachine* rm) {
        ++u.geopend;
        QTest::keyClicks(rm, "12*3");
        u.plakbaar = rm->Knop("Plak") && rm->Knop("Plak")->isEnabled();
        if (u.plakbaar) rm->Knop("Plak")->click();
        if (rm->isVisible()) rm->reject();
        u.tweede = ZodraModaal<TRekenMachine>([&u](TRekenMachine* tweede) {
          ++u.geopend;
          tweede->reject();
        });
      });
      toets(Qt::Key_F5);
      EXPECT_TRUE(WachtTot([&] { return u.geopend > 0 && QApplication::activeModalWidget() == dlg; }));
      paginawandeling::Wacht();
      u.tweede = ModaalWacht();
      u.tekst = StrTypes::Trim(grid->Cells(0, grid->FixedRows()));
    }
    toets(Qt::Key_Escape);
    if (dlg->isVisible()) dlg->reject();
  });
  lijst->setFocus();
  QTest::keyClick(lijst, Qt::Key_Return);
  paginawandeling::Wacht();
  ASSERT_TRUE(u.dialoog);
  ASSERT_TRUE(u.cel) << "the correction cell of the acquirer dialog";
  EXPECT_EQ(u.geopend, 1);
  EXPECT_TRUE(u.plakbaar) << "a cell to paste into";
  EXPECT_EQ(u.tekst, "36");
  EXPECT_EQ(returndata::aangifte().Verkrijger(0, nummer).get(returndata::TVerkrijgerRec::CorrectieVrijstelling), 36);
}

// A FIFO, a socket or a device given as the return file, by every way a
// return is opened: refused before it is opened (a FIFO would block the
// program for good, a device would never end), with one message, and
// nothing of it taken over.
TEST_F(Werking, AFifoSocketOrDeviceIsNoReturnFileByAnyWayOfOpening) {
  TTermijn termijn;
  struct Script : ZylForms::IBestandsDialoog {
    std::string antwoord;
    bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
      gekozen = antwoord;
      return !gekozen.empty();
    }
  } dialoog;
  ZylForms::ZetBestandsDialoog(&dialoog);
  const std::string map = xdg.map("bijzonder") + "/";
  ASSERT_EQ(::mkfifo((map + "Fifo.E21A").c_str(), 0600), 0);
  const SocketBestand sok(map + "Socket.E21A");
  ASSERT_TRUE(sok.Gemaakt());
  ASSERT_EQ(::symlink("/dev/zero", (map + "Apparaat.E21A").c_str()), 0);
  const std::string lokaal = wtAlg32::GetLokaleIniNaam();
  const std::string basisIni = Lees(lokaal);

  enum Route { Menu, Recent, Opdrachtregel, TweedeStart, NaCrash };
  const std::pair<Route, const char*> routes[] = {{Menu, "menu"},
                                                  {Recent, "recent files"},
                                                  {Opdrachtregel, "command line"},
                                                  {TweedeStart, "second start"},
                                                  {NaCrash, "reopen after a crash"}};
  for (const char* soort : {"Fifo", "Socket", "Apparaat"}) {
    const std::string stam = map + soort;
    for (const auto& [route, routeNaam] : routes) {
      SCOPED_TRACE(std::string(soort) + " by " + routeNaam);
      // A read that blocks ends the test program instead of hanging it.
      ::alarm(60);
      hoofd.reset();
      XdgOmgeving::schrijf(lokaal, basisIni);
      switch (route) {
        case Menu:
          Maak();
          dialoog.antwoord = stam + ".E21A";
          hoofd->Openen(termijn);
          break;
        case Recent: {
          XdgOmgeving::schrijf(lokaal, basisIni + "Bestandsnaam0=" + stam + "\n");
          hoofd = boedix::MaakHoofdvenster({});
          berichten.service.clear();
          QAction* recent = hoofd->findChild<QAction*>("mBestand1");
          ASSERT_NE(recent, nullptr);
          ASSERT_EQ(hoofd->BestandsLijst().size(), 2u);
          recent->trigger();
          break;
        }
        case Opdrachtregel:
          berichten.service.clear();
          hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(stam + ".E21A")});
          break;
        case TweedeStart:
          Maak();
          hoofd->OntvangArgumenten({QByteArray::fromStdString(stam + ".E21A")});
          QTest::qWait(50);
          EXPECT_EQ(HuidigBestand, naam) << "the open return stays open";
          break;
        case NaCrash:
          XdgOmgeving::schrijf(lokaal, basisIni + "Correct_afgesloten=0\nHuidige_Bestand=" + stam + "\n");
          berichten.service.clear();
          hoofd = boedix::MaakHoofdvenster({});
          break;
      }
      ::alarm(0);
      EXPECT_NE(HuidigBestand, stam);
      // The window's refusal, once; no reading was tried. (After the
      // recent-files command the empty return's first page may also ask for
      // its first field.)
      const std::vector<std::string> teksten = Teksten();
      const std::string weigering = stam + ".E21A is geen gewoon bestand; er is niets geopend.";
      EXPECT_EQ(std::count(teksten.begin(), teksten.end(), weigering), 1);
      for (const std::string& t : teksten) EXPECT_EQ(t.find("Fout bij openen"), std::string::npos) << t;
      if (route != Recent) {
        EXPECT_EQ(teksten.size(), route == NaCrash ? 2u : 1u);
      }
    }
  }
  hoofd.reset();
  ZylForms::ZetBestandsDialoog(nullptr);
}

TEST_F(Werking, ALaterStartWithAMissingFileKeepsTheOpenReturn) {
  Maak();
  ASSERT_EQ(HuidigBestand, naam);
  hoofd->OntvangArgumenten({QByteArray::fromStdString(xdg.map("elders") + "/Pietersen.E21A")});
  EXPECT_TRUE(WachtTot([this] { return !Teksten().empty(); })) << "nothing said";
  EXPECT_EQ(HuidigBestand, naam);
  EXPECT_EQ(Teksten(), std::vector<std::string>{"Bestand " + xdg.map("elders") + "/Pietersen.E21A niet gevonden"});
}

// A return whose name is not UTF-8 (as older systems wrote names, here
// Latin-1 "Caf\xE9"): opened by its own bytes from the command line and
// from a later start, and saved under that name again.
TEST_F(Werking, AReturnWhoseNameIsNotUtf8OpensFromTheCommandLineAndALaterStart) {
  Maak();
  const std::string cafe = xdg.map("elders") + "/Caf\xE9";
  std::filesystem::copy_file(naam + ".E21A", cafe + ".E21A");

  // A later start, with another return open.
  hoofd->OntvangArgumenten({QByteArray::fromStdString(cafe + ".E21A")});
  EXPECT_TRUE(WachtTot([&] { return HuidigBestand == cafe; })) << HuidigBestand;
  EXPECT_EQ(Teksten(), std::vector<std::string>{});

  // The command line (after the program's own close).
  hoofd->close();
  hoofd.reset();
  HuidigBestand.clear();
  berichten.service.clear();
  hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(cafe + ".E21A")});
  EXPECT_EQ(HuidigBestand, cafe);
  EXPECT_EQ(Teksten(), std::vector<std::string>{});
  hoofd->SlaGegevensOp();
  std::vector<std::string> bestanden;
  for (const auto& e : std::filesystem::directory_iterator(xdg.map("elders")))
    bestanden.push_back(e.path().filename().string());
  EXPECT_EQ(bestanden, std::vector<std::string>{"Caf\xE9.E21A"});
}

// A return read while a cell of the open one is being edited: the typed
// text belongs to the return it was typed in (the question to save comes
// for it), never to the return read in its place.
TEST_F(Werking, AReturnReadWhileACellIsEditedKeepsTheTypedTextOut) {
  TTermijn termijn;
  struct Geval {
    const char* route;
    std::function<void(TfErfMain&, const std::string&)> open;
  };
  const Geval gevallen[] = {
      {"a later start hands the file over",
       [](TfErfMain& h, const std::string& f) { h.OntvangArgumenten({QByteArray::fromStdString(f + ".E21A")}); }},
      {"the recent-files list of the file menu",
       [](TfErfMain& h, const std::string& f) {
         emit h.BestandMenu()->aboutToShow();
         for (QAction* a : h.RecenteActies())
           if (a->isVisible() && a->text().contains(QString::fromStdString(std::filesystem::path(f).filename().string())))
             return a->trigger();
         ADD_FAILURE() << "no recent item for " << f;
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.route);
    Maak();
    const std::string ander = xdg.map("aangiften") + "/Pietersen";
    std::filesystem::copy_file(naam + ".E21A", ander + ".E21A", std::filesystem::copy_options::overwrite_existing);
    // Both in the recent list, the realistic return open.
    ASSERT_TRUE(hoofd->OpenBestandNaVraag(ander, termijn));
    ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam, termijn));
    hoofd->activateWindow();
    ASSERT_TRUE(WachtTot([this] { return QApplication::activeWindow() == hoofd.get(); }));
    hoofd->GaNaarPagina("");
    ASSERT_TRUE(WachtTot([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    auto* veld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(veld, nullptr);
    ASSERT_EQ(veld->text().toStdString(), "15/03/2021");
    veld->selectAll();
    QTest::keyClicks(veld, "01022021");
    ASSERT_NE(veld->text().toStdString(), "15/03/2021");
    berichten.service.clear();
    berichten.service.answer(platform::mrNo);  // not to save the typed date

    g.open(*hoofd, ander);
    EXPECT_TRUE(WachtTot([&] { return HuidigBestand == ander; })) << HuidigBestand;
    // Leaving the page of the return read: its own date stays.
    hoofd->GaNaarPagina("\\Personalia\\Correspondentie");
    QTest::qWait(20);
    EXPECT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::TekstNr{4}), "15032021");
    bool gevraagd = false;
    for (const std::string& t : Teksten()) gevraagd = gevraagd || t.find("gewijzigd") != std::string::npos;
    EXPECT_TRUE(gevraagd) << "the typed date is a change of the return it was typed in: "
                          << ::testing::PrintToString(Teksten());
    EXPECT_TRUE(Lees(naam + ".E21A") == Lees(ander + ".E21A")) << "nothing saved on No";
    GegevensGewijzigd = false;
    hoofd.reset();
  }
}

TEST(Argumenten, ALaterStartHandsOverFullFileNames) {
  struct Geval {
    QByteArray in, werkmap, uit;
  };
  const Geval gevallen[] = {
      {"Pietersen.E21A", "/home/a/werk", "/home/a/werk/Pietersen.E21A"},
      {"../Jansen.E21A", "/home/a/werk", "/home/a/Jansen.E21A"},
      {"./x/../Jansen.E21A", "/home/a/werk/", "/home/a/werk/Jansen.E21A"},
      {"/tmp/Vol.E21A", "/home/a/werk", "/tmp/Vol.E21A"},
      {"/s", "/home/a/werk", "/s"},
      {"/G", "/home/a/werk", "/G"},
      {"", "/home/a/werk", ""},
      // Names as older systems wrote them (Latin-1), in a folder of that
      // kind too: byte for byte.
      {"Caf\xE9.E21A", "/home/a/Caf\xE9s", "/home/a/Caf\xE9s/Caf\xE9.E21A"},
      // The start's folder unknown (removed meanwhile): the name as given.
      {"Pietersen.E21A", "", "Pietersen.E21A"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.in.toStdString() + " in " + g.werkmap.toStdString());
    EXPECT_EQ(boedix::AbsoluteArgumenten({g.in}, g.werkmap), QByteArrayList{g.uit});
  }
}

TEST_F(Werking, TheEndBySignalAsksWithAWindowAndSavesNothingWithout) {
  TTermijn termijn;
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
    // As the program's start does once its loop has ended.
    signalen.LegEindeVast();
    bool gevraagd = false;
    for (const std::string& t : Teksten()) gevraagd = gevraagd || t.find("U heeft gegevens gewijzigd") != std::string::npos;
    EXPECT_EQ(gevraagd, g.vraag);
    EXPECT_EQ(correct(), g.correctAfgesloten);
    EXPECT_EQ(hoofd->isVisible(), g.open);
    // Only the user's own answer keeps the program: the end holds otherwise.
    EXPECT_EQ(signalen.Gevangen(), g.antwoord != platform::mrCancel);
    EXPECT_TRUE(Lees(naam + ".E21A") == voor) << "nothing saved";
    NaHetEinde();
    GegevensGewijzigd = false;
    hoofd.reset();
    TIniFile(ini).WriteBool("Boedix2021", "Correct_afgesloten", false, termijn);
  }
}

bool MetTekst(const char* tekst, QWidget* w) {
  auto* box = qobject_cast<QMessageBox*>(w);
  return box && box->text().contains(QLatin1String(tekst));
}

TEST_F(Werking, TheEndBySignalClosesTheWindowsOverTheProgramAsCancelFirst) {
  TTermijn termijn;
  const std::string ini = wtAlg32::GetLokaleIniNaam();
  const auto lees = [&](const char* sleutel) {
    return TIniFile(ini).ReadString("Boedix2021", sleutel, "");
  };
  struct Geval {
    const char* waarom;
    std::function<void(TfErfMain&)> open;       // blocks while the window is open
    std::function<bool(QWidget*)> signaalBij;  // the window over which the signal comes
    // A change in the window the end does not keep: the run does not end
    // correctly, whatever the answer to the question to save.
    bool wijziging = false;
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
       [](QWidget* w) { return qobject_cast<TAfdrukDlg*>(w) != nullptr; }, true},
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
         const ModaalWacht afdruk = ZodraModaal<TAfdrukDlg>([&](TAfdrukDlg* dlg) { vraag(dlg); });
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
    // No to every question to save: printing asks first and leaves the
    // return changed, so the end asks again.
    berichten.service.answer(platform::mrNo);
    berichten.service.answer(platform::mrNo);
    bool signaal = false;
    const ModaalWacht signaalWacht = ZodraModaal(
        [&](QWidget* w) {
          // A print dialog's tick is changed first: nothing of it may be stored.
          if (auto* dlg = qobject_cast<TAfdrukDlg*>(w))
            dlg->ecbRekenhulpenOV->setChecked(!dlg->ecbRekenhulpenOV->isChecked());
          signaal = true;
          signalen.Eindig(true);
        },
        g.signaalBij);
    // Stuck in a window the end did not close: every loop ends, and the
    // test stops there.
    bool vast = false;
    QTimer grens;
    grens.setSingleShot(true);
    QObject::connect(&grens, &QTimer::timeout, [&vast] {
      vast = true;
      QCoreApplication::exit(99);
    });
    grens.start(kRuimeWachttijdMs);
    g.open(*hoofd);
    grens.stop();
    ASSERT_FALSE(vast) << "a window stayed open: the end did not close it";
    // Without the signal nothing ends the program: no wait for it.
    ASSERT_TRUE(signaal) << "the window never showed";
    EXPECT_TRUE(WachtTot([&] { return !hoofd->isVisible(); })) << "the program did not end";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    bool gevraagd = false;
    for (const std::string& t : Teksten()) gevraagd = gevraagd || t.find("U heeft gegevens gewijzigd") != std::string::npos;
    EXPECT_TRUE(gevraagd) << ::testing::PrintToString(Teksten());
    EXPECT_EQ(TIniFile(ini).ReadBool("Boedix2021", "Correct_afgesloten", false), !g.wijziging)
        << "answered No: the run ends correctly unless a window's change was not kept";
    EXPECT_TRUE(Lees(naam + ".E21A") == voor) << "nothing saved: answered No";
    EXPECT_FALSE(PrintRekenhulpen) << "nothing of the dialog stored";
    EXPECT_EQ(lees("Dir_Kantoor"), kantoor) << "nothing of the dialog stored";
    NaHetEinde();
    GegevensGewijzigd = false;
    hoofd.reset();
    TIniFile(ini).WriteBool("Boedix2021", "Correct_afgesloten", false, termijn);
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
    const ModaalWacht vraag = ZodraModaal(
        [&](QWidget*) {
          tweede = true;
          signalen.Eindig(true);
        },
        [](QWidget* w) { return MetTekst("gewijzigd", w); });
    QEventLoop lus;
    // Stuck in a window: every loop ends, with 99.
    QTimer::singleShot(kRuimeWachttijdMs, &lus, [] { QCoreApplication::exit(99); });
    ModaalWacht afdruk;
    if (g.dialoog) {
      afdruk = ZodraModaal<TAfdrukDlg>([&](TAfdrukDlg*) {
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

// An end by the system that leaves work unsaved counts as a run that did
// not end correctly, whatever ended it: the next start says so and opens
// the return again, as after a kill. So does one that dropped typed text (a
// dialog with a name typed, closed as with Cancel), also when the user
// answered the question to save. A run with nothing unsaved, or one the
// user closed, ended well. Every signal is sent to the process with kill()
// and goes through the program's own handler (offscreen: nobody to ask);
// a second one once the first has reached the program. Two sent together
// by another process while the program stood stopped are two when they
// differ (nothing is asked) and one when they are equal (the question).
TEST_F(Werking, AnEndBySignalThatLeavesWorkUnsavedIsOfferedAgainAtTheNextStart) {
  const std::string ini = wtAlg32::GetLokaleIniNaam();
  enum class Boven {
    Niets,
    Melding,             // a message box over the main window
    Vraag,               // the question to save: the second signal comes while it waits
    Dialoog,             // the office dialog, a valid name typed in its grid
    DialoogBekeken,      // the office dialog, its name's cell entered, nothing typed
    MeldingOverDialoog,  // a message box over the office dialog with a name typed, both signals back to back
  };
  struct Geval {
    const char* waarom;
    bool scherm;  // a screen to ask on
    int eerste, tweede;  // the signals (0: none)
    bool gewijzigd;
    Boven boven;
    bool nee;           // the user answers No to the question (a close of the user's)
    bool heropend;      // the next start says so and opens the return again
    bool nieuw = false;  // a new return, never saved: it has no name to open again
    bool gestopt = false;  // both signals sent together while the program stood stopped
  };
  const Geval gevallen[] = {
      {"nobody to ask, TERM, nothing changed", false, SIGTERM, 0, false, Boven::Niets, false, false},
      {"nobody to ask, TERM, changed", false, SIGTERM, 0, true, Boven::Niets, false, true},
      {"nobody to ask, HUP, changed", false, SIGHUP, 0, true, Boven::Niets, false, true},
      {"nobody to ask, TERM over a message, changed", false, SIGTERM, 0, true, Boven::Melding, false, true},
      {"nobody to ask, TERM over a message, nothing changed", false, SIGTERM, 0, false, Boven::Melding, false,
       false},
      {"nobody to ask, HUP over a dialog with a name typed, changed", false, SIGHUP, 0, true, Boven::Dialoog, false,
       true},
      {"nobody to ask, TERM over a dialog with a name typed, nothing else changed", false, SIGTERM, 0, false,
       Boven::Dialoog, false, true},
      {"nobody to ask, TERM over a dialog only looked at, nothing changed", false, SIGTERM, 0, false,
       Boven::DialoogBekeken, false, false},
      {"a screen, TERM and HUP sent to the stopped program over a dialog only looked at: two, nothing changed", true,
       SIGTERM, SIGHUP, false, Boven::DialoogBekeken, false, false, false, true},
      {"a screen, TERM and HUP sent to the stopped program over a dialog with a name typed: two, nothing else changed",
       true, SIGTERM, SIGHUP, false, Boven::Dialoog, false, true, false, true},
      {"a screen, TERM+TERM at the question", true, SIGTERM, SIGTERM, true, Boven::Vraag, false, true},
      {"a screen, HUP+HUP at the question", true, SIGHUP, SIGHUP, true, Boven::Vraag, false, true},
      {"a screen, TERM then HUP at the question", true, SIGTERM, SIGHUP, true, Boven::Vraag, false, true},
      {"a screen, TERM over a dialog with a name typed, TERM at the question", true, SIGTERM, SIGTERM, true,
       Boven::Dialoog, false, true},
      {"a screen, TERM over a dialog with a name typed, nothing else changed", true, SIGTERM, 0, false,
       Boven::Dialoog, false, true},
      {"a screen, TERM over a dialog with a name typed, the user answers No", true, SIGTERM, 0, true, Boven::Dialoog,
       true, true},
      {"a screen, TERM and HUP back to back over a message over a dialog with a name typed, changed", true, SIGTERM,
       SIGHUP, true, Boven::MeldingOverDialoog, false, true},
      {"a screen, TERM and HUP back to back over a message over a dialog with a name typed, nothing else changed",
       true, SIGTERM, SIGHUP, false, Boven::MeldingOverDialoog, false, true},
      {"a screen, TERM over a message, a second TERM once it reached the program, nothing changed", true, SIGTERM,
       SIGTERM, false, Boven::Melding, false, false},
      {"a screen, TERM, the user answers No", true, SIGTERM, 0, true, Boven::Niets, true, false},
      {"nobody to ask, TERM, a new return typed", false, SIGTERM, 0, true, Boven::Niets, false, false, true},
      {"a screen, TERM+TERM at the question, a new return typed", true, SIGTERM, SIGTERM, true, Boven::Vraag, false,
       false, true},
      {"a screen, TERM and HUP sent to the stopped program: two, changed", true, SIGTERM, SIGHUP, true, Boven::Niets,
       false, true, false, true},
      {"a screen, TERM and HUP sent to the stopped program: two, nothing changed", true, SIGTERM, SIGHUP, false,
       Boven::Niets, false, false, false, true},
      {"a screen, TERM and TERM sent to the stopped program over a message: one, the user answers No", true, SIGTERM,
       SIGTERM, true, Boven::Melding, true, false, false, true},
      {"a screen, HUP and HUP sent to the stopped program over a dialog with a name typed: one, the user answers No",
       true, SIGHUP, SIGHUP, true, Boven::Dialoog, true, true, false, true},
      {"a screen, HUP and HUP sent to the stopped program over a dialog with a name typed: one, nothing else changed",
       true, SIGHUP, SIGHUP, false, Boven::Dialoog, false, true, false, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Maak();
    if (g.nieuw) {
      hoofd->Actie("mNieuw")->trigger();
      ASSERT_TRUE(HuidigBestand.empty());
    }
    {
      boedix::TEindeSignalen signalen(*hoofd, g.scherm);
      GegevensGewijzigd = g.gewijzigd;
      // The program's own boxes where the question must really wait.
      if (g.scherm && !g.nee) platform::qt::installQtPlatformServices();
      if (g.nee) berichten.service.answer(platform::mrNo);
      const pid_t ik = ::getpid();
      const auto eerste = [&] {
        if (g.gestopt)
          EXPECT_TRUE(StuurTerwijlGestopt(ik, {g.eerste, g.tweede}));
        else
          ::kill(ik, g.eerste);
      };
      const auto melding = [](QWidget* ouder) {
        QMessageBox box(QMessageBox::Warning, "Let op", "Er is iets gebeurd.", QMessageBox::Ok, ouder);
        box.exec();
      };
      // The signals at the window they come over.
      ModaalWacht bijMelding, bijVraag, bijDialoog, bijMeldingOverDialoog;
      if (g.boven == Boven::Melding)
        bijMelding = ZodraModaal(
            [&](QWidget*) {
              eerste();
              if (g.tweede && !g.gestopt) ::kill(ik, g.tweede);
            },
            [](QWidget* w) { return MetTekst("gebeurd", w); });
      if (g.tweede && !g.gestopt && g.boven != Boven::Melding && g.boven != Boven::MeldingOverDialoog)
        bijVraag = ZodraModaal([&](QWidget*) { ::kill(ik, g.tweede); }, [](QWidget* w) { return MetTekst("gewijzigd", w); });
      if (g.boven == Boven::Dialoog || g.boven == Boven::DialoogBekeken || g.boven == Boven::MeldingOverDialoog)
        bijDialoog = ZodraModaal<TdlgKantoor>([&](TdlgKantoor* d) {
          paginawandeling::Wacht();
          if (paginawandeling::FocusCel(d->Grid("kgKantoorNaam"), 0, 0) && g.boven != Boven::DialoogBekeken)
            paginawandeling::TypInCel(d->Grid("kgKantoorNaam"), "Notariskantoor De Vries", Qt::Key_Tab);
          if (g.boven == Boven::MeldingOverDialoog)
            melding(d);
          else
            eerste();
        });
      if (g.boven == Boven::MeldingOverDialoog)
        bijMeldingOverDialoog = ZodraModaal(
            [&](QWidget*) {
              eerste();
              ::kill(ik, g.tweede);
            },
            [](QWidget* w) { return MetTekst("gebeurd", w); });
      QEventLoop lus;
      // Stuck in a window: every loop ends, with 99.
      QTimer grens;
      grens.setSingleShot(true);
      QObject::connect(&grens, &QTimer::timeout, [] { QCoreApplication::exit(99); });
      grens.start(kRuimeWachttijdMs);
      QTimer::singleShot(0, [&] {
        switch (g.boven) {
          case Boven::Niets:
          case Boven::Vraag:
            return eerste();
          case Boven::Melding:
            return melding(hoofd.get());
          case Boven::Dialoog:
          case Boven::DialoogBekeken:
          case Boven::MeldingOverDialoog:
            return hoofd->Actie("mBewerkKantoorGegs")->trigger();
        }
      });
      EXPECT_EQ(lus.exec(), 0) << "the run did not end";
      grens.stop();
      platform::setMessageService(&berichten.service);
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      NaHetEinde();
      // As the program's start does once its loop has ended.
      signalen.LegEindeVast();
      EXPECT_TRUE(signalen.Gevangen()) << "the run was ended by the system: its end waits on no box";
      EXPECT_EQ(TIniFile(ini).ReadBool("Boedix2021", "Correct_afgesloten", false), !g.heropend && !g.nieuw);
      // The return's name as the settings keep it for the next start: none
      // for a return never saved, not the one open before it.
      EXPECT_EQ(TIniFile(ini).ReadPad("Boedix2021", "Huidige_Bestand", ""), g.nieuw ? "" : naam);
      // The window goes with what the run left unsaved.
      hoofd.reset();
    }
    // The next start.
    GegevensGewijzigd = false;
    HuidigBestand.clear();
    berichten.service.clear();
    hoofd = boedix::MaakHoofdvenster({});
    bool gezegd = false;
    for (const std::string& t : Teksten()) gezegd = gezegd || t.find("werd niet correct afgesloten") != std::string::npos;
    EXPECT_EQ(gezegd, g.heropend) << ::testing::PrintToString(Teksten());
    EXPECT_EQ(HuidigBestand == naam, g.heropend) << HuidigBestand;
    // That run ends in order: the next row starts afresh.
    hoofd->close();
    hoofd.reset();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
  }
}

// Adding and organising bookmarks is one dialog: it has one size for both,
// whichever came first, and every button shows its whole caption.
TEST_F(Werking, TheBookmarkDialogHasOneSizeForAddingAndOrganisingWhicheverCameFirst) {
  const auto toon = [&](const char* actie) {
    hoofd->Actie(actie)->trigger();
    QWidget* dlg = hoofd->BladwijzerDialoog();
    EXPECT_TRUE(dlg && WachtTot([&] { return dlg->isVisible(); })) << actie;
    if (!dlg) return QSize();
    for (QPushButton* knop : dlg->findChildren<QPushButton*>())
      if (knop->isVisible() && !knop->text().isEmpty()) {
        EXPECT_GE(knop->width(), knop->sizeHint().width()) << actie << ": " << knop->text().toStdString();
      }
    const QSize maat = dlg->size();
    dlg->hide();
    return maat;
  };
  const char* const volgordes[][2] = {{"Addbookmark1", "Editbookmark1"}, {"Editbookmark1", "Addbookmark1"}};
  std::vector<QSize> maten;
  for (const auto& volgorde : volgordes) {
    SCOPED_TRACE(std::string(volgorde[0]) + " first");
    Maak();
    ASSERT_NE(hoofd->Boom()->currentItem(), nullptr) << "a page to add";
    for (const char* actie : volgorde) maten.push_back(toon(actie));
    // Adding again, after both.
    maten.push_back(toon("Addbookmark1"));
    hoofd.reset();
  }
  for (const QSize& maat : maten) {
    EXPECT_EQ(maat.width(), maten.front().width());
    EXPECT_EQ(maat.height(), maten.front().height());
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
  TTermijn termijn;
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
    TIniFile(wtAlg32::GetLokaleIniNaam()).DeleteKey("Boedix2021", "Helpbestand", termijn);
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
