// main() for the test binaries that need Qt: one application object, the
// program's own, on the offscreen platform for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "foundation/boundedwait.h"
#include "foundation/gui/commandoapplicatie.h"

namespace {
// A test that closed a main window ends the run there: the bound the close
// kept for the end of the run ends with the test, as it ends with the
// program.
class EindeVanDeRunPerTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { TTermijn::EindeVanDeRun(); }
};
}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  TCommandoApplicatie app(argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new EindeVanDeRunPerTest);
  return RUN_ALL_TESTS();
}
