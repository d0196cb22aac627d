#include "foundation/fileattributes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/shownname.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/as_other_user.h"
#include "tests/support/test_accounts.h"
#include "xdg_omgeving.h"

using namespace wtAlgAll;

TEST(FileAttributes, ReadOnlyIsTheOwnersWriteBit) {
  TempDir dir;
  const std::string f = dir.file("aangifte.E21A");
  std::ofstream(f) << "x";
  EXPECT_FALSE(IsAlleenLezen(f));
  EXPECT_TRUE(PlaatsBestandsKenmerken(f, {faReadOnly, faArchive}));
  EXPECT_TRUE(IsAlleenLezen(f));
  EXPECT_TRUE(BestandsKenmerken(f) & faReadOnly);
  EXPECT_TRUE(VerwijderBestandsKenmerken(f, {faReadOnly}));
  EXPECT_FALSE(IsAlleenLezen(f));
  EXPECT_FALSE(IsAlleenLezen(dir.file("bestaat-niet")));
}

TEST(FileAttributes, FailureIsReportedAndReturnsFalse) {
  XdgOmgeving omg;  // the report is logged: not in the user's own log
  platform::ScopedRecordingMessages fake;
  TempDir dir;
  EXPECT_FALSE(PlaatsBestandsKenmerken(dir.file("weg"), {faReadOnly}));
  EXPECT_FALSE(VerwijderBestandsKenmerken(dir.file("weg"), {faReadOnly}));
  const auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text.rfind("Kon bestandseigenschappen van " + dir.file("weg") + " niet plaatsen:\r\n", 0), 0u)
      << calls[0].text;
  EXPECT_EQ(calls[1].text.rfind("Kon bestandseigenschappen van " + dir.file("weg") + " niet verwijderen:\r\n", 0), 0u)
      << calls[1].text;
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Error);
}

TEST(FileAttributes, HiddenFolders) {
  TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() / ".verborgen" / "sub");
  fs::create_directories(dir.path() / "zichtbaar");
  EXPECT_TRUE(IsVerborgenMap((dir.path() / ".verborgen").string()));
  EXPECT_TRUE(IsVerborgenMap((dir.path() / ".verborgen" / "sub").string()));
  EXPECT_FALSE(IsVerborgenMap((dir.path() / "zichtbaar").string()));
  EXPECT_FALSE(IsVerborgenMap((dir.path() / "zichtbaar" / "." ).string()));
  EXPECT_FALSE(IsVerborgenMap((dir.path() / ".verborgen" / ".." / "zichtbaar").string()));
  EXPECT_FALSE(IsVerborgenMap((dir.path() / ".bestaat-niet").string()));
  EXPECT_FALSE(IsVerborgenMap(""));
}

TEST(FileAttributes, LongNameIsThePathItself) {
  std::string r;
  KorteNaarLangeNaam("/data/AANGIF~1.E21", r);
  EXPECT_EQ(r, "/data/AANGIF~1.E21");
}

// The program keeps its paths as Windows-1252 text; the file on disk has the
// UTF-8 name.
// Paths are the file system's names: letters outside Windows-1252 (Ł, ź)
// reach the right file; the message shows the path by its real name.
TEST(FileAttributes, NamesOutsideWindows1252ReachTheirFile) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string map = dir.file(".privé Łodź");
  fs::create_directories(map);
  const std::string bestand = map + "/aangifte één Şahin.E21A";
  std::ofstream(bestand) << "x";

  EXPECT_TRUE(IsVerborgenMap(map));
  EXPECT_GE(BestandsKenmerken(bestand), 0);
  EXPECT_TRUE(PlaatsBestandsKenmerken(bestand, {faReadOnly}));
  EXPECT_TRUE(IsAlleenLezen(bestand));
  EXPECT_TRUE(VerwijderBestandsKenmerken(bestand, {faReadOnly}));
  EXPECT_FALSE(IsAlleenLezen(bestand));

  XdgOmgeving omg;
  platform::ScopedRecordingMessages fake;
  const std::string weg = map + "/weg é";
  EXPECT_FALSE(PlaatsBestandsKenmerken(weg, {faReadOnly}));
  ASSERT_EQ(fake.service.calls().size(), 1u);
  const std::string getoond = platform::cp1252ToUtf8Shown(fake.service.calls()[0].text);
  EXPECT_EQ(getoond.rfind("Kon bestandseigenschappen van " + weg + " niet plaatsen:\r\n", 0), 0u) << getoond;
}

// The read-only mark is set on the entry under the name itself: a link is
// not followed (the file it points at keeps its mode), a FIFO is not opened.
TEST(FileAttributes, TheModeIsChangedOnlyOnTheEntryItself) {
  XdgOmgeving omg;  // the report is logged: not in the user's own log
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    TempDir dir;
    const std::filesystem::path naam = dir.path() / "gedeeld" / "Kant2021";
    const TIngangOpstelling ingang(naam, dir.path() / "buiten", geval.soort);
    if (geval.soort == TIngangSoort::Niets || ingang.Overslaan(overgeslagen, geval.waarom)) continue;
    const TKindUitkomst kind = InKind([&] {
      platform::ScopedRecordingMessages fake;
      const bool gelukt = PlaatsBestandsKenmerken(naam.string(), {faReadOnly});
      std::string uit = gelukt ? "gelukt" : "niet gelukt";
      for (const auto& c : fake.service.calls()) uit += "\n" + c.text;
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << "hung or crashed";
    if (geval.soort == TIngangSoort::Rommel || geval.soort == TIngangSoort::Map ||
        geval.soort == TIngangSoort::VanAnderen) {
      EXPECT_EQ(kind.tekst, "gelukt");
      struct stat st {};
      ASSERT_EQ(::lstat(naam.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
      continue;
    }
    ingang.ControleerOngemoeid();
    ingang.ControleerZelfdeIngang();
    EXPECT_EQ(kind.tekst.rfind("niet gelukt\nKon bestandseigenschappen van " + naam.string() + " niet plaatsen:\r\n", 0), 0u)
        << kind.tekst;
    // A link to nothing is reported as no file found, as before.
    if (geval.soort != TIngangSoort::KoppelingNaarNiets) {
      EXPECT_NE(kind.tekst.find("Onder de naam " + naam.string() + " staat een"), std::string::npos) << kind.tekst;
    }
  }
}

// A file reached through a colleague's link in the office's folder (one
// the office's group may write in): its mode is not touched, and the box
// names the link and whose it is.
TEST(FileAttributes, AFileBehindAColleaguesLinkIsLeftAndTheLinkNamed) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  XdgOmgeving omg;  // the report is logged: not in the user's own log
  openForOtherUsers(omg.tmp.path());
  const std::filesystem::path kantoor = omg.tmp.path() / "kantoor";
  const std::filesystem::path buiten = omg.tmp.path() / "buiten";
  koppelingen::Map(kantoor, 0, testaccounts::kKantoor, 02770);
  koppelingen::Map(buiten, testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid, 0700);
  const std::filesystem::path bestand = buiten / "Kant2021";
  koppelingen::Schrijf(bestand, "x");
  ASSERT_EQ(::chown(bestand.c_str(), testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid), 0);
  ASSERT_EQ(::chmod(bestand.c_str(), 0600), 0);
  const std::filesystem::path koppeling = kantoor / "gegevens";
  std::filesystem::create_symlink(buiten, koppeling);
  ASSERT_EQ(::lchown(koppeling.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
  const std::string naam = (koppeling / "Kant2021").string();
  const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [&] {
    platform::ScopedRecordingMessages fake;
    std::string uit = PlaatsBestandsKenmerken(naam, {faReadOnly}) ? "gelukt" : "niet gelukt";
    for (const auto& c : fake.service.calls()) uit += "\n" + c.text;
    return uit;
  });
  ASSERT_TRUE(kind.beeindigd);
  EXPECT_EQ(kind.tekst.rfind("niet gelukt\nKon bestandseigenschappen van " + naam + " niet plaatsen:\r\n", 0), 0u)
      << kind.tekst;
  EXPECT_NE(kind.tekst.find(koppeling.string()), std::string::npos) << kind.tekst;
  EXPECT_NE(kind.tekst.find("bxcollega"), std::string::npos) << kind.tekst;
  struct stat st {};
  ASSERT_EQ(::stat(bestand.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}
