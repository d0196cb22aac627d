// The program's own window with a cell of the first page being typed in
// and not yet left: Opslaan writes what was typed by every route, help and
// the calculator act beside a text the cell refuses while save and print
// are stopped by it, and the edit menu opened with the mouse acts on the
// cell's selection.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/returndata.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/helpviewer.h"
#include "tests/support/commandoopnames.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"

namespace openinvoertest {

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

using commandoopname::HelpOpname;
using commandoopname::RekenmachineOpname;

struct OpenInvoer : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;

  OpenInvoer() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
  }
  ~OpenInvoer() override {
    GegevensGewijzigd = false;
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    HuidigBestand.clear();
  }
  // The realistic return, saved and open, its first page shown with the
  // date of death's cell in edit (the keyboard focus is there).
  QLineEdit* Maak() {
    naam = xdg.map("aangiften") + "/VanDerBerg";
    std::ofstream(naam + ".E21A", std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    if (!QTest::qWaitForWindowExposed(hoofd.get())) return nullptr;
    if (!WachtTot([this] { return QApplication::activeWindow() == hoofd.get(); })) return nullptr;
    hoofd->GaNaarPagina("");
    // The first page's date cell takes the focus once the page shows.
    const auto datumveld = [] {
      auto* veld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return veld && veld->text() == QStringLiteral("15/03/2021") ? veld : nullptr;
    };
    if (!WachtTot([&] { return datumveld() != nullptr; })) return nullptr;
    berichten.service.clear();
    return datumveld();
  }
  static std::string DatumOpSchijf(const std::string& bestand) {
    auto d = returndata::ReturnData::create();
    returndata::AangifteUitBytes(Lees(bestand), false, *d);
    return d->AangifteTeksten.get(returndata::TekstNr{4});
  }
  // Types over the cell's text and stays in the cell.
  static void Typ(QLineEdit* veld, const char* tekst) {
    veld->selectAll();
    QTest::keyClicks(veld, QString::fromLatin1(tekst));
  }
};

// The only change is the text in the cell being typed in: Opslaan is on and
// writes it, by its key, its tool button and the file menu.
TEST_F(OpenInvoer, SaveWritesTheTextOfTheCellBeingTypedIn) {
  struct Route {
    const char* naam;
    std::function<void(OpenInvoer&, QLineEdit*)> geef;
  };
  const Route routes[] = {
      {"Ctrl+S", [](OpenInvoer&, QLineEdit* veld) { QTest::keyClick(veld, Qt::Key_S, Qt::ControlModifier); }},
      {"the tool button",
       [](OpenInvoer& t, QLineEdit*) {
         auto* knop = t.hoofd->findChild<QToolButton*>(QStringLiteral("sbBewaar"));
         ASSERT_NE(knop, nullptr);
         EXPECT_TRUE(knop->isEnabled());
         QTest::mouseClick(knop, Qt::LeftButton);
       }},
      {"Bestand, Opslaan",
       [](OpenInvoer& t, QLineEdit*) {
         QAction* a = t.hoofd->Actie("mOpslaan");
         EXPECT_TRUE(a->isEnabled());
         a->trigger();
       }},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.naam);
    QLineEdit* veld = Maak();
    ASSERT_NE(veld, nullptr);
    ASSERT_FALSE(hoofd->Actie("mOpslaan")->isEnabled());
    Typ(veld, "16032021");
    ASSERT_FALSE(GegevensGewijzigd);
    EXPECT_TRUE(hoofd->Actie("mOpslaan")->isEnabled());
    r.geef(*this, veld);
    ASSERT_TRUE(WachtTot([this] { return !hoofd->Actie("mOpslaan")->isEnabled(); })) << "not saved";
    EXPECT_EQ(DatumOpSchijf(naam + ".E21A"), "16032021");
    EXPECT_FALSE(GegevensGewijzigd);
    EXPECT_FALSE(hoofd->Actie("mOpslaan")->isEnabled());
    EXPECT_TRUE(berichten.service.calls().empty()) << berichten.service.calls()[0].text;
    hoofd.reset();
  }
}

// Typed into the cell, then the return left for a blank one or another
// one with the changes dropped (No to the question): the return shown
// holds nothing typed, so "Opslaan" and its tool button are off, until
// the user types again.
TEST_F(OpenInvoer, AReturnLeftWithNoOffersNoSaveForTheReturnThatFollows) {
  // The file dialog answers with the second return.
  struct Keuze : ZylForms::IBestandsDialoog {
    std::string bestand;
    bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
      gekozen = bestand;
      return !gekozen.empty();
    }
  } keuze;
  struct Route {
    const char* naam;
    std::function<void(OpenInvoer&, QLineEdit*)> geef;
    bool blanco;  // a blank return follows, else the other return
  };
  const auto knop = [](const char* id) {
    return [id](OpenInvoer& t, QLineEdit*) {
      auto* k = t.hoofd->findChild<QToolButton*>(QString::fromLatin1(id));
      ASSERT_NE(k, nullptr);
      QTest::mouseClick(k, Qt::LeftButton);
    };
  };
  const Route routes[] = {
      {"Ctrl+N", [](OpenInvoer&, QLineEdit* veld) { QTest::keyClick(veld, Qt::Key_N, Qt::ControlModifier); }, true},
      {"the new-return tool button", knop("sbNew"), true},
      {"Ctrl+O", [](OpenInvoer&, QLineEdit* veld) { QTest::keyClick(veld, Qt::Key_O, Qt::ControlModifier); }, false},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.naam);
    QLineEdit* veld = Maak();
    ASSERT_NE(veld, nullptr);
    const std::string ander = xdg.map("aangiften") + "/Pietersen";
    std::ofstream(ander + ".E21A", std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    keuze.bestand = ander + ".E21A";
    ZylForms::ZetBestandsDialoog(&keuze);
    const std::string bewaard = Lees(naam + ".E21A");
    auto* bewaar = hoofd->findChild<QToolButton*>(QStringLiteral("sbBewaar"));
    ASSERT_NE(bewaar, nullptr);
    Typ(veld, "16032021");
    ASSERT_TRUE(bewaar->isEnabled());
    berichten.service.answer(platform::mrNo);
    r.geef(*this, veld);
    ASSERT_TRUE(WachtTot([&] { return HuidigBestand == (r.blanco ? std::string() : ander); }));
    ASSERT_EQ(berichten.service.calls().size(), 1u);
    EXPECT_NE(berichten.service.calls()[0].text.find("U heeft gegevens gewijzigd"), std::string::npos);
    EXPECT_FALSE(GegevensGewijzigd);
    EXPECT_FALSE(hoofd->Actie("mOpslaan")->isEnabled());
    EXPECT_FALSE(bewaar->isEnabled());
    EXPECT_TRUE(Lees(naam + ".E21A") == bewaard) << "nothing saved on No";
    // Typing again in the return that followed: on again.
    auto* nu = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(nu, nullptr);
    nu->selectAll();
    QTest::keyClicks(nu, QStringLiteral("1"));
    EXPECT_TRUE(bewaar->isEnabled());
    ZylForms::ZetBestandsDialoog(nullptr);
    GegevensGewijzigd = false;
    hoofd.reset();
  }
}

// A date the cell refuses: help (its key, its tool button) and the
// calculator act at once and the text stays in the cell as typed; save
// and print are stopped by the refusal, which is said once.
TEST_F(OpenInvoer, HelpAndTheCalculatorActBesideARefusedCellSaveAndPrintAreStopped) {
  struct Geval {
    const char* commando;
    std::function<void(OpenInvoer&, QLineEdit*)> geef;
    bool handelt;
  };
  const auto toets = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](OpenInvoer&, QLineEdit* veld) { QTest::keyClick(veld, k, m); };
  };
  const auto knop = [](const char* id) {
    return [id](OpenInvoer& t, QLineEdit*) {
      auto* k = t.hoofd->findChild<QToolButton*>(QString::fromLatin1(id));
      ASSERT_NE(k, nullptr);
      QTest::mouseClick(k, Qt::LeftButton);
    };
  };
  const Geval gevallen[] = {
      {"Help (F1)", toets(Qt::Key_F1), true},
      {"the help tool button", knop("sbHelp"), true},
      {"the calculator (F5)", toets(Qt::Key_F5), true},
      {"the calculator's tool button", knop("sbRekenMachine"), true},
      {"Opslaan (Ctrl+S)", toets(Qt::Key_S, Qt::ControlModifier), false},
      {"Afdrukken (Ctrl+P)", toets(Qt::Key_P, Qt::ControlModifier), false},
      {"the print tool button", knop("sbPrinter"), false},
  };
  HelpOpname help;
  RekenmachineOpname rekenmachine;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.commando);
    QLineEdit* veld = Maak();
    ASSERT_NE(veld, nullptr);
    ZylForms::ZetHelpViewer(&help);
    ZylForms::ZetRekenmachine(&rekenmachine);
    const std::string bewaard = Lees(naam + ".E21A");
    Typ(veld, "31132021");
    help.getoond = rekenmachine.geopend = 0;
    // A print dialog that opens anyway is closed and counted.
    int dialogen = 0;
    ModaalWacht wacht = ZodraModaal<QDialog>([&dialogen](QDialog* d) {
      ++dialogen;
      d->reject();
    });
    g.geef(*this, veld);
    // Help or the calculator shows, or the refusal is said; then what
    // either posts in turn is handled too.
    EXPECT_TRUE(WachtTot([&] {
      return help.getoond + rekenmachine.geopend + dialogen + berichten.service.calls().size() > 0;
    })) << "nothing happened";
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    wacht = ModaalWacht();
    if (g.handelt) {
      EXPECT_EQ(help.getoond + rekenmachine.geopend, 1);
      EXPECT_TRUE(berichten.service.calls().empty()) << berichten.service.calls()[0].text;
      EXPECT_EQ(QApplication::focusWidget(), veld);
      EXPECT_EQ(veld->text().remove(QLatin1Char('/')).toStdString(), "31132021");
    } else {
      EXPECT_EQ(help.getoond + rekenmachine.geopend + dialogen, 0);
      EXPECT_EQ(berichten.service.calls().size(), 1u);
    }
    EXPECT_TRUE(Lees(naam + ".E21A") == bewaard);
    ZylForms::ZetRekenmachine(nullptr);
    ZylForms::ZetHelpViewer(nullptr);
    GegevensGewijzigd = false;
    hoofd.reset();
  }
}

// Bewerken opened with the mouse: the cell keeps its selection, Knippen
// and Kopiëren are on and copy it.
TEST_F(OpenInvoer, TheEditMenuOpenedWithTheMouseActsOnTheCellsSelection) {
  QLineEdit* veld = Maak();
  ASSERT_NE(veld, nullptr);
  Typ(veld, "16032021");
  veld->selectAll();
  ASSERT_TRUE(veld->hasSelectedText());
  QMenu* bewerken = hoofd->BewerkenMenu();
  auto* balk = hoofd->findChild<QMenuBar*>(QStringLiteral("HoofdMenu"));
  ASSERT_NE(balk, nullptr);
  QTest::mousePress(balk, Qt::LeftButton, Qt::NoModifier, balk->actionGeometry(bewerken->menuAction()).center());
  ASSERT_TRUE(WachtTot([bewerken] { return bewerken->isVisible(); }));
  EXPECT_TRUE(veld->hasSelectedText());
  EXPECT_EQ(veld->selectedText().toStdString(), "16032021");
  EXPECT_TRUE(hoofd->Actie("mKnippen")->isEnabled());
  EXPECT_TRUE(hoofd->Actie("mKopieren")->isEnabled());
  QApplication::clipboard()->clear();
  QTest::mouseClick(bewerken, Qt::LeftButton, Qt::NoModifier,
                    bewerken->actionGeometry(hoofd->Actie("mKopieren")).center());
  EXPECT_TRUE(WachtTot([bewerken] { return !bewerken->isVisible(); }));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "16032021");
  EXPECT_TRUE(berichten.service.calls().empty());
}

}  // namespace openinvoertest
