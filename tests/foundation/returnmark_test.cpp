// The mark that a return is open in a program: the lock on the return file
// itself, who holds it, and how it goes with a save that replaces the file.
// The other programs are child processes that hold the lock (a process of
// their own, so that the system's list of locks names them, and their end
// is the system's to undo); a second open file description in this process
// stands in for one where that is all a row needs, since flock locks belong
// to open file descriptions and two of them conflict within one process too.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/returnmark.h"
#include "foundation/sha256.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/ownedfd.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/acl.h"
#include "tests/support/anderprogramma.h"
#include "tests/support/as_other_user.h"
#include "tests/support/tempdir.h"

namespace {

using Uitkomst = TAangifteMerk::Uitkomst;

std::string Maak(const TempDir& map, const std::string& naam, const std::string& inhoud) {
  const std::string pad = map.file(naam);
  platform::writeFileAtomic(pad, inhoud, 0644);
  return pad;
}

// What another program finds when it opens the return: a mark of its own,
// taken and let go at once.
Uitkomst WatEenAnderVindt(const std::string& pad, TAangifteHouder* houder = nullptr) {
  return TAangifteMerk().Neem(pad, houder);
}

// The same look from another process, which is what a second program is.
bool EenAnderProcesVindtHetOpen(const std::string& pad) {
  const pid_t kind = ::fork();
  if (kind == 0) ::_exit(WatEenAnderVindt(pad) == Uitkomst::Elders ? 0 : 1);
  int status = 0;
  return kind > 0 && ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Log() {
  std::string naam;
  wtAlg32::GetLogBestandsNaam(naam);
  return std::filesystem::exists(naam) ? XdgOmgeving::lees(naam) : std::string();
}

int Keer(const std::string& tekst, const std::string& deel) {
  int n = 0;
  for (auto i = tekst.find(deel); i != std::string::npos; i = tekst.find(deel, i + deel.size())) ++n;
  return n;
}

// The new file of a save handed to the mark as the program's save hands it
// (returndata/records/returnfile.cpp): the mark's look before the rename and
// its step right after it go to the writer.
void GeefAanMerk(TAangifteMerk& merk, platform::AtomicFileWriter& schrijver, int fd, const std::string& pad) {
  platform::ReplaceCheck voorVervangen;
  std::function<void()> naPlaatsen;
  merk.VoorPlaatsen({fd, schrijver.folderFd(), schrijver.targetName(), voorVervangen, naPlaatsen}, pad);
  if (voorVervangen) schrijver.replaceOnlyIf(std::move(voorVervangen));
  schrijver.whenPlaced(std::move(naPlaatsen));
}

// A save as the program makes it: the new file handed to the mark before
// it takes the name, the mark moved once it has.
void SlaOp(TAangifteMerk& merk, const std::string& pad, const std::string& inhoud) {
  platform::AtomicFileWriter schrijver(pad, -1, 0600);
  schrijver.write(inhoud);
  schrijver.commit([&](int fd) { GeefAanMerk(merk, schrijver, fd, pad); });
  merk.NaOpslaan();
}

}  // namespace

TEST(ReturnMark, AFreeReturnIsMarkedAndEveryOtherProgramFindsItOpenUntilItIsLetGo) {
  TempDir map;
  const std::string pad = Maak(map, "Jansen.E21A", "aangifte");
  TAangifteMerk merk;
  ASSERT_EQ(merk.Neem(pad), Uitkomst::Vast);
  EXPECT_TRUE(merk.Vast());
  EXPECT_TRUE(merk.IsOp(pad));
  EXPECT_EQ(WatEenAnderVindt(pad), Uitkomst::Elders);
  EXPECT_TRUE(EenAnderProcesVindtHetOpen(pad));
  merk.LaatLos();
  EXPECT_FALSE(merk.IsOp(pad));
  EXPECT_FALSE(EenAnderProcesVindtHetOpen(pad));
  EXPECT_EQ(WatEenAnderVindt(pad), Uitkomst::Vast);
  // Marking needs no right to write, nor changes the file.
  std::string inhoud;
  ASSERT_TRUE(platform::readWholeFile(pad, inhoud));
  EXPECT_EQ(inhoud, "aangifte");
}

// The mark is taken on what a save would write: a link the one rule for
// links refuses (a colleague's link in a folder the office may write in)
// marks nothing, and its target stays free for its owner's program; the
// user's own link in the user's own folder marks the file it leads to.
TEST(ReturnMark, ALinkTheRuleRefusesMarksNothingAndTheUsersOwnLinkMarksItsTarget) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  constexpr uid_t kGebruiker = kGewoneGebruiker, kCollega = 4242;
  struct Geval {
    const char* waarom;
    unsigned mapModus;
    uid_t koppelingEigenaar;
    Uitkomst uitkomst;
  };
  const Geval gevallen[] = {
      {"a colleague's link in a 2775 folder", 02775, kCollega, Uitkomst::Niet},
      {"root's link in a 2775 folder", 02775, 0, Uitkomst::Niet},
      {"the user's own link in the user's own 0755 folder", 0755, kGebruiker, Uitkomst::Vast},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir basis;
    openForOtherUsers(basis.path());
    const std::string doel = Maak(basis, "Jansen.E21A", "aangifte");
    ASSERT_EQ(::chown(doel.c_str(), kGebruiker, kGewoneGroep), 0);
    const std::filesystem::path map = basis.path() / "map";
    std::filesystem::create_directories(map);
    ASSERT_EQ(::chown(map.c_str(), g.mapModus == 0755 ? kGebruiker : 0, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    const std::string pad = (map / "Link.E21A").string();
    std::filesystem::create_symlink(doel, pad);
    ASSERT_EQ(::lchown(pad.c_str(), g.koppelingEigenaar, kGewoneGroep), 0);
    EXPECT_TRUE(asUserWithoutRights([&] {
      TAangifteMerk merk;
      const Uitkomst u = merk.Neem(pad);
      const bool gemarkeerd = EenAnderProcesVindtHetOpen(doel);
      EXPECT_EQ(u, g.uitkomst);
      EXPECT_EQ(gemarkeerd, g.uitkomst == Uitkomst::Vast);
      return u == g.uitkomst && gemarkeerd == (g.uitkomst == Uitkomst::Vast);
    }));
    EXPECT_FALSE(EenAnderProcesVindtHetOpen(doel));
  }
}

// Whose program has it, as the system's list of locks says: this user's
// own other program, a colleague's (root only: a child as bxlid1), and
// what follows once that program closes the return or is killed.
TEST(ReturnMark, AnotherProgramsMarkNamesItsUserAndGoesWhenItEndsHoweverItEnds) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* waarom;
    bool alsCollega;
    bool gedood;
  };
  const Geval gevallen[] = {
      {"this user's program on another display, closed in order", false, false},
      {"this user's program on another display, killed", false, true},
      {"a colleague's program, closed in order", true, false},
      {"a colleague's program, killed", true, true},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.alsCollega && ::geteuid() != 0) {
      overgeslagen.Rij(g.waarom, "a colleague's program needs root to be another user");
      continue;
    }
    TempDir map;
    openForOtherUsers(map.path());
    const std::string pad = Maak(map, "Jansen.E21A", "aangifte");
    TAnderProgramma ander(pad, g.alsCollega);
    ASSERT_TRUE(ander.Houdt());
    TAangifteMerk merk;
    TAangifteHouder houder;
    EXPECT_EQ(merk.Neem(pad, &houder), Uitkomst::Elders);
    EXPECT_FALSE(merk.Vast());
    EXPECT_TRUE(houder.bekend);
    EXPECT_EQ(houder.zelf, !g.alsCollega);
    if (g.alsCollega) {
      EXPECT_EQ(houder.naam, platform::ownerName(kGewoneGebruiker));
      EXPECT_EQ(InAnderProgramma(houder), "in een programma van gebruiker " + platform::ownerName(kGewoneGebruiker));
    } else {
      EXPECT_EQ(houder.naam, platform::ownerName(::geteuid()));
      // A program without a display: which display it is on is not said.
      EXPECT_EQ(houder.beeldscherm, TAangifteHouder::Beeldscherm::Onbekend);
      EXPECT_EQ(InAnderProgramma(houder), "in een ander programma van uzelf");
    }
    if (g.gedood)
      ander.Dood();
    else
      ander.Sluit();
    EXPECT_EQ(merk.Neem(pad, &houder), Uitkomst::Vast);
    EXPECT_FALSE(houder.bekend);
  }
}

// This user's other program is said to be on another display only when
// its display (from its environment) is known to differ from this
// program's; the same display is said as such, and where either has none,
// or they name displays of different kinds, the display is not named.
TEST(ReturnMark, AnotherDisplayIsNamedOnlyWhenTheHoldersDisplayDiffers) {
  struct Geval {
    const char* waarom;
    const char* hierX11;  // this program's (nullptr: unset)
    const char* hierWayland;
    std::vector<std::string> daar;  // the holder's environment
    const char* verwacht;
  };
  const char* const zelfde = "in een ander programma van uzelf op dit beeldscherm";
  const char* const ander = "in een ander programma van uzelf op een ander beeldscherm";
  const char* const neutraal = "in een ander programma van uzelf";
  const Geval gevallen[] = {
      {"the same X display", ":7", nullptr, {"DISPLAY=:7", "HOME=/tmp"}, zelfde},
      {"another X display", ":7", nullptr, {"DISPLAY=:8"}, ander},
      {"another X display on the same host", "localhost:10.0", nullptr, {"DISPLAY=localhost:11.0"}, ander},
      {"the same Wayland display, the holder an X program on it", ":0", "wayland-0",
       {"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0"}, zelfde},
      {"the same Wayland display, this program without X", nullptr, "wayland-0", {"WAYLAND_DISPLAY=wayland-0"},
       zelfde},
      {"another Wayland display", ":0", "wayland-0", {"DISPLAY=:1", "WAYLAND_DISPLAY=wayland-1"}, ander},
      {"the holder without a display", ":7", nullptr, {"HOME=/tmp"}, neutraal},
      {"this program without a display", nullptr, nullptr, {"DISPLAY=:7"}, neutraal},
      {"displays of different kinds only", ":7", nullptr, {"WAYLAND_DISPLAY=wayland-1"}, neutraal},
      {"an empty DISPLAY is none", "", nullptr, {"DISPLAY="}, neutraal},
  };
  TempDir map;
  const std::string pad = Maak(map, "Jansen.E21A", "aangifte");
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TEigenBeeldscherm hier(g.hierX11, g.hierWayland);
    TAnderProgramma houder(pad, false, g.daar);
    ASSERT_TRUE(houder.Houdt());
    TAangifteHouder wie;
    ASSERT_EQ(TAangifteMerk().Neem(pad, &wie), Uitkomst::Elders);
    EXPECT_TRUE(wie.zelf);
    EXPECT_EQ(InAnderProgramma(wie), g.verwacht);
  }
}

// A process whose environment cannot be read (one that has ended, a pid
// that is not there) tells nothing about its display.
TEST(ReturnMark, AProcessWhoseEnvironmentCannotBeReadHasNoKnownDisplay) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TEigenBeeldscherm hier(":7", nullptr);
  const pid_t kind = ::fork();
  if (kind == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  EXPECT_EQ(BeeldschermVanProces(kind), TAangifteHouder::Beeldscherm::Onbekend);
  EXPECT_EQ(BeeldschermVanProces(0), TAangifteHouder::Beeldscherm::Onbekend);
  // Another user's program: its environment is not this user's to read.
  if (::geteuid() == 0) {
    TempDir map;
    openForOtherUsers(map.path());
    const std::string pad = Maak(map, "a.E21A", "x");
    TAnderProgramma collega(pad, true, {"DISPLAY=:7"});
    ASSERT_TRUE(collega.Houdt());
    // Looked at by a third user (4242), who may not read it.
    const pid_t kijker = ::fork();
    if (kijker == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(4242) != 0 || ::setuid(4242) != 0) ::_exit(3);
      ::_exit(BeeldschermVanProces(collega.Pid()) == TAangifteHouder::Beeldscherm::Onbekend ? 0 : 1);
    }
    ASSERT_EQ(::waitpid(kijker, &status, 0), kijker);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Root may: the holder's display is then known (and this test's the
    // same).
    EXPECT_EQ(BeeldschermVanProces(collega.Pid()), TAangifteHouder::Beeldscherm::Hetzelfde);
  }
}

TEST(ReturnMark, AHolderThatCannotBeFoundIsNamedAsAnotherProgram) {
  EXPECT_EQ(InAnderProgramma(TAangifteHouder{}), "in een ander programma");
  // A file nobody holds has no holder.
  TempDir map;
  const std::string pad = Maak(map, "a.E21A", "x");
  struct stat st {};
  ASSERT_EQ(::stat(pad.c_str(), &st), 0);
  EXPECT_FALSE(HouderVan(st).bekend);
}

// A save replaces the file: the new one is marked before it bears the
// name, so there is no moment at which another program finds the return
// free, and the replaced file's lock goes with it.
TEST(ReturnMark, ASaveKeepsTheMarkOnTheNewFileAndLetsTheOldOneGo) {
  TempDir map;
  const std::string pad = Maak(map, "Jansen.E21A", "eerste");
  TAangifteMerk merk;
  ASSERT_EQ(merk.Neem(pad), Uitkomst::Vast);
  // The file as it was before the save, kept open as a program that
  // opened it just before would.
  const int oud = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(oud, 0);
  bool nieuwVast = false, oudVast = false;
  {
    platform::AtomicFileWriter schrijver(pad, -1, 0600);
    schrijver.write("tweede");
    schrijver.commit([&](int fd) {
      GeefAanMerk(merk, schrijver, fd, pad);
      // Both are held at the moment the name changes hands: the new file
      // (opened anew, as another program would once it bears the name)
      // and the old one, which still does.
      const int nieuw = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
      nieuwVast = nieuw >= 0 && ::flock(nieuw, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      if (nieuw >= 0) ::close(nieuw);
      oudVast = EenAnderProcesVindtHetOpen(pad);
    });
  }
  EXPECT_TRUE(nieuwVast);
  EXPECT_TRUE(oudVast);
  // Placed, not yet moved: the name already bears a marked file.
  EXPECT_TRUE(EenAnderProcesVindtHetOpen(pad));
  merk.NaOpslaan();
  EXPECT_TRUE(merk.IsOp(pad));
  EXPECT_TRUE(EenAnderProcesVindtHetOpen(pad));
  EXPECT_EQ(::flock(oud, LOCK_EX | LOCK_NB), 0) << "the replaced file is still locked";
  ::close(oud);
  // And again: every save moves it on.
  SlaOp(merk, pad, "derde");
  EXPECT_TRUE(merk.IsOp(pad));
  EXPECT_TRUE(EenAnderProcesVindtHetOpen(pad));
}

// The ways a save can end, and where the mark is afterwards.
TEST(ReturnMark, AfterASaveTheMarkIsOnWhatBearsTheReturnsName) {
  struct Geval {
    const char* waarom;
    enum { Gewoon, NietGeplaatst, Mislukt, AndereNaam } soort;
    bool oudOpen, nieuwOpen;  // what another program finds afterwards
  };
  const Geval gevallen[] = {
      {"saved: the new file is marked", Geval::Gewoon, true, true},
      {"a save that stopped before the rename: the old file keeps the mark", Geval::NietGeplaatst, true, true},
      {"a write that failed: the old file keeps the mark", Geval::Mislukt, true, true},
      {"saved under another name: the old file is free, the new one marked", Geval::AndereNaam, false, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir map;
    const std::string pad = Maak(map, "Jansen.E21A", "oud");
    const std::string ander = map.file("Pietersen.E21A");
    TAangifteMerk merk;
    ASSERT_EQ(merk.Neem(pad), Uitkomst::Vast);
    const std::string doel = g.soort == Geval::AndereNaam ? ander : pad;
    bool geplaatst = true;
    platform::test_hooks::abandonAtomicWriteBeforeRename(g.soort == Geval::NietGeplaatst);
    if (g.soort == Geval::Mislukt) platform::test_hooks::failAtomicWriteAfter(2);
    try {
      platform::AtomicFileWriter schrijver(doel, -1, 0600);
      schrijver.write("nieuw");
      schrijver.commit([&](int fd) { GeefAanMerk(merk, schrijver, fd, doel); });
    } catch (const std::exception&) {
      geplaatst = false;
    }
    platform::test_hooks::failAtomicWriteAfter(-1);
    platform::test_hooks::abandonAtomicWriteBeforeRename(false);
    EXPECT_EQ(geplaatst, g.soort != Geval::Mislukt);
    // As the program calls it, once the save ended however it ended: the
    // mark moves only where the new file took the name.
    merk.NaOpslaan();
    EXPECT_EQ(EenAnderProcesVindtHetOpen(pad), g.oudOpen);
    if (g.soort == Geval::AndereNaam) {
      EXPECT_EQ(EenAnderProcesVindtHetOpen(ander), g.nieuwOpen);
    }
    if (g.soort != Geval::NietGeplaatst) {
      for (const auto& e : std::filesystem::directory_iterator(map.path())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
      }
    }
  }
}

// Where the file system keeps no locks the return goes unmarked, and the
// log says so once a run, whatever is opened or saved after.
TEST(ReturnMark, WithoutLocksTheReturnIsNotMarkedAndTheLogSaysSoOnce) {
  TempDir map;
  const std::string pad = Maak(map, "Jansen.E21A", "x");
  // The note is once a run: the count starts again here, so what ran
  // before in this process does not decide what this test sees.
  test_hooks::VergeetMeldingZonderMerk();
  const std::string voor = Log();
  test_hooks::ZetSlotFout(ENOLCK);
  TAangifteMerk merk;
  EXPECT_EQ(merk.Neem(pad), Uitkomst::Niet);
  EXPECT_EQ(merk.Neem(pad), Uitkomst::Niet);
  SlaOp(merk, pad, "y");
  EXPECT_FALSE(merk.Vast());
  test_hooks::ZetSlotFout(0);
  const std::string na = Log().substr(voor.size());
  EXPECT_EQ(Keer(na, "niet als geopend gemarkeerd"), 1) << na;
  EXPECT_NE(na.find("kent geen vergrendeling"), std::string::npos) << na;
  EXPECT_NE(na.find("Jansen.E21A"), std::string::npos) << na;
  // With locks again the same file is marked.
  EXPECT_EQ(merk.Neem(pad), Uitkomst::Vast);
}

// What is no return file to mark: nothing is marked, nothing waits, and
// the read that follows says why.
TEST(ReturnMark, WhatCannotBeOpenedIsNotMarkedAndNothingWaits) {
  TempDir map;
  const std::string fifo = map.file("fifo.E21A");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(map.file("map.E21A"));
  const std::string voor = Log();
  for (const std::string& pad : {map.file("weg.E21A"), fifo, map.file("map.E21A")}) {
    SCOPED_TRACE(pad);
    TAangifteMerk merk;
    EXPECT_EQ(merk.Neem(pad), Uitkomst::Niet);
    EXPECT_FALSE(merk.Vast());
  }
  EXPECT_EQ(Log(), voor);
}

// Marks move with the object that holds them; a moved-from mark holds
// nothing, and a mark taken anew lets go of the one before.
TEST(ReturnMark, AMarkIsOneOwnersAndANewOneLetsGoOfTheOld) {
  TempDir map;
  const std::string a = Maak(map, "a.E21A", "a");
  const std::string b = Maak(map, "b.E21A", "b");
  TAangifteMerk eerste;
  ASSERT_EQ(eerste.Neem(a), Uitkomst::Vast);
  TAangifteMerk tweede = std::move(eerste);
  EXPECT_FALSE(eerste.Vast());
  EXPECT_TRUE(tweede.IsOp(a));
  EXPECT_TRUE(EenAnderProcesVindtHetOpen(a));
  ASSERT_EQ(tweede.Neem(b), Uitkomst::Vast);
  EXPECT_FALSE(EenAnderProcesVindtHetOpen(a));
  EXPECT_TRUE(EenAnderProcesVindtHetOpen(b));
  {
    TAangifteMerk derde = std::move(tweede);
  }
  EXPECT_FALSE(EenAnderProcesVindtHetOpen(b));
}

// A save elsewhere may give the name to a new file between the open of the
// file and its lock: the mark is kept only on the file that bears the name
// once it is taken, and another program that holds that file has it.
TEST(ReturnMark, AFileReplacedBetweenTheOpenAndTheLockIsLookedUpAgain) {
  struct Geval {
    const char* waarom;
    bool anderHoudtHem;  // the new file is marked by the program that saved it
    Uitkomst uitkomst;
  };
  const Geval gevallen[] = {
      {"another program's save renames its new, marked file onto the name: it has the return", true,
       Uitkomst::Elders},
      {"a copy tool renames a file onto the name: the mark is on that file", false, Uitkomst::Vast},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir map;
    const std::string pad = Maak(map, "Jansen.E21A", "oud");
    // The file as it was, to see afterwards that no lock stayed on it.
    const int oud = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(oud, 0);
    TAangifteMerk ander;
    int keer = 0;
    test_hooks::ZetNaMerkOpenen([&] {
      if (keer++ != 0) return;
      if (g.anderHoudtHem) {
        SlaOp(ander, pad, "van de ander");
      } else {
        const std::string kopie = Maak(map, "kopie.E21A", "gekopieerd");
        ASSERT_EQ(::rename(kopie.c_str(), pad.c_str()), 0);
      }
    });
    TAangifteMerk merk;
    TAangifteHouder houder;
    const Uitkomst uitkomst = merk.Neem(pad, &houder);
    test_hooks::ZetNaMerkOpenen({});
    EXPECT_GE(keer, 1) << "the seam ran";
    EXPECT_EQ(uitkomst, g.uitkomst);
    // Either way the name's file is marked, by one of the two, and the
    // replaced file by neither.
    EXPECT_EQ(merk.IsOp(pad), g.uitkomst == Uitkomst::Vast);
    EXPECT_EQ(merk.Vast(), g.uitkomst == Uitkomst::Vast);
    EXPECT_EQ(ander.IsOp(pad), g.anderHoudtHem);
    EXPECT_TRUE(EenAnderProcesVindtHetOpen(pad));
    if (g.anderHoudtHem) {
      EXPECT_TRUE(houder.bekend);
      EXPECT_TRUE(houder.zelf);
    }
    EXPECT_EQ(::flock(oud, LOCK_EX | LOCK_NB), 0) << "a lock stayed on the replaced file";
    ::close(oud);
  }
}

// Before a save gives the return's name to its new file: the name must
// still bear the marked file (or nothing); a file that came under the name
// since is another's and is not replaced. Looked at in the writer's own
// folder: the file a link there leads to, as the writer replaces it.
TEST(ReturnMark, ASaveGoesOnlyOverTheFileTheMarkIsOn) {
  struct Geval {
    const char* waarom;
    enum { Niets, Hernoemd, Weg, Koppeling, GeenSloten } wat;
    bool geplaatst;  // the save replaced the name
  };
  const Geval gevallen[] = {
      {"the marked file still bears the name: saved", Geval::Niets, true},
      {"another file renamed onto the name: nothing replaced", Geval::Hernoemd, false},
      {"the name removed: nothing to replace, saved anew", Geval::Weg, true},
      {"the user's own link to the marked file in its place: followed to it, saved", Geval::Koppeling, true},
      {"no locks on this file system: no mark, saved as before", Geval::GeenSloten, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir map;
    const std::string pad = Maak(map, "Jansen.E21A", "eerste");
    if (g.wat == Geval::GeenSloten) test_hooks::ZetSlotFout(ENOLCK);
    TAangifteMerk merk;
    merk.Neem(pad);
    ASSERT_EQ(merk.Vast(), g.wat != Geval::GeenSloten);
    const std::string bewaard = map.file("bewaard.E21A");
    if (g.wat == Geval::Hernoemd) {
      const std::string ander = Maak(map, "ander.E21A", "van een ander");
      ASSERT_EQ(::rename(ander.c_str(), pad.c_str()), 0);
    } else if (g.wat == Geval::Weg) {
      ASSERT_EQ(::unlink(pad.c_str()), 0);
    } else if (g.wat == Geval::Koppeling) {
      ASSERT_EQ(::rename(pad.c_str(), bewaard.c_str()), 0);
      ASSERT_EQ(::symlink("bewaard.E21A", pad.c_str()), 0);
    }
    struct stat voor {};
    const bool eerder = ::lstat(pad.c_str(), &voor) == 0;
    bool geplaatst = true;
    std::string melding;
    try {
      platform::AtomicFileWriter schrijver(pad, -1, 0600);
      schrijver.write("tweede");
      schrijver.commit([&](int fd) {
        merk.ToetsNaam(schrijver.folderFd(), schrijver.targetName(), pad);
        GeefAanMerk(merk, schrijver, fd, pad);
      });
    } catch (const EAangifteVervangen& e) {
      geplaatst = false;
      melding = e.what();
    }
    merk.NaOpslaan();
    test_hooks::ZetSlotFout(0);
    EXPECT_EQ(geplaatst, g.geplaatst);
    struct stat na {};
    ASSERT_EQ(::lstat(pad.c_str(), &na), 0);
    if (g.geplaatst) {
      std::string inhoud;
      ASSERT_TRUE(platform::readWholeFile(pad, inhoud));
      EXPECT_EQ(inhoud, "tweede");
      EXPECT_EQ(merk.IsOp(pad), g.wat != Geval::GeenSloten);
      EXPECT_EQ(S_ISLNK(na.st_mode), g.wat == Geval::Koppeling);
    } else {
      // The entry under the name is the one that was there, untouched.
      ASSERT_TRUE(eerder);
      EXPECT_EQ(na.st_ino, voor.st_ino);
      EXPECT_EQ(na.st_mtime, voor.st_mtime);
      EXPECT_EQ(melding, "De aangifte " + PadInMelding(pad) +
                             " is op schijf vervangen sinds zij hier werd geopend (door een ander programma, een "
                             "kopie of het terugzetten van een bestand). Het bestand is niet overschreven; uw "
                             "wijzigingen zijn niet opgeslagen.");
      // The mark stays where it was: the next save is refused too.
      EXPECT_TRUE(merk.Vast());
      EXPECT_FALSE(merk.IsOp(pad));
    }
    // Nothing left beside the files.
    for (const auto& e : std::filesystem::directory_iterator(map.path()))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

namespace {

// A save of pad as the program's form makes it: the look before the
// rename against the record verwacht, through the mark; "" when it
// placed its file, else the refusal's kind and words.
std::string SlaOpTegen(TAangifteMerk& merk, const TAangifteOpSchijf& verwacht, const std::string& pad,
                       const std::string& inhoud) {
  try {
    platform::AtomicFileWriter schrijver(pad, -1, 0600);
    schrijver.write(inhoud);
    schrijver.commit([&](int fd) {
      GeefAanMerk(merk, schrijver, fd, pad);
      schrijver.replaceOnlyIf([&, mapFd = schrijver.folderFd()](const struct stat* onder) {
        merk.ToetsVoorVervangen(verwacht, mapFd, onder, pad);
      });
    });
  } catch (const EAangiftemapVervangen& e) {
    merk.NaOpslaan();
    return std::string("map: ") + e.what();
  } catch (const EAangifteGewijzigd& e) {
    merk.NaOpslaan();
    return std::string("gewijzigd: ") + e.what();
  } catch (const EAangifteVervangen& e) {
    merk.NaOpslaan();
    return std::string("vervangen: ") + e.what();
  }
  merk.NaOpslaan();
  return "";
}

std::string Inhoud(const std::string& pad) {
  std::string inhoud;
  return platform::readWholeFile(pad, inhoud) ? inhoud : "(weg)";
}

}  // namespace

// What happens to the marked file between its record and the save: a
// change of its details alone (its rights, an ACL entry, a hard link, a
// read, the same bytes put back) lets the save go on, the bytes read
// through the mark's own descriptor; other bytes in the same file are a
// change ("gewijzigd"), another file under the name a replacement
// ("vervangen"), and then nothing is replaced. A touch or the same bytes
// written again in the very file are no change either. Without a
// descriptor to read the bytes through (no mark), times that moved are a
// change.
TEST(ReturnMark, OnlyOtherBytesOrAnotherFileStopASaveNotAChangeOfRightsOrLinks) {
  struct Geval {
    const char* waarom;
    std::function<bool(const std::string& p, const std::string& k, const std::string& d)> doe;
    const char* uitkomst;  // "" saved; else the refusal's kind
    bool zonderMerk = false;
  };
  const auto draai = [](const std::string& opdracht) { return std::system(opdracht.c_str()) == 0; };
  const Geval gevallen[] = {
      {"chmod 0640", [](auto& p, auto&, auto&) { return ::chmod(p.c_str(), 0640) == 0; }, ""},
      {"an ACL entry for a colleague",
       [](auto& p, auto&, auto&) {
         return acl::Zet(p, {{acl::Eigenaar, 6, 0}, {acl::Gebruiker, 6, 65533}, {acl::EigenGroep, 4, 0},
                             {acl::Masker, 6, 0}, {acl::Anderen, 0, 0}}) == 0;
       },
       ""},
      {"a hard link (ln)", [](auto& p, auto&, auto& d) { return ::link(p.c_str(), (d + "/reserve").c_str()) == 0; },
       ""},
      {"touch -a", [&](auto& p, auto&, auto&) { return draai("touch -a '" + p + "'"); }, ""},
      {"touch (a new modification time)", [&](auto& p, auto&, auto&) { return draai("touch '" + p + "'"); }, ""},
      {"the same bytes written again in place",
       [&](auto& p, auto&, auto&) { return draai("printf 'eerste' > '" + p + "'"); }, ""},
      {"cp -p of a copy with the same bytes", [&](auto& p, auto& k, auto&) { return draai("cp -p '" + k + "' '" + p + "'"); },
       ""},
      {"cp -p of an older copy, same size and time",
       [&](auto& p, auto& k, auto&) {
         return draai("printf 'oudere' > '" + k + "' && touch -r '" + p + "' '" + k + "' && cp -p '" + k + "' '" + p +
                      "'");
       },
       "gewijzigd"},
      {"cp of other bytes (in place)",
       [&](auto& p, auto&, auto&) { return draai("printf 'anders!!' > '" + p + "'"); }, "gewijzigd"},
      {"another file renamed onto the name",
       [&](auto& p, auto&, auto& d) { return draai("printf 'eerste' > '" + d + "/x' && mv '" + d + "/x' '" + p + "'"); },
       "vervangen"},
      {"chmod 0640 with no mark to read the bytes through",
       [](auto& p, auto&, auto&) { return ::chmod(p.c_str(), 0640) == 0; }, "gewijzigd", true},
      {"touch with no mark to read the bytes through",
       [&](auto& p, auto&, auto&) { return draai("touch '" + p + "'"); }, "gewijzigd", true},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir map;
    if (std::string(g.waarom).find("ACL") != std::string::npos && !acl::Ondersteund(map.path().string())) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    const std::string pad = Maak(map, "Jansen.E21A", "eerste");
    const std::string kopie = Maak(map, "kopie", "eerste");
    ASSERT_EQ(std::system(("touch -r '" + pad + "' '" + kopie + "'").c_str()), 0);
    TAangifteMerk merk;
    ASSERT_EQ(merk.Neem(pad), Uitkomst::Vast);
    const TAangifteOpSchijf gelezen = merk.OpSchijf();
    ASSERT_TRUE(gelezen.bekend && gelezen.inhoudBekend);
    EXPECT_EQ(gelezen.inhoud, TSha256::Van("eerste"));
    TAangifteMerk geen;
    // Later than the record by more than the clock's step.
    ::usleep(50000);
    ASSERT_TRUE(g.doe(pad, kopie, map.path().string()));
    const std::string voor = Inhoud(pad);
    const std::string uitkomst = SlaOpTegen(g.zonderMerk ? geen : merk, gelezen, pad, "tweede");
    if (!*g.uitkomst) {
      EXPECT_EQ(uitkomst, "");
      EXPECT_EQ(Inhoud(pad), "tweede");
      EXPECT_TRUE(merk.IsOp(pad));
      continue;
    }
    const std::string woord = g.uitkomst;
    EXPECT_EQ(uitkomst, woord + ": De aangifte " + PadInMelding(pad) + " is op schijf " + woord +
                            " sinds zij hier werd geopend (door een ander programma, een kopie of het terugzetten "
                            "van een bestand). Het bestand is niet overschreven; uw wijzigingen zijn niet "
                            "opgeslagen.");
    EXPECT_EQ(Inhoud(pad), voor);
    for (const auto& e : std::filesystem::directory_iterator(map.path()))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

// The return's folder moved aside and another put in its place that holds
// a copy of the return under its name (a restore, a sync tool): the save
// says the folder is not the one the return came from, not that the
// return was replaced, and nothing is made in either folder.
TEST(ReturnMark, AFolderPutInTheReturnsPlaceIsSaidForWhatItIsEvenWithACopyInIt) {
  TempDir basis;
  const std::filesystem::path map = basis.path() / "map";
  std::filesystem::create_directory(map);
  const std::string pad = (map / "Jansen.E21A").string();
  { std::ofstream(pad, std::ios::binary) << "eerste"; }
  TAangifteMerk merk;
  ASSERT_EQ(merk.Neem(pad), Uitkomst::Vast);
  std::filesystem::rename(map, basis.path() / "weg");
  std::filesystem::create_directory(map);
  std::filesystem::copy_file(basis.path() / "weg" / "Jansen.E21A", pad);
  const std::string uitkomst = SlaOpTegen(merk, merk.OpSchijf(), pad, "tweede");
  EXPECT_EQ(uitkomst.rfind("map: De aangifte " + PadInMelding(pad) + " kan niet worden opgeslagen: de map", 0), 0u)
      << uitkomst;
  EXPECT_EQ(Inhoud(pad), "eerste");
  EXPECT_EQ(Inhoud((basis.path() / "weg" / "Jansen.E21A").string()), "eerste");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(basis.path() / "weg"), {}), 1);
}

// Another program renames its file onto the name in the moment right after
// a save's own rename: the save's record and mark are of the file it
// placed (its digest that of the bytes written), taken in the rename, not
// of what the name bears after it; the next save replaces nothing. Saves
// in a row with no one in between each go on.
TEST(ReturnMark, TheSaveRecordsTheFileItPlacedNotWhatBearsTheNameAfterIt) {
  TempDir map;
  const std::string pad = Maak(map, "Jansen.E21A", "eerste");
  TAangifteMerk merk;
  ASSERT_EQ(merk.Neem(pad), Uitkomst::Vast);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const std::string inhoud = "opgeslagen " + std::to_string(n);
    ASSERT_EQ(SlaOpTegen(merk, merk.OpSchijf(), pad, inhoud), "");
    EXPECT_EQ(Inhoud(pad), inhoud);
    EXPECT_TRUE(merk.IsOp(pad));
    EXPECT_EQ(merk.OpSchijf().inhoud, TSha256::Van(inhoud));
  }
  const std::string rivaal = Maak(map, "rivaal.E21A", "van de rivaal");
  ino_t geplaatst = 0;
  platform::test_hooks::afterAtomicRename(
      [&] {
        struct stat st {};
        if (::stat(pad.c_str(), &st) == 0) geplaatst = st.st_ino;
        ::rename(rivaal.c_str(), pad.c_str());
      },
      "Jansen.E21A");
  EXPECT_EQ(SlaOpTegen(merk, merk.OpSchijf(), pad, "vierde"), "");
  platform::test_hooks::afterAtomicRename({});
  ASSERT_NE(geplaatst, 0u);
  ASSERT_EQ(Inhoud(pad), "van de rivaal");
  // The record is the file the save placed, which no longer bears the name.
  EXPECT_EQ(merk.OpSchijf().bestand.st_ino, geplaatst);
  EXPECT_EQ(merk.OpSchijf().inhoud, TSha256::Van("vierde"));
  EXPECT_TRUE(merk.Vast());
  EXPECT_FALSE(merk.IsOp(pad));
  EXPECT_EQ(SlaOpTegen(merk, merk.OpSchijf(), pad, "vijfde").rfind("vervangen: ", 0), 0u);
  EXPECT_EQ(Inhoud(pad), "van de rivaal");
}

// A write the user was asked about from a record taken without a mark (a
// document, a file that can only be read): the record says what lay under
// the name, nothing included, and the write takes the name only from that
// file unchanged, or from nothing. The bytes, read through what bears the
// name, speak only for that very file: another file with the same bytes is
// another file. A record that could not be taken takes only nothing: what
// lies there was never asked about.
TEST(ReturnMark, AWriteAskedAboutReplacesOnlyWhatItsRecordSaw) {
  enum class Voor { Niets, Bestand };
  enum class Daarna { Zo, Hernoemd, ZelfdeBytes, InPlaats, Weg };
  struct Geval {
    const char* waarom;
    Voor voor;
    bool opgenomen;  // false: the record could not be taken
    Daarna daarna;
    const char* uitkomst;  // "" placed, else the refusal's kind
  };
  const Geval gevallen[] = {
      {"nothing seen, nothing there", Voor::Niets, true, Daarna::Zo, ""},
      {"nothing seen, a file renamed onto the name", Voor::Niets, true, Daarna::Hernoemd, "vervangen"},
      {"a file seen, unchanged", Voor::Bestand, true, Daarna::Zo, ""},
      {"a file seen, another renamed onto the name", Voor::Bestand, true, Daarna::Hernoemd, "vervangen"},
      {"a file seen, another with its very bytes renamed onto the name: another file all the same",
       Voor::Bestand, true, Daarna::ZelfdeBytes, "vervangen"},
      {"a file seen, bytes written into it", Voor::Bestand, true, Daarna::InPlaats, "gewijzigd"},
      {"a file seen, removed since", Voor::Bestand, true, Daarna::Weg, ""},
      {"no record, nothing there", Voor::Niets, false, Daarna::Zo, ""},
      {"no record, a file there", Voor::Bestand, false, Daarna::Zo, "vervangen"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir map;
    const std::string pad = map.file("brief.rtf");
    if (g.voor == Voor::Bestand) std::ofstream(pad, std::ios::binary) << "van de gebruiker";
    TAangifteMerk merk;
    merk.NeemOpSchijf(pad);
    const TAangifteOpSchijf gezien = g.opgenomen ? merk.OpSchijf() : TAangifteOpSchijf{};
    if (g.opgenomen) {
      EXPECT_TRUE(gezien.bekend);
      EXPECT_EQ(gezien.bestaat, g.voor == Voor::Bestand);
    }
    EXPECT_FALSE(merk.Vast());
    const std::string ander = "van een ander programma";
    if (g.daarna == Daarna::Hernoemd || g.daarna == Daarna::ZelfdeBytes) {
      std::ofstream(pad + ".ander", std::ios::binary) << (g.daarna == Daarna::Hernoemd ? ander : "van de gebruiker");
      ASSERT_EQ(std::rename((pad + ".ander").c_str(), pad.c_str()), 0);
    } else if (g.daarna == Daarna::InPlaats) {
      std::ofstream(pad, std::ios::binary | std::ios::trunc) << ander;
    } else if (g.daarna == Daarna::Weg) {
      ASSERT_EQ(::unlink(pad.c_str()), 0);
    }
    const std::string voorDeSchrijf = Inhoud(pad);
    std::string uitkomst;
    try {
      platform::AtomicFileWriter schrijver(pad, -1, 0600);
      schrijver.write("nieuw");
      schrijver.replaceOnlyIf([&, mapFd = schrijver.folderFd()](const struct stat* onder) {
        // Its bytes read through what bears the name.
        const platform::OwnedFd daar{onder ? ::openat(mapFd, "brief.rtf", O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1};
        ToetsAlsGevraagd(gezien, mapFd, onder, pad, daar.fd);
      });
      schrijver.commit();
    } catch (const EAangifteGewijzigd&) {
      uitkomst = "gewijzigd";
    } catch (const EAangifteVervangen&) {
      uitkomst = "vervangen";
    }
    EXPECT_EQ(uitkomst, g.uitkomst);
    EXPECT_EQ(Inhoud(pad), uitkomst.empty() ? std::string("nieuw") : voorDeSchrijf);
    for (const auto& e : std::filesystem::directory_iterator(map.path()))
      EXPECT_EQ(e.path().filename().string()[0] == '.', false) << e.path();
  }
}

// The look at the name just before the rename is refused when the folder
// no longer lets the user in: the words name the folder, whose it is and
// what to do, as every refused write does, not the system's bare text.
TEST(ReturnMark, AFolderThatNoLongerLetsTheUserLookIsNamedAtTheLastLook) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir basis;
  openForOtherUsers(basis.path());
  const std::filesystem::path map = basis.path() / "map";
  std::filesystem::create_directories(map);
  ASSERT_EQ(::chown(map.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
  ASSERT_EQ(::chmod(map.c_str(), 0700), 0);
  const std::string pad = (map / "Jansen.E21A").string();
  EXPECT_TRUE(asUserWithoutRights([&] {
    {
      std::ofstream(pad, std::ios::binary) << "aangifte";
    }
    TAangifteMerk merk;
    merk.Neem(pad);
    const int mapFd = ::open(map.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (mapFd < 0) return false;
    // The user takes the search right from the folder while the return is open.
    if (::chmod(map.c_str(), 0600) != 0) return false;
    std::string melding;
    try {
      merk.ToetsNaam(mapFd, "Jansen.E21A", pad);
    } catch (const EZylFouten& e) {
      melding = e.what();
    }
    ::close(mapFd);
    ::chmod(map.c_str(), 0700);
    // The child's verdict is its exit: every word is asked for here.
    const bool goed = melding.find("De aangifte " + PadInMelding(pad) + " kon niet worden opgeslagen: ") == 0 &&
                      melding.find("deze gebruiker mag er niet in") != std::string::npos &&
                      melding.find("Pas de rechten van de map aan") != std::string::npos &&
                      melding.find("Toegang geweigerd") == std::string::npos;
    if (!goed) std::fprintf(stderr, "melding: %s\n", melding.c_str());
    return goed;
  }));
}
