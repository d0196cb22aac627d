#include "platform/privatefolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool makePrivateFolder(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) {
      errno = ENOTDIR;
      return false;
    }
    if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0) ::chmod(p.c_str(), st.st_mode & 07700);
    return true;
  }
  const auto slash = p.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    const std::string parent = p.substr(0, slash);
    struct stat ps {};
    if (::stat(parent.c_str(), &ps) != 0 && !makePrivateFolder(parent)) return false;
  }
  if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFoldersPrivate(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const auto slash = p.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeFoldersPrivate(p.substr(0, slash))) return false;
  if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
  if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

}  // namespace platform
