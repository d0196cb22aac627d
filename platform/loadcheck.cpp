#include "platform/loadcheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/filerights.h"
#include "platform/whomaywrite.h"

namespace platform {
namespace {

// Whether no one but this user (and root) may change what the path leads
// to, asked of people (platform/whomaywrite.h); who else may, in words
// naming it as 'place', where someone may.
bool safe(const std::string& path, const std::string& place, std::string* whoElse) {
  const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok) {
    const OthersWrite others = othersMayWrite(fd, st);
    ok = !others;
    if (!ok && whoElse) *whoElse = othersWriteText(others, place);
  }
  ::close(fd);
  return ok;
}

std::string folderOf(const std::string& path) {
  const auto p = path.find_last_of('/');
  return p == std::string::npos ? std::string(".") : path.substr(0, p == 0 ? 1 : p);
}

}  // namespace

bool mayLoadLibrary(const std::string& pathUtf8, std::string* whoElse) {
  if (whoElse) whoElse->clear();
  if (pathUtf8.empty() || pathUtf8[0] != '/') return false;
  char real[PATH_MAX];
  if (!::realpath(pathUtf8.c_str(), real)) return false;
  // The name as given and its folder, the file it leads to and that folder.
  const std::pair<std::string, std::string> entries[] = {
      {pathUtf8, "het bestand zelf"},
      {folderOf(pathUtf8), "de map " + folderOf(pathUtf8)},
      {real, std::string("het bestand ") + real},
      {folderOf(real), "de map " + folderOf(real)},
  };
  for (const auto& [path, place] : entries)
    if (!safe(path, place, whoElse)) return false;
  struct stat st{};
  if (::lstat(pathUtf8.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid() && st.st_uid != 0) {
    if (whoElse) *whoElse = " De koppeling is van gebruiker " + ownerName(st.st_uid) + ".";
    return false;
  }
  return true;
}

}  // namespace platform
