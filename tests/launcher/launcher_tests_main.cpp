// main() of the launcher's own tests. They are no entry the launcher runs:
// a launcher that reported a failure as a skip or a pass would hide its own
// test's failure. CTest runs this program through a judge of its own
// (rechter.cpp), from outside the process: a case that ends the process
// early ends this main() with it. For a run by hand, this main() judges
// what it can see of the run by the one rule of every judge of a test run
// (tests/support/testoordeel.h), from gtest itself:
//   - it runs its cases whatever the shell holds: a filter, a shard,
//     disabled cases too, a fail-fast, a failure that breaks or throws, a
//     shuffle or repeat set there (tests/support/gtest_variabelen.h, as
//     launcher_tests' judge removes them) would change the run, so the
//     program starts itself again without them;
//   - a failure is a failure (1), and so is a run in which a case its
//     command line selected did not run (a shard the program set itself,
//     which the judges outside cannot see), and a run of no case;
//   - where every case passed or did not run (skipped, disabled) and some
//     did not, it ends with the code of a skipped entry;
//   - every case that did not run, also in a run that failed, it names,
//     in the run's list as well (./test.sh).
// (launcher_tests_zelf and launcher_proef_zelf, small programs of their own,
// run under this main() too: the tests show its verdict beside the other
// judges'.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/gtest_variabelen.h"
#include "tests/support/testoordeel.h"

namespace {

// Set in the program started again: it starts itself no more than once.
constexpr const char* kHerstart = "BOEDIX_LAUNCHER_TESTS_HERSTART";

// The run as gtest holds it, in the shape every judge takes: each case the
// command line selected, as gtest's result would name it, and those gtest
// left to another shard as not run.
TOordeelUitslag UitslagVan(const ::testing::UnitTest& alles) {
  TOordeelUitslag u;
  u.heel = true;
  for (int s = 0; s < alles.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *alles.GetTestSuite(s);
    for (int c = 0; c < suite.total_test_count(); ++c) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(c);
      if (!info.is_reportable() && !info.is_in_another_shard()) continue;
      const ::testing::TestResult& r = *info.result();
      TOordeelGeval g;
      g.suite = suite.name();
      g.naam = info.name();
      g.status = info.should_run() ? "run" : "notrun";
      g.resultaat = !info.should_run() ? "suppressed" : r.Skipped() ? "skipped" : "completed";
      g.gestart = r.start_timestamp() != 0 || alles.start_timestamp() == 0;
      for (int d = 0; d < r.total_part_count(); ++d) {
        const ::testing::TestPartResult& deel = r.GetTestPartResult(d);
        if (deel.failed()) ++g.fouten;
        if (deel.skipped()) g.redenen.push_back(OpEenRegel(deel.summary()));
      }
      u.gevallen.push_back(g);
    }
  }
  const ::testing::TestResult& buiten = alles.ad_hoc_test_result();
  for (int d = 0; d < buiten.total_part_count(); ++d)
    if (buiten.GetTestPartResult(d).failed()) ++u.foutenBuiten;
  return u;
}

}  // namespace

int main(int argc, char** argv) {
  // gtest reads the shell's settings when the program loads: cleared here,
  // they are gone only for a program started anew.
  const bool herstart = std::getenv(kHerstart) != nullptr;
  ::unsetenv(kHerstart);
  if (!herstart && GtestZonderKeuzeVanDeShell(false)) {
    ::setenv(kHerstart, "1", 1);
    ::execv("/proc/self/exe", argv);
    std::perror("launcher_tests: cannot start itself again without gtest's settings");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  // A mere listing is no run to judge.
  if (GTEST_FLAG_GET(list_tests)) return rc;
  TOordeelAfloop afloop;
  afloop.code = rc;
  const TOordeel oordeel = Beoordeel(afloop, UitslagVan(*::testing::UnitTest::GetInstance()), {}, argv[0]);
  MeldNietGedraaid(oordeel);
  return EindigMetOordeel(oordeel, argv[0], argv[0]);
}
