// A private folder of a run in a temporary folder others may use too: made
// only where no one else can replace what the user makes (the user's own
// folder, or one with the sticky bit), reached by the one rule for links,
// made and removed by descriptor. Acted in by the ordinary user in a forked
// child; the scenes are set up as root.
#include "platform/tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/folders.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/rootmacht.h"

namespace {

namespace fs = std::filesystem;
using namespace koppelingen;

TEST(TempFolder, MadeOnlyWhereNoOneElseCanReplaceIt) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can set up a colleague's link: " << WhyNoRootPowers();
  Scene s(01777);
  const fs::path open = s.dir.path() / "open";
  Map(open, 0, 0, 0777);
  const fs::path eigenDoel = s.thuis / "tmp";
  Map(eigenDoel, kGebruiker, kGebruikerGroep, 0700);
  Koppeling(s.thuis / "mijntmp", eigenDoel, kGebruiker);
  Koppeling(s.kantoor / "tmp", s.thuis, kCollega);
  struct Geval {
    const char* waarom;
    fs::path map;
    std::string verwacht;  // "" when the folder is made there
    fs::path gemaakt;      // where it lands
  };
  const Geval gevallen[] = {
      {"the user's own folder", s.thuis, "", s.thuis},
      {"the user's own link to the user's folder", s.thuis / "mijntmp", "", eigenDoel},
      {"a shared folder with the sticky bit", s.kantoor, "", s.kantoor},
      {"a folder every user may write in, without the sticky bit", open,
       "In de map " + open.string() +
           " (eigenaar: root) kunnen anderen vervangen wat deze gebruiker er maakt; er is niets in gemaakt. Kies een "
           "tijdelijke map die alleen van u is.",
       open},
      {"a colleague's link in the sticky folder", s.kantoor / "tmp",
       platform::pathRefusalText({platform::PathRefusal::Kind::Link, (s.kantoor / "tmp").string(), kCollega}),
       s.thuis},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::size_t voor = Ingangen(g.gemaakt);
    const TKindUitkomst uit = InKind(
        [&] {
          platform::PathRefusal waarom;
          std::string reden;
          const int boven = platform::openTempParent(g.map.string(), &waarom, &reden);
          if (boven < 0) return "R" + (reden.empty() ? platform::pathRefusalText(waarom) : reden);
          std::string naam;
          const int fd = platform::makePrivateTempFolderAt(boven, "boedix-proef-", naam);
          if (fd < 0) return std::string("F");
          struct stat st {};
          const bool prive = ::fstat(fd, &st) == 0 && (st.st_mode & 07777) == 0700 && st.st_uid == ::geteuid();
          const bool naamGoed = naam.rfind("boedix-proef-", 0) == 0 && naam.size() == 19;
          // A file in it, then the folder removed with it.
          const int f = ::openat(fd, "x", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
          if (f >= 0) ::close(f);
          const bool daar = ::fstatat(boven, naam.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
          platform::removeTempFolderAt(boven, naam, fd);
          const bool weg = ::fstatat(boven, naam.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0;
          ::close(fd);
          ::close(boven);
          return std::string(prive && naamGoed && daar && weg ? "W" : "F");
        },
        20, true);
    ASSERT_TRUE(uit.beeindigd) << uit.tekst;
    EXPECT_EQ(uit.tekst, g.verwacht.empty() ? "W" : "R" + g.verwacht);
    EXPECT_EQ(Ingangen(g.gemaakt), voor) << "left or made something";
  }
}

// The folder removed only while its name still bears it: an empty one
// another put in its place is left.
TEST(TempFolder, RemovedOnlyWhileTheNameStillBearsIt) {
  TempDir dir;
  const int boven = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(boven, 0);
  std::string naam;
  const int fd = platform::makePrivateTempFolderAt(boven, "boedix-proef-", naam);
  ASSERT_GE(fd, 0);
  fs::rename(dir.path() / naam, dir.path() / "weg");
  fs::create_directories(dir.path() / naam);
  platform::removeTempFolderAt(boven, naam, fd);
  EXPECT_TRUE(fs::is_directory(dir.path() / naam));
  ::close(fd);
  ::close(boven);
}

}  // namespace
