// Starts a test program the way CTest runs every test entry:
//   boedix_test_launcher <program> [argument...]
//
// The tests' own accounts (tests/support/test_accounts.h): the launcher
// writes a private user database, the machine's /etc/passwd and /etc/group
// as they are now plus the accounts' lines, into a folder of its own, and
// has libnss_wrapper answer every name lookup of the program and of every
// process it starts from those copies (NSS_WRAPPER_PASSWD,
// NSS_WRAPPER_GROUP, LD_PRELOAD). The machine's files are never changed,
// and whatever the machine does to them during the run (an account added,
// a package installed) leaves the copies alone. Where the accounts cannot be
// given, BOEDIX_TESTACCOUNTS_ONTBREKEN says why, and the tests that need
// them skip with that reason.
//
// What ran: gtest writes what it ran into a result file of the launcher's
// (--gtest_output=xml:<file>, given last on the command line, so that it
// wins over a GTEST_OUTPUT of the shell), and only that file counts: the
// program's printed lines pass through unread, coloured or brief as the
// shell's GTEST_COLOR or GTEST_BRIEF make them. The entry is judged by the
// one rule of every judge of a test run (tests/support/testoordeel.h):
//   - it passes where every case it selected ran and passed;
//   - it is skipped (kSkipCode, which the entries declare as
//     SKIP_RETURN_CODE) where cases skipped or were disabled and none failed;
//   - it fails otherwise: a case failed or gtest did not run it, the program
//     crashed, ended with a code of its own (kSkipCode where nothing
//     skipped among them), ended early (gtest's premature-exit file,
//     TEST_PREMATURE_EXIT_FILE, was left behind), or left no whole result.
// Every case that did not run, also in an entry that failed, is listed at
// the end as
//   Did not run: Suite.Case: <reason>
// and added to the file BOEDIX_NIET_GEDRAAID names, if any (./test.sh).
//
// Its folder: in TMPDIR, else /tmp, else /var/tmp (one where programs may
// run; for root, one every account may pass through), it holds the user database, gtest's result and
// the program's TMPDIR, so that the program's temporary folders go with it
// when the program ends, however it ended. A launcher that was killed
// itself (a timeout) leaves it to the next launcher (tests/support/eigenmap.h).
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/eigenmap.h"
#include "tests/support/gtest_variabelen.h"
#include "tests/support/gtestuitslag.h"
#include "tests/support/testoordeel.h"

namespace {

// The accounts, as tests/support/test_accounts.h describes them (its test
// checks the database against that header).
const char* const kGebruikers =
    "bxgebruiker:x:61001:61001:Boedix test user:/nonexistent:/usr/sbin/nologin\n"
    "bxcollega:x:61002:61002:Boedix test colleague:/nonexistent:/usr/sbin/nologin\n"
    "bxbuiten:x:61003:61003:Boedix test outsider:/nonexistent:/usr/sbin/nologin\n"
    "bxlid1:x:61011:61200:Boedix test login group 1:/nonexistent:/usr/sbin/nologin\n"
    "bxlid2:x:61012:61200:Boedix test login group 2:/nonexistent:/usr/sbin/nologin\n"
    "bxmedew1:x:61021:61300:Boedix test office member 1:/nonexistent:/usr/sbin/nologin\n"
    "bxmedew2:x:61022:61300:Boedix test office member 2:/nonexistent:/usr/sbin/nologin\n";
const char* const kGroepen =
    "bxgebruiker:x:61001:\n"
    "bxcollega:x:61002:\n"
    "bxbuiten:x:61003:\n"
    "bxkantoor:x:61100:bxgebruiker,bxcollega\n"
    "bxusers:x:61200:\n"
    "bxmedewerkers:x:61300:\n"
    "bxalleen:x:61400:bxgebruiker\n";

const char* const kNssWrapper = "libnss_wrapper.so";

bool Lees(const std::string& pad, std::string& tekst) {
  std::ifstream in(pad, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  tekst = s.str();
  if (!tekst.empty() && tekst.back() != '\n') tekst += '\n';
  return true;
}

// The names and numbers (fields 0 and 2) of a passwd or group file.
void NamenEnNummers(const std::string& tekst, std::set<std::string>& namen, std::set<std::string>& nummers) {
  std::istringstream in(tekst);
  for (std::string regel; std::getline(in, regel);) {
    if (regel.empty() || regel[0] == '#') continue;
    std::vector<std::string> velden;
    std::istringstream r(regel);
    for (std::string veld; std::getline(r, veld, ':');) velden.push_back(veld);
    if (velden.size() > 0) namen.insert(velden[0]);
    if (velden.size() > 2) nummers.insert(velden[2]);
  }
}

// A name or number of the accounts that the machine's file already has:
// two accounts of one would make every rights test mean something else.
std::string Botsing(const std::string& machine, const char* eigen, const char* soort) {
  std::set<std::string> namen, nummers, eigenNamen, eigenNummers;
  NamenEnNummers(machine, namen, nummers);
  NamenEnNummers(eigen, eigenNamen, eigenNummers);
  for (const std::string& n : eigenNamen)
    if (namen.count(n)) return "the machine already has a " + std::string(soort) + " named " + n;
  for (const std::string& n : eigenNummers)
    if (nummers.count(n)) return "the machine already has a " + std::string(soort) + " numbered " + n;
  return {};
}

bool Schrijf(const std::string& pad, const std::string& tekst) {
  const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Readable to all: a test's child that has become one of the accounts
  // looks its names up in these files too.
  bool ok = ::fchmod(fd, 0644) == 0;
  for (std::size_t gedaan = 0; ok && gedaan < tekst.size();) {
    const ssize_t n = ::write(fd, tekst.data() + gedaan, tekst.size() - gedaan);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) gedaan += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && ok;
}

// The first folder from 'map' up to / that the accounts may not pass
// through (they are none of its owner and group); empty where they may
// reach every folder the tests make in it.
std::string GeslotenVoorAccounts(const std::filesystem::path& map) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::canonical(map, ec);
  if (ec) return map.string();
  for (;;) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & S_IXOTH) == 0) return p.string();
    if (p == p.root_path()) return {};
    p = p.parent_path();
  }
}

// Whether programs may run from the folder's file system (not mounted
// noexec): the tests load modules and start programs they made in their
// temporary folders.
bool ProgrammasMogen(const std::filesystem::path& map) {
  struct statvfs fs {};
  return ::statvfs(map.c_str(), &fs) != 0 || (fs.f_flag & ST_NOEXEC) == 0;
}

struct TTijdelijkeMap {
  std::filesystem::path map;     // empty where this user may write in none
  std::string dichtVoorAccounts;  // where root has none the accounts may pass through: which shut them out
  std::string geenProgrammas;     // where it lies where no program may run: why
};

// Where the launcher's folder goes, which holds the program's temporary
// folder too: the first of the shell's TMPDIR, /tmp and /var/tmp where this
// user may write, and programs may run (a TMPDIR on a tmpfs mounted noexec
// is common on hardened machines). Root needs a place every account can
// pass through as well: a TMPDIR only root may enter (as libpam-tmpdir
// gives) would shut the accounts out of the tests' folders. They need not
// write in it: the program's temporary folder, made in the launcher's, is
// theirs to write in. Where no folder is all of that, the first that is
// most of it, with the reason.
TTijdelijkeMap TijdelijkeMap() {
  std::vector<std::filesystem::path> kandidaten;
  if (const char* t = std::getenv("TMPDIR"); t && *t) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(t, ec);
    if (!ec) kandidaten.push_back(p.lexically_normal());
  }
  kandidaten.emplace_back("/tmp");
  kandidaten.emplace_back("/var/tmp");
  const bool voorAccounts = ::geteuid() == 0;
  TTijdelijkeMap uit;
  std::filesystem::path bereikbaar, eerste;
  std::string dicht, noexec;
  std::set<std::string> gezien;
  for (const auto& k : kandidaten) {
    if (!gezien.insert(k.string()).second || ::access(k.c_str(), W_OK | X_OK) != 0) continue;
    const std::string hier = voorAccounts ? GeslotenVoorAccounts(k) : std::string();
    if (!hier.empty()) {
      dicht += (dicht.empty() ? "" : ", ") + k.string() + (hier == k.string() ? "" : " (shut by " + hier + ")");
      if (eerste.empty()) eerste = k;
      continue;
    }
    if (ProgrammasMogen(k)) {
      uit.map = k;
      return uit;
    }
    noexec += (noexec.empty() ? "" : ", ") + k.string();
    if (bereikbaar.empty()) bereikbaar = k;
  }
  if (!bereikbaar.empty()) {
    uit.map = bereikbaar;
    uit.geenProgrammas = "no program may run from " + noexec +
                         " (mounted noexec): the tests that load a module or start a program they made in their "
                         "temporary folder cannot";
    return uit;
  }
  uit.map = eerste;
  if (!dicht.empty()) uit.dichtVoorAccounts = "no temporary folder lets them in: they may not pass through " + dicht;
  return uit;
}

// Writes the private database into the launcher's folder and points the
// environment at it; false with the reason in 'waarom'.
bool ZetAccountsKlaar(const std::string& map, std::string& waarom) {
  if (void* h = ::dlopen(kNssWrapper, RTLD_NOW | RTLD_LOCAL)) {
    ::dlclose(h);
  } else {
    // The loader's own words: the library missing, or there and unusable.
    const char* fout = ::dlerror();
    waarom = std::string("libnss_wrapper cannot be loaded: ") + (fout ? fout : "no reason given") +
             " (scripts/install-deps.sh installs the package libnss-wrapper)";
    return false;
  }
  // The machine's files; another source only for the launcher's own test
  // (a stand-in that the test replaces during the run).
  const char* bronPasswd = std::getenv("BOEDIX_TESTACCOUNTS_PASSWD_BRON");
  const char* bronGroup = std::getenv("BOEDIX_TESTACCOUNTS_GROUP_BRON");
  if (!bronPasswd || !*bronPasswd) bronPasswd = "/etc/passwd";
  if (!bronGroup || !*bronGroup) bronGroup = "/etc/group";
  std::string passwd, group;
  if (!Lees(bronPasswd, passwd) || !Lees(bronGroup, group)) {
    waarom = std::string("the machine's ") + bronPasswd + " or " + bronGroup + " cannot be read";
    return false;
  }
  waarom = Botsing(passwd, kGebruikers, "user");
  if (waarom.empty()) waarom = Botsing(group, kGroepen, "group");
  if (!waarom.empty()) return false;
  if (!Schrijf(map + "/passwd", passwd + kGebruikers) || !Schrijf(map + "/group", group + kGroepen)) {
    waarom = "the tests' user database could not be written in " + map;
    return false;
  }
  ::setenv("NSS_WRAPPER_PASSWD", (map + "/passwd").c_str(), 1);
  ::setenv("NSS_WRAPPER_GROUP", (map + "/group").c_str(), 1);
  // After what is preloaded already: a sanitizer's runtime wants to be
  // first. Once: a test that starts the launcher itself runs under it too.
  std::string preload = std::getenv("LD_PRELOAD") ? std::getenv("LD_PRELOAD") : "";
  if ((":" + preload + ":").find(std::string(":") + kNssWrapper + ":") == std::string::npos)
    preload += (preload.empty() ? "" : ":") + std::string(kNssWrapper);
  ::setenv("LD_PRELOAD", preload.c_str(), 1);
  return true;
}

// ---- running ----

pid_t gKind = -1;

void StuurDoor(int sig) {
  if (gKind > 0) ::kill(gKind, sig);
}

void SchrijfAlles(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
}

std::vector<char*> Argv(std::vector<std::string>& woorden) {
  std::vector<char*> argv;
  for (std::string& w : woorden) argv.push_back(w.data());
  argv.push_back(nullptr);
  return argv;
}

struct TEinde {
  int status = 0;       // waitpid's
  int startFout = 0;    // errno where the program could not be started
};

// Runs the program with its output passed on, and says how it ended.
TEinde Draai(std::vector<std::string> woorden, const char* launcher) {
  TEinde einde;
  int pijp[2], start[2];
  if (::pipe2(pijp, O_CLOEXEC) != 0 || ::pipe2(start, O_CLOEXEC) != 0) {
    einde.startFout = errno;
    return einde;
  }
  gKind = ::fork();
  if (gKind < 0) {
    einde.startFout = errno;
    return einde;
  }
  if (gKind == 0) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::signal(sig, SIG_DFL);
    ::dup2(pijp[1], STDOUT_FILENO);
    std::vector<char*> argv = Argv(woorden);
    ::execvp(argv[0], argv.data());
    const int fout = errno;
    std::fprintf(stderr, "%s: cannot start %s: %s\n", launcher, argv[0], std::strerror(fout));
    (void)!::write(start[1], &fout, sizeof fout);
    ::_exit(127);
  }
  ::close(pijp[1]);
  ::close(start[1]);
  // The program's output until it ends; a process it left behind that holds
  // the output open does not keep the entry waiting.
  bool open = true;
  char buf[65536];
  for (;;) {
    if (open) {
      pollfd p{pijp[0], POLLIN, 0};
      if (::poll(&p, 1, 200) > 0) {
        const ssize_t n = ::read(pijp[0], buf, sizeof buf);
        if (n > 0) SchrijfAlles(STDOUT_FILENO, buf, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) open = false;
      }
    }
    const pid_t w = ::waitpid(gKind, &einde.status, open ? WNOHANG : 0);
    if (w == gKind) break;
    if (w < 0 && errno != EINTR) {
      std::perror("waitpid");
      einde.startFout = errno;
      break;
    }
  }
  ::fcntl(pijp[0], F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = ::read(pijp[0], buf, sizeof buf)) > 0;) SchrijfAlles(STDOUT_FILENO, buf, static_cast<std::size_t>(n));
  ::close(pijp[0]);
  int fout = 0;
  if (::read(start[0], &fout, sizeof fout) == sizeof fout) einde.startFout = fout;
  ::close(start[0]);
  gKind = -1;
  return einde;
}

// The cases the entry selected, as gtest lists them (a second, quiet run
// with --gtest_list_tests); for an entry that left no result of its own.
std::vector<std::string> GeselecteerdeGevallen(std::vector<std::string> woorden, const std::string& lijst) {
  woorden.push_back("--gtest_list_tests");
  woorden.push_back("--gtest_output=xml:" + lijst);
  gKind = ::fork();
  if (gKind < 0) return {};
  if (gKind == 0) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::signal(sig, SIG_DFL);
    const int leeg = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    ::dup2(leeg, STDOUT_FILENO);
    ::dup2(leeg, STDERR_FILENO);
    std::vector<char*> argv = Argv(woorden);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(gKind, &status, 0) < 0 && errno == EINTR) {}
  gKind = -1;
  return GeselecteerdeNamen(WIFEXITED(status) && WEXITSTATUS(status) == 0, LeesGtestUitslag(lijst));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <test program> [argument...]\n", argv[0]);
    return 2;
  }
  const TTijdelijkeMap keuze = TijdelijkeMap();
  const std::filesystem::path& tijdelijk = keuze.map;
  // Named by what it is, so that a later launcher removes it where this one
  // was killed (eigenmap.h).
  std::optional<TEigenMap> eigen;
  if (!tijdelijk.empty()) eigen.emplace(tijdelijk.string(), "boedix-launcher-", 0755);
  if (!eigen || eigen->Pad().empty()) {
    std::fprintf(stderr, "%s: no folder of its own for the run of %s could be made in %s: %s\n", argv[0], argv[1],
                 tijdelijk.empty() ? "TMPDIR, /tmp or /var/tmp" : tijdelijk.c_str(),
                 std::strerror(eigen ? eigen->Fout() : EACCES));
    return 1;
  }
  const std::string map = eigen->Pad();
  // The program's temporary folders go in the launcher's folder: what a
  // program killed in the middle left there goes with it. Root's is open
  // to all (sticky, as /tmp), for the accounts to make their own folders in
  // whatever the shell's TMPDIR lets them do.
  const std::string programmaTmp = map + "/tmp";
  if (::mkdir(programmaTmp.c_str(), 0700) != 0 ||
      ::chmod(programmaTmp.c_str(), ::geteuid() == 0 ? 01777 : 0700) != 0) {
    std::fprintf(stderr, "%s: no temporary folder for the run of %s could be made in %s: %s\n", argv[0], argv[1],
                 map.c_str(), std::strerror(errno));
    return 1;
  }
  ::setenv("TMPDIR", programmaTmp.c_str(), 1);
  // Kept under a name of its own for a test's child that becomes an account
  // with a TMPDIR of root's (tests/support/tempdir.h).
  ::setenv("BOEDIX_GEDEELDE_TMPDIR", programmaTmp.c_str(), 1);

  std::string waarom = keuze.dichtVoorAccounts;
  if (!waarom.empty() || !ZetAccountsKlaar(map, waarom)) {
    // Not a database of an earlier run either.
    ::unsetenv("NSS_WRAPPER_PASSWD");
    ::unsetenv("NSS_WRAPPER_GROUP");
    ::setenv("BOEDIX_TESTACCOUNTS_ONTBREKEN", waarom.c_str(), 1);
  } else {
    ::unsetenv("BOEDIX_TESTACCOUNTS_ONTBREKEN");
  }
  // The entry runs the cases its command line names, all of them, as every
  // judge runs them: a filter, a shard, disabled cases too or a fail-fast
  // set in the shell would choose other cases without a word in gtest's
  // result, and a failure that breaks or throws would end the program. The
  // order and repeats it passes on (gtest_variabelen.h).
  GtestZonderKeuzeVanDeShell(true);
  const std::string uitslagPad = map + "/uitslag.xml";
  const std::string voortijdig = map + "/voortijdig";
  ::setenv("TEST_PREMATURE_EXIT_FILE", voortijdig.c_str(), 1);

  struct sigaction sa {};
  sa.sa_handler = StuurDoor;
  ::sigemptyset(&sa.sa_mask);
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::sigaction(sig, &sa, nullptr);

  const std::vector<std::string> opdracht(argv + 1, argv + argc);
  std::vector<std::string> woorden = opdracht;
  // Last: gtest takes the last of a flag given twice.
  woorden.push_back("--gtest_output=xml:" + uitslagPad);
  const TEinde afloop = Draai(woorden, argv[0]);
  const int status = afloop.status;

  // What the launcher saw of the run, judged by the one rule.
  const TOordeelUitslag uitslag = LeesGtestUitslag(uitslagPad);
  TOordeelAfloop afloopVoorOordeel;
  afloopVoorOordeel.startFout = afloop.startFout;
  if (afloop.startFout == 0) {
    afloopVoorOordeel.signaal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    afloopVoorOordeel.code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    afloopVoorOordeel.vroeg = ::access(voortijdig.c_str(), F_OK) == 0;
  }
  // Where the result says nothing of what ran, the cases the entry selected.
  std::vector<std::string> geselecteerd;
  if (!uitslag.heel && afloop.startFout == 0) geselecteerd = GeselecteerdeGevallen(opdracht, map + "/lijst.xml");
  const TOordeel oordeel = Beoordeel(afloopVoorOordeel, uitslag, geselecteerd, EntryNaam(opdracht));

  eigen->Weg();

  MeldNietGedraaid(oordeel);
  // What may be behind a failure or a skip.
  if (!keuze.geenProgrammas.empty() && oordeel.code != 0) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: note: %s\n", argv[0], keuze.geenProgrammas.c_str());
  }
  return EindigMetOordeel(oordeel, argv[0], argv[1]);
}
