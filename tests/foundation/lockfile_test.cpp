// The lock files: an odd entry under a lock's name is removed only when it
// is still the entry looked at, and a lock that fails refuses the change it
// was to guard, except on a file system that has no locks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "foundation/boundedwait.h"
#include "foundation/inifile.h"
#include "foundation/lockfile.h"
#include "foundation/sharedfile.h"
#include "as_other_user.h"
#include "ingangen.h"
#include "slotvananderen.h"
#include "tempdir.h"
#include "testfiles.h"

namespace {

namespace fs = std::filesystem;

// Clears the test seams at the end of a test, also a failed one.
struct SlotHaken {
  ~SlotHaken() {
    test_hooks::ZetVoorVerwijderen({});
    test_hooks::ZetSlotFout(0);
  }
};

// A socket left behind under 'pad', reached through its opened folder so
// that a long temporary folder still fits an address.
bool MaakSocket(const std::string& pad) {
  const fs::path p(pad);
  const int map = ::open(p.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string kort = "/proc/self/fd/" + std::to_string(map) + "/" + p.filename().string();
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adres{};
  adres.sun_family = AF_UNIX;
  bool goed = map >= 0 && s >= 0 && kort.size() < sizeof adres.sun_path;
  if (goed) {
    kort.copy(adres.sun_path, kort.size());
    goed = ::bind(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0;
  }
  if (s >= 0) ::close(s);
  if (map >= 0) ::close(map);
  return goed;
}

}  // namespace

// Between this program's look at an odd entry and its removal, another
// program removed that entry and made its own fresh lock file under the
// name (or left nothing): the fresh lock stays, and this program takes it
// as the lock file it is. Removing by name after the first look alone would
// take the other program's lock away, and both would hold one of their own.
TEST(LockFile, AnOddEntryReplacedBeforeItsRemovalLeavesTheNewLockInPlace) {
  TTermijn termijn;
  SlotHaken haken;
  struct Oud {
    const char* wat;
    std::function<bool(const std::string&)> maak;
  };
  const Oud oude[] = {
      {"a link to nothing", [](const std::string& p) { return ::symlink("/nergens/te/vinden", p.c_str()) == 0; }},
      {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"a socket left behind", MaakSocket},
  };
  for (const Oud& oud : oude) {
    for (const bool versSlot : {true, false}) {
      SCOPED_TRACE(std::string(oud.wat) + (versSlot ? ", replaced by a fresh lock" : ", removed by another"));
      TempDir tmp;  // the user's own folder, closed to others
      const std::string slot = tmp.file("venster.ini.lock");
      ASSERT_TRUE(oud.maak(slot));
      int keer = 0;
      struct stat vers {};
      test_hooks::ZetVoorVerwijderen([&] {
        if (keer++ != 0) return;
        // Kept aside, so the fresh file cannot get its inode.
        fs::rename(slot, tmp.file("weg"));
        if (!versSlot) return;
        testfiles::schrijf(slot, "ander programma");
        ::lstat(slot.c_str(), &vers);
      });
      const int map = ::open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_GE(map, 0);
      const TSlotOpening opening = OpenSlotBestandIn(TSlotMap{map, true}, "venster.ini.lock", 0600, TEigendom::AlleenEigen, termijn);
      EXPECT_EQ(keer, 1) << "the removal was reached once";
      ASSERT_GE(opening.fd, 0) << IngangMelding(slot, opening.ingang);
      struct stat open {}, nu {};
      ASSERT_EQ(::fstat(opening.fd, &open), 0);
      ASSERT_EQ(::lstat(slot.c_str(), &nu), 0);
      EXPECT_EQ(open.st_ino, nu.st_ino) << "the lock file opened is the one under the name";
      if (versSlot) {
        EXPECT_EQ(nu.st_ino, vers.st_ino) << "the other program's lock stays";
        EXPECT_EQ(testfiles::lees(slot), "ander programma");
      }
      // What was there first was never removed by this program.
      EXPECT_TRUE(fs::exists(fs::symlink_status(tmp.file("weg"))));
      ::close(opening.fd);
      ::close(map);
    }
  }
}

// A lock that fails for any reason but a file system without locks
// refuses the settings change, in Dutch, naming the lock file; on a file
// system without locks the change is made without one. The folder lock for
// the removal of an odd entry likewise: without it the entry stays and the
// change is refused, naming it.
TEST(LockFile, ASettingsChangeGoesOnWithoutTheLockOnlyWhereThereAreNoLocks) {
  TTermijn termijn;
  SlotHaken haken;
  struct Geval {
    int fout;
    bool fifo;  // an odd entry of the user's under the lock's name
    bool gemaakt;
    const char* melding;  // after "Het instellingenbestand is niet bijgewerkt. "
  };
  const Geval gevallen[] = {
      {ENOLCK, false, true, nullptr},
      {EOPNOTSUPP, false, true, nullptr},
      {ENOLCK, true, true, nullptr},
      {EBADF, false, false, "Het bestand %s kan niet worden vergrendeld: De bestandsingang is ongeldig."},
      {EIO, false, false,
       "Het bestand %s kan niet worden vergrendeld: Er is een fout opgetreden bij het lezen of schrijven van de "
       "schijf."},
      {EBADF, true, false, "Onder de naam %s staat een FIFO (named pipe); die wordt niet gebruikt. Verwijder die."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::to_string(g.fout) + (g.fifo ? " with a FIFO under the lock's name" : ""));
    TempDir tmp;
    const std::string naam = tmp.file("venster.ini");
    const std::string slot = naam + ".lock";
    testfiles::schrijf(naam, "[Venster]\nStaat=Normaal\n");
    if (g.fifo) {
      ASSERT_EQ(::mkfifo(slot.c_str(), 0600), 0);
    }
    test_hooks::ZetSlotFout(g.fout);
    TIniFile ini(naam);
    std::string melding;
    try {
      ini.WriteString("Venster", "Staat", "Maximaal", termijn);
    } catch (const EIniSlotFout& e) {
      melding = e.what();
    }
    test_hooks::ZetSlotFout(0);
    if (g.gemaakt) {
      EXPECT_EQ(melding, "");
      EXPECT_EQ(testfiles::lees(naam), "[Venster]\nStaat=Maximaal\n");
      continue;
    }
    std::string verwacht = g.melding;
    verwacht.replace(verwacht.find("%s"), 2, slot);
    EXPECT_EQ(melding, "Het instellingenbestand is niet bijgewerkt. " + verwacht +
                           " Tot het programma wordt afgesloten, blijft de nieuwe instelling in gebruik.");
    EXPECT_EQ(testfiles::lees(naam), "[Venster]\nStaat=Normaal\n");
    if (g.fifo) {
      struct stat st {};
      EXPECT_TRUE(::lstat(slot.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the entry stays";
    }
    // The program goes on with it, and the next write that gets the lock
    // makes it on the file.
    EXPECT_EQ(ini.ReadString("Venster", "Staat", ""), "Maximaal");
    fs::remove(slot);
    ini.WriteString("Venster", "Breedte", "800", termijn);
    EXPECT_EQ(testfiles::lees(naam), "[Venster]\nStaat=Maximaal\nBreedte=800\n");
  }
}

// A lock file is made with the mode asked for, whatever the umask: another
// user who may change the shared file it guards can open it for writing,
// which a network file system's lock needs.
TEST(LockFile, ANewLockFileIsWritableForWhoeverMayChangeTheFileItGuards) {
  TTermijn termijn;
  TempDir tmp;
  const int map = ::open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(map, 0);
  const mode_t oud = ::umask(022);
  const TSlotOpening opening = OpenSlotBestandIn(TSlotMap{map, true}, "Morvane.ini.lock", 0666, TEigendom::OokVanAnderen, termijn);
  ::umask(oud);
  ASSERT_GE(opening.fd, 0);
  struct stat st {};
  ASSERT_EQ(::fstat(opening.fd, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u);
  ::close(opening.fd);
  ::close(map);
}

// A shared settings file's lock held by another program (of another user,
// in a folder others may write in): the change waits a short while, then is
// refused saying why, and the program goes on; it never waits for as long
// as the other holds the lock.
TEST(LockFile, ALockHeldByAnotherUserIsNotWaitedOn) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  const TAndermansSlot* rij = AndermansSlot(TSlotGebied::Instellingen, "Morvane.ini.lock", TSlotSoort::Flock);
  ASSERT_NE(rij, nullptr);
  SCOPED_TRACE(rij->wat);
  TAndermansSlotOpzet ander(tmp.file("alle gebruikers"), *rij);
  ASSERT_TRUE(ander.Gehouden());
  const std::string slot = ander.Pad().string();
  const auto begin = std::chrono::steady_clock::now();
  const TKindUitkomst uit = InKind([&] {
    TTermijn termijn;
    const TVasteSlot vast(slot, 0666, TEigendom::OokVanAnderen, termijn);
    return std::to_string(static_cast<int>(vast.stand())) + " " + vast.melding();
  });
  // The bound of a wait on others, with room for a busy machine.
  EXPECT_LE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(3000));
  ASSERT_TRUE(uit.beeindigd) << "hung: " << uit.code;
  EXPECT_EQ(uit.tekst, std::to_string(static_cast<int>(TVasteSlot::Stand::NietVast)) + " Het bestand " + slot +
                           " kan niet worden vergrendeld: vergrendeld door een ander programma (mogelijk van een "
                           "andere gebruiker).");
  // The other's lock file is left as it is.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(slot)));
}

// One lock cycle waits within one bound, however often the lock file under
// its name is another by the time it gets the lock: another program of the
// user takes the lock again and again, each time under a new lock file (the
// holder removes its lock file before it lets go), so that every lock the
// cycle gets is on a removed file and it waits anew on the next one. Those
// waits together last the bound of one wait, not one bound each. Measured by
// the pauses the waits ask for, through the wait's seam.
TEST(LockFile, AllWaitsOfOneLockCycleShareOneBound) {
  struct Haak {
    ~Haak() { test_hooks::ZetWachtStap({}); }
  } haak;
  TempDir tmp;
  const std::string slot = tmp.file("venster.ini.lock");
  // The other program's lock, taken afresh under a new lock file.
  int gehouden = -1;
  const auto neemOpnieuw = [&] {
    ::unlink(slot.c_str());
    const int nieuw = ::open(slot.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool vast = nieuw >= 0 && ::flock(nieuw, LOCK_EX | LOCK_NB) == 0;
    if (gehouden >= 0) ::close(gehouden);
    gehouden = nieuw;
    return vast;
  };
  ASSERT_TRUE(neemOpnieuw());
  const auto begin = std::chrono::steady_clock::now();
  constexpr int kKeren = 8;
  const auto elke = std::chrono::milliseconds(WachtGrensMs / 5);
  int vervangen = 0;
  long long gepauzeerdMs = 0;
  test_hooks::ZetWachtStap([&](int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    gepauzeerdMs += ms;
    if (vervangen < kKeren && std::chrono::steady_clock::now() - begin >= (vervangen + 1) * elke) {
      EXPECT_TRUE(neemOpnieuw());
      ++vervangen;
    }
  });
  TTermijn termijn;
  const TVasteSlot vast(slot, 0600, TEigendom::AlleenEigen, termijn);
  test_hooks::ZetWachtStap({});
  const auto duur = std::chrono::steady_clock::now() - begin;
  EXPECT_EQ(vast.stand(), TVasteSlot::Stand::NietVast);
  EXPECT_EQ(vast.fout(), EWOULDBLOCK);
  // Several lock files were waited on, within the one bound.
  EXPECT_GE(vervangen, 2);
  EXPECT_LE(gepauzeerdMs, WachtGrensMs);
  EXPECT_GE(gepauzeerdMs, WachtGrensMs / 2);
  EXPECT_LE(duur, std::chrono::milliseconds(WachtGrensMs + 1500));
  // The other program's lock file is left to it.
  struct stat st {}, open {};
  ASSERT_EQ(::lstat(slot.c_str(), &st), 0);
  ASSERT_EQ(::fstat(gehouden, &open), 0);
  EXPECT_EQ(st.st_ino, open.st_ino);
  ::close(gehouden);
}
