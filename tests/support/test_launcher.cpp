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
// What ran: the program's output passes through unchanged and is read on
// the way; a case that skipped is listed at the end as
//   Did not run: Suite.Case: <reason>
// (and added to the file BOEDIX_NIET_GEDRAAID names, if any), and the
// launcher ends with kSkipCode, which the entries declare as
// SKIP_RETURN_CODE, only when the program ended well and some case
// skipped. A program that failed, crashed or ended with kSkipCode itself
// stays a failure.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The exit code of a skipped entry (BOEDIX_TEST_SKIP_CODE in the top-level
// CMakeLists.txt, where the entries get it as SKIP_RETURN_CODE).
constexpr int kSkipCode = BOEDIX_TEST_SKIP_CODE;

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

bool Lees(const char* pad, std::string& tekst) {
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

// Writes the private database into a new folder and points the environment
// at it; the folder, or empty with the reason in 'waarom'.
std::string ZetAccountsKlaar(std::string& waarom) {
  if (void* h = ::dlopen(kNssWrapper, RTLD_NOW | RTLD_LOCAL)) {
    ::dlclose(h);
  } else {
    waarom = "libnss_wrapper is not installed (scripts/install-deps.sh installs the package libnss-wrapper)";
    return {};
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
    return {};
  }
  waarom = Botsing(passwd, kGebruikers, "user");
  if (waarom.empty()) waarom = Botsing(group, kGroepen, "group");
  if (!waarom.empty()) return {};
  std::error_code ec;
  std::string map = (std::filesystem::temp_directory_path(ec) / "boedix-accounts-XXXXXX").string();
  if (ec || !::mkdtemp(map.data())) {
    waarom = "no folder for the tests' user database could be made: " + std::string(std::strerror(errno));
    return {};
  }
  if (::chmod(map.c_str(), 0755) != 0 || !Schrijf(map + "/passwd", passwd + kGebruikers) ||
      !Schrijf(map + "/group", group + kGroepen)) {
    waarom = "the tests' user database could not be written in " + map;
    std::filesystem::remove_all(map, ec);
    return {};
  }
  ::setenv("NSS_WRAPPER_PASSWD", (map + "/passwd").c_str(), 1);
  ::setenv("NSS_WRAPPER_GROUP", (map + "/group").c_str(), 1);
  // After what is preloaded already: a sanitizer's runtime wants to be
  // first. Once: a test that starts the launcher itself runs under it too.
  std::string preload = std::getenv("LD_PRELOAD") ? std::getenv("LD_PRELOAD") : "";
  if ((":" + preload + ":").find(std::string(":") + kNssWrapper + ":") == std::string::npos)
    preload += (preload.empty() ? "" : ":") + std::string(kNssWrapper);
  ::setenv("LD_PRELOAD", preload.c_str(), 1);
  return map;
}

pid_t gKind = -1;

void StuurDoor(int sig) {
  if (gKind > 0) ::kill(gKind, sig);
}

// Reads the program's output as it passes: which cases skipped, and why.
class Uitslag {
 public:
  void Regel(const std::string& regel) {
    static const std::string kRun = "[ RUN      ] ";
    static const std::string kSkipped = "[  SKIPPED ] ";
    if (regel.rfind(kRun, 0) == 0) {
      huidig_ = regel.substr(kRun.size());
      redenHier_.clear();
      inReden_ = false;
      return;
    }
    if (regel.rfind(kSkipped, 0) == 0) {
      inReden_ = false;
      std::string naam = regel.substr(kSkipped.size());
      // The summary's count ("3 tests, listed below:") names no case.
      if (!naam.empty() && std::isdigit(static_cast<unsigned char>(naam[0])) &&
          naam.find(", listed below:") != std::string::npos)
        return;
      if (const auto haakje = naam.find(" ("); haakje != std::string::npos) naam.resize(haakje);
      if (naam.empty() || overgeslagen_.count(naam)) return;
      // A skip in the suite's set-up is reported before its cases start.
      const std::string& reden = naam == huidig_ && !redenHier_.empty() ? redenHier_ : laatsteReden_;
      overgeslagen_[naam] = reden.empty() ? "(no reason given)" : reden;
      return;
    }
    static const std::string kMarker = ": Skipped";
    if (regel.size() >= kMarker.size() && regel.compare(regel.size() - kMarker.size(), kMarker.size(), kMarker) == 0) {
      inReden_ = true;
      redenHier_.clear();
      return;
    }
    if (inReden_) {
      if (regel.empty() || regel[0] == '[') {
        inReden_ = false;
        return;
      }
      if (!redenHier_.empty()) redenHier_ += ' ';
      redenHier_ += regel;
      laatsteReden_ = redenHier_;
    }
  }
  const std::map<std::string, std::string>& Overgeslagen() const { return overgeslagen_; }

 private:
  std::string huidig_, redenHier_, laatsteReden_;
  bool inReden_ = false;
  std::map<std::string, std::string> overgeslagen_;
};

void SchrijfAlles(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <test program> [argument...]\n", argv[0]);
    return 2;
  }
  std::string waarom;
  const std::string map = ZetAccountsKlaar(waarom);
  if (map.empty()) {
    // Not a database of an earlier run either.
    ::unsetenv("NSS_WRAPPER_PASSWD");
    ::unsetenv("NSS_WRAPPER_GROUP");
    ::setenv("BOEDIX_TESTACCOUNTS_ONTBREKEN", waarom.c_str(), 1);
  } else {
    ::unsetenv("BOEDIX_TESTACCOUNTS_ONTBREKEN");
  }

  int pijp[2];
  if (::pipe2(pijp, O_CLOEXEC) != 0) {
    std::perror("pipe");
    return 1;
  }
  struct sigaction sa {};
  sa.sa_handler = StuurDoor;
  ::sigemptyset(&sa.sa_mask);
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::sigaction(sig, &sa, nullptr);

  gKind = ::fork();
  if (gKind < 0) {
    std::perror("fork");
    return 1;
  }
  if (gKind == 0) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::signal(sig, SIG_DFL);
    ::dup2(pijp[1], STDOUT_FILENO);
    ::execvp(argv[1], argv + 1);
    std::fprintf(stderr, "%s: cannot start %s: %s\n", argv[0], argv[1], std::strerror(errno));
    ::_exit(127);
  }
  ::close(pijp[1]);

  // The program's output until it ends; a process it left behind that holds
  // the output open does not keep the entry waiting.
  Uitslag uitslag;
  std::string rest;
  auto verwerk = [&](const char* data, std::size_t n) {
    SchrijfAlles(STDOUT_FILENO, data, n);
    rest.append(data, n);
    for (std::size_t eind; (eind = rest.find('\n')) != std::string::npos;) {
      uitslag.Regel(rest.substr(0, eind));
      rest.erase(0, eind + 1);
    }
  };
  int status = 0;
  bool open = true;
  char buf[65536];
  for (;;) {
    if (open) {
      pollfd p{pijp[0], POLLIN, 0};
      if (::poll(&p, 1, 200) > 0) {
        const ssize_t n = ::read(pijp[0], buf, sizeof buf);
        if (n > 0) verwerk(buf, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) open = false;
      }
    }
    const pid_t w = ::waitpid(gKind, &status, open ? WNOHANG : 0);
    if (w == gKind) break;
    if (w < 0 && errno != EINTR) {
      std::perror("waitpid");
      return 1;
    }
  }
  ::fcntl(pijp[0], F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = ::read(pijp[0], buf, sizeof buf)) > 0;) verwerk(buf, static_cast<std::size_t>(n));
  if (!rest.empty()) uitslag.Regel(rest);
  ::close(pijp[0]);
  gKind = -1;

  if (!map.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(map, ec);
  }

  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    std::fprintf(stderr, "%s: %s ended by signal %d (%s)\n", argv[0], argv[1], sig, strsignal(sig));
    std::fflush(stderr);
    // The same end as the program's, so CTest names it.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return 128 + sig;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  if (code == kSkipCode) {
    std::fprintf(stderr, "%s: %s ended with %d, the code that marks a skipped entry: counted as a failure\n",
                 argv[0], argv[1], kSkipCode);
    return 1;
  }
  if (code != 0) return code;
  const auto& overgeslagen = uitslag.Overgeslagen();
  if (overgeslagen.empty()) return 0;
  std::fflush(stdout);
  std::string lijst = "\n";
  for (const auto& [naam, reden] : overgeslagen) lijst += "Did not run: " + naam + ": " + reden + "\n";
  SchrijfAlles(STDOUT_FILENO, lijst.data(), lijst.size());
  // The list of the whole run (./test.sh), which the entries of the run
  // add to side by side: one write each, at the end of the file.
  if (const char* pad = std::getenv("BOEDIX_NIET_GEDRAAID"); pad && *pad) {
    const int fd = ::open(pad, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
      SchrijfAlles(fd, lijst.data() + 1, lijst.size() - 1);
      ::close(fd);
    }
  }
  return kSkipCode;
}
