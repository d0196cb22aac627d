// What the test launcher makes of how a test program ended: a case that
// skipped is listed with its reason and marks the entry skipped only when
// nothing failed; a failure, a crash or a program's own skip code stays a
// failure.
#include <signal.h>

#include <string>

#include "tests/support/test_launcher.h"

namespace {

// gtest's lines around a case: started, and ended with 'einde'.
std::string Uitvoer(const std::string& naam, const std::string& binnen, const std::string& einde) {
  return "[ RUN      ] " + naam + "\n" + binnen + einde + " " + naam + " (0 ms)\n";
}

}  // namespace

TEST(TestLauncher, SkippedCasesMarkTheEntryOnlyWhenNothingFailed) {
  const std::string ok = Uitvoer("A.Goed", "", "[       OK ]");
  const std::string overgeslagen = Uitvoer("A.Rechten", "a_test.cpp:12: Skipped\nneeds the accounts:\nnot root\n\n", "[  SKIPPED ]");
  const std::string zonderReden = Uitvoer("A.Stil", "a_test.cpp:20: Skipped\n\n", "[  SKIPPED ]");
  const std::string mislukt = Uitvoer("A.Fout", "a_test.cpp:30: Failure\nExpected 1\n", "[  FAILED  ]");
  const std::string samenvatting = "[  SKIPPED ] 1 test, listed below:\n[  SKIPPED ] A.Rechten\n";
  struct Geval {
    const char* waarom;
    std::string uitvoer;
    std::string einde;  // how the program ends (sh)
    int code;           // the launcher's exit code, -1 for a signal
    int signaal;
    std::string lijst;  // the "Did not run" lines
  };
  const Geval gevallen[] = {
      {"all passed", ok, "exit 0", 0, 0, ""},
      {"one skipped, with its reason", ok + overgeslagen + samenvatting, "exit 0", 77, 0,
       "Did not run: A.Rechten: needs the accounts: not root\n"},
      {"a skip without a reason", zonderReden, "exit 0", 77, 0, "Did not run: A.Stil: (no reason given)\n"},
      {"a skip in the suite's set-up holds for each of its cases",
       "a_test.cpp:5: Skipped\nno small disk here\n\n" + Uitvoer("B.Een", "", "[  SKIPPED ]") + Uitvoer("B.Twee", "", "[  SKIPPED ]"),
       "exit 0", 77, 0, "Did not run: B.Een: no small disk here\nDid not run: B.Twee: no small disk here\n"},
      {"skipped beside a failure: a failure", overgeslagen + mislukt, "exit 1", 1, 0, ""},
      {"the program's own 77 is no skip", ok, "exit 77", 1, 0, ""},
      {"skipped, then killed: killed", overgeslagen, "kill -TERM $$", -1, SIGTERM, ""},
      {"no gtest output, ended well", "just text\n", "exit 0", 0, 0, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const TLauncherUitkomst uit = StartViaLauncher({"/bin/sh", "-c", "printf '%s' \"$0\"; " + g.einde, g.uitvoer});
    EXPECT_EQ(uit.code, g.code) << uit.uitvoer;
    EXPECT_EQ(uit.signaal, g.signaal);
    // The program's own output passes unchanged, before the list.
    EXPECT_EQ(uit.uitvoer.rfind(g.uitvoer, 0), 0u) << uit.uitvoer;
    std::string lijst;
    for (std::size_t pos = 0; (pos = uit.uitvoer.find("Did not run: ", pos)) != std::string::npos;) {
      const std::size_t eind = uit.uitvoer.find('\n', pos);
      lijst += uit.uitvoer.substr(pos, eind - pos + 1);
      pos = eind;
    }
    EXPECT_EQ(lijst, g.lijst);
  }
}

TEST(TestLauncher, AProgramThatCannotStartFails) {
  const TLauncherUitkomst uit = StartViaLauncher({"/nonexistent/program"});
  EXPECT_EQ(uit.code, 127);
  EXPECT_NE(uit.uitvoer.find("cannot start /nonexistent/program"), std::string::npos) << uit.uitvoer;
}
