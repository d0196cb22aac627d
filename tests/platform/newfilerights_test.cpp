// The rights of a new file follow the folder it is made in, asked of the
// folder as opened: a folder the office shares (its group may write, the
// user is in that group, and someone else is too, or who is in it cannot
// be told) gets files of that group, 0660; anywhere else a new file is the
// user's alone, 0600. Put on the file exactly, whatever the umask, and the
// group given also where the folder does not pass it on. Asked by a real
// user of this machine whose own group has no other member, in a forked
// child; the folders are set up as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/whomaywrite.h"
#include "koppelingen.h"
#include "mensen.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kCollega = 4242;
constexpr gid_t kKantoor = 65534;         // nogroup: system accounts have it as their own group
constexpr gid_t kOnbekendeGroep = 4243;  // no entry in the group list

TEST(NewFileRights, TheOfficesFoldersGiveTheGroupEverywhereElseTheUserAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make folders of other users and groups";
  const std::optional<TGebruiker> gebruiker = mensen::GebruikerMetEigenGroep();
  if (!gebruiker) GTEST_SKIP() << "this machine has no user whose own group has no other member";
  if (!mensen::AnderHeeftAlsEigenGroep(kKantoor, gebruiker->uid))
    GTEST_SKIP() << "nogroup has no one in it here to stand for a colleague";
  const uid_t u = gebruiker->uid;
  const gid_t eigen = gebruiker->gid;
  struct Geval {
    const char* waarom;
    uid_t eigenaar;
    gid_t groep;
    mode_t modus;
    bool lid;  // the user is in the folder's group (besides its own)
    mode_t verwachtModus;
    gid_t verwachtGroep;  // of the file made there
  };
  const std::vector<Geval> gevallen = {
      {"the office's 2775 folder, a colleague's", kCollega, kKantoor, 02775, true, 0660, kKantoor},
      {"the office's 2770 group folder", 0, kKantoor, 02770, true, 0660, kKantoor},
      {"the office's 0770 folder that does not pass its group on", 0, kKantoor, 0770, true, 0660, kKantoor},
      {"an office group whose members cannot be told counts as shared", 0, kOnbekendeGroep, 02770, true, 0660,
       kOnbekendeGroep},
      {"the user's 0700 folder", u, eigen, 0700, true, 0600, eigen},
      {"the user's 0755 folder", u, eigen, 0755, true, 0600, eigen},
      {"a 0775 folder of the user's private group", u, eigen, 0775, true, 0600, eigen},
      {"a 2775 folder of the user's private group", u, eigen, 02775, true, 0600, eigen},
      {"a world-writable sticky folder", 0, 0, 01777, true, 0600, eigen},
      {"a world-writable folder of the office's group: everyone's, not the office's", 0, kKantoor, 02777, true, 0600,
       kKantoor},
      {"the user's folder of the office's group that the group may only read", u, kKantoor, 02755, true, 0600,
       kKantoor},
      {"the user's 2775 folder of the office's group, the user not in it", u, kKantoor, 02775, false, 0600,
       kKantoor},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir dir;
    openForOtherUsers(dir.path());
    const fs::path map = dir.path() / "map";
    koppelingen::Map(map, g.eigenaar, g.groep, g.modus);
    TGebruiker wie{u, eigen, {eigen}};
    if (g.lid) wie.groepen.push_back(g.groep);
    const TKindUitkomst kind = AlsGebruiker(wie, [&]() -> std::string {
      // The tightest umask: the rule's mode is put on the file whatever it
      // takes off, and the umask stays.
      ::umask(077);
      const int mapFd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (mapFd < 0) return "no folder";
      const platform::NewFileRights rechten = platform::newFileRights(mapFd);
      const int fd = ::openat(mapFd, "nieuw", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) return "no file";
      const int fout = platform::settleNewFile(fd, mapFd, rechten.mode);
      struct stat st {};
      ::fstat(fd, &st);
      char uit[160];
      std::snprintf(uit, sizeof uit, "%o %u %d %o", static_cast<unsigned>(st.st_mode & 07777),
                    static_cast<unsigned>(st.st_gid), fout, static_cast<unsigned>(::umask(077)));
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd);
    char verwacht[160];
    std::snprintf(verwacht, sizeof verwacht, "%o %u 0 77", static_cast<unsigned>(g.verwachtModus),
                  static_cast<unsigned>(g.verwachtGroep));
    EXPECT_EQ(kind.tekst, verwacht);
  }
}

// A file whose mode lets no group in is left in the group it was made
// with: only the office's files are handed to the office's group.
TEST(NewFileRights, APrivateModeKeepsTheFileOutOfTheOfficesGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make folders of other users and groups";
  const std::optional<TGebruiker> gebruiker = mensen::GebruikerMetEigenGroep();
  if (!gebruiker) GTEST_SKIP() << "this machine has no user whose own group has no other member";
  TempDir dir;
  openForOtherUsers(dir.path());
  const fs::path map = dir.path() / "kantoor";
  koppelingen::Map(map, 0, kKantoor, 0770);
  const TGebruiker wie{gebruiker->uid, gebruiker->gid, {gebruiker->gid, kKantoor}};
  const TKindUitkomst kind = AlsGebruiker(wie, [&]() -> std::string {
    const int mapFd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = ::openat(mapFd, "prive", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (mapFd < 0 || fd < 0) return "not made";
    if (platform::settleNewFile(fd, mapFd, 0600) != 0) return "not settled";
    struct stat st {};
    ::fstat(fd, &st);
    return std::to_string(st.st_mode & 07777) + " " + std::to_string(st.st_gid);
  });
  ASSERT_TRUE(kind.beeindigd);
  EXPECT_EQ(kind.tekst, std::to_string(0600) + " " + std::to_string(gebruiker->gid));
}

// A folder that cannot be looked at is no office's.
TEST(NewFileRights, AFolderThatCannotBeLookedAtGivesTheUserAlone) {
  const platform::NewFileRights r = platform::newFileRights(-1);
  EXPECT_EQ(r.mode, 0600u);
  EXPECT_EQ(r.group, platform::kNoGroup);
}

}  // namespace
