// The file menu through its real actions: new, open, save, save as, the
// recent files and the question to save, with a screen that reads and
// writes the return and a recording file dialog.
#include <gtest/gtest.h>

#include <fstream>

#include "returndata/records/returnfile.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/forms/bestandsdialoog.h"

namespace {

using erftest::ErfMainWereld;

struct BestandsKeuze : ZylForms::IBestandsDialoog {
  std::vector<std::string> antwoorden;  // "" cancels
  std::vector<ZylForms::TBestandsDialoogVraag> vragen;
  bool Kies(const ZylForms::TBestandsDialoogVraag& v, std::string& gekozen) override {
    vragen.push_back(v);
    if (antwoorden.empty() || antwoorden.front().empty()) {
      if (!antwoorden.empty()) antwoorden.erase(antwoorden.begin());
      return false;
    }
    gekozen = antwoorden.front();
    antwoorden.erase(antwoorden.begin());
    return true;
  }
};

struct ErfBestandWereld : ErfMainWereld {
  BestandsKeuze keuze;
  std::string map;
  ErfBestandWereld() {
    erftest::RegistreerAangifteScherm();
    ZylForms::ZetBestandsDialoog(&keuze);
    map = xdg.map("aangiften") + "/";
  }
  ~ErfBestandWereld() override {
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(nullptr);
    returndata::WisAangifte();
  }
  static std::string Naam() { return returndata::aangifte().AangifteTeksten.get(returndata::TekstNr{20}); }
  static void ZetNaam(const std::string& n) {
    returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, n);
    GegevensGewijzigd = true;
  }
};

TEST_F(ErfBestandWereld, SaveAsOpenAndRecentFilesThroughTheMenu) {
  Maak();
  ZetNaam("Eerste");
  keuze.antwoorden = {map + "Eerste.E21A"};
  A("mOpslaanAls")->trigger();
  EXPECT_EQ(HuidigBestand, map + "Eerste");
  EXPECT_FALSE(GegevensGewijzigd);
  EXPECT_FALSE(A("mOpslaan")->isEnabled());
  ASSERT_TRUE(std::filesystem::exists(map + "Eerste.E21A"));

  A("mNieuw")->trigger();
  EXPECT_TRUE(HuidigBestand.empty());
  ZetNaam("Tweede");
  // The screen shows its state after a change: "O&pslaan" comes on.
  hoofd->ToonSchermStatus();
  EXPECT_TRUE(A("mOpslaan")->isEnabled());
  keuze.antwoorden = {map + "Tweede.E21A"};
  // "O&pslaan" of an unnamed return asks for the name.
  A("mOpslaan")->trigger();
  EXPECT_EQ(HuidigBestand, map + "Tweede");
  // The recent files: the current one is never offered.
  EXPECT_TRUE(A("mBestand1")->isVisible());
  EXPECT_EQ(A("mBestand1")->text().toStdString(), "&1. " + map + "Eerste");
  EXPECT_FALSE(A("mBestand2")->isVisible());
  EXPECT_TRUE(hoofd->RecentScheiding()->isVisible());
  A("mBestand1")->trigger();
  EXPECT_EQ(HuidigBestand, map + "Eerste");
  EXPECT_EQ(Naam(), "Eerste");

  // "&Openen..." through the file dialog.
  keuze.antwoorden = {map + "Tweede.E21A"};
  A("mOpenen")->trigger();
  EXPECT_EQ(HuidigBestand, map + "Tweede");
  EXPECT_EQ(Naam(), "Tweede");
  ASSERT_FALSE(keuze.vragen.empty());
  EXPECT_EQ(keuze.vragen.back().HelpContext, 0);
}

TEST_F(ErfBestandWereld, TheQuestionToSaveGuardsNewAndOpen) {
  Maak();
  ZetNaam("Bewaard");
  keuze.antwoorden = {map + "Bewaard.E21A"};
  A("mOpslaanAls")->trigger();
  ZetNaam("Gewijzigd");
  // Cancel: nothing happens.
  berichten.service.clear();
  berichten.service.answer(platform::mrCancel);
  A("mNieuw")->trigger();
  ASSERT_EQ(Teksten().size(), 1u);
  EXPECT_NE(Teksten()[0].find("Wilt u het bestand opslaan?"), std::string::npos);
  EXPECT_EQ(HuidigBestand, map + "Bewaard");
  EXPECT_EQ(Naam(), "Gewijzigd");
  // No: the change is dropped and the new return is empty.
  berichten.service.answer(platform::mrNo);
  A("mNieuw")->trigger();
  EXPECT_TRUE(HuidigBestand.empty());
  EXPECT_EQ(Naam(), "");
  // The file kept the saved state.
  keuze.antwoorden = {map + "Bewaard.E21A"};
  A("mOpenen")->trigger();
  EXPECT_EQ(Naam(), "Bewaard");
  // Yes: saved first, then the other file opens.
  ZetNaam("Opgeslagen");
  berichten.service.answer(platform::mrYes);
  A("mNieuw")->trigger();
  EXPECT_TRUE(HuidigBestand.empty());
  keuze.antwoorden = {map + "Bewaard.E21A"};
  A("mOpenen")->trigger();
  EXPECT_EQ(Naam(), "Opgeslagen");
}

}  // namespace
