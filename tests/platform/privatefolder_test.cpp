// The private folders: made with mode 0700 whatever the umask, an existing
// folder narrowed only where asked, and clear errors for a path that cannot
// be a folder.
#include "platform/privatefolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "tests/support/as_other_user.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

mode_t Mode(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
struct Umask {
  mode_t oud;
  explicit Umask(mode_t m) : oud(::umask(m)) {}
  ~Umask() { ::umask(oud); }
};

struct Routine {
  const char* naam;
  bool (*maak)(const std::string&);
  bool versmalt;  // narrows an existing folder of this user
};
const Routine kRoutines[] = {
    {"makePrivateFolder", [](const std::string& p) { return platform::makePrivateFolder(p); }, true},
    {"makeFoldersPrivate", [](const std::string& p) { return platform::makeFoldersPrivate(p); }, false},
};

TEST(PrivateFolder, MissingFoldersAreMadeWithOwnerOnlyAccessWhateverTheUmask) {
  Umask open(0);
  for (const Routine& r : kRoutines) {
    TempDir tmp;
    const fs::path doel = tmp.path() / "a" / "b" / "c";
    // Trailing slashes are the same folder.
    ASSERT_TRUE(r.maak(doel.string() + "//")) << r.naam;
    EXPECT_TRUE(fs::is_directory(doel)) << r.naam;
    for (const fs::path& p : {tmp.path() / "a", tmp.path() / "a" / "b", doel})
      EXPECT_EQ(Mode(p), 0700u) << r.naam << " " << p;
  }
}

TEST(PrivateFolder, AnExistingFolderIsNarrowedOnlyByTheSettingsRoutineAndItsParentsNever) {
  for (const Routine& r : kRoutines) {
    TempDir tmp;
    const fs::path ouder = tmp.path() / "gedeeld";
    const fs::path map = ouder / "map";
    fs::create_directories(map);
    ASSERT_EQ(::chmod(ouder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(map.c_str(), 0775), 0);
    ASSERT_TRUE(r.maak(map.string())) << r.naam;
    EXPECT_EQ(Mode(map), r.versmalt ? 0700u : 0775u) << r.naam;
    EXPECT_EQ(Mode(ouder), 0755u) << r.naam;
    // A new folder below an existing shared one leaves that one alone.
    ASSERT_TRUE(r.maak((ouder / "nieuw" / "diep").string())) << r.naam;
    EXPECT_EQ(Mode(ouder), 0755u) << r.naam;
    EXPECT_EQ(Mode(ouder / "nieuw"), 0700u) << r.naam;
  }
}

TEST(PrivateFolder, NarrowingKeepsTheOwnersBitsAndTheSpecialBits) {
  TempDir tmp;
  const fs::path map = tmp.path() / "map";
  fs::create_directory(map);
  ASSERT_EQ(::chmod(map.c_str(), 01757), 0);
  ASSERT_TRUE(platform::makePrivateFolder(map.string()));
  EXPECT_EQ(Mode(map), 01700u);
}

TEST(PrivateFolder, APathThatCannotBeAFolderFailsWithItsReason) {
  for (const Routine& r : kRoutines) {
    TempDir tmp;
    const fs::path bestand = tmp.path() / "bestand";
    std::ofstream(bestand) << "x";
    const struct {
      std::string pad;
      int fout;
    } gevallen[] = {
        {"", ENOENT},
        {bestand.string(), ENOTDIR},
        {bestand.string() + "/", ENOTDIR},
        {(bestand / "onder" / "diep").string(), ENOTDIR},
    };
    for (const auto& g : gevallen) {
      errno = 0;
      EXPECT_FALSE(r.maak(g.pad)) << r.naam << " " << g.pad;
      EXPECT_EQ(errno, g.fout) << r.naam << " " << g.pad;
    }
    EXPECT_TRUE(fs::is_regular_file(bestand)) << r.naam;
  }
}

// A private folder is the user's own: another user's folder in its place is
// refused, named, and left alone.
TEST(PrivateFolder, AFolderOfAnotherUserIsRefusedAndLeftAlone) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  const fs::path map = tmp.path() / "andermans";
  fs::create_directory(map);
  ASSERT_EQ(::chmod(map.c_str(), 0755), 0);
  ASSERT_EQ(::chown(map.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
  platform::PathRefusal waarom;
  EXPECT_FALSE(platform::makePrivateFolder(map.string(), &waarom));
  EXPECT_EQ(errno, platform::kPathRefused);
  EXPECT_EQ(waarom.kind, platform::PathRefusal::Kind::OthersFolder);
  EXPECT_EQ(waarom.path, map.string());
  EXPECT_EQ(waarom.owner, kGewoneGebruiker);
  EXPECT_EQ(Mode(map), 0755u);
  EXPECT_TRUE(fs::is_empty(map));
}

}  // namespace
