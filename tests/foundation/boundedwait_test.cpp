// The one wait on what another program holds: it ends when the other lets
// go, or at its bound; the waits of one round share that bound, however
// many there are.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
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
// round end at the round's bound together. The upper limits leave room for
// a busy machine; the lower ones show the wait was really made.
TEST(BegrensdWachten, WaitsOfOneRoundShareOneBoundAndEachWaitOutsideARoundHasItsOwn) {
  struct Geval {
    const char* waarom;
    bool inRonde;
    int wachten;
    long long minMs, maxMs;
  };
  const Geval gevallen[] = {
      {"one wait: its bound", false, 1, WachtGrensMs - 50, WachtGrensMs + 1000},
      {"four waits in a round: one bound in all", true, 4, WachtGrensMs - 50, WachtGrensMs + 1000},
      {"two waits outside a round: a bound each", false, 2, 2 * WachtGrensMs - 100, 2 * WachtGrensMs + 1500},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const auto begin = Klok::now();
    int pogingen = 0;
    {
      std::optional<TWachtRonde> ronde;
      if (g.inRonde) ronde.emplace();
      for (int i = 0; i < g.wachten; ++i)
        EXPECT_FALSE(WachtOpAnder([&] {
          ++pogingen;
          return false;
        }));
    }
    const long long ms = MsSinds(begin);
    EXPECT_GE(ms, g.minMs);
    EXPECT_LE(ms, g.maxMs);
    // Every wait tried at least once, also those after the bound was spent.
    EXPECT_GE(pogingen, g.wachten);
  }
}

TEST(BegrensdWachten, ARoundOnceSpentStillTriesOnceAndAfterTheRoundTheBoundIsFresh) {
  {
    TWachtRonde ronde;
    EXPECT_FALSE(WachtOpAnder([] { return false; }));
    EXPECT_EQ(ResterendeWachtMs(), 0);
    int pogingen = 0;
    const auto begin = Klok::now();
    EXPECT_TRUE(WachtOpAnder([&] { return ++pogingen == 1; }));
    EXPECT_EQ(pogingen, 1);
    EXPECT_LT(MsSinds(begin), 500);
    {
      TWachtRonde binnen;  // part of the outer round: no fresh bound
      EXPECT_EQ(ResterendeWachtMs(), 0);
    }
    EXPECT_EQ(ResterendeWachtMs(), 0);
  }
  EXPECT_GT(ResterendeWachtMs(), WachtGrensMs - 200);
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
  EXPECT_TRUE(WachtOpAnder([&] { return vrij.load(); }));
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
  EXPECT_TRUE(WachtOpAnder([&] { return vrij; }, 50));
  EXPECT_EQ(pauzes, 3);
}

}  // namespace
