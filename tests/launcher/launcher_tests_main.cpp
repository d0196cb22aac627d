// main() of the launcher's own tests. They are no entry the launcher runs:
// a launcher that reported a failure as a skip or a pass would hide its own
// test's failure. CTest runs this program through a judge of its own
// (rechter.cpp), from outside the process: a case that ends the process
// early ends this main() with it. This main() judges a run by the same
// rule, from gtest itself, for a run by hand:
//   - it runs every one of its cases whatever the shell holds: a filter, a
//     shard, a shuffle or repeat set there (tests/support/gtest_variabelen.h)
//     would change the run, so the program starts itself again without them;
//   - a failure is a failure (1), and so is a run in which not every case it
//     selected ran: where its command line selects no cases of its own, the
//     cases gtest ran must be all of its cases that are not disabled, and a
//     command line that selects none is no run;
//   - where every case passed or skipped and some skipped, it ends with the
//     code of a skipped entry and names those cases, in the run's list as
//     well (./test.sh).
// (launcher_tests_zelf, a few cases of its own, runs under this main() too:
// its tests show the rule.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/gtest_variabelen.h"

namespace {

// Set in the program started again: it starts itself no more than once.
constexpr const char* kHerstart = "BOEDIX_LAUNCHER_TESTS_HERSTART";

template <std::size_t N>
bool IetsGezet(const char* const (&namen)[N]) {
  for (const char* naam : namen)
    if (std::getenv(naam)) return true;
  return false;
}

// Whether the command line chooses which cases run.
bool EigenKeuze(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    for (const char* vlag : {"gtest_filter=", "gtest_also_run_disabled_tests", "gtest_flagfile="})
      if (std::strstr(argv[i], vlag)) return true;
  return false;
}

// Whether a suite's or a case's name marks it disabled, as gtest reads it:
// DISABLED_ at its start or after a '/'.
bool Uitgeschakeld(const char* naam) {
  return std::strncmp(naam, "DISABLED_", 9) == 0 || std::strstr(naam, "/DISABLED_");
}

// Its cases that are not disabled, whatever gtest selected.
int NietUitgeschakeld(const ::testing::UnitTest& alles) {
  int n = 0;
  for (int s = 0; s < alles.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *alles.GetTestSuite(s);
    for (int c = 0; c < suite.total_test_count(); ++c)
      if (!Uitgeschakeld(suite.name()) && !Uitgeschakeld(suite.GetTestInfo(c)->name())) ++n;
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  // gtest reads the shell's settings when the program loads: cleared here,
  // they are gone only for a program started anew.
  const bool herstart = std::getenv(kHerstart) != nullptr;
  ::unsetenv(kHerstart);
  if (!herstart && (IetsGezet(kGtestKeuze) || IetsGezet(kGtestVerloop))) {
    WisGtestVariabelen(kGtestKeuze);
    WisGtestVariabelen(kGtestVerloop);
    ::setenv(kHerstart, "1", 1);
    ::execv("/proc/self/exe", argv);
    std::perror("launcher_tests: cannot start itself again without gtest's settings");
    return 1;
  }
  const bool eigenKeuze = EigenKeuze(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  const ::testing::UnitTest& alles = *::testing::UnitTest::GetInstance();
  if (rc != 0 || !alles.Passed()) return 1;
  const int gedraaid = alles.test_to_run_count();
  const int verwacht = NietUitgeschakeld(alles);
  if (gedraaid == 0 || (!eigenKeuze && gedraaid != verwacht)) {
    std::printf("\n%s: ran %d of its %d cases: counted as a failure\n", argv[0], gedraaid, verwacht);
    return 1;
  }
  std::string lijst;
  for (int s = 0; s < alles.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *alles.GetTestSuite(s);
    for (int c = 0; c < suite.total_test_count(); ++c) {
      const ::testing::TestInfo& geval = *suite.GetTestInfo(c);
      if (!geval.should_run() || !geval.result()->Skipped()) continue;
      std::string reden;
      for (int d = 0; d < geval.result()->total_part_count(); ++d) {
        const ::testing::TestPartResult& deel = geval.result()->GetTestPartResult(d);
        if (deel.skipped()) reden += deel.message();
      }
      for (char& t : reden)
        if (t == '\n') t = ' ';
      lijst += std::string("Did not run: ") + suite.name() + "." + geval.name() + ": " +
               (reden.empty() ? "(no reason given)" : reden) + "\n";
    }
  }
  if (lijst.empty()) return 0;
  std::printf("\n%s", lijst.c_str());
  std::fflush(stdout);
  if (const char* pad = std::getenv("BOEDIX_NIET_GEDRAAID"); pad && *pad) {
    const int fd = ::open(pad, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
      (void)!::write(fd, lijst.data(), lijst.size());
      ::close(fd);
    }
  }
  return BOEDIX_TEST_SKIP_CODE;
}
