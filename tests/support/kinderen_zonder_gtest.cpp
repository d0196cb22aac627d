// No child a test starts takes over gtest's settings from the shell or from
// the runner: a test program started again, the program, a shell command.
// gtest has read every one of them (tests/support/gtest_variabelen.h) by the
// time the run starts, the premature-exit file a runner watches made and
// its name kept; from then on this program's environment, and so every
// child's, holds none of them. Linked into every test program.
#include <gtest/gtest.h>

#include "tests/support/gtest_variabelen.h"

namespace {

class KinderenZonderGtest : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    WisGtestVariabelen(kGtestKeuze);
    WisGtestVariabelen(kGtestFaalwijze);
    WisGtestVariabelen(kGtestVolgorde);
    WisGtestVariabelen(kGtestWeergave);
    WisGtestVariabelen(kGtestBestanden);
  }
};

const bool gAangemeld = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new KinderenZonderGtest);
  return true;
}();

}  // namespace
