#pragma once
// The environment variables GoogleTest (1.12) reads, each flag FOO as
// GTEST_FOO and a few of other runners' names: a shell that exported one
// while debugging a test would otherwise change which cases run, how
// often, in which order, how a failure ends, and what a run writes. The one
// list of them, by what they change:
//   - cmake/testsuites.cmake clears all of them before it reads a program's
//     suites (it reads every quoted name on a line of its own below), so the
//     CTest entries are the same whatever the shell holds;
//   - every judge of a test run (the test launcher,
//     tests/support/test_launcher.cpp; launcher_tests' judge,
//     tests/launcher/rechter.cpp; launcher_tests' own main(),
//     tests/launcher/launcher_tests_main.cpp) runs the program without those
//     that change which cases run or how a case's failure ends
//     (GtestZonderKeuzeVanDeShell() below), so that its command line alone
//     chooses the cases and every judge gives the run one verdict; the
//     order and repeats the launcher passes on, launcher_tests' two judges
//     remove, and either way the verdict is the same;
//   - every test program clears all of them once gtest has read them
//     (tests/support/kinderen_zonder_gtest.cpp), so that no child a test
//     starts (a test program, the program, a shell) takes them over.
// (gtest reads --gtest_list_tests, --gtest_show_internal_stack_frames and
// its death tests' own flag from the command line only.)
#include <cerrno>
#include <cstdlib>
#include <cstring>

// Which cases run: a filter (gtest's and Bazel's), a shard (gtest's and
// Bazel's names) and the file in which gtest tells a sharding runner it
// shards (one it cannot write ends the program), disabled cases too, the
// cases after the first failure left out, flags from a file (which may hold
// a filter). Removed by every judge.
inline constexpr const char* kGtestKeuze[] = {
    "GTEST_FILTER",
    "TESTBRIDGE_TEST_ONLY",
    "GTEST_TOTAL_SHARDS",
    "GTEST_SHARD_INDEX",
    "TEST_TOTAL_SHARDS",
    "TEST_SHARD_INDEX",
    "GTEST_SHARD_STATUS_FILE",
    "TEST_SHARD_STATUS_FILE",
    "GTEST_ALSO_RUN_DISABLED_TESTS",
    "GTEST_FAIL_FAST",
    "TESTBRIDGE_TEST_RUNNER_FAIL_FAST",
    "GTEST_FLAGFILE",
};

// How a case's failure ends, or the whole run: a trap for a debugger, an
// exception thrown out of the case, an exception not caught (a crash), a
// death test run otherwise, the results streamed to a listener (where none
// listens, gtest aborts the program). Each can make a case end the whole
// program, and with it every other case's result. Removed by every judge.
inline constexpr const char* kGtestFaalwijze[] = {
    "GTEST_BREAK_ON_FAILURE",
    "GTEST_THROW_ON_FAILURE",
    "GTEST_CATCH_EXCEPTIONS",
    "GTEST_DEATH_TEST_STYLE",
    "GTEST_DEATH_TEST_USE_FORK",
    "GTEST_STREAM_RESULT_TO",
};

// The order and how often: every case of this project stands alone and
// holds under them, so they change no verdict. The launcher passes them on
// to the entries, to hunt a case that depends on what ran before it (a
// GTEST_REPEAT that would run the cases no time, or without end, excepted:
// that it removes); launcher_tests' judges remove them, as their own cases
// look at which cases ran, once each, in order.
inline constexpr const char* kGtestVolgorde[] = {
    "GTEST_SHUFFLE",
    "GTEST_RANDOM_SEED",
    "GTEST_REPEAT",
    "GTEST_RECREATE_ENVIRONMENTS_WHEN_REPEATING",
};

// What it prints: only the printed lines change. Passed on by every judge, which reads gtest's result file, not
// the printed lines.
inline constexpr const char* kGtestWeergave[] = {
    "GTEST_COLOR",
    "GTEST_BRIEF",
    "GTEST_PRINT_TIME",
    "GTEST_PRINT_UTF8",
    "GTEST_STACK_TRACE_DEPTH",
    "GTEST_INSTALL_FAILURE_SIGNAL_HANDLER",
};

// The files it writes for a runner: the result file, the premature-exit
// file. Passed on by every judge; a judge that
// reads the run names its own result file last on the command line (gtest
// takes the last) and its own premature-exit file.
inline constexpr const char* kGtestBestanden[] = {
    "GTEST_OUTPUT",
    "XML_OUTPUT_FILE",
    "TEST_PREMATURE_EXIT_FILE",
};

// Whether an environment line ("NAME=value") sets one of them.
inline bool IsGtestVariabele(const char* regel) {
  auto in = [regel](const auto& namen) {
    for (const char* naam : namen) {
      const std::size_t n = std::strlen(naam);
      if (std::strncmp(regel, naam, n) == 0 && regel[n] == '=') return true;
    }
    return false;
  };
  return in(kGtestKeuze) || in(kGtestFaalwijze) || in(kGtestVolgorde) || in(kGtestWeergave) ||
         in(kGtestBestanden);
}

// Clears the names of a group from this process's environment.
template <std::size_t N>
inline void WisGtestVariabelen(const char* const (&namen)[N]) {
  for (const char* naam : namen) ::unsetenv(naam);
}

// Whether a GTEST_REPEAT makes gtest run the cases at least once and to an
// end: a whole number below 1 runs them no time (0) or for ever. gtest
// takes anything else that is no whole number as 1.
inline bool HerhalingMetEinde(const char* waarde) {
  if (!waarde) return true;
  errno = 0;
  char* eind = nullptr;
  const long n = std::strtol(waarde, &eind, 10);
  const bool getal = eind != waarde && *eind == '\0' && errno == 0 && n >= -2147483648L && n <= 2147483647L;
  return !getal || n >= 1;
}

// What every judge does with gtest's settings of the shell before it starts
// the program: removes those that choose the cases or how a failure ends,
// and a repeat without an end; 'volgordeDoor': passes on the order and
// repeats (the launcher), else removes them too; the rest it passes on.
// True where it removed any.
inline bool GtestZonderKeuzeVanDeShell(bool volgordeDoor) {
  bool gewist = false;
  auto wis = [&gewist](const char* naam) {
    if (!std::getenv(naam)) return;
    ::unsetenv(naam);
    gewist = true;
  };
  for (const char* naam : kGtestKeuze) wis(naam);
  for (const char* naam : kGtestFaalwijze) wis(naam);
  if (!HerhalingMetEinde(std::getenv("GTEST_REPEAT"))) wis("GTEST_REPEAT");
  if (!volgordeDoor)
    for (const char* naam : kGtestVolgorde) wis(naam);
  return gewist;
}
