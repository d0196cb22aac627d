// The words of a refused path: every refusal names what it refused, once.
// A box that names the file itself says "Deze koppeling" only where the
// refused link is that file's own name; a link on the way to it is named
// by its own path. A folder that exists is said to exist ("bestaat,
// maar ..."), not to be made. Real refusals are acted in by the ordinary
// user in a forked child; the scenes are set up as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filerights.h"
#include "platform/folders.h"
#include "platform/privatefolder.h"
#include "platform/systemerrors.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/test_accounts.h"
#include "tempdir.h"

namespace {

namespace fs = std::filesystem;
using namespace koppelingen;
using platform::PathRefusal;

const std::string kNietGevolgd =
    " wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of vervangen. Er is niets gemaakt of "
    "gewijzigd. Verwijder de koppeling of kies een andere naam.";

TEST(RefusalTexts, ABoxNamingTheFileSaysThisLinkOnlyForTheFilesOwnName) {
  struct Geval {
    const char* waarom;
    std::string link, genoemd, verwacht;
  };
  const Geval gevallen[] = {
      {"the file's own name", "/k/2021/Jansen.E21A", "/k/2021/Jansen.E21A",
       "Deze koppeling (symbolische link) (eigenaar: nummer 4242)" + kNietGevolgd},
      {"the same name written otherwise", "/k/2021/Jansen.E21A", "/k//2021/./Jansen.E21A",
       "Deze koppeling (symbolische link) (eigenaar: nummer 4242)" + kNietGevolgd},
      {"a relative name", "Jansen.E21A", "./Jansen.E21A",
       "Deze koppeling (symbolische link) (eigenaar: nummer 4242)" + kNietGevolgd},
      {"a folder on the way", "/k/2021", "/k/2021/Jansen.E21A",
       "De koppeling (symbolische link) /k/2021 (eigenaar: nummer 4242)" + kNietGevolgd},
      {"the top of the way", "/k", "/k/2021/Jansen.E21A",
       "De koppeling (symbolische link) /k (eigenaar: nummer 4242)" + kNietGevolgd},
      {"relative and absolute are not one name", "k/Jansen.E21A", "/k/Jansen.E21A",
       "De koppeling (symbolische link) k/Jansen.E21A (eigenaar: nummer 4242)" + kNietGevolgd},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(platform::pathRefusalReason({PathRefusal::Kind::Link, g.link, kCollega}, g.genoemd), g.verwacht);
  }
}

TEST(RefusalTexts, AFolderThatExistsIsSaidToExist) {
  TempDir dir;
  const fs::path map = dir.path() / "Erfbelasting";
  const fs::path bestand = dir.path() / "notitie";
  fs::create_directories(map);
  Schrijf(bestand, "x");
  const fs::path nergens = dir.path() / "nergens" / "Uit";
  const std::string geweigerd = platform::systeemFoutTekst(EACCES);
  struct Geval {
    const char* waarom;
    std::string pad;
    int fout;
    PathRefusal waarom_;
    std::string verwacht;
  };
  const Geval gevallen[] = {
      {"another user's folder where the user's own belongs", map.string(), platform::kPathRefused,
       {PathRefusal::Kind::OthersFolder, map.string(), kCollega},
       "De map " + map.string() +
           " bestaat, maar is van een andere gebruiker (nummer 4242) en wordt niet als eigen map van deze gebruiker "
           "gebruikt; er is niets in gemaakt of gewijzigd. Verwijder of hernoem de map, of kies een andere plaats."},
      {"the same with a slash at the end", map.string() + "/", platform::kPathRefused,
       {PathRefusal::Kind::OthersFolder, map.string(), kCollega},
       "De map " + map.string() +
           "/ bestaat, maar is van een andere gebruiker (nummer 4242) en wordt niet als eigen map van deze gebruiker "
           "gebruikt; er is niets in gemaakt of gewijzigd. Verwijder of hernoem de map, of kies een andere plaats."},
      {"another user's folder on the way", (map / "Uit").string(), platform::kPathRefused,
       {PathRefusal::Kind::OthersFolder, map.string(), kCollega},
       "De map " + (map / "Uit").string() + " kon niet worden bereikt: De map " + map.string() +
           " is van een andere gebruiker (nummer 4242) en wordt niet als eigen map van deze gebruiker gebruikt; er "
           "is niets in gemaakt of gewijzigd. Verwijder of hernoem de map, of kies een andere plaats."},
      {"a colleague's link on the way", (map / "Uit").string(), platform::kPathRefused,
       {PathRefusal::Kind::Link, map.string(), kCollega},
       "De map " + (map / "Uit").string() + " kon niet worden bereikt: De koppeling (symbolische link) " +
           map.string() + " (eigenaar: nummer 4242)" + kNietGevolgd},
      {"a folder there that cannot be used", map.string(), EACCES, {},
       "De map " + map.string() + " bestaat, maar kan niet worden gebruikt: " + geweigerd},
      {"nothing there", nergens.string(), EACCES, {},
       "De map " + nergens.string() + " kon niet worden aangemaakt: " + geweigerd},
      {"a file under the name", bestand.string(), ENOTDIR, {},
       "Onder de naam " + bestand.string() + " staat een bestand en geen map; er is niets gemaakt."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(platform::folderFailureText(g.pad, g.fout, g.waarom_), g.verwacht);
  }
}

// Where a walk stopped without a refusal: the folder on the way that
// refused a new folder is named with its owner, group and rights (only a
// refused right asks the user to get rights), and what lies where a folder
// belongs with its owner; the short form (after a box's own opening) says
// the same.
TEST(RefusalTexts, AFolderThatCannotBeMadeNamesWhereTheWayStopped) {
  const auto blok = [](PathRefusal::Block::Kind soort, const std::string& pad) {
    PathRefusal w;
    w.blocked.kind = soort;
    w.blocked.path = pad;
    w.blocked.st.st_uid = kCollega;
    w.blocked.st.st_gid = 4243;  // no entry in the group list
    w.blocked.st.st_mode = S_IFDIR | 02755;
    return w;
  };
  using K = PathRefusal::Block::Kind;
  // Where a walk stopped at a colleague's folder it may not pass (path),
  // on its way to 'toward', as the walk followed it.
  const auto langs = [&blok](const std::string& pad, const std::string& toward) {
    PathRefusal w = blok(PathRefusal::Block::Kind::NoPassage, pad);
    w.blocked.st.st_mode = S_IFDIR | 0700;
    w.blocked.acl = true;
    w.blocked.toward = toward;
    return w;
  };
  const std::string gegevens = "(eigenaar: nummer 4242, groep: nummer 4243, rechten: 0700, met toegangsrechten (ACL))";
  const std::string ik = testaccounts::EigenNaam();
  const std::string vraag = "Vraag de eigenaar of de beheerder om rechten, of kies een andere map.";
  struct Geval {
    const char* waarom;
    std::string pad;
    int fout;
    PathRefusal w;
    std::string verwacht, kort;
  };
  const Geval gevallen[] = {
      {"no right to make it in a colleague's 2755 folder", "/k/Verzenden/EDIfact", EACCES,
       blok(K::CannotMakeIn, "/k/Verzenden"),
       "De map /k/Verzenden/EDIfact kon niet worden aangemaakt: Toegang geweigerd. Deze gebruiker (" + ik +
           ") mag geen map maken in de map /k/Verzenden (eigenaar: nummer 4242, groep: nummer 4243, rechten: 2755). " +
           vraag,
       "Toegang geweigerd. Deze gebruiker (" + ik +
           ") mag geen map maken in de map /k/Verzenden (eigenaar: nummer 4242, groep: nummer 4243, rechten: 2755). " +
           vraag},
      {"another failure there asks for no rights", "/k/Verzenden/EDIfact", ENOSPC,
       blok(K::CannotMakeIn, "/k/Verzenden"),
       "De map /k/Verzenden/EDIfact kon niet worden aangemaakt: " + platform::systeemFoutTekst(ENOSPC) +
           " Die map moest worden gemaakt in de map /k/Verzenden (eigenaar: nummer 4242).",
       platform::systeemFoutTekst(ENOSPC) + " Die map moest worden gemaakt in de map /k/Verzenden (eigenaar: nummer "
                                            "4242)."},
      {"a colleague's file under the folder's own name", "/k/Uit", ENOTDIR, blok(K::NotAFolder, "/k/Uit"),
       "Onder de naam /k/Uit staat een bestand (eigenaar: nummer 4242) en geen map; er is niets gemaakt.",
       "Onder de naam /k/Uit staat een bestand (eigenaar: nummer 4242) en geen map; er is niets gemaakt."},
      {"a colleague's file on the way", "/k/Uit/EDIfact", ENOTDIR, blok(K::NotAFolder, "/k/Uit"),
       "De map /k/Uit/EDIfact kon niet worden aangemaakt: Onder de naam /k/Uit staat een bestand (eigenaar: nummer "
       "4242) en geen map; er is niets gemaakt.",
       "Onder de naam /k/Uit staat een bestand (eigenaar: nummer 4242) en geen map; er is niets gemaakt."},
      {"a colleague's folder on the way that does not let the user pass", "/k/Dicht/Verzenden", EACCES,
       langs("/k/Dicht", "/k/Dicht/Verzenden"),
       "De map /k/Dicht/Verzenden ligt in de map /k/Dicht, en daar mag deze gebruiker (" + ik + ") niet in " +
           gegevens + ": er kunnen daarom geen bestanden in /k/Dicht/Verzenden worden gelezen, gemaakt of "
           "vervangen. Vraag de eigenaar (nummer 4242) of de beheerder deze gebruiker toegang tot de map /k/Dicht "
           "te geven.",
       "Toegang geweigerd. De map /k/Dicht bestaat, maar deze gebruiker (" + ik + ") mag er niet in " + gegevens +
           ": er kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Vraag de eigenaar (nummer 4242) of "
           "de beheerder deze gebruiker toegang tot de map te geven, of kies een andere map."},
      // The walk followed the user's link /h/werk to /k/Dicht/sub: named as
      // the user named it, with where it leads, the rights the colleague's.
      {"the same reached through a link", "/h/werk", EACCES, langs("/k/Dicht", "/k/Dicht/sub"),
       "De map /h/werk (via een koppeling: /k/Dicht/sub) ligt in de map /k/Dicht, en daar mag deze gebruiker (" +
           ik + ") niet in " + gegevens +
           ": er kunnen daarom geen bestanden in /h/werk worden gelezen, gemaakt of vervangen. Vraag de eigenaar "
           "(nummer 4242) of de beheerder deze gebruiker toegang tot de map /k/Dicht te geven.",
       "Toegang geweigerd. De map /k/Dicht bestaat, maar deze gebruiker (" + ik + ") mag er niet in " + gegevens +
           ": er kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Vraag de eigenaar (nummer 4242) of "
           "de beheerder deze gebruiker toegang tot de map te geven, of kies een andere map."},
      {"the link leads to the folder that does not let the user in", "/h/werk", EACCES,
       langs("/k/Dicht", "/k/Dicht"),
       "De map /h/werk (via een koppeling: /k/Dicht) bestaat, maar deze gebruiker (" + ik + ") mag er niet in " +
           gegevens + ": er kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Vraag de eigenaar "
           "(nummer 4242) of de beheerder deze gebruiker toegang tot de map te geven.",
       "Toegang geweigerd. De map /k/Dicht bestaat, maar deze gebruiker (" + ik + ") mag er niet in " + gegevens +
           ": er kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Vraag de eigenaar (nummer 4242) of "
           "de beheerder deze gebruiker toegang tot de map te geven, of kies een andere map."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(platform::folderFailureText(g.pad, g.fout, g.w), g.verwacht);
    EXPECT_EQ(platform::folderFailureText(g.fout, g.w), g.kort);
  }
}

// A folder that cannot be looked at (its descriptor no longer open) has no
// owner or rights to name: never root's with 0000, the system's words
// instead.
TEST(RefusalTexts, AFolderThatCannotBeLookedAtIsNeverNamedAsRootsWithoutRights) {
  TempDir dir;
  const int fd = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ::close(fd);  // the number no longer names a folder
  EXPECT_EQ(platform::folderWriteBlock(fd, EACCES).kind, platform::FolderWriteBlock::Kind::None);
  const std::string tekst = platform::folderRefusalText(fd, dir.path().string(), EACCES);
  EXPECT_EQ(tekst, "In de map " + dir.path().string() + " kan geen bestand worden gemaakt of vervangen: " +
                       platform::systeemFoutTekst(EACCES));
}

// Through the real refusals, as the tests' own user: a colleague's folder
// where the user's private folder belongs, and a colleague's link on the
// way to the file the writer writes.
TEST(RefusalTexts, TheRealRefusalsNameWhatTheyRefused) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  Scene s(02775);
  ASSERT_TRUE(MetTestaccounts(s));
  const fs::path collegaMap = s.kantoor / "Erfbelasting";
  Map(collegaMap, kCollega, testaccounts::kKantoor, 0755);
  const fs::path jaar = s.kantoor / "2021";
  Koppeling(jaar, s.thuis, kCollega);
  const TKindUitkomst uit = AlsGebruiker(
      testaccounts::kGebruiker,
      [&] {
        std::string tekst;
        PathRefusal waarom;
        if (platform::makeFoldersPrivate(collegaMap.string(), &waarom)) return std::string("made");
        tekst += platform::folderFailureText(collegaMap.string(), errno, waarom) + "\n";
        try {
          platform::writeFileAtomic((jaar / "Jansen.E21A").string(), "AANGIFTE");
          tekst += "written";
        } catch (const platform::EFileWrite& e) {
          tekst += e.what() + std::string("|") + e.reason();
        }
        return tekst;
      });
  ASSERT_TRUE(uit.beeindigd) << uit.tekst;
  const std::string link =
      "De koppeling (symbolische link) " + jaar.string() + " (eigenaar: " + kCollegaNaam + ")" + kNietGevolgd;
  EXPECT_EQ(uit.tekst, "De map " + collegaMap.string() + " bestaat, maar is van een andere gebruiker (" + kCollegaNaam +
                           ") en wordt niet als eigen map van deze gebruiker gebruikt; er is niets in gemaakt of "
                           "gewijzigd. Verwijder of hernoem de map, of kies een andere plaats.\n" +
                           link + "|" + link);
  EXPECT_EQ(Ingangen(collegaMap), 0u);
  EXPECT_EQ(Ingangen(s.thuis), 1u);
}

}  // namespace
