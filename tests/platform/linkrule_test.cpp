// The program's one rule for links, as the writer and the folder maker take
// it: a link is followed only where it is the user's own set-up (the
// user's, in a folder no one else may write in, or the user's in a sticky
// folder); a colleague's link in an office folder (2775) or a shared
// temporary folder (1777) is refused before anything is made, named with
// its owner, and its target stays as it was. Private folders are the
// user's own; a new shared folder is the office group's. Acted in by the
// ordinary user in a forked child; the scenes are set up as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/privatefolder.h"
#include "acl.h"
#include "als_gebruiker.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/rootmacht.h"

namespace {

namespace fs = std::filesystem;
using namespace koppelingen;

// The ways a caller reaches the writer by path, and the two ways of
// resolving it (by the kernel's openat2 where there is no link, or part by
// part as on a kernel without it).
enum class KoppelWeg { Heel, InDelen };
struct KoppelManier {
  const char* waarom;
  KoppelWeg weg;
  bool zonderOpenat2;
};
const KoppelManier kKoppelManieren[] = {
    {"whole, openat2 where the kernel has it", KoppelWeg::Heel, false},
    {"in parts, part by part as without openat2", KoppelWeg::InDelen, true},
};

// "W" when written, else "R" + what() + "\x01" + reason().
std::string SchrijfLangsKoppeling(const KoppelManier& m, const std::string& pad, const std::string& bytes) {
  platform::test_hooks::disableOpenat2(m.zonderOpenat2);
  try {
    if (m.weg == KoppelWeg::Heel) {
      platform::writeFileAtomic(pad, bytes, -1, 0600);
    } else {
      platform::AtomicFileWriter w(pad, -1, 0600);
      w.write(bytes.substr(0, 3));
      w.write(bytes.substr(3));
      w.commit();
    }
    return "W";
  } catch (const platform::EFileWrite& e) {
    return std::string("R") + e.what() + "\x01" + e.reason();
  }
}

TEST(LinkRule, AColleaguesLinkInPlaceOfTheFileIsRefusedNamedAndItsTargetKept) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can give a link to a colleague: " << WhyNoRootPowers();
  struct Geval {
    const char* waarom;
    mode_t kantoorModus;
    bool naarCollega;  // the link points into the colleague's folder, else to the user's private file
  };
  const Geval gevallen[] = {
      {"a group folder (2775), to the user's private file", 02775, false},
      {"a group folder (2775), into the colleague's folder", 02775, true},
      {"a sticky folder (1777), to the user's private file", 01777, false},
  };
  for (const Geval& g : gevallen) {
    for (const KoppelManier& m : kKoppelManieren) {
      SCOPED_TRACE(std::string(g.waarom) + ", " + m.waarom);
      Scene s(g.kantoorModus);
      const fs::path doel = g.naarCollega ? s.collegaMap / "Jansen.E21A" : s.geheim;
      const fs::path link = s.kantoor / "Jansen.E21A";
      Koppeling(link, doel, kCollega);
      const TKindUitkomst kind = InKind([&] { return SchrijfLangsKoppeling(m, link.string(), "de aangifte"); }, 20, true);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      const std::string tekst =
          "De koppeling (symbolische link) " + link.string() + " (eigenaar: " + kCollegaNaam +
          ") wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of vervangen. Er is niets "
          "gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam.";
      EXPECT_EQ(kind.tekst, "R" + tekst + "\x01" + "Deze koppeling (symbolische link) (eigenaar: " + kCollegaNaam +
                                ") wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of "
                                "vervangen. Er is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een "
                                "andere naam.");
      EXPECT_TRUE(IsKoppelingNaar(link, doel));
      EXPECT_EQ(Lees(s.geheim), "geheim van de gebruiker");
      EXPECT_FALSE(fs::exists(s.collegaMap / "Jansen.E21A"));
      EXPECT_EQ(Ingangen(s.kantoor), 1u) << "something was made in the office folder";
      EXPECT_EQ(Ingangen(s.thuis), 1u) << "something was made in the user's home";
      EXPECT_EQ(Ingangen(s.collegaMap), 0u) << "something was made in the colleague's folder";
    }
  }
}

TEST(LinkRule, TheUsersOwnLinkIsFollowedWhereNoOneElseCanPutOrReplaceIt) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can set the scene for the ordinary user: " << WhyNoRootPowers();
  struct Geval {
    const char* waarom;
    bool inThuis;     // the link lies in the user's home (0700), else in the office folder
    mode_t kantoorModus;
    uid_t eigenaar;   // the link's
    bool gevolgd;
  };
  const Geval gevallen[] = {
      {"the user's link in the user's own home", true, 02775, kGebruiker, true},
      {"root's link in the user's own home", true, 02775, 0, true},
      {"the user's link in a sticky folder: no one else may replace it", false, 01777, kGebruiker, true},
      {"the user's link in a group folder: a colleague may replace it", false, 02775, kGebruiker, false},
      {"root's link in a sticky folder: the rule asks for the user's own there", false, 01777, 0, false},
  };
  for (const Geval& g : gevallen) {
    for (const KoppelManier& m : kKoppelManieren) {
      SCOPED_TRACE(std::string(g.waarom) + ", " + m.waarom);
      Scene s(g.kantoorModus);
      const fs::path data = s.thuis / "data";
      Map(data, kGebruiker, kGebruikerGroep, 0700);
      const fs::path echt = data / "Jansen.E21A";
      Schrijf(echt, "oud");
      (void)::chown(echt.c_str(), kGebruiker, kGebruikerGroep);
      const fs::path link = (g.inThuis ? s.thuis : s.kantoor) / "Jansen.E21A";
      Koppeling(link, echt, g.eigenaar);
      const TKindUitkomst kind = InKind([&] { return SchrijfLangsKoppeling(m, link.string(), "de nieuwe aangifte"); }, 20, true);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      EXPECT_TRUE(IsKoppelingNaar(link, echt)) << "the link was replaced";
      if (g.gevolgd) {
        EXPECT_EQ(kind.tekst, "W");
        EXPECT_EQ(Lees(echt), "de nieuwe aangifte");
      } else {
        EXPECT_EQ(kind.tekst.rfind("RDe koppeling (symbolische link) " + link.string() + " (eigenaar: ", 0), 0u)
            << kind.tekst;
        EXPECT_EQ(Lees(echt), "oud");
      }
      EXPECT_EQ(Ingangen(data), 1u) << "a temporary file was left";
    }
  }
}

// The same rule as a real user of this machine meets it, one whose own
// group has no other member (a user private group), with folders as the
// usergroups umask makes them (0775): the user's own link there is the
// user's own set-up, followed by the writer and by the private folder's
// maker; where someone else may write in the folder that holds the link
// (another owner, a group with someone else in it, an ACL entry, a group
// the user database cannot tell about) or the link is another's, it is
// refused, named with its owner, and nothing is made.
TEST(LinkRule, TheUsersOwnLinkInAFolderOfTheirPrivateGroupIsFollowedAndOthersStayRefused) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  // The outsider: its own group is its only group, and no one else is in it.
  const TGebruiker& gebruiker = testaccounts::kBuiten;
  const uid_t u = gebruiker.uid;
  const gid_t eigen = gebruiker.gid;
  const std::string naam = "bxbuiten";
  TempDir probeer;
  const bool metAcl = acl::Ondersteund(probeer.path().string());
  using acl::Regel;
  constexpr gid_t kOnbekend = 4243;  // no entry in the group list
  const std::string onbekendeGroep = " Wie er lid is van de groep nummer 4243, die mag schrijven in de map waarin "
                                     "deze staat, kon niet worden nagegaan; die groep telt daarom als andere "
                                     "gebruikers.";
  // Who else may write in the folder that holds the link, as the refusal
  // names it: bxusers lists no one, it is the own group of bxlid1 and bxlid2.
  const std::string usersLid =
      " In de map waarin deze staat mag de groep bxusers schrijven, waarin ook gebruiker bxlid1 zit.";
  const std::string aclCollega = " In de map waarin deze staat mag gebruiker nummer 4242 via een ACL-regel schrijven.";
  const std::string vanCollega = " De map waarin deze staat is van gebruiker nummer 4242.";
  struct Geval {
    std::string waarom;
    uid_t mapEigenaar;
    gid_t mapGroep;
    mode_t mapModus;
    std::vector<Regel> regels;  // the folder's ACL; empty: none
    uid_t koppelingEigenaar;
    bool gevolgd;
    std::string extra;          // who else may write there, after "... vervangen."
    bool overslaan = false;
  };
  const std::vector<Geval> gevallen = {
      {"the user's link in the user's 0775 folder of the private group", u, eigen, 0775, {}, u, true, ""},
      {"the user's link in the user's 2775 folder of the private group", u, eigen, 02775, {}, u, true, ""},
      {"the user's link in a sticky folder of root's", 0, 0, 01777, {}, u, true, ""},
      {"the user's link in the user's 0775 folder whose group is others' own group too", u, testaccounts::kUsers, 0775,
       {}, u, false, usersLid},
      {"the user's link in the user's 0775 folder, an ACL entry lets a colleague write", u, eigen, 0775,
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kCollega}, {acl::EigenGroep, 5}, {acl::Masker, 7}, {acl::Anderen, 5}},
       u, false, aclCollega, !metAcl},
      {"the user's link in the user's 0775 folder of a group the database does not know", u, kOnbekend, 0775, {}, u,
       false, onbekendeGroep},
      {"a colleague's link in the user's 0755 folder", u, eigen, 0755, {}, kCollega, false, ""},
      {"the user's link in a colleague's 0755 folder", kCollega, kCollega, 0755, {}, u, false, vanCollega},
      {"the user's link in a colleague's sticky folder", kCollega, kCollega, 01777, {}, u, false, vanCollega},
      {"a colleague's link in an office folder (2775)", 0, testaccounts::kKantoor, 02775, {}, kCollega, false, ""},
      {"a colleague's link in a sticky folder of root's (1777)", 0, 0, 01777, {}, kCollega, false, ""},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    if (g.overslaan) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    SCOPED_TRACE(g.waarom);
    TempDir dir;
    openForOtherUsers(dir.path());
    const fs::path plek = dir.path() / "plek", doel = dir.path() / "doel";
    Map(doel, u, eigen, 0700);
    Map(plek, g.mapEigenaar, g.mapGroep, g.mapModus);
    if (!g.regels.empty()) {
      ASSERT_EQ(acl::Zet(plek.string(), g.regels), 0);
    }
    const fs::path link = plek / "aangiften";
    Koppeling(link, doel, g.koppelingEigenaar);
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
      std::string uit;
      for (const KoppelManier& m : kKoppelManieren)
        uit += SchrijfLangsKoppeling(m, (link / (std::string("Jansen-") + (m.zonderOpenat2 ? "2" : "1") + ".E21A")).string(),
                                     "de aangifte") + "|";
      platform::test_hooks::disableOpenat2(false);
      platform::PathRefusal waarom;
      uit += platform::makePrivateFolder((link / "Morvane" / "Instellingen").string(), &waarom)
                 ? "W"
                 : "R" + platform::pathRefusalText(waarom);
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    if (g.gevolgd) {
      EXPECT_EQ(kind.tekst, "W|W|W");
      EXPECT_EQ(Lees(doel / "Jansen-1.E21A"), "de aangifte");
      EXPECT_EQ(Lees(doel / "Jansen-2.E21A"), "de aangifte");
      struct stat st {};
      ASSERT_EQ(::lstat((doel / "Morvane" / "Instellingen").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0700u);
      EXPECT_EQ(st.st_uid, u);
    } else {
      const std::string eigenaar = g.koppelingEigenaar == u ? naam : kCollegaNaam;
      const std::string tekst = "De koppeling (symbolische link) " + link.string() + " (eigenaar: " + eigenaar +
                                ") wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of "
                                "vervangen." + g.extra + " Er is niets gemaakt of gewijzigd. Verwijder de koppeling "
                                "of kies een andere naam.";
      // The writer names the link on the way by its own path too: it is
      // not the file the box names.
      const std::string schrijver = "R" + tekst + "\x01" + tekst;
      EXPECT_EQ(kind.tekst, schrijver + "|" + schrijver + "|R" + tekst);
      EXPECT_EQ(Ingangen(doel), 0u) << "something was made through the link";
    }
    EXPECT_TRUE(IsKoppelingNaar(link, doel)) << "the link was replaced";
    EXPECT_EQ(Ingangen(plek), 1u) << "something was made beside the link";
  }
}

// The writer in a folder the caller opened (the sending area's) follows no
// link under the name: it is refused in the rule's words, named by the
// path the caller shows and with its owner, and what it points at is kept.
TEST(LinkRule, TheWriterInAnOpenedFolderNamesALinkUnderTheNameByItsShownPath) {
  TempDir dir;
  const fs::path doel = dir.path() / "echt.txt";
  Schrijf(doel, "oud");
  const fs::path link = dir.path() / "Jansen.E21A";
  fs::create_symlink(doel, link);
  const int map = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(map, 0);
  std::string tekst = "W";
  try {
    platform::writeFileAtomicAt(map, "Jansen.E21A", "/kantoor/Verzenden/Jansen.E21A", "nieuw", -1, 0600);
  } catch (const platform::EFileWrite& e) {
    tekst = std::string(e.what()) + "\x01" + e.reason();
  }
  ::close(map);
  const std::string eigenaar = platform::ownerName(::geteuid());
  EXPECT_EQ(tekst, "De koppeling (symbolische link) /kantoor/Verzenden/Jansen.E21A (eigenaar: " + eigenaar +
                       ") wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of vervangen. Er is "
                       "niets gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam.\x01"
                       "Deze koppeling (symbolische link) (eigenaar: " + eigenaar +
                       ") wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of vervangen. Er is "
                       "niets gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam.");
  EXPECT_EQ(Lees(doel), "oud");
  EXPECT_TRUE(IsKoppelingNaar(link, doel));
  EXPECT_EQ(Ingangen(dir.path()), 2u) << "a temporary file was left";
}

// A link on the way to the file, in place of a folder, takes the same rule:
// a colleague's link in the office folder in place of the returns' folder.
// A link the user's own set-up (in the home) on the way is followed.
TEST(LinkRule, ALinkOnTheWayTakesTheSameRule) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can give a link to a colleague: " << WhyNoRootPowers();
  for (const KoppelManier& m : kKoppelManieren) {
    SCOPED_TRACE(m.waarom);
    Scene s(02775);
    const fs::path aangiften = s.thuis / "aangiften";
    Map(aangiften, kGebruiker, kGebruikerGroep, 0700);
    Koppeling(s.kantoor / "Aangiften", aangiften, kCollega);
    Koppeling(s.thuis / "snel", aangiften, kGebruiker);
    const TKindUitkomst kind = InKind(
        [&] {
          return SchrijfLangsKoppeling(m, (s.kantoor / "Aangiften" / "Jansen.E21A").string(), "via de collega") + "|" +
                 SchrijfLangsKoppeling(m, (s.thuis / "snel" / "Pietersen.E21A").string(), "via de eigen koppeling");
        },
        20, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_NE(kind.tekst.find("RDe koppeling (symbolische link) " + (s.kantoor / "Aangiften").string() +
                              " (eigenaar: " + kCollegaNaam + ")"),
              std::string::npos)
        << kind.tekst;
    EXPECT_TRUE(kind.tekst.ends_with("|W")) << kind.tekst;
    EXPECT_FALSE(fs::exists(aangiften / "Jansen.E21A"));
    EXPECT_EQ(Lees(aangiften / "Pietersen.E21A"), "via de eigen koppeling");
  }
}

// The writer works in the folder it reached: a colleague who swaps that
// folder for a link of theirs after the writer began (between its look and
// its rename) does not get the file; it lands in the folder as reached.
TEST(LinkRule, AFolderSwappedForALinkAfterTheWriterBeganKeepsTheFile) {
  for (const bool zonderOpenat2 : {false, true}) {
    SCOPED_TRACE(zonderOpenat2 ? "part by part" : "openat2");
    TempDir dir;
    const fs::path map = dir.path() / "Aangiften", weg = dir.path() / "Aangiften.weg", ander = dir.path() / "ander";
    fs::create_directories(map);
    fs::create_directories(ander);
    platform::test_hooks::disableOpenat2(zonderOpenat2);
    {
      platform::AtomicFileWriter w((map / "Jansen.E21A").string(), -1, 0600);
      w.write("de aangifte");
      fs::rename(map, weg);
      fs::create_directory_symlink(ander, map);
      w.commit();
    }
    platform::test_hooks::disableOpenat2(false);
    EXPECT_EQ(Lees(weg / "Jansen.E21A"), "de aangifte");
    EXPECT_EQ(Ingangen(ander), 0u) << "written through the link";
  }
}

// The folder maker takes the same rule, and a private folder is the user's
// own: a colleague's link or folder where the settings or the documents
// folder belongs is refused and named, and nothing is made through it.
TEST(LinkRule, APrivateFolderIsTheUsersOwn) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own office group (root)";
  struct Geval {
    const char* waarom;
    bool koppeling;  // the colleague's link to their 2777 folder, else their own 2777 folder in its place
    const char* sub; // what the program makes below it
  };
  const Geval gevallen[] = {
      {"a colleague's link in place of the program's folder", true, "Instellingen"},
      {"a colleague's folder in place of the program's folder", false, "Instellingen"},
      {"a colleague's link in place of the documents folder, nothing below it", true, ""},
      {"a colleague's folder in place of the documents folder, nothing below it", false, ""},
  };
  for (const Geval& g : gevallen) {
    for (const bool alleenOpenen : {false, true}) {
      SCOPED_TRACE(std::string(g.waarom) + (alleenOpenen ? ", opened" : ", made"));
      Scene s(02775);
      // The office folder of the office group, which holds others.
      ASSERT_TRUE(testaccounts::DeelMetKantoor(s.kantoor.string()));
      const fs::path plek = s.kantoor / "Morvane";
      if (g.koppeling)
        Koppeling(plek, s.collegaMap, kCollega);
      else
        Map(plek, kCollega, kCollega, 02777);
      const fs::path pad = *g.sub ? plek / g.sub : plek;
      const TKindUitkomst kind = InKind(
          [&] {
            platform::PathRefusal waarom;
            bool gelukt;
            if (alleenOpenen) {
              const int fd = platform::openOwnFolder(pad.string(), &waarom);
              gelukt = fd >= 0;
              if (fd >= 0) ::close(fd);
            } else {
              gelukt = platform::makePrivateFolder(pad.string(), &waarom);
            }
            const bool geweigerd = errno == platform::kPathRefused;
            return std::string(gelukt ? "W" : "R") + (geweigerd ? "E" : "-") + platform::pathRefusalText(waarom);
          },
          20, true);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      // A colleague's folder on the way is refused for who else may write
      // in the office folder that holds it; the private folder itself for
      // being another's.
      const std::string wieNog =
          *g.sub ? " In de map waarin deze staat mag de groep bxkantoor schrijven, waarin ook gebruiker bxgebruiker zit."
                 : std::string();
      const std::string verwacht =
          g.koppeling ? "REDe koppeling (symbolische link) " + plek.string() + " (eigenaar: " + kCollegaNaam +
                            ") wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of vervangen. "
                            "Er is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam."
                      : "REDe map " + plek.string() + " is van een andere gebruiker (" + kCollegaNaam +
                            ") en wordt niet als eigen map van deze gebruiker gebruikt; er is niets in gemaakt of "
                            "gewijzigd." + wieNog + " Verwijder of hernoem de map, of kies een andere plaats.";
      EXPECT_EQ(kind.tekst, verwacht);
      EXPECT_NE(kind.tekst.find(plek.string()), std::string::npos);
      EXPECT_NE(kind.tekst.find(kCollegaNaam), std::string::npos);
      EXPECT_EQ(Ingangen(s.collegaMap), 0u) << "made in the colleague's folder";
      if (!g.koppeling) {
        EXPECT_EQ(Ingangen(plek), 0u) << "made in the colleague's folder";
      }
    }
  }
}

// The user's own folders above the private one (a home, a folder the user
// set in XDG_DATA_HOME, a link the user made in the home) still work, and
// an office folder of root's on the way is no other user's.
TEST(LinkRule, ThePrivateFoldersInTheUsersOwnPlacesAreMade) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can set the scene for the ordinary user: " << WhyNoRootPowers();
  Scene s(02775);
  const fs::path elders = s.thuis / "echt";
  Map(elders, kGebruiker, kGebruikerGroep, 0700);
  Koppeling(s.thuis / "gegevens", elders, kGebruiker);
  const TKindUitkomst kind = InKind(
      [&] {
        platform::PathRefusal waarom;
        std::string uit;
        for (const fs::path& p : {s.thuis / "gegevens" / "Morvane" / "Instellingen", s.kantoor / "Morvane" / "2021"})
          uit += platform::makePrivateFolder(p.string(), &waarom) ? "W" : "R" + platform::pathRefusalText(waarom);
        return uit;
      },
      20, true);
  ASSERT_TRUE(kind.beeindigd) << kind.tekst;
  EXPECT_EQ(kind.tekst, "WW");
  struct stat st {};
  ASSERT_EQ(::lstat((elders / "Morvane" / "Instellingen").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, kGebruiker);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_TRUE(fs::is_symlink(s.thuis / "gegevens"));
  ASSERT_EQ(::lstat((s.kantoor / "Morvane" / "2021").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kGebruiker);
}

// A new shared folder (the sending area's) in an office folder without the
// set-group-id bit gets the office's group when the maker is a member of
// it, so that another member gets in; else it is made private.
TEST(LinkRule, ANewSharedFolderIsTheOfficeGroupsWhateverTheSetGroupIdBit) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  const gid_t kKantoor = testaccounts::kKantoor;
  struct Geval {
    const char* waarom;
    mode_t modus;
    const TGebruiker& maker;
    gid_t groep;
    mode_t verwacht;
  };
  const Geval gevallen[] = {
      {"a group folder without set-group-id, the maker a member", 0775, testaccounts::kGebruiker, kKantoor, 0770},
      {"a group folder with set-group-id, the maker a member", 02775, testaccounts::kGebruiker, kKantoor, 02770},
      {"a folder the maker's group may not write in: private", 0777, testaccounts::kBuiten,
       testaccounts::kBuiten.gid, 0700},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir dir;
    openForOtherUsers(dir.path());
    const fs::path kantoor = dir.path() / "kantoor";
    Map(kantoor, 0, kKantoor, g.modus);
    const fs::path verzenden = kantoor / "Verzenden" / "EDIfact";
    const TKindUitkomst kind = AlsGebruiker(g.maker, [&] {
      return std::string(platform::makeFolders(verzenden.string(), platform::FolderUse::Shared) ? "gemaakt"
                                                                                                 : "niet gemaakt");
    });
    EXPECT_EQ(kind.tekst, "gemaakt");
    for (const fs::path& p : {kantoor / "Verzenden", verzenden}) {
      struct stat st {};
      ASSERT_EQ(::lstat(p.c_str(), &st), 0) << p;
      EXPECT_EQ(st.st_uid, g.maker.uid) << p;
      EXPECT_EQ(st.st_gid, g.groep) << p;
      EXPECT_EQ(st.st_mode & 07777, g.verwacht) << p;
    }
  }
}

}  // namespace
