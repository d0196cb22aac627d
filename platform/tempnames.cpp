#include "platform/tempnames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <utility>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/filelock.h"
#include "platform/folders.h"
#include "platform/leftbehind.h"
#include "platform/tempnames_p.h"

namespace platform {
namespace {

std::atomic<bool> gNoNaming{false};
std::atomic<bool> gNoUnnamed{false};
std::function<void(const std::string&)> gBeforeOwnName;
std::function<void(const std::string&)> gBeforeRemoval;

const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Gives the file fd, made as from, the name to, only while nothing bears
// it; 0 or the errno (EEXIST: something does). Where the file system has
// neither way, the plain rename right after the look.
int renameNoReplace(int dirFd, const std::string& from, const std::string& to, int fd) {
  const int err = placeNoReplace(dirFd, from, to, fd);
  if (err != kNoWayToPlace) return err;
  struct stat there {};
  if (::fstatat(dirFd, to.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::renameat(dirFd, from.c_str(), dirFd, to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string randomSuffix() {
  thread_local std::mt19937 gen(std::random_device{}());
  std::uniform_int_distribution<int> pick(0, 61);
  std::string s(6, 'a');
  for (char& c : s) c = kChars[pick(gen)];
  return s;
}

bool renameFlagRefused(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP; }

int placeNoReplace(int dirFd, const std::string& from, const std::string& to, int fd) {
  if (::renameat2(dirFd, from.c_str(), dirFd, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (!renameFlagRefused(errno)) return errno;
  if (::linkat(dirFd, from.c_str(), dirFd, to.c_str(), 0) == 0) {
    removeIfSame(dirFd, from, fd);
    return 0;
  }
  return errno == EPERM || errno == EOPNOTSUPP || errno == ENOTSUP || errno == EMLINK ? kNoWayToPlace : errno;
}

std::string hiddenTempPrefix(const std::string& fileName) { return "." + fileName + ".tmp"; }

std::string hiddenTempTarget(const std::string& tempName) {
  constexpr std::size_t kAround = 1 + 4 + 6;  // ".", ".tmp" and the six characters
  if (tempName.size() <= kAround || tempName.front() != '.') return "";
  std::string target = tempName.substr(1, tempName.size() - kAround);
  return isTempName(tempName, hiddenTempPrefix(target)) ? target : "";
}

std::string ownTempName(const std::string& name, const struct stat& st) {
  std::string s = hiddenTempPrefix(name);
  auto rest = static_cast<unsigned long long>(st.st_ino);
  for (int i = 0; i < 6; ++i, rest /= 62) s += kChars[rest % 62];
  return s;
}

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the file st bears, beside the target, the hidden name its own
// inode gives (under the name n or another): a name only this program
// gives it.
bool bearsOwnName(int dirFd, const std::string& name, const std::string& n, const struct stat& st) {
  const std::string own = ownTempName(name, st);
  if (n == own) return true;
  struct stat there {};
  return ::fstatat(dirFd, own.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(there, st);
}

// Whether the entry n of the folder is the file st.
bool bears(int dirFd, const std::string& n, const struct stat& st) {
  struct stat now {};
  return ::fstatat(dirFd, n.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, st);
}

// Removes the entry n of the folder only while it is still the file st,
// looked at again (and, where bearer is given, while that name bears it
// too): what another program renamed onto a name since stays.
void removeIfStill(int dirFd, const std::string& n, const struct stat& st, const std::string& bearer = {}) {
  if (gBeforeRemoval) gBeforeRemoval(n);
  if (bears(dirFd, n, st) && (bearer.empty() || bears(dirFd, bearer, st))) ::unlinkat(dirFd, n.c_str(), 0);
}

// Whether a save of the target is at work: a file other than the return
// (the file st) under the hidden name its inode gives, whose lock another
// holds (a save's new file from its making until its exchange). Such a
// save may have given the return the hidden name of its inode just before
// its exchange, which it needs should it be killed right after it. Looked
// at in a listing of its own, made after every such name was seen: a new
// file is named before the return is.
bool saveAtWork(int dirFd, const std::string& name, const struct stat& st) {
  std::vector<std::string> names;
  if (!listFolder(dirFd, names)) return true;
  for (const std::string& n : names) {
    struct stat there {};
    if (::fstatat(dirFd, n.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(there.st_mode) ||
        sameFile(there, st) || n != ownTempName(name, there))
      continue;
    const int fd = ::openat(dirFd, n.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    const bool held = tryLockExclusive(fd) == EWOULDBLOCK;
    ::close(fd);
    if (held) return true;
  }
  return false;
}

}  // namespace

void removeStaleTemps(int dirFd, const std::string& name) {
  std::vector<std::string> names;
  if (!listFolder(dirFd, names)) return;
  const std::string hidden = hiddenTempPrefix(name);
  const std::string visible = name + ".tmp";
  struct Taken {
    std::string n;
    struct stat st;
  };
  std::vector<Taken> taken, spare;
  std::vector<int> held;
  const auto takenBefore = [&](const struct stat& st) {
    for (const Taken& t : taken)
      if (sameFile(t.st, st)) return true;
    return false;
  };
  struct stat target {};
  const bool targetThere =
      ::fstatat(dirFd, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(target.st_mode);
  for (const std::string& n : names) {
    if (!isTempName(n, hidden) && !isTempName(n, visible)) continue;
    // The return itself under the hidden name its inode gives: a save
    // killed before its exchange named it so (or one killed between the
    // link onto a free name and the removal of the new file's own name),
    // and the program that opened the return since holds its lock. A spare
    // name loses nothing: it goes whoever holds or owns the file, when no
    // save is at work (below).
    struct stat there {};
    if (targetThere && isTempName(n, hidden) && ::fstatat(dirFd, n.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(there, target) && n == ownTempName(name, there)) {
      spare.push_back({n, there});
      continue;
    }
    const int fd = ::openat(dirFd, n.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A hidden one is this program's only where it bears the name its own
    // inode gives: a new file a save made, or the old version a save named
    // so before its exchange (which left it under the new file's name
    // too). Another program's file that an exchange left under a hidden
    // name (renamed onto the target in that very instant) bears none.
    const bool own = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                     (!isTempName(n, hidden) || bearsOwnName(dirFd, name, n, st));
    if (!own) {
      ::close(fd);
      continue;
    }
    // One file under two names is taken once: its lock is held by then.
    if (takenBefore(st)) {
      ::close(fd);
      taken.push_back({n, st});
      continue;
    }
    if (!takeIfLeftBehind(fd)) {
      ::close(fd);
      continue;
    }
    taken.push_back({n, st});
    held.push_back(fd);
  }
  // Removed once every name was looked at: the file's own name is what
  // tells its other name for the program's, so it goes last; a clean-up
  // killed in between leaves it, and the next one knows the file again.
  // Only the file looked at goes.
  for (const bool ownName : {false, true})
    for (const Taken& t : taken)
      if ((t.n == ownTempName(name, t.st)) == ownName) removeIfStill(dirFd, t.n, t.st);
  for (const int fd : held) ::close(fd);
  // Only while the return still bears the file: else the hidden name may
  // be the last one of a version another program's rename replaced.
  if (!spare.empty() && !saveAtWork(dirFd, name, target))
    for (const Taken& t : spare) removeIfStill(dirFd, t.n, t.st, name);
}

bool holdNew(int fd) {
  const int err = tryLockExclusive(fd);
  if (err == EWOULDBLOCK) return false;
  struct stat st {};
  return err != 0 || (::fstat(fd, &st) == 0 && st.st_nlink > 0);
}


int createHidden(int dirFd, const std::string& name, mode_t mode, std::string& tmp, int access) {
  tmp.clear();
  // The files given up are held open until a new one is made: a file
  // system that gives a new file the inode just freed would otherwise give
  // every new one the same inode, and so the same name, which another's
  // file bears.
  std::vector<int> givenUp;
  const auto end = [&](int result, int err) {
    for (const int fd : givenUp) ::close(fd);
    errno = err;
    return result;
  };
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string made = hiddenTempPrefix(name) + randomSuffix();
    const int fd = ::openat(dirFd, made.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return end(fd, errno);
    if (fd < 0) continue;
    struct stat st {};
    const bool held = holdNew(fd);
    // It takes its own name at once (ownTempName): the name a clean-up
    // knows it by. What a clean-up holds it removes; removed here too,
    // should it let go without (nothing of another's goes: only this very
    // file).
    int err = held ? 0 : EEXIST;
    if (held && ::fstat(fd, &st) != 0) err = errno;
    if (err == 0) {
      const std::string own = ownTempName(name, st);
      if (gBeforeOwnName) std::exchange(gBeforeOwnName, nullptr)(own);
      err = renameNoReplace(dirFd, made, own, fd);
      if (err == 0) {
        tmp = own;
        return end(fd, 0);
      }
    }
    removeIfSame(dirFd, made, fd);
    // Another's file under the name its inode gives, or a clean-up that
    // took it: a new one is made. Anything else ends it.
    if (err != EEXIST) {
      ::close(fd);
      return end(-1, err);
    }
    givenUp.push_back(fd);
  }
  return end(-1, EEXIST);
}

namespace {

// Gives the file fd the bare name own in the folder, where nothing bears
// it yet.
bool linkUnder(int fd, int dirFd, const std::string& own) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), dirFd, own.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  // Without /proc the empty-path form needs a privilege; try it anyway.
  return ::linkat(fd, "", dirFd, own.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

bool unnamedFilesRefused() { return gNoUnnamed.load(); }

bool nameUnnamed(int fd, int dirFd, const std::string& name) {
  if (gNoNaming.load()) {
    errno = EOPNOTSUPP;
    return false;
  }
  return linkUnder(fd, dirFd, name);
}

bool linkHidden(int fd, int dirFd, const std::string& name, std::string& tmp) {
  tmp.clear();
  if (gNoNaming.load()) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const std::string own = ownTempName(name, st);
  // Another's file under that name (left where a save's exchange put it)
  // stays: the caller then copies the file into one made anew.
  if (!linkUnder(fd, dirFd, own)) return false;
  tmp = own;
  return true;
}

OldVersionName::OldVersionName(int dirFd, const std::string& name, const struct stat& looked) : dirFd_(dirFd) {
  fd_ = ::openat(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) return;
  struct stat st {};
  // Only the file looked at, and held while this save lives, so that no
  // clean-up of another save takes a name of it meanwhile: by this lock,
  // or by the one the program keeps on the return it has open (which a
  // kill lets go of as well). A file system without locks gets no name: no
  // clean-up could remove it there.
  const auto held = [&] {
    const int err = tryLockExclusive(fd_);
    return err == 0 || err == EWOULDBLOCK;
  };
  if (::fstat(fd_, &st) == 0 && st.st_dev == looked.st_dev && st.st_ino == looked.st_ino && held()) {
    const std::string own = ownTempName(name, st);
    if (linkUnder(fd_, dirFd, own)) own_ = own;
  }
}

OldVersionName::~OldVersionName() {
  if (fd_ < 0) return;
  removeIfSame(dirFd_, own_, fd_);
  ::close(fd_);
}

bool removeIfSame(int dirFd, const std::string& tmp, int fd) {
  struct stat made {}, there {};
  if (tmp.empty() || fd < 0 || ::fstat(fd, &made) != 0 ||
      ::fstatat(dirFd, tmp.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || made.st_dev != there.st_dev ||
      made.st_ino != there.st_ino)
    return false;
  return ::unlinkat(dirFd, tmp.c_str(), 0) == 0;
}

namespace test_hooks {
void failNamingUnnamedFiles(bool fail) { gNoNaming = fail; }
void disableUnnamedTempFiles(bool disable) { gNoUnnamed = disable; }
void beforeOwnHiddenName(std::function<void(const std::string& own)> step) { gBeforeOwnName = std::move(step); }
void beforeStaleRemoval(std::function<void(const std::string& hidden)> step) { gBeforeRemoval = std::move(step); }
}  // namespace test_hooks

}  // namespace platform
