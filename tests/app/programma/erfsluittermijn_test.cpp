// Closing the program while another program of the user holds the lock
// beside the personal settings file: the close is one command from the key
// to the end of the run. The question to save, what the close writes, the
// window's end and the run's last write of what was kept wait one bound in
// all. A close the user cancels keeps no bound for later commands.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "app/eindesignalen.h"
#include "app/programma.h"
#include "foundation/boundedwait.h"
#include "foundation/inifile.h"
#include "foundation/settingsfolder.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/geteldepauzes.h"
#include "tests/support/slotvananderen.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace {

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The save dialog answers with one name.
struct OpslaanAlsAntwoord : ZylForms::IBestandsDialoog {
  std::string naam;
  bool Kies(const ZylForms::TBestandsDialoogVraag& v, std::string& gekozen) override {
    if (!v.Opslaan) return false;
    gekozen = naam;
    return true;
  }
};

struct SluitTermijn : ::testing::Test {
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  OpslaanAlsAntwoord opslaanAls;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;
  GeteldePauzes pauzes;

  SluitTermijn() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
    ZylForms::ZetBestandsDialoog(&opslaanAls);
  }
  ~SluitTermijn() override {
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(nullptr);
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
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
    hoofd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    ASSERT_EQ(HuidigBestand, naam);
    berichten.service.clear();
  }
  int Gepauzeerd() {
    const int ms = static_cast<int>(pauzes.Ms());
    pauzes.Wis();
    return ms;
  }
  int Vragen() const {
    int n = 0;
    for (const auto& c : berichten.service.calls()) n += c.text.find("U heeft gegevens gewijzigd") != std::string::npos;
    return n;
  }
};

TEST_F(SluitTermijn, TheCloseWaitsOnAHeldSettingsLockOneBoundFromTheKeyToTheEndOfTheRun) {
  const std::string lokaal = wtAlg32::GetLokaleIniNaam();
  struct Geval {
    const char* waarom;
    bool signaal;  // ended by a signal (a logout) where nobody can be asked
    bool nieuw;    // a new return, never saved: Ja saves it under a name
    bool gewijzigd;
    int antwoord;  // to the question to save, when it comes
    bool opgeslagen;
  };
  const Geval gevallen[] = {
      {"nothing changed: no question", false, false, false, 0, false},
      {"changes, saved (Ja)", false, false, true, platform::mrYes, true},
      {"changes, not saved (Nee)", false, false, true, platform::mrNo, false},
      {"a new return, saved under a name (Ja)", false, true, true, platform::mrYes, true},
      {"the end by a signal, nothing changed", true, false, false, 0, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Maak();
    if (g.nieuw) {
      hoofd->Actie("mNieuw")->trigger();
      ASSERT_TRUE(HuidigBestand.empty());
      naam = xdg.map("aangiften") + "/Nieuw";
      opslaanAls.naam = naam + ".E21A";
    }
    const std::string voor = Lees(naam + ".E21A");
    if (g.gewijzigd) {
      returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "Gewijzigd");
      GegevensGewijzigd = true;
    }
    berichten.service.clear();
    if (g.antwoord) berichten.service.answer(g.antwoord);
    {
      std::ofstream(lokaal + ".lock").flush();
      TSlotVanAnder ander(lokaal + ".lock", TSlotSoort::Flock, THouder::ZelfdeGebruiker);
      ASSERT_TRUE(ander.Gehouden());
      Gepauzeerd();
      // The key (Alt+F4 closes the window as this does), the window's end
      // and the run's end, as the program runs them.
      if (g.signaal) {
        boedix::TEindeSignalen signalen(*hoofd);
        signalen.Eindig(false);
        // The signal's end leaves the event loop; the run ends after it.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        // Once the loop has ended, before the window goes.
        signalen.LegEindeVast();
      } else {
        hoofd->close();
        EXPECT_FALSE(hoofd->isVisible());
      }
      hoofd.reset();
      boedix::EindigRun();
      // Counted in the pauses asked, not on the clock: one bound at most,
      // and the close did meet the held lock.
      const int ms = Gepauzeerd();
      EXPECT_LE(ms, WachtGrensMs);
      EXPECT_GT(ms, 0);
    }
    EXPECT_EQ(Vragen(), g.gewijzigd ? 1 : 0);
    EXPECT_EQ(Lees(naam + ".E21A") != voor, g.opgeslagen);
    GegevensGewijzigd = false;
    // The bound ended with the run: a later command has one of its own.
    TTermijn later;
    EXPECT_EQ(later.ResterendMs(), WachtGrensMs);
  }
}

// The user cancels the close: the window stays, and the close keeps no
// bound: each later command has a bound of its own.
TEST_F(SluitTermijn, ACancelledCloseKeepsNoBoundForLaterCommands) {
  const std::string lokaal = wtAlg32::GetLokaleIniNaam();
  Maak();
  returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "Gewijzigd");
  GegevensGewijzigd = true;
  berichten.service.answer(platform::mrCancel);
  {
    std::ofstream(lokaal + ".lock").flush();
    TSlotVanAnder ander(lokaal + ".lock", TSlotSoort::Flock, THouder::ZelfdeGebruiker);
    ASSERT_TRUE(ander.Gehouden());
    hoofd->close();
    EXPECT_TRUE(hoofd->isVisible());
    EXPECT_EQ(Vragen(), 1);
    {
      // A later command spends its bound on the held lock.
      TTermijn commando;
      hoofd->GetIniBestand().WriteString(hoofd->IniConst().Sectie(), "Proef", "1", commando);
      EXPECT_EQ(commando.ResterendMs(), 0);
    }
    TTermijn volgende;
    EXPECT_EQ(volgende.ResterendMs(), WachtGrensMs);
  }
  // The lock let go: what was kept reaches the file.
  TTermijn einde;
  EXPECT_TRUE(SchrijfBewaardeInstellingen(einde));
}

}  // namespace
