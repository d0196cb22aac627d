#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <set>
#include <functional>
#include <grp.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "foundation/lockfile.h"
#include "foundation/perkeysave.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/placefile.h"
#include "returndata/records/office.h"
#include "acl.h"
#include "allegebruikersmap.h"
#include "ingangen.h"
#include "kindmetsein.h"
#include "koppelingen.h"
#include "rivaal.h"
#include "tests/support/kantoorregels.h"
#include "tests/support/test_accounts.h"
#include "tempdir.h"
#include "testfiles.h"

using namespace returndata;

namespace {

std::string leesBestand(const std::string& pad) {
  EXPECT_TRUE(std::filesystem::is_regular_file(pad)) << pad;
  return testfiles::lees(pad);
}
void schrijfBestand(const std::string& pad, const std::string& bytes) { testfiles::schrijf(pad, bytes); }

TKantoorGegevens volleGegevens() {
  TKantoorGegevens g;
  g.Naam1 = platform::W("Kantoor Müller & Zoon");
  g.Naam2 = "Belastingadviseurs";
  g.BezoekStraat = "Keizersgracht";
  g.BezoekLand = "NL";
  g.BezoekPostcode = "1015 CJ";
  g.BezoekPlaats = "Amsterdam";
  g.PostStraat = "Postbus";
  g.PostLand = "NL";
  g.PostPostcode = "1000 AA";
  g.PostPlaats = "Amsterdam";
  g.Beconnummer = "100006";
  g.Telefoon = "020-1234567";
  g.Fax = "020-7654321";
  g.Contactpersoon = "J. de Vries";
  g.ContactTelefoon = "06-12345678";
  g.BelastingkantoorNaam = "Eindhoven";
  g.BelastingkantoorNaamO = "Hoorn";
  g.BelastingkantoorCode = 30;
  g.BelastingkantoorCodeO = 130;
  g.Email = "info@example.nl";
  g.Protocolnummer = std::string(79, '7');
  g.ContactBeconnummer = "123456";
  g.TweedePersoon = "A. Jansen";
  g.Tekst24 = "tekst 24";
  g.BezoekHuisnummer = "123";
  g.BezoekToevoeging = "A";
  g.PostHuisnummer = "456";
  g.PostToevoeging = "B";
  g.FiscaalNummerUitstel = "111222333";
  g.BezoekLocatie = "Centrum";
  g.PostLocatie = "Noord";
  g.Tekst32 = "tekst 32";
  g.ContactVoorletters = "J.";
  g.ContactTussenvoegsel = "de";
  g.ContactAchternaam = "Vries";
  g.TweedeVoorletters = "A.";
  g.TweedeTussenvoegsel = "";
  g.TweedeAchternaam = "Jansen";
  g.Koepelorganisatie = "Koepel";
  return g;
}

bool gelijk(const TKantoorGegevens& a, const TKantoorGegevens& b) {
  return KantoorNaarTekst(a) == KantoorNaarTekst(b);
}

class KantoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The error reports are logged as well: keep the log in the test folder.
    ::setenv("XDG_DATA_HOME", dir.file("xdg-data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", dir.file("xdg-config").c_str(), 1);
    std::filesystem::create_directories(dir.file("xdg-data"));
    std::filesystem::create_directories(dir.file("xdg-config"));
    std::filesystem::create_directories(dir.file("kantoor"));
    KantoorOpslaggebied = dir.file("kantoor");
    WisKantoorgegevens();
  }
  void TearDown() override {
    KantoorOpslaggebied.clear();
    WisKantoorgegevens();
  }
  std::string bestand() const { return dir.file("kantoor/Kant2021"); }
  TempDir dir;
  platform::ScopedRecordingMessages berichten;
};

}  // namespace

TEST_F(KantoorTest, RoundTripKeepsEveryFieldInWindows1252WithCrLf) {
  KantoorGegevens = volleGegevens();
  SchrijfKantoor();
  EXPECT_TRUE(berichten.service.calls().empty());
  const std::string bytes = leesBestand(bestand());
  // 39 lines, each ending in CR LF, no bare LF.
  std::size_t crlf = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') ++crlf;
  EXPECT_EQ(crlf, 39u);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 39);
  EXPECT_EQ(bytes.substr(0, 23), "Kantoor M\xFCller & Zoon\r\n");  // ü as one 1252 byte
  EXPECT_NE(bytes.find("\r\n30\r\n130\r\n"), std::string::npos);

  WisKantoorgegevens();
  ASSERT_TRUE(LeesKantoor());
  EXPECT_TRUE(gelijk(KantoorGegevens, volleGegevens()));
  EXPECT_EQ(KantoorGegevens.Protocolnummer.size(), 79u);
}

TEST_F(KantoorTest, OlderNineteenLineFileReadsAndDerivesTheNameParts) {
  std::string t;
  for (int i = 1; i <= 19; ++i) {
    if (i == 14)
      t += "J. de Vries";
    else if (i == 18)
      t += "30";
    else if (i == 19)
      t += "abc";  // not a number: 0
    else
      t += "regel" + std::to_string(i);
    t += "\r\n";
  }
  schrijfBestand(bestand(), t);
  // Values from before the read must not survive it.
  KantoorGegevens = volleGegevens();
  ASSERT_TRUE(LeesKantoor());
  const TKantoorGegevens& g = KantoorGegevens;
  EXPECT_EQ(g.Naam1, "regel1");
  EXPECT_EQ(g.BelastingkantoorNaamO, "regel17");
  EXPECT_EQ(g.BelastingkantoorCode, 30);
  EXPECT_EQ(g.BelastingkantoorCodeO, 0);
  EXPECT_EQ(g.Email, "");
  EXPECT_EQ(g.Protocolnummer, "");
  EXPECT_EQ(g.ContactBeconnummer, "");
  EXPECT_EQ(g.TweedePersoon, "");
  EXPECT_EQ(g.Tekst24, "");
  EXPECT_EQ(g.ContactVoorletters, "J.");
  EXPECT_EQ(g.ContactTussenvoegsel, "de");
  EXPECT_EQ(g.ContactAchternaam, "Vries");
  EXPECT_EQ(g.Koepelorganisatie, "");
}

TEST_F(KantoorTest, LongLinesAreCutAndLfOnlyLinesRead) {
  std::string t = std::string(60, 'x') + "\n" + "tweede\n";
  schrijfBestand(bestand(), t);
  ASSERT_TRUE(LeesKantoor());
  EXPECT_EQ(KantoorGegevens.Naam1, std::string(50, 'x'));
  EXPECT_EQ(KantoorGegevens.Naam2, "tweede");
}

TEST_F(KantoorTest, MissingFileIsNoErrorAndClearsTheFields) {
  KantoorGegevens = volleGegevens();
  EXPECT_FALSE(LeesKantoor());
  EXPECT_TRUE(berichten.service.calls().empty());
  EXPECT_TRUE(gelijk(KantoorGegevens, TKantoorGegevens{}));
}

TEST_F(KantoorTest, WisKantoorgegevensClearsEveryField) {
  KantoorGegevens = volleGegevens();
  WisKantoorgegevens();
  EXPECT_TRUE(gelijk(KantoorGegevens, TKantoorGegevens{}));
  EXPECT_TRUE(KantoorgegevensLeeg());
  EXPECT_EQ(IndexHuidigBelastingkantoor(), -1);
  EXPECT_EQ(IndexHuidigBelastingkantoorO(), -1);
}

TEST_F(KantoorTest, FailedReadNeverLeadsToAnEmptyFileWrittenOverIt) {
  KantoorGegevens = volleGegevens();
  ASSERT_TRUE(SchrijfKantoor());
  const std::string voor = leesBestand(bestand());
  // A directory where the file should be cannot be read; nothing had been
  // read or typed yet.
  WisKantoorgegevens();
  const std::string anderGebied = dir.file("ander");
  std::filesystem::create_directories(anderGebied + "/Kant2021");
  KantoorOpslaggebied = anderGebied;
  EXPECT_FALSE(LeesKantoor());
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text.rfind(
                "De kantoorgegevens konden niet worden gelezen uit " + anderGebied + "/Kant2021:\r\n", 0),
            0u)
      << berichten.service.calls()[0].text;
  EXPECT_TRUE(KantoorgegevensLeeg());

  // Back on the real area, still after the failed read: an empty set is not
  // written over the file.
  KantoorOpslaggebied = dir.file("kantoor");
  EXPECT_FALSE(SchrijfKantoor());
  EXPECT_EQ(leesBestand(bestand()), voor);
  ASSERT_EQ(berichten.service.calls().size(), 2u);
  EXPECT_EQ(berichten.service.calls()[1].text,
            "De kantoorgegevens konden niet worden opgeslagen in " + bestand() +
                ":\r\nDe kantoorgegevens konden niet worden gelezen; het kantoorbestand wordt niet door lege "
                "gegevens vervangen.");

  // Data the user entered is written.
  KantoorGegevens.Naam1 = "Nieuw";
  EXPECT_TRUE(SchrijfKantoor());
  EXPECT_EQ(leesBestand(bestand()).substr(0, 7), "Nieuw\r\n");
}

// What is on screen (read before, or typed) stays when a read fails: only a
// read that succeeds replaces it.
TEST_F(KantoorTest, AFailedReadLeavesTheFieldsAsTheyWere) {
  KantoorGegevens = volleGegevens();
  KantoorGegevens.Naam1 = "Kantoor Zuid";
  const TKantoorGegevens getypt = KantoorGegevens;
  const std::string anderGebied = dir.file("ander");
  std::filesystem::create_directories(anderGebied + "/Kant2021");
  KantoorOpslaggebied = anderGebied;
  EXPECT_FALSE(LeesKantoor());
  EXPECT_TRUE(gelijk(KantoorGegevens, getypt));
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  // The typed data are written where the user goes next.
  KantoorOpslaggebied = dir.file("kantoor");
  EXPECT_TRUE(SchrijfKantoor());
  EXPECT_EQ(leesBestand(bestand()), KantoorNaarTekst(getypt));
}

TEST_F(KantoorTest, UnusableStorageAreaIsReported) {
  KantoorOpslaggebied.clear();
  std::string naam;
  try {
    KantoorBestandsnaam(naam);
    FAIL();
  } catch (const EZylFouten& e) {
    EXPECT_EQ(std::string(e.what()), "Opslaggebied kantoorgegevens:\r\nHet opslaggebied is niet opgegeven");
  }
  EXPECT_FALSE(SchrijfKantoor());
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text,
            "De kantoorgegevens konden niet worden opgeslagen:\r\nOpslaggebied kantoorgegevens:\r\nHet opslaggebied is "
            "niet opgegeven");
  EXPECT_EQ(berichten.service.calls()[0].kind, platform::MsgKind::Error);
  // Asked for the reason, the caller gets it and no box is shown.
  berichten.service.clear();
  std::string waarom;
  EXPECT_FALSE(SchrijfKantoor(&waarom));
  EXPECT_EQ(waarom.rfind("De kantoorgegevens konden niet worden opgeslagen:\r\n", 0), 0u) << waarom;
  EXPECT_TRUE(berichten.service.calls().empty());
}

TEST_F(KantoorTest, StorageAreaIsCreatedWhenMissing) {
  KantoorOpslaggebied = dir.file("nieuw/kantoor");
  std::string naam;
  KantoorBestandsnaam(naam);
  EXPECT_EQ(naam, dir.file("nieuw/kantoor") + "/Kant2021");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("nieuw/kantoor")));
}

TEST_F(KantoorTest, FilledTestsAndAddressLines) {
  EXPECT_FALSE(BezoekadresGevuld());
  KantoorGegevens.BezoekToevoeging = "a";
  EXPECT_TRUE(BezoekadresGevuld());
  EXPECT_FALSE(PostadresGevuld());
  EXPECT_FALSE(KantoorgegevensLeeg());
  WisKantoorgegevens();
  KantoorGegevens.Email = "x@y.nl";  // the e-mail address does not count
  EXPECT_TRUE(KantoorgegevensLeeg());
  KantoorGegevens.ContactBeconnummer = "1";
  EXPECT_FALSE(KantoorgegevensLeeg());

  KantoorGegevens = volleGegevens();
  std::string regel;
  KantoorAdresregel(regel);
  EXPECT_EQ(regel, "Keizersgracht 123 A");
  KantoorGegevens.BezoekToevoeging.clear();
  KantoorAdresregel(regel);
  EXPECT_EQ(regel, "Keizersgracht 123");
  KantoorPostadresregel(regel);
  EXPECT_EQ(regel, "Postbus 456 B");
}

TEST(Becon, NumberTest) {
  struct Geval {
    const char* nummer;
    bool ok;
  };
  const Geval gevallen[] = {
      {"100006", true},   // 6 x 1 = 6
      {"123456", true},   // 6 + 10 + 12 + 12 + 10 = 50 = 4 x 11 + 6
      {"100001", false},  // wrong check digit
      {"012345", false},  // below 100000
      {"12345", false},   // five digits
      {"10000a", false},  // not a digit
      {"", false},
      {"1000060", false},
      {"100029", false},  // weighted sum 10 mod 11: never valid
      {" 10006", false},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(BeconnummerOk(g.nummer), g.ok) << g.nummer;
}

TEST(Fiscaalnummer, ElevenTest) {
  EXPECT_TRUE(FiscaalNummerOk("111222333"));
  EXPECT_TRUE(FiscaalNummerOk("1112.22.333"));
  EXPECT_FALSE(FiscaalNummerOk("111222334"));
  EXPECT_FALSE(FiscaalNummerOk("000999999"));
  EXPECT_FALSE(FiscaalNummerOk(""));
}

TEST(Belastingkantoren, TableLookupsAndLists) {
  EXPECT_EQ(ZoekBelastingkantoor(130), 1);
  EXPECT_EQ(ZoekBelastingkantoor(121), 96);
  EXPECT_EQ(ZoekBelastingkantoor(999), -1);
  EXPECT_EQ(PositieBelastingkantoor(30, "Erf"), 1);
  EXPECT_EQ(PositieBelastingkantoor(68, "Erf"), 3);
  EXPECT_EQ(PositieBelastingkantoor(999, "Erf"), -1);
  EXPECT_EQ(PositieBelastingkantoor(156, ""), 2);
  EXPECT_EQ(KantoorPositieNaarIndex(2, "Erf"), 32);
  EXPECT_EQ(KantoorPositieNaarIndex(4, "Erf"), 96);
  EXPECT_EQ(KantoorPositieNaarIndex(5, "Erf"), 0);
  EXPECT_EQ(KantoorPositieNaarIndex(7, ""), 7);
  EXPECT_EQ(KantoorIndexNaarPositie(80, "Erf"), 3);
  EXPECT_EQ(KantoorIndexNaarPositie(81, "Erf"), 0);
  EXPECT_EQ(KantoorIndexNaarPositie(-1, "Erf"), -1);
  EXPECT_EQ(KantoorIndexNaarPositie(81, ""), 81);
  EXPECT_EQ(KantoorIndexNaarPositie(23, "Schenk"), 1);
  EXPECT_EQ(KantoorIndexNaarPositie(32, "Schenk"), 2);

  VulBelastingkantoorLijsten();
  EXPECT_EQ(BelastingkantoorLijst.size(), 42u);
  EXPECT_EQ(BelastingkantoorLijstO.size(), 42u);
  EXPECT_EQ(BelastingkantoorLijst.front(), (std::pair<std::string, std::int32_t>{"Hoorn", 156}));
  EXPECT_EQ(BelastingkantoorLijstO.front(), (std::pair<std::string, std::int32_t>{"Hoorn", 130}));
  std::set<std::int32_t> codes;
  for (const auto& k : BelastingkantoorTabel) {
    codes.insert(k.Code);
    const std::string soort = k.Soort;
    EXPECT_TRUE(soort == "P" || soort == "Po" || soort == "pO" || soort == "O" || soort == "GO");
    EXPECT_LE(std::string(k.Naam).size(), 25u);
  }
  EXPECT_EQ(codes.size(), 96u);  // every code once
}

TEST(Belastingkantoren, CurrentOfficeIndexIsMinusOneWhenNone) {
  WisKantoorgegevens();
  VulBelastingkantoorLijsten();
  EXPECT_EQ(IndexHuidigBelastingkantoor(), -1);
  KantoorGegevens.BelastingkantoorCode = 156;  // the first item of the first list
  EXPECT_EQ(IndexHuidigBelastingkantoor(), 0);
  KantoorGegevens.BelastingkantoorCode = 130;  // in the second list, not the first
  EXPECT_EQ(IndexHuidigBelastingkantoor(), -1);
  KantoorGegevens.BelastingkantoorCodeO = 130;
  EXPECT_EQ(IndexHuidigBelastingkantoorO(), 0);
  KantoorGegevens.BelastingkantoorCodeO = 121;
  EXPECT_EQ(IndexHuidigBelastingkantoorO(), 41);
  WisKantoorgegevens();
}

// The office's storage area may be open to others: whatever lies under the
// office file's name is never followed, waited on, written or removed.
// Reading and saving either work on a regular file (a colleague's too: the
// office shares the file) or are refused with a message naming the entry.
TEST_F(KantoorTest, WhatLiesUnderTheOfficeFilesNameInAnOpenAreaIsLeftAlone) {
  const std::filesystem::path gebied = dir.path() / "gedeeld";
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    MaakMapVoorAnderen(gebied);
    KantoorOpslaggebied = gebied.string();
    const std::filesystem::path naam = gebied / "Kant2021";
    const TIngangOpstelling ingang(naam, dir.path() / "buiten", geval.soort);
    if (ingang.Overslaan(overgeslagen, geval.waarom)) continue;
    const TKindUitkomst kind = InKind([&] {
      berichten.service.clear();
      const bool gelezen = LeesKantoor();
      std::string uit = std::string(gelezen ? "gelezen: " : "niet gelezen: ") + KantoorGegevens.Naam1 + "\n";
      KantoorGegevens = volleGegevens();
      SchrijfKantoor();
      for (const auto& c : berichten.service.calls()) uit += c.text + "\n";
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << "reading or saving hung or crashed";
    if (geval.soort == TIngangSoort::VanAnderen) {
      // A colleague's office file is read and replaced by the saved one.
      EXPECT_EQ(kind.tekst, "gelezen: Beste notaris,\n");
      EXPECT_EQ(leesBestand(naam.string()), KantoorNaarTekst(volleGegevens()));
      continue;
    }
    ingang.ControleerOngemoeid();
    if (IsVreemd(geval.soort)) {
      ingang.ControleerZelfdeIngang();
      EXPECT_EQ(kind.tekst.rfind("niet gelezen: \n", 0), 0u) << kind.tekst;
      const std::string gelezenFout = "De kantoorgegevens konden niet worden gelezen uit " + naam.string() + ":\r\n";
      const std::string opslagFout = "De kantoorgegevens konden niet worden opgeslagen in " + naam.string() + ":\r\n";
      EXPECT_NE(kind.tekst.find(gelezenFout + "Onder de naam " + naam.string() + " staat een"), std::string::npos)
          << kind.tekst;
      EXPECT_NE(kind.tekst.find(opslagFout), std::string::npos) << kind.tekst;
      EXPECT_NE(kind.tekst.find(naam.string(), kind.tekst.find(opslagFout)), std::string::npos) << kind.tekst;
      EXPECT_EQ(kind.tekst.find("beschadigd"), std::string::npos) << kind.tekst;
    } else {
      EXPECT_EQ(kind.tekst.find("konden niet"), std::string::npos) << kind.tekst;
      EXPECT_EQ(leesBestand(naam.string()), KantoorNaarTekst(volleGegevens()));
      struct stat st {};
      ASSERT_EQ(::lstat(naam.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
  }
}

// The office's area as a colleague made it (in the office folder, 2775, the
// office's group): the user reads, types and writes there; a link another
// user put in the area's place is refused by name, nothing is made where it
// leads and what was typed stays.
TEST_F(KantoorTest, AColleaguesOfficeAreaIsReadTypedInAndWritten) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  namespace k = koppelingen;
  k::Scene s(02775);
  ASSERT_TRUE(k::MetTestaccounts(s));
  const std::filesystem::path gebied = s.kantoor / "Erfbelasting";
  k::Map(gebied, k::kCollega, testaccounts::kKantoor, 02775);
  KantoorOpslaggebied = gebied.string() + "/";
  const TKindUitkomst kind = AlsGebruiker(
      testaccounts::kGebruiker,
      [&] {
        berichten.service.clear();
        std::string uit = LeesKantoor() ? "gelezen\n" : "leeg\n";
        KantoorGegevens.Naam1 = "Kantoor Zuid";
        uit += SchrijfKantoor() ? "geschreven\n" : "niet geschreven\n";
        KantoorGegevens.Naam1.clear();
        uit += LeesKantoor() ? "gelezen: " + KantoorGegevens.Naam1 + "\n" : "niet gelezen\n";
        for (const auto& c : berichten.service.calls()) uit += c.text + "\n";
        return uit;
      });
  ASSERT_TRUE(kind.beeindigd);
  EXPECT_EQ(kind.tekst, "leeg\ngeschreven\ngelezen: Kantoor Zuid\n");
  EXPECT_EQ(leesBestand((gebied / "Kant2021").string()).substr(0, 14), "Kantoor Zuid\r\n");

  // A colleague's link in the area's place, to a folder of the user's.
  KantoorOpslaggebied = (s.kantoor / "Koppeling").string();
  k::Koppeling(s.kantoor / "Koppeling", s.thuis / "kantoor", k::kCollega);
  const TKindUitkomst geweigerd = AlsGebruiker(
      testaccounts::kGebruiker,
      [&] {
        berichten.service.clear();
        KantoorGegevens.Naam1 = "Kantoor Zuid";
        std::string uit = LeesKantoor() ? "gelezen\n" : "niet gelezen\n";
        uit += SchrijfKantoor() ? "geschreven\n" : "niet geschreven\n";
        uit += KantoorGegevens.Naam1 + "\n";
        for (const auto& c : berichten.service.calls()) uit += c.text + "\n";
        return uit;
      });
  ASSERT_TRUE(geweigerd.beeindigd);
  const std::string koppeling = (s.kantoor / "Koppeling").string();
  // (The child's log, in the test's folder of root's, cannot be written:
  // that box is the test's, not the program's.)
  EXPECT_EQ(geweigerd.tekst.rfind("niet gelezen\nniet geschreven\nKantoor Zuid\n", 0), 0u) << geweigerd.tekst;
  EXPECT_NE(geweigerd.tekst.find("De kantoorgegevens konden niet worden gelezen uit " + koppeling + "/Kant2021:\r\n"),
            std::string::npos)
      << geweigerd.tekst;
  EXPECT_NE(geweigerd.tekst.find("De kantoorgegevens konden niet worden opgeslagen in " + koppeling + "/Kant2021:\r\n"),
            std::string::npos)
      << geweigerd.tekst;
  EXPECT_NE(geweigerd.tekst.find("De koppeling (symbolische link) " + koppeling + " (eigenaar: nummer 4242)"),
            std::string::npos)
      << geweigerd.tekst;
  EXPECT_FALSE(std::filesystem::exists(s.thuis / "kantoor")) << "made through the link";
}

// The office data beside the user's documents, reached through the user's
// own link ~/Documenten in a home where a named ACL entry lets another
// account write: the read is refused, and its box names the link, its
// owner and who else may write there; what the user typed stays.
TEST_F(KantoorTest, AReadRefusedForTheUsersOwnLinkNamesWhoElseMayWriteInTheHome) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  namespace k = koppelingen;
  k::Scene s(02775);
  ASSERT_TRUE(k::MetTestaccounts(s));
  if (!acl::Ondersteund(s.dir.path().string())) GTEST_SKIP() << "this file system keeps no ACLs";
  const std::filesystem::path echt = s.thuis / "echt";
  k::Map(echt / "Kantoor", testaccounts::kGebruiker.uid, testaccounts::kGebruiker.uid, 0700);
  k::Schrijf(echt / "Kantoor" / "Kant2021", "Kantoor Noord\r\n");
  (void)::chown((echt / "Kantoor" / "Kant2021").c_str(), testaccounts::kGebruiker.uid, testaccounts::kGebruiker.uid);
  const std::filesystem::path documenten = s.thuis / "Documenten";
  k::Koppeling(documenten, echt, testaccounts::kGebruiker.uid);
  ASSERT_EQ(acl::Zet(s.thuis.string(), {{acl::Eigenaar, 7},
                                        {acl::Gebruiker, 7, k::kCollega},
                                        {acl::EigenGroep, 0},
                                        {acl::Masker, 7},
                                        {acl::Anderen, 0}}),
            0);
  KantoorOpslaggebied = (documenten / "Kantoor").string();
  // The all-users settings in a folder the user may reach: the refusal is
  // logged, and finding the log's folder reads those settings once in a
  // run. In the test's own home the child's first box would say that they
  // are out of its reach, unless an earlier case had this process read
  // them before the child was forked.
  const AlleGebruikersMap alleGebruikers(s.dir.path() / "etc");
  const TKindUitkomst kind = AlsGebruiker(
      testaccounts::kGebruiker,
      [&] {
        berichten.service.clear();
        KantoorGegevens.Naam1 = "Kantoor Zuid";
        std::string uit = LeesKantoor() ? "gelezen\n" : "niet gelezen\n";
        uit += KantoorGegevens.Naam1 + "\n";
        const auto calls = berichten.service.calls();
        // (The child's log, in the test's folder of root's, cannot be
        // written: what the box adds about that is the test's.)
        if (!calls.empty()) uit += calls.front().text.substr(0, calls.front().text.find("\r\n\r\nDeze melding"));
        return uit;
      });
  ASSERT_TRUE(kind.beeindigd) << kind.tekst;
  EXPECT_EQ(kind.tekst, "niet gelezen\nKantoor Zuid\nDe kantoorgegevens konden niet worden gelezen uit " +
                            documenten.string() + "/Kantoor/Kant2021:\r\nOpslaggebied kantoorgegevens:\r\n"
                            "De koppeling (symbolische link) " + documenten.string() +
                            " (eigenaar: bxgebruiker) wordt niet gevolgd: een andere gebruiker kan die daar hebben "
                            "neergezet of vervangen. "
                            "In de map waarin deze staat mag gebruiker nummer 4242 via een ACL-regel schrijven. Er "
                            "is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam.");
  EXPECT_EQ(leesBestand((echt / "Kantoor" / "Kant2021").string()), "Kantoor Noord\r\n");
}

namespace {

// A colleague's program as a process of its own, in the office's area: it
// reads the office data, types (stap gets the fields as read), tells the
// test it has read, and writes when the test says so. What it says back:
// "geschreven" or "niet geschreven", the box's text, and what its fields
// hold after the write. An alarm ends it after 20 s; a test that ends
// early kills and reaps it.
class TCollegaProgramma : public TKindMetSein {
 public:
  TCollegaProgramma(const TGebruiker* wie, const std::function<void(TKantoorGegevens&)>& typ)
      : TKindMetSein(
            [&](const Sein& sein) {
              if (wie && (::setgroups(wie->groepen.size(), wie->groepen.data()) != 0 || ::setgid(wie->gid) != 0 ||
                          ::setuid(wie->uid) != 0))
                ::_exit(4);
              platform::ScopedRecordingMessages boxen;
              LeesKantoor();
              typ(KantoorGegevens);
              sein();
              std::string waarom;
              std::string uit = SchrijfKantoor(&waarom) ? "geschreven\n" : "niet geschreven\n" + waarom + "\n";
              uit += KantoorNaarTekst(KantoorGegevens);
              for (const auto& b : boxen.service.calls()) uit += "box: " + b.text + "\n";
              return uit;
            },
            20) {}
  // Whether it has read (false when it ended first: the alarm bounds it).
  bool Gelezen() { return Bereikt(); }
  void Schrijf() { Verder(); }
};

}  // namespace

// Two colleagues of one office open the office data in a folder the office
// shares (2770 and 2370, the office's group), each in a program of their
// own as their own user, and each types: the first a new office name, the
// second another field, the same field to another value, or the same
// field to the same value; the file lay there at both opens, or was
// absent at both. They save one after the other, in both orders, or at
// the same moment: each colleague's change lands, no field either left
// alone is written (a stored name longer than its field keeps its bytes),
// and exactly where the later save replaced the earlier one's value of
// the same field its user gets one box naming the field and that value.
// A file made by a save has every field, 0660 and the office's group.
TEST_F(KantoorTest, TwoColleaguesEachKeepTheirOwnFieldAndOnlyTheSameFieldIsSaid) {
  const bool alsCollegas = TestAccountsActive();
  const std::filesystem::path gebied = dir.path() / "kantoor-gedeeld";
  std::filesystem::create_directories(gebied);
  if (alsCollegas) openForOtherUsers(dir.path());
  KantoorOpslaggebied = gebied.string();
  const std::string bestand = (gebied / "Kant2021").string();
  // The file as it lay there: a second name line longer than its field,
  // which a write of that field would cut.
  TKantoorGegevens basisVelden;
  basisVelden.Naam1 = "Basis";
  const std::string basis = KantoorNaarTekst(basisVelden).replace(7, 0, std::string(84, 'L'));
  const auto met = kantoorregels::MetRegels;
  const std::string leeg = KantoorNaarTekst(TKantoorGegevens{});

  using kantoorregels::Soort;
  using kantoorregels::Volgorde;
  struct Geval {
    Soort soort;
    bool metBestand;
    Volgorde volgorde;
  };
  std::vector<Geval> gevallen;
  for (const Soort soort : {Soort::AnderVeld, Soort::ZelfdeVeld, Soort::ZelfdeWaarde})
    for (const bool metBestand : {true, false})
      for (const Volgorde volgorde : {Volgorde::NaamEerst, Volgorde::AnderEerst, Volgorde::Tegelijk})
        gevallen.push_back({soort, metBestand, volgorde});
  for (const mode_t modus : {02770, 02370}) {
    if (alsCollegas) koppelingen::Map(gebied, 0, testaccounts::kKantoor, modus);
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(std::string(modus == 02770 ? "2770, " : "2370, ") +
                   kantoorregels::GevalNaam(g.soort, g.metBestand, g.volgorde));
      std::filesystem::remove(bestand);
      if (g.metBestand) {
        schrijfBestand(bestand, basis);
        if (alsCollegas) {
          ASSERT_EQ(::chown(bestand.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
          ASSERT_EQ(::chmod(bestand.c_str(), 0660), 0);
        }
      }
      const std::string anderWaarde = g.soort == Soort::AnderVeld    ? "123456"
                                      : g.soort == Soort::ZelfdeVeld ? "DoorB"
                                                                     : "DoorA";
      const int anderRegel = g.soort == Soort::AnderVeld ? 11 : 1;
      TCollegaProgramma naam(alsCollegas ? &testaccounts::kGebruiker : nullptr,
                             [](TKantoorGegevens& v) { v.Naam1 = "DoorA"; });
      TCollegaProgramma ander(alsCollegas ? &testaccounts::kCollega : nullptr, [&](TKantoorGegevens& v) {
        (anderRegel == 11 ? v.Beconnummer : v.Naam1) = anderWaarde;
      });
      ASSERT_TRUE(naam.Gelezen());
      ASSERT_TRUE(ander.Gelezen());
      TKindUitkomst uitNaam, uitAnder;
      if (g.volgorde == Volgorde::NaamEerst) {
        naam.Schrijf();
        uitNaam = naam.Uitkomst();
        ander.Schrijf();
        uitAnder = ander.Uitkomst();
      } else if (g.volgorde == Volgorde::AnderEerst) {
        ander.Schrijf();
        uitAnder = ander.Uitkomst();
        naam.Schrijf();
        uitNaam = naam.Uitkomst();
      } else {
        naam.Schrijf();
        ander.Schrijf();
        uitNaam = naam.Uitkomst();
        uitAnder = ander.Uitkomst();
      }
      ASSERT_TRUE(uitNaam.beeindigd && uitNaam.code == 0) << uitNaam.code << " " << uitNaam.tekst;
      ASSERT_TRUE(uitAnder.beeindigd && uitAnder.code == 0) << uitAnder.code << " " << uitAnder.tekst;
      EXPECT_EQ(uitNaam.tekst.rfind("geschreven\n", 0), 0u) << uitNaam.tekst;
      EXPECT_EQ(uitAnder.tekst.rfind("geschreven\n", 0), 0u) << uitAnder.tekst;
      // Each box from its "box: " to the next one, or the end.
      const auto boxen = [](const std::string& uit) {
        std::vector<std::string> b;
        for (std::size_t p = uit.find("box: "); p != std::string::npos;) {
          const std::size_t volgende = uit.find("\nbox: ", p);
          const std::size_t eind = volgende == std::string::npos ? uit.size() - 1 : volgende;
          b.push_back(uit.substr(p + 5, eind - p - 5));
          p = volgende == std::string::npos ? std::string::npos : volgende + 1;
        }
        return b;
      };
      const std::vector<std::string> boxNaam = boxen(uitNaam.tekst), boxAnder = boxen(uitAnder.tekst);
      // Which save came last: the one told, where a value was replaced;
      // else the order the test gave (at the same moment: either).
      bool naamLaatst = g.volgorde == Volgorde::AnderEerst;
      if (g.soort == Soort::ZelfdeVeld) {
        ASSERT_EQ(boxNaam.size() + boxAnder.size(), 1u) << uitNaam.tekst << "\n" << uitAnder.tekst;
        if (g.volgorde == Volgorde::Tegelijk) naamLaatst = boxNaam.size() == 1;
        const std::string replaced = naamLaatst ? "DoorB" : "DoorA";
        EXPECT_EQ((naamLaatst ? boxNaam : boxAnder).size(), 1u) << "the later save is the one told";
        EXPECT_EQ((naamLaatst ? boxNaam : boxAnder).front(),
                  "De kantoorgegevens zijn opgeslagen in " + bestand +
                      ". Dit gegeven was gewijzigd nadat u de kantoorgegevens opende (door een collega of een "
                      "ander programma); die waarde is vervangen door wat u invoerde:\r\n- Kantoornaam: \"" +
                      replaced + "\"");
      } else {
        EXPECT_TRUE(boxNaam.empty() && boxAnder.empty()) << uitNaam.tekst << "\n" << uitAnder.tekst;
      }
      // Each change in the file, on what lay there; the long line kept.
      const std::string eerst = g.metBestand ? basis : leeg;
      std::string verwacht;
      if (g.soort == Soort::AnderVeld)
        verwacht = met(eerst, {{1, "DoorA"}, {11, "123456"}});
      else
        verwacht = met(eerst, {{1, g.soort == Soort::ZelfdeVeld && !naamLaatst ? "DoorB" : "DoorA"}});
      EXPECT_EQ(leesBestand(bestand), verwacht);
      if (alsCollegas) {
        struct stat st {};
        ASSERT_EQ(::stat(bestand.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_gid, testaccounts::kKantoor);
      }
      EXPECT_FALSE(std::filesystem::exists(bestand + ".lock")) << "the lock exists only while it is held";
      if (HasFailure()) return;
    }
    if (!alsCollegas) break;
  }
}

// What another program does to the office file after this one read it:
// its save is kept, and this save writes only its own field onto it,
// saying the value it replaced; touched, or its very bytes put back, it
// is no change. What happens in the very instant of the write, between the
// read under the lock and the replacement (a program that does not take
// the lock), is never written over, and the reason says so. Without
// anything in between, the write stands, and so does a second one made
// from it.
TEST_F(KantoorTest, AWriteReplacesOnlyTheFileAsItWasRead) {
  TKantoorGegevens basis;
  basis.Naam1 = "Basis";
  const std::string rivaal = KantoorNaarTekst(volleGegevens());
  const std::string gewijzigd = "Het kantoorbestand is gewijzigd terwijl de kantoorgegevens werden opgeslagen";
  // A colleague's save after the read, with this save's field on it.
  const std::string samen = [&] {
    TKantoorGegevens g = volleGegevens();
    g.Beconnummer = "123456";
    return KantoorNaarTekst(g);
  }();
  struct Geval {
    const char* waarom;
    bool metBestand;                   // an office file there when it is read
    std::function<void()> ertussen;    // after the read
    std::function<void()> bijKijken;   // between the write's look and its replacement
    std::string reden;                 // empty: written
    std::string blijft;                // what the file holds afterwards (empty: what was written)
    bool weerGelezen = false;          // refused, and the name bears the bytes read again afterwards
    bool samengevoegd = false;         // written onto a colleague's save, its Beconnummer replaced and said
    std::function<void()> naSlot = {};  // once this save holds the file's lock, before it reads the file
  };
  const auto leg = [&](TRivaal r) { return [&, r] { LegRivaalNeer(bestand(), r, rivaal); }; };
  const std::function<void()> raak = [&] {
    const struct timespec tijden[2] = {{0, UTIME_NOW}, {::time(nullptr) + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, bestand().c_str(), tijden, 0), 0);
  };
  const std::function<void()> zelfdeBytes = [&] {
    const std::string opzij = bestand() + ".collega";
    schrijfBestand(opzij, leesBestand(bestand()));
    std::filesystem::rename(opzij, bestand());
  };
  // A colleague's save under the name, kept under a second name as well (a
  // backup by a hard link); in the instant between the write's look at it
  // and its read of the bytes there, the very bytes this program read put
  // in its place (an older program's look), and right after that read the
  // backup put back under the name: the bytes read are not those of the
  // file the write would replace.
  const std::function<void()> terugNaDeLezing = [&] {
    const std::string gelezen = leesBestand(bestand());
    LegRivaalNeer(bestand(), TRivaal::Hernoemd, rivaal);
    const std::string reserve = bestand() + ".reserve";
    std::filesystem::remove(reserve);
    std::filesystem::create_hard_link(bestand(), reserve);
    platform::test_hooks::beforeCheck([&, gelezen] {
      schrijfBestand(bestand() + ".oud", gelezen);
      std::filesystem::rename(bestand() + ".oud", bestand());
    });
    platform::test_hooks::afterLook([&, reserve] { std::filesystem::rename(reserve, bestand()); });
  };
  const std::vector<Geval> gevallen = {
      {"nothing in between", true, {}, {}, "", ""},
      {"nothing there, nothing in between", false, {}, {}, "", ""},
      {"a colleague's save (renamed onto the name)", true, leg(TRivaal::Hernoemd), {}, "", samen, false, true},
      {"written in place", true, leg(TRivaal::InPlaats), {}, "", samen, false, true},
      {"made where there was none", false, leg(TRivaal::Hernoemd), {}, "", samen, false, true},
      // The read, the comparison and the write are one step under the
      // lock: a save that came just before it is read, not written over.
      {"a colleague's save that held the lock just before", true, {}, {}, "", samen, false, true,
       leg(TRivaal::Hernoemd)},
      {"a colleague's save in the instant of the write", true, {}, leg(TRivaal::Hernoemd), gewijzigd, rivaal},
      // Judged by what it holds: the same bytes are no change.
      {"touched: its time moved, its bytes the same", true, raak, {}, "", ""},
      {"its very bytes put in its place (an older program's look)", true, zelfdeBytes, {}, "", ""},
      {"touched in the instant of the write", true, {}, raak, "", ""},
      {"a colleague's save, whose place a file with the bytes read takes only while the write reads them", true,
       terugNaDeLezing, {}, gewijzigd, KantoorNaarTekst(basis), true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::filesystem::remove(bestand());
    if (g.metBestand) schrijfBestand(bestand(), KantoorNaarTekst(basis));
    berichten.service.clear();
    LeesKantoor();
    KantoorGegevens.Beconnummer = "123456";
    const std::string getypt = KantoorNaarTekst(KantoorGegevens);
    if (g.ertussen) g.ertussen();
    if (g.bijKijken) platform::test_hooks::afterLook(g.bijKijken);
    bool eenmaal = false;
    if (g.naSlot)
      test_hooks::ZetNaInstellingenSlot([&](const std::string&) {
        if (!std::exchange(eenmaal, true)) g.naSlot();
      });
    std::string waarom;
    const bool geschreven = SchrijfKantoor(&waarom);
    test_hooks::ZetNaInstellingenSlot({});
    platform::test_hooks::beforeCheck({});
    platform::test_hooks::afterLook({});
    EXPECT_EQ(geschreven, g.reden.empty()) << waarom;
    EXPECT_EQ(KantoorbestandGewijzigd(), !g.reden.empty());
    EXPECT_EQ(leesBestand(bestand()), g.blijft.empty() ? getypt : g.blijft);
    EXPECT_EQ(KantoorNaarTekst(KantoorGegevens), getypt) << "what was typed is kept";
    if (g.samengevoegd) {
      ASSERT_EQ(berichten.service.calls().size(), 1u);
      EXPECT_EQ(berichten.service.calls()[0].text,
                "De kantoorgegevens zijn opgeslagen in " + bestand() +
                    ". Dit gegeven was gewijzigd nadat u de kantoorgegevens opende (door een collega of een ander "
                    "programma); die waarde is vervangen door wat u invoerde:\r\n- Beconnummer: \"100006\"");
      // A second save writes only what changed since this one: the
      // colleague's other fields stay, and nothing more is said.
      berichten.service.clear();
      KantoorGegevens.TweedeTussenvoegsel = "van";
      EXPECT_TRUE(SchrijfKantoor(&waarom)) << waarom;
      TKantoorGegevens verwacht = volleGegevens();
      verwacht.Beconnummer = "123456";
      verwacht.TweedeTussenvoegsel = "van";
      EXPECT_EQ(leesBestand(bestand()), KantoorNaarTekst(verwacht));
      EXPECT_TRUE(berichten.service.calls().empty()) << berichten.service.calls().front().text;
      continue;
    }
    EXPECT_TRUE(berichten.service.calls().empty());
    if (g.reden.empty()) {
      // The program's own write is what the next one may replace.
      KantoorGegevens.Naam2 = "tweede keer";
      EXPECT_TRUE(SchrijfKantoor(&waarom)) << waarom;
      EXPECT_EQ(leesBestand(bestand()), KantoorNaarTekst(KantoorGegevens));
      continue;
    }
    EXPECT_EQ(waarom.rfind("De kantoorgegevens konden niet worden opgeslagen in " + bestand() + ":\r\n" + g.reden, 0),
              0u)
        << waarom;
    if (g.weerGelezen) {
      // The very bytes read under the name: a write made again stands.
      EXPECT_TRUE(SchrijfKantoor(&waarom)) << waarom;
      EXPECT_EQ(leesBestand(bestand()), getypt);
      continue;
    }
    // Without a box asked for, the one box says the same (the file of
    // the basis put in the instant this time).
    platform::test_hooks::afterLook([&] { LegRivaalNeer(bestand(), TRivaal::Hernoemd, KantoorNaarTekst(basis)); });
    EXPECT_FALSE(SchrijfKantoor());
    platform::test_hooks::afterLook({});
    ASSERT_EQ(berichten.service.calls().size(), 1u);
    EXPECT_EQ(berichten.service.calls()[0].text, waarom);
    // Made again without anything in the instant: it lands on what lies
    // there, and nothing of a colleague's was replaced.
    berichten.service.clear();
    EXPECT_TRUE(SchrijfKantoor(&waarom)) << waarom;
    EXPECT_EQ(leesBestand(bestand()), getypt);
    EXPECT_TRUE(berichten.service.calls().empty());
  }
}

// Another program holds the office file's lock beyond the wait: the save
// writes nothing, keeps nothing for later, and says so naming the file;
// once the lock is free the same save lands.
TEST_F(KantoorTest, ASaveThatCannotHaveTheFilesLockWritesNothingAndSaysSo) {
  TKantoorGegevens basis;
  basis.Naam1 = "Basis";
  schrijfBestand(bestand(), KantoorNaarTekst(basis));
  LeesKantoor();
  KantoorGegevens.Telefoon = "070-1";
  std::string waarom;
  {
    TTermijn termijn;
    const TVasteSlot ander(bestand() + ".lock", 0600, TEigendom::OokVanAnderen, termijn);
    ASSERT_EQ(ander.stand(), TVasteSlot::Stand::Vast);
    EXPECT_FALSE(SchrijfKantoor(&waarom));
  }
  EXPECT_EQ(waarom, "De kantoorgegevens konden niet worden opgeslagen in " + bestand() + ":\r\nHet bestand " + bestand() +
                        " bleef vergrendeld door een ander programma (een collega die het opslaat); er is niets "
                        "opgeslagen. Probeer het zo nog eens.");
  EXPECT_EQ(leesBestand(bestand()), KantoorNaarTekst(basis));
  EXPECT_TRUE(SchrijfKantoor(&waarom)) << waarom;
  basis.Telefoon = "070-1";
  EXPECT_EQ(leesBestand(bestand()), KantoorNaarTekst(basis));
  EXPECT_TRUE(berichten.service.calls().empty());
}

// A line of the office file is written back as it stands there unless its
// field was changed since the read: a name longer than the field holds, a
// line of an older layout whose field the reader derives, a line that
// ends in LF alone. The field changed gets its new line, cut to the field.
TEST_F(KantoorTest, ALineIsWrittenBackAsItStoodUnlessItsFieldChanged) {
  const std::string lang(84, 'N');
  // 21 lines: line 14 the earlier full contact name, no lines 33-35.
  std::string oud = lang + "\r\ntweede\n";
  for (int i = 3; i <= 21; ++i) oud += (i == 14 ? "J. de Vries" : i == 18 ? "030" : "") + std::string("\r\n");
  struct Geval {
    const char* waarom;
    std::function<void(TKantoorGegevens&)> typ;
    std::string verwacht;  // the file after the write
  };
  std::string nieuwNaam = oud;
  nieuwNaam.replace(0, 84, "Kort");
  std::string metFax = oud;
  {
    std::size_t p = 0;
    for (int i = 1; i < 13; ++i) p = metFax.find('\n', p) + 1;
    metFax.insert(p, "070-2");
  }
  const auto regels = [](std::string t, std::size_t n) {
    // CR LF after every line, n lines, the missing ones as the writer has them.
    std::string uit;
    std::size_t p = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t e = t.find('\n', p);
      std::string r = t.substr(p, e - p);
      if (!r.empty() && r.back() == '\r') r.pop_back();
      uit += r + "\r\n";
      p = e + 1;
    }
    return uit;
  };
  // The writer adds lines 22-39 with what the fields hold (the derived
  // contact name among them).
  TKantoorGegevens afgeleid;
  KantoorUitTekst(oud, afgeleid);
  const std::string heel = KantoorNaarTekst(afgeleid);
  std::size_t na21 = 0;
  for (int i = 0; i < 21; ++i) na21 = heel.find("\r\n", na21) + 2;
  const std::string rest = heel.substr(na21);
  const Geval gevallen[] = {
      {"nothing typed", [](TKantoorGegevens&) {}, regels(oud, 21) + rest},
      {"the fax number typed", [](TKantoorGegevens& g) { g.Fax = "070-2"; }, regels(metFax, 21) + rest},
      {"the long name changed", [](TKantoorGegevens& g) { g.Naam1 = "Kort"; }, regels(nieuwNaam, 21) + rest},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    schrijfBestand(bestand(), oud);
    ASSERT_TRUE(LeesKantoor());
    EXPECT_EQ(KantoorGegevens.Naam1, std::string(50, 'N')) << "the field holds 50";
    EXPECT_FALSE(KantoorGegevens.ContactAchternaam.empty()) << "derived from line 14";
    g.typ(KantoorGegevens);
    std::string waarom;
    ASSERT_TRUE(SchrijfKantoor(&waarom)) << waarom;
    EXPECT_EQ(leesBestand(bestand()), g.verwacht);
    // Written again with nothing changed since: the same bytes.
    ASSERT_TRUE(SchrijfKantoor(&waarom)) << waarom;
    EXPECT_EQ(leesBestand(bestand()), g.verwacht);
  }
}

// Two colleagues in an office folder (2770 and 2370, the office's group):
// one types and saves, the other only looks with a program that writes
// the office data back as it read them (a new file, the looker's own, a
// new time, the same bytes). The look is no change: the save lands, and
// no one is told anything; a colleague's real change is still refused.
TEST_F(KantoorTest, AColleaguesLookThatWritesTheSameBytesNeverBlocksASave) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  openForOtherUsers(dir.path());
  TKantoorGegevens basis;
  basis.Naam1 = "Basis";
  const std::string lang = KantoorNaarTekst(basis).replace(0, 5, std::string(84, 'L'));
  for (const mode_t modus : {02770, 02370}) {
    const std::filesystem::path gebied = dir.path() / ("kantoor-" + std::to_string(modus));
    std::filesystem::create_directories(gebied);
    koppelingen::Map(gebied, 0, testaccounts::kKantoor, modus);
    KantoorOpslaggebied = gebied.string();
    const std::string bestand = (gebied / "Kant2021").string();
    SCOPED_TRACE("folder " + std::to_string(modus));
    schrijfBestand(bestand, lang);
    ASSERT_EQ(::chown(bestand.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
    ASSERT_EQ(::chmod(bestand.c_str(), 0660), 0);
    TCollegaProgramma typt(&testaccounts::kGebruiker, [](TKantoorGegevens& g) { g.Fax = "070-2"; });
    ASSERT_TRUE(typt.Gelezen());
    TCollegaProgramma kijkt(&testaccounts::kCollega, [](TKantoorGegevens&) {});
    ASSERT_TRUE(kijkt.Gelezen());
    kijkt.Schrijf();
    const TKindUitkomst uitKijkt = kijkt.Uitkomst();
    EXPECT_EQ(uitKijkt.tekst.rfind("geschreven\n", 0), 0u) << uitKijkt.tekst;
    EXPECT_EQ(leesBestand(bestand), lang);
    typt.Schrijf();
    const TKindUitkomst uitTypt = typt.Uitkomst();
    EXPECT_EQ(uitTypt.tekst.rfind("geschreven\n", 0), 0u) << uitTypt.tekst;
    EXPECT_EQ(uitTypt.tekst.find("box:"), std::string::npos) << uitTypt.tekst;
    TKantoorGegevens getypt;
    KantoorUitTekst(lang, getypt);
    getypt.Fax = "070-2";
    EXPECT_EQ(leesBestand(bestand), KantoorNaarTekst(getypt, lang));
    EXPECT_EQ(leesBestand(bestand).substr(0, 84), std::string(84, 'L')) << "the long name kept";
  }
}
