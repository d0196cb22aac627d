// The one wait on what another program holds: it ends when the other lets
// go, or at its bound; the waits of one command share that bound, however
// many there are.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "foundation/boundedwait.h"
#include "tests/support/geteldepauzes.h"

namespace {

using Klok = std::chrono::steady_clock;

long long MsSinds(Klok::time_point begin) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Klok::now() - begin).count();
}

// Clears the seam at the end of a test, also a failed one.
struct StapHaak {
  ~StapHaak() { test_hooks::ZetWachtStap({}); }
};

// What is never let go: each wait ends at the bound, and the waits of one
// command end at the command's bound together. The upper limits leave room
// for a busy machine; the lower ones show the wait was really made.
TEST(BegrensdWachten, WaitsOfOneCommandShareOneBoundAndEachCommandHasItsOwn) {
  struct Geval {
    const char* waarom;
    int opdrachten, wachten;  // commands, waits in each
    long long minMs, maxMs;
  };
  const Geval gevallen[] = {
      {"one wait: its bound", 1, 1, WachtGrensMs - 50, WachtGrensMs + 1000},
      {"four waits of one command: one bound in all", 1, 4, WachtGrensMs - 50, WachtGrensMs + 1000},
      {"two commands of one wait: a bound each", 2, 1, 2 * WachtGrensMs - 100, 2 * WachtGrensMs + 1500},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const auto begin = Klok::now();
    int pogingen = 0;
    for (int o = 0; o < g.opdrachten; ++o) {
      TTermijn termijn;
      for (int i = 0; i < g.wachten; ++i)
        EXPECT_FALSE(WachtOpAnder(termijn, [&] {
          ++pogingen;
          return false;
        }));
      EXPECT_EQ(termijn.ResterendMs(), 0);
    }
    const long long ms = MsSinds(begin);
    EXPECT_GE(ms, g.minMs);
    EXPECT_LE(ms, g.maxMs);
    // Every wait tried at least once, also those after the bound was spent.
    EXPECT_GE(pogingen, g.opdrachten * g.wachten);
  }
}

TEST(BegrensdWachten, ASpentBoundStillTriesOnceAndOnlyTimeSpentWaitingCounts) {
  {
    TTermijn termijn;
    EXPECT_FALSE(WachtOpAnder(termijn, [] { return false; }));
    EXPECT_EQ(termijn.ResterendMs(), 0);
    int pogingen = 0;
    const auto begin = Klok::now();
    EXPECT_TRUE(WachtOpAnder(termijn, [&] { return ++pogingen == 1; }));
    EXPECT_EQ(pogingen, 1);
    EXPECT_FALSE(WachtOpAnder(termijn, [&] { return ++pogingen == 0; }));
    EXPECT_EQ(pogingen, 2);
    EXPECT_LT(MsSinds(begin), 500);
  }
  {
    // A command busy with its own work before it meets a held lock keeps
    // its whole bound; a wait that got what it waited for at once spends
    // nothing.
    TTermijn termijn;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(WachtOpAnder(termijn, [] { return true; }));
    EXPECT_EQ(termijn.ResterendMs(), WachtGrensMs);
  }
  {
    TTermijn termijn = TTermijn::ZonderWachten();
    int pogingen = 0;
    EXPECT_FALSE(WachtOpAnder(termijn, [&] { return ++pogingen < 0; }));
    EXPECT_EQ(pogingen, 1);
  }
}

// The other lets go in the middle of the wait: the wait ends then, not at
// its bound.
TEST(BegrensdWachten, EndsWhenTheOtherLetsGo) {
  std::atomic<bool> vrij{false};
  std::thread ander([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    vrij = true;
  });
  const auto begin = Klok::now();
  TTermijn termijn;
  EXPECT_TRUE(WachtOpAnder(termijn, [&] { return vrij.load(); }));
  EXPECT_GT(termijn.ResterendMs(), 0);
  const long long ms = MsSinds(begin);
  ander.join();
  EXPECT_GE(ms, 250);
  EXPECT_LT(ms, WachtGrensMs);
}

// The seam takes the place of each pause: a test can let go in between as
// another program would, and the pauses asked for are the step.
TEST(BegrensdWachten, TheSeamRunsInsteadOfEachPause) {
  StapHaak haak;
  int pauzes = 0;
  bool vrij = false;
  test_hooks::ZetWachtStap([&](int ms) {
    EXPECT_GT(ms, 0);
    EXPECT_LE(ms, 50);
    if (++pauzes == 3) vrij = true;
  });
  TTermijn termijn;
  EXPECT_TRUE(WachtOpAnder(termijn, [&] { return vrij; }, 50));
  EXPECT_EQ(pauzes, 3);
}

}  // namespace


// A wait that gets what it waited for after 'pauzes' pauses: it spends a
// little of the bound.
void Besteed(TTermijn& termijn, int pauzes) {
  int pogingen = 0;
  EXPECT_TRUE(WachtOpAnder(termijn, [&] { return pogingen++ == pauzes; }));
}

// What is never let go, waited on by a routine that makes its own bound.
bool WachtOpWatNooitKomt() {
  TTermijn eigen;
  return WachtOpAnder(eigen, [] { return false; });
}

// A routine that cannot be handed the command's bound (a hook, a
// destructor) makes its own and waits on the command's: the waits of the
// command and of every such routine in it add up to one bound.
TEST(BegrensdWachten, ABoundMadeInsideACommandIsThatCommandsBound) {
  GeteldePauzes pauzes;
  {
    TTermijn commando;
    Besteed(commando, 3);
    const int rest = commando.ResterendMs();
    ASSERT_LT(rest, WachtGrensMs);
    {
      TTermijn inDeRoutine;
      EXPECT_EQ(inDeRoutine.ResterendMs(), rest);
    }
    struct SchrijftBijHetEinde {
      bool gelukt = true;
      ~SchrijftBijHetEinde() { gelukt = WachtOpWatNooitKomt(); }
    };
    { SchrijftBijHetEinde einde; }
    EXPECT_EQ(commando.ResterendMs(), 0);
    // Spent: a later routine of the command tries once, without a pause.
    const int voor = pauzes.Aantal();
    EXPECT_FALSE(WachtOpWatNooitKomt());
    EXPECT_EQ(pauzes.Aantal(), voor);
  }
  EXPECT_LE(pauzes.Ms(), WachtGrensMs);
  // The command is over: the next one has a whole bound of its own.
  TTermijn volgende;
  EXPECT_EQ(volgende.ResterendMs(), WachtGrensMs);
}

// A bound without waiting is spent from the start and stays apart: it
// neither spends from the command it is made in nor becomes a command
// that later bounds join.
TEST(BegrensdWachten, ABoundWithoutWaitingStaysSpentAndApart) {
  GeteldePauzes pauzes;
  {
    TTermijn commando;
    TTermijn eenPoging = TTermijn::ZonderWachten();
    EXPECT_EQ(eenPoging.ResterendMs(), 0);
    int pogingen = 0;
    EXPECT_FALSE(WachtOpAnder(eenPoging, [&] { return ++pogingen < 0; }));
    EXPECT_EQ(pogingen, 1);
    EXPECT_EQ(pauzes.Aantal(), 0);
    EXPECT_EQ(commando.ResterendMs(), WachtGrensMs);
  }
  {
    TTermijn eenPoging = TTermijn::ZonderWachten();
    TTermijn commando;
    EXPECT_EQ(commando.ResterendMs(), WachtGrensMs);
    TTermijn nogEenPoging = TTermijn::ZonderWachten();
    EXPECT_EQ(nogEenPoging.ResterendMs(), 0);
  }
}

// Each thread has its own command: a bound made on another thread while a
// command runs here is that thread's own, and neither spends from the
// other.
TEST(BegrensdWachten, EachThreadHasItsOwnCommand) {
  GeteldePauzes pauzes;
  TTermijn hier;
  Besteed(hier, 3);
  const int restHier = hier.ResterendMs();
  ASSERT_LT(restHier, WachtGrensMs);
  int daarBegin = -1, daarNaBesteden = -1, daarInDeRoutine = -1;
  std::thread daar([&] {
    TTermijn commando;
    daarBegin = commando.ResterendMs();
    Besteed(commando, 5);
    daarNaBesteden = commando.ResterendMs();
    TTermijn inDeRoutine;
    daarInDeRoutine = inDeRoutine.ResterendMs();
  });
  daar.join();
  EXPECT_EQ(daarBegin, WachtGrensMs);
  EXPECT_LT(daarNaBesteden, WachtGrensMs);
  EXPECT_EQ(daarInDeRoutine, daarNaBesteden);
  EXPECT_EQ(hier.ResterendMs(), restHier);
  TTermijn inDeRoutine;
  EXPECT_EQ(inDeRoutine.ResterendMs(), restHier);
}

// The close that goes ahead keeps its bound to the end of the run: what
// the end does spends from it, and once the run's end is done the bound
// ends. A close the user cancelled keeps nothing.
TEST(BegrensdWachten, ACloseThatGoesAheadKeepsItsBoundToTheEndOfTheRun) {
  GeteldePauzes pauzes;
  struct Geval {
    const char* waarom;
    bool gaatDoor;
  };
  const Geval gevallen[] = {
      {"the close goes ahead: the end spends from its bound", true},
      {"the close cancelled: the next command has a bound of its own", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    int restNaSluiten = -1;
    {
      TTermijn sluiten;
      Besteed(sluiten, 4);
      restNaSluiten = sluiten.ResterendMs();
      if (g.gaatDoor) sluiten.BewaarTotEinde();
    }
    ASSERT_LT(restNaSluiten, WachtGrensMs);
    {
      TTermijn einde;
      EXPECT_EQ(einde.ResterendMs(), g.gaatDoor ? restNaSluiten : WachtGrensMs);
      Besteed(einde, 1);
    }
    {
      // The end of the run is one step after another: each spends from the
      // same bound.
      TTermijn laatsteStap;
      EXPECT_EQ(laatsteStap.ResterendMs() < restNaSluiten, g.gaatDoor);
    }
    TTermijn::EindeVanDeRun();
    TTermijn volgende;
    EXPECT_EQ(volgende.ResterendMs(), WachtGrensMs);
  }
}
