#include "platform/placefile.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/tempnames_p.h"

namespace platform {
namespace {

std::function<void()> gBeforeCheck;
std::function<void()> gAfterLook;
std::function<void()> gAfterExchange;

// Whether the entry tmp of the folder is the file fd.
bool isFile(int dirFd, const std::string& tmp, int fd) {
  struct stat there {}, made {};
  return fd >= 0 && ::fstat(fd, &made) == 0 && ::fstatat(dirFd, tmp.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
         there.st_dev == made.st_dev && there.st_ino == made.st_ino;
}

// The file that was looked at, still the same and unchanged: the exchange
// itself changes only its change time.
bool sameUnchanged(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

int plainRename(int dirFd, std::string& tmp, const std::string& name) {
  if (::renameat(dirFd, tmp.c_str(), dirFd, name.c_str()) != 0) return errno;
  tmp.clear();
  return 0;
}

}  // namespace

int placeNewFile(int dirFd, int newFd, std::string& tmp, const std::string& name, const ReplaceCheck& check) {
  if (!check) return plainRename(dirFd, tmp, name);
  // Another program that renames onto the name without end keeps it: a
  // few looks, then the save gives up with nothing placed.
  for (int look = 0; look < 4; ++look) {
    struct stat before {};
    if (::fstatat(dirFd, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return errno;
      check(nullptr);
      if (::renameat2(dirFd, tmp.c_str(), dirFd, name.c_str(), RENAME_NOREPLACE) == 0) {
        tmp.clear();
        return 0;
      }
      int err = errno;
      if (err == EEXIST) continue;  // came meanwhile: looked at
      if (!renameFlagRefused(err)) return err;
      // A link is made only where nothing bears the name.
      if (::linkat(dirFd, tmp.c_str(), dirFd, name.c_str(), 0) == 0) {
        ::unlinkat(dirFd, tmp.c_str(), 0);
        tmp.clear();
        return 0;
      }
      err = errno;
      if (err == EEXIST) continue;
      if (err != EPERM && err != EOPNOTSUPP && err != ENOTSUP && err != EMLINK) return err;
      return plainRename(dirFd, tmp, name);
    }
    if (!S_ISREG(before.st_mode)) return S_ISDIR(before.st_mode) ? EISDIR : EINVAL;
    if (gBeforeCheck) std::exchange(gBeforeCheck, nullptr)();
    check(&before);
    // Should this save be killed after the exchange, the old version lies
    // under the new file's hidden name; the name its own inode gives, held
    // until the step ends, tells the next save's clean-up it is ours.
    const OldVersionName oldName(dirFd, name, before);
    if (gAfterLook) std::exchange(gAfterLook, nullptr)();
    if (::renameat2(dirFd, tmp.c_str(), dirFd, name.c_str(), RENAME_EXCHANGE) != 0) {
      const int err = errno;
      if (err == ENOENT) continue;  // gone meanwhile: looked at again
      if (!renameFlagRefused(err)) return err;
      return plainRename(dirFd, tmp, name);
    }
    if (gAfterExchange) std::exchange(gAfterExchange, nullptr)();
    // What came out must be the file looked at; the hidden name holds it now.
    struct stat out {};
    if (::fstatat(dirFd, tmp.c_str(), &out, AT_SYMLINK_NOFOLLOW) == 0 && sameUnchanged(out, before)) {
      // The look and the removal are two steps, and a program that may
      // write in this folder can rename its file onto the hidden name
      // between them: that file then goes in place of the old version.
      // This is not closed, because the system offers no way to: a name
      // is removed by the name alone, never on the condition of what it
      // names; a rename onto another link of the same file does nothing,
      // so no exchange or rename among the names tells the two apart in
      // one step; and moving the name first into a folder only this
      // program may write needs such a folder beside the return, on its
      // file system, which a kill would leave behind holding the old
      // version - the leftover this step exists to avoid. Nothing runs
      // between the look and the removal.
      ::unlinkat(dirFd, tmp.c_str(), 0);
      tmp.clear();
      return 0;
    }
    // Exchanged back, the new file must be under the hidden name again:
    // where another file came onto the name meanwhile, that one is, and the
    // new file is gone with the name. It is another's and stays.
    if (::renameat2(dirFd, tmp.c_str(), dirFd, name.c_str(), RENAME_EXCHANGE) != 0 || !isFile(dirFd, tmp, newFd))
      return kOtherFileUnderTemp;
  }
  return EBUSY;
}

namespace test_hooks {
void beforeCheck(std::function<void()> step) { gBeforeCheck = std::move(step); }
void afterLook(std::function<void()> step) { gAfterLook = std::move(step); }
void afterExchange(std::function<void()> step) { gAfterExchange = std::move(step); }
}  // namespace test_hooks

}  // namespace platform
