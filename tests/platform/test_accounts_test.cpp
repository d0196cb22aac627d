// The tests' own accounts (tests/support/test_accounts.h) are what the user
// database says of them, for this program and for what it starts as one of
// them, so a rights test run as them means what it says; and the machine
// changing its own files during a run leaves them as they are.
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <link.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_launcher.h"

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

// What the machine does to its own files during a run (an account added or
// removed: a new file renamed over the old, as useradd does) does not reach
// the accounts of a run already going: the launcher's database is a copy.
// Shown on a stand-in for the machine's files, replaced by a program of the
// run between two lookups.
TEST(TestAccounts, ReplacingTheMachinesFilesDuringARunLeavesThem) {
  if (void* h = ::dlopen("libnss_wrapper.so", RTLD_NOW | RTLD_LOCAL)) {
    ::dlclose(h);
  } else {
    GTEST_SKIP() << "libnss_wrapper is not installed (scripts/install-deps.sh installs the package libnss-wrapper)";
  }
  TempDir dir;
  const std::string machine = dir.path().string();
  auto schrijf = [](const std::string& pad, const std::string& tekst) { std::ofstream(pad, std::ios::binary) << tekst; };
  schrijf(machine + "/passwd", "root:x:0:0:root:/root:/bin/bash\neerder:x:5000:5000::/nonexistent:/bin/false\n");
  schrijf(machine + "/group", "root:x:0:\neerder:x:5000:\n");
  schrijf(machine + "/passwd.nieuw", "root:x:0:0:root:/root:/bin/bash\nnieuw:x:5001:5001::/nonexistent:/bin/false\n");
  schrijf(machine + "/group.nieuw", "root:x:0:\nnieuw:x:5001:\n");
  const TLauncherUitkomst uit = StartViaLauncher(
      {"/bin/sh", "-c",
       "getent passwd bxgebruiker eerder; getent group bxkantoor eerder\n"
       "mv \"$0/passwd.nieuw\" \"$0/passwd\" && mv \"$0/group.nieuw\" \"$0/group\" && echo vervangen\n"
       "getent passwd bxgebruiker eerder nieuw; getent group bxkantoor eerder nieuw; exit 0",
       machine},
      {{"BOEDIX_TESTACCOUNTS_PASSWD_BRON", machine + "/passwd"}, {"BOEDIX_TESTACCOUNTS_GROUP_BRON", machine + "/group"}});
  const std::string ervoor =
      "bxgebruiker:x:61001:61001:Boedix test user:/nonexistent:/usr/sbin/nologin\n"
      "eerder:x:5000:5000::/nonexistent:/bin/false\n"
      "bxkantoor:x:61100:bxgebruiker,bxcollega\n"
      "eerder:x:5000:\n";
  EXPECT_EQ(uit.uitvoer, ervoor + "vervangen\n" + ervoor);
  EXPECT_EQ(uit.code, 0) << uit.uitvoer;
  // The machine's file was replaced indeed.
  std::ifstream in(machine + "/passwd");
  std::string eerste, tweede;
  std::getline(in, eerste);
  std::getline(in, tweede);
  EXPECT_EQ(tweede.rfind("nieuw:", 0), 0u);
}

// Where the accounts cannot be used, a test that needs them skips with the
// reason instead of failing or passing: the database test of this program,
// run through the launcher as CTest runs it, marks its entry skipped.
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
    const char* reden;              // part of the reason given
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
       "libnss_wrapper is not installed"},
  };
  const std::string geval = "TestAccounts.TheUserDatabaseHoldsThemAsDescribed";
  const std::string programma = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string nietGemaakt;
  for (const Staat& s : staten) {
    SCOPED_TRACE(s.waarom);
    // Where this machine cannot make the state (no namespaces in a
    // container, say), that state is not shown here.
    if (!KanStarten(s.voor)) {
      nietGemaakt += std::string(nietGemaakt.empty() ? "" : "; ") + s.waarom;
      continue;
    }
    const TLauncherUitkomst uit = StartViaLauncher({programma, "--gtest_filter=" + geval}, {}, s.voor);
    EXPECT_EQ(uit.code, 77) << uit.uitvoer;
    const std::string regel = "Did not run: " + geval + ": the tests' own accounts cannot be used: ";
    const std::size_t pos = uit.uitvoer.find(regel);
    ASSERT_NE(pos, std::string::npos) << uit.uitvoer;
    EXPECT_NE(uit.uitvoer.find(s.reden, pos), std::string::npos) << uit.uitvoer;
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
  const std::string opdracht =
      "'" + std::string(zelf.data(), static_cast<std::size_t>(n)) +
      "' --gtest_filter=TestAccounts.TheUserDatabaseHoldsThemAsDescribed 2>&1";
  FILE* p = ::popen(opdracht.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string uit;
  std::array<char, 4096> blok{};
  while (const std::size_t gelezen = std::fread(blok.data(), 1, blok.size(), p)) uit.append(blok.data(), gelezen);
  EXPECT_EQ(::pclose(p), 0) << uit;
  EXPECT_NE(uit.find("[       OK ] TestAccounts.TheUserDatabaseHoldsThemAsDescribed"), std::string::npos) << uit;
  EXPECT_EQ(uit.find("SKIPPED"), std::string::npos) << uit;
}
