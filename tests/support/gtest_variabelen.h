#pragma once
// The environment variables GoogleTest (1.12) reads: a shell that exported
// one while debugging a test would otherwise change which cases run, how
// often, in which order, and what a run writes. The one list of them:
//   - cmake/testsuites.cmake clears all of them before it reads a program's
//     suites (it reads every quoted name on a line of its own below), so the
//     CTest entries are the same whatever the shell holds;
//   - the test launcher (tests/support/test_launcher.cpp) clears the first
//     group for every entry, whose command line names its cases;
//   - launcher_tests starts itself again without the first two groups
//     (tests/launcher/launcher_tests_main.cpp), and its judge runs it
//     without them (tests/launcher/rechter.cpp);
//   - every test program clears all of them once gtest has read them
//     (tests/support/kinderen_zonder_gtest.cpp), so that no child a test
//     starts (a test program, the program, a shell) takes them over.
#include <cstdlib>
#include <cstring>

// Which cases run: a filter, a shard (gtest's own and Bazel's), a listing.
inline constexpr const char* kGtestKeuze[] = {
    "GTEST_FILTER",
    "TESTBRIDGE_TEST_ONLY",
    "GTEST_TOTAL_SHARDS",
    "GTEST_SHARD_INDEX",
    "TEST_TOTAL_SHARDS",
    "TEST_SHARD_INDEX",
    "GTEST_LIST_TESTS",
};

// How the run goes: disabled cases too, the order, repeats, stopping at the
// first failure, flags from a file.
inline constexpr const char* kGtestVerloop[] = {
    "GTEST_ALSO_RUN_DISABLED_TESTS",
    "GTEST_SHUFFLE",
    "GTEST_RANDOM_SEED",
    "GTEST_REPEAT",
    "GTEST_RECREATE_ENVIRONMENTS_WHEN_REPEATING",
    "GTEST_FAIL_FAST",
    "TESTBRIDGE_TEST_RUNNER_FAIL_FAST",
    "GTEST_FLAGFILE",
};

// What it writes and where, and how it meets a failure: the result file,
// the shard status file, the premature-exit file a runner watches.
inline constexpr const char* kGtestMelding[] = {
    "GTEST_COLOR",
    "GTEST_BRIEF",
    "GTEST_OUTPUT",
    "XML_OUTPUT_FILE",
    "GTEST_PRINT_TIME",
    "GTEST_PRINT_UTF8",
    "GTEST_STREAM_RESULT_TO",
    "GTEST_SHARD_STATUS_FILE",
    "TEST_SHARD_STATUS_FILE",
    "TEST_PREMATURE_EXIT_FILE",
    "GTEST_BREAK_ON_FAILURE",
    "GTEST_THROW_ON_FAILURE",
    "GTEST_CATCH_EXCEPTIONS",
    "GTEST_DEATH_TEST_STYLE",
    "GTEST_DEATH_TEST_USE_FORK",
    "GTEST_STACK_TRACE_DEPTH",
    "GTEST_INSTALL_FAILURE_SIGNAL_HANDLER",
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
  return in(kGtestKeuze) || in(kGtestVerloop) || in(kGtestMelding);
}

// Clears the names of a group from this process's environment.
template <std::size_t N>
inline void WisGtestVariabelen(const char* const (&namen)[N]) {
  for (const char* naam : namen) ::unsetenv(naam);
}
