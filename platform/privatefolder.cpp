#include "platform/privatefolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool makePrivateFolder(const std::string& path, PathRefusal* why) {
  const int fd = makeAndOpenFolders(path, FolderUse::Private, why);
  if (fd < 0) {
    // One this user may pass but not read: there, but not narrowed.
    return errno == EACCES && makeFolders(path, FolderUse::Private, why);
  }
  // One that was there already and that others may enter is narrowed, as
  // opened; its parents are never touched.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
    ::fchmod(fd, st.st_mode & 07700);
  ::close(fd);
  return true;
}

bool makeFoldersPrivate(const std::string& path, PathRefusal* why) {
  return makeFolders(path, FolderUse::Private, why);
}

}  // namespace platform
