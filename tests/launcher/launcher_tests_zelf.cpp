// A few cases under launcher_tests' own main() (launcher_tests_main.cpp),
// for the launcher's tests (test_launcher_test.cpp) and its judge's
// (rechter_test.cpp): each case writes a
// line "ran: <case>" when it runs, and a few variables set how it ends.
// Zelf.Een starts a shell and names each of gtest's variables it sees
// ("child sees: <name>"): as every test program, this one starts its
// children without them (tests/support/kinderen_zonder_gtest.cpp).
//   BOEDIX_ZELF_FAALT  the case of that name fails
//   BOEDIX_ZELF_SLAATOVER  the case of that name skips
//   BOEDIX_ZELF_STOPT  Zelf.Twee ends the whole program, with "exit"
//                      exit(0), "_exit" _exit(0), "signaal" SIGKILL, "draad"
//                      _exit(0) in another thread while it waits
//   BOEDIX_ZELF_SHARD  the program, each time it starts, sets itself a
//                      shard of two (as a runner would that main() does not
//                      know of): only part of its cases run
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tests/support/gtest_variabelen.h"

namespace {

void Draai(const char* geval) {
  std::printf("ran: Zelf.%s\n", geval);
  std::fflush(stdout);
  const char* faalt = std::getenv("BOEDIX_ZELF_FAALT");
  if (faalt && std::strcmp(faalt, geval) == 0) ADD_FAILURE() << "as asked";
  const char* slaatOver = std::getenv("BOEDIX_ZELF_SLAATOVER");
  if (slaatOver && std::strcmp(slaatOver, geval) == 0) GTEST_SKIP() << "skipped as asked";
}

void Stop() {
  const char* hoe = std::getenv("BOEDIX_ZELF_STOPT");
  if (!hoe) return;
  if (std::strcmp(hoe, "exit") == 0) std::exit(0);
  if (std::strcmp(hoe, "_exit") == 0) ::_exit(0);
  if (std::strcmp(hoe, "signaal") == 0) ::raise(SIGKILL);
  if (std::strcmp(hoe, "draad") == 0) std::thread([] { ::_exit(0); }).join();
}

const bool gShard = [] {
  if (std::getenv("BOEDIX_ZELF_SHARD")) {
    ::setenv("GTEST_TOTAL_SHARDS", "2", 1);
    ::setenv("GTEST_SHARD_INDEX", "0", 1);
  }
  return true;
}();

}  // namespace

TEST(Zelf, Een) {
  Draai("Een");
  FILE* kind = ::popen("env", "r");
  ASSERT_NE(kind, nullptr);
  char regel[4096];
  while (std::fgets(regel, sizeof regel, kind))
    if (IsGtestVariabele(regel)) std::printf("child sees: %.*s\n", static_cast<int>(std::strcspn(regel, "=")), regel);
  EXPECT_EQ(::pclose(kind), 0);
}
TEST(Zelf, Twee) {
  Draai("Twee");
  Stop();
}
TEST(Zelf, Drie) { Draai("Drie"); }
TEST(Zelf, Vier) { Draai("Vier"); }
