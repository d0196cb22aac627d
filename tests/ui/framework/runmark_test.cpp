// The marks of running programs beside the settings keys: programs are
// child processes that make their mark and are then killed (the system
// lets go of their lock, nothing of theirs runs) or end in order.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/sharedfile.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/koppelingen.h"
#include "tests/support/tempdir.h"
#include "tests/support/wachttijd.h"
#include "ui/framework/forms/runmark.h"

namespace {

using Anderen = TLoopMerk::Anderen;

// A program's mark in a child process of its own, held until the child is
// killed or told to end in order. Every wait is on the child's own word
// (a pipe), never on time.
class MerkProgramma {
 public:
  MerkProgramma(const std::string& map, const std::string& bestand) {
    int naarKind[2], vanKind[2];
    if (::pipe(naarKind) != 0 || ::pipe(vanKind) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(naarKind[1]);
      ::close(vanKind[0]);
      char opdracht = 0;
      {
        TTermijn termijn;
        TLoopMerk merk(map, termijn);
        if (!bestand.empty()) merk.ZetBestand(bestand);
        const char klaar = merk.Bruikbaar() ? '1' : '0';
        if (::write(vanKind[1], &klaar, 1) != 1) ::_exit(2);
        if (::read(naarKind[0], &opdracht, 1) != 1) ::_exit(3);
        if (opdracht == 'l') merk.LaatAchter();
      }  // the orderly end: the mark goes (unless left)
      ::_exit(0);
    }
    ::close(naarKind[0]);
    ::close(vanKind[1]);
    naarKind_ = naarKind[1];
    char klaar = 0;
    bruikbaar_ = ::read(vanKind[0], &klaar, 1) == 1 && klaar == '1';
    ::close(vanKind[0]);
  }
  ~MerkProgramma() { Dood(); }
  bool Bruikbaar() const { return bruikbaar_; }
  // Killed: no orderly end.
  void Dood() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wacht();
  }
  void EindigInOrde() { Eindig('e'); }
  // Ends normally, but with work left unsaved: the mark is left.
  void EindigMetWerkOnopgeslagen() { Eindig('l'); }
  void Eindig(const char e) {
    if (pid_ <= 0) return;
    if (::write(naarKind_, &e, 1) != 1) ::kill(pid_, SIGKILL);
    Wacht();
  }

 private:
  void Wacht() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    ::close(naarKind_);
  }
  pid_t pid_ = -1;
  int naarKind_ = -1;
  bool bruikbaar_ = false;
};

std::set<std::string> Inhoud(const std::string& map) {
  std::set<std::string> namen;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(map, ec)) namen.insert(e.path().filename().string());
  return namen;
}

// Until the file system's clock has passed the latest return named in the
// folder: a mark made after this names its return later, however coarse
// the clock of file times is.
void WachtTotDeKlokVerder(const std::string& map, const std::string& peil) {
  struct timespec laatste{};
  for (const std::string& naam : Inhoud(map)) {
    struct stat st{};
    if (::stat((map + "/" + naam).c_str(), &st) == 0 &&
        (st.st_mtim.tv_sec > laatste.tv_sec ||
         (st.st_mtim.tv_sec == laatste.tv_sec && st.st_mtim.tv_nsec > laatste.tv_nsec)))
      laatste = st.st_mtim;
  }
  // Bounded: a file time ahead of the clock (set by hand, another host's)
  // is never passed, and the test goes on to show what that does.
  const auto tot = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRuimeWachttijdMs);
  while (std::chrono::steady_clock::now() < tot) {
    std::ofstream(peil) << "x";
    struct stat st{};
    if (::stat(peil.c_str(), &st) != 0) return;
    if (st.st_mtim.tv_sec > laatste.tv_sec ||
        (st.st_mtim.tv_sec == laatste.tv_sec && st.st_mtim.tv_nsec > laatste.tv_nsec))
      return;
    ::sched_yield();
  }
  ADD_FAILURE() << "the file system's clock did not pass the latest return in " << map;
}

// The returns the mark files of the folder name.
std::multiset<std::string> Bestanden(const std::string& map) {
  std::multiset<std::string> uit;
  for (const std::string& naam : Inhoud(map)) {
    if (naam.size() < 8 || naam.substr(naam.size() - 8) != ".bestand") continue;
    std::ifstream f(map + "/" + naam);
    std::stringstream s;
    s << f.rdbuf();
    uit.insert(s.str());
  }
  return uit;
}

}  // namespace

// What a start learns from the others' marks, and what it leaves on disk.
TEST(LoopMerk, AStartClaimsOnlyTheEndOfAProgramThatNoLongerRunsAndNeverWhileAnotherRuns) {
  TTermijn termijn;
  struct Programma {
    const char* bestand;  // "" for no return open
    enum Einde { Draait, Gedood, InOrde } einde;
  };
  struct Geval {
    const char* waarom;
    std::vector<Programma> programmas;
    Anderen stand;
    std::set<std::string> geclaimd;  // one of these is taken ({""}: none)
    std::multiset<std::string> blijft;  // the returns named on disk afterwards, this start's included
  };
  const Geval gevallen[] = {
      {"no other program: the settings decide", {}, Anderen::Geen, {""}, {}},
      {"one that ended in order leaves nothing", {{"/a/A", Programma::InOrde}}, Anderen::Geen, {""}, {}},
      {"another program runs: nothing claimed, its mark kept", {{"/a/A", Programma::Draait}}, Anderen::Draait, {""},
       {"/a/A"}},
      {"one killed with a return: taken over by this start", {{"/a/A", Programma::Gedood}},
       Anderen::Achtergelaten, {"/a/A"}, {"/a/A"}},
      {"one killed without a return: a bad end with nothing to reopen", {{"", Programma::Gedood}},
       Anderen::Achtergelaten, {""}, {}},
      {"one killed while another runs: nothing claimed, the killed one's mark kept",
       {{"/a/A", Programma::Gedood}, {"/b/B", Programma::Draait}}, Anderen::Draait, {""}, {"/a/A", "/b/B"}},
      {"one ended in order, the other killed: the killed one's return",
       {{"/a/A", Programma::InOrde}, {"/b/B", Programma::Gedood}}, Anderen::Achtergelaten, {"/b/B"}, {"/b/B"}},
      {"both killed: the latest return taken, the other left for the next start",
       {{"/a/A", Programma::Gedood}, {"/b/B", Programma::Gedood}}, Anderen::Achtergelaten, {"/b/B"},
       {"/a/A", "/b/B"}},
      {"both killed, the earlier one named second: still the latest return taken",
       {{"/b/B", Programma::Gedood}, {"/a/A", Programma::Gedood}}, Anderen::Achtergelaten, {"/a/A"},
       {"/a/A", "/b/B"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir tmp;
    const std::string map = tmp.file("Boedix2021-lopend");
    std::vector<std::unique_ptr<MerkProgramma>> programmas;
    for (const Programma& p : g.programmas) {
      // Each names its return later than the one before.
      if (!programmas.empty()) WachtTotDeKlokVerder(map, tmp.file("peil"));
      programmas.push_back(std::make_unique<MerkProgramma>(map, p.bestand));
      ASSERT_TRUE(programmas.back()->Bruikbaar());
    }
    for (std::size_t i = 0; i < g.programmas.size(); ++i) {
      if (g.programmas[i].einde == Programma::Gedood) programmas[i]->Dood();
      if (g.programmas[i].einde == Programma::InOrde) programmas[i]->EindigInOrde();
    }
    std::string eerste;
    {
      TLoopMerk deze(map, termijn);
      ASSERT_TRUE(deze.Bruikbaar());
      const TLoopMerk::TBlik blik = deze.BekijkAnderen(termijn);
      EXPECT_EQ(blik.stand, g.stand);
      EXPECT_TRUE(g.geclaimd.count(blik.bestand)) << blik.bestand;
      EXPECT_EQ(g.geclaimd.size(), 1u) << "each row names the one return taken";
      EXPECT_EQ(Bestanden(map), g.blijft);
      eerste = blik.bestand;
      // Private: the folder and every file in it.
      struct stat st{};
      ASSERT_EQ(::stat(map.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u);
      for (const std::string& naam : Inhoud(map)) {
        ASSERT_EQ(::stat((map + "/" + naam).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << naam;
      }
    }
    // This start ended in order, and what it took over with it; the
    // programs still running are killed now. The next start finds what is
    // left, nothing twice.
    programmas.clear();
    std::multiset<std::string> rest = g.blijft;
    if (!eerste.empty()) rest.erase(rest.find(eerste));
    TLoopMerk volgende(map, termijn);
    const TLoopMerk::TBlik blik = volgende.BekijkAnderen(termijn);
    if (rest.empty()) {
      EXPECT_EQ(blik.stand, Anderen::Geen) << blik.bestand;
    } else {
      EXPECT_EQ(blik.stand, Anderen::Achtergelaten);
      EXPECT_TRUE(rest.count(blik.bestand)) << blik.bestand;
    }
  }
}

// How a run ended, as the next start finds it: a mark left by a run that
// ended with work unsaved is one left by a kill, though the program ended
// normally; an orderly end (also the destructor's alone, with nothing
// unsaved) leaves nothing. The keys are those of a run that never wrote
// true.
TEST(LoopMerk, ARunThatEndsWithWorkUnsavedLeavesItsMarkAsAKilledOneDoes) {
  using Actie = TStartBesluit::Actie;
  enum class Einde { InOrde, Onopgeslagen, Gedood };
  struct Geval {
    const char* wat;
    Einde einde;
    const char* bestand;
    Anderen stand;
    TStartBesluit besluit;
  };
  const Geval gevallen[] = {
      {"in order", Einde::InOrde, "/a/Jansen", Anderen::Geen, {}},
      {"ended with work unsaved", Einde::Onopgeslagen, "/a/Jansen", Anderen::Achtergelaten,
       {Actie::Heropen, "/a/Jansen"}},
      {"killed", Einde::Gedood, "/a/Jansen", Anderen::Achtergelaten, {Actie::Heropen, "/a/Jansen"}},
      // A return never saved has no name: nothing to offer.
      {"ended with work unsaved in a return without a name", Einde::Onopgeslagen, "", Anderen::Achtergelaten, {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    TTermijn termijn;
    TempDir tmp;
    const std::string map = tmp.file("Boedix2021-lopend");
    {
      MerkProgramma programma(map, g.bestand);
      ASSERT_TRUE(programma.Bruikbaar());
      switch (g.einde) {
        case Einde::InOrde: programma.EindigInOrde(); break;
        case Einde::Onopgeslagen: programma.EindigMetWerkOnopgeslagen(); break;
        case Einde::Gedood: programma.Dood(); break;
      }
    }
    TLoopMerk volgende(map, termijn);
    const TLoopMerk::TBlik blik = volgende.BekijkAnderen(termijn);
    EXPECT_EQ(blik.stand, g.stand);
    EXPECT_EQ(blik.bestand, g.stand == Anderen::Achtergelaten ? g.bestand : "");
    const TStartBesluit b = BeslisStart(false, "/a/Jansen", true, volgende.Bruikbaar(), blik, TAnderGetuige::Geen);
    EXPECT_EQ(static_cast<int>(b.actie), static_cast<int>(g.besluit.actie));
    EXPECT_EQ(b.bestand, g.besluit.bestand);
  }
}

// Only a folder of the user's own holds marks: a link under its name is
// not followed, and the start goes by the settings keys alone.
TEST(LoopMerk, AMarkIsMadeOnlyInAFolderOfTheUsersOwn) {
  TTermijn termijn;
  TempDir tmp;
  std::filesystem::create_directory(tmp.file("elders"));
  std::filesystem::create_directory_symlink(tmp.file("elders"), tmp.file("Boedix2021-lopend"));
  TLoopMerk merk(tmp.file("Boedix2021-lopend"), termijn);
  EXPECT_FALSE(merk.Bruikbaar());
  EXPECT_EQ(merk.BekijkAnderen(termijn).stand, Anderen::Geen);
  merk.ZetBestand("/a/A");
  EXPECT_TRUE(Inhoud(tmp.file("elders")).empty());
  // A folder left open to others is narrowed first.
  std::filesystem::create_directory(tmp.file("open"));
  ::chmod(tmp.file("open").c_str(), 0777);
  TLoopMerk open(tmp.file("open"), termijn);
  EXPECT_TRUE(open.Bruikbaar());
  struct stat st{};
  ASSERT_EQ(::stat(tmp.file("open").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// The marks' folder lies beside the settings file: where a colleague put a
// 2777 folder of the colleague's in place of the settings folder, in the
// user's group-writable data folder, nothing is made in it and the cause
// names that folder and its owner; in the user's own set-up (the same data
// folder, the settings folder the user's) the mark is made.
TEST(LoopMerk, NoMarkIsMadeInAColleaguesFolderInPlaceOfTheSettingsFolder) {
  using namespace koppelingen;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  for (const bool verwisseld : {false, true}) {
    SCOPED_TRACE(verwisseld ? "a colleague's folder in its place" : "the user's own set-up");
    TTermijn termijn;
    TempDir tmp;
    openForOtherUsers(tmp.path());
    const std::filesystem::path data = tmp.path() / "data", instellingen = data / "Instellingen";
    Map(data, kGebruiker, kKantoorGroep, 02775);
    if (verwisseld)
      Map(instellingen, kCollega, kCollega, 02777);
    else
      Map(instellingen, kGebruiker, kGebruikerGroep, 0700);
    const std::string map = (instellingen / "Boedix2021-lopend").string();
    EXPECT_TRUE(asUserWithoutRights([&] {
      TLoopMerk merk(map, termijn);
      if (!verwisseld) return merk.Bruikbaar();
      const bool genoemd = merk.Reden().find(instellingen.string()) != std::string::npos &&
                           merk.Reden().find(kCollegaNaam) != std::string::npos;
      if (!genoemd) ADD_FAILURE() << merk.Reden();
      return !merk.Bruikbaar() && genoemd;
    }));
    EXPECT_EQ(Ingangen(instellingen), verwisseld ? 0u : 1u);
  }
}

// The mark's files are written in the folder as it was opened and checked:
// should its path lead elsewhere by then (the folder renamed, a link put in
// its place), the return's name still lands beside the mark's lock, and
// nothing is made, changed or removed where the link points.
TEST(LoopMerk, TheMarksFilesLandInTheFolderAsOpened) {
  TTermijn termijn;
  TempDir tmp;
  const std::string map = tmp.file("Boedix2021-lopend");
  const std::string geopend = tmp.file("geopend");
  const std::string elders = tmp.file("elders");
  std::filesystem::create_directory(elders);
  std::ofstream(elders + "/brief.txt") << "Beste notaris,";
  TLoopMerk merk(map, termijn);
  ASSERT_TRUE(merk.Bruikbaar());
  std::filesystem::rename(map, geopend);
  std::filesystem::create_directory_symlink(elders, map);
  merk.ZetBestand("/a/A");
  EXPECT_EQ(Bestanden(geopend), std::multiset<std::string>{"/a/A"});
  // Named again: replaced there, as private as the first.
  merk.ZetBestand("/b/B");
  EXPECT_EQ(Bestanden(geopend), std::multiset<std::string>{"/b/B"});
  for (const std::string& naam : Inhoud(geopend)) {
    struct stat st{};
    ASSERT_EQ(::lstat((geopend + "/" + naam).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << naam;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << naam;
  }
  EXPECT_EQ(Inhoud(elders), std::set<std::string>{"brief.txt"});
  // The orderly end removes the mark there too.
  merk.Verwijder(termijn);
  EXPECT_TRUE(Inhoud(geopend).empty());
  EXPECT_EQ(Inhoud(elders), std::set<std::string>{"brief.txt"});
  EXPECT_TRUE(std::filesystem::is_symlink(map));
}

// A folder the marks cannot be kept in: the start knows, and the log can
// say which folder and why; nothing is made where a link points.
TEST(LoopMerk, AFolderTheMarksCannotBeKeptInIsNamedWithItsCause) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  struct Geval {
    const char* wat;
    std::function<bool(const std::string& map, TempDir& tmp)> maak;
    const char* woord;  // in the cause
    bool alsRoot;       // only root can put it there
  };
  const Geval gevallen[] = {
      {"a link to a folder of the user's own",
       [](const std::string& map, TempDir& tmp) {
         std::filesystem::create_directory(tmp.file("elders"));
         return ::symlink(tmp.file("elders").c_str(), map.c_str()) == 0;
       },
       "koppeling", false},
      {"another user's folder",
       [](const std::string& map, TempDir&) {
         return ::mkdir(map.c_str(), 0700) == 0 && ::chown(map.c_str(), kGewoneGebruiker, kGewoneGroep) == 0;
       },
       "andere gebruiker", true},
      {"a file under its name: the folder cannot be made",
       [](const std::string& map, TempDir&) { return static_cast<bool>(std::ofstream(map) << "x"); }, "bestand",
       false},
      {"a file system without locks",
       [](const std::string&, TempDir&) {
         test_hooks::ZetSlotFout(ENOLCK);
         return true;
       },
       "vergrendeling", false},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    if (g.alsRoot && ::geteuid() != 0) {
      overgeslagen.Rij(g.wat, "only root can give the folder to another user");
      continue;
    }
    TempDir tmp;
    const std::string map = tmp.file("Boedix2021-lopend");
    ASSERT_TRUE(g.maak(map, tmp));
    {
      TLoopMerk merk(map, termijn);
      test_hooks::ZetSlotFout(0);
      EXPECT_FALSE(merk.Bruikbaar());
      EXPECT_NE(merk.Reden().find(map), std::string::npos) << merk.Reden();
      EXPECT_NE(merk.Reden().find(g.woord), std::string::npos) << merk.Reden();
      EXPECT_EQ(merk.BekijkAnderen(termijn).stand, Anderen::Geen);
      merk.ZetBestand("/a/A");
    }
    if (std::filesystem::exists(tmp.file("elders"))) {
      EXPECT_TRUE(Inhoud(tmp.file("elders")).empty());
    }
    // Nothing half made is left in a folder of the user's.
    std::error_code ec;
    if (std::filesystem::is_directory(map, ec) && !std::filesystem::is_symlink(map, ec))
      for (const std::string& naam : Inhoud(map)) ADD_FAILURE() << naam;
  }
}

// A start killed between locking its mark and putting it in view leaves a
// half-made mark: a later start removes it once nobody holds its lock, and
// leaves one that a start is making now.
TEST(LoopMerk, AHalfMadeMarkWhoseLockIsFreeIsRemovedByALaterStart) {
  TTermijn termijn;
  TempDir tmp;
  const std::string map = tmp.file("Boedix2021-lopend");
  ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
  const std::string vrij = map + "/0123456789abcdef.nieuw";
  const std::string bezet = map + "/fedcba9876543210.nieuw";
  std::ofstream(vrij).close();
  std::ofstream(bezet).close();
  ::chmod(vrij.c_str(), 0600);
  ::chmod(bezet.c_str(), 0600);
  const int houder = ::open(bezet.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(houder, 0);
  ASSERT_EQ(::flock(houder, LOCK_EX | LOCK_NB), 0);
  // Another open file, as another start's: the lock is not this one's.
  {
    TLoopMerk merk(map, termijn);
    ASSERT_TRUE(merk.Bruikbaar());
    EXPECT_EQ(merk.BekijkAnderen(termijn).stand, Anderen::Geen);
    EXPECT_FALSE(std::filesystem::exists(vrij));
    EXPECT_TRUE(std::filesystem::exists(bezet));
  }
  ::close(houder);
  TLoopMerk volgende(map, termijn);
  EXPECT_EQ(volgende.BekijkAnderen(termijn).stand, Anderen::Geen);
  EXPECT_FALSE(std::filesystem::exists(bezet));
  volgende.Verwijder(termijn);
  EXPECT_TRUE(Inhoud(map).empty());
}

// Every look at a mark's lock is the program's one lock that never waits:
// where the seam says another holds it, the mark is a running program's
// (the start's own mark cannot be made; another's left mark is taken for a
// running program; a half-made mark stays), and once it is free the left
// ones are judged as left.
TEST(LoopMerk, AMarksLockHeldByAnotherIsAProgramThatRuns) {
  TTermijn termijn;
  struct SlotHerstel {
    ~SlotHerstel() { test_hooks::ZetSlotFout(0); }
  } herstel;
  TempDir tmp;
  const std::string map = tmp.file("Boedix2021-lopend");
  {
    SCOPED_TRACE("the start's own mark");
    test_hooks::ZetSlotFout(EWOULDBLOCK, "/Boedix2021-lopend/");
    TLoopMerk merk(map, termijn);
    test_hooks::ZetSlotFout(0);
    EXPECT_FALSE(merk.Bruikbaar());
    EXPECT_NE(merk.Reden().find("vergrendeld door een ander programma"), std::string::npos) << merk.Reden();
    EXPECT_TRUE(Inhoud(map).empty());
  }
  {
    SCOPED_TRACE("a killed run's mark");
    MerkProgramma gedood(map, "/a/Jansen.E21A");
    ASSERT_TRUE(gedood.Bruikbaar());
    gedood.Dood();
    test_hooks::ZetSlotFout(EWOULDBLOCK, ".slot");
    {
      TLoopMerk merk(map, termijn);
      ASSERT_TRUE(merk.Bruikbaar());
      EXPECT_EQ(merk.BekijkAnderen(termijn).stand, Anderen::Draait);
    }
    test_hooks::ZetSlotFout(0);
    TLoopMerk merk(map, termijn);
    const TLoopMerk::TBlik blik = merk.BekijkAnderen(termijn);
    EXPECT_EQ(blik.stand, Anderen::Achtergelaten);
    EXPECT_EQ(blik.bestand, "/a/Jansen.E21A");
  }
  {
    SCOPED_TRACE("a half-made mark");
    const std::string half = map + "/0123456789abcdef.nieuw";
    std::ofstream(half).close();
    ::chmod(half.c_str(), 0600);
    test_hooks::ZetSlotFout(EWOULDBLOCK, "/0123456789abcdef.nieuw");
    {
      TLoopMerk merk(map, termijn);
      ASSERT_TRUE(merk.Bruikbaar());
      merk.BekijkAnderen(termijn);
      EXPECT_TRUE(std::filesystem::exists(half));
    }
    test_hooks::ZetSlotFout(0);
    TLoopMerk merk(map, termijn);
    merk.BekijkAnderen(termijn);
    EXPECT_FALSE(std::filesystem::exists(half));
  }
}

// The one decision of a start about the run before it. The state of the
// mark of the run that wrote the keys: removed in order (it kept one, and
// none is left behind), left behind by a crash, or none (that run or this
// start could make none); and the keys true or false. The keys are taken
// only where there is no mark to go by, and then only when nothing says
// another program of the user runs.
TEST(StartBesluit, TheRunMarkComesBeforeTheKeysWhichAreTakenOnlyWhereNoMarkCouldBeMade) {
  using Actie = TStartBesluit::Actie;
  const TLoopMerk::TBlik geen{Anderen::Geen, ""};
  const TLoopMerk::TBlik draait{Anderen::Draait, ""};
  const TLoopMerk::TBlik achter{Anderen::Achtergelaten, "/m/M"};
  const TLoopMerk::TBlik achterZonder{Anderen::Achtergelaten, ""};
  struct Geval {
    const char* wat;
    bool correct;
    const char* huidig;
    bool metMerk;  // the run that wrote the keys kept a mark
    bool bruikbaar;
    TLoopMerk::TBlik blik;
    TAnderGetuige getuige;
    TStartBesluit besluit;
  };
  const Geval gevallen[] = {
      // The mark removed in order.
      {"removed in order, keys true", true, "/k/K", true, true, geen, TAnderGetuige::Geen, {}},
      {"removed in order, keys false (its end could not write them)", false, "/k/K", true, true, geen,
       TAnderGetuige::Geen, {}},
      {"removed in order, keys false, the guard cannot tell", false, "/k/K", true, true, geen,
       TAnderGetuige::Onbekend, {}},
      // The mark left behind by a crash.
      {"left behind, keys false", false, "/k/K", true, true, achter, TAnderGetuige::Geen, {Actie::Heropen, "/m/M"}},
      {"left behind, keys true (another program ended in order since)", true, "", true, true, achter,
       TAnderGetuige::Geen, {Actie::Heropen, "/m/M"}},
      {"left behind, by a run that had no mark when it wrote the keys", true, "", false, true, achter,
       TAnderGetuige::Geen, {Actie::Heropen, "/m/M"}},
      {"left behind without a return", false, "/k/K", true, true, achterZonder, TAnderGetuige::Geen, {}},
      {"another program's mark is held", false, "/k/K", true, true, draait, TAnderGetuige::Draait, {}},
      {"another program's mark is held, keys of a run without a mark", false, "/k/K", false, true, draait,
       TAnderGetuige::Draait, {}},
      // The run that wrote the keys could make no mark.
      {"no mark made, keys true", true, "/k/K", false, true, geen, TAnderGetuige::Geen, {}},
      {"no mark made, keys false with no return", false, "", false, true, geen, TAnderGetuige::Geen, {}},
      {"no mark made, keys false, nobody runs", false, "/k/K", false, true, geen, TAnderGetuige::Geen,
       {Actie::Heropen, "/k/K"}},
      {"no mark made, keys false, the guard cannot tell: as a single program", false, "/k/K", false, true, geen,
       TAnderGetuige::Onbekend, {Actie::Heropen, "/k/K"}},
      {"no mark made, keys false, but a program without marks runs elsewhere", false, "/k/K", false, true, geen,
       TAnderGetuige::Draait, {}},
      // This start can make no mark: the marks say nothing, whatever the
      // keys say of the run that wrote them.
      {"unusable, keys true", true, "/k/K", true, false, geen, TAnderGetuige::Onbekend, {}},
      {"unusable, keys false, nobody runs", false, "/k/K", false, false, geen, TAnderGetuige::Geen,
       {Actie::Heropen, "/k/K"}},
      {"unusable, keys false of a run with a mark, nobody runs", false, "/k/K", true, false, geen,
       TAnderGetuige::Geen, {Actie::Heropen, "/k/K"}},
      {"unusable, keys false, another program runs", false, "/k/K", false, false, geen, TAnderGetuige::Draait, {}},
      {"unusable, keys false, the guard cannot tell: named, not reopened", false, "/k/K", true, false, geen,
       TAnderGetuige::Onbekend, {Actie::Noem, "/k/K"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const TStartBesluit b = BeslisStart(g.correct, g.huidig, g.metMerk, g.bruikbaar, g.blik, g.getuige);
    EXPECT_EQ(static_cast<int>(b.actie), static_cast<int>(g.besluit.actie));
    EXPECT_EQ(b.bestand, g.besluit.bestand);
  }
}
