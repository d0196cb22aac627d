// A small gtest program for the test launcher's own tests
// (test_launcher_test.cpp), and for those of the judges of a test run
// (rechter_test.cpp, oordeel_test.cpp): each case does what its name says,
// the tests pick the cases with --gtest_filter, and a few variables set how
// the program as a whole ends. Its cases are built twice: with a plain
// main() of their own (launcher_proef_main.cpp) as launcher_proef, and under
// launcher_tests' main(), which judges the run itself, as
// launcher_proef_zelf. Built for those tests only; no entry of the suite
// runs them. As every test program, they start their children without
// gtest's settings (tests/support/kinderen_zonder_gtest.cpp).
//   BOEDIX_PROEF_EINDCODE          main() ends with this code, whatever ran
//                                  (launcher_proef only)
//   BOEDIX_PROEF_STOPT_NA_UITSLAG  the program ends right after gtest wrote
//                                  its result, before gtest's own end: with
//                                  BOEDIX_PROEF_EINDCODE, else 0
//                                  (launcher_proef only)
//   BOEDIX_PROEF_SET_UP_SLAAT_OVER the global set-up skips
//   BOEDIX_PROEF_SET_UP_FAALT      the global set-up fails
//   BOEDIX_PROEF_OPDRACHT          what Proef.DraaitOpdracht runs (sh)
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tests/support/overgeslagenrijen.h"

TEST(Proef, Slaagt) { SUCCEED(); }

TEST(Proef, Faalt) { ADD_FAILURE() << "as asked"; }

TEST(Proef, SlaatOver) { GTEST_SKIP() << "needs <root> & \"the accounts\"\nsecond line"; }

TEST(Proef, SlaatOverZonderReden) { GTEST_SKIP(); }

TEST(Proef, FaaltEnSlaatDanOver) {
  ADD_FAILURE() << "first a failure";
  GTEST_SKIP() << "then a skip";
}

// A crash as a failed assert() makes it (and one that a sanitizer's
// runtime lets through).
TEST(Proef, Crasht) { std::abort(); }

TEST(Proef, StoptMetNul) { std::exit(0); }

TEST(Proef, StoptMetNulZonderOpruimen) { ::_exit(0); }

// Killed, as by the system when memory runs out.
TEST(Proef, WordtGedood) { ::raise(SIGKILL); }

TEST(Proef, DruktEenEigenOverslaanRegel) {
  std::printf("[  SKIPPED ] Nep.Rij: needs root\n");
  std::fflush(stdout);
}

TEST(Proef, DISABLED_Uitgeschakeld) {}

// A table whose second and third rows cannot run here (as a rights test's
// rows without root): the case says so, with each row and its reason.
TEST(Proef, LaatRijenOver) {
  TOvergeslagenRijen overgeslagen;
  for (const char* rij : {"a", "b", "c"}) {
    if (*rij != 'a') {
      overgeslagen.Rij(std::string("row ") + rij, *rij == 'b' ? "needs root" : "no ACLs");
      continue;
    }
    SUCCEED();
  }
}

// The same after a row failed: a failure.
TEST(Proef, LaatEenRijOverNaEenFout) {
  TOvergeslagenRijen overgeslagen;
  ADD_FAILURE() << "the first row failed";
  overgeslagen.Rij("row b", "needs root");
}

// An exception out of the case: gtest catches it as the case's failure.
TEST(Proef, Gooit) { throw std::runtime_error("as asked"); }

// Skips with the launcher's reason where the accounts are missing; else
// names the database it was given.
TEST(Proef, NoemtDeAccounts) {
  if (const char* ontbreken = std::getenv("BOEDIX_TESTACCOUNTS_ONTBREKEN")) GTEST_SKIP() << ontbreken;
  const char* passwd = std::getenv("NSS_WRAPPER_PASSWD");
  ASSERT_NE(passwd, nullptr);
  std::printf("database: %s\n", passwd);
}

TEST(Proef, DraaitOpdracht) {
  const char* opdracht = std::getenv("BOEDIX_PROEF_OPDRACHT");
  ASSERT_NE(opdracht, nullptr);
  std::fflush(stdout);
  EXPECT_EQ(std::system(opdracht), 0);
}

// A folder made in TMPDIR and opened to all, in which another account
// (61003, no name needed) makes a file: as a rights test does with the
// tests' accounts. Root only.
TEST(Proef, EenAnderSchrijftInEenMapVanDeTest) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can be another account";
  const char* t = std::getenv("TMPDIR");
  std::string map = std::string(t && *t ? t : "/tmp") + "/boedix-proef-XXXXXX";
  ASSERT_NE(::mkdtemp(map.data()), nullptr) << map;
  ASSERT_EQ(::chmod(map.c_str(), 0777), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    const gid_t g = 61003;
    if (::setgroups(1, &g) != 0 || ::setgid(61003) != 0 || ::setuid(61003) != 0) ::_exit(2);
    std::FILE* f = std::fopen((map + "/van-een-ander").c_str(), "w");
    ::_exit(f && std::fclose(f) == 0 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "in " << map;
  std::remove((map + "/van-een-ander").c_str());
  ::rmdir(map.c_str());
}

class ProefP : public ::testing::TestWithParam<int> {};
TEST_P(ProefP, Rij) {
  if (GetParam() == 1) GTEST_SKIP() << "row 1 cannot run here";
}
INSTANTIATE_TEST_SUITE_P(Reeks, ProefP, ::testing::Values(0, 1));

namespace {

class SetUpSlaatOver : public ::testing::Environment {
  void SetUp() override { GTEST_SKIP() << "the global set-up skipped"; }
};

class SetUpFaalt : public ::testing::Environment {
  void SetUp() override { FAIL() << "the global set-up failed"; }
};

// Before either main() runs: a crash leaves no core file behind, and the
// global set-up is there where asked for.
const bool gKlaar = [] {
  const rlimit geen{0, 0};
  ::setrlimit(RLIMIT_CORE, &geen);
  if (std::getenv("BOEDIX_PROEF_SET_UP_SLAAT_OVER")) ::testing::AddGlobalTestEnvironment(new SetUpSlaatOver);
  if (std::getenv("BOEDIX_PROEF_SET_UP_FAALT")) ::testing::AddGlobalTestEnvironment(new SetUpFaalt);
  return true;
}();

}  // namespace
