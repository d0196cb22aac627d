// A storage area is the office's: a colleague's area in the office folder
// (2775, the office's group) is used as it stands when the user may write
// in it, what is made below it is the office group's, and a link another
// user could have put on the way is refused before anything is made. What
// will not work is said naming the folder ("bestaat, maar ..." for one
// that exists). Acted in by the user (bxgebruiker, a member of the office's
// group bxkantoor) in a forked child; the scenes are set up as root.
#include "platform/areafolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <functional>
#include <string>

#include "acl.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/bindmount.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"

namespace {

namespace fs = std::filesystem;
using namespace koppelingen;


// As the user: "W" when the area opened and a file could be made in it,
// else "R" + the failure's text (the folder named as given).
std::string OpenGebiedAlsGebruiker(const fs::path& pad, platform::AreaNeed nodig, bool zonderOpenat2 = false) {
  const TKindUitkomst kind = AlsGebruiker(
      testaccounts::kGebruiker,
      [&] {
        platform::test_hooks::disableOpenat2(zonderOpenat2);
        platform::AreaFailure waarom;
        const int fd = platform::openAreaFolder(pad.string(), true, nodig, &waarom);
        if (fd < 0) return "R" + platform::areaFailureText(waarom, pad.string());
        std::string uit = "W";
        if (nodig == platform::AreaNeed::Write) {
          const int f = ::openat(fd, "Kant2021", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
          if (f < 0) uit = "geen bestand";
          else ::close(f);
        }
        ::close(fd);
        return uit;
      });
  return kind.beeindigd ? kind.tekst : "VASTGELOPEN";
}

std::string GebiedGroepNaam(gid_t gid) {
  const struct group* g = ::getgrgid(gid);
  return g ? g->gr_name : "nummer " + std::to_string(gid);
}

struct stat BekijkGebied(const fs::path& p) {
  struct stat st {};
  (void)::lstat(p.c_str(), &st);
  return st;
}

TEST(AreaFolder, AColleaguesAreaInTheOfficeFolderIsUsedAndWhatIsMadeBelowItIsTheOffices) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  for (const bool zonderOpenat2 : {false, true}) {
    SCOPED_TRACE(zonderOpenat2 ? "part by part" : "openat2 where the kernel has it");
    Scene s(02775);
    ASSERT_TRUE(MetTestaccounts(s));
    const fs::path gebied = s.kantoor / "Erfbelasting";
    Map(gebied, kCollega, testaccounts::kKantoor, 02775);
    EXPECT_EQ(OpenGebiedAlsGebruiker(gebied, platform::AreaNeed::Write, zonderOpenat2), "W");
    EXPECT_EQ(BekijkGebied(gebied / "Kant2021").st_uid, testaccounts::kGebruiker.uid) << "the file is there";
    EXPECT_EQ(BekijkGebied(gebied).st_uid, kCollega) << "the area is left as it was";
    EXPECT_EQ(BekijkGebied(gebied).st_mode & 07777, 02775u);

    // Folders missing below it are made for the office: its group, group
    // may write, the set-group-id bit passed on.
    const fs::path nieuw = gebied / "Teksten" / "2021";
    EXPECT_EQ(OpenGebiedAlsGebruiker(nieuw, platform::AreaNeed::Write, zonderOpenat2), "W");
    for (const fs::path& p : {gebied / "Teksten", nieuw}) {
      const struct stat st = BekijkGebied(p);
      EXPECT_TRUE(S_ISDIR(st.st_mode)) << p;
      EXPECT_EQ(st.st_uid, testaccounts::kGebruiker.uid) << p;
      EXPECT_EQ(st.st_gid, testaccounts::kKantoor) << p;
      EXPECT_EQ(st.st_mode & 07777, 02770u) << p;
    }
  }
  platform::test_hooks::disableOpenat2(false);
}

TEST(AreaFolder, AnAreaTheUserMayNotWriteInIsNamedWithItsOwnerGroupAndRights) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  Scene s(02775);
  ASSERT_TRUE(MetTestaccounts(s));
  const fs::path gebied = s.kantoor / "Erfbelasting";
  Map(gebied, kCollega, testaccounts::kKantoor, 02755);
  EXPECT_EQ(OpenGebiedAlsGebruiker(gebied, platform::AreaNeed::Write),
            "RDe map " + gebied.string() +
                " bestaat, maar deze gebruiker (bxgebruiker) mag er geen bestanden in maken (eigenaar: nummer 4242, groep: "
                "bxkantoor, rechten: 2755). Vraag de eigenaar of de beheerder om rechten, of kies een andere map.");
  EXPECT_EQ(Ingangen(gebied), 0u);
  // Reading the office data needs only the way in.
  EXPECT_EQ(OpenGebiedAlsGebruiker(gebied, platform::AreaNeed::Enter), "W");
  Map(gebied, kCollega, kCollega, 02770);
  EXPECT_EQ(OpenGebiedAlsGebruiker(gebied, platform::AreaNeed::Enter),
            "RDe map " + gebied.string() +
                " bestaat, maar deze gebruiker (bxgebruiker) mag er niet in (eigenaar: nummer 4242, groep: " +
                GebiedGroepNaam(kCollega) +
                ", rechten: 2770): er kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Vraag de eigenaar "
                "(nummer 4242) of de beheerder deze gebruiker toegang tot de map te geven, of kies een andere map.");
  // An area below a folder that no longer lets the user in: that folder is
  // named, with its owner and what to ask, for the office data (the way
  // in) and a write alike.
  const fs::path boven = s.kantoor / "Gesloten";
  Map(boven, kCollega, kCollega, 0700);
  const fs::path binnen = boven / "Erfbelasting";
  Map(binnen, testaccounts::kGebruiker.uid, testaccounts::kKantoor, 02770);
  for (const platform::AreaNeed nodig : {platform::AreaNeed::Enter, platform::AreaNeed::Write}) {
    EXPECT_EQ(OpenGebiedAlsGebruiker(binnen, nodig),
              "RDe map " + binnen.string() + " ligt in de map " + boven.string() +
                  ", en daar mag deze gebruiker (bxgebruiker) niet in (eigenaar: nummer 4242, groep: " +
                  GebiedGroepNaam(kCollega) + ", rechten: 0700): er kunnen daarom geen bestanden in " +
                  binnen.string() +
                  " worden gelezen, gemaakt of vervangen. Vraag de eigenaar (nummer 4242) of de beheerder deze "
                  "gebruiker toegang tot de map " +
                  boven.string() + " te geven, of kies een andere map.");
  }
  // What takes the write away where the rights alone do not say it: the
  // user's own area made read-only, and an ACL whose mask cuts the user's
  // own entry.
  const fs::path eigen = s.kantoor / "Eigen";
  Map(eigen, testaccounts::kGebruiker.uid, testaccounts::kKantoor, 0555);
  EXPECT_EQ(OpenGebiedAlsGebruiker(eigen, platform::AreaNeed::Write),
            "RDe map " + eigen.string() +
                " is van deze gebruiker (bxgebruiker), maar alleen-lezen (rechten: 0555); er kunnen geen bestanden in "
                "worden gemaakt. Pas de rechten van de map aan, of kies een andere map.");
  const fs::path masker = s.kantoor / "Masker";
  Map(masker, kCollega, testaccounts::kKantoor, 02770);
  if (acl::Zet(masker.string(), {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, testaccounts::kGebruiker.uid},
                                 {acl::EigenGroep, 5}, {acl::Masker, 5}, {acl::Anderen, 0}}) != 0)
    GTEST_SKIP() << "row that cannot run here: an ACL whose mask cuts the user's entry (the file system keeps no ACLs)";
  EXPECT_EQ(OpenGebiedAlsGebruiker(masker, platform::AreaNeed::Write),
            "RDe map " + masker.string() +
                " bestaat, maar deze gebruiker (bxgebruiker) mag er geen bestanden in maken (eigenaar: nummer 4242, "
                "groep: bxkantoor, rechten: 2750, met toegangsrechten (ACL)): haar toegangsrechten (ACL) geven deze "
                "gebruiker schrijfrecht, maar het masker van die toegangsrechten neemt dat weg. Vraag de eigenaar of "
                "de beheerder het masker aan te passen, of kies een andere map.");
}

// As the user, after alsRoot (run as root in the child first: "" to go on,
// else why the row cannot run here, returned as "SKIP:<why>"): what
// OpenGebiedAlsGebruiker returns.
std::string OpenGebiedNa(const std::function<std::string()>& alsRoot, const fs::path& pad, platform::AreaNeed nodig) {
  const TGebruiker& wie = testaccounts::kGebruiker;
  const TKindUitkomst kind = InKind([&]() -> std::string {
    if (alsRoot) {
      if (std::string niet = alsRoot(); !niet.empty()) return "SKIP:" + niet;
    }
    if (::setgroups(wie.groepen.size(), wie.groepen.data()) != 0 || ::setgid(wie.gid) != 0 || ::setuid(wie.uid) != 0)
      return "GEEN GEBRUIKER";
    platform::AreaFailure waarom;
    const int fd = platform::openAreaFolder(pad.string(), false, nodig, &waarom);
    if (fd < 0) return "R" + platform::areaFailureText(waarom, pad.string());
    ::close(fd);
    return "W";
  });
  return kind.beeindigd ? kind.tekst : "VASTGELOPEN";
}

// An area the user reaches another way than by its own path, in a
// colleague's folder that shared it with the user by a named entry alone,
// the entry removed since: named as the user named it, and the folder that
// refuses as the way to it reached it, with that folder's owner, group,
// rights and ACL (never the user's link, as if it were root's folder with
// no rights at all): the user's own link, the colleague's folder mounted
// into the user's home, and the user's own relative link through the
// colleague's home that the user may pass but not read (0711). For the
// office data (the way in) and a write alike.
TEST(AreaFolder, AnAreaBehindTheUsersWayIsNamedAsReachedWithTheFolderThatRefuses) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  enum class Weg { Koppeling, Gekoppeld, KoppelingLangsThuis };
  struct Geval {
    const char* waarom;
    Weg weg;
  };
  const Geval gevallen[] = {
      {"the user's own link to the area", Weg::Koppeling},
      {"the colleague's folder mounted into the user's home", Weg::Gekoppeld},
      {"the user's own relative link through the colleague's 0711 home", Weg::KoppelingLangsThuis},
  };
  TOvergeslagenRijen overgeslagen;
  const uid_t collega = testaccounts::kCollega.uid;
  const std::string collegaNaam = "bxcollega", collegaGroep = GebiedGroepNaam(testaccounts::kCollega.gid);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Scene s(02775);
    ASSERT_TRUE(MetTestaccounts(s));
    const bool langsThuis = g.weg == Weg::KoppelingLangsThuis;
    const fs::path collegaThuis = s.dir.path() / "collegathuis";
    if (langsThuis) Map(collegaThuis, collega, testaccounts::kCollega.gid, 0711);
    const fs::path prive = langsThuis ? collegaThuis / "prive" : s.dir.path() / "prive";
    Map(prive, collega, testaccounts::kCollega.gid, 0700);
    if (acl::Zet(prive.string(), {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, testaccounts::kGebruiker.uid},
                                  {acl::EigenGroep, 0}, {acl::Masker, 7}, {acl::Anderen, 0}}) != 0)
      GTEST_SKIP() << "rows that cannot run here: the file system keeps no ACLs";
    const fs::path gebied = prive / "Erfbelasting";
    Map(gebied, collega, testaccounts::kKantoor, 02770);
    fs::path pad, geweigerd = prive;
    std::function<std::string()> alsRoot;
    std::string via;
    if (g.weg == Weg::Gekoppeld) {
      const fs::path op = s.thuis / "gedeeld";
      Map(op, testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid, 0700);
      alsRoot = [prive, op] { return GekoppeldInEigenNaamruimte(prive.string(), op.string()); };
      pad = op / "Erfbelasting";
      geweigerd = op;
    } else {
      pad = s.thuis / "werk";
      Koppeling(pad, langsThuis ? fs::path("../collegathuis/prive/Erfbelasting") : gebied, testaccounts::kGebruiker.uid);
      via = " (via een koppeling: " + gebied.string() + ")";
    }
    // Shared, the area is used; then the colleague removes the entry.
    const std::string gedeeld = OpenGebiedNa(alsRoot, pad, platform::AreaNeed::Write);
    if (gedeeld.rfind("SKIP:", 0) == 0) {
      overgeslagen.Rij(g.waarom, gedeeld.substr(5));
      continue;
    }
    ASSERT_EQ(gedeeld, "W");
    ASSERT_EQ(acl::Zet(prive.string(), {{acl::Eigenaar, 7}, {acl::EigenGroep, 0}, {acl::Masker, 0}, {acl::Anderen, 0}}),
              0);
    for (const platform::AreaNeed nodig : {platform::AreaNeed::Enter, platform::AreaNeed::Write}) {
      EXPECT_EQ(OpenGebiedNa(alsRoot, pad, nodig),
                "RDe map " + pad.string() + via + " ligt in de map " + geweigerd.string() +
                    ", en daar mag deze gebruiker (bxgebruiker) niet in (eigenaar: " + collegaNaam +
                    ", groep: " + collegaGroep +
                    ", rechten: 0700, met toegangsrechten (ACL)): er kunnen daarom geen bestanden in " + pad.string() +
                    " worden gelezen, gemaakt of vervangen. Vraag de eigenaar (" + collegaNaam +
                    ") of de beheerder deze gebruiker toegang tot de map " + geweigerd.string() +
                    " te geven, of kies een andere map.");
    }
    EXPECT_EQ(Ingangen(gebied), 0u) << "nothing made";
  }
}

// A link on the way that the user did not set up: refused, named with its
// owner, and nothing made where it leads; the user's own link in the
// user's own folder is followed.
TEST(AreaFolder, ALinkOnTheWayFollowsTheRuleForLinks) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  struct Geval {
    const char* waarom;
    mode_t kantoorModus;
    const char* koppeling;  // the link, below the office folder
    const char* achter;     // the rest of the path after the link
    bool naarThuis;         // the link leads to the user's home, else the colleague's folder
  };
  const Geval gevallen[] = {
      {"a colleague's link in place of the area (2775)", 02775, "Erfbelasting", "", true},
      {"a colleague's link on the way to the area (2775)", 02775, "Gedeeld", "Erfbelasting/Teksten", false},
      {"a colleague's link in place of the area (1777)", 01777, "Erfbelasting", "", true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Scene s(g.kantoorModus);
    ASSERT_TRUE(MetTestaccounts(s));
    const fs::path link = s.kantoor / g.koppeling;
    const fs::path doel = g.naarThuis ? s.thuis / "nieuw" : s.collegaMap;
    Koppeling(link, doel, kCollega);
    const fs::path pad = *g.achter ? link / g.achter : link;
    const std::string uit = OpenGebiedAlsGebruiker(pad, platform::AreaNeed::Write);
    EXPECT_EQ(uit.rfind("RDe koppeling (symbolische link) " + link.string() + " (eigenaar: nummer 4242) wordt niet gevolgd",
                        0),
              0u)
        << uit;
    EXPECT_FALSE(fs::exists(s.thuis / "nieuw")) << "made through the link";
    EXPECT_EQ(Ingangen(s.collegaMap), 0u) << "made through the link";
    EXPECT_TRUE(IsKoppelingNaar(link, doel));
  }

  Scene s(02775);
  ASSERT_TRUE(MetTestaccounts(s));
  const fs::path echt = s.thuis / "echt";
  Map(echt, testaccounts::kGebruiker.uid, testaccounts::kGebruiker.uid, 0700);
  Koppeling(s.thuis / "Documenten", echt, testaccounts::kGebruiker.uid);
  EXPECT_EQ(OpenGebiedAlsGebruiker(s.thuis / "Documenten" / "Teksten", platform::AreaNeed::Write), "W");
  EXPECT_TRUE(fs::exists(echt / "Teksten" / "Kant2021"));
}

TEST(AreaFolder, AFileInPlaceOfTheAreaAndAMissingOneAreSaidAsSuch) {
  TempDir tmp;
  koppelingen::Schrijf(tmp.path() / "bestand", "x");
  platform::AreaFailure waarom;
  EXPECT_FALSE(platform::checkAreaFolder((tmp.path() / "bestand").string(), true, platform::AreaNeed::Write, &waarom));
  // What lies there is named by its own path, with its owner.
  const std::string bestand = "De map X kan niet worden gebruikt: Onder de naam " + (tmp.path() / "bestand").string() +
                              " staat een bestand (eigenaar: " + testaccounts::EigenNaam() +
                              ") en geen map; er is niets gemaakt.";
  EXPECT_EQ(platform::areaFailureText(waarom, "X"), bestand);
  EXPECT_FALSE(platform::checkAreaFolder((tmp.path() / "bestand" / "map").string(), true, platform::AreaNeed::Write,
                                         &waarom));
  EXPECT_EQ(waarom.kind, platform::AreaFailure::Kind::NotFolder);
  EXPECT_EQ(platform::areaFailureText(waarom, "X"), bestand) << "the file on the way";
  EXPECT_FALSE(platform::checkAreaFolder((tmp.path() / "weg").string(), false, platform::AreaNeed::Enter, &waarom));
  EXPECT_EQ(platform::areaFailureText(waarom, "X"), "De map X bestaat niet.");
  EXPECT_FALSE(fs::exists(tmp.path() / "weg")) << "nothing made when it was not to be made";
  EXPECT_FALSE(platform::checkAreaFolder("", true, platform::AreaNeed::Write, &waarom));
}

}  // namespace
