// Puts the tests' own accounts (test_accounts.h) into the user database of
// this test program, before main() and before any thread: a private mount
// namespace in which /etc/passwd and /etc/group are the machine's files
// plus the accounts' lines. The machine's files are never changed.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* const kGebruikers =
    "bxgebruiker:x:61001:61001:Boedix test user:/nonexistent:/usr/sbin/nologin\n"
    "bxcollega:x:61002:61002:Boedix test colleague:/nonexistent:/usr/sbin/nologin\n"
    "bxbuiten:x:61003:61003:Boedix test outsider:/nonexistent:/usr/sbin/nologin\n"
    "bxlid1:x:61011:61200:Boedix test login group 1:/nonexistent:/usr/sbin/nologin\n"
    "bxlid2:x:61012:61200:Boedix test login group 2:/nonexistent:/usr/sbin/nologin\n";
const char* const kGroepen =
    "bxgebruiker:x:61001:\n"
    "bxcollega:x:61002:\n"
    "bxbuiten:x:61003:\n"
    "bxkantoor:x:61100:bxgebruiker,bxcollega\n"
    "bxusers:x:61200:\n";

std::string Lees(const char* pad) {
  std::ifstream in(pad, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::string tekst = s.str();
  if (!tekst.empty() && tekst.back() != '\n') tekst += '\n';
  return tekst;
}

bool Schrijf(const std::string& pad, const std::string& tekst) {
  const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::fchmod(fd, 0644) == 0 && ::write(fd, tekst.data(), tekst.size()) == static_cast<ssize_t>(tekst.size());
  return ::close(fd) == 0 && ok;
}

// This program started by a test program that set them up (a death test
// runs the program again for its child) inherits that namespace: the
// accounts are there already, as written here.
bool AlAanwezig() {
  const struct passwd* pw = ::getpwnam("bxgebruiker");
  const struct group* gr = pw && pw->pw_uid == 61001 ? ::getgrnam("bxkantoor") : nullptr;
  return gr && gr->gr_gid == 61100;
}

bool ZetOp() {
  if (::geteuid() != 0) return false;
  if (AlAanwezig()) return true;
  // Numbers the machine already uses would make two accounts of one: then
  // the tests that need these accounts skip.
  for (const uid_t uid : {61001u, 61002u, 61003u, 61011u, 61012u})
    if (::getpwuid(uid)) return false;
  for (const gid_t gid : {61001u, 61002u, 61003u, 61100u, 61200u})
    if (::getgrgid(gid)) return false;
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  std::string map = (std::filesystem::temp_directory_path() / "boedix-accounts-XXXXXX").string();
  if (!::mkdtemp(map.data())) return false;
  const std::string passwd = map + "/passwd", group = map + "/group";
  bool ok = ::chmod(map.c_str(), 0755) == 0 && Schrijf(passwd, Lees("/etc/passwd") + kGebruikers) &&
            Schrijf(group, Lees("/etc/group") + kGroepen) &&
            ::mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) == 0;
  if (ok && ::mount(group.c_str(), "/etc/group", nullptr, MS_BIND, nullptr) != 0) {
    ::umount2("/etc/passwd", MNT_DETACH);
    ok = false;
  }
  // The mounts keep the files; their names go.
  ::unlink(passwd.c_str());
  ::unlink(group.c_str());
  ::rmdir(map.c_str());
  return ok && ::getpwuid(61001) && ::getgrgid(61100);
}

const bool gActief = ZetOp();

}  // namespace

// Declared in test_accounts.h (kept out of here: this file is compiled
// without the test headers).
bool TestAccountsActive();
bool TestAccountsActive() { return gActief; }
