// The tests' own accounts (tests/support/test_accounts.h) are what the user
// database says of them, for this program and for what it starts as one of
// them, so a rights test run as them means what it says; and the machine
// changing its own files during a run leaves them as they are.
#include <dlfcn.h>
#include <gtest/gtest-spi.h>
#include <fcntl.h>
#include <grp.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ingangen.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/reachable_program.h"
#include "tests/support/tempdir.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_accounts_checks.h"
#include "tests/support/test_launcher.h"
#include "tests/support/testfiles.h"

namespace {

std::vector<std::string> Leden(const struct group* gr) {
  std::vector<std::string> leden;
  for (char** lid = gr->gr_mem; lid && *lid; ++lid) leden.emplace_back(*lid);
  std::sort(leden.begin(), leden.end());
  return leden;
}

// Whether 'voor' can start a program here (true in its place).
bool KanStarten(std::vector<std::string> voor) {
  voor.push_back("/bin/true");
  std::vector<char*> argv;
  for (std::string& w : voor) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t kind = ::fork();
  if (kind < 0) return false;
  if (kind == 0) {
    const int leeg = ::open("/dev/null", O_WRONLY);
    ::dup2(leeg, STDOUT_FILENO);
    ::dup2(leeg, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  return ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// This program started again with its case 'geval', its environment
// changed as given (an empty value removes the variable): its output.
std::string DraaiZelf(const std::string& geval, const std::vector<std::pair<std::string, std::string>>& omgeving) {
  std::string zelf = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + geval;
  char* argv[] = {zelf.data(), filter.data(), nullptr};
  int pijp[2];
  if (::pipe(pijp) != 0) return "pipe";
  const pid_t kind = ::fork();
  if (kind < 0) return "fork";
  if (kind == 0) {
    ::dup2(pijp[1], STDOUT_FILENO);
    ::dup2(pijp[1], STDERR_FILENO);
    ::close(pijp[0]);
    ::close(pijp[1]);
    for (const auto& [naam, waarde] : omgeving) {
      if (waarde.empty()) ::unsetenv(naam.c_str());
      else ::setenv(naam.c_str(), waarde.c_str(), 1);
    }
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  ::close(pijp[1]);
  std::string uit;
  char blok[4096];
  for (ssize_t n; (n = ::read(pijp[0], blok, sizeof blok)) != 0;)
    if (n > 0) uit.append(blok, static_cast<std::size_t>(n));
  ::close(pijp[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  return uit;
}

// 'tekst' with 'oud' replaced by 'nieuw' (once; it must be there).
std::string Vervang(std::string tekst, const std::string& oud, const std::string& nieuw) {
  const std::size_t pos = tekst.find(oud);
  return pos == std::string::npos ? "'" + oud + "' NOT FOUND" : tekst.replace(pos, oud.size(), nieuw);
}

// Stand-ins for the calls that make a child an account.
int ZegtJaEnDoetNiets(uid_t) { return 0; }
int LaatRootBewaard(uid_t uid) { return uid == 0 ? ::setuid(0) : ::setresuid(uid, uid, 0); }
int Weigert(gid_t) {
  errno = EPERM;
  return -1;
}
int WordtGedood(std::size_t, const gid_t*) {
  ::raise(SIGKILL);
  return 0;
}

}  // namespace

TEST(TestAccounts, TheUserDatabaseHoldsThemAsDescribed) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  using namespace testaccounts;
  struct Account {
    const char* naam;
    const TGebruiker& wie;
  };
  const Account accounts[] = {{"bxgebruiker", kGebruiker}, {"bxcollega", kCollega}, {"bxbuiten", kBuiten},
                              {"bxlid1", kLid1},           {"bxlid2", kLid2},       {"bxmedew1", kMedew1},
                              {"bxmedew2", kMedew2}};
  for (const Account& a : accounts) {
    SCOPED_TRACE(a.naam);
    const struct passwd* pw = ::getpwnam(a.naam);
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(pw->pw_uid, a.wie.uid);
    EXPECT_EQ(pw->pw_gid, a.wie.gid);
    int n = 16;
    std::vector<gid_t> groepen(16);
    ASSERT_GE(::getgrouplist(a.naam, pw->pw_gid, groepen.data(), &n), 0);
    groepen.resize(static_cast<std::size_t>(n));
    std::vector<gid_t> verwacht = a.wie.groepen;
    std::sort(groepen.begin(), groepen.end());
    std::sort(verwacht.begin(), verwacht.end());
    EXPECT_EQ(groepen, verwacht);
    // A walk over every account (as the question who else may write
    // makes) meets each once.
    int gezien = 0;
    ::setpwent();
    while (const struct passwd* p = ::getpwent()) gezien += p->pw_uid == a.wie.uid;
    ::endpwent();
    EXPECT_EQ(gezien, 1);
  }
  struct Groep {
    const char* naam;
    gid_t gid;
    std::vector<std::string> leden;  // sorted
  };
  const Groep groepen[] = {
      {"bxgebruiker", 61001, {}},   {"bxcollega", 61002, {}},
      {"bxbuiten", 61003, {}},      {"bxkantoor", kKantoor, {"bxcollega", "bxgebruiker"}},
      {"bxusers", kUsers, {}},      {"bxmedewerkers", kMedewerkers, {}},
      {"bxalleen", kAlleen, {"bxgebruiker"}},
  };
  for (const Groep& g : groepen) {
    SCOPED_TRACE(g.naam);
    const struct group* gr = ::getgrgid(g.gid);
    ASSERT_NE(gr, nullptr);
    EXPECT_STREQ(gr->gr_name, g.naam);
    EXPECT_EQ(Leden(gr), g.leden);
    const struct group* opNaam = ::getgrnam(g.naam);
    ASSERT_NE(opNaam, nullptr);
    EXPECT_EQ(opNaam->gr_gid, g.gid);
  }
  // The copy is the run's own: never the machine's file itself.
  const char* passwd = std::getenv("NSS_WRAPPER_PASSWD");
  ASSERT_NE(passwd, nullptr);
  EXPECT_NE(std::filesystem::canonical(passwd), std::filesystem::canonical("/etc/passwd"));

  // A program started by one of the accounts finds the same database.
  const TKindUitkomst kind = AlsGebruiker(kGebruiker, [] {
    std::string uit;
    if (FILE* p = ::popen("getent passwd bxmedew2; getent group bxalleen", "r")) {
      char regel[256];
      while (std::fgets(regel, sizeof regel, p)) uit += regel;
      ::pclose(p);
    }
    return uit;
  });
  EXPECT_EQ(kind.tekst,
            "bxmedew2:x:61022:61300:Boedix test office member 2:/nonexistent:/usr/sbin/nologin\n"
            "bxalleen:x:61400:bxgebruiker\n");
}

// Where the accounts cannot be used, a test that needs them skips with the
// reason instead of failing or passing: the database test of this program,
// run through the launcher as CTest runs it, marks its entry skipped. The
// same where root's TMPDIR is a folder only root may enter (as
// libpam-tmpdir gives), which an ordinary user cannot write in.
TEST(TestAccounts, WhereTheyCannotBeUsedTheirTestsSkipWithTheReason) {
  if (::geteuid() != 0 || !TestAccountsActive())
    GTEST_SKIP() << "each state is made from root with the accounts: " << TestAccountsWhyNot();
  std::string bibliotheek;
  if (void* h = ::dlopen("libnss_wrapper.so", RTLD_NOW | RTLD_LOCAL)) {
    struct link_map* lm = nullptr;
    if (::dlinfo(h, RTLD_DI_LINKMAP, &lm) == 0 && lm && lm->l_name) bibliotheek = lm->l_name;
    ::dlclose(h);
  }
  ASSERT_FALSE(bibliotheek.empty());
  struct Staat {
    const char* waarom;
    std::vector<std::string> voor;  // what starts the launcher
    std::string reden;              // part of the reason given
  };
  const Staat staten[] = {
      {"a fake root: root only inside a user namespace",
       {"/usr/bin/unshare", "-U", "-r", "--"},
       "cannot become bxgebruiker (setgroups: Operation not permitted): it is root only inside a user namespace"},
      {"an ordinary user",
       {"/usr/bin/setpriv", "--reuid=61003", "--regid=61003", "--clear-groups", "--"},
       "the tests run as user 61003, and only root can become them"},
      // In a user namespace too: no right to mount on the machine needed.
      {"no libnss_wrapper (hidden in a mount namespace of its own)",
       {"/usr/bin/unshare", "-U", "-r", "-m", "--", "/bin/sh", "-c", "mount --bind /dev/null \"$0\" && exec \"$@\"",
        bibliotheek},
       // The loader's own words, after the library's name.
       "libnss_wrapper cannot be loaded: " + bibliotheek + ": "},
  };
  TempDir dir;
  const std::string alleenRoot = dir.file("alleen-root");
  ASSERT_EQ(::mkdir(alleenRoot.c_str(), 0700), 0);
  const std::string geval = "TestAccounts.TheUserDatabaseHoldsThemAsDescribed";
  // The ordinary user starts the launcher and this program from where that
  // user can reach them, wherever the build lies.
  const TProgrammaVoorAccounts launcher = ProgrammaVoorAccounts(boedixTestLauncher());
  const TProgrammaVoorAccounts zelf = ProgrammaVoorAccounts(std::filesystem::read_symlink("/proc/self/exe").string());
  if (launcher.pad.empty() || zelf.pad.empty()) GTEST_SKIP() << launcher.waaromNiet << zelf.waaromNiet;
  const std::string programma = zelf.pad;
  std::string nietGemaakt;
  for (const Staat& s : staten) {
    // Where this machine cannot make the state (no namespaces in a
    // container, say), that state is not shown here.
    if (!KanStarten(s.voor)) {
      nietGemaakt += std::string(nietGemaakt.empty() ? "" : "; ") + s.waarom;
      continue;
    }
    for (const std::string& tmpdir : {std::string(), alleenRoot}) {
      SCOPED_TRACE(std::string(s.waarom) + (tmpdir.empty() ? "" : ", TMPDIR only root may enter"));
      std::vector<std::pair<std::string, std::string>> omgeving;
      if (!tmpdir.empty()) omgeving.emplace_back("TMPDIR", tmpdir);
      const TLauncherUitkomst uit =
          StartViaLauncher({programma, "--gtest_filter=" + geval}, omgeving, s.voor, launcher.pad);
      EXPECT_EQ(uit.code, 77) << uit.uitvoer;
      const std::string regel = "Did not run: " + geval + ": the tests' own accounts cannot be used: ";
      const std::size_t pos = uit.uitvoer.find(regel);
      ASSERT_NE(pos, std::string::npos) << uit.uitvoer;
      EXPECT_NE(uit.uitvoer.find(s.reden, pos), std::string::npos) << uit.uitvoer;
    }
  }
  if (!nietGemaakt.empty()) GTEST_SKIP() << "this machine cannot make these states: " << nietGemaakt;
}

// A program started inside the database that holds the accounts (a death
// test's child is this program started again) counts them too: a test
// that leaves out rows without them leaves out the same rows there.
TEST(TestAccounts, AProgramStartedAgainInsideTheirDatabaseHasThemToo) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  std::array<char, 4096> zelf{};
  const ssize_t n = ::readlink("/proc/self/exe", zelf.data(), zelf.size() - 1);
  ASSERT_GT(n, 0);
  // (gtest's premature-exit file is its starter's, not this child's; its
  // lines are read here, so plain ones, whatever the shell sets.)
  const std::string opdracht =
      "env -u TEST_PREMATURE_EXIT_FILE -u GTEST_OUTPUT '" + std::string(zelf.data(), static_cast<std::size_t>(n)) +
      "' --gtest_color=no --gtest_brief=0 --gtest_filter=TestAccounts.TheUserDatabaseHoldsThemAsDescribed 2>&1";
  FILE* p = ::popen(opdracht.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string uit;
  std::array<char, 4096> blok{};
  while (const std::size_t gelezen = std::fread(blok.data(), 1, blok.size(), p)) uit.append(blok.data(), gelezen);
  EXPECT_EQ(::pclose(p), 0) << uit;
  EXPECT_NE(uit.find("[       OK ] TestAccounts.TheUserDatabaseHoldsThemAsDescribed"), std::string::npos) << uit;
  EXPECT_EQ(uit.find("SKIPPED"), std::string::npos) << uit;
}

// A user database that holds the accounts otherwise than test_accounts.h
// describes them: their tests skip, saying what differs, though root could
// become the accounts by number. This program started again on such a
// database (as the launcher gives it, the launcher's own copy changed).
TEST(TestAccounts, ADatabaseThatDiffersFromTheirDescriptionIsTheReasonTheyCannotBeUsed) {
  const char* passwdPad = std::getenv("NSS_WRAPPER_PASSWD");
  const char* groupPad = std::getenv("NSS_WRAPPER_GROUP");
  if (!passwdPad || !groupPad) GTEST_SKIP() << "no user database of the launcher's to change: " << TestAccountsWhyNot();
  const std::string passwd = testfiles::lees(passwdPad), group = testfiles::lees(groupPad);
  // Readable to the accounts, who look their names up in it too.
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  struct Geval {
    const char* waarom;
    std::string passwd, group;
    const char* verschil;  // empty: as described
  };
  const Geval gevallen[] = {
      {"as described", passwd, group, ""},
      {"bxgebruiker under another number",
       Vervang(passwd, "bxgebruiker:x:61001:61001:", "bxgebruiker:x:61009:61001:"), group,
       "bxgebruiker has number 61009 and group 61001"},
      {"bxmedew2 missing", Vervang(passwd, "bxmedew2:", "bxander2:"), group, "getpwnam(\"bxmedew2\") finds nothing"},
      {"bxcollega no longer in the office group", passwd,
       Vervang(group, "bxkantoor:x:61100:bxgebruiker,bxcollega", "bxkantoor:x:61100:bxgebruiker"),
       "the groups of bxcollega differ"},
      {"the group 61200 under another name", passwd, Vervang(group, "bxusers:x:61200:", "bxleden:x:61200:"),
       "getgrgid(61200) is not bxusers"},
  };
  const std::string geval = "TestAccounts.TheUserDatabaseHoldsThemAsDescribed";
  TOvergeslagenRijen overgeslagen;
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (!*g.verschil && !TestAccountsActive()) {
      overgeslagen.Rij(g.waarom, TestAccountsWhyNot());
      continue;
    }
    const std::string p = dir.file("passwd" + std::to_string(n)), gr = dir.file("group" + std::to_string(n++));
    std::ofstream(p, std::ios::binary) << g.passwd;
    std::ofstream(gr, std::ios::binary) << g.group;
    const std::string uit = DraaiZelf(geval, {{"NSS_WRAPPER_PASSWD", p},
                                              {"NSS_WRAPPER_GROUP", gr},
                                              {"BOEDIX_TESTACCOUNTS_ONTBREKEN", ""},
                                              {"TEST_PREMATURE_EXIT_FILE", ""},
                                              {"GTEST_COLOR", "no"},
                                              {"GTEST_BRIEF", "0"}});
    if (!*g.verschil) {
      EXPECT_NE(uit.find("[       OK ] " + geval), std::string::npos) << uit;
      continue;
    }
    EXPECT_NE(uit.find("the tests' own accounts cannot be used: the user database does not hold them as described: " +
                       std::string(g.verschil)),
              std::string::npos)
        << uit;
    EXPECT_NE(uit.find("[  SKIPPED ] " + geval), std::string::npos) << uit;
  }
}

// Becoming an account is checked to its end in the child that tries: each
// step's refusal is named, a step that says it worked but did not is
// caught by the ids afterwards, an account that could take root back is
// none, and a child that dies on the way is no success.
TEST(TestAccounts, BecomingOneIsCheckedToTheEnd) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  using testaccounts::TWordStappen;
  struct Geval {
    const char* waarom;
    TWordStappen stappen;
    const char* reden;  // after "this process cannot become bxgebruiker (" ; empty: it can
  };
  TWordStappen gedood, geweigerd, nietsGedaan, rootBewaard;
  gedood.setgroups = WordtGedood;
  geweigerd.setgid = Weigert;
  nietsGedaan.setuid = ZegtJaEnDoetNiets;
  rootBewaard.setuid = LaatRootBewaard;
  const Geval gevallen[] = {
      {"the system's own calls", {}, ""},
      {"setgid refused", geweigerd, "setgid: Operation not permitted)"},
      {"a setuid that says it worked but changed nothing", nietsGedaan, "the process's ids afterwards)"},
      {"a setuid that keeps root as the saved id", rootBewaard, "root could be taken back)"},
      {"the child killed on its way", gedood, "the child that tried was ended by signal 9"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string reden = testaccounts::KanWorden(testaccounts::kGebruiker, g.stappen);
    if (!*g.reden) {
      EXPECT_EQ(reden, "");
      continue;
    }
    EXPECT_EQ(reden.rfind("this process cannot become bxgebruiker (" + std::string(g.reden), 0), 0u) << reden;
  }
}

// A child is forked only of a process with one thread: a lock another
// thread held at the fork (Qt's pool, a file dialog's model) stays held in
// the child, and its step would hang until its alarm without a word. With a
// second thread alive each form of the forked step fails at once, naming
// the form that runs the step in a process of its own; without it, the
// step runs.
TEST(TestAccounts, AChildIsForkedOnlyOfAProcessWithOneThread) {
  struct Geval {
    const char* waarom;
    bool (*stap)();  // whether the step ran in the child
    bool metAccount;  // the form needs root and the accounts to fork at all
  };
  const Geval gevallen[] = {
      {"InKind", [] { return InKind([] { return std::string("ja"); }).tekst == "ja"; }, false},
      {"AlsGebruiker",
       [] { return AlsGebruiker(testaccounts::kBuiten, [] { return std::to_string(::getuid()); }).tekst == "61003"; },
       true},
      {"asUserWithoutRights", [] { return asUserWithoutRights([] { return ::getuid() == kGewoneGebruiker; }); }, true},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.metAccount && !CanRunAsAnotherUser()) {
      overgeslagen.Rij(g.waarom, WhyNotAsAnotherUser());
      continue;
    }
    EXPECT_EQ(DradenVanDitProces(), 1);
    EXPECT_TRUE(g.stap()) << "the step did not run in a process of one thread";
    std::mutex m;
    std::condition_variable cv;
    bool klaar = false;
    std::thread draad([&] {
      std::unique_lock<std::mutex> lock(m);
      cv.wait(lock, [&] { return klaar; });
    });
    bool gedaan = true;
    EXPECT_NONFATAL_FAILURE(gedaan = g.stap(), "a forked child of it may hang on a lock one of them held");
    EXPECT_FALSE(gedaan) << "a step ran in a child forked of a process with two threads";
    {
      std::lock_guard<std::mutex> lock(m);
      klaar = true;
    }
    cv.notify_one();
    draad.join();
    // A joined thread is listed for a moment while the system ends it.
    for (int ms = 0; ms < kRuimeWachttijdMs && DradenVanDitProces() > 1; ++ms) ::usleep(1000);
  }
}

// A program of the build that one of the accounts is to start lies where
// the project was cloned: under root's home (0700) or a folder of mktemp -d
// the account cannot pass through. The test starts a copy, with the files
// it reads beside it, in a folder the account can reach; the copy is no
// one's to change but its owner's (the program refuses a module that others
// may change). Not in the TMPDIR of a run only root may enter.
TEST(TestAccounts, AProgramInAFolderTheyCannotEnterIsStartedFromACopyTheyCanReach) {
  if (!CanRunAsAnotherUser()) GTEST_SKIP() << WhyNotAsAnotherUser();
  TempDir dir;  // 0700, as mktemp -d makes it
  struct stat st {};
  ASSERT_EQ(::stat(dir.path().c_str(), &st), 0);
  ASSERT_EQ(st.st_mode & 0777, 0700u);
  const std::string programma = dir.file("programma"), module = dir.file("module.so");
  testfiles::schrijf(programma, "#!/bin/sh\nexit 0\n");
  testfiles::schrijf(module, "module");
  ASSERT_EQ(::chmod(programma.c_str(), 0775), 0);
  ASSERT_EQ(::chmod(module.c_str(), 0664), 0);
  const TProgrammaVoorAccounts kopie = ProgrammaVoorAccounts(programma, {"module.so"});
  ASSERT_FALSE(kopie.pad.empty()) << kopie.waaromNiet;
  EXPECT_NE(kopie.pad, programma);
  EXPECT_EQ(std::filesystem::path(kopie.pad).filename(), "programma");
  EXPECT_EQ(ProgrammaVoorAccounts(programma, {"module.so"}).pad, kopie.pad) << "one copy per program";
  const std::string kopieModule = (std::filesystem::path(kopie.pad).parent_path() / "module.so").string();
  EXPECT_EQ(testfiles::lees(kopieModule), "module");
  for (const std::string& pad : {kopie.pad, kopieModule}) {
    ASSERT_EQ(::stat(pad.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 022, 0u) << pad << " may be changed by others";
  }
  // What the account can do with each: start it, read what lies beside it.
  const auto kan = [](const std::string& prog, const std::string& ernaast) {
    return AlsGebruiker(testaccounts::kBuiten, [&] {
             return std::string(::access(prog.c_str(), X_OK) == 0 ? "start" : "-") +
                    (::access(ernaast.c_str(), R_OK) == 0 ? " leest" : " -");
           }).tekst;
  };
  EXPECT_EQ(kan(programma, module), "- -") << "the account can enter the test's 0700 folder: the case shows nothing";
  EXPECT_EQ(kan(kopie.pad, kopieModule), "start leest");

  // A TMPDIR only root may enter (as libpam-tmpdir gives) holds no copy:
  // it goes in /tmp or /var/tmp, where the account can reach it and start it.
  const std::string alleenRoot = dir.file("alleen-root");
  ASSERT_EQ(::mkdir(alleenRoot.c_str(), 0700), 0);
  const std::string geval = "DISABLED_TmpdirForTheAccountsSteps.TheyStartTheBuildsProgramsAndOnesTheyCannotReach";
  const std::string uit = DraaiZelf(geval, {{"TMPDIR", alleenRoot},
                                            {"GTEST_ALSO_RUN_DISABLED_TESTS", "1"},
                                            {"BOEDIX_PROEF_OPEN_IN_PLAATS", "nee"},
                                            {"TEST_PREMATURE_EXIT_FILE", ""},
                                            {"GTEST_OUTPUT", ""},
                                            {"GTEST_COLOR", "no"},
                                            {"GTEST_BRIEF", "0"}});
  EXPECT_NE(uit.find("[       OK ] " + geval), std::string::npos) << uit;
}
