// The one wait on what another program holds: it ends when the other lets
// go, or at its bound; the waits of one command share that bound, however
// many there are.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/boundedwait.h"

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
