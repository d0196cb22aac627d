// Each command the user gives waits on what another program holds at most
// one bound in all. Here another program of the same user holds the lock
// beside the personal settings file (a program stopped in the middle of a
// write, a network home whose lock is not yet let go) while the user opens,
// saves, saves under another name, changes the office data's storage area
// and makes a send file: every command writes several keys, and the waits
// of each add up to one bound at most. What could not
// be written is kept and reaches the file once the lock is free.
#include <gtest/gtest.h>

#include <QDialog>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/boundedwait.h"
#include "foundation/inifile.h"
#include "foundation/settingsfolder.h"
#include "print/dialogs/afdrukomgeving.h"
#include "print/dialogs/prins.h"
#include "print/output/printerinstellingen.h"
#include "tests/support/slotvananderen.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/main/erfverzendwereld.h"
#include "ui/controls/dialogs/rekenmachine.h"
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
  // The second Opslaan als onto the same name: the user's Ja to replacing it.
  bool MagVervangen(const std::string&, int) override { return true; }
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

// The routines that cannot be handed the command's bound (a menu toggle, a
// hook of the print settings, a dialog's OK, a destructor, a setting taken
// at its default) each make their own, and each writes a setting. Run in a
// command that already spent its bound on the held settings lock, they add
// no wait of their own: the command's waiting stays within one bound. Run
// alone, each is a command of its own and waits one bound.
TEST_F(ErfVerzendWereld, ARoutineThatMakesItsOwnBoundWaitsOnTheBoundOfTheCommandItRunsIn) {
  Module();
  Maak();
  const std::string lokaal = wtAlg32::GetLokaleIniNaam();
  const std::string sectie = hoofd->IniConst().Sectie();
  const std::string map = xdg.map("opslag") + "/";
  int keer = 0;  // a key or value of its own per run: each run writes
  struct Routine {
    const char* waarom;
    std::function<void()> doe;
  };
  const Routine routines[] = {
      {"Instellingen > Hints (a menu toggle)", [&] { hoofd->Actie("mHints")->trigger(); }},
      {"Instellingen > Automatisch opslaan (a menu toggle)", [&] { hoofd->Actie("mAutoOpslag")->trigger(); }},
      {"the print settings' storage area set",
       [&] { AfdrukOmgeving().ZetOpslaggebied("Dir_Proef", map + std::to_string(++keer)); }},
      {"a storage area taken at its default",
       [&] {
         std::string gekozen;
         hoofd->GetOpslaggebied("Dir_Standaard" + std::to_string(++keer), map, gekozen, "");
         EXPECT_EQ(gekozen, map);
       }},
      {"the folder chooser's OK",
       [&] {
         std::string gekozen = map;
         const ModaalWacht wacht = ZodraModaal<TDirDlg>([](TDirDlg* d) { d->accept(); });
         EXPECT_TRUE(ZylForms::VraagDirMetDialoog("Kies", gekozen, "", hoofd->LokaleIni(), hoofd.get()));
         EXPECT_TRUE(wacht.Gedaan());
       }},
      {"the calculator closed", [&] { TRekenMachine rekenmachine(hoofd.get()); }},
      {"the print settings' folder button: the folder chosen holds settings, not used",
       [&] {
         ASSERT_FALSE(PrinterMap.empty());
         const std::string oud = PrinterMap;
         const std::string nieuw = map + "afdruk" + std::to_string(++keer) + "/";
         std::filesystem::create_directories(nieuw);
         std::ofstream(nieuw + PrinterBestandsnaam) << "[Printer]\r\nLinkerM=3\r\n";
         std::unique_ptr<TfrmPrIns> d(MaakForm<TfrmPrIns>(nullptr));
         // The folder chooser takes the new folder; the choice what to do
         // with the settings found there is cancelled: back to the old one.
         int keuzes = 0;
         const ModaalWacht wacht = ElkModaal<QDialog>([&](QDialog* w) {
           if (auto* kiezer = qobject_cast<TDirDlg*>(w)) {
             kiezer->SetDirectory(nieuw);
             kiezer->accept();
           } else {
             ++keuzes;
             w->reject();
           }
         });
         d->bbWijzigAanmaakdirClick();
         EXPECT_EQ(keuzes, 1);
         EXPECT_EQ(PrinterMap, oud);
       }},
  };
  const auto gepauzeerd = [&] {
    std::lock_guard<std::mutex> l(tvm->wachtSlot);
    int ms = 0;
    for (const int p : tvm->wachttijden) ms += p;
    tvm->wachttijden.clear();
    return ms;
  };
  for (const Routine& r : routines) {
    SCOPED_TRACE(r.waarom);
    for (const bool inCommando : {true, false}) {
      SCOPED_TRACE(inCommando ? "inside a command" : "alone");
      {
        std::ofstream(lokaal + ".lock").flush();
        TSlotVanAnder ander(lokaal + ".lock", TSlotSoort::Flock, THouder::ZelfdeGebruiker);
        ASSERT_TRUE(ander.Gehouden());
        gepauzeerd();
        if (inCommando) {
          TTermijn commando;
          // The command's own write spends its bound on the held lock.
          hoofd->GetIniBestand().WriteString(sectie, "Proef", std::to_string(++keer), commando);
          ASSERT_EQ(commando.ResterendMs(), 0);
          r.doe();
        } else {
          r.doe();
        }
        // Counted in the pauses asked, not on the clock: the work of the
        // routine does not count, only its waiting.
        const int ms = gepauzeerd();
        EXPECT_LE(ms, WachtGrensMs);
        // The routine met the held lock: alone, it waited for it.
        if (!inCommando) {
          EXPECT_GT(ms, 0);
        }
      }
      // The lock let go: what was kept reaches the file.
      TTermijn einde;
      EXPECT_TRUE(SchrijfBewaardeInstellingen(einde));
    }
  }
}

}  // namespace
