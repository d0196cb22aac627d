// Whether the tests' own accounts (test_accounts.h) can be used here: the
// user database that the test launcher gave this program holds them as
// described, and this process can really become them. Asked once, on first
// use; nothing runs before main().
#include "tests/support/test_accounts.h"
#include "tests/support/test_accounts_checks.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Holds a reference, so a row of the table points at the constant in test_account_ids.h and its
// group list is not copied.
struct TAccount {
  const char* naam;
  const TGebruiker& wie;
};

struct TGroep {
  const char* naam;
  gid_t gid;
};

// Takes its own copy, so the caller's list keeps its order. Group lists are compared as sets here,
// since the system promises no order for them.
std::vector<gid_t> Gesorteerd(std::vector<gid_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// What differs between the database and test_accounts.h; empty when none.
std::string VerschilMetDatabase() {
  using namespace testaccounts;
  const TAccount accounts[] = {{"bxgebruiker", kGebruiker}, {"bxcollega", kCollega}, {"bxbuiten", kBuiten},
                               {"bxlid1", kLid1},           {"bxlid2", kLid2},       {"bxmedew1", kMedew1},
                               {"bxmedew2", kMedew2}};
  for (const TAccount& a : accounts) {
    // getpwnam and getpwuid may share one static result, so everything needed from pw is read
    // before the lookup by number below.
    const struct passwd* pw = ::getpwnam(a.naam);
    if (!pw) return std::string("getpwnam(\"") + a.naam + "\") finds nothing";
    if (pw->pw_uid != a.wie.uid || pw->pw_gid != a.wie.gid)
      return std::string(a.naam) + " has number " + std::to_string(pw->pw_uid) + " and group " +
             std::to_string(pw->pw_gid);
    // The way back catches another account with the same number that the database lists first.
    const struct passwd* terug = ::getpwuid(a.wie.uid);
    if (!terug || std::strcmp(terug->pw_name, a.naam) != 0)
      return "getpwuid(" + std::to_string(a.wie.uid) + ") is not " + a.naam;
    // Goes in as the room available and comes out as the number found; more than 64 groups gives
    // -1. The login group is counted too, which is why bxlid1 expects {61200} although no group
    // lists it as a member.
    int n = 64;
    std::vector<gid_t> groepen(static_cast<std::size_t>(n));
    if (::getgrouplist(a.naam, a.wie.gid, groepen.data(), &n) < 0) return std::string("too many groups for ") + a.naam;
    groepen.resize(static_cast<std::size_t>(n));
    if (Gesorteerd(groepen) != Gesorteerd(a.wie.groepen)) return std::string("the groups of ") + a.naam + " differ";
  }
  const TGroep groepen[] = {{"bxgebruiker", 61001}, {"bxcollega", 61002},         {"bxbuiten", 61003},
                            {"bxkantoor", kKantoor}, {"bxusers", kUsers},          {"bxmedewerkers", kMedewerkers},
                            {"bxalleen", kAlleen}};
  for (const TGroep& g : groepen) {
    const struct group* gr = ::getgrgid(g.gid);
    if (!gr || std::strcmp(gr->gr_name, g.naam) != 0)
      return "getgrgid(" + std::to_string(g.gid) + ") is not " + g.naam;
  }
  return {};
}

// Root only inside a user namespace of its own (unshare -U -r, a rootless
// container): the kernel then refuses to become any other account.
bool InGebruikersNaamruimte() {
  // The first line holds the first number inside, the first outside and the count. "0 0
  // 4294967295" maps every number to itself, so the answer is false; "0 1000 1" gives true. An
  // unreadable file gives false.
  std::ifstream in("/proc/self/uid_map");
  unsigned long binnen = 0, buiten = 0, aantal = 0;
  return in >> binnen >> buiten >> aantal && !(binnen == 0 && buiten == 0 && aantal == 4294967295UL);
}

}  // namespace

// The attempt runs in a forked child because giving up root cannot be undone; the test process
// keeps its own ids. The child reports a failed step through the pipe and stays silent on success.
std::string testaccounts::KanWorden(const TGebruiker& wie, const TWordStappen& stappen) {
  // Sorted before the fork, because the copy allocates memory, which the child must not do.
  const std::vector<gid_t> verwacht = Gesorteerd(wie.groepen);
  const std::string naam = wie.uid == kGebruiker.uid ? "bxgebruiker" : "user " + std::to_string(wie.uid);
  int pijp[2];
  if (::pipe(pijp) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t kind = ::fork();
  if (kind < 0) return std::string("fork: ") + std::strerror(errno);
  if (kind == 0) {
    ::close(pijp[0]);
    // Only what may be called after a fork (no allocation): the step that
    // failed and its errno.
    int antwoord[2] = {0, 0};
    auto faal = [&](int stap) {
      antwoord[0] = stap;
      antwoord[1] = errno;
      (void)!::write(pijp[1], antwoord, sizeof antwoord);
      ::_exit(1);
    };
    // The order matters: setgroups and setgid need root's rights, which setuid gives away, so
    // setuid comes last.
    if (stappen.setgroups(wie.groepen.size(), wie.groepen.data()) != 0) faal(1);
    if (stappen.setgid(wie.gid) != 0) faal(2);
    if (stappen.setuid(wie.uid) != 0) faal(3);
    gid_t nu[64];
    const int n = ::getgroups(64, nu);
    // getgroups gives -1 on failure; max then makes the range empty, and the size comparison below
    // reports step 4.
    std::sort(nu, nu + std::max(n, 0));
    errno = 0;
    if (::getuid() != wie.uid || ::geteuid() != wie.uid || ::getgid() != wie.gid || ::getegid() != wie.gid ||
        n != static_cast<int>(verwacht.size()) || !std::equal(verwacht.begin(), verwacht.end(), nu))
      faal(4);
    // Success is the failure here. A setuid that left the saved id at 0 would pass the id check
    // above and be caught only by this step.
    if (stappen.setuid(0) == 0) faal(5);
    ::_exit(0);
  }
  ::close(pijp[1]);
  int antwoord[2] = {0, 0};
  // Waits until the child writes or ends; 0 bytes means it reported nothing.
  const ssize_t gelezen = ::read(pijp[0], antwoord, sizeof antwoord);
  ::close(pijp[0]);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {}
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && gelezen <= 0) return {};
  static const char* const kStappen[] = {"?", "setgroups", "setgid", "setuid", "the process's ids afterwards",
                                         "root could be taken back"};
  // Only a whole answer with a step from 1 to 5 may index kStappen; anything else becomes 0, and
  // the child's end status has to explain it.
  const int stap = gelezen == sizeof antwoord && antwoord[0] >= 1 && antwoord[0] <= 5 ? antwoord[0] : 0;
  std::string uit = "this process cannot become " + naam + " (";
  if (stap == 0 && WIFSIGNALED(status))
    uit += "the child that tried was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ")";
  else if (stap == 0)
    uit += "the child that tried ended without saying why";
  else
    uit += kStappen[stap];
  // Only steps 1 to 3 are calls whose errno explains the failure, as in "(setuid: Operation not
  // permitted)".
  if (stap >= 1 && stap <= 3) uit += std::string(": ") + std::strerror(antwoord[1]);
  uit += ")";
  if (InGebruikersNaamruimte()) uit += ": it is root only inside a user namespace (a fake root)";
  return uit;
}

namespace {

// The launcher's own reason goes first: it also unsets NSS_WRAPPER_PASSWD when it fails, so the
// next check would otherwise blame the way the program was started. The fork comes last, once the
// database and root are established.
std::string Onderzoek() {
  const std::string vooraf = "the tests' own accounts cannot be used: ";
  if (const char* ontbreken = std::getenv("BOEDIX_TESTACCOUNTS_ONTBREKEN"); ontbreken && *ontbreken)
    return vooraf + ontbreken;
  if (!std::getenv("NSS_WRAPPER_PASSWD"))
    return vooraf + "the test program was not started through boedix_test_launcher (ctest starts it so)";
  if (const std::string verschil = VerschilMetDatabase(); !verschil.empty())
    return vooraf + "the user database does not hold them as described: " + verschil;
  if (::geteuid() != 0)
    return vooraf + "the tests run as user " + std::to_string(::geteuid()) + ", and only root can become them";
  if (const std::string nee = testaccounts::KanWorden(testaccounts::kGebruiker); !nee.empty()) return vooraf + nee;
  return {};
}

// The static local runs the checks at the first call and keeps the answer for the process; a child
// forked later inherits it.
const std::string& Uitkomst() {
  static const std::string uitkomst = Onderzoek();
  return uitkomst;
}

}  // namespace

bool TestAccountsActive() { return Uitkomst().empty(); }

std::string TestAccountsWhyNot() { return Uitkomst(); }
