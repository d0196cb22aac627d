#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fcntl.h>
#include <sys/file.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sched.h>
#include <unistd.h>

#include <grp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/lognote.h"
#include "platform/ownedfd.h"
#include "platform/systemerrors.h"
#include "acl.h"
#include "als_gebruiker.h"
#include "as_other_user.h"
#include "ingangen.h"
#include "keergenoemd.h"
#include "tempdir.h"
#include "tests/support/bindmount.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"

using namespace platform;

namespace {
std::string slurp(const std::string& path) {
  std::string s;
  EXPECT_TRUE(readWholeFile(path, s));
  return s;
}
size_t entries(const TempDir& d) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(d.path()), {}));
}
size_t entries(const std::filesystem::path& map) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(map), {}));
}

// The ways a caller hands a file to the writer: by path, whole or in
// parts, or as a name in a folder it opened.
enum class Aanroep { Heel, InDelen, InMap };

void SchrijfOp(Aanroep aanroep, const std::string& target, std::string_view bytes) {
  switch (aanroep) {
    case Aanroep::Heel:
      writeFileAtomic(target, bytes);
      return;
    case Aanroep::InDelen: {
      AtomicFileWriter w(target);
      w.write(bytes.substr(0, 2));
      w.write(bytes.substr(2));
      w.commit();
      return;
    }
    case Aanroep::InMap: {
      const auto slash = target.rfind('/');
      struct Map {
        int fd;
        ~Map() {
          if (fd >= 0) ::close(fd);
        }
      } map{::open(target.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
      writeFileAtomicAt(map.fd, target.substr(slash + 1), target, bytes);
      return;
    }
  }
}

struct Weg {
  const char* waarom;
  Aanroep aanroep;
  bool noUnnamed, noNaming;  // the temporary file's way (test_hooks)
};
const Weg kWegen[] = {
    {"by path, whole, an unnamed temporary file", Aanroep::Heel, false, false},
    {"by path, in parts, a hidden temporary file", Aanroep::InDelen, true, false},
    {"in the opened folder, an unnamed file copied under a hidden name", Aanroep::InMap, false, true},
};

// What a check in a child returns: "W" when written, else "R", what() and
// reason() apart.
std::string SchrijfInKind(const Weg& weg, const std::string& target, std::string_view bytes) {
  test_hooks::disableUnnamedTempFiles(weg.noUnnamed);
  test_hooks::failNamingUnnamedFiles(weg.noNaming);
  try {
    SchrijfOp(weg.aanroep, target, bytes);
    return "W";
  } catch (const EFileWrite& e) {
    return std::string("R") + e.what() + "\x01" + e.reason();
  }
}

// The notes the writer gave the log, in a child.
std::vector<std::string> gNotities;
void Noteer(const std::string& tekst) { gNotities.push_back(tekst); }

std::string GroepNaam(gid_t gid) {
  const struct group* g = ::getgrgid(gid);
  return g && g->gr_name && *g->gr_name ? g->gr_name : "nummer " + std::to_string(gid);
}

// The file's kind, inode, owner, group, mode and bytes.
std::string Beschrijf(const std::string& pad) {
  struct stat st {};
  if (::lstat(pad.c_str(), &st) != 0) return "niets";
  return std::to_string(st.st_mode) + "/" + std::to_string(st.st_ino) + "/" + std::to_string(st.st_uid) + "/" +
         std::to_string(st.st_gid) + ":" + slurp(pad);
}
}  // namespace

TEST(AtomicFile, WritesAndReplaces) {
  TempDir dir;
  const auto target = dir.file("a.E21A");
  writeFileAtomic(target, "first");
  EXPECT_EQ(slurp(target), "first");
  writeFileAtomic(target, std::string(100000, 'x'));
  EXPECT_EQ(slurp(target).size(), 100000u);
  EXPECT_EQ(entries(dir), 1u);
}

TEST(AtomicFile, FailureHalfWayLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  const auto target = dir.file("a.E21A");
  writeFileAtomic(target, "the old return");
  test_hooks::failAtomicWriteAfter(5);
  EXPECT_THROW(writeFileAtomic(target, "a much longer new return"), EFileWrite);
  test_hooks::failAtomicWriteAfter(-1);
  EXPECT_EQ(slurp(target), "the old return");
  EXPECT_EQ(entries(dir), 1u);
}

// Large files are written in parts of 2 MiB: every size around the parts
// arrives whole and in order, and a failure in a later part still leaves
// the old file.
TEST(AtomicFile, LargeFilesArriveWholeAcrossTheirParts) {
  constexpr std::size_t part = std::size_t{2} << 20;
  TempDir dir;
  const auto target = dir.file("a.xbrl");
  for (const std::size_t size : {part - 1, part, part + 1, 2 * part + 3, 5 * part + 17}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / part) % 26);
    writeFileAtomic(target, bytes);
    EXPECT_TRUE(slurp(target) == bytes) << size;
  }
  const std::string old = slurp(target);
  test_hooks::failAtomicWriteAfter(static_cast<long long>(part + 5));
  EXPECT_THROW(writeFileAtomic(target, std::string(3 * part, 'n')), EFileWrite);
  test_hooks::failAtomicWriteAfter(-1);
  EXPECT_TRUE(slurp(target) == old);
  EXPECT_EQ(entries(dir), 1u);
}

TEST(AtomicFile, ModeIsAppliedAndKept) {
  TempDir dir;
  const auto target = dir.file("bsn.E21A");
  writeFileAtomic(target, "x", 0600);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  writeFileAtomic(target, "y");  // an existing file keeps its mode
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, MissingFolderIsAnErrorNotACrash) {
  TempDir dir;
  EXPECT_THROW(writeFileAtomic(dir.file("no/such/folder/x"), "x"), EFileWrite);
  std::string s;
  EXPECT_FALSE(readWholeFile(dir.file("absent"), s));
  EXPECT_FALSE(readWholeFile(dir.path().string(), s));
}

namespace {
// The names in a folder that a user sees (no leading dot).
std::vector<std::string> visibleNames(const TempDir& d) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(d.path()))
    if (e.path().filename().string()[0] != '.') names.push_back(e.path().filename().string());
  return names;
}
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  return 07777;
}
void backdate(const std::filesystem::path& p, int seconds) {
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - seconds;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}
}  // namespace

TEST(AtomicFile, LinkIsKeptAndItsTargetReplaced) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "kantoor");
  const auto real = dir.path() / "kantoor" / "aangifte.E21A";
  writeFileAtomic(real.string(), "old");
  const auto link = dir.path() / "snelkoppeling.E21A";
  std::filesystem::create_symlink("kantoor/aangifte.E21A", link);
  writeFileAtomic(link.string(), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(slurp(real.string()), "new");
  // A dangling link gets its target made.
  const auto dangling = dir.path() / "nieuw.E21A";
  std::filesystem::create_symlink("kantoor/nieuw-doel.E21A", dangling);
  writeFileAtomic(dangling.string(), "x");
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(slurp((dir.path() / "kantoor" / "nieuw-doel.E21A").string()), "x");
}

TEST(AtomicFile, ReplacedFileKeepsModeAndGroup) {
  TempDir dir;
  const auto target = dir.file("kantoor.ini");
  writeFileAtomic(target, "x");
  // Another group: any group for root, else a supplementary group of ours.
  gid_t other = static_cast<gid_t>(-1);
  if (::geteuid() == 0) {
    other = 4242;
  } else {
    gid_t groups[64];
    const int n = ::getgroups(64, groups);
    for (int i = 0; i < n; ++i)
      if (groups[i] != ::getegid()) other = groups[i];
  }
  if (other == static_cast<gid_t>(-1)) GTEST_SKIP() << "the user belongs to one group only";
  if (::chown(target.c_str(), static_cast<uid_t>(-1), other) != 0) {
    // A root without root's powers (a user namespace that maps only its
    // own ids) cannot give any other group.
    const int fout = errno;
    ASSERT_TRUE(::geteuid() == 0 && (fout == EINVAL || fout == EPERM)) << std::strerror(fout);
    GTEST_SKIP() << "root here cannot give a file group " << other << " (" << std::strerror(fout)
                 << "): a root in a user namespace that maps only its own ids";
  }
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  writeFileAtomic(target, "y");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, other);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(slurp(target), "y");
}

TEST(AtomicFile, NewFileModeLessUmaskWithoutTouchingTheUmask) {
  TempDir dir;
  const mode_t before = ::umask(027);
  writeFileAtomic(dir.file("a"), "x", -1, 0644);    // 0644 less 027
  writeFileAtomic(dir.file("b"), "x", -1, 0600);    // private new file
  EXPECT_EQ(currentUmask(), 027u);
  ::umask(before);
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("a").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat(dir.file("b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A writer that is given no mode for a new file makes it by the folder's
// rule: in a folder no one shares, the user's alone, whatever the umask
// would let through.
TEST(AtomicFile, WithoutAModeANewFileTakesTheFoldersRule) {
  TempDir dir;
  const mode_t before = ::umask(0);
  writeFileAtomic(dir.file("a"), "x");
  {
    AtomicFileWriter w(dir.file("b"));
    w.write("x");
    w.commit();
  }
  ::umask(before);
  for (const char* naam : {"a", "b"}) {
    struct stat st {};
    ASSERT_EQ(::stat(dir.file(naam).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << naam;
  }
}

TEST(AtomicFile, KilledSaveLeavesNothingVisibleAndTheNextSaveCleansUp) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporary file" : "hidden temporary name");
    TempDir dir;
    const auto target = dir.file("erflater.E21A");
    writeFileAtomic(target, "the old return");
    test_hooks::disableUnnamedTempFiles(!unnamed);
    test_hooks::abandonAtomicWriteBeforeRename(true);
    writeFileAtomic(target, "never renamed");
    test_hooks::abandonAtomicWriteBeforeRename(false);
    // A left-over of an earlier version's save, visible beside the return.
    const auto oldStyle = dir.path() / "erflater.E21A.tmpAb12Cd";
    { std::ofstream(oldStyle) << "123456782"; }
    // A file of the user that merely looks alike is never touched.
    const auto lookAlike = dir.path() / "erflater.E21A.tmp-notes";
    { std::ofstream(lookAlike) << "mine"; }

    EXPECT_EQ(slurp(target), "the old return");
    std::vector<std::filesystem::path> leftOvers{oldStyle};
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind(hiddenTempPrefix("erflater.E21A"), 0) == 0)
        leftOvers.push_back(e.path());
    ASSERT_EQ(leftOvers.size(), 2u);  // the killed save's hidden file and the old one
    // Their locks are free: gone at once, young as they are.

    writeFileAtomic(target, "the new return");
    test_hooks::disableUnnamedTempFiles(false);
    EXPECT_EQ(slurp(target), "the new return");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"erflater.E21A", "erflater.E21A.tmp-notes"}));
  }
}

namespace {
// The hidden file a save killed before its rename left beside target.
std::filesystem::path KilledSavesFile(const TempDir& dir, const std::string& target) {
  test_hooks::abandonAtomicWriteBeforeRename(true);
  writeFileAtomic(dir.file(target), "never renamed");
  test_hooks::abandonAtomicWriteBeforeRename(false);
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind(hiddenTempPrefix(target), 0) == 0) return e.path();
  return {};
}
}  // namespace

// What a killed save left goes by one rule: its lock is free (a save holds
// its new file's lock while it lives), and it still bears the name its save
// gave it. Its age tells nothing; another program's file under such a name
// (where a save's exchange puts one that came onto the target in that
// instant) is not the program's to remove.
TEST(AtomicFile, ALeftOverGoesWhenItsLockIsFreeWhateverItsAge) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* waarom;
    bool oud;          // not changed for an hour
    bool gehouden;     // a save at work holds it
    int slotFout;      // the locks fail so (0: they work)
    bool andermans;    // another user's file (only as root)
    bool vreemd;       // another program's file under a save's hidden name
    bool weg;
  };
  const Geval gevallen[] = {
      {"a killed save's file of a moment ago", false, false, 0, false, false, true},
      {"a killed save's file of an hour ago", true, false, 0, false, false, true},
      {"a save at work now", false, true, 0, false, false, false},
      {"a save at work that stalled for an hour", true, true, 0, false, false, false},
      {"a file system without locks: nothing tells a save ended", true, false, ENOLCK, false, false, false},
      {"another user's file of an hour ago", true, false, 0, true, false, false},
      {"another program's file under a save's name", false, false, 0, false, true, false},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.andermans && ::geteuid() != 0) {
      overgeslagen.Rij(g.waarom, "only root can give the file to another user");
      continue;
    }
    TempDir dir;
    const auto target = dir.file("a.E21A");
    writeFileAtomic(target, "old");
    const auto rest = KilledSavesFile(dir, "a.E21A");
    ASSERT_FALSE(rest.empty());
    if (g.vreemd) {
      const auto ander = dir.path() / "ander";
      { std::ofstream(ander) << "another program's file"; }
      ASSERT_EQ(::rename(ander.c_str(), rest.c_str()), 0);
    }
    if (g.oud) backdate(rest, 3600);
    if (g.andermans) {
      ASSERT_EQ(::chown(rest.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    }
    const int houder = ::open(rest.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(houder, 0);
    if (g.gehouden) {
      ASSERT_EQ(::flock(houder, LOCK_EX | LOCK_NB), 0);
    }
    test_hooks::failLocks(g.slotFout);
    writeFileAtomic(target, "new");
    test_hooks::failLocks(0);
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(std::filesystem::exists(rest), !g.weg);
    ::close(houder);
  }
}

// Two saves of one file side by side, the first on the hidden-name way and
// held up for an hour: the second's clean-up leaves the first's file, and
// the first then places its file as ever.
TEST(AtomicFile, ASaveAtWorkKeepsItsFileWhileAnotherSaveCleansUp) {
  test_hooks::disableUnnamedTempFiles(true);
  TempDir dir;
  const auto target = dir.file("a.E21A");
  writeFileAtomic(target, "old");
  {
    AtomicFileWriter eerste(target);
    eerste.write("the first save");
    std::vector<std::filesystem::path> zijn;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind(hiddenTempPrefix("a.E21A"), 0) == 0) zijn.push_back(e.path());
    ASSERT_EQ(zijn.size(), 1u);
    backdate(zijn.front(), 3600);
    writeFileAtomic(target, "the second save");
    EXPECT_TRUE(std::filesystem::exists(zijn.front()));
    EXPECT_EQ(slurp(target), "the second save");
    EXPECT_NO_THROW(eerste.commit());
  }
  test_hooks::disableUnnamedTempFiles(false);
  EXPECT_EQ(slurp(target), "the first save");
  EXPECT_EQ(entries(dir), 1u);
}

// The writer's file made under a hidden name takes the name its inode
// gives only while nothing bears it: another program's file put under
// that name in that instant (as a save's exchange may leave one) keeps its
// bytes, and the save goes on with a file made anew. Whether the file is
// made so from the start or copied into at the end; as the user.
TEST(AtomicFile, TheHiddenNameIsTakenOnlyWhileNothingBearsIt) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  for (const bool gekopieerd : {false, true}) {
    SCOPED_TRACE(gekopieerd ? "copied into at the end" : "made under the hidden name");
    TempDir dir;
    openForOtherUsers(dir.path());
    ASSERT_EQ(::chown(dir.path().c_str(), testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid), 0);
    const auto target = dir.file("a.E21A");
    const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [&]() -> std::string {
      test_hooks::disableUnnamedTempFiles(!gekopieerd);
      test_hooks::failNamingUnnamedFiles(gekopieerd);
      std::string onder;
      test_hooks::beforeOwnHiddenName([&](const std::string& eigen) {
        onder = eigen;
        std::ofstream(dir.file(eigen), std::ios::binary) << "van een ander";
      });
      try {
        writeFileAtomic(target, "nieuw", 0600);
      } catch (const std::exception& e) {
        return std::string("fout: ") + e.what();
      }
      if (onder.empty()) return std::string("geen verborgen naam gemaakt");
      return slurp(target) + "/" + slurp(dir.file(onder)) + "/" + std::to_string(entries(dir));
    });
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, "nieuw/van een ander/2");
  }
}

// The writer holds its new file's lock on the very descriptor it hands
// over: a caller's lock through a copy of it (as the open-return mark takes
// it) is had and outlasts the save; a lock through another open of the
// file finds it held. Without a caller's copy the placed file is free.
TEST(AtomicFile, TheWritersLockIsTheCallersThroughACopyOfItsDescriptor) {
  enum Way { Unnamed, Hidden, Copied };
  for (const Way way : {Unnamed, Hidden, Copied}) {
    SCOPED_TRACE(way == Unnamed ? "unnamed" : way == Hidden ? "hidden name" : "copied");
    test_hooks::disableUnnamedTempFiles(way == Hidden);
    test_hooks::failNamingUnnamedFiles(way == Copied);
    TempDir dir;
    const auto target = dir.file("a.E21A");
    writeFileAtomic(target, "old", 0600);
    int kept = -1;
    {
      AtomicFileWriter w(target);
      w.write("new return");
      w.commit([&](int fd) {
        // Held by the writer already, before the caller takes it.
        const int elders = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(elders, 0);
        EXPECT_EQ(tryLockExclusive(elders), EWOULDBLOCK);
        kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        ASSERT_GE(kept, 0);
        EXPECT_EQ(tryLockExclusive(kept), 0);
        EXPECT_EQ(tryLockExclusive(elders), EWOULDBLOCK);
        ::close(elders);
      });
    }
    const int ander = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(ander, 0);
    EXPECT_EQ(tryLockExclusive(ander), EWOULDBLOCK);  // the caller's lock holds on the placed file
    ::close(kept);
    EXPECT_EQ(tryLockExclusive(ander), 0);
    ::close(ander);

    writeFileAtomic(target, "newer", 0600);
    const int vrij = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(tryLockExclusive(vrij), 0);  // the writer let go of its own
    ::close(vrij);
    EXPECT_EQ(entries(dir), 1u);
    test_hooks::disableUnnamedTempFiles(false);
    test_hooks::failNamingUnnamedFiles(false);
  }
}

TEST(AtomicFile, SystemErrorsAreDutch) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "map");
  try {
    writeFileAtomic(dir.file("map"), "x");
    ADD_FAILURE() << "a folder was written over";
  } catch (const EFileWrite& e) {
    EXPECT_NE(std::string(e.what()).find("Het pad is een map."), std::string::npos) << e.what();
  }
  test_hooks::failAtomicWriteAfter(0);
  try {
    writeFileAtomic(dir.file("vol"), "x");
    ADD_FAILURE() << "no error";
  } catch (const EFileWrite& e) {
    EXPECT_NE(std::string(e.what()).find("Er is onvoldoende ruimte op de schijf."), std::string::npos);
  }
  test_hooks::failAtomicWriteAfter(-1);
  EXPECT_TRUE(visibleNames(dir) == std::vector<std::string>{"map"});
}

// A file given in parts: whatever the parts' sizes, the target gets the
// bytes whole and in order, only at commit(); a writer dropped before
// commit(), or failing in a later part, leaves the old file and nothing
// else - with an unnamed new file, a hidden-named one, and an unnamed one
// that cannot be named and is copied.
TEST(AtomicFile, WriterInPartsPlacesTheFileOnlyAtCommit) {
  constexpr std::size_t part = std::size_t{2} << 20;
  enum Way { Unnamed, Hidden, Copied };
  for (const Way way : {Unnamed, Hidden, Copied}) {
    SCOPED_TRACE(way == Unnamed ? "unnamed" : way == Hidden ? "hidden name" : "copied");
    test_hooks::disableUnnamedTempFiles(way == Hidden);
    test_hooks::failNamingUnnamedFiles(way == Copied);
    TempDir dir;
    const auto target = dir.file("a.xbrl");
    writeFileAtomic(target, "old", 0600);
    std::string bytes(3 * part + 11, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    const std::vector<std::size_t> cuts = {0, 1, 4099, part - 3, part + 1, 2 * part, bytes.size()};
    {
      AtomicFileWriter w(target);
      for (std::size_t i = 1; i < cuts.size(); ++i) {
        w.write(std::string_view(bytes).substr(cuts[i - 1], cuts[i] - cuts[i - 1]));
        EXPECT_EQ(slurp(target), "old");
      }
      EXPECT_EQ(w.size(), bytes.size());
      w.sync();
      w.commit();
    }
    EXPECT_TRUE(slurp(target) == bytes);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the replaced file's mode
    EXPECT_EQ(entries(dir), 1u);

    {
      AtomicFileWriter dropped(target);
      dropped.write("never placed");
    }
    EXPECT_TRUE(slurp(target) == bytes);
    EXPECT_EQ(entries(dir), 1u);

    test_hooks::failAtomicWriteAfter(static_cast<long long>(part + 5));
    {
      AtomicFileWriter w(target);
      w.write(std::string(part, 'n'));
      EXPECT_THROW(w.write(std::string(part, 'n')), EFileWrite);
      EXPECT_THROW(w.commit(), EFileWrite);  // nothing is left to place
    }
    test_hooks::failAtomicWriteAfter(-1);
    EXPECT_TRUE(slurp(target) == bytes);
    EXPECT_EQ(entries(dir), 1u);
    test_hooks::disableUnnamedTempFiles(false);
    test_hooks::failNamingUnnamedFiles(false);
  }
}

// What the caller is handed just before the rename is the very file that
// then bears the target's name, with its bytes already there, whichever
// way the new file was made; a lock put on it holds on the placed file. A
// caller that refuses (throws) places nothing and leaves nothing behind.
TEST(AtomicFile, TheFileHandedOverBeforeTheRenameIsTheOneThatIsPlaced) {
  enum Way { Unnamed, Hidden, Copied };
  for (const Way way : {Unnamed, Hidden, Copied}) {
    SCOPED_TRACE(way == Unnamed ? "unnamed" : way == Hidden ? "hidden name" : "copied");
    test_hooks::disableUnnamedTempFiles(way == Hidden);
    test_hooks::failNamingUnnamedFiles(way == Copied);
    TempDir dir;
    const auto target = dir.file("a.E21A");
    writeFileAtomic(target, "old", 0600);
    int kept = -1;
    std::string seenThen;
    {
      AtomicFileWriter w(target);
      w.write("new return");
      w.commit([&](int fd) {
        seenThen = slurp(target);
        kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        ASSERT_GE(kept, 0);
        // Its bytes, read through the file itself (the writer may have
        // opened it for writing only).
        EXPECT_EQ(slurp("/proc/self/fd/" + std::to_string(kept)), "new return");
      });
    }
    EXPECT_EQ(seenThen, "old");  // not yet placed while handed over
    EXPECT_EQ(slurp(target), "new return");
    ASSERT_GE(kept, 0);
    struct stat heldSt {}, placedSt {};
    ASSERT_EQ(::fstat(kept, &heldSt), 0);
    ASSERT_EQ(::stat(target.c_str(), &placedSt), 0);
    EXPECT_EQ(heldSt.st_ino, placedSt.st_ino);
    EXPECT_EQ(heldSt.st_dev, placedSt.st_dev);
    ::close(kept);
    EXPECT_EQ(entries(dir), 1u);

    struct Refused {};
    {
      AtomicFileWriter w(target);
      w.write("never placed");
      EXPECT_THROW(w.commit([](int) { throw Refused{}; }), Refused);
    }
    EXPECT_EQ(slurp(target), "new return");
    EXPECT_EQ(entries(dir), 1u);
    test_hooks::disableUnnamedTempFiles(false);
    test_hooks::failNamingUnnamedFiles(false);
  }
}

// A disk that fails while the new file is made durable: the fsync's error
// fails sync() and commit(), whether the file came whole or in parts; the
// old file stays and nothing is left beside it. Files of other names are
// not touched by the failure.
TEST(AtomicFile, AFailedFsyncFailsTheCommitAndKeepsTheOldFile) {
  enum Way { Unnamed, Hidden, Copied };
  for (const Way way : {Unnamed, Hidden, Copied}) {
    SCOPED_TRACE(way == Unnamed ? "unnamed" : way == Hidden ? "hidden name" : "copied");
    test_hooks::disableUnnamedTempFiles(way == Hidden);
    test_hooks::failNamingUnnamedFiles(way == Copied);
    TempDir dir;
    const auto target = dir.file("a.xbrl");
    writeFileAtomic(target, "old", 0600);
    test_hooks::failFileSyncs(EIO, ".xbrl");
    EXPECT_THROW(writeFileAtomic(target, "new"), EFileWrite);
    {
      AtomicFileWriter w(target);
      w.write("new, ");
      w.write("in parts");
      EXPECT_THROW(w.sync(), EFileWrite);
      EXPECT_THROW(w.commit(), EFileWrite);  // nothing is left to place
    }
    {
      AtomicFileWriter w(target);
      w.write("new");
      try {
        w.commit();
        ADD_FAILURE() << "commit without its fsync";
      } catch (const EFileWrite& e) {
        EXPECT_NE(std::string(e.what()).find("a.xbrl"), std::string::npos) << e.what();
      }
    }
    writeFileAtomic(dir.file("other.bpi"), "queue");
    test_hooks::failFileSyncs(0);
    EXPECT_EQ(slurp(target), "old");
    EXPECT_EQ(slurp(dir.file("other.bpi")), "queue");
    EXPECT_EQ(entries(dir), 2u);
    test_hooks::disableUnnamedTempFiles(false);
    test_hooks::failNamingUnnamedFiles(false);
  }
}

// A replaced file keeps every right the old one gave: a colleague named in
// its ACL keeps exactly that entry, and the mask (the most the group and a
// named entry get) stays what it was, whichever way the new file was made.
// A file without an ACL gets none, also where its folder would give a new
// file one by default.
TEST(AtomicFile, AReplacedFileKeepsEveryEntryOfItsAcl) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  if (!acl::Ondersteund(dir.path().string())) GTEST_SKIP() << "the file system keeps no ACLs";
  using acl::Regel;
  struct Geval {
    const char* waarom;
    std::vector<Regel> oud;  // empty: no ACL
    mode_t modus;            // the old file's mode (with an ACL: as the ACL sets it)
    bool mapStandaard;       // the folder gives a new file a colleague's entry
  };
  const Geval gevallen[] = {
      {"a colleague may write; the group only read",
       {{acl::Eigenaar, 6}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 4}, {acl::Masker, 6}, {acl::Anderen, 0}},
       0660, false},
      {"a colleague may only read; the group nothing",
       {{acl::Eigenaar, 6}, {acl::Gebruiker, 4, kGewoneGebruiker}, {acl::EigenGroep, 0}, {acl::Masker, 4}, {acl::Anderen, 4}},
       0644, false},
      {"a named group may write, the mask allows less",
       {{acl::Eigenaar, 6}, {acl::EigenGroep, 4}, {acl::Groep, 6, 4242}, {acl::Masker, 4}, {acl::Anderen, 0}},
       0640, true},
      {"no ACL, in a folder whose default gives one", {}, 0640, true},
      {"no ACL", {}, 0600, false},
  };
  enum Way { Unnamed, Hidden, Copied };
  for (const Geval& g : gevallen) {
    for (const Way way : {Unnamed, Hidden, Copied}) {
      SCOPED_TRACE(std::string(g.waarom) + (way == Unnamed ? ", unnamed" : way == Hidden ? ", hidden name" : ", copied"));
      test_hooks::disableUnnamedTempFiles(way == Hidden);
      test_hooks::failNamingUnnamedFiles(way == Copied);
      const auto map = dir.path() / "kantoor";
      std::filesystem::remove_all(map);
      std::filesystem::create_directory(map);
      if (g.mapStandaard) {
        const std::string b = acl::Bytes(
            {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, 65533}, {acl::EigenGroep, 5}, {acl::Masker, 7}, {acl::Anderen, 5}});
        ASSERT_EQ(::setxattr(map.c_str(), "system.posix_acl_default", b.data(), b.size(), 0), 0) << errno;
      }
      const std::string target = (map / "Kant2021").string();
      { std::ofstream(target, std::ios::binary) << "oud"; }
      ASSERT_EQ(::chmod(target.c_str(), g.modus), 0);
      if (g.oud.empty())
        ::removexattr(target.c_str(), acl::kNaam);
      else
        ASSERT_EQ(acl::Zet(target, g.oud), 0);
      struct stat voor {};
      ASSERT_EQ(::stat(target.c_str(), &voor), 0);

      writeFileAtomic(target, "nieuw");

      struct stat na {};
      ASSERT_EQ(::stat(target.c_str(), &na), 0);
      EXPECT_EQ(slurp(target), "nieuw");
      EXPECT_NE(na.st_ino, voor.st_ino);
      EXPECT_EQ(na.st_mode & 07777, voor.st_mode & 07777);
      EXPECT_EQ(na.st_gid, voor.st_gid);
      EXPECT_EQ(acl::Lees(target), g.oud);
      EXPECT_EQ(entries(dir), 1u);
    }
  }
  test_hooks::disableUnnamedTempFiles(false);
  test_hooks::failNamingUnnamedFiles(false);
}

// A file whose ACL cannot be put on the new file is not replaced: the old
// one stays as it was, nothing is left beside it, and the error says why.
// A file without an ACL is replaced as ever; a mode of the caller's is
// exactly that mode, without the old named entries.
TEST(AtomicFile, AFileWhoseAclCannotBeKeptIsNotReplaced) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  if (!acl::Ondersteund(dir.path().string())) GTEST_SKIP() << "the file system keeps no ACLs";
  const std::string target = dir.file("Waiting.bpi");
  const std::vector<acl::Regel> regels = {
      {acl::Eigenaar, 6}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 4}, {acl::Masker, 6}, {acl::Anderen, 4}};
  { std::ofstream(target, std::ios::binary) << "wachtrij"; }
  ASSERT_EQ(acl::Zet(target, regels), 0);
  struct stat voor {};
  ASSERT_EQ(::stat(target.c_str(), &voor), 0);
  test_hooks::failAclCopies(EOPNOTSUPP);
  for (const bool inDelen : {false, true}) {
    SCOPED_TRACE(inDelen ? "written in parts" : "written whole");
    try {
      if (inDelen) {
        AtomicFileWriter w(target);
        w.write("nieuw");
        w.commit();
      } else {
        writeFileAtomic(target, "nieuw");
      }
      ADD_FAILURE() << "replaced without its ACL";
    } catch (const EFileWrite& e) {
      const std::string tekst = e.what();
      EXPECT_NE(tekst.find("Het bestand " + target + " is niet vervangen: de toegangsrechten (ACL) van het bestaande "
                           "bestand konden niet op het nieuwe bestand worden gezet."),
                std::string::npos)
          << tekst;
    }
    struct stat na {};
    ASSERT_EQ(::stat(target.c_str(), &na), 0);
    EXPECT_EQ(na.st_ino, voor.st_ino);
    EXPECT_EQ(slurp(target), "wachtrij");
    EXPECT_EQ(acl::Lees(target), regels);
    EXPECT_EQ(entries(dir), 1u);
  }
  // Nothing to copy: replaced as ever.
  const std::string zonder = dir.file("Processing.bpi");
  writeFileAtomic(zonder, "oud");
  writeFileAtomic(zonder, "nieuw");
  EXPECT_EQ(slurp(zonder), "nieuw");
  test_hooks::failAclCopies(0);
  // The caller's own mode: exactly that, without the colleague's entry.
  writeFileAtomic(target, "prive", 0600);
  struct stat prive {};
  ASSERT_EQ(::stat(target.c_str(), &prive), 0);
  EXPECT_EQ(prive.st_mode & 07777, 0600u);
  EXPECT_TRUE(acl::Lees(target).empty());
}

// A file this user may write but not read (its rights come from the
// opened file, which then can only be opened as a place): its ACL is kept
// all the same. Run as an ordinary user, to whom the mode applies.
TEST(AtomicFile, TheAclOfAFileThisUserMayNotReadIsKeptToo) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  if (!acl::Ondersteund(dir.path().string())) GTEST_SKIP() << "the file system keeps no ACLs";
  const auto map = dir.path() / "postvak";
  std::filesystem::create_directory(map);
  ASSERT_EQ(::chmod(map.c_str(), 0777), 0);
  openForOtherUsers(map);
  const std::string target = (map / "Waiting.bpi").string();
  { std::ofstream(target, std::ios::binary) << "oud"; }
  ASSERT_EQ(::chown(target.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
  const std::vector<acl::Regel> regels = {
      {acl::Eigenaar, 2}, {acl::Gebruiker, 6, 65533}, {acl::EigenGroep, 0}, {acl::Masker, 6}, {acl::Anderen, 0}};
  ASSERT_EQ(acl::Zet(target, regels), 0);
  EXPECT_TRUE(asUserWithoutRights([&] {
    try {
      writeFileAtomic(target, "nieuw");
      return true;
    } catch (const EFileWrite&) {
      return false;
    }
  }));
  EXPECT_EQ(slurp(target), "nieuw");
  EXPECT_EQ(acl::Lees(target), regels);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kGewoneGebruiker);
  EXPECT_EQ(st.st_mode & 0777, 0260u);
}

// Another user's file this user may write, in a folder whose sticky bit
// lets only the owner replace it: refused before anything is made, saying
// whose it is and why, the file as it was; without the sticky bit it is
// replaced. The check runs as an ordinary user (root may replace anything).
TEST(AtomicFile, AnothersFileInAStickyFolderIsRefusedSayingWhyBeforeAnythingIsMade) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* waarom;
    mode_t mapModus;
    bool vervangen;
  };
  const Geval gevallen[] = {
      {"a sticky folder every user may write in (1777)", 01777, false},
      {"a folder every user may write in, not sticky (0777)", 0777, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir dir;
    const auto map = dir.path() / "gedeeld";
    std::filesystem::create_directory(map);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    openForOtherUsers(map);
    const std::string target = (map / "brief.txt").string();
    { std::ofstream(target, std::ios::binary) << "oud"; }
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    struct stat voor {};
    ASSERT_EQ(::stat(target.c_str(), &voor), 0);
    EXPECT_TRUE(asUserWithoutRights([&] {
      try {
        writeFileAtomic(target, "nieuw");
        return g.vervangen;
      } catch (const EFileWrite& e) {
        const std::string tekst = e.what();
        return !g.vervangen && tekst.find(target + " (eigenaar: root)") != std::string::npos &&
               tekst.find("sticky") != std::string::npos && e.reason().find(target) == std::string::npos;
      }
    }));
    struct stat na {};
    ASSERT_EQ(::stat(target.c_str(), &na), 0);
    EXPECT_EQ(slurp(target), g.vervangen ? "nieuw" : "oud");
    EXPECT_EQ(na.st_ino == voor.st_ino, !g.vervangen);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map), {}), 1);
  }
}

// A file written in a folder the caller opened lands in that folder, even
// when the folder's path leads elsewhere by then (another user renamed the
// folder and put a link to a folder of theirs in its place): the temporary
// file is made, renamed and, on failure, removed in the opened folder. Each
// way of making the temporary file, with and without a failure halfway.
TEST(AtomicFile, InAnOpenedFolderTheFileLandsThereWhateverItsPathLeadsTo) {
  struct Way {
    const char* why;
    bool noUnnamed, noNaming;
  };
  const Way ways[] = {
      {"an unnamed temporary file", false, false},
      {"a hidden temporary file (no unnamed files)", true, false},
      {"an unnamed file copied under a hidden name", false, true},
  };
  for (const Way& way : ways) {
    for (const bool failHalfWay : {false, true}) {
      SCOPED_TRACE(std::string(way.why) + (failHalfWay ? ", failing halfway" : ""));
      TempDir dir;
      const std::string checked = dir.file("Status"), moved = dir.file("Status.moved"), other = dir.file("other");
      std::filesystem::create_directory(checked);
      std::filesystem::create_directory(other);
      { std::ofstream(checked + "/Waiting.bpi", std::ios::binary) << "old queue"; }
      const int fd = ::open(checked.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      std::filesystem::rename(checked, moved);
      std::filesystem::create_directory_symlink(other, checked);
      test_hooks::disableUnnamedTempFiles(way.noUnnamed);
      test_hooks::failNamingUnnamedFiles(way.noNaming);
      test_hooks::failAtomicWriteAfter(failHalfWay ? 3 : -1);
      bool threw = false;
      try {
        writeFileAtomicAt(fd, "Waiting.bpi", checked + "/Waiting.bpi", "new queue", 0600);
      } catch (const EFileWrite& e) {
        threw = true;
        EXPECT_NE(std::string(e.what()).find(checked + "/Waiting.bpi"), std::string::npos) << e.what();
      }
      test_hooks::failAtomicWriteAfter(-1);
      test_hooks::failNamingUnnamedFiles(false);
      test_hooks::disableUnnamedTempFiles(false);
      ::close(fd);
      EXPECT_EQ(threw, failHalfWay);
      EXPECT_EQ(slurp(moved + "/Waiting.bpi"), failHalfWay ? "old queue" : "new queue");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(moved), {}), 1) << "a temporary file was left";
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other), {}), 0) << "written through the link";
    }
  }
}

// In an opened folder only nothing or a regular file is replaced: a link,
// FIFO or folder under the name is refused and stays; a name that is no
// bare name in the folder is refused too.
TEST(AtomicFile, InAnOpenedFolderWhatIsNoFileIsRefused) {
  TempDir dir;
  const std::string map = dir.file("Verzenden");
  std::filesystem::create_directory(map);
  { std::ofstream(dir.file("letter.txt"), std::ios::binary) << "letter"; }
  std::filesystem::create_symlink(dir.file("letter.txt"), map + "/link.xbrl");
  ASSERT_EQ(::mkfifo((map + "/fifo.xbrl").c_str(), 0600), 0);
  std::filesystem::create_directory(map + "/folder.xbrl");
  const int fd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  for (const char* name : {"link.xbrl", "fifo.xbrl", "folder.xbrl", "../escape.xbrl", "..", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(writeFileAtomicAt(fd, name, map + "/" + name, "bytes"), EFileWrite);
  }
  ::close(fd);
  EXPECT_TRUE(std::filesystem::is_symlink(map + "/link.xbrl"));
  EXPECT_EQ(slurp(dir.file("letter.txt")), "letter");
  EXPECT_TRUE(std::filesystem::is_fifo(map + "/fifo.xbrl"));
  EXPECT_TRUE(std::filesystem::is_directory(map + "/folder.xbrl"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("escape.xbrl")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map), {}), 3);
}

// The user's own file whose group the user is not in (an administrator's
// chown, a restore) is saved all the same: the new file keeps the user's
// group, which gets no more than everyone else had; a colleague's entry in
// its ACL and the mask stay as they were. The log is told once per file,
// however often it is saved so. Run as the ordinary user (bxlid1, whose
// login group is bxusers) on a file of root's group, each way a caller
// writes.
TEST(AtomicFile, TheUsersOwnFileIsSavedWhereItsGroupCannotBeKeptWithoutWideningItsRights) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  const bool metAcl = acl::Ondersteund(dir.path().string());
  using acl::Regel;
  struct Geval {
    const char* waarom;
    mode_t modus;
    std::vector<Regel> oud;  // empty: no ACL
    mode_t verwacht;         // the new file's mode
    std::vector<Regel> nieuw;
  };
  const Geval gevallen[] = {
      {"0640: the group read, others nothing", 0640, {}, 0600, {}},
      {"0660: the group wrote, others nothing", 0660, {}, 0600, {}},
      {"0664: the group keeps what others have (read)", 0664, {}, 0644, {}},
      {"0644: the group had no more than others", 0644, {}, 0644, {}},
      {"an ACL: a colleague's entry and the mask kept, the group's entry cut to nothing", 0660,
       {{acl::Eigenaar, 6}, {acl::Gebruiker, 6, 65533}, {acl::EigenGroep, 6}, {acl::Masker, 6}, {acl::Anderen, 0}},
       0660,
       {{acl::Eigenaar, 6}, {acl::Gebruiker, 6, 65533}, {acl::EigenGroep, 0}, {acl::Masker, 6}, {acl::Anderen, 0}}},
      {"an ACL, others read: the group's entry cut to read", 0664,
       {{acl::Eigenaar, 6}, {acl::Gebruiker, 4, 65533}, {acl::EigenGroep, 6}, {acl::Masker, 6}, {acl::Anderen, 4}},
       0664,
       {{acl::Eigenaar, 6}, {acl::Gebruiker, 4, 65533}, {acl::EigenGroep, 4}, {acl::Masker, 6}, {acl::Anderen, 4}}},
  };
  const std::string nieuweGroep = GroepNaam(kGewoneGroep);
  TOvergeslagenRijen overgeslagen;
  int nummer = 0;
  for (const Geval& g : gevallen) {
    if (!g.oud.empty() && !metAcl) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    for (const Weg& weg : kWegen) {
      SCOPED_TRACE(std::string(g.waarom) + ", " + weg.waarom);
      const auto map = dir.path() / ("thuis" + std::to_string(++nummer));
      std::filesystem::create_directory(map);
      openForOtherUsers(map);
      ASSERT_EQ(::chown(map.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
      const std::string target = (map / "Jansen.E21A").string(), tweede = (map / "Jansen.terug").string();
      for (const std::string& pad : {target, tweede}) {
        { std::ofstream(pad, std::ios::binary) << "oud"; }
        ASSERT_EQ(::chown(pad.c_str(), kGewoneGebruiker, 0), 0);
        ASSERT_EQ(::chmod(pad.c_str(), g.modus), 0);
        if (!g.oud.empty()) {
          ASSERT_EQ(acl::Zet(pad, g.oud), 0);
        }
      }
      const TKindUitkomst kind = InKind(
          [&] {
            setLogReceiver(&Noteer);
            std::string uit = SchrijfInKind(weg, target, "nieuw");
            // Saved again once the file has root's group again (another
            // restore): the log is not told twice.
            if (::rename(tweede.c_str(), target.c_str()) != 0) return uit + " rename: " + std::to_string(errno);
            uit += SchrijfInKind(weg, target, "nieuw2");
            for (const std::string& n : gNotities) uit += "\n" + n;
            return uit;
          },
          20, true);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      EXPECT_EQ(kind.tekst, "WW\nHet bestand " + target + " is opgeslagen met de groep " + nieuweGroep +
                                " in plaats van root: deze gebruiker is geen lid van root. De groep " + nieuweGroep +
                                " heeft op het bestand niet meer rechten dan de overige gebruikers.");
      struct stat na {};
      ASSERT_EQ(::lstat(target.c_str(), &na), 0);
      EXPECT_EQ(slurp(target), "nieuw2");
      EXPECT_EQ(na.st_uid, kGewoneGebruiker);
      EXPECT_EQ(na.st_gid, kGewoneGroep);
      EXPECT_EQ(na.st_mode & 07777, g.verwacht);
      EXPECT_EQ(acl::Lees(target), g.nieuw);
      EXPECT_EQ(entries(map), 1u) << "a temporary file was left";
    }
  }
}

// A file this user may not write is never replaced, whatever the folder
// lets the user do: a colleague's 0644 file in a group folder (2775) that
// the user may write in is refused before anything is made, naming its
// owner, and stays the very file it was (inode, owner, group, mode,
// bytes); so is the user's own read-only file, said to be read-only. A
// colleague's file the user's group may write is replaced keeping its
// group and mode; in a sticky folder only the owner's is. Run as the
// ordinary user (bxlid1), each way a caller writes.
TEST(AtomicFile, OnlyAFileThisUserMayWriteIsReplacedAndTheRefusalNamesItsOwner) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  enum class Uitkomst { Vervangen, MagNiet, Sticky, AlleenLezen };
  struct Geval {
    const char* waarom;
    mode_t mapModus;
    uid_t eigenaar;
    mode_t modus;  // the file's, group kGewoneGroep (the user's)
    Uitkomst uitkomst;
  };
  const Geval gevallen[] = {
      {"a colleague's file the group may only read (0644), in a group folder (2775)", 02775, 65533, 0644,
       Uitkomst::MagNiet},
      {"a colleague's read-only file (0444), in a group folder", 02775, 65533, 0444, Uitkomst::MagNiet},
      {"a colleague's file the user's group may write (0664), in a group folder", 02775, 65533, 0664,
       Uitkomst::Vervangen},
      {"a colleague's file anyone may write (0666), in a sticky folder (1777)", 01777, 65533, 0666, Uitkomst::Sticky},
      {"a colleague's file the group may only read, in a sticky folder: not writable is said", 01777, 65533, 0644,
       Uitkomst::MagNiet},
      {"the user's own read-only file (0444)", 02775, kGewoneGebruiker, 0444, Uitkomst::AlleenLezen},
      {"the user's own file in a sticky folder of root's", 01777, kGewoneGebruiker, 0640, Uitkomst::Vervangen},
  };
  TempDir dir;
  int nummer = 0;
  for (const Geval& g : gevallen) {
    for (const Weg& weg : kWegen) {
      SCOPED_TRACE(std::string(g.waarom) + ", " + weg.waarom);
      const auto map = dir.path() / ("kantoor" + std::to_string(++nummer));
      std::filesystem::create_directory(map);
      ASSERT_EQ(::chown(map.c_str(), 0, kGewoneGroep), 0);
      ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
      openForOtherUsers(map);
      const std::string target = (map / "Pietersen.E21A").string();
      { std::ofstream(target, std::ios::binary) << "aangifte van een collega"; }
      ASSERT_EQ(::chown(target.c_str(), g.eigenaar, kGewoneGroep), 0);
      ASSERT_EQ(::chmod(target.c_str(), g.modus), 0);
      const std::string voor = Beschrijf(target);

      const TKindUitkomst kind = InKind([&] { return SchrijfInKind(weg, target, "nieuwe aangifte"); }, 20, true);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      EXPECT_EQ(entries(map), 1u) << "a temporary file was left";
      if (g.uitkomst == Uitkomst::Vervangen) {
        EXPECT_EQ(kind.tekst, "W");
        struct stat na {};
        ASSERT_EQ(::lstat(target.c_str(), &na), 0);
        EXPECT_EQ(slurp(target), "nieuwe aangifte");
        EXPECT_EQ(na.st_uid, kGewoneGebruiker);
        EXPECT_EQ(na.st_gid, kGewoneGroep);
        EXPECT_EQ(na.st_mode & 07777, g.modus);
        continue;
      }
      EXPECT_EQ(Beschrijf(target), voor) << "the file was replaced or changed";
      if (g.uitkomst == Uitkomst::AlleenLezen) {
        const std::string waarom =
            "is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten van het bestand aan.";
        EXPECT_EQ(kind.tekst, "RHet bestand " + target + " " + waarom + "\x01Het bestand " + waarom);
        continue;
      }
      const std::string eigenaar = "nummer 65533";
      const std::string waarom =
          g.uitkomst == Uitkomst::MagNiet
              ? "mag door deze gebruiker niet worden gewijzigd; het wordt niet vervangen, gewijzigd of verwijderd. "
                "Laat de eigenaar of de beheerder de rechten aanpassen."
              : "staat in een map waarin alleen de eigenaar een bestand mag vervangen of verwijderen (sticky bit); "
                "deze gebruiker mag het daarom niet vervangen. Laat de eigenaar het verwijderen of de beheerder de "
                "rechten aanpassen.";
      EXPECT_EQ(kind.tekst, "RHet bestand " + target + " (eigenaar: " + eigenaar + ") " + waarom +
                                "\x01Het bestand (eigenaar: " + eigenaar + ") " + waarom);
    }
  }
}

// Every reason the writer gives names the file once in what() and not at
// all in reason(), which says the same for a box that names the file
// itself. Run as the ordinary user (bxlid1).
TEST(AtomicFile, EveryReasonTheWriterGivesNamesTheFileOnce) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  const bool metAcl = acl::Ondersteund(dir.path().string());
  struct Geval {
    const char* waarom;
    mode_t mapModus;
    uid_t eigenaar;
    gid_t groep;
    mode_t modus;
    std::vector<acl::Regel> regels;
    std::string woorden;  // in the reason
    std::function<void()> inKind;  // a failure set in the child
    bool geenMap = false;          // the target's folder does not exist
  };
  const std::vector<acl::Regel> eigenAcl = {
      {acl::Eigenaar, 6}, {acl::Gebruiker, 6, 65533}, {acl::EigenGroep, 4}, {acl::Masker, 6}, {acl::Anderen, 0}};
  const Geval gevallen[] = {
      {"another's file in a sticky folder", 01777, 65533, kGewoneGroep, 0666, {}, "(sticky bit)", {}},
      {"a file this user may not write", 0777, 65533, kGewoneGroep, 0644, {}, "mag door deze gebruiker niet worden gewijzigd",
       {}},
      {"another's file whose group has rights of its own and is not the user's", 0777, 65533, 0, 0646, {},
       "de groep (root) van het bestaande bestand kan niet aan het nieuwe bestand worden gegeven", {}},
      {"an ACL that cannot be put on the new file", 0777, kGewoneGebruiker, kGewoneGroep, 0660, eigenAcl,
       "de toegangsrechten (ACL) van het bestaande bestand konden niet op het nieuwe bestand worden gezet",
       [] { test_hooks::failAclCopies(EOPNOTSUPP); }},
      {"a folder that is not there", 0777, kGewoneGebruiker, kGewoneGroep, 0600, {},
       "kan niet worden geschreven: " + systeemFoutTekst(ENOENT), {}, true},
      {"a full disk", 0777, kGewoneGebruiker, kGewoneGroep, 0600, {}, "kan niet worden geschreven: " + systeemFoutTekst(ENOSPC),
       [] { test_hooks::failAtomicWriteAfter(0); }},
  };
  TOvergeslagenRijen overgeslagen;
  int nummer = 0;
  for (const Geval& g : gevallen) {
    if (!g.regels.empty() && !metAcl) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    SCOPED_TRACE(g.waarom);
    const auto map = dir.path() / ("map" + std::to_string(++nummer));
    std::filesystem::create_directory(map);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    openForOtherUsers(map);
    const std::string target = (g.geenMap ? map / "weg" / "Jansen.E21A" : map / "Jansen.E21A").string();
    if (!g.geenMap) {
      { std::ofstream(target, std::ios::binary) << "oud"; }
      ASSERT_EQ(::chown(target.c_str(), g.eigenaar, g.groep), 0);
      ASSERT_EQ(::chmod(target.c_str(), g.modus), 0);
      if (!g.regels.empty()) {
        ASSERT_EQ(acl::Zet(target, g.regels), 0);
      }
    }
    const TKindUitkomst kind = InKind(
        [&] {
          if (g.inKind) g.inKind();
          return SchrijfInKind(kWegen[0], target, "nieuw");
        },
        20, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    ASSERT_EQ(kind.tekst.rfind("R", 0), 0u) << kind.tekst;
    const auto scheiding = kind.tekst.find('\x01');
    ASSERT_NE(scheiding, std::string::npos) << kind.tekst;
    const std::string wat = kind.tekst.substr(1, scheiding - 1), reden = kind.tekst.substr(scheiding + 1);
    EXPECT_EQ(KeerGenoemd(wat, target), 1u) << wat;
    EXPECT_EQ(KeerGenoemd(reden, target), 0u) << reden;
    EXPECT_NE(reden.find(g.woorden), std::string::npos) << reden;
    // The reason is the message without the file's name.
    std::string zonder = wat;
    zonder.erase(zonder.find(target), target.size() + 1);
    EXPECT_EQ(reden, zonder);
    if (!g.geenMap) {
      EXPECT_EQ(slurp(target), "oud");
    }
    EXPECT_EQ(entries(map), g.geenMap ? 0u : 1u) << "a temporary file was left";
  }
}

// A folder that does not let the user make the new file says so by every
// way the writer makes it: which folder, whose, its rights and what takes
// the write away (the user's own folder made read-only, no right for the
// user, a named ACL entry that the mask cuts, an ACL whose entry for the
// user is gone), and what can be done; flagged as the folder's refusal,
// the file as it was and nothing left beside it. As the ordinary user
// (bxlid1): root may write anywhere.
TEST(AtomicFile, AFolderThatRefusesTheNewFileSaysWhyAndWhatToDo) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  const bool metAcl = acl::Ondersteund(dir.path().string());
  struct Geval {
    const char* waarom;
    uid_t eigenaar;  // the folder's; its group is root's
    mode_t modus;
    std::vector<acl::Regel> regels;  // the folder's ACL
    std::string woorden;             // after "De map <map>"
  };
  const std::string wie = std::string("deze gebruiker (") + kGewoneGebruikerNaam + ")";
  const Geval gevallen[] = {
      {"the user's own folder made read-only", kGewoneGebruiker, 0555, {},
       " is van " + wie + ", maar alleen-lezen (rechten: 0555); er kunnen geen bestanden in worden gemaakt. Pas de "
       "rechten van de map aan."},
      {"root's folder that gives the user no write right", 0, 0755, {},
       " bestaat, maar " + wie + " mag er geen bestanden in maken (eigenaar: root, groep: root, rechten: 0755). Vraag "
       "de eigenaar of de beheerder om rechten."},
      {"a named ACL entry for the user whose write the mask takes away", 0, 0770,
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kGewoneGebruiker}, {acl::EigenGroep, 5}, {acl::Masker, 5},
        {acl::Anderen, 5}},
       " bestaat, maar " + wie + " mag er geen bestanden in maken (eigenaar: root, groep: root, rechten: 0755, met "
       "toegangsrechten (ACL)): haar toegangsrechten (ACL) geven deze gebruiker schrijfrecht, maar het masker van die "
       "toegangsrechten neemt dat weg. Vraag de eigenaar of de beheerder het masker aan te passen."},
      {"an ACL whose entry for the user was removed, another's left", 0, 0770,
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, 65533}, {acl::EigenGroep, 5}, {acl::Masker, 7}, {acl::Anderen, 5}},
       " bestaat, maar " + wie + " mag er geen bestanden in maken (eigenaar: root, groep: root, rechten: 0775, met "
       "toegangsrechten (ACL)). Vraag de eigenaar of de beheerder om rechten."},
  };
  TOvergeslagenRijen overgeslagen;
  int nummer = 0;
  for (const Geval& g : gevallen) {
    if (!g.regels.empty() && !metAcl) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    const auto map = dir.path() / ("map" + std::to_string(++nummer));
    std::filesystem::create_directory(map);
    openForOtherUsers(map);
    // The user's own return in it, which the user may write.
    const std::string target = (map / "Jansen.E21A").string();
    { std::ofstream(target, std::ios::binary) << "oud"; }
    ASSERT_EQ(::chown(target.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(::chown(map.c_str(), g.eigenaar, 0), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.modus), 0);
    if (!g.regels.empty()) {
      ASSERT_EQ(acl::Zet(map.string(), g.regels), 0);
    }
    const std::string reden = "Het bestand kan niet worden geschreven. De map " +
                              std::filesystem::canonical(map).string() + g.woorden;
    for (const Weg& weg : kWegen) {
      SCOPED_TRACE(std::string(g.waarom) + ", " + weg.waarom);
      const TKindUitkomst kind = InKind(
          [&] {
            test_hooks::disableUnnamedTempFiles(weg.noUnnamed);
            test_hooks::failNamingUnnamedFiles(weg.noNaming);
            try {
              SchrijfOp(weg.aanroep, target, "nieuw");
            } catch (const EFileWrite& e) {
              return std::string(e.folderRefused() ? "map " : "anders ") + e.reason();
            }
            return std::string("geschreven");
          },
          20, true);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      EXPECT_EQ(kind.tekst, "map " + reden);
      EXPECT_EQ(slurp(target), "oud");
      EXPECT_EQ(entries(map), 1u) << "a temporary file was left";
    }
  }
}

namespace {

// The ways a save reaches a folder that keeps the user out: by path
// (whole, or in parts on the hidden-name way), or in a folder the caller
// opened as a place (O_PATH, as the return's save and the settings open
// it: that needs only the way to it, not the folder's own rights).
enum class Door { Pad, PadInDelen, GeopendeMap };
struct DoorWeg {
  const char* waarom;
  Door door;
};
const DoorWeg kDoorWegen[] = {
    {"by path, whole", Door::Pad},
    {"by path, in parts, a hidden temporary file", Door::PadInDelen},
    {"in the folder the caller opened as a place", Door::GeopendeMap},
};

// Writes "nieuw" as the ordinary user (bxlid1) in a child, after alsRoot
// (run as root first: "" to go on, else the reason the row cannot run
// here, returned as "SKIP:<reason>"). "W" when written; else "map " or
// "anders " (the folder's refusal or not) and the writer's reason.
std::string SchrijfAlsGewoneGebruiker(Door door, const std::string& target,
                                      const std::function<std::string()>& alsRoot = {}) {
  const TKindUitkomst kind = InKind(
      [&]() -> std::string {
        if (alsRoot) {
          if (std::string niet = alsRoot(); !niet.empty()) return "SKIP:" + niet;
        }
        if (!becomeUserWithoutRights()) return "GEEN GEBRUIKER";
        if (door == Door::PadInDelen) test_hooks::disableUnnamedTempFiles(true);
        try {
          if (door == Door::GeopendeMap) {
            const auto slash = target.rfind('/');
            const OwnedFd map{::open(target.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
            if (map.fd < 0) return "GEEN MAP: " + std::string(std::strerror(errno));
            writeFileAtomicAt(map.fd, target.substr(slash + 1), target, "nieuw");
          } else if (door == Door::PadInDelen) {
            AtomicFileWriter w(target);
            w.write("nie");
            w.write("uw");
            w.commit();
          } else {
            writeFileAtomic(target, "nieuw");
          }
        } catch (const EFileWrite& e) {
          return std::string(e.folderRefused() ? "map " : "anders ") + e.reason();
        }
        return "W";
      },
      20, false);
  return kind.beeindigd ? kind.tekst : "VASTGELOPEN " + kind.tekst;
}

// A folder attribute (chattr +i, +a) set by root while this lives, taken
// off again after (else the test's folder could not go).
struct MapKenmerk {
  std::string map;
  int vlag = 0;
  int fout = 0;  // why it could not be set; 0 when set
  MapKenmerk(std::string m, int v) : map(std::move(m)), vlag(v) {
    const OwnedFd fd{::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    int vlaggen = 0;
    if (fd.fd < 0 || ::ioctl(fd.fd, FS_IOC_GETFLAGS, &vlaggen) != 0) {
      fout = errno;
      return;
    }
    vlaggen |= vlag;
    if (::ioctl(fd.fd, FS_IOC_SETFLAGS, &vlaggen) != 0) fout = errno;
  }
  ~MapKenmerk() {
    if (fout != 0) return;
    const OwnedFd fd{::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    int vlaggen = 0;
    if (fd.fd >= 0 && ::ioctl(fd.fd, FS_IOC_GETFLAGS, &vlaggen) == 0) {
      vlaggen &= ~vlag;
      (void)::ioctl(fd.fd, FS_IOC_SETFLAGS, &vlaggen);
    }
  }
  MapKenmerk(const MapKenmerk&) = delete;
  MapKenmerk& operator=(const MapKenmerk&) = delete;
};

// In the child, as root: the folder 'map' mounted read-only in a mount
// namespace of the child's own (as a share or stick mounted read-only).
std::string AlleenLezenGekoppeld(const std::string& map) {
  if (::unshare(CLONE_NEWNS) != 0)
    return std::string("no mount namespace of its own can be made here: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(map.c_str(), map.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      ::mount(nullptr, map.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    return std::string("the folder cannot be mounted read-only here: ") + std::strerror(errno);
  return "";
}


}  // namespace

// Every folder that keeps the user out of a save says which folder it is,
// whose, and what to ask of whom, by every way the writer reaches it, the
// return as it was and nothing left beside it: a colleague's 0700 folder
// shared by a named ACL entry alone, the entry removed since (the folder
// itself lets the user in no more); the user's own folder inside a
// colleague's that lets the user in no more (named: the colleague's); the
// user's own folder, or one above it, that the user took the way in from
// (no one to ask: its rights to set); a
// folder the user may write in on a file system mounted read-only (no
// owner to ask); an immutable and an append-only folder (the attribute,
// the administrator); and a folder whose ACL gives the user's own named
// entry read only while a group entry of the user's may write (the named
// entry decides: no mask to blame). Where the folder is reached another
// way than by its own path, it is named as the user reached it, and the
// folder that refuses by the walk that stopped there, with that folder's
// owner and rights: the user's own link into a colleague's folder that
// lets the user in no more (not the link, as if it were root's 0000
// folder), the same colleague's folder mounted into the user's folder,
// a link whose way goes through a colleague's folder the user may pass
// but not read (0711), and the user's own link into a folder that lets
// the user in but no longer takes files (named with where the link
// leads, by every way the writer reaches it). As the ordinary user
// (bxlid1).
TEST(AtomicFile, AFolderThatKeepsTheUserOutIsNamedWithItsOwnerAndWhomToAsk) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  const std::filesystem::path basis = std::filesystem::canonical(dir.path());
  const bool metAcl = acl::Ondersteund(basis.string());
  const std::string wie = std::string("deze gebruiker (") + kGewoneGebruikerNaam + ")";
  const uid_t collega = testaccounts::kCollega.uid;
  const std::string collegaNaam = "bxcollega", collegaGroep = GroepNaam(testaccounts::kCollega.gid);
  enum class Soort {
    EntryRemoved,
    ClosedAbove,
    OwnClosed,
    OwnClosedAbove,
    ReadOnlyDisk,
    Immutable,
    AppendOnly,
    OwnEntryReadOnly,
    OwnEntryMasked,
    OwnLinkIntoClosed,
    OwnLinkIntoUnwritable,
    MountedClosed,
    LinkPastUnreadable
  };
  struct Geval {
    const char* waarom;
    Soort soort;
    bool acl;
  };
  const Geval gevallen[] = {
      {"a colleague's 0700 folder shared by a named entry alone, the entry removed", Soort::EntryRemoved, true},
      {"the user's own folder in a colleague's 0700 folder that lets no one else in", Soort::ClosedAbove, false},
      {"the user's own folder without the right to enter it (0600)", Soort::OwnClosed, false},
      {"a folder in the user's own folder without the right to enter it", Soort::OwnClosedAbove, false},
      {"a colleague's folder the user may write in, mounted read-only", Soort::ReadOnlyDisk, false},
      {"the user's own folder, immutable", Soort::Immutable, false},
      {"the user's own folder, append-only", Soort::AppendOnly, false},
      {"a named entry of the user's that reads only, its group's entry writes", Soort::OwnEntryReadOnly, true},
      {"the same with a mask without write", Soort::OwnEntryMasked, true},
      {"the user's own link into a colleague's shared folder, the user's entry removed", Soort::OwnLinkIntoClosed,
       true},
      {"the user's own link into a colleague's folder that no longer takes files (2750)", Soort::OwnLinkIntoUnwritable,
       true},
      {"a colleague's shared folder mounted into the user's own, the user's entry removed", Soort::MountedClosed,
       true},
      {"the user's own relative link through a colleague's 0711 folder into one that closed", Soort::LinkPastUnreadable,
       true},
  };
  TOvergeslagenRijen overgeslagen;
  int nummer = 0;
  for (const Geval& g : gevallen) {
    if (g.acl && !metAcl) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    SCOPED_TRACE(g.waarom);
    const auto rij = basis / ("rij" + std::to_string(++nummer));
    std::filesystem::create_directory(rij);
    openForOtherUsers(rij);
    // The folder the return lies in, and the user's return in it; the
    // rows reached another way have it in a colleague's folder
    // (prive/sub), the user's way to it set up below.
    const bool anders = g.soort == Soort::OwnLinkIntoClosed || g.soort == Soort::OwnLinkIntoUnwritable ||
                        g.soort == Soort::MountedClosed || g.soort == Soort::LinkPastUnreadable;
    const bool metBoven = g.soort == Soort::ClosedAbove || g.soort == Soort::OwnClosedAbove || anders;
    const auto prive = g.soort == Soort::LinkPastUnreadable ? rij / "thuis" / "prive" : rij / "prive";
    const auto map = anders ? prive / "sub" : metBoven ? rij / "boven" / "eigen" : rij / "map";
    std::filesystem::create_directories(map);
    const std::string target = (map / "Jansen.E21A").string();
    { std::ofstream(target, std::ios::binary) << "oud"; }
    ASSERT_EQ(::chown(target.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const std::string mapNaam = map.string();
    std::string de = "De map " + mapNaam;
    std::string pad = target;  // as the user names the return
    std::string reden;  // after "Het bestand kan niet worden geschreven. "
    std::function<std::string()> alsRoot;
    std::unique_ptr<MapKenmerk> kenmerk;
    if (anders) {
      // The colleague's folder, shared with the user by a named entry
      // alone, the office's folder in it; the user's way to it.
      const std::string priveNaam = prive.string();
      ASSERT_EQ(::chown(priveNaam.c_str(), collega, testaccounts::kCollega.gid), 0);
      ASSERT_EQ(::chmod(priveNaam.c_str(), 0700), 0);
      ASSERT_EQ(acl::Zet(priveNaam, {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kGewoneGebruiker}, {acl::EigenGroep, 0},
                                     {acl::Masker, 7}, {acl::Anderen, 0}}),
                0);
      ASSERT_EQ(::chown(mapNaam.c_str(), collega, kGewoneGroep), 0);
      ASSERT_EQ(::chmod(mapNaam.c_str(), 02770), 0);
      if (g.soort == Soort::LinkPastUnreadable) {
        const std::string thuis = (rij / "thuis").string();
        ASSERT_EQ(::chown(thuis.c_str(), collega, testaccounts::kCollega.gid), 0);
        ASSERT_EQ(::chmod(thuis.c_str(), 0711), 0);
      }
      const auto werk = rij / "werk";
      std::filesystem::create_directory(werk);
      ASSERT_EQ(::chown(werk.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
      ASSERT_EQ(::chmod(werk.c_str(), 0700), 0);
      std::string gebruikt;  // the folder as the user names it
      std::string geweigerd = priveNaam;  // the folder that refuses, as reached
      if (g.soort == Soort::MountedClosed) {
        // The colleague's folder mounted on the user's own (empty) one.
        const std::string op = (werk / "gedeeld").string();
        std::filesystem::create_directory(op);
        alsRoot = [priveNaam, op] { return GekoppeldInEigenNaamruimte(priveNaam, op); };
        gebruikt = op + "/sub";
        geweigerd = op;
        de = "De map " + gebruikt;
      } else {
        const std::string link = (werk / "link").string();
        const std::string doel = g.soort == Soort::LinkPastUnreadable ? "../thuis/prive/sub" : mapNaam;
        ASSERT_EQ(::symlink(doel.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
        gebruikt = link;
        de = "De map " + link + " (via een koppeling: " + mapNaam + ")";
      }
      pad = gebruikt + "/Jansen.E21A";
      // Shared, the user saves there the way it always does; then the
      // colleague removes the entry.
      const std::string gedeeld = SchrijfAlsGewoneGebruiker(Door::Pad, pad, alsRoot);
      if (gedeeld.rfind("SKIP:", 0) == 0) {
        overgeslagen.Rij(g.waarom, gedeeld.substr(5));
        continue;
      }
      ASSERT_EQ(gedeeld, "W");
      { std::ofstream(target, std::ios::binary | std::ios::trunc) << "oud"; }
      if (g.soort == Soort::OwnLinkIntoUnwritable) {
        // The way in stays; the office's folder no longer takes files.
        ASSERT_EQ(::chmod(mapNaam.c_str(), 02750), 0);
        reden = de + " bestaat, maar " + wie + " mag er geen bestanden in maken (eigenaar: " + collegaNaam +
                ", groep: " + kGewoneGroepNaam + ", rechten: 2750). Vraag de eigenaar of de beheerder om rechten.";
      } else {
        ASSERT_EQ(acl::Zet(priveNaam, {{acl::Eigenaar, 7}, {acl::EigenGroep, 0}, {acl::Masker, 0}, {acl::Anderen, 0}}),
                  0);
        reden = de + " ligt in de map " + geweigerd + ", en daar mag " + wie + " niet in (eigenaar: " + collegaNaam +
                ", groep: " + collegaGroep +
                ", rechten: 0700, met toegangsrechten (ACL)): er kunnen daarom geen bestanden in " + gebruikt +
                " worden gelezen, gemaakt of vervangen. Vraag de eigenaar (" + collegaNaam +
                ") of de beheerder deze gebruiker toegang tot de map " + geweigerd + " te geven.";
      }
    }
    switch (g.soort) {
      case Soort::OwnLinkIntoUnwritable:
      case Soort::OwnLinkIntoClosed:
      case Soort::MountedClosed:
      case Soort::LinkPastUnreadable:
        break;
      case Soort::EntryRemoved: {
        ASSERT_EQ(::chown(mapNaam.c_str(), collega, testaccounts::kCollega.gid), 0);
        ASSERT_EQ(::chmod(mapNaam.c_str(), 0700), 0);
        ASSERT_EQ(acl::Zet(mapNaam, {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kGewoneGebruiker}, {acl::EigenGroep, 0},
                                     {acl::Masker, 7}, {acl::Anderen, 0}}),
                  0);
        // Shared, the user saves there; then the colleague removes the
        // entry (setfacl -x leaves the mask, cut to the group's nothing).
        ASSERT_EQ(SchrijfAlsGewoneGebruiker(Door::Pad, target), "W");
        { std::ofstream(target, std::ios::binary | std::ios::trunc) << "oud"; }
        ASSERT_EQ(acl::Zet(mapNaam, {{acl::Eigenaar, 7}, {acl::EigenGroep, 0}, {acl::Masker, 0}, {acl::Anderen, 0}}),
                  0);
        reden = de + " bestaat, maar " + wie + " mag er niet in (eigenaar: " + collegaNaam + ", groep: " +
                collegaGroep +
                ", rechten: 0700, met toegangsrechten (ACL)): er kunnen geen bestanden in worden gelezen, gemaakt of "
                "vervangen. Vraag de eigenaar (" + collegaNaam + ") of de beheerder deze gebruiker toegang tot de map "
                "te geven.";
        break;
      }
      case Soort::OwnClosed:
        ASSERT_EQ(::chown(mapNaam.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
        ASSERT_EQ(::chmod(mapNaam.c_str(), 0600), 0);
        reden = de + " is van " + wie + ", maar deze gebruiker mag er niet in (rechten: 0600); er kunnen geen "
                "bestanden in worden gelezen, gemaakt of vervangen. Pas de rechten van de map aan.";
        break;
      case Soort::OwnClosedAbove: {
        const std::string boven = (rij / "boven").string();
        ASSERT_EQ(::chown(mapNaam.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
        ASSERT_EQ(::chmod(mapNaam.c_str(), 0700), 0);
        ASSERT_EQ(::chown(boven.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
        ASSERT_EQ(::chmod(boven.c_str(), 0600), 0);
        reden = de + " ligt in de map " + boven + ", die van " + wie +
                " is, maar waar deze gebruiker niet in mag (rechten: 0600); er kunnen daarom geen bestanden in " +
                mapNaam + " worden gelezen, gemaakt of vervangen. Pas de rechten van de map " + boven + " aan.";
        break;
      }
      case Soort::ClosedAbove: {
        const std::string boven = (rij / "boven").string();
        ASSERT_EQ(::chown(mapNaam.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
        ASSERT_EQ(::chmod(mapNaam.c_str(), 0700), 0);
        ASSERT_EQ(::chown(boven.c_str(), collega, testaccounts::kCollega.gid), 0);
        ASSERT_EQ(::chmod(boven.c_str(), 0700), 0);
        reden = de + " ligt in de map " + boven + ", en daar mag " + wie + " niet in (eigenaar: " + collegaNaam +
                ", groep: " + collegaGroep + ", rechten: 0700): er kunnen daarom geen bestanden in " + mapNaam +
                " worden gelezen, gemaakt of vervangen. Vraag de eigenaar (" + collegaNaam +
                ") of de beheerder deze gebruiker toegang tot de map " + boven + " te geven.";
        break;
      }
      case Soort::ReadOnlyDisk:
        ASSERT_EQ(::chown(mapNaam.c_str(), collega, kGewoneGroep), 0);
        ASSERT_EQ(::chmod(mapNaam.c_str(), 0770), 0);
        alsRoot = [mapNaam] { return AlleenLezenGekoppeld(mapNaam); };
        reden = de + " bestaat, maar staat op een schijf waarop niet geschreven kan worden.";
        break;
      case Soort::Immutable:
      case Soort::AppendOnly: {
        ASSERT_EQ(::chown(mapNaam.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
        ASSERT_EQ(::chmod(mapNaam.c_str(), 0700), 0);
        const bool vast = g.soort == Soort::Immutable;
        kenmerk = std::make_unique<MapKenmerk>(mapNaam, vast ? FS_IMMUTABLE_FL : FS_APPEND_FL);
        if (kenmerk->fout != 0) {
          overgeslagen.Rij(g.waarom, std::string("the file system or this root cannot set the attribute: ") +
                                         std::strerror(kenmerk->fout));
          continue;
        }
        reden = vast ? de + " heeft het kenmerk \"onveranderbaar\" (immutable, chattr +i); er kunnen geen bestanden "
                            "in worden gemaakt of vervangen. Laat de beheerder dat kenmerk weghalen (chattr -i)."
                     : de + " heeft het kenmerk \"alleen toevoegen\" (append-only, chattr +a); een bestand erin kan "
                            "niet worden vervangen. Laat de beheerder dat kenmerk weghalen (chattr -a).";
        break;
      }
      case Soort::OwnEntryReadOnly:
      case Soort::OwnEntryMasked: {
        const bool masker = g.soort == Soort::OwnEntryMasked;
        ASSERT_EQ(::chown(mapNaam.c_str(), collega, kGewoneGroep), 0);
        ASSERT_EQ(acl::Zet(mapNaam, {{acl::Eigenaar, 7}, {acl::Gebruiker, 5, kGewoneGebruiker}, {acl::EigenGroep, 7},
                                     {acl::Masker, static_cast<std::uint16_t>(masker ? 5 : 7)}, {acl::Anderen, 0}}),
                  0);
        reden = de + " bestaat, maar " + wie + " mag er geen bestanden in maken (eigenaar: " + collegaNaam +
                ", groep: " + GroepNaam(kGewoneGroep) + ", rechten: " + (masker ? "0750" : "0770") +
                ", met toegangsrechten (ACL)). Vraag de eigenaar of de beheerder om rechten.";
        break;
      }
    }
    for (const DoorWeg& weg : kDoorWegen) {
      // An opened folder needs no way through the folders above it: there
      // the caller's own open is what is refused.
      if (metBoven && g.soort != Soort::OwnLinkIntoUnwritable && weg.door == Door::GeopendeMap) continue;
      SCOPED_TRACE(weg.waarom);
      const std::string uit = SchrijfAlsGewoneGebruiker(weg.door, pad, alsRoot);
      if (uit.rfind("SKIP:", 0) == 0) {
        overgeslagen.Rij(std::string(g.waarom) + ", " + weg.waarom, uit.substr(5));
        continue;
      }
      EXPECT_EQ(uit, "map Het bestand kan niet worden geschreven. " + reden);
      EXPECT_EQ(slurp(target), "oud");
      EXPECT_EQ(entries(map), 1u) << "a temporary file was left";
    }
  }
}

// A folder of the user's that lets the user make files in it but not list
// them (0300, as a drop folder) takes the save: the writer works in it
// through names, as the kernel allows. As the ordinary user (bxlid1).
TEST(AtomicFile, AFolderTheUserMayWriteInButNotListTakesTheSave) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  const auto map = std::filesystem::canonical(dir.path()) / "inworp";
  std::filesystem::create_directory(map);
  openForOtherUsers(map);
  const std::string target = (map / "Jansen.E21A").string();
  { std::ofstream(target, std::ios::binary) << "oud"; }
  ASSERT_EQ(::chown(target.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  ASSERT_EQ(::chown(map.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
  ASSERT_EQ(::chmod(map.c_str(), 0300), 0);
  for (const Door door : {Door::Pad, Door::PadInDelen}) {
    SCOPED_TRACE(door == Door::Pad ? "whole" : "in parts");
    EXPECT_EQ(SchrijfAlsGewoneGebruiker(door, target), "W");
    EXPECT_EQ(slurp(target), "nieuw");
    EXPECT_EQ(entries(map), 1u) << "a temporary file was left";
    { std::ofstream(target, std::ios::binary | std::ios::trunc) << "oud"; }
  }
}

namespace {

// A colleague (another user, 65533, without a login name: in no group) and
// the user of the checks (bxlid1, login group bxusers).
const TGebruiker kCollegaGebruiker{65533, 65533, {65533}};

// The scene of a colleague's file in a group folder (root's, the user's
// group, 2775): made by root, handed to its owner with its mode and ACL.
struct CollegaBestand {
  std::filesystem::path map;
  std::string pad;
};
CollegaBestand MaakCollegaBestand(const std::filesystem::path& map, uid_t eigenaar, gid_t groep, mode_t modus,
                                  const std::vector<acl::Regel>& regels) {
  std::filesystem::create_directory(map);
  EXPECT_EQ(::chown(map.c_str(), 0, kGewoneGroep), 0);
  EXPECT_EQ(::chmod(map.c_str(), 02775), 0);
  openForOtherUsers(map);
  const std::string pad = (map / "Gedeeld.E21A").string();
  { std::ofstream(pad, std::ios::binary) << "aangifte van de collega"; }
  EXPECT_EQ(::chown(pad.c_str(), eigenaar, groep), 0);
  EXPECT_EQ(::chmod(pad.c_str(), modus), 0);
  if (!regels.empty()) {
    EXPECT_EQ(acl::Zet(pad, regels), 0);
  }
  return {map, pad};
}

}  // namespace

// Another user's file this user may write is this user's once replaced
// (only root can give it back), so its owner would keep nothing but what
// the group and everyone else get. It keeps what it could do: through the
// group where that gives it already (nothing added), else through a named
// ACL entry for it, the mask widened only as far as that entry needs,
// nobody else getting more. Asked as the colleague afterwards, by opening
// the file. Run as the ordinary user (bxlid1), each way a caller writes.
TEST(AtomicFile, AnothersFileKeepsWhatItsOwnerCouldDoOnceReplaced) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  if (!acl::Ondersteund(dir.path().string())) GTEST_SKIP() << "the file system keeps no ACLs";
  using acl::Regel;
  // A colleague whose own group is the user's (a member by the system's
  // lists, not only by a test's setgroups): bxlid2, who has bxusers too.
  const uid_t lid = testaccounts::kLid2.uid;
  struct Geval {
    const char* waarom;
    uid_t eigenaar;
    mode_t modus;
    std::vector<Regel> oud;    // empty: no ACL
    std::vector<Regel> nieuw;  // the new file's ACL
    mode_t modusNa;            // the new file's mode (with an ACL its group bits are the mask)
    std::string collegaMag;    // what the colleague may do afterwards (and before)
    std::string gebruikerMag;  // what the user, now the owner, may do: the old owner's bits
  };
  const Geval gevallen[] = {
      {"0600, a named entry gives the user read and write: one for the colleague is added", 65533, 0600,
       {{acl::Eigenaar, 6}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 0}, {acl::Masker, 6}, {acl::Anderen, 0}},
       {{acl::Eigenaar, 6},
        {acl::Gebruiker, 6, kGewoneGebruiker},
        {acl::Gebruiker, 6, 65533},
        {acl::EigenGroep, 0},
        {acl::Masker, 6},
        {acl::Anderen, 0}},
       0660, "rw", "rw"},
      {"0640, the group reads, the user writes through a named entry: the colleague keeps writing", 65533, 0640,
       {{acl::Eigenaar, 6}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 4}, {acl::Masker, 6}, {acl::Anderen, 0}},
       {{acl::Eigenaar, 6},
        {acl::Gebruiker, 6, kGewoneGebruiker},
        {acl::Gebruiker, 6, 65533},
        {acl::EigenGroep, 4},
        {acl::Masker, 6},
        {acl::Anderen, 0}},
       0660, "rw", "rw"},
      {"the owner only read: the colleague reads, and gets no more", 65533, 0460,
       {{acl::Eigenaar, 4}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 0}, {acl::Masker, 6}, {acl::Anderen, 0}},
       {{acl::Eigenaar, 4},
        {acl::Gebruiker, 6, kGewoneGebruiker},
        {acl::Gebruiker, 4, 65533},
        {acl::EigenGroep, 0},
        {acl::Masker, 6},
        {acl::Anderen, 0}},
       0460, "r-", "r-"},
      {"the owner may run it too: the mask widens for its entry alone, a named group keeps what it had", 65533, 0760,
       {{acl::Eigenaar, 7},
        {acl::Gebruiker, 6, kGewoneGebruiker},
        {acl::EigenGroep, 4},
        {acl::Groep, 7, 4242},
        {acl::Masker, 6},
        {acl::Anderen, 0}},
       {{acl::Eigenaar, 7},
        {acl::Gebruiker, 6, kGewoneGebruiker},
        {acl::Gebruiker, 7, 65533},
        {acl::EigenGroep, 4},
        {acl::Groep, 6, 4242},
        {acl::Masker, 7},
        {acl::Anderen, 0}},
       0770, "rw", "rw"},
      {"0664 of the user's group, the colleague in no group: an entry is added, the mode stays", 65533, 0664, {},
       {{acl::Eigenaar, 6}, {acl::Gebruiker, 6, 65533}, {acl::EigenGroep, 6}, {acl::Masker, 6}, {acl::Anderen, 4}},
       0664, "rw", "rw"},
      {"0664 of the user's group, the colleague a member of it: the group keeps it, nothing added", lid, 0664, {}, {},
       0664, "rw", "rw"},
      {"a file of root's: root may do anything, nothing added", 0, 0664, {}, {}, 0664, "rw", "rw"},
  };
  int nummer = 0;
  for (const Geval& g : gevallen) {
    for (const Weg& weg : kWegen) {
      // Without such a user the member's row is root's file again.
      SCOPED_TRACE(std::string(g.waarom) + ", " + weg.waarom + ", owner " + std::to_string(g.eigenaar));
      const TGebruiker collega = g.eigenaar == 65533 ? kCollegaGebruiker : GebruikerVolgensLijsten(g.eigenaar, 65533);
      const auto [map, target] =
          MaakCollegaBestand(dir.path() / ("kantoor" + std::to_string(++nummer)), g.eigenaar, kGewoneGroep, g.modus, g.oud);
      struct stat voor {};
      ASSERT_EQ(::stat(target.c_str(), &voor), 0);
      if (g.eigenaar != 0) {
        ASSERT_EQ(WatMag(collega, target), g.collegaMag) << "the scene";
      }

      const TKindUitkomst kind = InKind([&] { return SchrijfInKind(weg, target, "nieuwe aangifte"); }, 20, true);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      EXPECT_EQ(kind.tekst, "W");
      struct stat na {};
      ASSERT_EQ(::lstat(target.c_str(), &na), 0);
      EXPECT_EQ(slurp(target), "nieuwe aangifte");
      EXPECT_NE(na.st_ino, voor.st_ino);
      EXPECT_EQ(na.st_uid, kGewoneGebruiker);
      EXPECT_EQ(na.st_gid, kGewoneGroep);
      EXPECT_EQ(na.st_mode & 07777, g.modusNa);
      EXPECT_EQ(acl::Lees(target), g.nieuw);
      if (g.eigenaar != 0) {
        EXPECT_EQ(WatMag(collega, target), g.collegaMag);
      }
      EXPECT_EQ(WatMag(testaccounts::kLid1, target), g.gebruikerMag) << "the user";
      EXPECT_EQ(entries(map), 1u) << "a temporary file was left";
    }
  }
}

// Where the colleague's rights cannot be kept by an ACL entry, its file is
// not replaced: on a file system without ACLs (asked before anything is
// made) or where setting the entry fails. The refusal names the owner, the
// file stays the very file it was, nothing is left beside it. A colleague
// the group gives its rights already needs no entry and its file is
// replaced all the same. Run as the ordinary user, each way a caller
// writes, the ACLs failing as the test seam makes them.
TEST(AtomicFile, AnothersFileWhoseOwnerCannotKeepItsRightsIsNotReplaced) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  const bool metAcl = acl::Ondersteund(dir.path().string());
  using acl::Regel;
  const uid_t lid = testaccounts::kLid2.uid;
  const std::vector<Regel> gebruikerSchrijft = {
      {acl::Eigenaar, 6}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 0}, {acl::Masker, 6}, {acl::Anderen, 0}};
  const std::string zonderAcl =
      "wordt niet vervangen: door het opslaan zou deze gebruiker de eigenaar worden, en de eigenaar kan zijn rechten "
      "op het bestand dan alleen houden met toegangsrechten (ACL), die op dit bestandssysteem niet kunnen worden "
      "gezet. Laat de eigenaar het bestand opslaan.";
  const std::string zetFaalt =
      "is niet vervangen: door het opslaan zou deze gebruiker de eigenaar worden, en de toegangsrechten (ACL) "
      "waarmee de eigenaar zijn rechten op het bestand houdt, konden niet op het nieuwe bestand worden gezet. " +
      systeemFoutTekst(EIO);
  struct Geval {
    const char* waarom;
    uid_t eigenaar;
    mode_t modus;
    std::vector<Regel> regels;
    int aclFout;         // what setting an ACL gives (test seam)
    std::string reden;   // after "Het bestand <pad> (eigenaar: <naam>) "; empty: replaced
  };
  const Geval gevallen[] = {
      {"a named entry lets the user write, no ACLs on the file system", 65533, 0600, gebruikerSchrijft, EOPNOTSUPP,
       zonderAcl},
      {"a named entry lets the user write, setting the colleague's entry fails", 65533, 0600, gebruikerSchrijft, EIO,
       zetFaalt},
      {"0664 of the user's group, the colleague in no group, no ACLs", 65533, 0664, {}, EOPNOTSUPP, zonderAcl},
      {"0664 of the user's group, the colleague in no group, setting the entry fails", 65533, 0664, {}, EIO,
       zetFaalt},
      {"0664 of the user's group, the colleague a member: replaced without ACLs", lid, 0664, {}, EOPNOTSUPP, ""},
  };
  TOvergeslagenRijen overgeslagen;
  int nummer = 0;
  for (const Geval& g : gevallen) {
    if (!g.regels.empty() && !metAcl) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    for (const Weg& weg : kWegen) {
      SCOPED_TRACE(std::string(g.waarom) + ", " + weg.waarom);
      const TGebruiker collega = g.eigenaar == 65533 ? kCollegaGebruiker : GebruikerVolgensLijsten(g.eigenaar, 65533);
      const auto [map, target] =
          MaakCollegaBestand(dir.path() / ("kantoor" + std::to_string(++nummer)), g.eigenaar, kGewoneGroep, g.modus, g.regels);
      const std::string voor = Beschrijf(target);

      const TKindUitkomst kind = InKind(
          [&] {
            test_hooks::failAclCopies(g.aclFout);
            return SchrijfInKind(weg, target, "nieuwe aangifte");
          },
          20, true);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      EXPECT_EQ(entries(map), 1u) << "a temporary file was left";
      EXPECT_EQ(WatMag(collega, target), "rw");
      if (g.reden.empty()) {
        EXPECT_EQ(kind.tekst, "W");
        EXPECT_EQ(slurp(target), "nieuwe aangifte");
        continue;
      }
      const std::string eigenaar = "(eigenaar: " + ownerName(g.eigenaar) + ") ";
      EXPECT_EQ(kind.tekst, "RHet bestand " + target + " " + eigenaar + g.reden + "\x01Het bestand " + eigenaar + g.reden);
      EXPECT_EQ(Beschrijf(target), voor) << "the file was replaced or changed";
      EXPECT_EQ(acl::Lees(target), g.regels);
    }
  }
}

// A caller that gives the new file its own mode (a file of the sending
// area, a printed file) replaces a colleague's file only where the
// colleague keeps its rights through a named ACL entry: where setting that
// entry fails, the file is not replaced and the refusal names its owner.
// Run as the ordinary user, by path and in an opened folder.
TEST(AtomicFile, WithTheCallersModeAnothersFileWhoseOwnersEntryCannotBeSetIsNotReplaced) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  if (!acl::Ondersteund(dir.path().string())) GTEST_SKIP() << "the file system keeps no ACLs";
  const std::string reden =
      "is niet vervangen: door het opslaan zou deze gebruiker de eigenaar worden, en de toegangsrechten (ACL) "
      "waarmee de eigenaar zijn rechten op het bestand houdt, konden niet op het nieuwe bestand worden gezet. " +
      systeemFoutTekst(EIO);
  int nummer = 0;
  for (const bool inMap : {false, true}) {
    SCOPED_TRACE(inMap ? "in the opened folder" : "by path");
    // 0664 of the user's group: the colleague, in no group, writes only
    // as its owner, which it would no longer be.
    const auto [map, target] =
        MaakCollegaBestand(dir.path() / ("kantoor" + std::to_string(++nummer)), 65533, kGewoneGroep, 0664, {});
    const std::string voor = Beschrijf(target);
    const TKindUitkomst kind = InKind(
        [&, target = target] {
          test_hooks::failAclCopies(EIO);
          try {
            if (inMap) {
              const int fd = ::open(std::filesystem::path(target).parent_path().c_str(),
                                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
              writeFileAtomicAt(fd, "Gedeeld.E21A", target, "nieuwe aangifte", 0640);
              ::close(fd);
            } else {
              writeFileAtomic(target, "nieuwe aangifte", 0640);
            }
            return std::string("W");
          } catch (const EFileWrite& e) {
            return std::string("R") + e.what() + "\x01" + e.reason();
          }
        },
        20, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    const std::string eigenaar = "(eigenaar: " + ownerName(65533) + ") ";
    EXPECT_EQ(kind.tekst, "RHet bestand " + target + " " + eigenaar + reden + "\x01Het bestand " + eigenaar + reden);
    EXPECT_EQ(Beschrijf(target), voor) << "the file was replaced or changed";
    EXPECT_EQ(entries(map), 1u) << "a temporary file was left";
    EXPECT_EQ(WatMag(kCollegaGebruiker, target), "rw");
  }
}

namespace {

// Sets or clears an attribute of the file (FS_IOC_SETFLAGS, as chattr
// does); 0 or the errno.
int ZetKenmerk(const std::string& pad, int kenmerk, bool aan) {
  const int fd = ::open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  int vlaggen = 0;
  int fout = ::ioctl(fd, FS_IOC_GETFLAGS, &vlaggen) == 0 ? 0 : errno;
  if (fout == 0) {
    vlaggen = aan ? vlaggen | kenmerk : vlaggen & ~kenmerk;
    if (::ioctl(fd, FS_IOC_SETFLAGS, &vlaggen) != 0) fout = errno;
  }
  ::close(fd);
  return fout;
}

}  // namespace

// The user's own file that cannot be replaced is said for what it is: a
// read-only file is read-only (change its rights, or save under another
// name), not "ask the owner", which the user is; a file with the attribute
// "append only" or "immutable" names that attribute, before anything is
// made, where the kernel would only say that access is denied. Another's
// file with such an attribute names its owner too. The user's own ordinary
// file still saves. Run as the ordinary user, each way a caller writes;
// the attribute rows where the file system has them and the run may set
// them.
TEST(AtomicFile, TheUsersOwnFileThatCannotBeReplacedIsSaidForWhatItIs) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  const std::string alleenLezen =
      "is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten van het bestand aan.";
  const std::string toevoegen =
      "heeft het kenmerk \"alleen toevoegen\" (append-only, chattr +a); het kan daarom niet worden vervangen of "
      "gewijzigd. Laat de beheerder dat kenmerk weghalen (chattr -a).";
  const std::string onveranderbaar =
      "heeft het kenmerk \"onveranderbaar\" (immutable, chattr +i); het kan daarom niet worden vervangen of "
      "gewijzigd. Laat de beheerder dat kenmerk weghalen (chattr -i).";
  struct Geval {
    const char* waarom;
    uid_t eigenaar;
    mode_t modus;
    int kenmerk;        // FS_APPEND_FL, FS_IMMUTABLE_FL or 0
    std::string reden;  // after "Het bestand <pad> "; empty: saved
  };
  const Geval gevallen[] = {
      {"the user's own ordinary file", kGewoneGebruiker, 0644, 0, ""},
      {"the user's own read-only file (0444)", kGewoneGebruiker, 0444, 0, alleenLezen},
      {"the user's own file that only the owner may read (0400)", kGewoneGebruiker, 0400, 0, alleenLezen},
      {"the user's own append-only file", kGewoneGebruiker, 0644, FS_APPEND_FL, toevoegen},
      {"the user's own immutable file", kGewoneGebruiker, 0644, FS_IMMUTABLE_FL, onveranderbaar},
      {"a colleague's append-only file the user's group may write", 65533, 0664, FS_APPEND_FL,
       "(eigenaar: nummer 65533) " + toevoegen},
  };
  TOvergeslagenRijen overgeslagen;
  int nummer = 0;
  for (const Geval& g : gevallen) {
    for (const Weg& weg : kWegen) {
      SCOPED_TRACE(std::string(g.waarom) + ", " + weg.waarom);
      const auto [map, target] =
          MaakCollegaBestand(dir.path() / ("thuis" + std::to_string(++nummer)), g.eigenaar, kGewoneGroep, g.modus, {});
      if (g.kenmerk != 0) {
        if (const int fout = ZetKenmerk(target, g.kenmerk, true); fout != 0) {
          overgeslagen.Rij(std::string(g.waarom) + ", " + weg.waarom,
                           std::string("the attribute cannot be set here: ") + std::strerror(fout));
          continue;
        }
      }
      const std::string voor = Beschrijf(target);
      const TKindUitkomst kind = InKind([&] { return SchrijfInKind(weg, target, "nieuw"); }, 20, true);
      if (g.kenmerk != 0) {
        ASSERT_EQ(ZetKenmerk(target, g.kenmerk, false), 0);
      }
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      EXPECT_EQ(entries(map), 1u) << "a temporary file was left";
      if (g.reden.empty()) {
        EXPECT_EQ(kind.tekst, "W");
        EXPECT_EQ(slurp(target), "nieuw");
        continue;
      }
      EXPECT_EQ(kind.tekst, "RHet bestand " + target + " " + g.reden + "\x01Het bestand " + g.reden);
      EXPECT_EQ(Beschrijf(target), voor) << "the file was replaced or changed";
    }
  }
  // Root meets the attribute too (it may write anything else).
  const auto [map, target] = MaakCollegaBestand(dir.path() / "root", 0, 0, 0644, {});
  if (ZetKenmerk(target, FS_APPEND_FL, true) == 0) {
    std::string tekst;
    try {
      writeFileAtomic(target, "nieuw");
    } catch (const EFileWrite& e) {
      tekst = e.reason();
    }
    ASSERT_EQ(ZetKenmerk(target, FS_APPEND_FL, false), 0);
    EXPECT_EQ(tekst, "Het bestand " + toevoegen);
    EXPECT_EQ(slurp(target), "aangifte van de collega");
  }
}
