#include "xbrl/sending/opslagsetters.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "foundation/zylfouten.h"
#include "tests/support/allegebruikersmap.h"
#include "tests/support/ingangen.h"
#include "tests/support/as_other_user.h"
#include "tests/support/test_accounts.h"
#include "tests/support/thuis_van_gebruiker.h"
#include "tests/xbrl/tvmwereld.h"

namespace {

class OpslagSetters : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fout;
    TTermijn termijn;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  }
  std::string Lokaal(const std::string& sleutel) {
    return TIniFile(wtAlg32::GetLokaleIniNaam()).ReadString("Bapi", sleutel, "<geen>");
  }
  std::string Netwerk(const std::string& sleutel) { return TIniFile(w.net).ReadString("Bapi", sleutel, "<geen>"); }
  TvmWereld w;
};

TEST_F(OpslagSetters, AFolderMustBeAbsoluteAndIsMadeWhenMissing) {
  TTermijn termijn;
  EXPECT_THROW(Tvm::SchrijfBapiDir("relatief/map/", "In_Dir", false, termijn), EZylFouten);
  EXPECT_EQ(Lokaal("In_Dir"), "<geen>");
  const std::string nieuw = w.dir.path().string() + "/nieuw/ontvangen/";
  Tvm::SetInDir(nieuw, true, termijn);
  EXPECT_TRUE(std::filesystem::is_directory(nieuw));
  EXPECT_EQ(Lokaal("In_Dir"), nieuw);
  EXPECT_EQ(Netwerk("In_Dir"), nieuw);
  // Not for all users any more: the network value goes.
  Tvm::SetInDir(nieuw, false, termijn);
  EXPECT_EQ(Netwerk("In_Dir"), "<geen>");
  // Empty: the key goes from both.
  Tvm::SetInDir("", true, termijn);
  EXPECT_EQ(Lokaal("In_Dir"), "<geen>");
}

// A folder set below the office's group folder is made as the sending area
// makes its folders: the group keeps its way in, whatever the umask (set as
// the user, a member of the office's group with a colleague in it, in a
// child).
TEST_F(OpslagSetters, AFolderMadeForTheAreaGetsTheSharedAreasMode) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  TTermijn termijn;
  const std::filesystem::path kantoor = w.dir.path() / "kantoor";
  std::filesystem::create_directories(kantoor);
  GeefAan(w.dir.path(), gebruiker.uid);
  openForOtherUsers(w.dir.path());
  ASSERT_EQ(::chown(kantoor.c_str(), 0, testaccounts::kKantoor), 0);
  ASSERT_EQ(::chmod(kantoor.c_str(), 02770), 0);
  const std::string nieuw = (kantoor / "ontvangen" / "dit jaar").string() + "/";
  std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
  const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
    ::umask(077);
    Tvm::SetInDir(nieuw, false, termijn);
    std::string uit = Tvm::Instellingen().InDir;
    for (const auto& c : w.boxen.service.calls()) uit += "\nbox: " + c.text;
    return uit;
  });
  vanGebruiker.reset();
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  EXPECT_EQ(kind.tekst, nieuw);
  for (const std::filesystem::path& map : {kantoor / "ontvangen", kantoor / "ontvangen" / "dit jaar"}) {
    struct stat st {};
    ASSERT_EQ(::stat(map.c_str(), &st), 0) << map;
    EXPECT_EQ(st.st_mode & 07777, 02770u) << map;
    EXPECT_EQ(st.st_gid, testaccounts::kKantoor) << map;
    EXPECT_EQ(st.st_uid, gebruiker.uid) << map;
  }
  EXPECT_EQ(Lokaal("In_Dir"), nieuw);
}

// A setter whose value cannot be stored says why in a warning and leaves
// the settings files and its program-wide setting as they were: the
// per-user settings file the user may not write, and (for the two with the
// rights check) the all-users settings file the user may not write. As the
// user, in a child.
TEST_F(OpslagSetters, AValueThatCannotBeStoredIsSaidAndTheSettingStaysAsItWas) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the test's own accounts (root)";
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  const std::string elders = w.dir.path().string() + "/elders/";
  std::filesystem::create_directories(elders);
  const std::filesystem::path etc = w.dir.path() / "etc";
  const std::filesystem::path alle = etc / "Morvane" / "Morvane.ini";
  struct Geval {
    const char* waarom;
    std::function<bool(TTermijn&)> zet;              // the setter; false: it cancelled
    std::function<std::string()> waarde;             // its program-wide setting
    bool alleGebruikers;                             // a root's all-users file, else a read-only per-user file
    bool meldtTerug;                                 // the setter gives false
    std::string box;                                 // the warning's opening words
  };
  const std::string rechten = "Uw account heeft onvoldoende rechten om het \r\nopslaggebied ";
  const Geval gevallen[] = {
      {"SetInDir, the per-user settings file read-only",
       [&](TTermijn& t) { Tvm::SetInDir(elders, false, t); return true; }, [] { return Tvm::Instellingen().InDir; },
       false, false, "Fout bij schrijven naar " + wtAlg32::GetLokaleIniNaam()},
      {"SetUitDir, the per-user settings file read-only",
       [&](TTermijn& t) { Tvm::SetUitDir(elders, false, t); return true; }, [] { return Tvm::Instellingen().UitDir; },
       false, false, "Fout bij schrijven naar " + wtAlg32::GetLokaleIniNaam()},
      {"SetBapiDir, the per-user settings file read-only",
       [&](TTermijn& t) { return Tvm::SetBapiDir(elders, false, t); }, [] { return Tvm::Instellingen().BapiDir; },
       false, true, "Fout bij schrijven naar " + wtAlg32::GetLokaleIniNaam()},
      {"SetBapiDir, the all-users settings file the administrator's",
       [&](TTermijn& t) { return Tvm::SetBapiDir(elders, false, t); }, [] { return Tvm::Instellingen().BapiDir; },
       true, true, rechten + "gegevens TVM te wijzigen."},
      {"SetBapiProgDir, the all-users settings file the administrator's",
       [&](TTermijn& t) { return Tvm::SetBapiProgDir(w.data + "DLL/", false, t); },
       [] { return Tvm::Instellingen().BapiProgDir; }, true, true, rechten + "programmabestanden TVM te wijzigen."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::optional<AlleGebruikersMap> omgeving;
    if (g.alleGebruikers) {
      omgeving.emplace(etc);
      TvmWereld::Schrijf(alle.string(), "[Algemeen]\nKantoor=1\n");
    }
    GeefAan(w.dir.path(), gebruiker.uid);
    openForOtherUsers(w.dir.path());
    if (g.alleGebruikers) {
      // The administrator's, in the administrator's folder.
      for (const std::filesystem::path& p : {etc, etc / "Morvane", alle}) ASSERT_EQ(::chown(p.c_str(), 0, 0), 0);
      ASSERT_EQ(::chmod(alle.c_str(), 0644), 0);
      ASSERT_EQ(wtAlg32::GevondenAlleGebruikersIni(), alle.string());
    }
    const std::string voor = TvmWereld::Lees(wtAlg32::GetLokaleIniNaam());
    const std::string alleVoor = TvmWereld::Lees(alle.string());
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    if (!g.alleGebruikers) {
      ASSERT_EQ(::chmod(wtAlg32::GetLokaleIniNaam().c_str(), 0444), 0);
    }
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
      TTermijn termijn;
      w.boxen.service.clear();
      const std::string was = g.waarde();
      std::string uit = g.zet(termijn) ? "gezet" : "niet gezet";
      uit += g.waarde() == was ? ", instelling zoals het was" : ", instelling gewijzigd: " + g.waarde();
      for (const auto& c : w.boxen.service.calls()) uit += "\nbox: " + c.text;
      return uit;
    });
    vanGebruiker.reset();
    (void)::chmod(wtAlg32::GetLokaleIniNaam().c_str(), 0600);
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    const std::string begin = std::string(g.meldtTerug ? "niet gezet" : "gezet") +
                              ", instelling zoals het was\nbox: " + g.box;
    EXPECT_EQ(kind.tekst.rfind(begin, 0), 0u) << kind.tekst;
    EXPECT_EQ(kind.tekst.find("\nbox: ", kind.tekst.find("\nbox: ") + 1), std::string::npos) << "one box";
    EXPECT_EQ(TvmWereld::Lees(wtAlg32::GetLokaleIniNaam()), voor) << "the per-user settings file changed";
    EXPECT_EQ(TvmWereld::Lees(alle.string()), alleVoor) << "the all-users settings file changed";
    std::filesystem::remove_all(etc);
  }
}

// A value the user's settings take but the office's settings file (the
// administrator's, which the user may not write) does not: said in a
// warning naming that file, and the program-wide setting follows what was
// stored. As the user, in a child.
TEST_F(OpslagSetters, AValueStoredForTheUserButNotForTheOfficeIsSaidAndHeld) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the test's own accounts (root)";
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  const std::string elders = w.dir.path().string() + "/elders/";
  std::filesystem::create_directories(elders);
  GeefAan(w.dir.path(), gebruiker.uid);
  openForOtherUsers(w.dir.path());
  ASSERT_EQ(::chown(w.net.c_str(), 0, 0), 0);
  ASSERT_EQ(::chmod(w.net.c_str(), 0644), 0);
  const std::string netVoor = TvmWereld::Lees(w.net);
  std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
  const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
    TTermijn termijn;
    w.boxen.service.clear();
    Tvm::SetInDir(elders, true, termijn);
    std::string uit = Tvm::Instellingen().InDir;
    for (const auto& c : w.boxen.service.calls()) uit += "\nbox: " + c.text;
    return uit;
  });
  vanGebruiker.reset();
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  EXPECT_EQ(kind.tekst,
            elders + "\nbox: Fout bij schrijven naar " + w.net + "\n\rIs het bestand soms Alleen-lezen (Read-only)?");
  EXPECT_EQ(Lokaal("In_Dir"), elders);
  EXPECT_EQ(TvmWereld::Lees(w.net), netVoor);
}

TEST_F(OpslagSetters, DefaultsAreStoredEmpty) {
  TTermijn termijn;
  const std::string elders = w.dir.path().string() + "/elders/";
  std::filesystem::create_directories(elders);
  Tvm::SetUitDir(w.data + "Verzenden/EDIfact/", false, termijn);
  EXPECT_EQ(Lokaal("Uit_dir"), "<geen>");
  EXPECT_FALSE(Tvm::HeeftUitDir());
  Tvm::SetWebDir(Tvm::GetVerzendDir(), false, termijn);
  EXPECT_EQ(Lokaal("Web_dir"), "<geen>");
  EXPECT_EQ(Tvm::GetWebDir(), w.data + "Verzenden/EDIfact/");
  Tvm::SetVerslagDir(w.data + "Verzendverslagen/", false, termijn);
  EXPECT_EQ(Lokaal("Dir_Verzendverslag"), "<geen>");
  // A separate send area is kept, and the web-service area follows it.
  Tvm::SetUitDir(elders, false, termijn);
  EXPECT_TRUE(Tvm::HeeftUitDir());
  EXPECT_EQ(Tvm::GetWebDir(), elders);
}

TEST_F(OpslagSetters, ProgramAreaWithoutTheModuleAsksFirst) {
  TTermijn termijn;
  const std::string leeg = w.dir.path().string() + "/leeg/";
  std::filesystem::create_directories(leeg);
  w.boxen.service.answer(platform::mrOk);
  EXPECT_FALSE(Tvm::SetBapiProgDir(leeg, false, termijn));
  EXPECT_EQ(Lokaal("Bapi_DIR_PROG"), "<geen>");
  ASSERT_EQ(w.boxen.service.calls().size(), 1u);
  EXPECT_EQ(w.boxen.service.calls()[0].text, "Programmabestand Telvaro \r\nniet gevonden in :\r\n" + leeg);
  w.boxen.service.answer(platform::mrIgnore);
  EXPECT_TRUE(Tvm::SetBapiProgDir(leeg, false, termijn));
  EXPECT_EQ(Tvm::GetBapiProgDir(), leeg);
}

// A program area holds the module when it has either mode's program file
// or only the library this program loads from it; it is then taken
// without a question.
TEST_F(OpslagSetters, ProgramAreaWithTheModulesProgramOrLibraryIsTakenAtOnce) {
  TTermijn termijn;
  for (const char* bestand : {"TVM2002.so", "TvmClassic.exe", "TvmDb.exe"}) {
    SCOPED_TRACE(bestand);
    const std::string map = w.dir.path().string() + "/prog-" + bestand + "/";
    std::filesystem::create_directories(map);
    EXPECT_FALSE(Tvm::IsProgrammaMap(map));
    TvmWereld::Schrijf(map + bestand, "");
    EXPECT_TRUE(Tvm::IsProgrammaMap(map));
    w.boxen.service.clear();
    EXPECT_TRUE(Tvm::SetBapiProgDir(map, false, termijn));
    EXPECT_TRUE(w.boxen.service.calls().empty());
    EXPECT_EQ(Tvm::GetBapiProgDir(), map);
  }
}

}  // namespace

// The all-users settings file in a folder that others may write in, taken
// as every reader takes it: the sending module's data area is stored there
// in a regular file (a colleague's or the administrator's too, keeping its
// rights); what else lies under its name is not used but left as it is and
// named once, and the user's own settings hold the area.
TEST_F(OpslagSetters, WhatLiesUnderTheAllUsersFileIsNamedAndLeftAlone) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const std::filesystem::path etc = w.dir.path() / "etc";
  const AlleGebruikersMap omgeving(etc);
  const std::filesystem::path map = etc / "Morvane";
  const std::filesystem::path alle = map / "Morvane.ini";
  ASSERT_EQ(wtAlg32::GetAlleGebruikersIniNaam(), alle.string());
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    MaakMapVoorAnderen(map);
    const TIngangOpstelling ingang(alle, w.dir.path() / "buiten", geval.soort);
    if (ingang.Overslaan(overgeslagen, geval.waarom)) continue;
    const TKindUitkomst kind = InKind([&] {
      w.boxen.service.clear();
      std::string uit = Tvm::SetBapiDir(w.data, false, termijn) ? "gezet" : "niet gezet";
      for (const auto& c : w.boxen.service.calls()) uit += "\n" + c.text;
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << "SetBapiDir hung or crashed";
    if (geval.soort == TIngangSoort::VanAnderen) {
      // Another user's file this user may replace: written, its owner and
      // mode kept (the process is root).
      EXPECT_EQ(kind.tekst, "gezet");
      struct stat st {};
      ASSERT_EQ(::lstat(alle.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, kGewoneGebruiker);
      EXPECT_EQ(st.st_mode & 07777, 0666u);
      EXPECT_NE(TvmWereld::Lees(alle.string()).find("Bapi_DIR=" + w.data), std::string::npos);
      continue;
    }
    ingang.ControleerOngemoeid();
    if (geval.soort == TIngangSoort::Niets) {
      // No all-users file: only the user's own settings hold the area.
      EXPECT_EQ(kind.tekst, "gezet");
    } else if (geval.soort == TIngangSoort::KoppelingNaarNiets) {
      EXPECT_EQ(kind.tekst, "gezet\nHet instellingenbestand voor alle gebruikers wordt niet gebruikt.\r\nOnder de naam " +
                                alle.string() + " staat een koppeling (symbolische link) naar " +
                                (w.dir.path() / "buiten" / "nergens.txt").string() +
                                "; die wordt niet gevolgd. Verwijder de koppeling.");
      ingang.ControleerZelfdeIngang();
    } else if (geval.soort == TIngangSoort::Rommel) {
      EXPECT_EQ(kind.tekst, "gezet");
      EXPECT_NE(TvmWereld::Lees(alle.string()).find("Bapi_DIR=" + w.data), std::string::npos);
    } else {
      // Not used, the same as for every reader: named once, left as it is.
      ingang.ControleerZelfdeIngang();
      EXPECT_EQ(kind.tekst.rfind("gezet\nHet instellingenbestand voor alle gebruikers wordt niet gebruikt.\r\n"
                                 "Onder de naam " + alle.string() + " staat een",
                                 0),
                0u)
          << kind.tekst;
      EXPECT_EQ(kind.tekst.find("Administrator"), std::string::npos) << kind.tekst;
    }
  }
}
