// The judge of the test launcher's own tests (launcher_tests):
//   launcher_tests_rechter <test program> [argument...]
// CTest runs launcher_tests through it, and so can anyone by hand.
//
// Why a judge of its own: launcher_tests cannot be judged by the launcher
// it tests (a fault there that passed a failure would pass its own test's
// failure too), nor by its own main(): a case that ends the process (exit
// or _exit with 0, a signal, another thread that ends it) ends main()'s
// count with it, and the process's 0 would be a pass. So this small
// program judges from outside the process that runs the cases. It reads
// gtest's result with the one reader of every judge
// (tests/support/gtestuitslag.h) and judges by the one rule of every judge
// of a test run (tests/support/testoordeel.h), which the launcher and
// launcher_tests' main() hold to as well: the same run gets the same
// verdict and the same lines from each. Its rules and the reader are tested
// in launcher_tests (rechter_test.cpp, oordeel_test.cpp,
// gtestuitslag_test.cpp); what that run of launcher_tests prints still
// meets CTest's own check for gtest's failure line, which no fault of the
// reader or of this judge can hide, since the program's output goes
// straight to CTest.
//
// The program runs without gtest's settings of the shell that choose which
// cases run or how (tests/support/gtest_variabelen.h), its output passing
// through untouched, and writes its result where this judge asks
// (--gtest_output=xml, last). Where that result is not whole, the cases its
// command line selects are learnt from gtest's listing (--gtest_list_tests).
// The run
//   - passes where every case it selected ran and passed and it ended with 0;
//   - is skipped (the code of a skipped entry) where some cases skipped or
//     were disabled, none failed and every other one ran;
//   - fails otherwise: a case failed, a case gtest did not run, no case
//     selected, an end by a signal or with a code of its own (that of a
//     skipped entry where nothing skipped among them), an early end (gtest's
//     premature-exit file left behind), a result that is not whole.
// Every case that did not run, also where the run failed, is listed at the
// end as
//   Did not run: Suite.Case: <reason>
// and added to the file BOEDIX_NIET_GEDRAAID names, if any (./test.sh); the
// program itself does not get that file, so that nothing is listed twice.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/gtest_variabelen.h"
#include "tests/support/gtestuitslag.h"
#include "tests/support/testoordeel.h"

namespace {

// Runs the program; 'stil': its output to /dev/null. 'omgeving' is set in
// the child only ("" clears). waitpid's status, or -1 with errno where it
// could not start.
int Draai(std::vector<std::string> woorden, bool stil, const std::map<std::string, std::string>& omgeving,
          int& startFout) {
  std::vector<char*> argv;
  for (std::string& w : woorden) argv.push_back(w.data());
  argv.push_back(nullptr);
  int start[2];
  if (::pipe2(start, O_CLOEXEC) != 0) {
    startFout = errno;
    return -1;
  }
  const pid_t kind = ::fork();
  if (kind < 0) {
    startFout = errno;
    return -1;
  }
  if (kind == 0) {
    if (stil) {
      const int leeg = ::open("/dev/null", O_RDWR | O_CLOEXEC);
      ::dup2(leeg, STDOUT_FILENO);
      ::dup2(leeg, STDERR_FILENO);
    }
    for (const auto& [naam, waarde] : omgeving)
      waarde.empty() ? ::unsetenv(naam.c_str()) : ::setenv(naam.c_str(), waarde.c_str(), 1);
    ::execvp(argv[0], argv.data());
    const int fout = errno;
    (void)!::write(start[1], &fout, sizeof fout);
    ::_exit(127);
  }
  ::close(start[1]);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {}
  startFout = 0;
  if (::read(start[0], &startFout, sizeof startFout) != sizeof startFout) startFout = 0;
  ::close(start[0]);
  return startFout != 0 ? -1 : status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <test program> [argument...]\n", argv[0]);
    return 2;
  }
  const std::string programma = argv[1];
  // Which cases run and how is the command line's alone, as for every
  // judge (gtest_variabelen.h); launcher_tests' cases look at which cases
  // ran, once each and in order, so a repeat or a shuffle goes too.
  GtestZonderKeuzeVanDeShell(false);
  // Its folder: in TMPDIR, else (a TMPDIR that is gone or closed to it) in
  // /tmp.
  std::error_code ec;
  std::string map;
  for (std::filesystem::path waar : {std::filesystem::temp_directory_path(ec), std::filesystem::path("/tmp")}) {
    map = (waar / "boedix-rechter-XXXXXX").string();
    if (!waar.empty() && ::mkdtemp(map.data())) break;
    map.clear();
  }
  if (map.empty()) {
    std::fprintf(stderr, "%s: no folder of its own could be made in TMPDIR or /tmp: %s\n", argv[0],
                 std::strerror(errno));
    return 1;
  }
  const std::string lijstPad = map + "/lijst.xml", uitslagPad = map + "/uitslag.xml", voortijdig = map + "/voortijdig";
  const std::vector<std::string> opdracht(argv + 1, argv + argc);

  std::vector<std::string> woorden = opdracht;
  woorden.push_back("--gtest_output=xml:" + uitslagPad);
  std::fflush(stdout);
  TOordeelAfloop afloop;
  const int status =
      Draai(woorden, false, {{"TEST_PREMATURE_EXIT_FILE", voortijdig}, {"BOEDIX_NIET_GEDRAAID", ""}}, afloop.startFout);
  if (afloop.startFout == 0) {
    afloop.signaal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    afloop.code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    afloop.vroeg = ::access(voortijdig.c_str(), F_OK) == 0;
  }
  const TOordeelUitslag uitslag = LeesGtestUitslag(uitslagPad);
  // Where the result says nothing of what ran, the cases the command line
  // selects, as gtest lists them.
  std::vector<std::string> geselecteerd;
  if (!uitslag.heel && afloop.startFout == 0) {
    woorden = opdracht;
    woorden.push_back("--gtest_list_tests");
    woorden.push_back("--gtest_output=xml:" + lijstPad);
    int fout = 0;
    const int lijstStatus =
        Draai(woorden, true, {{"TEST_PREMATURE_EXIT_FILE", ""}, {"BOEDIX_NIET_GEDRAAID", ""}}, fout);
    geselecteerd = GeselecteerdeNamen(fout == 0 && WIFEXITED(lijstStatus) && WEXITSTATUS(lijstStatus) == 0,
                                      LeesGtestUitslag(lijstPad));
  }
  const TOordeel oordeel = Beoordeel(afloop, uitslag, geselecteerd, EntryNaam(opdracht));
  std::filesystem::remove_all(map, ec);

  MeldNietGedraaid(oordeel);
  return EindigMetOordeel(oordeel, argv[0], programma);
}
