#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/storageareas.h"
#include "platform/messages.h"
#include "xdg_omgeving.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/geweigerdemap.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/rootmacht.h"

namespace fs = std::filesystem;

namespace {

TEST(OKdirTest, ExplainsWhatIsWrong) {
  TTermijn termijn;
  XdgOmgeving omg;
  TempDir tmp;
  XdgOmgeving::schrijf(tmp.file("bestand"), "x");
  const std::string nieuw = tmp.file("nieuw/map");
  struct Geval {
    std::string pad;
    bool moetBestaan, testSchrijven, resultaat;
    std::string melding;
  } gevallen[] = {
      {"", false, false, false, "Het opslaggebied is niet opgegeven"},
      {"C:/data", false, false, false, "Het opslaggebied (C:/data) is ongeldig"},
      {"/data\\aangiften", false, false, false, "Het opslaggebied (/data\\aangiften) is ongeldig"},
      {tmp.file("a*b"), false, false, false, "Het opslaggebied (" + tmp.file("a*b") + ") is ongeldig"},
      {"/tmp//dubbel", false, false, false, "Het opslaggebied (/tmp//dubbel) is ongeldig"},
      {"x", false, false, false, "Station X: kon niet worden benaderd: "},
      {nieuw, true, false, false, "Het opslaggebied (" + nieuw + ") bestaat niet"},
      {tmp.path().string(), true, false, true, ""},
      {tmp.path().string() + "/", true, true, true, ""},
      {tmp.file("bestand/map"), false, false, false,
       "De map " + tmp.file("bestand/map") + " kan niet worden gebruikt: Onder de naam " + tmp.file("bestand") +
           " staat een bestand (eigenaar: " + testaccounts::EigenNaam() + ") en geen map; er is niets gemaakt."},
  };
  for (const auto& g : gevallen) {
    std::string melding = "oud";
    EXPECT_EQ(wtAlg32::OKdir(g.pad, melding, g.moetBestaan, g.testSchrijven ? &termijn : nullptr), g.resultaat) << g.pad;
    EXPECT_EQ(melding, g.melding) << g.pad;
  }
  EXPECT_FALSE(fs::exists(nieuw));  // "bestaat niet" creates nothing

  std::string melding;
  EXPECT_TRUE(wtAlg32::OKdir(nieuw, melding, false, nullptr));  // created and accepted
  EXPECT_TRUE(fs::is_directory(nieuw));
  EXPECT_TRUE(wtAlg32::OKdir(tmp.file("ander/nieuw"), melding, false, &termijn));
  EXPECT_TRUE(fs::is_empty(tmp.file("ander/nieuw")));
  EXPECT_FALSE(wtAlg32::OKdir(tmp.file("bestand/map"), melding, false, &termijn));
  EXPECT_EQ(melding.rfind("De map " + tmp.file("bestand/map") + " kan niet worden gebruikt: ", 0), 0u) << melding;
}

// An area that must exist but has a file under its name, or under a
// folder on the way, says so with the file and its owner behind the
// opening words: the user cannot tell that from a folder that is missing.
// The area is named once (a file on the way by its own name). A folder
// that is simply missing keeps the bare words; nothing is made. A folder
// of the sending module's own is called what it is.
TEST(OKdirTest, AFileInPlaceOfTheAreaIsNamedWithItsOwner) {
  TTermijn termijn;
  XdgOmgeving omg;
  TempDir tmp;
  XdgOmgeving::schrijf(tmp.file("bestand"), "x");
  XdgOmgeving::schrijf(tmp.file("collega"), "x");
  TOvergeslagenRijen overgeslagen;
  const bool collega =
      TestAccountsActive() &&
      ::chown(tmp.file("collega").c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.gid) == 0;
  const std::string ik = testaccounts::EigenNaam();
  struct Geval {
    const char* waarom;
    std::string pad;
    bool schrijfTest;
    std::string melding;
    std::string wat = "Het opslaggebied";
  };
  std::vector<Geval> gevallen = {
      {"the user's own file under the area's name", tmp.file("bestand"), false,
       "Het opslaggebied (" + tmp.file("bestand") + ") bestaat niet: onder die naam staat een bestand (eigenaar: " +
           ik + ") en geen map; er is niets gemaakt."},
      {"the same, asked with the write test and a trailing slash", tmp.file("bestand") + "/", true,
       "Het opslaggebied (" + tmp.file("bestand") + "/) bestaat niet: onder die naam staat een bestand (eigenaar: " +
           ik + ") en geen map; er is niets gemaakt."},
      {"a file on the way to the area", tmp.file("bestand/map"), false,
       "Het opslaggebied (" + tmp.file("bestand/map") + ") bestaat niet: Onder de naam " + tmp.file("bestand") +
           " staat een bestand (eigenaar: " + ik + ") en geen map; er is niets gemaakt."},
      {"a folder that is missing: the bare words", tmp.file("nieuw/map"), false,
       "Het opslaggebied (" + tmp.file("nieuw/map") + ") bestaat niet"},
      {"the module's own folder, a file under its name", tmp.file("bestand"), false,
       "De statusmap van Telvaro (" + tmp.file("bestand") +
           ") bestaat niet: onder die naam staat een bestand (eigenaar: " + ik + ") en geen map; er is niets gemaakt.",
       "De statusmap van Telvaro"},
      {"the module's own folder, not given", "", false, "De statusmap van Telvaro is niet opgegeven",
       "De statusmap van Telvaro"},
  };
  if (collega)
    gevallen.push_back({"a colleague's file under the area's name", tmp.file("collega"), false,
                        "Het opslaggebied (" + tmp.file("collega") +
                            ") bestaat niet: onder die naam staat een bestand (eigenaar: bxcollega) en geen map; er is niets gemaakt."});
  else
    overgeslagen.Rij("a colleague's file under the area's name",
                     TestAccountsActive() ? "the file could not be handed to bxcollega" : TestAccountsWhyNot());
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::string melding = "oud";
    EXPECT_FALSE(wtAlg32::OKdir(g.pad, melding, true, g.schrijfTest ? &termijn : nullptr, g.wat));
    EXPECT_EQ(melding, g.melding);
  }
  // Under a heading, the area by its name once: on a line of its own only
  // where the reason does not name it.
  EXPECT_EQ(wtAlg32::GebiedMelding("Kop:", tmp.file("bestand"), "Het opslaggebied (" + tmp.file("bestand") + ") bestaat niet"),
            "Kop:\r\nHet opslaggebied (" + tmp.file("bestand") + ") bestaat niet");
  EXPECT_EQ(wtAlg32::GebiedMelding("Kop:", tmp.file("bestand"), "Station / kon niet worden benaderd: "),
            "Kop:\r\n" + tmp.file("bestand") + "\r\nStation / kon niet worden benaderd: ");
  EXPECT_EQ(wtAlg32::GebiedMelding("Kop:", "", "Het opslaggebied is niet opgegeven"),
            "Kop:\r\nHet opslaggebied is niet opgegeven");
  EXPECT_FALSE(fs::exists(tmp.file("nieuw")));
  EXPECT_EQ(XdgOmgeving::lees(tmp.file("bestand")), "x");
}

// A storage area a colleague made in the office folder (2775, the office's
// group) passes the check as it stands, with and without the write test,
// and what is made below it is the office group's; a colleague's link in
// its place is refused by name and nothing is made where it leads. As the
// ordinary user, in a forked child.
TEST(OKdirTest, AColleaguesAreaIsTheOfficesAndAColleaguesLinkIsRefused) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can set the scene for the ordinary user: " << WhyNoRootPowers();
  namespace k = koppelingen;
  k::Scene s(02775);
  const fs::path gebied = s.kantoor / "Erfbelasting";
  k::Map(gebied, k::kCollega, k::kKantoorGroep, 02775);
  k::Koppeling(s.kantoor / "Koppeling", s.thuis / "nieuw", k::kCollega);
  const TKindUitkomst kind = InKind(
      [&] {
        TTermijn termijn;
        std::string uit;
        for (const fs::path& p : {gebied, gebied / "Teksten", s.kantoor / "Koppeling" / "Teksten"})
          for (TTermijn* schrijfTest : {static_cast<TTermijn*>(nullptr), &termijn}) {
            std::string melding;
            uit += wtAlg32::OKdir(p.string() + "/", melding, false, schrijfTest) ? "W" : "R" + melding;
            uit += "\n";
          }
        return uit;
      },
      20, true);
  ASSERT_TRUE(kind.beeindigd);
  const std::string koppeling = (s.kantoor / "Koppeling").string();
  const std::string geweigerd = "RDe koppeling (symbolische link) " + koppeling +
                                " (eigenaar: nummer 4242) wordt niet gevolgd: een andere gebruiker kan die daar hebben "
                                "neergezet of vervangen. Er is niets gemaakt of gewijzigd. Verwijder de koppeling of "
                                "kies een andere naam.\n";
  EXPECT_EQ(kind.tekst, "W\nW\nW\nW\n" + geweigerd + geweigerd);
  struct stat st {};
  ASSERT_EQ(::stat((gebied / "Teksten").c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, k::kKantoorGroep);
  EXPECT_EQ(st.st_mode & 07777, 02770u);
  EXPECT_FALSE(fs::exists(s.thuis / "nieuw"));
  EXPECT_TRUE(fs::is_empty(gebied / "Teksten")) << "the write test leaves nothing behind";
}

TEST(OpslaggebiedTest, ExistsWithoutCreating) {
  TTermijn termijn;
  TempDir tmp;
  EXPECT_TRUE(wtAlg32::OpslaggebiedBestaat(tmp.path().string()));
  EXPECT_FALSE(wtAlg32::OpslaggebiedBestaat(tmp.file("nieuw")));
  EXPECT_FALSE(fs::exists(tmp.file("nieuw")));
  EXPECT_TRUE(wtAlg32::OpslaggebiedBeschrijfbaar(tmp.file("nieuw"), termijn));  // the write test makes it
  EXPECT_FALSE(wtAlg32::OpslaggebiedBestaat(""));
  EXPECT_EQ(wtAlg32::GeldigeDirMetSlash(tmp.path().string()), tmp.path().string() + "/");
  EXPECT_EQ(wtAlg32::GeldigeDirMetSlash(tmp.path().string() + "/"), tmp.path().string() + "/");
  EXPECT_EQ(wtAlg32::GeldigeDirMetSlash(tmp.file("weg")), "");
  EXPECT_TRUE(wtAlg32::IsGeldigeSchijf(tmp.path().string()));
  EXPECT_FALSE(wtAlg32::IsGeldigeSchijf("g"));
  EXPECT_TRUE(wtAlg32::IsLokaleSchijf(tmp.path().string()));
  EXPECT_TRUE(wtAlg32::ProgrammaOpLokaleSchijf());
}

TEST(PathFormTest, NetworkAndDisplayForms) {
  TempDir tmp;
  struct Geval {
    std::string pad, unc;
  } gevallen[] = {
      {"  /data/aangiften/ \t", "/data/aangiften/"},
      {"//server/share/data/", "//server/share/data/"},
      {"1:", "1:"},
      {"g", "g"},
      {"", ""},
  };
  for (const auto& g : gevallen) EXPECT_EQ(wtAlg32::ZetOmNaarUNC(g.pad), g.unc) << g.pad;
  EXPECT_EQ(wtAlg32::UNCZonderSlash("/data/aangiften/"), "/data/aangiften");
  EXPECT_EQ(wtAlg32::UNCZonderSlash("/"), "/");

  EXPECT_EQ(wtAlg32::DisplayPath(tmp.path().string()), tmp.path().string());
  EXPECT_EQ(wtAlg32::DisplayPath("c:/temp"), "C:/temp");  // a Windows drive is only upper-cased
  EXPECT_EQ(wtAlg32::DisplayPath(tmp.file("weg")), tmp.file("weg"));
  wtAlg32::ZetPadNotatieModus(2);
  EXPECT_EQ(wtAlg32::DisplayPath(tmp.path().string()), tmp.path().string());
  wtAlg32::ZetPadNotatieModus(1);
}

TEST(PathFormTest, SameFolder) {
  TempDir tmp;
  fs::create_directories(tmp.file("Data"));
  fs::create_directories(tmp.file("data"));
  fs::create_directory_symlink(tmp.file("Data"), tmp.file("koppeling"));
  const std::string d = tmp.file("Data");
  EXPECT_TRUE(wtAlg32::IsZelfdePad(d + "/", d));
  EXPECT_TRUE(wtAlg32::IsZelfdePad(" " + d, tmp.file("x/../Data/")));
  EXPECT_TRUE(wtAlg32::IsZelfdePad(d, tmp.file("koppeling")));
  EXPECT_FALSE(wtAlg32::IsZelfdePad(d, tmp.file("data")));  // case counts here
  EXPECT_FALSE(wtAlg32::IsZelfdePad("", ""));
  EXPECT_FALSE(wtAlg32::IsZelfdePad(d, ""));
  EXPECT_FALSE(wtAlg32::IsZelfdeBestand(tmp.file("a.E21A"), tmp.file("A.E21A")));
  EXPECT_TRUE(wtAlg32::IsZelfdeBestand(tmp.file("a.E21A"), tmp.file("./a.E21A")));
}

TEST(PathFormTest, CurrentFolder) {
  TempDir tmp;
  const auto oud = fs::current_path();
  fs::current_path(tmp.path());
  EXPECT_EQ(wtAlg32::HuidigeDirectory(), fs::canonical(tmp.path()).string());
  fs::current_path(oud);
}

}  // namespace

namespace {

// The office data area and the sending areas, checked as each use asks
// (must exist, with and without the write test; made where missing), for
// an area in a colleague's folder that no longer lets the user in: named as
// the user reached it, with the folder that refuses, its owner and whom to
// ask; "bestaat niet" only for an area that is gone. While the colleague
// lets the user in, every check passes. As the user (bxgebruiker), in a
// forked child.
TEST(OKdirTest, AnAreaThatKeepsTheUserOutIsNamedWithTheFolderThatRefuses) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Vraag {
    const char* wat;
    bool moetBestaan, schrijfTest;
  };
  const Vraag vragen[] = {
      {"must exist", true, false},
      {"must exist, with the write test", true, true},
      {"made where missing", false, false},
  };
  TOvergeslagenRijen overgeslagen;
  for (const geweigerdemap::Geval& g : geweigerdemap::AlleGevallen()) {
    SCOPED_TRACE(g.waarom);
    const geweigerdemap::Scene s(g);
    if (!s.nietHier.empty()) {
      overgeslagen.Rij(g.waarom, s.nietHier);
      continue;
    }
    const auto vraag = [&](const Vraag& v) {
      return s.AlsGebruiker([&]() -> std::string {
        TTermijn termijn;
        std::string melding;
        if (wtAlg32::OKdir(s.pad, melding, v.moetBestaan, v.schrijfTest ? &termijn : nullptr)) return "W";
        return std::string(wtAlg32::OpslaggebiedBestaat(s.pad) ? "bestaat " : "") + melding;
      });
    };
    const std::string gedeeld = vraag(vragen[0]);
    if (gedeeld.rfind("SKIP:", 0) == 0) {
      overgeslagen.Rij(g.waarom, gedeeld.substr(5));
      continue;
    }
    for (const Vraag& v : vragen) EXPECT_EQ(vraag(v), "W") << v.wat << ": while shared";
    s.Weiger();
    for (const Vraag& v : vragen) {
      SCOPED_TRACE(v.wat);
      // A missing area is made where the use makes it: no refusal to word.
      if (g.hoe == geweigerdemap::Hoe::Ontbreekt && !v.moetBestaan) continue;
      const std::string tekst = vraag(v);
      EXPECT_EQ(geweigerdemap::Toets(s, tekst), "");
      if (g.hoe == geweigerdemap::Hoe::Ontbreekt) {
        EXPECT_EQ(tekst, "Het opslaggebied (" + s.pad + ") bestaat niet");
      }
    }
  }
}

}  // namespace

namespace {

// An area the user may see but no longer enter (its ACL entry for the user
// removed, the folder above still open): no usable area, so the office
// data's command says why and offers the chooser instead of opening a
// dialog that cannot read; the check names the area and its owner. As the
// user (bxgebruiker), in a forked child.
TEST(OpslaggebiedTest, AnAreaTheUserMaySeeButNotEnterIsNoUsableArea) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  openForOtherUsers(tmp.path());
  const fs::path gebied = fs::canonical(tmp.path()) / "Erfbelasting";
  fs::create_directories(gebied);
  ASSERT_EQ(::chown(gebied.c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.gid), 0);
  ASSERT_EQ(::chmod(gebied.c_str(), 0700), 0);
  const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [&] {
    std::string melding;
    const bool bruikbaar = wtAlg32::OpslaggebiedBestaat(gebied.string());
    (void)wtAlg32::OKdir(gebied.string(), melding, true, nullptr);
    return std::string(bruikbaar ? "bruikbaar" : "niet bruikbaar") + "|" + wtAlg32::GeldigeDirMetSlash(gebied.string()) +
           "|" + melding;
  });
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  EXPECT_EQ(kind.tekst.rfind("niet bruikbaar||De map " + gebied.string() + " bestaat, maar deze gebruiker (bxgebruiker) "
                             "mag er niet in (eigenaar: bxcollega",
                             0),
            0u)
      << kind.tekst;
}

}  // namespace
