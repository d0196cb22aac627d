// A file given to the program that is no return of this year, by every way
// a file is given without the open dialog: at the start, handed over by a
// later start, by an outside caller. One real message box names the file as
// the user gave it and says why (last year's return: how to convert it);
// no name the user did not give appears, the question whether to save is
// not asked, and the open return stays as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/e20a_fixture.h"
#include "tests/support/echteberichten.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/dialogs/convertdlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace {

int Keer(const std::string& tekst, const std::string& deel) {
  int n = 0;
  for (std::size_t i = tekst.find(deel); i != std::string::npos; i = tekst.find(deel, i + deel.size())) ++n;
  return n;
}

struct GegevenBestand : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  EchteBerichten boxen;
  std::unique_ptr<TfErfMain> hoofd;
  std::string map, open;
  // What the first box showed: its text as the user reads it, its icon.
  QString getoond;
  QMessageBox::Icon icoon = QMessageBox::NoIcon;

  GegevenBestand() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
    platform::setMessageService(&boxen);
    map = xdg.map("aangiften") + "/";
    open = map + "VanDerBerg";
    std::ofstream(open + ".E21A", std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    e20atest::OudBestand oud;
    oud.maakLeeg();
    XdgOmgeving::schrijf(map + "oud.E20A", oud.bytes());
    XdgOmgeving::schrijf(map + "klein.e20a", oud.bytes());
    XdgOmgeving::schrijf(map + "Brief.txt", "Beste,\r\n");
    XdgOmgeving::schrijf(map + "Notities", "Niet vergeten.\r\n");
    // Named as returns, holding none: a text, and nothing at all.
    XdgOmgeving::schrijf(map + "Tekst.E21A", "Memo bij de aangifte: bel de notaris.\r\n");
    XdgOmgeving::schrijf(map + "Leeg.E21A", "");
    boxen.terwijlGetoond = [this] { Kijk(); };
  }
  ~GegevenBestand() override {
    GegevensGewijzigd = false;
    hoofd.reset();
    platform::setMessageService(&berichten.service);
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    HuidigBestand.clear();
  }
  void Kijk() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      getoond = box->text();
      icoon = box->icon();
    }
  }
  // The main window shown, started with these arguments.
  void Start(const QByteArrayList& argumenten) {
    TTermijn termijn;
    // The run before ended in order: no return comes back over the file.
    TIniFile(wtAlg32::GetLokaleIniNaam()).WriteBool("Boedix2021", "Correct_afgesloten", true, termijn);
    hoofd = boedix::MaakHoofdvenster(argumenten);
    hoofd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
  }
  std::string Titel() const { return hoofd->windowTitle().toStdString(); }
};

enum class Weg { Start, OutsideCallerAtTheStart, LaterStart, OutsideCaller };

struct Route {
  const char* naam;
  Weg weg;
};
const Route kRoutes[] = {
    {"given at the start", Weg::Start},
    {"given to an outside caller's start", Weg::OutsideCallerAtTheStart},
    {"handed over by a later start", Weg::LaterStart},
    {"handed over by an outside caller", Weg::OutsideCaller},
};

struct Soort {
  const char* waarom;
  std::string naam;                   // under the returns' folder
  std::vector<std::string> zinnen;    // the box holds each
  QMessageBox::Icon icoon;
};

TEST_F(GegevenBestand, AFileThatIsNoReturnOfThisYearIsNamedAsGivenInOneBoxAndTheOpenReturnStays) {
  const std::string converteren = "Zet het om met Bestand \u203A Converteren";
  const Soort soorten[] = {
      {"a 2020 return", "oud.E20A", {"is een aangifte 2020 en is niet geopend", converteren}, QMessageBox::Warning},
      {"a 2020 return, its extension in lower case", "klein.e20a", {"is een aangifte 2020", converteren},
       QMessageBox::Warning},
      {"a file of another kind", "Brief.txt",
       {"is geen aangiftebestand van Vadavizu ridaderorive 2021 en is niet geopend", "eindigt op '.E21A'"},
       QMessageBox::Warning},
      {"a file without the return extension, no return of its name", "Notities",
       {"is geen aangiftebestand", "eindigt op '.E21A'"}, QMessageBox::Warning},
      {"a 2020 return that is not there", "weg.E20A", {"niet gevonden"}, QMessageBox::Critical},
      {"a text named as a return", "Tekst.E21A",
       {"is geen aangiftebestand van Vadavizu ridaderorive 2021 en is niet geopend",
        "wat erin staat, heeft niet de vorm van een aangifte"},
       QMessageBox::Warning},
      {"an empty file named as a return", "Leeg.E21A",
       {"is geen aangiftebestand van Vadavizu ridaderorive 2021 en is niet geopend: het is leeg."},
       QMessageBox::Warning},
  };
  for (const Route& r : kRoutes) {
    for (const Soort& s : soorten) {
      SCOPED_TRACE(std::string(r.naam) + ", " + s.waarom);
      const std::string pad = map + s.naam;
      const QByteArray gegeven = QByteArray::fromStdString(pad);
      const bool metOpen = r.weg == Weg::LaterStart || r.weg == Weg::OutsideCaller;
      std::string titel;
      if (metOpen) {
        Start({QByteArray::fromStdString(open + ".E21A")});
        ASSERT_TRUE(WachtTot([this] { return HuidigBestand == open; }));
        titel = Titel();
        // Changed and not saved: the question whether to save would be
        // asked before anything replaced it.
        GegevensGewijzigd = true;
      }
      boxen.teksten.clear();
      getoond.clear();
      icoon = QMessageBox::NoIcon;
      boxen.terwijlGetoond = [this] { Kijk(); };
      switch (r.weg) {
        case Weg::Start: Start({gegeven}); break;
        case Weg::OutsideCallerAtTheStart: Start({"/s", gegeven}); break;
        case Weg::LaterStart: hoofd->OntvangArgumenten({gegeven}); break;
        case Weg::OutsideCaller: hoofd->OntvangArgumenten({"/s", gegeven}); break;
      }
      if (!HasFatalFailure()) {
        ASSERT_TRUE(WachtTot([this] { return !boxen.teksten.empty(); }));
        ASSERT_TRUE(WachtTot([] { return QApplication::activeModalWidget() == nullptr; }));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
      }
      ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
      const std::string box = getoond.toStdString();
      // The file once, as given; never with the return extension added.
      EXPECT_EQ(Keer(box, pad), 1) << box;
      EXPECT_EQ(box.find(pad + ".E21A"), std::string::npos) << box;
      for (const std::string& z : s.zinnen) EXPECT_NE(box.find(z), std::string::npos) << z << " in " << box;
      EXPECT_EQ(icoon, s.icoon);
      EXPECT_EQ(box.find("beschadigd"), std::string::npos) << box;
      EXPECT_FALSE(std::filesystem::exists(pad + ".E21A"));
      if (metOpen) {
        // The open return as it was: its name, its title, its change.
        EXPECT_EQ(HuidigBestand, open);
        EXPECT_EQ(Titel(), titel);
        EXPECT_TRUE(GegevensGewijzigd);
        EXPECT_EQ(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadString("Boedix2021", "Huidige_Bestand", ""), open);
      } else {
        EXPECT_EQ(HuidigBestand, "");
      }
      GegevensGewijzigd = false;
      hoofd.reset();
      HuidigBestand.clear();
    }
  }
}

// The file dialog of the conversion: answers with one file.
struct EenBestand : ZylForms::IBestandsDialoog {
  std::string bestand;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    gekozen = bestand;
    return true;
  }
};

// Last year's return that cannot be converted: one real error box names it
// once and says why; the dialog stays for another source, and the open
// return is kept.
TEST_F(GegevenBestand, ARefusedConversionIsOneErrorBoxNamingTheFileOnce) {
  EenBestand keuze;
  ZylForms::ZetBestandsDialoog(&keuze);
  keuze.bestand = map + "Kapot.E20A";
  XdgOmgeving::schrijf(keuze.bestand, "geen aangifte");
  Start({QByteArray::fromStdString(open + ".E21A")});
  ASSERT_TRUE(WachtTot([this] { return HuidigBestand == open; }));
  boxen.teksten.clear();
  getoond.clear();
  QString titel;
  boxen.terwijlGetoond = [this, &titel] {
    Kijk();
    if (QWidget* box = QApplication::activeModalWidget()) titel = box->windowTitle();
  };
  bool bleefOpen = false;
  const ModaalWacht wacht = ZodraModaal<TConvertDlg>([&bleefOpen](TConvertDlg* d) {
    d->btnSourceDir->click();
    d->bStart->click();
    bleefOpen = d->isVisible();
    if (d->isVisible()) d->reject();
  });
  hoofd->Actie("Converteren1")->trigger();
  ASSERT_TRUE(WachtTot([&] { return wacht.Gedaan(); }));
  ZylForms::ZetBestandsDialoog(nullptr);
  ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
  const std::string box = getoond.toStdString();
  EXPECT_EQ(box.rfind("Kan bestand " + keuze.bestand + " niet converteren:", 0), 0u) << box;
  EXPECT_EQ(Keer(box, "Kapot"), 1) << box;
  EXPECT_NE(box.find("is geen aangiftebestand"), std::string::npos) << box;
  EXPECT_EQ(icoon, QMessageBox::Critical);
  EXPECT_EQ(titel.toStdString(), "Fout");
  EXPECT_TRUE(bleefOpen);
  EXPECT_EQ(HuidigBestand, open);
  EXPECT_FALSE(std::filesystem::exists(map + "Kapot.E21A"));
}

}  // namespace

// The open dialog answers with each file in turn, then is cancelled.
struct Keuzes : ZylForms::IBestandsDialoog {
  std::vector<std::string> antwoorden;
  int aangeboden = 0;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    ++aangeboden;
    if (antwoorden.empty()) return false;
    gekozen = antwoorden.front();
    antwoorden.erase(antwoorden.begin());
    return true;
  }
};

// Bestand > Openen of a file that is no return of this year names it as
// chosen and says what to do, as a file given at the start does; the
// dialog comes back and the open return stays.
TEST_F(GegevenBestand, OpenOfAFileThatIsNoReturnOfThisYearNamesItAndPointsTheWay) {
  TTermijn termijn;
  const std::string converteren = "Zet het om met Bestand \u203A Converteren";
  const Soort soorten[] = {
      {"a 2020 return", "oud.E20A", {"is een aangifte 2020 en is niet geopend", converteren}, QMessageBox::Warning},
      {"a file of another kind", "Brief.txt", {"is geen aangiftebestand", "eindigt op '.E21A'"},
       QMessageBox::Warning},
  };
  Keuzes keuze;
  ZylForms::ZetBestandsDialoog(&keuze);
  Start({QByteArray::fromStdString(open + ".E21A")});
  ASSERT_TRUE(WachtTot([this] { return HuidigBestand == open; }));
  for (const Soort& s : soorten) {
    SCOPED_TRACE(s.waarom);
    const std::string pad = map + s.naam;
    keuze.antwoorden = {pad};
    boxen.teksten.clear();
    getoond.clear();
    boxen.terwijlGetoond = [this] { Kijk(); };
    hoofd->Openen(termijn);
    ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
    const std::string box = getoond.toStdString();
    EXPECT_EQ(Keer(box, pad), 1) << box;
    for (const std::string& z : s.zinnen) EXPECT_NE(box.find(z), std::string::npos) << z << " in " << box;
    EXPECT_EQ(icoon, s.icoon);
    EXPECT_TRUE(keuze.antwoorden.empty()) << "the dialog was not offered again";
    EXPECT_EQ(HuidigBestand, open);
  }
  ZylForms::ZetBestandsDialoog(nullptr);
}

// Bestand > Openen by what the chosen file holds, not by its name: a file
// that holds no return at all is named as chosen and said to be none (not
// damaged), and the dialog comes back for another, as for last year's
// return; a damaged return of this year is said to be damaged; a sound one
// opens.
TEST_F(GegevenBestand, OpenTellsAFileThatHoldsNoReturnFromADamagedReturn) {
  TTermijn termijn;
  std::string kapot = returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
  kapot.resize(kapot.size() - 1000);  // cut short inside its last blocks
  XdgOmgeving::schrijf(map + "Kapot.E21A", kapot);
  std::filesystem::copy_file(open + ".E21A", map + "Goed.E21A");
  const std::string geenAangifte = "is geen aangiftebestand van Vadavizu ridaderorive 2021 en is niet geopend";
  struct Geval {
    const char* waarom;
    std::string naam;
    std::vector<std::string> zinnen;  // the box holds each ({}: no box)
    QMessageBox::Icon icoon;
    bool weerAangeboden;
    bool geopend;
  };
  const Geval gevallen[] = {
      {"a text named as a return", "Tekst.E21A", {geenAangifte, "wat erin staat, heeft niet de vorm van een aangifte"},
       QMessageBox::Warning, true, false},
      {"an empty file", "Leeg.E21A", {geenAangifte + ": het is leeg."}, QMessageBox::Warning, true, false},
      {"a 2020 return", "oud.E20A", {"is een aangifte 2020 en is niet geopend"}, QMessageBox::Warning, true, false},
      {"a damaged 2021 return", "Kapot.E21A", {"beschadigd of onvolledig"}, QMessageBox::Critical, false, false},
      {"a sound 2021 return", "Goed.E21A", {}, QMessageBox::NoIcon, false, true},
  };
  Keuzes keuze;
  ZylForms::ZetBestandsDialoog(&keuze);
  Start({QByteArray::fromStdString(open + ".E21A")});
  ASSERT_TRUE(WachtTot([this] { return HuidigBestand == open; }));
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string pad = map + g.naam;
    keuze.antwoorden = {pad};
    keuze.aangeboden = 0;
    boxen.teksten.clear();
    getoond.clear();
    icoon = QMessageBox::NoIcon;
    boxen.terwijlGetoond = [this] { Kijk(); };
    EXPECT_EQ(hoofd->Openen(termijn), g.geopend);
    // Offered again after the box (and then cancelled), or not.
    EXPECT_EQ(keuze.aangeboden, g.weerAangeboden ? 2 : 1);
    if (g.zinnen.empty()) {
      EXPECT_TRUE(boxen.teksten.empty()) << ::testing::PrintToString(boxen.teksten);
    } else {
      ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
      const std::string box = getoond.toStdString();
      EXPECT_EQ(Keer(box, pad), 1) << box;
      for (const std::string& z : g.zinnen) EXPECT_NE(box.find(z), std::string::npos) << z << " in " << box;
      if (g.weerAangeboden) {
        EXPECT_EQ(box.find("beschadigd"), std::string::npos) << box;
      }
    }
    EXPECT_EQ(icoon, g.icoon);
    EXPECT_EQ(HuidigBestand, g.geopend ? map + "Goed" : open);
  }
  ZylForms::ZetBestandsDialoog(nullptr);
}
