// A damaged return opened in the program's own window, by every way a
// user opens one, over a return with a change typed and "Nee" answered to
// the question whether to save: the return on screen stays as it was (the
// typed change, its name, its changed mark), one real message box says
// why and names the file once, and nothing speaks after it. A sound file
// still opens as before.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <functional>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "platform/qt/qtmessages.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/scalarfields.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/echteberichten.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace geweigerdtest {

namespace T = returndata::Tekst;

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

int Keer(const std::string& tekst, const std::string& deel) {
  int n = 0;
  for (std::size_t i = tekst.find(deel); i != std::string::npos; i = tekst.find(deel, i + deel.size())) ++n;
  return n;
}

// The program's message boxes, really shown and answered as a user does:
// "Nee" to the question whether to save, OK to every other box.
struct EchteBoxen : EchteBerichten {
  EchteBoxen() { rollen = {QMessageBox::NoRole, QMessageBox::AcceptRole}; }
};

// The file dialog: answers with one file, once; offered again, it is
// cancelled.
struct BestandsKeuze : ZylForms::IBestandsDialoog {
  std::string bestand;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    gekozen = bestand;
    bestand.clear();
    return !gekozen.empty();
  }
};

struct GeweigerdBestand : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  EchteBoxen boxen;
  BestandsKeuze keuze;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam, kapot, heel, geen;

  GeweigerdBestand() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
    platform::setMessageService(&boxen);
    ZylForms::ZetBestandsDialoog(&keuze);
    const std::string map = xdg.map("aangiften") + "/";
    naam = map + "VanDerBerg";
    kapot = map + "kapot";
    heel = map + "Pietersen";
    // The open return has no partner situation yet: the first page may not
    // be left, and would say so if anything tried.
    auto open = erven2021fixture::RealistischeAangifte();
    open->AangifteTeksten.set(T::Partnersituatie, "");
    std::ofstream(naam + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*open);
    const std::string bytes = returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    std::ofstream(heel + ".E21A", std::ios::binary) << bytes;
    // A damaged return: the first 5,000 bytes of a real one.
    std::ofstream(kapot + ".E21A", std::ios::binary) << bytes.substr(0, 5000);
    // No return at all, under a return's name.
    geen = map + "notitie";
    std::ofstream(geen + ".E21A", std::ios::binary) << "Notitie: de taxatie volgt.\r\n";
  }
  ~GeweigerdBestand() override {
    GegevensGewijzigd = false;
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(nullptr);
    platform::setMessageService(&berichten.service);
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    HuidigBestand.clear();
  }

  // The return open on its first page, every screen made, `recent`
  // second in the recent files, and a new date of death typed into its
  // cell (not yet left). The cell, or nullptr.
  QLineEdit* Maak(const std::string& recent) {
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                         "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\n"
                         "Bestandsnaam0=" + recent + "\n");
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    if (!QTest::qWaitForWindowExposed(hoofd.get())) return nullptr;
    if (!WachtTot([this] { return QApplication::activeWindow() == hoofd.get(); })) return nullptr;
    hoofd->MaakAlleSchermen();
    hoofd->GaNaarPagina("");
    const auto datumveld = [] {
      auto* veld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return veld && veld->text() == QStringLiteral("15/03/2021") ? veld : nullptr;
    };
    if (!WachtTot([&] { return datumveld() != nullptr; })) return nullptr;
    QLineEdit* veld = datumveld();
    veld->selectAll();
    QTest::keyClicks(veld, QStringLiteral("16032021"));
    boxen.teksten.clear();
    return veld;
  }
  // What the user sees of the return: the date of death in the records
  // and on the page, the name in the title, the save command.
  std::string Datum() const { return returndata::aangifte().AangifteTeksten.get(T::Overlijdensdatum); }
  std::string Titel() const { return hoofd->windowTitle().toStdString(); }
  // The page's date cell shows this date (dd/mm/yyyy without the slashes).
  bool ToontDatum(const std::string& datum) const {
    for (QLineEdit* e : hoofd->findChildren<QLineEdit*>())
      if (e->isVisible() && e->text().remove(QLatin1Char('/')).toStdString() == datum) return true;
    return false;
  }
  // The window is the user's again and what was posted has run.
  void Uitgewerkt() {
    EXPECT_TRUE(WachtTot([this] { return !QApplication::activeModalWidget() && QApplication::activeWindow() == hoofd.get(); }));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
};

// The ways a user opens a file (given without its extension) with the
// main window up; the outside caller's "/s" only for a refused one.
struct Weg {
  const char* naam;
  bool ookVoorEenGoedBestand;
  std::function<void(GeweigerdBestand&, QLineEdit*, const std::string&)> open;
  bool vraagtEerst = true;  // asks whether to save before it looks at the file
};
const Weg kWegen[] = {
    {"Ctrl+O", true,
     [](GeweigerdBestand& t, QLineEdit* veld, const std::string& bestand) {
       t.keuze.bestand = bestand + ".E21A";
       QTest::keyClick(veld, Qt::Key_O, Qt::ControlModifier);
     }},
    {"the recent-files list, clicked in the file menu", true,
     [](GeweigerdBestand& t, QLineEdit*, const std::string& bestand) {
       ASSERT_GE(t.hoofd->BestandsLijst().size(), 2u);
       ASSERT_EQ(t.hoofd->BestandsLijst()[1], bestand);
       QMenu* menu = t.hoofd->Menu("mnuBestand");
       auto* balk = t.hoofd->findChild<QMenuBar*>(QStringLiteral("HoofdMenu"));
       ASSERT_TRUE(menu && balk);
       QTest::mouseClick(balk, Qt::LeftButton, Qt::NoModifier, balk->actionGeometry(menu->menuAction()).center());
       ASSERT_TRUE(WachtTot([menu] { return menu->isVisible(); }));
       QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(t.hoofd->Actie("mBestand1")).center());
     }},
    {"handed over by a second start", true,
     [](GeweigerdBestand& t, QLineEdit*, const std::string& bestand) {
       t.hoofd->OntvangArgumenten({QByteArray::fromStdString(bestand + ".E21A")});
     },
     false},
    {"handed over by an outside caller (/s)", false,
     [](GeweigerdBestand& t, QLineEdit*, const std::string& bestand) {
       t.hoofd->OntvangArgumenten({"/s", QByteArray::fromStdString(bestand + ".E21A")});
     },
     false},
};

TEST_F(GeweigerdBestand, ARefusedFileKeepsTheReturnOnScreenByEveryWayInAndNothingSpeaksAfterItsBox) {
  for (const Weg& w : kWegen) {
    SCOPED_TRACE(w.naam);
    QLineEdit* veld = Maak(kapot);
    ASSERT_NE(veld, nullptr);
    const std::string titel = Titel();
    ASSERT_NE(titel.find("VanDerBerg.E21A"), std::string::npos) << titel;
    w.open(*this, veld, kapot);
    ASSERT_TRUE(WachtTot([this] { return boxen.teksten.size() >= 2; })) << ::testing::PrintToString(boxen.teksten);
    Uitgewerkt();
    // The question, "Nee", then one box about the file, and nothing after.
    ASSERT_EQ(boxen.teksten.size(), 2u) << ::testing::PrintToString(boxen.teksten);
    EXPECT_NE(boxen.teksten[0].find("U heeft gegevens gewijzigd"), std::string::npos) << boxen.teksten[0];
    const std::string& box = boxen.teksten[1];
    EXPECT_EQ(Keer(box, kapot + ".E21A"), 1) << box;
    EXPECT_EQ(Keer(box, "kapot"), 1) << box;
    EXPECT_NE(box.find("beschadigd"), std::string::npos) << box;
    // The return on screen as it was: the typed date, the name, the mark.
    EXPECT_EQ(HuidigBestand, naam);
    EXPECT_EQ(Datum(), "16032021");
    EXPECT_TRUE(ToontDatum("16032021"));
    EXPECT_EQ(Titel(), titel);
    EXPECT_TRUE(GegevensGewijzigd);
    EXPECT_TRUE(hoofd->Actie("mOpslaan")->isEnabled());
    EXPECT_EQ(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadString("Boedix2021", "Huidige_Bestand", ""), naam);
    GegevensGewijzigd = false;
    hoofd.reset();
  }
}

// A file under a return's name that holds no return at all, by every way
// in: one box names it and says it is no return of this program (not a
// damaged one); the question whether to save comes first only where a
// way asks it before it looks at a file; the return on screen stays.
TEST_F(GeweigerdBestand, AFileThatHoldsNoReturnIsSaidToBeNoneByEveryWayIn) {
  for (const Weg& w : kWegen) {
    SCOPED_TRACE(w.naam);
    QLineEdit* veld = Maak(geen);
    ASSERT_NE(veld, nullptr);
    const std::string titel = Titel();
    w.open(*this, veld, geen);
    const std::size_t verwacht = w.vraagtEerst ? 2u : 1u;
    ASSERT_TRUE(WachtTot([&] { return boxen.teksten.size() >= verwacht; })) << ::testing::PrintToString(boxen.teksten);
    Uitgewerkt();
    ASSERT_EQ(boxen.teksten.size(), verwacht) << ::testing::PrintToString(boxen.teksten);
    const std::string& box = boxen.teksten.back();
    EXPECT_EQ(Keer(box, geen + ".E21A"), 1) << box;
    EXPECT_NE(box.find(" is geen aangiftebestand van Vadavizu ridaderorive 2021 en is niet geopend: wat erin staat, "
                       "heeft niet de vorm van een aangifte."),
              std::string::npos)
        << box;
    EXPECT_EQ(box.find("beschadigd"), std::string::npos) << box;
    EXPECT_EQ(box.find("onvolledig"), std::string::npos) << box;
    // The return on screen as it was: the typed date (taken in where the
    // question made the cell finish its input), the name.
    EXPECT_EQ(HuidigBestand, naam);
    EXPECT_TRUE(ToontDatum("16032021"));
    if (w.vraagtEerst) {
      EXPECT_EQ(Datum(), "16032021");
      EXPECT_TRUE(GegevensGewijzigd);
    }
    EXPECT_EQ(Titel(), titel);
    GegevensGewijzigd = false;
    hoofd.reset();
  }
}

// At the start there is no return open yet: the damaged file is named
// once, and an empty return follows.
TEST_F(GeweigerdBestand, ADamagedFileGivenAtTheStartIsNamedOnceInOneBox) {
  hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(kapot + ".E21A")});
  hoofd->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
  ASSERT_TRUE(WachtTot([this] { return !boxen.teksten.empty(); }));
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
  EXPECT_EQ(Keer(boxen.teksten[0], kapot + ".E21A"), 1) << boxen.teksten[0];
  EXPECT_EQ(Keer(boxen.teksten[0], "kapot"), 1) << boxen.teksten[0];
  EXPECT_EQ(HuidigBestand, "");
  EXPECT_FALSE(GegevensGewijzigd);
}

// A sound file by the same ways replaces the return: its data, its name
// in the title, the recent files and the settings, its first page.
TEST_F(GeweigerdBestand, ASoundFileStillOpensByEveryWayIn) {
  for (const Weg& w : kWegen) {
    if (!w.ookVoorEenGoedBestand) continue;
    SCOPED_TRACE(w.naam);
    QLineEdit* veld = Maak(heel);
    ASSERT_NE(veld, nullptr);
    w.open(*this, veld, heel);
    ASSERT_TRUE(WachtTot([this] { return HuidigBestand == heel; }));
    Uitgewerkt();
    ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
    EXPECT_EQ(Datum(), "15032021");
    EXPECT_TRUE(ToontDatum("15032021"));
    EXPECT_FALSE(GegevensGewijzigd);
    EXPECT_NE(Titel().find("Pietersen.E21A"), std::string::npos) << Titel();
    EXPECT_EQ(hoofd->BestandsLijst().at(0), heel);
    EXPECT_EQ(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadString("Boedix2021", "Huidige_Bestand", ""), heel);
    EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Overledene");
    hoofd.reset();
  }
}

}  // namespace geweigerdtest
