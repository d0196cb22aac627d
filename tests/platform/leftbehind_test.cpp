#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/atomicfile.h"
#include "platform/filelock.h"
#include "platform/leftbehind.h"
#include "tempdir.h"

using namespace platform;

// The one form of the program's temporary names: the prefix and six ASCII
// letters or digits, nothing more and nothing less.
TEST(LeftBehind, ATemporaryNameIsThePrefixAndSixLettersOrDigits) {
  struct Geval {
    const char* waarom;
    std::string naam;
    bool tijdelijk;
  };
  const std::string prefix = "boedix-ini-";
  const Geval gevallen[] = {
      {"six letters and digits", prefix + "aZ09bY", true},
      {"six digits", prefix + "123456", true},
      {"the prefix only", prefix, false},
      {"five characters", prefix + "aZ09b", false},
      {"seven characters", prefix + "aZ09bYc", false},
      {"a dash among them", prefix + "aZ0-bY", false},
      {"a dot among them", prefix + "aZ0.bY", false},
      {"a space among them", prefix + "aZ0 bY", false},
      {"a letter beyond ASCII (UTF-8 takes two bytes)", prefix + "aZ0\xC3\xA9", false},
      {"a byte of Windows-1252", prefix + "aZ09b\xE9", false},
      {"a NUL among them", prefix + std::string("aZ0\0bY", 6), false},
      {"another prefix of the same length", "boedix-inx-aZ09bY", false},
      {"the prefix in another case", "BOEDIX-INI-aZ09bY", false},
      {"nothing", "", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(isTempName(g.naam, prefix), g.tijdelijk);
  }
  EXPECT_TRUE(isTempName("abc123", ""));
  EXPECT_FALSE(isTempName("abc12", ""));
}

// The writer's hidden names name the file they were for; anything else
// names none.
TEST(LeftBehind, AHiddenTemporaryNameNamesItsTarget) {
  struct Geval {
    const char* waarom;
    std::string naam;
    std::string doel;
  };
  const Geval gevallen[] = {
      {"a record's hidden file", hiddenTempPrefix("Boedix_12.plaatsing") + "Ab12Cd", "Boedix_12.plaatsing"},
      {"a target with dots of its own", ".a.tmp.E21A.tmpAb12Cd", "a.tmp.E21A"},
      {"five characters", hiddenTempPrefix("a.E21A") + "Ab12C", ""},
      {"a dash among them", hiddenTempPrefix("a.E21A") + "Ab-2Cd", ""},
      {"no leading dot: an earlier version's visible name", "a.E21A.tmpAb12Cd", ""},
      {"no target", ".tmpAb12Cd", ""},
      {"the user's own hidden file", ".a.E21A.notes", ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(hiddenTempTarget(g.naam), g.doel);
  }
}

namespace {
struct SeamOff {
  ~SeamOff() { test_hooks::failLocks(0); }
};
int OpenFile(const std::string& pad) { return ::open(pad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); }
}  // namespace

// One try: free, held by another open file description (another program,
// or another part of this one), taken again through a copy of the
// descriptor that holds it (only converted), and free again once every
// copy is closed.
TEST(LeftBehind, TheLockThatNeverWaits) {
  TempDir dir;
  const std::string pad = dir.file("a.lock");
  const int houder = OpenFile(pad);
  const int ander = OpenFile(pad);
  ASSERT_GE(houder, 0);
  ASSERT_GE(ander, 0);
  EXPECT_EQ(tryLockExclusive(houder), 0);
  EXPECT_EQ(tryLockExclusive(ander), EWOULDBLOCK);
  EXPECT_FALSE(takeIfLeftBehind(ander));  // its run lives
  const int kopie = ::fcntl(houder, F_DUPFD_CLOEXEC, 0);
  EXPECT_EQ(tryLockExclusive(kopie), 0);
  ::close(houder);
  EXPECT_EQ(tryLockExclusive(ander), EWOULDBLOCK);  // the copy still holds it
  ::close(kopie);
  EXPECT_TRUE(takeIfLeftBehind(ander));  // every copy gone: its run ended
  const int derde = OpenFile(pad);
  EXPECT_EQ(tryLockExclusive(derde), EWOULDBLOCK);  // and the clean-up holds it now
  ::close(derde);
  ::close(ander);
}

// An interrupted try is tried again (the seam interrupts the first tries);
// a failure of a file system without locks is no left-over; the seam can
// be meant for one folder's files only.
TEST(LeftBehind, AnInterruptedTryIsTriedAgainAndTheSeamHitsWhatItNames) {
  SeamOff herstel;
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "merken");
  const std::string binnen = dir.file("merken/a.slot");
  const std::string buiten = dir.file("b.slot");
  const int a = OpenFile(binnen);
  const int b = OpenFile(buiten);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);

  test_hooks::failLocks(EINTR, "", 3);
  EXPECT_EQ(tryLockExclusive(a), 0);
  EXPECT_EQ(lockSeamFailure(a), 0);  // a passing seam: nothing to give up on
  ::flock(a, LOCK_UN);

  test_hooks::failLocks(ENOLCK);
  EXPECT_EQ(tryLockExclusive(a), ENOLCK);
  EXPECT_EQ(lockSeamFailure(a), ENOLCK);
  EXPECT_FALSE(takeIfLeftBehind(a));  // a failed lock tells no run ended

  test_hooks::failLocks(EWOULDBLOCK, "/merken/");
  EXPECT_EQ(tryLockExclusive(a), EWOULDBLOCK);
  EXPECT_EQ(tryLockExclusive(b), 0);
  EXPECT_EQ(lockSeamFailure(b), 0);
  test_hooks::failLocks(0);
  EXPECT_EQ(tryLockExclusive(a), 0);
  ::close(a);
  ::close(b);
}
