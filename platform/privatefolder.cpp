#include "platform/privatefolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Makes the folder and any missing parent with mode 0700. An existing
// folder is narrowed to 0700 when narrow is set and it is this user's;
// existing parents are never touched. False (errno set) when the folder
// does not exist afterwards.
bool makeFolders(const std::string& path, bool narrow) {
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
    if (narrow && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0) ::chmod(p.c_str(), st.st_mode & 07700);
    return true;
  }
  const auto slash = p.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(p.substr(0, slash), false)) return false;
  if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
  if (::stat(p.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

}  // namespace

bool makePrivateFolder(const std::string& path) { return makeFolders(path, true); }

bool makeFoldersPrivate(const std::string& path) { return makeFolders(path, false); }

}  // namespace platform
