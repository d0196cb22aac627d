#include "platform/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

std::string withoutTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Closes fd and gives back -1 with the errno 'err'.
int failClosing(int fd, int err) {
  ::close(fd);
  errno = err;
  return -1;
}

}  // namespace

mode_t newFolderMode(const struct stat& above, FolderUse use) {
  if (use == FolderUse::Shared && (above.st_mode & S_IWGRP) != 0)
    return 0770 | (above.st_mode & S_ISGID);
  return 0700;
}

int makeFolderAt(int dirFd, const std::string& name, FolderUse use) {
  if (name.empty() || name.find('/') != std::string::npos) {
    errno = EINVAL;
    return -1;
  }
  struct stat above {};
  if (::fstat(dirFd, &above) != 0) return -1;
  const mode_t mode = newFolderMode(above, use);
  if (::mkdirat(dirFd, name.c_str(), mode & 0777) != 0) return -1;
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // Replaced by a link or another entry, or removed, since it was made.
    if (errno == ELOOP || errno == ENOTDIR || errno == ENOENT) errno = EEXIST;
    return -1;
  }
  struct stat made {};
  if (::fstat(fd, &made) != 0) return failClosing(fd, errno);
  // Only the folder this user just made gets the mode; one another put in
  // its place meanwhile is the caller's to look at.
  if (!S_ISDIR(made.st_mode) || made.st_uid != ::geteuid()) return failClosing(fd, EEXIST);
  // The umask may have taken bits off, and a set-group-id folder above
  // passes its bit on by itself: the rule's mode, exactly.
  if ((made.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) return failClosing(fd, errno);
  return fd;
}

int makeFolder(const std::string& pathUtf8, FolderUse use) {
  const std::string p = withoutTrailingSlashes(pathUtf8);
  if (p.empty()) {
    errno = ENOENT;
    return -1;
  }
  const std::size_t slash = p.rfind('/');
  const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  const std::string above = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
  if (name.empty()) {  // the root
    errno = EEXIST;
    return -1;
  }
  // O_PATH: making a folder needs only the rights to write in and pass
  // through the folder above, not to read it.
  const int dirFd = ::open(above.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return -1;
  const int fd = makeFolderAt(dirFd, name, use);
  const int err = errno;
  ::close(dirFd);
  if (fd < 0) {
    errno = err;
    return -1;
  }
  ::close(fd);
  return 0;
}

bool makeFolders(const std::string& pathUtf8, FolderUse use) {
  const std::string p = withoutTrailingSlashes(pathUtf8);
  if (p.empty()) {
    errno = ENOENT;
    return false;
  }
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::size_t slash = p.rfind('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(p.substr(0, slash), use)) return false;
  if (makeFolder(p, use) != 0 && errno != EEXIST) return false;
  if (::stat(p.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

bool listFolder(int dirFd, std::vector<std::string>& names) {
  names.clear();
  const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    failClosing(fd, errno);
    return false;
  }
  int err = 0;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) {
      err = errno;
      break;
    }
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  if (err != 0) {
    names.clear();
    errno = err;
    return false;
  }
  return true;
}

}  // namespace platform
