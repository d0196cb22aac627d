// What the test launcher (tests/support/test_launcher.cpp) makes of a test
// program's run, shown on a small program of the tests' own
// (launcher_proef.cpp): an entry passes only where every case it selected
// ran and passed; cases that skipped or did not run mark it skipped, with
// each case and its reason listed, only where nothing failed; a failure, a
// crash, an early end or a missing result fails it, and its cases that did
// not run are listed all the same. Whatever gtest's settings the shell has.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/reachable_program.h"
#include "tests/support/rootmacht.h"
#include "tests/support/tempdir.h"
#include "tests/support/testfiles.h"
#include "tests/support/test_launcher.h"

const char* boedixLauncherProef();
const char* boedixLauncherTestsZelf();
const char* boedixCmake();
const char* boedixBronmap();

namespace {

using Omgeving = std::vector<std::pair<std::string, std::string>>;

// The launcher's "Did not run" lines in its output.
std::vector<std::string> Lijst(const std::string& uitvoer) {
  std::vector<std::string> lijst;
  std::istringstream in(uitvoer);
  for (std::string regel; std::getline(in, regel);)
    if (regel.rfind("Did not run: ", 0) == 0) lijst.push_back(regel);
  return lijst;
}

TLauncherUitkomst Proef(const std::string& filter, const Omgeving& omgeving = {},
                        const std::vector<std::string>& voor = {}) {
  return StartViaLauncher({boedixLauncherProef(), "--gtest_filter=" + filter}, omgeving, voor);
}

// Runs a command directly (no launcher), with these variables added to this
// program's environment, which holds none of gtest's own.
TLauncherUitkomst Draai(std::vector<std::string> woorden, const Omgeving& omgeving) {
  return DraaiEnVang(std::move(woorden), {"BOEDIX_NIET_GEDRAAID"}, omgeving);
}

// The lines of the output that begin with 'begin', in their order.
std::vector<std::string> Regels(const std::string& uitvoer, const std::string& begin) {
  std::vector<std::string> regels;
  std::istringstream in(uitvoer);
  for (std::string regel; std::getline(in, regel);)
    if (regel.rfind(begin, 0) == 0) regels.push_back(regel);
  return regels;
}

// gtest's settings a developer's shell may hold while debugging one test,
// each as a row: the filters name cases of both small programs.
struct TShellInstelling {
  const char* waarom;
  Omgeving omgeving;
};
std::vector<TShellInstelling> ShellInstellingen(const std::string& map) {
  return {
      {"a clean shell", {}},
      {"GTEST_FILTER naming cases", {{"GTEST_FILTER", "Proef.Slaagt:Zelf.Een"}}},
      {"GTEST_FILTER leaving cases out", {{"GTEST_FILTER", "-Proef.*:Zelf.Twee"}}},
      {"GTEST_FILTER=-*", {{"GTEST_FILTER", "-*"}}},
      {"TESTBRIDGE_TEST_ONLY naming cases", {{"TESTBRIDGE_TEST_ONLY", "Proef.Slaagt:Zelf.Een"}}},
      {"TESTBRIDGE_TEST_ONLY=-*", {{"TESTBRIDGE_TEST_ONLY", "-*"}}},
      {"shard 0 of 4", {{"GTEST_TOTAL_SHARDS", "4"}, {"GTEST_SHARD_INDEX", "0"}}},
      {"shard 1 of 4", {{"GTEST_TOTAL_SHARDS", "4"}, {"GTEST_SHARD_INDEX", "1"}}},
      {"shard 2 of 4, with a status file",
       {{"GTEST_TOTAL_SHARDS", "4"}, {"GTEST_SHARD_INDEX", "2"}, {"GTEST_SHARD_STATUS_FILE", map + "/shard"}}},
      {"Bazel's shard", {{"TEST_TOTAL_SHARDS", "4"}, {"TEST_SHARD_INDEX", "1"}}},
      {"GTEST_SHUFFLE=1", {{"GTEST_SHUFFLE", "1"}, {"GTEST_RANDOM_SEED", "3"}}},
      {"GTEST_REPEAT=2", {{"GTEST_REPEAT", "2"}}},
      {"GTEST_FAIL_FAST=1", {{"GTEST_FAIL_FAST", "1"}}},
      {"TESTBRIDGE_TEST_RUNNER_FAIL_FAST=1", {{"TESTBRIDGE_TEST_RUNNER_FAIL_FAST", "1"}}},
      {"GTEST_ALSO_RUN_DISABLED_TESTS=1", {{"GTEST_ALSO_RUN_DISABLED_TESTS", "1"}}},
      {"GTEST_ALSO_RUN_DISABLED_TESTS empty", {{"GTEST_ALSO_RUN_DISABLED_TESTS", ""}}},
      {"GTEST_FLAGFILE", {{"GTEST_FLAGFILE", map + "/vlaggen"}}},
      {"GTEST_BREAK_ON_FAILURE=1", {{"GTEST_BREAK_ON_FAILURE", "1"}}},
      {"GTEST_THROW_ON_FAILURE=1", {{"GTEST_THROW_ON_FAILURE", "1"}}},
      {"GTEST_CATCH_EXCEPTIONS=0", {{"GTEST_CATCH_EXCEPTIONS", "0"}}},
      {"GTEST_DEATH_TEST_STYLE=fast", {{"GTEST_DEATH_TEST_STYLE", "fast"}, {"GTEST_DEATH_TEST_USE_FORK", "1"}}},
      {"GTEST_REPEAT=0", {{"GTEST_REPEAT", "0"}}},
      {"GTEST_COLOR=yes", {{"GTEST_COLOR", "yes"}}},
      {"GTEST_BRIEF=1", {{"GTEST_BRIEF", "1"}}},
      {"GTEST_OUTPUT to a file elsewhere", {{"GTEST_OUTPUT", "xml:" + map + "/elders.xml"}}},
      {"a runner's premature-exit file", {{"TEST_PREMATURE_EXIT_FILE", map + "/voortijdig"}}},
      {"several at once",
       {{"GTEST_FILTER", "-*"}, {"GTEST_TOTAL_SHARDS", "3"}, {"GTEST_SHARD_INDEX", "2"}, {"GTEST_SHUFFLE", "1"},
        {"GTEST_REPEAT", "3"}, {"GTEST_FAIL_FAST", "1"}, {"GTEST_ALSO_RUN_DISABLED_TESTS", "1"},
        {"GTEST_COLOR", "yes"}, {"GTEST_BRIEF", "1"}}},
  };
}

bool NssWrapperLaadt() {
  void* h = ::dlopen("libnss_wrapper.so", RTLD_NOW | RTLD_LOCAL);
  if (h) ::dlclose(h);
  return h != nullptr;
}

}  // namespace

TEST(TestLauncher, EachEntryIsReportedAsItRan) {
  TempDir dir;
  const std::string elders = dir.file("elders");
  const std::string overgeslagen =
      "Did not run: Proef.SlaatOver: needs <root> & \"the accounts\" second line";
  // A stand-in for a program that writes a result of its own where the
  // launcher asks for it (its last argument): cut off, or whole.
  const std::string schrijfUitslag =
      "for a; do p=$a; done; p=${p#--gtest_output=xml:}; "
      "printf '<?xml version=\"1.0\" encoding=\"UTF-8\"?>\\n<testsuites tests=\"1\" timestamp=\"2021-06-01T10:00:00\">\\n"
      "  <testsuite name=\"Sh\">\\n    <testcase name=\"Goed\" status=\"run\" result=\"completed\" "
      "timestamp=\"2021-06-01T10:00:00\" classname=\"Sh\" />\\n' > \"$p\"; ";
  // The same with a result of no known kind.
  std::string schrijfOnbekendeSoort = schrijfUitslag;
  schrijfOnbekendeSoort.replace(schrijfOnbekendeSoort.find("\"completed\""), 11, "\"flaky\"");
  struct Geval {
    const char* waarom;
    std::vector<std::string> opdracht;  // a filter of the test program alone, or a whole command
    Omgeving omgeving;
    int code;  // the launcher's exit code, -1 for a signal
    int signaal;
    std::vector<std::string> lijst;  // the "Did not run" lines (each: how it begins)
  };
  const std::string onbekend = ": unknown whether it ran: the program ";
  const Geval gevallen[] = {
      {"all passed", {"Proef.Slaagt"}, {}, 0, 0, {}},
      {"one skipped beside one passed, with its reason on one line", {"Proef.Slaagt:Proef.SlaatOver"}, {}, 77, 0,
       {overgeslagen}},
      {"a skip without a reason", {"Proef.SlaatOverZonderReden"}, {}, 77, 0,
       {"Did not run: Proef.SlaatOverZonderReden: (no reason given)"}},
      {"skipped beside a failure: a failure, and the skip listed", {"Proef.Faalt:Proef.SlaatOver"}, {}, 1, 0,
       {overgeslagen}},
      {"a case that failed and then skipped: a failure", {"Proef.FaaltEnSlaatDanOver"}, {}, 1, 0, {}},
      {"a crash: the signal, and each selected case unknown", {"Proef.Slaagt:Proef.Crasht"}, {}, -1, SIGABRT,
       {"Did not run: Proef.Slaagt" + onbekend + "ended by signal 6", "Did not run: Proef.Crasht" + onbekend}},
      {"an early end with 0: a failure, each selected case unknown",
       {"Proef.Slaagt:Proef.StoptMetNul:Proef.SlaatOver"}, {}, 1, 0,
       {"Did not run: Proef.Slaagt" + onbekend + "ended early with status 0",
        "Did not run: Proef.SlaatOver" + onbekend, "Did not run: Proef.StoptMetNul" + onbekend}},
      {"an end with 0 after gtest wrote its result, before gtest's own end: a failure", {"Proef.Slaagt"},
       {{"BOEDIX_PROEF_STOPT_NA_UITSLAG", "1"}}, 1, 0, {}},
      {"a case that starts the test program again, which ends as it should, and then an end with 0 before "
       "gtest's own end: still a failure (the premature-exit file is the launcher's, not the child's)",
       {"Proef.DraaitOpdracht"},
       {{"BOEDIX_PROEF_STOPT_NA_UITSLAG", "1"},
        {"BOEDIX_PROEF_OPDRACHT", "env -u BOEDIX_PROEF_STOPT_NA_UITSLAG '" + std::string(boedixLauncherProef()) +
                                      "' --gtest_filter=Proef.Slaagt >/dev/null"}},
       1, 0, {}},
      {"the program's own 77 after every case passed is no skip", {"Proef.Slaagt"},
       {{"BOEDIX_PROEF_EINDCODE", "77"}}, 1, 0, {}},
      {"the program's own 0 after a case failed is no pass", {"Proef.Faalt"}, {{"BOEDIX_PROEF_EINDCODE", "0"}}, 1, 0,
       {}},
      {"the program's own code stays", {"Proef.Slaagt"}, {{"BOEDIX_PROEF_EINDCODE", "3"}}, 3, 0, {}},
      {"GTEST_COLOR=yes", {"Proef.Slaagt:Proef.SlaatOver"}, {{"GTEST_COLOR", "yes"}}, 77, 0, {overgeslagen}},
      {"GTEST_BRIEF=1", {"Proef.Slaagt:Proef.SlaatOver"}, {{"GTEST_BRIEF", "1"}}, 77, 0, {overgeslagen}},
      {"GTEST_OUTPUT to an XML file elsewhere", {"Proef.Slaagt:Proef.SlaatOver"},
       {{"GTEST_OUTPUT", "xml:" + elders + ".xml"}}, 77, 0, {overgeslagen}},
      {"GTEST_OUTPUT to a JSON file elsewhere", {"Proef.Slaagt:Proef.SlaatOver"},
       {{"GTEST_OUTPUT", "json:" + elders + ".json"}}, 77, 0, {overgeslagen}},
      {"a shard in the shell leaves none out", {"Proef.Slaagt:Proef.SlaatOver"},
       {{"GTEST_TOTAL_SHARDS", "2"}, {"GTEST_SHARD_INDEX", "0"}}, 77, 0, {overgeslagen}},
      {"the other shard neither", {"Proef.Slaagt:Proef.SlaatOver"},
       {{"GTEST_TOTAL_SHARDS", "2"}, {"GTEST_SHARD_INDEX", "1"}}, 77, 0, {overgeslagen}},
      {"GTEST_FAIL_FAST=1 in the shell leaves no case out: a failure, and the cases after it ran",
       {"Proef.Slaagt:Proef.Faalt:Proef.DruktEenEigenOverslaanRegel"}, {{"GTEST_FAIL_FAST", "1"}}, 1, 0, {}},
      {"a skip line the program prints itself is no skip", {"Proef.DruktEenEigenOverslaanRegel"}, {}, 0, 0, {}},
      {"a disabled case did not run", {"Proef.Slaagt:Proef.DISABLED_Uitgeschakeld"}, {}, 77, 0,
       {"Did not run: Proef.DISABLED_Uitgeschakeld: disabled (DISABLED_ in its name)"}},
      {"a row of a parameterised case, named as gtest names it", {"Reeks/ProefP.*"}, {}, 77, 0,
       {"Did not run: Reeks/ProefP.Rij/1: row 1 cannot run here"}},
      {"rows of a table that cannot run: their case skips, naming each with its reason", {"Proef.LaatRijenOver"}, {},
       77, 0, {"Did not run: Proef.LaatRijenOver: rows that cannot run here: row b (needs root); row c (no ACLs)"}},
      {"a row that cannot run after one that failed: a failure", {"Proef.LaatEenRijOverNaEenFout"}, {}, 1, 0, {}},
      {"a global set-up that skipped: gtest says completed, but none started", {"Proef.Slaagt"},
       {{"BOEDIX_PROEF_SET_UP_SLAAT_OVER", "1"}}, 77, 0,
       {"Did not run: Proef.Slaagt: gtest never started it (the program's global set-up skipped or failed)"}},
      {"a filter that selects no case: a failure", {"Proef.BestaatNiet"}, {}, 1, 0, {}},
      {"no result at all, ended with 0: a failure", {"/bin/sh", "-c", "echo just text", "sh"}, {}, 1, 0,
       {"Did not run: sh: unknown whether it ran: the program ended with status 0, but gtest wrote no result"}},
      {"a result cut off before its end: a failure", {"/bin/sh", "-c", schrijfUitslag + "exit 0", "sh"}, {}, 1, 0,
       {"Did not run: sh: unknown whether it ran: the program ended with status 0, but gtest's result is not whole"}},
      {"a case of a result of no known kind did not run, though the program ended with 0",
       {"/bin/sh", "-c", schrijfOnbekendeSoort + "printf '  </testsuite>\\n</testsuites>\\n' >> \"$p\"; exit 0", "sh"},
       {}, 77, 0, {"Did not run: Sh.Goed: gtest gave it the result \"flaky\""}},
      {"the same result whole: a pass",
       {"/bin/sh", "-c", schrijfUitslag + "printf '  </testsuite>\\n</testsuites>\\n' >> \"$p\"; exit 0", "sh"}, {},
       0, 0, {}},
      {"a program that cannot start", {"/nonexistent/program"}, {}, 127, 0,
       {"Did not run: program: the program could not be started: No such file or directory"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const TLauncherUitkomst uit = g.opdracht.size() == 1 && g.opdracht[0][0] != '/'
                                      ? Proef(g.opdracht[0], g.omgeving)
                                      : StartViaLauncher(g.opdracht, g.omgeving);
    EXPECT_EQ(uit.code, g.code) << uit.uitvoer;
    EXPECT_EQ(uit.signaal, g.signaal) << uit.uitvoer;
    const std::vector<std::string> lijst = Lijst(uit.uitvoer);
    ASSERT_EQ(lijst.size(), g.lijst.size()) << uit.uitvoer;
    for (std::size_t i = 0; i < lijst.size(); ++i) EXPECT_EQ(lijst[i].rfind(g.lijst[i], 0), 0u) << lijst[i];
  }
}

// An entry that names no cases runs all of its program's, whatever filter
// or shard the shell sets: here Proef.Crasht among them.
TEST(TestLauncher, AFilterInTheShellLeavesNoneOfAnEntrysCasesOut) {
  const Omgeving instellingen[] = {
      {{"GTEST_FILTER", "Proef.Slaagt"}},
      {{"TESTBRIDGE_TEST_ONLY", "Proef.Slaagt"}},
      {{"GTEST_TOTAL_SHARDS", "40"}, {"GTEST_SHARD_INDEX", "39"}},
  };
  for (const Omgeving& omgeving : instellingen) {
    SCOPED_TRACE(omgeving.front().first);
    const TLauncherUitkomst uit = StartViaLauncher({boedixLauncherProef()}, omgeving);
    EXPECT_EQ(uit.signaal, SIGABRT) << uit.uitvoer;
    EXPECT_NE(uit.uitvoer.find("\nDid not run: Proef.Crasht: unknown whether it ran: "), std::string::npos)
        << uit.uitvoer;
  }
}

// The program's own output passes unchanged, and the list comes after it.
TEST(TestLauncher, TheProgramsOutputPassesUnchangedBeforeTheList) {
  const TLauncherUitkomst uit = Proef("Proef.DruktEenEigenOverslaanRegel:Proef.SlaatOver", {{"GTEST_COLOR", "no"}});
  EXPECT_EQ(uit.code, 77) << uit.uitvoer;
  const std::size_t eigen = uit.uitvoer.find("[  SKIPPED ] Nep.Rij: needs root\n");
  const std::size_t lijst = uit.uitvoer.find("\nDid not run: Proef.SlaatOver: ");
  ASSERT_NE(eigen, std::string::npos) << uit.uitvoer;
  ASSERT_NE(lijst, std::string::npos) << uit.uitvoer;
  EXPECT_LT(eigen, lijst);
  EXPECT_EQ(uit.uitvoer.find("Nep.Rij", lijst), std::string::npos) << uit.uitvoer;
}

// The run's list (./test.sh gives each entry BOEDIX_NIET_GEDRAAID) gets
// every entry's lines added once, after what it held: those of a skipped
// entry and of a failed one; a passed entry adds nothing.
TEST(TestLauncher, TheRunsListGetsEachEntrysLinesAddedOnce) {
  TempDir dir;
  const std::string pad = dir.file("niet-gedraaid.txt");
  const std::string eerder = "Did not run: Eerder.Geval: an entry before\n";
  std::ofstream(pad, std::ios::binary) << eerder;
  const Omgeving lijst = {{"BOEDIX_NIET_GEDRAAID", pad}};
  EXPECT_EQ(Proef("Proef.Slaagt:Proef.SlaatOverZonderReden", lijst).code, 77);
  EXPECT_EQ(Proef("Proef.Faalt:Proef.SlaatOver", lijst).code, 1);
  EXPECT_EQ(Proef("Proef.Slaagt", lijst).code, 0);
  EXPECT_EQ(testfiles::lees(pad), eerder +
                             "Did not run: Proef.SlaatOverZonderReden: (no reason given)\n"
                             "Did not run: Proef.SlaatOver: needs <root> & \"the accounts\" second line\n");
}

// A name or number of the tests' accounts that the machine already has:
// the accounts are not given, and a test that needs them skips with that as
// its reason. Shown on stand-ins for the machine's files.
TEST(TestLauncher, AClashWithTheMachinesAccountsIsTheReasonTheyAreMissing) {
  if (!NssWrapperLaadt()) GTEST_SKIP() << "libnss_wrapper cannot be loaded here: " << ::dlerror();
  TempDir dir;
  const std::string passwd = "root:x:0:0:root:/root:/bin/bash\n";
  const std::string group = "root:x:0:\n";
  struct Geval {
    const char* waarom;
    std::string passwd, group;
    const char* reden;  // empty: no clash
  };
  const Geval gevallen[] = {
      {"no clash", passwd + "ander:x:5000:5000::/:/bin/false\n", group + "ander:x:5000:\n", ""},
      {"a user of the same name", passwd + "bxcollega:x:5000:5000::/:/bin/false\n", group,
       "the machine already has a user named bxcollega"},
      {"a user of the same number", passwd + "iemand:x:61003:5000::/:/bin/false\n", group,
       "the machine already has a user numbered 61003"},
      {"a group of the same name", passwd, group + "bxkantoor:x:5000:\n",
       "the machine already has a group named bxkantoor"},
      {"a group of the same number", passwd, group + "kantoor:x:61400:\n",
       "the machine already has a group numbered 61400"},
  };
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string p = dir.file("passwd" + std::to_string(n)), gr = dir.file("group" + std::to_string(n++));
    std::ofstream(p, std::ios::binary) << g.passwd;
    std::ofstream(gr, std::ios::binary) << g.group;
    const TLauncherUitkomst uit =
        Proef("Proef.NoemtDeAccounts", {{"BOEDIX_TESTACCOUNTS_PASSWD_BRON", p}, {"BOEDIX_TESTACCOUNTS_GROUP_BRON", gr}});
    if (!*g.reden) {
      EXPECT_EQ(uit.code, 0) << uit.uitvoer;
      EXPECT_NE(uit.uitvoer.find("database: "), std::string::npos) << uit.uitvoer;
      continue;
    }
    EXPECT_EQ(uit.code, 77) << uit.uitvoer;
    EXPECT_EQ(Lijst(uit.uitvoer), std::vector<std::string>{"Did not run: Proef.NoemtDeAccounts: " + std::string(g.reden)})
        << uit.uitvoer;
  }
}

// What the machine does to its own files during a run (an account added or
// removed: a new file renamed over the old, as useradd does) does not reach
// the accounts of a run already going: the launcher's database is a copy.
// Shown on a stand-in for the machine's files, replaced by a program of the
// run between two lookups.
TEST(TestLauncher, ReplacingTheMachinesFilesDuringARunLeavesTheAccounts) {
  if (!NssWrapperLaadt()) GTEST_SKIP() << "libnss_wrapper cannot be loaded here: " << ::dlerror();
  TempDir dir;
  const std::string machine = dir.path().string();
  auto schrijf = [](const std::string& pad, const std::string& tekst) { std::ofstream(pad, std::ios::binary) << tekst; };
  schrijf(machine + "/passwd", "root:x:0:0:root:/root:/bin/bash\neerder:x:5000:5000::/nonexistent:/bin/false\n");
  schrijf(machine + "/group", "root:x:0:\neerder:x:5000:\n");
  schrijf(machine + "/passwd.nieuw", "root:x:0:0:root:/root:/bin/bash\nnieuw:x:5001:5001::/nonexistent:/bin/false\n");
  schrijf(machine + "/group.nieuw", "root:x:0:\nnieuw:x:5001:\n");
  const std::string uitvoer = dir.file("uitvoer");
  const TLauncherUitkomst uit = Proef(
      "Proef.DraaitOpdracht",
      {{"BOEDIX_TESTACCOUNTS_PASSWD_BRON", machine + "/passwd"},
       {"BOEDIX_TESTACCOUNTS_GROUP_BRON", machine + "/group"},
       {"BOEDIX_PROEF_OPDRACHT",
        "m='" + machine + "'; exec >'" + uitvoer +
            "'\n"
            "getent passwd bxgebruiker eerder; getent group bxkantoor eerder\n"
            "mv \"$m/passwd.nieuw\" \"$m/passwd\" && mv \"$m/group.nieuw\" \"$m/group\" && echo vervangen\n"
            "getent passwd bxgebruiker eerder nieuw; getent group bxkantoor eerder nieuw; exit 0"}});
  const std::string ervoor =
      "bxgebruiker:x:61001:61001:Boedix test user:/nonexistent:/usr/sbin/nologin\n"
      "eerder:x:5000:5000::/nonexistent:/bin/false\n"
      "bxkantoor:x:61100:bxgebruiker,bxcollega\n"
      "eerder:x:5000:\n";
  EXPECT_EQ(testfiles::lees(uitvoer), ervoor + "vervangen\n" + ervoor);
  EXPECT_EQ(uit.code, 0) << uit.uitvoer;
  // The machine's file was replaced indeed.
  std::ifstream in(machine + "/passwd");
  std::string eerste, tweede;
  std::getline(in, eerste);
  std::getline(in, tweede);
  EXPECT_EQ(tweede.rfind("nieuw:", 0), 0u);
}

// A TMPDIR only root may enter (as libpam-tmpdir gives root): the launcher
// and the program's own folders go where every account can reach them, so
// that an account can write in a folder a test opened to it; and a user
// who may not write in that TMPDIR gets a folder all the same.
TEST(TestLauncher, ATmpdirOnlyRootMayEnterIsLeftForOneTheAccountsReach) {
  if (!HasRootPowers()) GTEST_SKIP() << WhyNoRootPowers() << ": only real root has a TMPDIR the accounts cannot enter";
  TempDir dir;
  const std::string alleenRoot = dir.file("alleen-root");
  ASSERT_EQ(::mkdir(alleenRoot.c_str(), 0700), 0);
  const Omgeving omgeving = {{"TMPDIR", alleenRoot}};
  const TLauncherUitkomst root = Proef("Proef.EenAnderSchrijftInEenMapVanDeTest", omgeving);
  EXPECT_EQ(root.code, 0) << root.uitvoer;
  if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv here to start the launcher as another user";
  // From where that user can reach the launcher and the program, wherever
  // the build lies.
  const TProgrammaVoorAccounts launcher = ProgrammaVoorAccounts(boedixTestLauncher());
  const TProgrammaVoorAccounts proef = ProgrammaVoorAccounts(boedixLauncherProef());
  if (launcher.pad.empty() || proef.pad.empty()) GTEST_SKIP() << launcher.waaromNiet << proef.waaromNiet;
  const TLauncherUitkomst ander =
      StartViaLauncher({proef.pad, "--gtest_filter=Proef.Slaagt"}, omgeving,
                       {"/usr/bin/setpriv", "--reuid=61003", "--regid=61003", "--clear-groups", "--"}, launcher.pad);
  EXPECT_EQ(ander.code, 0) << ander.uitvoer;
}

// launcher_tests' own main() (launcher_tests_main.cpp) judges a run by hand
// (CTest's judge, from outside, is rechter.cpp): a failure beside a skip
// ends it with 1 and names the skip, a skip alone with the code of a
// skipped entry and the case named, a filter that selects none of its
// cases with 1. Shown on launcher_tests_zelf, under the same main().
TEST(LauncherTestsMain, AFailureIsNeverASkipOrAPass) {
  struct Geval {
    const char* waarom;
    const char* filter;
    int code;
    std::vector<std::string> lijst;  // the lines it names what did not run with
  };
  const Geval gevallen[] = {
      {"a failure beside a skip", "Zelf.Twee:Zelf.Drie", 1, {"Did not run: Zelf.Drie: skipped as asked"}},
      {"a skip alone", "Zelf.Drie", 77, {"Did not run: Zelf.Drie: skipped as asked"}},
      // Its command line chooses which cases run, but none is no run.
      {"a filter that selects none of its cases", "GeenEnkel.*", 1, {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const TLauncherUitkomst uit =
        Draai({boedixLauncherTestsZelf(), std::string("--gtest_filter=") + g.filter},
              {{"BOEDIX_ZELF_FAALT", "Twee"}, {"BOEDIX_ZELF_SLAATOVER", "Drie"}});
    EXPECT_EQ(uit.code, g.code) << uit.uitvoer;
    EXPECT_EQ(Lijst(uit.uitvoer), g.lijst) << uit.uitvoer;
  }
}

namespace {

// The command that writes the small test program's CTest entries to 'uit'
// (cmake/testsuites.cmake, as CTest runs it when it starts), run in 'map'.
std::vector<std::string> LijstOpdracht(const std::string& uit, const std::string& map) {
  const std::string bron = boedixBronmap();
  return {boedixCmake(), "-DSUITES_EXE=" + std::string(boedixLauncherProef()),
          "-DSUITES_NAME=proef", "-DSUITES_LAUNCHER=launcher", "-DSUITES_OUT=" + uit,
          "-DSUITES_APART=Reeks/ProefP", "-DSUITES_WORKDIR=" + map,
          "-DSUITES_GTEST_VARIABELEN=" + bron + "/tests/support/gtest_variabelen.h",
          "-DSUITES_CMAKE=" + std::string(boedixCmake()), "-P",
          bron + "/cmake/testsuites.cmake"};
}

}  // namespace

// The CTest entries of a test program (cmake/testsuites.cmake reads its
// suites when CTest starts) are the same whatever gtest settings the shell
// holds: a filter or a shard exported while debugging one test leaves no
// suite out, now or in a later run. Shown on the small test program, its
// parameterised suite's rows each an entry of their own.
TEST(TestSuites, TheEntriesAreTheSameWhateverGtestSettingsTheShellHolds) {
  TempDir dir;
  auto lijst = [&](const Omgeving& omgeving, const std::string& naam) {
    const std::string uit = dir.file(naam + ".cmake");
    const TLauncherUitkomst r = Draai(LijstOpdracht(uit, dir.path().string()), omgeving);
    EXPECT_EQ(r.code, 0) << r.uitvoer;
    return testfiles::lees(uit);
  };
  const std::string schoon = lijst({}, "schoon");
  const std::vector<std::string> entries = Regels(schoon, "add_test(");
  const std::vector<std::string> verwacht = {
      "add_test([==[proef/Proef]==] [==[launcher]==] [==[" + std::string(boedixLauncherProef()) +
          "]==] [==[--gtest_filter=Proef.*]==])",
      "add_test([==[proef/Reeks/ProefP.Rij/0]==] [==[launcher]==] [==[" + std::string(boedixLauncherProef()) +
          "]==] [==[--gtest_filter=Reeks/ProefP.Rij/0]==])",
      "add_test([==[proef/Reeks/ProefP.Rij/1]==] [==[launcher]==] [==[" + std::string(boedixLauncherProef()) +
          "]==] [==[--gtest_filter=Reeks/ProefP.Rij/1]==])",
  };
  EXPECT_EQ(entries, verwacht) << schoon;
  int n = 0;
  for (const TShellInstelling& rij : ShellInstellingen(dir.path().string())) {
    SCOPED_TRACE(rij.waarom);
    EXPECT_EQ(lijst(rij.omgeving, "rij" + std::to_string(n++)), schoon);
  }
}

// Two CTest runs started together on a freshly built program (two
// developers, two CI jobs on one build) both read its suites and write its
// entries: every run puts the whole list in place, none fails on what
// another wrote at the same moment, and none leaves a file beside the list.
// Twelve at once, in several rounds.
TEST(TestSuites, ListingsStartedTogetherEachPutTheWholeListInPlace) {
  TempDir dir;
  const std::string uit = dir.file("proef_suites.cmake");
  ASSERT_EQ(Draai(LijstOpdracht(uit, dir.path().string()), {}).code, 0);
  const std::string alleen = testfiles::lees(uit);
  ASSERT_FALSE(Regels(alleen, "add_test(").empty()) << alleen;
  // The listings' own messages pass; the shell adds how many failed.
  std::vector<std::string> samen = {"/bin/sh", "-c",
                                    "n=0; p=; while [ $n -lt 12 ]; do \"$@\" >/dev/null & p=\"$p $!\"; "
                                    "n=$((n + 1)); done; f=0; for k in $p; do wait $k || f=$((f + 1)); done; "
                                    "echo \"failed: $f\"",
                                    "sh"};
  for (std::string& woord : LijstOpdracht(uit, dir.path().string())) samen.push_back(std::move(woord));
  for (int ronde = 0; ronde < 8; ++ronde) {
    SCOPED_TRACE("round " + std::to_string(ronde));
    const TLauncherUitkomst r = Draai(samen, {});
    EXPECT_EQ(r.code, 0) << r.uitvoer;
    EXPECT_EQ(r.uitvoer, "failed: 0\n");
    EXPECT_EQ(testfiles::lees(uit), alleen);
  }
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) namen.push_back(e.path().filename());
  EXPECT_EQ(namen, std::vector<std::string>{"proef_suites.cmake"});
}

// launcher_tests' main() judges by the launcher's rule: a run passes only
// where every one of its cases ran and passed, whatever gtest settings the
// shell holds; and its children see none of them. Shown on launcher_tests_zelf,
// four cases under the same main(): with each setting the same cases run,
// in the same order, once each, and the verdict is a clean shell's, when
// all pass and when one fails.
TEST(LauncherTestsMain, ItsVerdictIsTheSameWhateverGtestSettingsTheShellHolds) {
  TempDir dir;
  const std::vector<std::string> alle = {"ran: Zelf.Een", "ran: Zelf.Twee", "ran: Zelf.Drie", "ran: Zelf.Vier"};
  for (const TShellInstelling& rij : ShellInstellingen(dir.path().string())) {
    SCOPED_TRACE(rij.waarom);
    for (const char* faalt : {"", "Twee"}) {
      SCOPED_TRACE(*faalt ? "Zelf.Twee fails" : "all pass");
      Omgeving omgeving = rij.omgeving;
      if (*faalt) omgeving.emplace_back("BOEDIX_ZELF_FAALT", faalt);
      const TLauncherUitkomst uit = Draai({boedixLauncherTestsZelf()}, omgeving);
      EXPECT_EQ(uit.code, *faalt ? 1 : 0) << uit.uitvoer;
      EXPECT_EQ(Regels(uit.uitvoer, "ran: "), alle) << uit.uitvoer;
      EXPECT_EQ(Regels(uit.uitvoer, "child sees: "), std::vector<std::string>{}) << uit.uitvoer;
    }
  }
  // gtest leaves a runner's premature-exit file behind only where the
  // program ended early: these runs did not.
  EXPECT_FALSE(std::filesystem::exists(dir.file("voortijdig")));
}

// What main() sees that no judge outside can: where part of its cases ran,
// though none failed, the run fails, and the others are named. Here the
// program sets itself a shard after its start, where main() cannot take it
// away (gtest's listing and result leave those cases out alike).
TEST(LauncherTestsMain, ARunOfPartOfItsCasesIsAFailure) {
  const TLauncherUitkomst uit = Draai({boedixLauncherTestsZelf()}, {{"BOEDIX_ZELF_SHARD", "1"}});
  EXPECT_EQ(uit.code, 1) << uit.uitvoer;
  EXPECT_EQ(Regels(uit.uitvoer, "ran: "), (std::vector<std::string>{"ran: Zelf.Een", "ran: Zelf.Drie"})) << uit.uitvoer;
  EXPECT_EQ(Lijst(uit.uitvoer), (std::vector<std::string>{"Did not run: Zelf.Twee: gtest did not run it (notrun)",
                                                          "Did not run: Zelf.Vier: gtest did not run it (notrun)"}))
      << uit.uitvoer;
  EXPECT_NE(uit.uitvoer.find(" did not run every case it selected: counted as a failure"), std::string::npos)
      << uit.uitvoer;
}
