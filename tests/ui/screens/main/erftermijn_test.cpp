// Each command the user gives waits on what another program holds at most
// one bound in all. Here another program of the same user holds the lock
// beside the personal settings file (a program stopped in the middle of a
// write, a network home whose lock is not yet let go) while the user opens,
// saves, saves under another name, changes the office data's storage area
// and makes a send file: every command writes several keys, and the waits
// of each add up to one bound at most. What could not
// be written is kept and reaches the file once the lock is free.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>

#include "foundation/boundedwait.h"
#include "foundation/inifile.h"
#include "foundation/settingsfolder.h"
#include "tests/support/slotvananderen.h"
#include "tests/ui/screens/main/erfverzendwereld.h"
#include "ui/framework/dialogs/dirdlg.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/main/erfmain.h"

namespace {

using erftest::ErfVerzendWereld;
using Klok = std::chrono::steady_clock;

// The save dialog answers with one name; the open dialog is not asked.
struct OpslaanAlsAntwoord : ZylForms::IBestandsDialoog {
  std::string naam;
  OpslaanAlsAntwoord() { ZylForms::ZetBestandsDialoog(this); }
  ~OpslaanAlsAntwoord() override { ZylForms::ZetBestandsDialoog(nullptr); }
  bool Kies(const ZylForms::TBestandsDialoogVraag& v, std::string& gekozen) override {
    if (!v.Opslaan) return false;
    gekozen = naam;
    return true;
  }
};

struct Opdracht {
  const char* waarom;
  std::function<void()> doe;
  const char* sleutel;            // a key of the program's section the command writes
  std::function<std::string()> waarde;  // what it holds afterwards
};

TEST_F(ErfVerzendWereld, EveryCommandWaitsOnAHeldSettingsLockAtMostOneBoundAndLosesNoKey) {
  Module();
  Maak();
  ASSERT_TRUE(hoofd->TvmStartbaar());
  OpenRealistisch();
  const std::string map = xdg.map("aangiften") + "/";
  const std::string kantoor = xdg.map("kantoor") + "/";
  const std::string lokaal = wtAlg32::GetLokaleIniNaam();
  const std::string sectie = hoofd->IniConst().Sectie();
  OpslaanAlsAntwoord opslaanAls;
  ZylForms::ZetMapKiezer([&](const std::string&, std::string& gekozen, const std::string&) {
    gekozen = kantoor;
    return true;
  });
  struct KiezerWeg {
    ~KiezerWeg() { ZylForms::ZetMapKiezer(nullptr); }
  } kiezerWeg;
  const std::string bestand = HuidigBestand;
  const Opdracht opdrachten[] = {
      {"Bestand > Openen (the recent-files list)",
       [&] {
         TTermijn termijn;
         GegevensGewijzigd = false;
         ASSERT_TRUE(hoofd->OpenBestandNaVraag(bestand, termijn));
       },
       "Huidige_Bestand", [&] { return HuidigBestand; }},
      {"Bestand > Opslaan",
       [&] {
         GegevensGewijzigd = true;
         hoofd->Actie("mOpslaan")->trigger();
         EXPECT_FALSE(GegevensGewijzigd);
       },
       "Huidige_Bestand", [&] { return HuidigBestand; }},
      {"Bestand > Opslaan als",
       [&] {
         opslaanAls.naam = map + "Anders.E21A";
         hoofd->Actie("mOpslaanAls")->trigger();
         EXPECT_EQ(HuidigBestand, map + "Anders");
       },
       "Huidige_Bestand", [&] { return HuidigBestand; }},
      {"Instellingen > Opslaggebied kantoorgegevens, OK", [&] { hoofd->Actie("mWijzigOpslagKantoor")->trigger(); }, "Dir_Kantoor",
       [&] { return kantoor; }},
      {"Verzenden > Verzendbestand aanmaken",
       [&] {
         hoofd->Actie("Verzendbestandaanmaken")->trigger();
         EXPECT_FALSE(GegevensGewijzigd);
       },
       "Huidige_Bestand", [&] { return HuidigBestand; }},
  };
  for (const Opdracht& o : opdrachten) {
    SCOPED_TRACE(o.waarom);
    // Without a hold: the command's own time.
    auto begin = Klok::now();
    o.doe();
    const auto zonder = Klok::now() - begin;
    // With another program of this user holding the settings lock.
    {
      std::ofstream(lokaal + ".lock").flush();
      TSlotVanAnder ander(lokaal + ".lock", TSlotSoort::Flock, THouder::ZelfdeGebruiker);
      ASSERT_TRUE(ander.Gehouden());
      {
        std::lock_guard<std::mutex> l(tvm->wachtSlot);
        tvm->wachttijden.clear();
      }
      begin = Klok::now();
      o.doe();
      const auto met = Klok::now() - begin;
      // One bound at most: the pauses the command's waits asked for add up
      // to no more than one bound (before, each key of the command waited a
      // bound of its own). Counted in the pauses asked, not on the clock,
      // so a busy machine that oversleeps each pause changes nothing.
      int gepauzeerd = 0;
      {
        std::lock_guard<std::mutex> l(tvm->wachtSlot);
        for (const int ms : tvm->wachttijden) gepauzeerd += ms;
      }
      EXPECT_LE(gepauzeerd, WachtGrensMs)
          << gepauzeerd << " ms of pauses; "
          << std::chrono::duration_cast<std::chrono::milliseconds>(met).count() << " ms with the hold, "
          << std::chrono::duration_cast<std::chrono::milliseconds>(zonder).count() << " ms without";
      // The program goes on with what it wrote.
      EXPECT_EQ(hoofd->GetIniBestand().ReadPad(sectie, o.sleutel, ""), o.waarde());
    }
    // The lock let go: what was kept reaches the file (here as at the end
    // of the run).
    TTermijn einde;
    EXPECT_TRUE(SchrijfBewaardeInstellingen(einde));
    EXPECT_EQ(TIniFile(lokaal).ReadPad(sectie, o.sleutel, ""), o.waarde());
  }
  EXPECT_TRUE(Meldingen().empty()) << (Meldingen().empty() ? "" : Meldingen()[0]);
}

}  // namespace
