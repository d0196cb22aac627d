#include "platform/tempnames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <vector>

#include "platform/filelock.h"
#include "platform/folders.h"
#include "platform/leftbehind.h"
#include "platform/tempnames_p.h"

namespace platform {
namespace {

std::atomic<bool> gNoNaming{false};

std::string randomSuffix() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 gen(std::random_device{}());
  std::uniform_int_distribution<int> pick(0, 61);
  std::string s(6, 'a');
  for (char& c : s) c = kChars[pick(gen)];
  return s;
}

}  // namespace

std::string hiddenTempPrefix(const std::string& fileName) { return "." + fileName + ".tmp"; }

std::string hiddenTempTarget(const std::string& tempName) {
  constexpr std::size_t kAround = 1 + 4 + 6;  // ".", ".tmp" and the six characters
  if (tempName.size() <= kAround || tempName.front() != '.') return "";
  std::string target = tempName.substr(1, tempName.size() - kAround);
  return isTempName(tempName, hiddenTempPrefix(target)) ? target : "";
}

void removeStaleTemps(int dirFd, const std::string& name) {
  std::vector<std::string> names;
  if (!listFolder(dirFd, names)) return;
  const std::string hidden = hiddenTempPrefix(name);
  const std::string visible = name + ".tmp";
  for (const std::string& n : names) {
    if (!isTempName(n, hidden) && !isTempName(n, visible)) continue;
    const int fd = ::openat(dirFd, n.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {}, now {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && takeIfLeftBehind(fd) &&
        ::fstatat(dirFd, n.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino)
      ::unlinkat(dirFd, n.c_str(), 0);
    ::close(fd);
  }
}

bool holdNew(int fd) {
  const int err = tryLockExclusive(fd);
  if (err == EWOULDBLOCK) return false;
  struct stat st {};
  return err != 0 || (::fstat(fd, &st) == 0 && st.st_nlink > 0);
}


int createHidden(int dirFd, const std::string& name, mode_t mode, std::string& tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = hiddenTempPrefix(name) + randomSuffix();
    const int fd = ::openat(dirFd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return fd;
    if (fd < 0) continue;
    if (holdNew(fd)) return fd;
    // What a clean-up holds it removes; removed here too, should it let go
    // without (nothing of another's goes: only this very file).
    struct stat made {}, there {};
    if (::fstat(fd, &made) == 0 && ::fstatat(dirFd, tmp.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        made.st_dev == there.st_dev && made.st_ino == there.st_ino)
      ::unlinkat(dirFd, tmp.c_str(), 0);
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

bool linkHidden(int fd, int dirFd, const std::string& name, std::string& tmp) {
  if (gNoNaming.load()) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = hiddenTempPrefix(name) + randomSuffix();
    if (::linkat(AT_FDCWD, self.c_str(), dirFd, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    // Without /proc the empty-path form needs a privilege; try it anyway.
    if (::linkat(fd, "", dirFd, tmp.c_str(), AT_EMPTY_PATH) == 0) return true;
    return false;
  }
  tmp.clear();
  return false;
}

namespace test_hooks {
void failNamingUnnamedFiles(bool fail) { gNoNaming = fail; }
}  // namespace test_hooks

}  // namespace platform
