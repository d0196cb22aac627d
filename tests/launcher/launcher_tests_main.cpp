// main() of the launcher's own tests. They are no entry the launcher runs:
// a launcher that reported a failure as a skip or a pass would hide its own
// test's failure. CTest runs this program directly, and this main() judges
// it from gtest itself: a failure is a failure (1); where every case passed
// or skipped and some skipped, it ends with the code of a skipped entry and
// names those cases, in the run's list as well (./test.sh).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  const ::testing::UnitTest& alles = *::testing::UnitTest::GetInstance();
  if (rc != 0 || !alles.Passed()) return 1;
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
