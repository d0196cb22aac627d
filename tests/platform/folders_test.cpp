// The one routine that makes a missing folder: the mode of its one rule on
// disk whatever the umask (set in a forked child, as the process's own umask
// is never changed), through each of its three doors; and what lies under
// the name already is neither followed nor changed. The one listing of an
// opened folder: the same names however often and whatever the caller did
// with its descriptor.
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/filerights.h"
#include "tests/support/as_other_user.h"
#include "tests/support/ingangen.h"
#include "tests/support/socketbestand.h"
#include "tests/support/test_accounts.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderUse;

mode_t Modus(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// A folder of the test with exactly this mode (the umask left out).
void MaakMapMet(const fs::path& p, mode_t modus) {
  fs::create_directories(p);
  ASSERT_EQ(::chmod(p.c_str(), modus), 0) << p;
}

// The three ways in: the opened folder above, the path of the folder, and
// the path with every missing parent.
enum class Deur { InGeopendeMap, Pad, PadMetOuders };
const struct {
  Deur deur;
  const char* naam;
} kDeuren[] = {
    {Deur::InGeopendeMap, "makeFolderAt"},
    {Deur::Pad, "makeFolder"},
    {Deur::PadMetOuders, "makeFolders"},
};

// Runs one door in a forked child, as 'wie' where given, with the umask
// given: "ok", or the errno it gave.
std::string MaakInKind(Deur deur, const fs::path& boven, const std::string& naam, FolderUse gebruik, mode_t umask,
                       const TGebruiker* wie = nullptr) {
  const auto stap = [&]() -> std::string {
    ::umask(umask);
    bool goed = false;
    switch (deur) {
      case Deur::InGeopendeMap: {
        const int mapFd = ::open(boven.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int fd = mapFd < 0 ? -1 : platform::makeFolderAt(mapFd, naam, gebruik);
        goed = fd >= 0;
        if (goed) ::close(fd);
        break;
      }
      case Deur::Pad: goed = platform::makeFolder((boven / naam).string(), gebruik) == 0; break;
      case Deur::PadMetOuders: goed = platform::makeFolders((boven / naam).string(), gebruik); break;
    }
    return goed ? "ok" : "errno " + std::to_string(errno);
  };
  const TKindUitkomst kind = wie ? AlsGebruiker(*wie, stap) : InKind(stap);
  EXPECT_TRUE(kind.beeindigd) << kind.code;
  return kind.tekst;
}

std::string Fout(int nr) { return "errno " + std::to_string(nr); }

namespace ta = testaccounts;
constexpr uid_t kDeGebruiker = static_cast<uid_t>(-2);  // the row's user owns the folder above

// The folder above as 'wie' finds it, and what a new folder there gets:
// the office's way in only where the office shares the folder above by a
// deliberate share (platform/whomaywrite.h, officeShare).
struct ModusGeval {
  const char* waarom;
  const TGebruiker* wie;
  uid_t eigenaar;
  gid_t groep;
  mode_t boven;  // the folder above
  FolderUse gebruik;
  mode_t verwacht;
  gid_t verwachtGroep;
};
const ModusGeval kModusGevallen[] = {
    {"private below the office's folder with the set-group-id bit: the user's alone, no bit", &ta::kGebruiker, 0,
     ta::kKantoor, 02770, FolderUse::Private, 0700, ta::kKantoor},
    {"private below the user's own folder", &ta::kGebruiker, kDeGebruiker, ta::kGebruiker.gid, 0700,
     FolderUse::Private, 0700, ta::kGebruiker.gid},
    {"shared below the office's folder with the set-group-id bit: the group's way in, the bit passed on",
     &ta::kGebruiker, 0, ta::kKantoor, 02770, FolderUse::Shared, 02770, ta::kKantoor},
    {"shared below the office group's folder without the bit: the group given all the same", &ta::kGebruiker, 0,
     ta::kKantoor, 0770, FolderUse::Shared, 0770, ta::kKantoor},
    {"shared below a sticky folder everyone may write in: no one's in particular", &ta::kGebruiker, 0, 0, 01777,
     FolderUse::Shared, 0700, ta::kGebruiker.gid},
    {"shared below a folder of the office's group only the user may write in", &ta::kGebruiker, kDeGebruiker,
     ta::kKantoor, 02755, FolderUse::Shared, 0700, ta::kKantoor},
    {"shared below a group-writable folder of the user's private group", &ta::kGebruiker, kDeGebruiker,
     ta::kGebruiker.gid, 0770, FolderUse::Shared, 0700, ta::kGebruiker.gid},
    {"shared below a login group's folder every account has, group-writable by the umask", &ta::kLid1, kDeGebruiker,
     ta::kUsers, 0775, FolderUse::Shared, 0700, ta::kUsers},
    {"shared below a login group's folder with the set-group-id bit: chosen, the group's", &ta::kLid1, kDeGebruiker,
     ta::kUsers, 02775, FolderUse::Shared, 02770, ta::kUsers},
};
// No umask, the usual ones, one that takes the group's bits, and one that
// takes even the user's own right to write.
const mode_t kUmasks[] = {0, 022, 002, 077, 0277};

class FolderMakerRule : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
    openForOtherUsers(tmp.path());
  }
  // The folder above of the row, made anew.
  fs::path Boven(const ModusGeval& g, const std::string& naam) {
    const fs::path boven = tmp.path() / naam;
    fs::create_directories(boven);
    EXPECT_EQ(::chown(boven.c_str(), g.eigenaar == kDeGebruiker ? g.wie->uid : g.eigenaar, g.groep), 0);
    EXPECT_EQ(::chmod(boven.c_str(), g.boven), 0);
    return boven;
  }
  TempDir tmp;
};

gid_t Groep(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_gid : static_cast<gid_t>(-1);
}

TEST_F(FolderMakerRule, ANewFolderGetsTheRulesModeWhateverTheUmask) {
  int n = 0;
  for (const ModusGeval& g : kModusGevallen)
    for (const auto& d : kDeuren)
      for (const mode_t umask : kUmasks) {
        SCOPED_TRACE(std::string(g.waarom) + ", " + d.naam + ", umask 0" + std::to_string(umask / 64) +
                     std::to_string(umask / 8 % 8) + std::to_string(umask % 8));
        const fs::path boven = Boven(g, "boven" + std::to_string(++n));
        ASSERT_EQ(MaakInKind(d.deur, boven, "nieuw", g.gebruik, umask, g.wie), "ok");
        EXPECT_EQ(Modus(boven / "nieuw"), g.verwacht);
        EXPECT_EQ(Groep(boven / "nieuw"), g.verwachtGroep);
        EXPECT_EQ(Modus(boven), g.boven) << "the folder above was changed";
      }
}

TEST_F(FolderMakerRule, MissingParentsAreMadeOnlyByThePathWithParentsEachByTheRule) {
  int n = 0;
  for (const ModusGeval& g : kModusGevallen)
    for (const auto& d : kDeuren) {
      SCOPED_TRACE(std::string(g.waarom) + ", " + d.naam);
      const fs::path boven = Boven(g, "boven" + std::to_string(++n));
      const std::string uitkomst = MaakInKind(d.deur, boven, "tussen/nieuw", g.gebruik, 077, g.wie);
      if (d.deur == Deur::PadMetOuders) {
        ASSERT_EQ(uitkomst, "ok");
        EXPECT_EQ(Modus(boven / "tussen"), g.verwacht);
        EXPECT_EQ(Modus(boven / "tussen" / "nieuw"), g.verwacht);
      } else {
        // One name in an opened folder is no path; a path's folder above
        // must be there.
        EXPECT_EQ(uitkomst, Fout(d.deur == Deur::InGeopendeMap ? EINVAL : ENOENT));
        EXPECT_FALSE(fs::exists(fs::symlink_status(boven / "tussen")));
      }
    }
}

struct IngangGeval {
  const char* waarom;
  std::function<void(const fs::path& naam, const fs::path& buiten)> leg;
  // What the path with parents answers: a folder reached through a link
  // the user set up counts as the folder.
  const char* metOuders;
};

TEST(FolderMaker, WhatLiesUnderTheNameIsNeitherFollowedNorChanged) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const IngangGeval gevallen[] = {
      {"a file of the user's", [](const fs::path& n, const fs::path&) { std::ofstream(n) << "brief"; },
       "errno 20"},
      {"a FIFO: no wait", [](const fs::path& n, const fs::path&) { ::mkfifo(n.c_str(), 0600); }, "errno 20"},
      // The folder above is the group's to write in (02770), a group with
      // other members (bxkantoor, the office's group): a link
      // there is no one's own set-up (the group could have put it there), so
      // the path is refused by the one rule for links (errno 1,
      // kPathRefused).
      {"a link to a folder of the user's: refused, nothing made in it, its mode kept",
       [](const fs::path& n, const fs::path& b) {
         MaakMapMet(b / "map", 0755);
         fs::create_directory_symlink(b / "map", n);
       },
       "errno 1"},
      {"a link to nothing: refused, nothing made where it points",
       [](const fs::path& n, const fs::path& b) { fs::create_directory_symlink(b / "nergens", n); }, "errno 1"},
      {"a folder there already: used as it is, its mode kept",
       [](const fs::path& n, const fs::path&) { MaakMapMet(n, 0755); }, "ok"},
  };
  for (const IngangGeval& g : gevallen)
    for (const auto& d : kDeuren)
      for (const FolderUse gebruik : {FolderUse::Private, FolderUse::Shared}) {
        SCOPED_TRACE(std::string(g.waarom) + ", " + d.naam + (gebruik == FolderUse::Shared ? ", shared" : ", private"));
        TempDir tmp;
        const fs::path boven = tmp.path() / "boven";
        const fs::path buiten = tmp.path() / "buiten";
        MaakMapMet(boven, 02770);
        ASSERT_EQ(::chown(boven.c_str(), static_cast<uid_t>(-1), testaccounts::kKantoor), 0);
        ASSERT_EQ(::chmod(boven.c_str(), 02770), 0);
        MaakMapMet(buiten, 0700);
        g.leg(boven / "naam", buiten);
        struct stat voor {};
        ASSERT_EQ(::lstat((boven / "naam").c_str(), &voor), 0);
        const std::string uitkomst = MaakInKind(d.deur, boven, "naam", gebruik, 0);
        EXPECT_EQ(uitkomst, d.deur == Deur::PadMetOuders ? g.metOuders : Fout(EEXIST));
        struct stat na {};
        ASSERT_EQ(::lstat((boven / "naam").c_str(), &na), 0);
        EXPECT_EQ(na.st_ino, voor.st_ino) << "the entry was replaced";
        EXPECT_EQ(na.st_mode, voor.st_mode) << "the entry's mode was changed";
        if (fs::exists(buiten / "map")) {
          EXPECT_EQ(Modus(buiten / "map"), 0755u) << "the link's target was changed";
          EXPECT_TRUE(fs::is_empty(buiten / "map"));
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(buiten / "nergens"))) << "a folder was made where a link points";
      }
}

std::vector<std::string> Gesorteerd(std::vector<std::string> namen) {
  std::sort(namen.begin(), namen.end());
  return namen;
}

TEST(FolderListing, TheSameNamesEveryTimeWhateverTheCallerDidWithItsDescriptor) {
  TempDir tmp;
  const fs::path map = tmp.path() / "map";
  fs::create_directory(map);
  // A hidden name, a folder, a link to nothing and a name that is no UTF-8.
  const std::vector<std::string> verwacht = Gesorteerd({".verborgen", "brief.txt", "map", "naar-niets", "\xe9t\xe9"});
  std::ofstream(map / ".verborgen") << "x";
  std::ofstream(map / "brief.txt") << "x";
  fs::create_directory(map / "map");
  fs::create_symlink(tmp.path() / "nergens", map / "naar-niets");
  std::ofstream(map / "\xe9t\xe9") << "x";

  for (const int vlaggen : {O_RDONLY | O_DIRECTORY, O_PATH | O_DIRECTORY}) {
    SCOPED_TRACE(vlaggen & O_PATH ? "a descriptor that only names the folder" : "a readable descriptor");
    const int fd = ::open(map.c_str(), vlaggen | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::vector<std::string> eerste, tweede;
    ASSERT_TRUE(platform::listFolder(fd, eerste));
    ASSERT_TRUE(platform::listFolder(fd, tweede));
    EXPECT_EQ(Gesorteerd(eerste), verwacht);
    EXPECT_EQ(Gesorteerd(tweede), verwacht);
    if (!(vlaggen & O_PATH)) {
      // The caller read its own descriptor to the end (a copy made with
      // dup shares the position): the listing still sees every name.
      DIR* eigen = ::fdopendir(::dup(fd));
      ASSERT_NE(eigen, nullptr);
      while (::readdir(eigen)) {
      }
      std::vector<std::string> derde;
      ASSERT_TRUE(platform::listFolder(fd, derde));
      EXPECT_EQ(Gesorteerd(derde), verwacht);
      ::closedir(eigen);
    }
    // The descriptor serves on.
    struct stat st {};
    EXPECT_EQ(::fstatat(fd, "brief.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
    ::close(fd);
  }
}

TEST(FolderListing, AFolderThatCannotBeReadSaysWhy) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  std::vector<std::string> namen{"oud"};
  errno = 0;
  EXPECT_FALSE(platform::listFolder(-1, namen));
  EXPECT_EQ(errno, EBADF);
  EXPECT_TRUE(namen.empty());

  // A folder this user may not read, as an ordinary user (root reads
  // anything).
  TempDir tmp;
  const fs::path dicht = tmp.path() / "dicht";
  MaakMapMet(dicht, 0311);
  openForOtherUsers(tmp.path());
  EXPECT_TRUE(asUserWithoutRights([&] {
    const int fd = ::open(dicht.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::vector<std::string> lijst{"oud"};
    return fd >= 0 && !platform::listFolder(fd, lijst) && errno == EACCES && lijst.empty();
  }));
}

// What lies where a folder belongs is named as what it is, with its owner,
// both where it is the folder itself and where it is one on the way.
TEST(FolderMaker, WhatLiesWhereAFolderBelongsIsNamedAsWhatItIs) {
  TempDir tmp;
  std::ofstream(tmp.path() / "bestand") << "brief";
  ASSERT_EQ(::mkfifo((tmp.path() / "fifo").c_str(), 0600), 0);
  const SocketBestand socket((tmp.path() / "socket").string());
  ASSERT_TRUE(socket.Gemaakt());
  const std::string ik = platform::ownerName(::geteuid());
  const struct {
    fs::path pad;
    std::string wat;
  } gevallen[] = {
      {tmp.path() / "bestand", "een bestand (eigenaar: " + ik + ")"},
      {tmp.path() / "fifo", "een FIFO (named pipe) (eigenaar: " + ik + ")"},
      {tmp.path() / "socket", "een verbindingsbestand (socket) (eigenaar: " + ik + ")"},
      {"/dev/null", "een apparaatbestand (eigenaar: " + platform::ownerName(0) + ")"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.pad.string());
    const std::string zelf = "Onder de naam " + g.pad.string() + " staat " + g.wat + " en geen map; er is niets gemaakt.";
    for (const FolderUse gebruik : {FolderUse::Private, FolderUse::Shared}) {
      platform::PathRefusal waarom;
      EXPECT_FALSE(platform::makeFolders(g.pad.string(), gebruik, &waarom));
      EXPECT_EQ(platform::folderFailureText(g.pad.string(), errno, waarom), zelf);
      const std::string onder = (g.pad / "map").string();
      EXPECT_FALSE(platform::makeFolders(onder, gebruik, &waarom));
      EXPECT_EQ(errno, ENOTDIR);
      EXPECT_EQ(platform::folderFailureText(onder, errno, waarom),
                "De map " + onder + " kon niet worden aangemaakt: " + zelf);
    }
  }
}

}  // namespace

namespace {

// A folder opened to work in, as the user meets it: for reading where the
// user may list it, only as a place where the user may pass through it but
// not list it, and not at all where the user may not pass through it (then
// nothing in it could be reached by name either). Asked through the folder
// above and through the folder itself, as the user (bxgebruiker).
TEST(FolderToWorkIn, ReadWherePossibleAPlaceWhereOnlyPassableNothingWhereClosed) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  const struct {
    const char* waarom;
    uid_t eigenaar;
    mode_t modus;
    std::string verwacht;  // through the folder above, then through the folder itself
  } gevallen[] = {
      {"the user's own folder", gebruiker.uid, 0700, "lezen lezen"},
      {"the user's own folder to read and pass through only", gebruiker.uid, 0500, "lezen lezen"},
      {"the user's own drop folder (write and pass, no list)", gebruiker.uid, 0300, "plek plek"},
      {"the user's own folder to pass through only", gebruiker.uid, 0100, "plek plek"},
      // Listed through the folder above as before; by itself not even "."
      // can be reached.
      {"the user's own folder to list but not pass through", gebruiker.uid, 0600, "lezen " + Fout(EACCES)},
      {"a colleague's closed folder", testaccounts::kCollega.uid, 0700, Fout(EACCES) + " " + Fout(EACCES)},
  };
  TempDir tmp;
  openForOtherUsers(tmp.path());
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const fs::path map = tmp.path() / "map";
    fs::create_directory(map);
    ASSERT_EQ(::chown(map.c_str(), g.eigenaar, g.eigenaar), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.modus), 0);
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&]() -> std::string {
      std::string uit;
      const int boven = ::open(tmp.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      const int zelf = ::open(map.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      for (const auto& [dirFd, naam] : {std::pair{boven, "map"}, std::pair{zelf, "."}}) {
        const int fd = platform::openFolderToWorkIn(dirFd, naam);
        if (!uit.empty()) uit += " ";
        if (fd < 0) {
          uit += Fout(errno);
          continue;
        }
        const int fl = ::fcntl(fd, F_GETFL);
        uit += (fl & O_PATH) != 0 ? "plek" : "lezen";
        ::close(fd);
      }
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    EXPECT_EQ(kind.tekst, g.verwacht);
    fs::remove(map);
  }
}

}  // namespace
