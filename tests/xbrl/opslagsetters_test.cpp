#include "xbrl/sending/opslagsetters.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "foundation/zylfouten.h"
#include "tests/support/allegebruikersmap.h"
#include "tests/support/ingangen.h"
#include "tests/support/test_accounts.h"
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
// makes its folders: the group keeps its way in, whatever the umask (set in
// a forked child, a member of the office's group with a colleague in it).
TEST_F(OpslagSetters, AFolderMadeForTheAreaGetsTheSharedAreasMode) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const std::filesystem::path kantoor = w.dir.path() / "kantoor";
  std::filesystem::create_directories(kantoor);
  ASSERT_EQ(::chown(kantoor.c_str(), static_cast<uid_t>(-1), testaccounts::kKantoor), 0);
  ASSERT_EQ(::chmod(kantoor.c_str(), 02770), 0);
  const std::string nieuw = (kantoor / "ontvangen" / "dit jaar").string() + "/";
  const TKindUitkomst kind = InKind([&] {
    const gid_t groepen[] = {::getgid(), testaccounts::kKantoor};
    if (::setgroups(2, groepen) != 0) return std::string("niet in de groep");
    ::umask(077);
    Tvm::SetInDir(nieuw, false, termijn);
    return std::string("gezet");
  });
  EXPECT_EQ(kind.tekst, "gezet");
  for (const std::filesystem::path& map : {kantoor / "ontvangen", kantoor / "ontvangen" / "dit jaar"}) {
    struct stat st {};
    ASSERT_EQ(::stat(map.c_str(), &st), 0) << map;
    EXPECT_EQ(st.st_mode & 07777, 02770u) << map;
    EXPECT_EQ(st.st_gid, testaccounts::kKantoor) << map;
  }
  EXPECT_EQ(Lokaal("In_Dir"), nieuw);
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
  TTermijn termijn;
  const std::filesystem::path etc = w.dir.path() / "etc";
  const AlleGebruikersMap omgeving(etc);
  const std::filesystem::path map = etc / "Morvane";
  const std::filesystem::path alle = map / "Morvane.ini";
  ASSERT_EQ(wtAlg32::GetAlleGebruikersIniNaam(), alle.string());
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    MaakMapVoorAnderen(map);
    const TIngangOpstelling ingang(alle, w.dir.path() / "buiten", geval.soort);
    if (ingang.Overslaan()) continue;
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
      EXPECT_EQ(st.st_uid, 65534u);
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
