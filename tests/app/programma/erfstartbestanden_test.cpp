// Files given to the program's own window by a start, shown in its real
// message boxes: after a run that ended badly, with several files at once,
// and handed over by a later start. Every file the user named is opened or
// named in a box as not opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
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
#include "tests/support/echteberichten.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace {

struct StartBestanden : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  EchteBerichten echte;
  std::unique_ptr<TfErfMain> hoofd;

  StartBestanden() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
    platform::setMessageService(&echte);
  }
  ~StartBestanden() override {
    hoofd.reset();
    platform::setMessageService(&berichten.service);
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
  }
  // The realistic return saved as this file (a name without extension).
  void Bewaar(const std::string& stam) {
    auto aangifte = erven2021fixture::RealistischeAangifte();
    std::ofstream(stam + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*aangifte);
  }
};

// Start with K2, kill the program, start with K3 (or more): the recovered
// return K2 comes back, and the one box of the start names every other
// file as not opened and says how to open it. Several files at an orderly
// start, or handed over by a later start, open the first and name the
// others.
TEST_F(StartBestanden, EveryFileGivenIsOpenedOrNamedInABoxAsNotOpened) {
  TTermijn termijn;
  enum Route { NaOnjuistEinde, Opdrachtregel, LatereStart };
  struct Geval {
    const char* waarom;
    Route route;
    std::vector<std::string> gegeven;   // under the returns' folder
    std::string open;                   // the return open afterwards
    std::vector<std::string> genoemd;   // named in the box as not opened
    std::vector<std::string> zinnen;    // further words the box holds
  };
  const std::string lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA";
  const Geval gevallen[] = {
      {"after a kill, a start with another return", NaOnjuistEinde, {"K3.E21A"}, "K2", {"K3.E21A"},
       {"werd niet correct afgesloten", "is daarom niet geopend", "Bestand \u203A Openen"}},
      {"after a kill, a return in a folder outside Windows-1252", NaOnjuistEinde, {lodz + "/K3.E21A"}, "K2",
       {lodz + "/K3.E21A"}, {"werd niet correct afgesloten", "is daarom niet geopend"}},
      {"after a kill, two other returns", NaOnjuistEinde, {"K3.E21A", "K4.E21A"}, "K2", {"K3.E21A", "K4.E21A"},
       {"zijn daarom niet geopend", "Bestand \u203A Openen"}},
      {"a start with three returns", Opdrachtregel, {"K2.E21A", "K3.E21A", "K4.E21A"}, "K2",
       {"K3.E21A", "K4.E21A"}, {"alleen het eerste bestand geopend", "Niet geopend", "Bestand \u203A Openen"}},
      {"a later start hands two returns over", LatereStart, {"K3.E21A", "K4.E21A"}, "K3", {"K4.E21A"},
       {"alleen het eerste bestand geopend", "Niet geopend"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string map = xdg.map("aangiften") + "/";
    xdg.map("aangiften/" + lodz);
    for (const std::string& n : {std::string("K2"), std::string("K3"), std::string("K4"), lodz + "/K3"}) Bewaar(map + n);
    QByteArrayList gegeven;
    for (const std::string& n : g.gegeven) gegeven << QByteArray::fromStdString(map + n);
    const std::string lokaal = wtAlg32::GetLokaleIniNaam();
    TIniFile(lokaal).WriteBool("Boedix2021", "Correct_afgesloten", true, termijn);
    if (g.route == LatereStart) {
      hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(map + "K2.E21A")});
      hoofd->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
      ASSERT_EQ(HuidigBestand, map + "K2");
    } else if (g.route == NaOnjuistEinde) {
      // What a killed run with K2 open leaves in the settings, one that
      // could make no run mark (the keys are then all a start goes by).
      TIniFile(lokaal).WriteBool("Boedix2021", "Correct_afgesloten", false, termijn);
      TIniFile(lokaal).WriteBool("Boedix2021", "Met_loopmerk", false, termijn);
      TIniFile(lokaal).WriteString("Boedix2021", "Huidige_Bestand", map + "K2", termijn);
    }
    echte.teksten.clear();
    QString getoond;
    echte.terwijlGetoond = [&getoond] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) getoond = box->text();
    };
    if (g.route == LatereStart)
      hoofd->OntvangArgumenten(gegeven);
    else
      hoofd = boedix::MaakHoofdvenster(gegeven);
    ASSERT_TRUE(WachtTot([&] { return HuidigBestand == map + g.open && !echte.teksten.empty(); }))
        << "open: " << HuidigBestand << ", boxes: " << echte.teksten.size();
    EXPECT_EQ(echte.teksten.size(), 1u) << ::testing::PrintToString(echte.teksten);
    const std::string tekst = getoond.toStdString();
    for (const std::string& n : g.genoemd) EXPECT_NE(tekst.find(map + n), std::string::npos) << n << " in " << tekst;
    for (const std::string& z : g.zinnen) EXPECT_NE(tekst.find(z), std::string::npos) << z << " in " << tekst;
    // The return that is open is not among the files named as not opened.
    const std::size_t niet = tekst.find("iet geopend:");
    EXPECT_NE(niet, std::string::npos) << tekst;
    if (niet != std::string::npos) {
      EXPECT_EQ(tekst.find(map + g.open + ".E21A", niet), std::string::npos) << tekst;
    }
    hoofd.reset();
    HuidigBestand.clear();
  }
}

}  // namespace
