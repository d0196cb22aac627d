// What launcher_tests' judge (rechter.cpp) makes of a run, shown on the
// small test programs: launcher_proef, and launcher_tests_zelf, which runs
// under launcher_tests' own main() as launcher_tests does. A run passes only
// where every case it selected ran and passed; skipped and disabled cases,
// listed with their reasons, mark it skipped where nothing else is wrong; a
// failure, a case gtest did not run, an end before every case ran (with any
// status), or a missing result fails it, and its cases that did not run are
// listed all the same. (That every judge says the same of the same run:
// oordeel_test.cpp.)
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"
#include "tests/support/test_launcher.h"
#include "tests/support/testfiles.h"

const char* boedixLauncherProef();
const char* boedixLauncherTestsZelf();
const char* boedixLauncherTestsRechter();
const char* boedixLauncherTests();
const char* boedixLauncherTestsBouwmap();
const char* boedixCtest();

namespace {

using Omgeving = std::vector<std::pair<std::string, std::string>>;

// The judge on a command, with these variables added to this program's
// environment (which holds none of gtest's own), the run's list not given.
TLauncherUitkomst Rechter(const std::vector<std::string>& opdracht, const Omgeving& omgeving = {}) {
  std::vector<std::string> woorden = {boedixLauncherTestsRechter()};
  woorden.insert(woorden.end(), opdracht.begin(), opdracht.end());
  return DraaiEnVang(std::move(woorden), {"BOEDIX_NIET_GEDRAAID"}, omgeving);
}

// The judge's "Did not run" lines: the last block of them in its output
// (launcher_tests' main() lists a skip itself too, before them).
std::vector<std::string> Lijst(const std::string& uitvoer) {
  std::vector<std::string> blok, laatste;
  std::istringstream in(uitvoer);
  for (std::string regel; std::getline(in, regel);) {
    if (regel.rfind("Did not run: ", 0) == 0) {
      blok.push_back(regel);
      continue;
    }
    if (!blok.empty()) laatste = std::move(blok);
    blok.clear();
  }
  return blok.empty() ? laatste : blok;
}

std::vector<std::string> Proef(const std::string& filter) {
  return {boedixLauncherProef(), "--gtest_filter=" + filter};
}

// A stand-in for a gtest program (sh): it lists one case, Sh.Goed, where
// asked to, and writes as its result (where the judge asks for it, its last
// argument) what 'uitslag' holds after the document's start.
std::vector<std::string> Nabootser(const std::string& uitslag) {
  return {"/bin/sh", "-c",
          "for a; do p=$a; done; p=${p#--gtest_output=xml:}; "
          "printf '<?xml version=\"1.0\" encoding=\"UTF-8\"?>\\n<testsuites name=\"AllTests\">' >\"$p\"; "
          "case \" $* \" in *\" --gtest_list_tests \"*) "
          "printf '<testsuite name=\"Sh\"><testcase name=\"Goed\" /></testsuite></testsuites>\\n' >>\"$p\";; "
          "*) printf '%s' '" + uitslag + "' >>\"$p\";; esac",
          "sh"};
}

}  // namespace

TEST(LauncherTestsRechter, EachRunIsJudgedAsItRan) {
  const std::string onbekend = ": unknown whether it ran: the program ";
  const std::string overgeslagen = "Did not run: Proef.SlaatOver: needs <root> & \"the accounts\" second line";
  const std::string zelfAlle[] = {"Zelf.Een", "Zelf.Twee", "Zelf.Drie", "Zelf.Vier"};
  const auto zelfOnbekend = [&](const std::string& hoe) {
    std::vector<std::string> lijst;
    for (const std::string& geval : zelfAlle)
      lijst.push_back("Did not run: " + geval + onbekend + (geval == zelfAlle[0] ? hoe : ""));
    return lijst;
  };
  const std::string geval = "<testsuite name=\"Sh\"><testcase name=\"Goed\" status=\"run\" result=\"completed\" />";
  struct Rij {
    const char* waarom;
    std::vector<std::string> opdracht;
    Omgeving omgeving;
    int code;  // -1 for a signal
    int signaal;
    std::vector<std::string> lijst;  // the "Did not run" lines (each: how it begins)
  };
  const Rij rijen[] = {
      {"all passed", Proef("Proef.Slaagt"), {}, 0, 0, {}},
      {"all passed, with a TMPDIR that is no folder", Proef("Proef.Slaagt"), {{"TMPDIR", "/nonexistent/tmp"}}, 0, 0,
       {}},
      {"one skipped beside one passed, with its reason on one line", Proef("Proef.Slaagt:Proef.SlaatOver"), {}, 77, 0,
       {overgeslagen}},
      {"a skip without a reason", Proef("Proef.SlaatOverZonderReden"), {}, 77, 0,
       {"Did not run: Proef.SlaatOverZonderReden: (no reason given)"}},
      {"skipped beside a failure: a failure, and the skip listed", Proef("Proef.Faalt:Proef.SlaatOver"), {}, 1, 0,
       {overgeslagen}},
      {"a crash: the signal, and each selected case unknown", Proef("Proef.Slaagt:Proef.Crasht"), {}, -1, SIGABRT,
       {"Did not run: Proef.Slaagt" + onbekend + "ended by signal 6", "Did not run: Proef.Crasht" + onbekend}},
      {"exit(0) in a case: a failure, each selected case unknown",
       Proef("Proef.Slaagt:Proef.SlaatOver:Proef.StoptMetNul"), {}, 1, 0,
       {"Did not run: Proef.Slaagt" + onbekend + "ended early with status 0", "Did not run: Proef.SlaatOver" + onbekend,
        "Did not run: Proef.StoptMetNul" + onbekend}},
      {"_exit(0) in a case: the same", Proef("Proef.Slaagt:Proef.StoptMetNulZonderOpruimen"), {}, 1, 0,
       {"Did not run: Proef.Slaagt" + onbekend + "ended early with status 0",
        "Did not run: Proef.StoptMetNulZonderOpruimen" + onbekend}},
      {"an end with 0 after gtest wrote its result, before gtest's own end: a failure", Proef("Proef.Slaagt"),
       {{"BOEDIX_PROEF_STOPT_NA_UITSLAG", "1"}}, 1, 0, {}},
      {"the program's own 77 after every case passed is no skip", Proef("Proef.Slaagt"),
       {{"BOEDIX_PROEF_EINDCODE", "77"}}, 1, 0, {}},
      {"the program's own 0 after a case failed is no pass", Proef("Proef.Faalt"), {{"BOEDIX_PROEF_EINDCODE", "0"}}, 1,
       0, {}},
      {"the program's own code stays", Proef("Proef.Slaagt"), {{"BOEDIX_PROEF_EINDCODE", "3"}}, 3, 0, {}},
      {"a filter that selects no case: a failure", Proef("Proef.BestaatNiet"), {}, 1, 0, {}},
      {"a disabled case did not run: named, and the run skipped", Proef("Proef.Slaagt:Proef.DISABLED_Uitgeschakeld"),
       {}, 77, 0, {"Did not run: Proef.DISABLED_Uitgeschakeld: disabled (DISABLED_ in its name)"}},
      {"a disabled case alone: the same", Proef("Proef.DISABLED_Uitgeschakeld"), {}, 77, 0,
       {"Did not run: Proef.DISABLED_Uitgeschakeld: disabled (DISABLED_ in its name)"}},
      {"a row of a parameterised case, named as gtest names it", Proef("Reeks/ProefP.*"), {}, 77, 0,
       {"Did not run: Reeks/ProefP.Rij/1: row 1 cannot run here"}},
      {"a global set-up that skipped: gtest says completed, but none started", Proef("Proef.Slaagt"),
       {{"BOEDIX_PROEF_SET_UP_SLAAT_OVER", "1"}}, 77, 0,
       {"Did not run: Proef.Slaagt: gtest never started it (the program's global set-up skipped or failed)"}},
      // launcher_tests' own main(), whose count such an end takes with it.
      {"its main(): all passed", {boedixLauncherTestsZelf()}, {}, 0, 0, {}},
      {"its main(): a case ends the program with exit(0)", {boedixLauncherTestsZelf()},
       {{"BOEDIX_ZELF_STOPT", "exit"}}, 1, 0, zelfOnbekend("ended early with status 0")},
      {"its main(): a case ends the program with _exit(0)", {boedixLauncherTestsZelf()},
       {{"BOEDIX_ZELF_STOPT", "_exit"}}, 1, 0, zelfOnbekend("ended early with status 0")},
      {"its main(): another thread ends the program with _exit(0)", {boedixLauncherTestsZelf()},
       {{"BOEDIX_ZELF_STOPT", "draad"}}, 1, 0, zelfOnbekend("ended early with status 0")},
      {"its main(): a case ends by a signal", {boedixLauncherTestsZelf()}, {{"BOEDIX_ZELF_STOPT", "signaal"}}, -1,
       SIGKILL, zelfOnbekend("ended by signal 9")},
      {"its main(): a skip", {boedixLauncherTestsZelf()}, {{"BOEDIX_ZELF_SLAATOVER", "Drie"}}, 77, 0,
       {"Did not run: Zelf.Drie: skipped as asked"}},
      {"its main(): a failure", {boedixLauncherTestsZelf()}, {{"BOEDIX_ZELF_FAALT", "Twee"}}, 1, 0, {}},
      // (gtest's listing and result leave out what a shard the program set
      // itself leaves out: main()'s count is what sees that.)
      {"its main(): a shard it set itself runs part of its cases", {boedixLauncherTestsZelf()},
       {{"BOEDIX_ZELF_SHARD", "1"}}, 1, 0,
       {"Did not run: Zelf.Twee: gtest did not run it (notrun)", "Did not run: Zelf.Vier: gtest did not run it (notrun)"}},
      // Stand-ins whose result the test writes.
      {"a whole result: a pass", Nabootser(geval + "</testsuite></testsuites>\n"), {}, 0, 0, {}},
      {"a result cut off before its end: a failure", Nabootser(geval), {}, 1, 0,
       {"Did not run: Sh.Goed" + onbekend + "ended with status 0, but gtest's result is not whole: "}},
      {"a whole result without a case: a failure", Nabootser("</testsuites>\n"), {}, 1, 0, {}},
      {"a case of a result of no known kind did not run, though the program ended with 0",
       Nabootser("<testsuite name=\"Sh\"><testcase name=\"Goed\" status=\"run\" result=\"flaky\" />"
                 "</testsuite></testsuites>\n"),
       {}, 77, 0, {"Did not run: Sh.Goed: gtest gave it the result \"flaky\""}},
      {"a case gtest did not run, though the program ended with 0: a failure",
       Nabootser("<testsuite name=\"Sh\"><testcase name=\"Goed\" status=\"notrun\" result=\"suppressed\" />"
                 "</testsuite></testsuites>\n"),
       {}, 1, 0, {"Did not run: Sh.Goed: gtest did not run it"}},
      {"a failure outside every case, though the program ended with 0: a failure",
       Nabootser(geval + "</testsuite><testsuite name=\"NonTestSuiteFailure\"><testcase name=\"\" status=\"run\" "
                         "result=\"completed\"><failure message=\"the global set-up failed\" /></testcase>"
                         "</testsuite></testsuites>\n"),
       {}, 1, 0, {}},
      {"no result and no listing: a failure, the program named", {"/bin/sh", "-c", "echo just text", "sh"}, {}, 1, 0,
       {"Did not run: sh: unknown whether it ran: the program ended with status 0, but gtest wrote no result"}},
      {"a program that cannot start", {"/nonexistent/program"}, {}, 127, 0,
       {"Did not run: program: the program could not be started: No such file or directory"}},
  };
  for (const Rij& rij : rijen) {
    SCOPED_TRACE(rij.waarom);
    const TLauncherUitkomst uit = Rechter(rij.opdracht, rij.omgeving);
    EXPECT_EQ(uit.code, rij.code) << uit.uitvoer;
    EXPECT_EQ(uit.signaal, rij.signaal) << uit.uitvoer;
    const std::vector<std::string> lijst = Lijst(uit.uitvoer);
    ASSERT_EQ(lijst.size(), rij.lijst.size()) << uit.uitvoer;
    for (std::size_t i = 0; i < lijst.size(); ++i) EXPECT_EQ(lijst[i].rfind(rij.lijst[i], 0), 0u) << lijst[i];
  }
}

// gtest's settings in the shell choose neither which cases run nor how: a
// shard, a filter, a repeat there leave the verdict a clean shell's.
TEST(LauncherTestsRechter, GtestSettingsInTheShellChangeNoVerdict) {
  TempDir dir;
  const Omgeving instellingen[] = {
      {},
      {{"GTEST_TOTAL_SHARDS", "2"}, {"GTEST_SHARD_INDEX", "0"}},
      {{"GTEST_TOTAL_SHARDS", "2"}, {"GTEST_SHARD_INDEX", "1"}},
      {{"TEST_TOTAL_SHARDS", "2"}, {"TEST_SHARD_INDEX", "1"}},
      {{"GTEST_FILTER", "-*"}},
      {{"GTEST_REPEAT", "2"}, {"GTEST_SHUFFLE", "1"}, {"GTEST_FAIL_FAST", "1"}},
      {{"GTEST_OUTPUT", "xml:" + dir.file("elders.xml")}, {"TEST_PREMATURE_EXIT_FILE", dir.file("voortijdig")}},
  };
  for (const Omgeving& omgeving : instellingen) {
    SCOPED_TRACE(omgeving.empty() ? "a clean shell" : omgeving.front().first);
    const TLauncherUitkomst uit = Rechter(Proef("Proef.Slaagt:Proef.SlaatOver"), omgeving);
    EXPECT_EQ(uit.code, 77) << uit.uitvoer;
    EXPECT_EQ(Lijst(uit.uitvoer),
              std::vector<std::string>{"Did not run: Proef.SlaatOver: needs <root> & \"the accounts\" second line"})
        << uit.uitvoer;
  }
}

// The program's output passes untouched, the list after it; the run's list
// (./test.sh) gets the lines once, though launcher_tests' main() would add
// them too where it had the file.
TEST(LauncherTestsRechter, TheRunsListGetsTheLinesOnceAfterTheProgramsOutput) {
  TempDir dir;
  const std::string pad = dir.file("niet-gedraaid.txt");
  const std::string eerder = "Did not run: Eerder.Geval: an entry before\n";
  std::ofstream(pad, std::ios::binary) << eerder;
  const TLauncherUitkomst uit = Rechter({boedixLauncherTestsZelf()},
                                        {{"BOEDIX_ZELF_SLAATOVER", "Drie"}, {"BOEDIX_NIET_GEDRAAID", pad}});
  EXPECT_EQ(uit.code, 77) << uit.uitvoer;
  EXPECT_EQ(testfiles::lees(pad), eerder + "Did not run: Zelf.Drie: skipped as asked\n");
  const std::size_t vier = uit.uitvoer.find("ran: Zelf.Vier\n");
  const std::size_t lijst = uit.uitvoer.rfind("\nDid not run: Zelf.Drie: ");
  ASSERT_NE(vier, std::string::npos) << uit.uitvoer;
  ASSERT_NE(lijst, std::string::npos) << uit.uitvoer;
  EXPECT_LT(vier, lijst) << uit.uitvoer;
}

// CTest runs launcher_tests through the judge, not on its own: as CTest
// reads the entries of launcher_tests' folder in the build (a copy of that
// list, so that CTest's own log goes into the test's folder, not the
// build's).
TEST(LauncherTestsRechter, CTestRunsLauncherTestsThroughIt) {
  TempDir dir;
  std::filesystem::copy_file(std::string(boedixLauncherTestsBouwmap()) + "/CTestTestfile.cmake",
                             dir.file("CTestTestfile.cmake"));
  const TLauncherUitkomst uit =
      DraaiEnVang({boedixCtest(), "--show-only=json-v1", "--test-dir", dir.path().string()}, {}, {});
  ASSERT_EQ(uit.code, 0) << uit.uitvoer;
  // The JSON without its white space between values (paths may hold some).
  std::string zonderWit;
  bool inTekst = false;
  for (std::size_t i = 0; i < uit.uitvoer.size(); ++i) {
    const char c = uit.uitvoer[i];
    if (c == '"' && (i == 0 || uit.uitvoer[i - 1] != '\\')) inTekst = !inTekst;
    if (inTekst || (c != ' ' && c != '\n' && c != '\t')) zonderWit += c;
  }
  const std::string opdracht = "\"command\":[\"" + std::string(boedixLauncherTestsRechter()) + "\",\"" +
                               std::string(boedixLauncherTests()) + "\"],\"name\":\"launcher_tests\"";
  EXPECT_NE(zonderWit.find(opdracht), std::string::npos) << uit.uitvoer;
}
