// Whatever TMPDIR the tests are run with (a tmpfs mounted noexec, as many
// hardened servers and CI runners mount /tmp; a folder of root's the
// accounts may pass through but not write in; a long path), the tests' own
// accounts make their folders in their temporary folder and start the
// build's programs, or their tests skip naming the folder or mount that
// keeps them out; and what a run killed in the middle left in TMPDIR is
// gone after the next run. Shown on steps of this program's own (a suite no
// entry runs), run through the launcher as CTest runs them.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/als_gebruiker.h"
#include "tests/support/as_other_user.h"
#include "tests/support/reachable_program.h"
#include "tests/support/rootmacht.h"
#include "tests/support/tempdir.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_launcher.h"
#include "tests/support/testfiles.h"
#include "tests/support/wachttijd.h"

namespace {

namespace fs = std::filesystem;

const char* const kSchrijven = "DISABLED_TmpdirForTheAccountsSteps.TheyMakeTheirFoldersInTheirTemporaryFolder";
const char* const kStarten = "DISABLED_TmpdirForTheAccountsSteps.TheyStartTheBuildsProgramsAndOnesTheyCannotReach";
const char* const kWachten = "DISABLED_TmpdirForTheAccountsSteps.MakesItsFoldersAndWaits";

std::string DitProgramma() { return fs::read_symlink("/proc/self/exe").string(); }

// The cases 'filter' of this program as CTest runs them: through the
// launcher, started by 'voor'.
TLauncherUitkomst DraaiViaLauncher(const std::string& filter,
                                   const std::vector<std::pair<std::string, std::string>>& omgeving,
                                   const std::vector<std::string>& voor = {}) {
  return StartViaLauncher({DitProgramma(), "--gtest_filter=" + filter, "--gtest_also_run_disabled_tests"}, omgeving, voor);
}

// How the launcher, run as 'wie', ends without arguments: "ended with 2"
// (its usage), else what kept it from running.
std::string StartAls(const TGebruiker& wie, const std::string& programma) {
  const TKindUitkomst kind = AlsGebruiker(wie, [&]() -> std::string {
    const pid_t p = ::fork();
    if (p < 0) return "no fork";
    if (p == 0) {
      const int leeg = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      ::dup2(leeg, STDOUT_FILENO);
      ::dup2(leeg, STDERR_FILENO);
      ::execl(programma.c_str(), programma.c_str(), static_cast<char*>(nullptr));
      ::_exit(120 + errno % 8);
    }
    int status = 0;
    ::waitpid(p, &status, 0);
    if (!WIFEXITED(status)) return "ended by a signal";
    return WEXITSTATUS(status) >= 120 ? "could not be started (" + std::to_string(WEXITSTATUS(status)) + ")"
                                      : "ended with " + std::to_string(WEXITSTATUS(status));
  });
  return kind.tekst;
}

// The names in 'map' (empty where it holds nothing or is gone).
std::vector<std::string> NamenIn(const fs::path& map) {
  std::vector<std::string> namen;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(map, ec)) namen.push_back(e.path().filename().string());
  return namen;
}

// Whether 'voor' can start a program here (true in its place).
bool KanHierStarten(std::vector<std::string> voor) {
  voor.push_back("/bin/true");
  return DraaiEnVang(voor, {}, {}).code == 0;
}

// 'woorden' started in a process group of its own (as CTest starts an
// entry, which a timeout then kills as a whole), its output into 'uitvoer'.
pid_t StartInEigenGroep(std::vector<std::string> woorden, const std::vector<std::pair<std::string, std::string>>& omgeving,
                        const std::string& uitvoer) {
  std::vector<char*> argv;
  for (std::string& w : woorden) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t kind = ::fork();
  if (kind != 0) return kind;
  ::setpgid(0, 0);
  const int uit = ::open(uitvoer.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ::dup2(uit, STDOUT_FILENO);
  ::dup2(uit, STDERR_FILENO);
  for (const char* naam : {"NSS_WRAPPER_PASSWD", "NSS_WRAPPER_GROUP", "LD_PRELOAD", "BOEDIX_TESTACCOUNTS_ONTBREKEN",
                           "BOEDIX_NIET_GEDRAAID", "TEST_PREMATURE_EXIT_FILE", "GTEST_OUTPUT"})
    ::unsetenv(naam);
  for (const auto& [naam, waarde] : omgeving) ::setenv(naam.c_str(), waarde.c_str(), 1);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

// As one of the accounts: a folder of its own in its temporary folder, as
// the program makes one for a settings file it writes (and a send area's
// status file). "made", else what kept it from it.
std::string MaakMapInTijdelijkeMap() {
  std::error_code ec;
  const fs::path tijdelijk = fs::temp_directory_path(ec);
  std::string map = (tijdelijk / "boedix-ini-XXXXXX").string();
  if (!::mkdtemp(map.data())) return "no folder in " + tijdelijk.string() + ": " + std::strerror(errno);
  testfiles::schrijf(map + "/TVM.INI", "[TVM]\n");
  const bool geschreven = testfiles::lees(map + "/TVM.INI") == "[TVM]\n";
  fs::remove_all(map, ec);
  return geschreven ? "made" : "nothing written in " + map;
}

// Run through the launcher by the tests below: each of two accounts makes
// a folder in its temporary folder; and so does a child that becomes one
// of them with a TMPDIR of root's (a folder of the test's, as a step
// started again gets), once it took one it may write in.
TEST(DISABLED_TmpdirForTheAccountsSteps, TheyMakeTheirFoldersInTheirTemporaryFolder) {
  if (!CanRunAsAnotherUser()) GTEST_SKIP() << WhyNotAsAnotherUser();
  for (const TGebruiker& wie : {testaccounts::kGebruiker, testaccounts::kBuiten})
    EXPECT_EQ(AlsGebruiker(wie, MaakMapInTijdelijkeMap).tekst, "made") << "as " << wie.uid;
  TempDir vanRoot;
  const TmpdirBinnen binnen(vanRoot);
  const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [] {
    TmpdirVoorDezeGebruiker();
    return MaakMapInTijdelijkeMap();
  });
  EXPECT_EQ(kind.tekst, "made") << "with a TMPDIR of root's";
}

// Run through the launcher by the tests below: programs (the build's
// launcher, and copies of it) each started as an account from where
// ProgrammaVoorAccounts has it: where it lies, or a copy. Whether a program
// in a folder open to all is started where it lies depends on its file
// system: BOEDIX_PROEF_OPEN_IN_PLAATS is "ja" where it is to be, "nee"
// where it is to be copied (no program may run there).
TEST(DISABLED_TmpdirForTheAccountsSteps, TheyStartTheBuildsProgramsAndOnesTheyCannotReach) {
  if (!CanRunAsAnotherUser()) GTEST_SKIP() << WhyNotAsAnotherUser();
  TempDir open, dicht;
  ASSERT_EQ(::chmod(open.path().c_str(), 0755), 0);
  const char* inPlaats = std::getenv("BOEDIX_PROEF_OPEN_IN_PLAATS");
  const int openInPlaats = !inPlaats || !*inPlaats ? -1 : std::string(inPlaats) == "ja";
  struct Programma {
    const char* waarom;
    std::string pad;
    int modus;         // of the copy made for the row; 0: the build's own
    int naastModus;    // of a file it reads beside it; 0: none
    int mapModus;      // of a folder of its own made for it; 0: none
    int waarInPlaats;  // 1: started where it lies, 0: from a copy, -1: either
  };
  const Programma programmas[] = {
      {"the build's launcher", boedixTestLauncher(), 0, 0, 0, -1},
      {"in a folder open to all", open.file("open"), 0755, 0, 0, openInPlaats},
      {"in a folder only root may enter", dicht.file("dicht"), 0755, 0, 0, 0},
      {"in a folder open to all, but others may change it", open.file("gedeeld"), 0775, 0, 0, 0},
      {"in a folder open to all, but only its owner may run it", open.file("eigen"), 0744, 0, 0, 0},
      {"in a folder open to all, but only its owner may read the file beside it", open.file("naast/prog"), 0755,
       0600, 0755, 0},
      {"in a folder others may change", open.file("gedeeldemap/prog"), 0755, 0, 0775, 0},
  };
  for (const Programma& p : programmas) {
    SCOPED_TRACE(p.waarom);
    std::vector<std::string> ernaast;
    if (p.modus != 0) {
      if (p.mapModus != 0) {
        const fs::path map = fs::path(p.pad).parent_path();
        fs::create_directory(map);
        ASSERT_EQ(::chmod(map.c_str(), static_cast<mode_t>(p.mapModus)), 0);
      }
      fs::copy_file(boedixTestLauncher(), p.pad);
      ASSERT_EQ(::chmod(p.pad.c_str(), static_cast<mode_t>(p.modus)), 0);
    }
    if (p.naastModus != 0) {
      const std::string naast = (fs::path(p.pad).parent_path() / "Leesmij.txt").string();
      testfiles::schrijf(naast, "lees mij");
      ASSERT_EQ(::chmod(naast.c_str(), static_cast<mode_t>(p.naastModus)), 0);
      ernaast.push_back("Leesmij.txt");
    }
    const TProgrammaVoorAccounts start = ProgrammaVoorAccounts(p.pad, ernaast);
    if (start.pad.empty()) GTEST_SKIP() << start.waaromNiet;
    EXPECT_EQ(StartAls(testaccounts::kBuiten, start.pad), "ended with 2") << start.pad;
    for (const std::string& naam : ernaast) {
      const std::string daar = (fs::path(start.pad).parent_path() / naam).string();
      EXPECT_EQ(AlsGebruiker(testaccounts::kBuiten, [&] { return testfiles::lees(daar); }).tekst, "lees mij") << daar;
    }
    if (p.waarInPlaats == 1) {
      EXPECT_EQ(start.pad, p.pad) << "copied, though the account can start it where it lies";
    } else if (p.waarInPlaats == 0) {
      EXPECT_NE(start.pad, p.pad);
      struct stat st {};
      ASSERT_EQ(::stat(start.pad.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 022, 0u) << "others may change the copy";
    }
  }
}

// The accounts' cases under every kind of TMPDIR, each run through the
// launcher as CTest runs it: where they can work, they pass; where no
// folder lets them, they skip naming the mounts or folders. A tmpfs is
// mounted in a mount namespace of the launcher's own.
TEST(TmpdirForTheAccounts, UnderEveryTmpdirTheyWorkOrTheirCasesSkipNamingWhy) {
  if (!CanRunAsAnotherUser()) GTEST_SKIP() << WhyNotAsAnotherUser();
  // The build's programs are started as they lie; in a clone under /tmp a
  // row that mounts over /tmp puts the clone's top folder back in place on
  // the new file system (bound from a descriptor opened before the mount).
  const std::string bouw = fs::canonical(DitProgramma()).string();
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string wortel = dir.file("wortel"), open = dir.file("open"), leeg = dir.file("noexec");
  ASSERT_EQ(::mkdir(wortel.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(open.c_str(), 0), 0);
  ASSERT_EQ(::chmod(open.c_str(), 01777), 0);
  ASSERT_EQ(::mkdir(leeg.c_str(), 0755), 0);
  // A long way to a folder of root's 0755 (the launcher's and the program's
  // folders below it pass the 108 bytes of a socket's address).
  fs::path lang = dir.path();
  for (int i = 0; i < 4; ++i) lang /= std::string(60, static_cast<char>('a' + i));
  fs::create_directories(lang);
  for (fs::path p = lang; p != dir.path(); p = p.parent_path()) fs::permissions(p, fs::perms(0755));

  // Mounts a tmpfs on each folder named after the script, in a mount
  // namespace of its own, and starts the launcher there.
  const auto gekoppeld = [&bouw](const std::string& opties, const std::vector<std::string>& mappen) {
    std::string script = "mount --make-rprivate / || exit 90";
    for (const std::string& m : mappen) {
      const std::string onder = m + "/";
      if (bouw.rfind(onder, 0) != 0) {
        script += " && mount -t tmpfs -o " + opties + " tmpfs '" + m + "'";
        continue;
      }
      const std::string top = onder + bouw.substr(onder.size(), bouw.find('/', onder.size()) - onder.size());
      script += " && exec 9<'" + top + "' && mount -t tmpfs -o " + opties + " tmpfs '" + m + "' && mkdir '" + top +
                "' && mount -c --bind /proc/self/fd/9 '" + top + "' && exec 9<&-";
    }
    return std::vector<std::string>{"/usr/bin/unshare", "-m", "--", "/bin/sh", "-c", script + " && exec \"$@\"",
                                    "sh"};
  };
  struct Rij {
    const char* waarom;
    std::string tmpdir;
    std::vector<std::string> voor;
    const char* openInPlaats;  // BOEDIX_PROEF_OPEN_IN_PLAATS
    int code;
    std::vector<std::string> reden;  // the parts of the skip's reason
  };
  const std::string geenProgrammas = "lets no program run (noexec)";
  const Rij rijen[] = {
      // The run's temporary folders go in /tmp, where programs may run.
      {"a tmpfs mounted noexec", leeg, gekoppeld("noexec,mode=1777", {leeg}), "ja", 0, {}},
      {"a folder of root's 0755", wortel, {}, "ja", 0, {}},
      {"a 1777 folder", open, {}, "ja", 0, {}},
      {"/tmp a tmpfs of root's 0755", "/tmp", gekoppeld("mode=0755", {"/tmp"}), "ja", 0, {}},
      {"a long path to a folder of root's 0755", lang.string(), {}, "ja", 0, {}},
      {"TMPDIR, /tmp and /var/tmp on tmpfs mounted noexec: no folder to start a copy from",
       "/tmp",
       gekoppeld("noexec,mode=1777", {"/tmp", "/var/tmp"}),
       "",
       77,
       {"no folder to copy it to: ", "/tmp: the file system mounted on /tmp " + geenProgrammas,
        "/var/tmp: the file system mounted on /var/tmp " + geenProgrammas,
        "note: no program may run from /tmp, /var/tmp (mounted noexec)"}},
      {"TMPDIR, /tmp and /var/tmp closed to the accounts: no temporary folder for them",
       "/tmp",
       gekoppeld("mode=0700", {"/tmp", "/var/tmp"}),
       "",
       77,
       {"the tests' own accounts cannot be used: no temporary folder lets them in: they may not pass through "
        "/tmp, /var/tmp"}},
  };
  std::string nietGemaakt;
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.waarom);
    if (!r.voor.empty() && !KanHierStarten(r.voor)) {
      nietGemaakt += std::string(nietGemaakt.empty() ? "" : "; ") + r.waarom;
      continue;
    }
    const TLauncherUitkomst uit = DraaiViaLauncher(std::string(kSchrijven) + ":" + kStarten,
                                                   {{"TMPDIR", r.tmpdir}, {"BOEDIX_PROEF_OPEN_IN_PLAATS", r.openInPlaats}},
                                                   r.voor);
    EXPECT_EQ(uit.code, r.code) << uit.uitvoer;
    for (const std::string& deel : r.reden) EXPECT_NE(uit.uitvoer.find(deel), std::string::npos) << deel << "\n" << uit.uitvoer;
    // Nothing of the run is left in the folder.
    if (r.voor.empty()) {
      EXPECT_TRUE(NamenIn(r.tmpdir).empty()) << NamenIn(r.tmpdir).front();
    }
  }
  if (!nietGemaakt.empty()) GTEST_SKIP() << "no mount namespace of its own can be made here for: " << nietGemaakt;
}

// Run by the test below: a folder of its own in TMPDIR, and a copy of a
// program for the accounts; where BOEDIX_PROEF_KLAAR names a file, it
// writes its pid there once they are made, and waits to be killed.
TEST(DISABLED_TmpdirForTheAccountsSteps, MakesItsFoldersAndWaits) {
  TempDir dir;
  const std::string programma = dir.file("programma");
  testfiles::schrijf(programma, "#!/bin/sh\nexit 0\n");
  ASSERT_EQ(::chmod(programma.c_str(), 0755), 0);
  const TProgrammaVoorAccounts kopie = ProgrammaVoorAccounts(programma);
  ASSERT_FALSE(kopie.pad.empty()) << kopie.waaromNiet;
  ASSERT_NE(kopie.pad, programma);
  const char* klaar = std::getenv("BOEDIX_PROEF_KLAAR");
  if (!klaar || !*klaar) return;
  const std::string nieuw = std::string(klaar) + ".nieuw";
  testfiles::schrijf(nieuw, std::to_string(::getpid()));
  ASSERT_EQ(std::rename(nieuw.c_str(), klaar), 0);
  // Bounded, should the test that kills it be gone.
  ::alarm(2 * kRuimeWachttijdMs / 1000);
  for (;;) ::pause();
}

// A run killed in the middle (a timeout kills the entry's launcher and its
// test program together) leaves its temporary folders and its copies of
// programs (some 70 MB for the application's tests) in TMPDIR: the next run
// removes them, and a launcher whose test program alone was killed removes
// them on its way out. By hand, without the launcher, the copies go with
// the next run too. What is no killed run's stays: a run that still lives,
// another user's folder, and one whose maker has not yet marked it (made,
// its lock not yet taken).
TEST(TmpdirForTheAccounts, WhatARunKilledInTheMiddleLeftIsGoneAfterTheNextRun) {
  struct Rij {
    const char* waarom;
    bool viaLauncher;
    bool allesGedood;   // the process group: the launcher too
    std::string soort;  // how the folders a run leaves are named
  };
  const Rij rijen[] = {
      {"the test program killed, its launcher not", true, false, "boedix-launcher-"},
      {"the launcher and its test program killed together, as a timeout ends them", true, true, "boedix-launcher-"},
      {"the test program run by hand, killed: its copies", false, true, "boedix-voor-accounts-"},
  };
  const std::vector<std::string> weg = {"NSS_WRAPPER_PASSWD",           "NSS_WRAPPER_GROUP",    "LD_PRELOAD",
                                        "BOEDIX_TESTACCOUNTS_ONTBREKEN", "BOEDIX_NIET_GEDRAAID", "TEST_PREMATURE_EXIT_FILE",
                                        "GTEST_OUTPUT"};
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.waarom);
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string tmp = dir.file("tmp");
    ASSERT_EQ(::mkdir(tmp.c_str(), 0755), 0);
    std::vector<std::string> woorden = {DitProgramma(), std::string("--gtest_filter=") + kWachten,
                                        "--gtest_also_run_disabled_tests"};
    if (r.viaLauncher) woorden.insert(woorden.begin(), boedixTestLauncher());
    // A run that has made its folders and waits, in a process group of its
    // own; -1 where it did not get so far.
    const auto start = [&](const std::string& klaar) -> pid_t {
      const pid_t groep = StartInEigenGroep(woorden, {{"TMPDIR", tmp}, {"BOEDIX_PROEF_KLAAR", klaar}}, klaar + ".uit");
      for (int ms = 0; groep > 0 && ms < kRuimeWachttijdMs; ms += 10) {
        if (fs::exists(klaar)) return groep;
        ::usleep(10000);
      }
      if (groep > 0) {
        ::kill(-groep, SIGKILL);
        ::waitpid(groep, nullptr, 0);
      }
      return -1;
    };
    const auto vanDeSoort = [&] {
      std::set<std::string> namen;
      for (const std::string& naam : NamenIn(tmp))
        if (naam.rfind(r.soort, 0) == 0) namen.insert(naam);
      return namen;
    };

    const pid_t gedood = start(dir.file("gedood"));
    ASSERT_GT(gedood, 0) << testfiles::lees(dir.file("gedood.uit"));
    const std::set<std::string> achtergelaten = vanDeSoort();
    EXPECT_FALSE(achtergelaten.empty()) << "the run made nothing of the kind in TMPDIR: the case shows nothing";
    const pid_t doel = r.allesGedood ? -gedood : static_cast<pid_t>(std::stol(testfiles::lees(dir.file("gedood"))));
    ASSERT_EQ(::kill(doel, SIGKILL), 0);
    ASSERT_EQ(::waitpid(gedood, nullptr, 0), gedood);
    if (!r.allesGedood) {
      EXPECT_TRUE(NamenIn(tmp).empty()) << "the launcher left " << NamenIn(tmp).front();
    }

    std::set<std::string> teBlijven = {r.soort + "zondermerk"};
    ASSERT_EQ(::mkdir((tmp + "/" + r.soort + "zondermerk").c_str(), 0755), 0);
    if (::geteuid() == 0) {
      const std::string vanAnderen = tmp + "/" + r.soort + "vananderen";
      teBlijven.insert(r.soort + "vananderen");
      testfiles::schrijf(vanAnderen + "/eigenaar", "1\n");
      for (const std::string& p : {vanAnderen, vanAnderen + "/eigenaar"})
        ASSERT_EQ(::chown(p.c_str(), testaccounts::kBuiten.uid, testaccounts::kBuiten.gid), 0);
    }
    const pid_t levend = start(dir.file("levend"));
    ASSERT_GT(levend, 0) << testfiles::lees(dir.file("levend.uit"));
    for (const std::string& naam : vanDeSoort())
      if (!achtergelaten.count(naam)) teBlijven.insert(naam);
    // The same run again, to its end, beside the one that lives.
    const TLauncherUitkomst volgende = DraaiEnVang(woorden, weg, {{"TMPDIR", tmp}});
    EXPECT_EQ(volgende.code, 0) << volgende.uitvoer;
    const std::set<std::string> na = vanDeSoort();
    ::kill(-levend, SIGKILL);
    ::waitpid(levend, nullptr, 0);
    for (const std::string& naam : achtergelaten) EXPECT_EQ(na.count(naam), 0u) << naam << " of the killed run is left";
    for (const std::string& naam : teBlijven) EXPECT_EQ(na.count(naam), 1u) << naam << ", no killed run's, was removed";
  }
}
