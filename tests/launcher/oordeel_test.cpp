// Every judge of a test run gives the same run the same verdict and names
// the same cases as not run, with the same reasons (one rule,
// tests/support/testoordeel.h): the test launcher, launcher_tests' judge
// (rechter.cpp), and launcher_tests' own main(), which sees the run from
// inside (launcher_proef_zelf: the sample program's cases under that
// main()), also seen from outside by the other two. Shown on the sample
// program's cases (launcher_proef.cpp), each alone and in every pair: how
// each ends alone is written out; a pair ends as its cases would together.
// (Its cases that depend on what the launcher gives, the tests' accounts
// and a command to run, are shown in the launcher's own tests.)
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/gtest_variabelen.h"
#include "tests/support/tempdir.h"
#include "tests/support/test_launcher.h"
#include "tests/support/wachttijd.h"

const char* boedixLauncherProef();
const char* boedixLauncherProefZelf();
const char* boedixLauncherTestsRechter();

namespace {

using Omgeving = std::vector<std::pair<std::string, std::string>>;

// How a case ends when it runs alone.
struct TAlleen {
  const char* naam;    // as gtest names it
  int code;            // the verdict's exit code; -1 for a signal
  int signaal;
  const char* reden;   // why it did not run; empty where it ran (passed or failed)
  const char* einde;   // where it ends the whole program: how, as every judge says it
};

// In the order gtest runs them.
const TAlleen kGevallen[] = {
    {"Proef.Slaagt", 0, 0, "", ""},
    {"Proef.Faalt", 1, 0, "", ""},
    {"Proef.SlaatOver", 77, 0, "needs <root> & \"the accounts\" second line", ""},
    {"Proef.SlaatOverZonderReden", 77, 0, "(no reason given)", ""},
    {"Proef.FaaltEnSlaatDanOver", 1, 0, "", ""},
    {"Proef.Crasht", -1, SIGABRT, "", "ended by signal 6 (Aborted)"},
    {"Proef.StoptMetNul", 1, 0, "", "ended early with status 0 (gtest's premature-exit file was left behind)"},
    {"Proef.StoptMetNulZonderOpruimen", 1, 0, "",
     "ended early with status 0 (gtest's premature-exit file was left behind)"},
    {"Proef.WordtGedood", -1, SIGKILL, "", "ended by signal 9 (Killed)"},
    {"Proef.DruktEenEigenOverslaanRegel", 0, 0, "", ""},
    {"Proef.DISABLED_Uitgeschakeld", 77, 0, "disabled (DISABLED_ in its name)", ""},
    {"Proef.LaatRijenOver", 77, 0, "rows that cannot run here: row b (needs root); row c (no ACLs)", ""},
    {"Proef.LaatEenRijOverNaEenFout", 1, 0, "", ""},
    {"Reeks/ProefP.Rij/0", 0, 0, "", ""},
    {"Reeks/ProefP.Rij/1", 77, 0, "row 1 cannot run here", ""},
};

// What every judge should say of a run.
struct TVerwacht {
  int code = 0;
  int signaal = 0;
  std::vector<std::string> lijst;  // the "Did not run" lines, whole
  bool vanBinnen = true;           // whether main() sees the run (no case ends the program)
};

// The verdict on the cases run together, from how each ends alone: the
// first that ends the program ends the run, and nothing is known of what
// ran; else a failure wins over a skip, and each case that did not run is
// named.
TVerwacht Samen(const std::vector<const TAlleen*>& samen) {
  TVerwacht v;
  for (const TAlleen* g : samen) {
    if (!*g->einde) continue;
    v.code = g->code;
    v.signaal = g->signaal;
    v.vanBinnen = false;
    for (const TAlleen* h : samen)
      v.lijst.push_back(std::string("Did not run: ") + h->naam + ": unknown whether it ran: the program " + g->einde +
                        ", and gtest wrote no result");
    return v;
  }
  for (const TAlleen* g : samen) {
    if (g->code == 1) v.code = 1;
    if (g->code == 77 && v.code == 0) v.code = 77;
    if (*g->reden) v.lijst.push_back(std::string("Did not run: ") + g->naam + ": " + g->reden);
  }
  return v;
}

// The blocks of "Did not run" lines in the output, in their order: main()'s,
// printed inside the program it judged, before those of a judge outside.
std::vector<std::vector<std::string>> Blokken(const std::string& uitvoer) {
  std::vector<std::vector<std::string>> blokken;
  bool inBlok = false;
  std::istringstream in(uitvoer);
  for (std::string regel; std::getline(in, regel);) {
    const bool lijstRegel = regel.rfind("Did not run: ", 0) == 0;
    if (lijstRegel && !inBlok) blokken.emplace_back();
    if (lijstRegel) blokken.back().push_back(regel);
    inBlok = lijstRegel;
  }
  return blokken;
}

// A judge on a command: the launcher, launcher_tests' judge, or none (the
// program judges itself).
struct TRechter {
  const char* naam;
  const char* (*rechter)();  // null: none
  bool zelf;                 // the program is launcher_proef_zelf, under launcher_tests' main()
};

const char* Launcher() { return boedixTestLauncher(); }

const TRechter kRechters[] = {
    {"the launcher", Launcher, false},
    {"launcher_tests' judge", boedixLauncherTestsRechter, false},
    {"launcher_tests' main()", nullptr, true},
    {"the launcher, on main()'s verdict", Launcher, true},
    {"launcher_tests' judge, on main()'s verdict", boedixLauncherTestsRechter, true},
};

// Exit code of timeout(1) where the command did not end in time.
constexpr int kTeLaat = 124;

// The judge's run, bounded: a judge that waits for ever fails the case.
TLauncherUitkomst Oordeel(const TRechter& r, const std::vector<std::string>& argumenten, const Omgeving& omgeving) {
  std::vector<std::string> woorden = {"/usr/bin/timeout", "-k", "5", std::to_string(kRuimeWachttijdMs / 1000)};
  if (r.rechter) woorden.push_back(r.rechter());
  woorden.push_back(r.zelf ? boedixLauncherProefZelf() : boedixLauncherProef());
  woorden.insert(woorden.end(), argumenten.begin(), argumenten.end());
  // As CTest starts them, without the run's list (or the launcher's user
  // database of an outer run).
  return DraaiEnVang(std::move(woorden),
                     {"BOEDIX_NIET_GEDRAAID", "NSS_WRAPPER_PASSWD", "NSS_WRAPPER_GROUP", "LD_PRELOAD",
                      "BOEDIX_TESTACCOUNTS_ONTBREKEN"},
                     omgeving);
}

// Each judge on the sample program's cases that 'filter' selects.
// 'alleRechters': also the launcher and the judge on main()'s own verdict
// (launcher_proef_zelf through them), where main() ends with the skipped
// entry's code.
// 'inElkeVolgorde': the lines may come in the order the cases ran (a
// shuffle the launcher passes on).
void ZieOordeel(const std::string& filter, const TVerwacht& v, bool alleRechters, const Omgeving& omgeving = {},
                const std::vector<std::string>& meer = {}, bool inElkeVolgorde = false) {
  std::vector<std::string> argumenten = {"--gtest_filter=" + filter};
  argumenten.insert(argumenten.end(), meer.begin(), meer.end());
  for (const TRechter& r : kRechters) {
    if (r.zelf && !v.vanBinnen && !r.rechter) continue;  // main() ends with the program
    if (!alleRechters && r.zelf && r.rechter) continue;
    SCOPED_TRACE(std::string(r.naam) + " on " + filter);
    const TLauncherUitkomst uit = Oordeel(r, argumenten, omgeving);
    if (uit.code == kTeLaat || (uit.signaal == SIGKILL && v.signaal != SIGKILL))
      ADD_FAILURE() << "it did not end within " << kRuimeWachttijdMs / 1000 << " s";
    EXPECT_EQ(uit.code, v.code) << uit.uitvoer;
    EXPECT_EQ(uit.signaal, v.signaal) << uit.uitvoer;
    // Once from each judge that saw the run.
    std::vector<std::vector<std::string>> blokken;
    if (!v.lijst.empty() && r.zelf && v.vanBinnen) blokken.push_back(v.lijst);
    if (!v.lijst.empty() && r.rechter) blokken.push_back(v.lijst);
    std::vector<std::vector<std::string>> gezien = Blokken(uit.uitvoer);
    if (inElkeVolgorde)
      for (auto* b : {&gezien, &blokken})
        for (std::vector<std::string>& blok : *b) std::sort(blok.begin(), blok.end());
    EXPECT_EQ(gezien, blokken) << uit.uitvoer;
  }
}

}  // namespace

TEST(EenOordeel, EachCaseAloneGetsTheSameVerdictFromEveryJudge) {
  for (const TAlleen& g : kGevallen) ZieOordeel(g.naam, Samen({&g}), true);
}

TEST(EenOordeel, EveryPairGetsTheSameVerdictFromEveryJudge) {
  for (std::size_t i = 0; i < std::size(kGevallen); ++i)
    for (std::size_t j = i + 1; j < std::size(kGevallen); ++j)
      ZieOordeel(std::string(kGevallen[i].naam) + ":" + kGevallen[j].naam, Samen({&kGevallen[i], &kGevallen[j]}),
                 false);
}

// What the run as a whole does, beside its cases.
TEST(EenOordeel, TheRunAsAWholeGetsTheSameVerdictFromEveryJudge) {
  struct Rij {
    const char* waarom;
    std::string filter;
    Omgeving omgeving;
    TVerwacht verwacht;
    std::vector<std::string> meer;  // more of gtest's flags
  };
  const Rij rijen[] = {
      {"a filter that selects no case", "Proef.BestaatNiet", {}, {1, 0, {}, true}, {}},
      {"a global set-up that skipped: gtest says completed, but none started",
       "Proef.Slaagt:Proef.DISABLED_Uitgeschakeld",
       {{"BOEDIX_PROEF_SET_UP_SLAAT_OVER", "1"}},
       {77,
        0,
        {"Did not run: Proef.Slaagt: gtest never started it (the program's global set-up skipped or failed)",
         "Did not run: Proef.DISABLED_Uitgeschakeld: disabled (DISABLED_ in its name)"},
        true},
       {}},
      {"a global set-up that skipped, and a case that failed before it would run", "Proef.Faalt",
       {{"BOEDIX_PROEF_SET_UP_SLAAT_OVER", "1"}},
       {77, 0, {"Did not run: Proef.Faalt: gtest never started it (the program's global set-up skipped or failed)"},
        true},
       {}},
      {"a global set-up that failed: a failure, and the cases gtest then skipped named",
       "Proef.Slaagt:Proef.SlaatOver",
       {{"BOEDIX_PROEF_SET_UP_FAALT", "1"}},
       {1, 0, {"Did not run: Proef.Slaagt: (no reason given)", "Did not run: Proef.SlaatOver: (no reason given)"}, true},
       {}},
      {"disabled cases run where asked for: then judged as they ran", "Proef.DISABLED_Uitgeschakeld", {},
       {0, 0, {}, true}, {"--gtest_also_run_disabled_tests"}},
      {"a case that ends the program beside a disabled case: neither is known to have run",
       "Proef.Crasht:Proef.DISABLED_Uitgeschakeld",
       {},
       {-1,
        SIGABRT,
        {"Did not run: Proef.Crasht: unknown whether it ran: the program ended by signal 6 (Aborted), and gtest "
         "wrote no result",
         "Did not run: Proef.DISABLED_Uitgeschakeld: unknown whether it ran: the program ended by signal 6 "
         "(Aborted), and gtest wrote no result"},
        false},
       {}},
  };
  for (const Rij& rij : rijen) {
    SCOPED_TRACE(rij.waarom);
    ZieOordeel(rij.filter, rij.verwacht, true, rij.omgeving, rij.meer);
  }
  // An end of launcher_proef's own (its main()), which the judges outside
  // see alike: the skipped entry's code, after gtest wrote a result that
  // holds a skip, but before gtest's own end, is an early end, no skip.
  ZieOordeel("Proef.SlaatOver",
             {1, 0, {"Did not run: Proef.SlaatOver: needs <root> & \"the accounts\" second line"}, false}, false,
             {{"BOEDIX_PROEF_STOPT_NA_UITSLAG", "1"}, {"BOEDIX_PROEF_EINDCODE", "77"}});
}

// gtest's settings in the shell, each of the list every judge holds to
// (tests/support/gtest_variabelen.h), by its class: those that choose the
// cases or how a failure ends, which every judge removes; the order and
// repeats, which the launcher passes on and launcher_tests' judges remove;
// what is printed and the files written for a runner, which every judge
// passes on. Under each, every judge gives the sample program's runs the
// verdict of a clean shell: a skip and a disabled case beside a pass, a
// failure among passes (no case after it left out, none ended by a trap or
// an exception), an exception out of a case (a failure, no crash), a crash
// beside a disabled case. (Under a shuffle the
// launcher names what did not run in the order it ran.)
TEST(EenOordeel, EveryGtestSettingInTheShellLeavesEveryJudgesVerdict) {
  TempDir dir;
  struct Instelling {
    const char* klasse;
    Omgeving omgeving;
    bool inElkeVolgorde = false;  // the launcher runs the cases in another order: its lines follow it
  };
  const Instelling instellingen[] = {
      {"a clean shell", {}},
      {"chooses the cases", {{"GTEST_FILTER", "-*"}}},
      {"chooses the cases", {{"TESTBRIDGE_TEST_ONLY", "Proef.Slaagt"}}},
      {"chooses the cases", {{"GTEST_TOTAL_SHARDS", "2"}, {"GTEST_SHARD_INDEX", "1"}}},
      {"chooses the cases", {{"TEST_TOTAL_SHARDS", "2"}, {"TEST_SHARD_INDEX", "0"}}},
      {"chooses the cases: a shard's status file gtest cannot write",
       {{"GTEST_SHARD_STATUS_FILE", "/nonexistent/shard"}, {"TEST_SHARD_STATUS_FILE", "/nonexistent/shard"}}},
      {"chooses the cases", {{"GTEST_ALSO_RUN_DISABLED_TESTS", "1"}}},
      {"chooses the cases", {{"GTEST_ALSO_RUN_DISABLED_TESTS", ""}}},
      {"chooses the cases", {{"GTEST_ALSO_RUN_DISABLED_TESTS", "no"}}},
      {"chooses the cases", {{"GTEST_FAIL_FAST", "1"}}},
      {"chooses the cases", {{"TESTBRIDGE_TEST_RUNNER_FAIL_FAST", "1"}}},
      {"chooses the cases", {{"GTEST_FLAGFILE", dir.file("vlaggen")}}},
      {"how a failure ends", {{"GTEST_BREAK_ON_FAILURE", "1"}}},
      {"how a failure ends", {{"GTEST_THROW_ON_FAILURE", "1"}}},
      {"how a failure ends", {{"GTEST_CATCH_EXCEPTIONS", "0"}}},
      {"how a failure ends", {{"GTEST_DEATH_TEST_STYLE", "fast"}, {"GTEST_DEATH_TEST_USE_FORK", "1"}}},
      {"how a failure ends", {{"GTEST_STREAM_RESULT_TO", "localhost:1"}}},
      {"the order and repeats", {{"GTEST_SHUFFLE", "1"}, {"GTEST_RANDOM_SEED", "7"}}, true},
      {"the order and repeats", {{"GTEST_REPEAT", "2"}, {"GTEST_RECREATE_ENVIRONMENTS_WHEN_REPEATING", "1"}}},
      {"the order and repeats: no time", {{"GTEST_REPEAT", "0"}}},
      {"the order and repeats: for ever", {{"GTEST_REPEAT", "-1"}}},
      {"only printed", {{"GTEST_COLOR", "yes"}, {"GTEST_BRIEF", "1"}, {"GTEST_PRINT_TIME", "0"}}},
      {"only printed",
       {{"GTEST_PRINT_UTF8", "0"}, {"GTEST_STACK_TRACE_DEPTH", "0"}, {"GTEST_INSTALL_FAILURE_SIGNAL_HANDLER", "1"}}},
      {"files for a runner", {{"GTEST_OUTPUT", "xml:" + dir.file("elders.xml")}}},
      {"files for a runner", {{"XML_OUTPUT_FILE", dir.file("elders2.xml")}}},

      {"files for a runner", {{"TEST_PREMATURE_EXIT_FILE", dir.file("voortijdig")}}},
  };
  // Every name of the list has its row.
  std::vector<std::string> namen(std::begin(kGtestKeuze), std::end(kGtestKeuze));
  namen.insert(namen.end(), std::begin(kGtestFaalwijze), std::end(kGtestFaalwijze));
  namen.insert(namen.end(), std::begin(kGtestVolgorde), std::end(kGtestVolgorde));
  namen.insert(namen.end(), std::begin(kGtestWeergave), std::end(kGtestWeergave));
  namen.insert(namen.end(), std::begin(kGtestBestanden), std::end(kGtestBestanden));
  for (const std::string& naam : namen) {
    bool gezien = false;
    for (const Instelling& i : instellingen)
      for (const auto& [n, w] : i.omgeving) gezien = gezien || n == naam;
    EXPECT_TRUE(gezien) << naam << " has no row";
  }
  // (A case of its own, left out of the pairs above: an exception gtest
  // catches as the case's failure.)
  static const TAlleen gooit = {"Proef.Gooit", 1, 0, "", ""};
  const auto geval = [](const char* naam) -> const TAlleen* {
    for (const TAlleen& g : kGevallen)
      if (std::string(g.naam) == naam) return &g;
    return &gooit;
  };
  const std::vector<std::vector<const char*>> runs = {
      {"Proef.Slaagt", "Proef.SlaatOver", "Proef.DISABLED_Uitgeschakeld"},
      {"Proef.Slaagt", "Proef.Faalt", "Proef.DruktEenEigenOverslaanRegel"},
      {"Proef.Slaagt", "Proef.Gooit"},
      {"Proef.Crasht", "Proef.DISABLED_Uitgeschakeld"},
  };
  for (const Instelling& i : instellingen) {
    SCOPED_TRACE(std::string(i.klasse) + ": " + (i.omgeving.empty() ? "" : i.omgeving.front().first + "=" +
                                                                              i.omgeving.front().second));
    for (const auto& run : runs) {
      std::vector<const TAlleen*> samen;
      std::string filter;
      for (const char* naam : run) {
        samen.push_back(geval(naam));
        filter += (filter.empty() ? "" : ":") + std::string(naam);
      }
      ZieOordeel(filter, Samen(samen), false, i.omgeving, {}, i.inElkeVolgorde);
    }
  }
}
