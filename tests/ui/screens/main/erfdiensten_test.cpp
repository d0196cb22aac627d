// The main window's services: caption, the return's name, storage areas,
// and the print and office commands.
#include <gtest/gtest.h>

#include "print/dialogs/afdrukdiensten.h"
#include "print/dialogs/afdrukomgeving.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/personalia/personaliahoofd.h"

namespace {

using erftest::ErfMainWereld;
using erftest::ModaalSluiter;
using erftest::Starts;

TEST_F(ErfMainWereld, TheCaptionNamesTheVersionTheDeceasedAndTheFile) {
  Maak();
  const std::string begin = "Morvane Vadavizu ridaderorive 2021 " + hoofd->VersieTekst() + "   ";
  hoofd->VulCaption();
  EXPECT_EQ(hoofd->windowTitle().toStdString(), begin + "   (naamloos)");
  HuidigBestand = "/tmp/aangiften/Jansen";
  hoofd->VulCaption();
  EXPECT_EQ(hoofd->windowTitle().toStdString(), begin + "   /tmp/aangiften/Jansen.E21A");
}

TEST_F(ErfMainWereld, TheReturnsNameLosesFolderAndExtensionOnly) {
  Maak();
  const struct {
    const char* bestand;
    const char* naam;
  } gevallen[] = {
      {"", ""},
      {"/tmp/map.met.punt/Jansen", "Jansen"},
      {"/tmp/map/ Jan Jansen ", "Jan Jansen"},
      {"/tmp/map/Jansen.v2", "Jansen.v2"},
  };
  for (const auto& g : gevallen) {
    HuidigBestand = g.bestand;
    EXPECT_EQ(hoofd->GetAangifteNaam(), g.naam) << g.bestand;
  }
}

TEST_F(ErfMainWereld, StorageAreaEmptyExistingAndMissing) {
  Maak();
  TMorvaneINI& ini = hoofd->GetIniBestand();
  const std::string standaard = xdg.map("standaard") + "/";
  std::string map;
  // Empty key: the default + subfolder, created and written back.
  hoofd->GetOpslaggebied("TestGebied", standaard, map, "Sub");
  EXPECT_EQ(map, standaard + "Sub/");
  EXPECT_TRUE(std::filesystem::is_directory(map));
  EXPECT_EQ(ini.ReadDirectory("Boedix2021", "TestGebied"), standaard + "Sub/");
  // An existing stored folder is taken as it is.
  const std::string eigen = xdg.map("eigen") + "/";
  ini.WriteDirectory("Boedix2021", "TestGebied", eigen);
  hoofd->GetOpslaggebied("TestGebied", standaard, map, "Sub");
  EXPECT_EQ(map, eigen);
  // A stored folder that is gone (a share that is down): the default for
  // this run, the user's setting stays.
  std::filesystem::remove_all(eigen);
  const std::string bewaard = ini.ReadString("Boedix2021", "TestGebied", "");
  hoofd->GetOpslaggebied("TestGebied", standaard, map, "Sub");
  EXPECT_EQ(map, standaard + "Sub/");
  EXPECT_EQ(ini.ReadString("Boedix2021", "TestGebied", ""), bewaard);
  // The print settings' area of the start-up.
  EXPECT_FALSE(hoofd->AfdrukMap().empty());
}

TEST_F(ErfMainWereld, PrintSettingsLeaveTheChangedFlagAsItWas) {
  Maak();
  for (bool gewijzigd : {false, true}) {
    GegevensGewijzigd = gewijzigd;
    ModaalSluiter sluiter;
    sluiter.Wacht();
    A("mAfdrukinstellingen")->trigger();
    EXPECT_EQ(sluiter.gesloten, 1);
    EXPECT_EQ(GegevensGewijzigd, gewijzigd);
    EXPECT_EQ(PrinterInstellingenNaam(), "Boedix2021.prs");
  }
  EXPECT_EQ(::AfdrukOmgeving().TekstenMap(), hoofd->DirTeksten());
}

TEST_F(ErfMainWereld, PrintingAsksToSaveAndCutsTheNameTo40) {
  Maak();
  // A cancelled question to save starts no print dialog.
  GegevensGewijzigd = true;
  berichten.service.answer(platform::mrCancel);
  {
    ModaalSluiter sluiter;
    sluiter.Wacht();
    A("mAfdrukken")->trigger();
    EXPECT_EQ(sluiter.gesloten, 0);
  }
  ASSERT_FALSE(Teksten().empty());
  GegevensGewijzigd = false;
  const std::string naam = "Aangifte van de familie Van Oldenbarnevelt-Van Wassenaer";
  HuidigBestand = xdg.map("aangiften") + "/" + naam;
  ModaalSluiter sluiter;
  sluiter.Wacht();
  A("mAfdrukken")->trigger();
  EXPECT_EQ(sluiter.gesloten, 1);
  EXPECT_EQ(::GetAangifteNaam(), naam.substr(0, 40));
}

TEST_F(ErfMainWereld, OfficeDataWithoutAnAreaAsksForItFirst) {
  erftest::RegistreerKlasse("TdlgKantoor");
  Maak();
  std::filesystem::remove_all(hoofd->KantoorMap());
  std::vector<std::string> titels;
  ZylForms::ZetMapKiezer([&](const std::string& titel, std::string&, const std::string&) {
    titels.push_back(titel);
    return false;
  });
  A("mBewerkKantoorGegs")->trigger();
  ZylForms::ZetMapKiezer(nullptr);
  ASSERT_EQ(titels.size(), 1u);
  EXPECT_EQ(titels[0], "Opslaggebied kantoornaam en afdrukinstellingen");
  EXPECT_TRUE(Starts().empty());
  // With an area the dialog starts.
  std::filesystem::create_directories(hoofd->KantoorMap());
  A("mBewerkKantoorGegs")->trigger();
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].klasse, "TdlgKantoor");
}

}  // namespace

// The personal-data screen reaches this window's sending menu, import items,
// currency indicator and screen start through the services it installs.
TEST_F(ErfMainWereld, ThePersonalDataScreenReachesTheWindowsServices) {
  Maak();
  personalia::IPersonaliaHoofd& diensten = personalia::PersonaliaHoofd();
  EXPECT_NE(diensten.ValutaIndicator(), nullptr);
  QMenu* verzenden = hoofd->Menu("mnuVerzenden");
  ASSERT_NE(verzenden, nullptr);
  diensten.ZetVerzendenIngeschakeld(false);
  EXPECT_FALSE(verzenden->menuAction()->isEnabled());
  diensten.ZetVerzendenIngeschakeld(true);
  EXPECT_TRUE(verzenden->menuAction()->isEnabled());
  diensten.ZetImportPersonaliaIngeschakeld(false);
  EXPECT_FALSE(hoofd->Actie("ImporterenuitCSV1")->isEnabled());
  hoofd.reset();
  // Without the window the screen's calls do nothing.
  EXPECT_EQ(personalia::PersonaliaHoofd().ValutaIndicator(), nullptr);
}
