#include "platform/loadcheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/whomaywrite.h"

namespace platform {
namespace {

// Whether no one but this user (and root) may change what the path leads
// to, asked of people (platform/whomaywrite.h).
bool safe(const std::string& path) {
  const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool ok = ::fstat(fd, &st) == 0 && !othersMayWrite(fd, st);
  ::close(fd);
  return ok;
}

std::string folderOf(const std::string& path) {
  const auto p = path.find_last_of('/');
  return p == std::string::npos ? std::string(".") : path.substr(0, p == 0 ? 1 : p);
}

}  // namespace

bool mayLoadLibrary(const std::string& pathUtf8) {
  if (pathUtf8.empty() || pathUtf8[0] != '/') return false;
  char real[PATH_MAX];
  if (!::realpath(pathUtf8.c_str(), real)) return false;
  // The name as given and its folder, the file it leads to and that folder.
  for (const std::string& p : {pathUtf8, folderOf(pathUtf8), std::string(real), folderOf(real)})
    if (!safe(p)) return false;
  struct stat st{};
  if (::lstat(pathUtf8.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid() && st.st_uid != 0) return false;
  return true;
}

}  // namespace platform
