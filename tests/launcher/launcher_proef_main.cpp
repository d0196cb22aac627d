// main() of launcher_proef (launcher_proef.cpp): gtest's plain run, as a
// test program's main() has it, and a few ends of its own where asked for.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class StoptNaUitslag : public ::testing::EmptyTestEventListener {
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    const char* code = std::getenv("BOEDIX_PROEF_EINDCODE");
    std::exit(code ? std::atoi(code) : 0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (std::getenv("BOEDIX_PROEF_STOPT_NA_UITSLAG"))
    ::testing::UnitTest::GetInstance()->listeners().Append(new StoptNaUitslag);
  const int rc = RUN_ALL_TESTS();
  if (const char* code = std::getenv("BOEDIX_PROEF_EINDCODE")) return std::atoi(code);
  return rc;
}
