/*
 * Makes, opens and removes a private folder inside a folder that other users may share. The parent
 * is opened first, and its descriptor serves both the making and the removal, so a parent path
 * that is replaced in between does not redirect them. A new folder is checked through its own
 * descriptor before its name is handed out. The caller owns the descriptors returned and closes
 * them.
 */
#include "platform/tempfolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <random>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/shownname.h"

namespace platform {

int openTempParent(const std::string& pathUtf8, PathRefusal* why, std::string* reason) {
  if (reason) reason->clear();
  const int fd = openFolderByRule(AT_FDCWD, pathUtf8, why);
  if (fd < 0) return -1;
  struct stat folder {};
  if (::fstat(fd, &folder) != 0) {
    // close may overwrite errno, which the caller reads.
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  // What this user makes there stays where it is made: the question the
  // link rule asks of a link of this user's in that folder.
  struct stat mine {};
  // Only the owner is filled in: this record describes no existing file, just one this user would
  // make.
  mine.st_uid = ::geteuid();
  if (isOwnSetUp(fd, folder, mine)) return fd;
  ::close(fd);
  if (reason)
    *reason = utf8ToCp1252Shown("In de map " + pathUtf8 + " (eigenaar: " + ownerName(folder.st_uid) +
                                ") kunnen anderen vervangen wat deze gebruiker er maakt; er is niets in gemaakt. "
                                "Kies een tijdelijke map die alleen van u is.");
  // Set last, because building the text above may change errno.
  errno = kPathRefused;
  return -1;
}

int makePrivateTempFolderAt(int dirFd, std::string_view prefix, std::string& name) {
  static constexpr char kTekens[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mutex mutex;
  static std::mt19937_64 bron{std::random_device{}() ^ static_cast<unsigned long long>(::getpid())};
  int err = EEXIST;
  for (int poging = 0; poging < 16; ++poging) {
    std::string naam(prefix);
    {
      std::lock_guard<std::mutex> slot(mutex);
      // sizeof counts the closing zero byte, so 63 - 1 leaves the 62 characters to pick from.
      for (int i = 0; i < 6; ++i) naam += kTekens[bron() % (sizeof kTekens - 1)];
    }
    if (::mkdirat(dirFd, naam.c_str(), 0700) != 0) {
      err = errno;
      // A name already taken costs one of the sixteen attempts and a new one is drawn; any other
      // mkdirat error ends the loop at once.
      if (err == EEXIST) continue;
      break;
    }
    const int fd = ::openat(dirFd, naam.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      err = errno;
      continue;
    }
    // Only the folder this user just made, private: one that another put
    // in its place meanwhile is left as it is.
    struct stat st {};
    // A folder with mode 0750 leaves 050 under the mask and is refused.
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
      ::close(fd);
      err = EEXIST;
      continue;
    }
    name = std::move(naam);
    return fd;
  }
  errno = err;
  return -1;
}

void removeTempFolderAt(int dirFd, const std::string& name, int folderFd) {
  std::vector<std::string> names;
  // Flag 0 removes no directories, so a subfolder stays, and the removal at the end then fails
  // because the folder is not empty.
  if (listFolder(folderFd, names))
    for (const std::string& n : names) ::unlinkat(folderFd, n.c_str(), 0);
  // While folderFd is open its inode number cannot pass to another folder, so an equal device and
  // inode prove that the name still bears this one.
  struct stat held {};
  struct stat there {};
  if (::fstat(folderFd, &held) == 0 && ::fstatat(dirFd, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(there.st_mode) && there.st_dev == held.st_dev && there.st_ino == held.st_ino)
    ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
}

}  // namespace platform
