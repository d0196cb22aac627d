#include "platform/privatefolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/folders.h"

namespace platform {

bool makePrivateFolder(const std::string& path) {
  if (!makeFolders(path, FolderUse::Private)) return false;
  // One that was there already and that others may enter is narrowed;
  // its parents are never touched.
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
    ::chmod(p.c_str(), st.st_mode & 07700);
  return true;
}

bool makeFoldersPrivate(const std::string& path) { return makeFolders(path, FolderUse::Private); }

}  // namespace platform
