#include "platform/loadcheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace platform {
namespace {

bool safe(const struct stat& st) {
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return false;
  return st.st_uid == ::geteuid() || st.st_uid == 0;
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
  struct stat st{};
  // The name as given and its folder, the file it leads to and that folder.
  for (const std::string& p : {pathUtf8, folderOf(pathUtf8), std::string(real), folderOf(real)}) {
    if (::stat(p.c_str(), &st) != 0 || !safe(st)) return false;
  }
  if (::lstat(pathUtf8.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid() && st.st_uid != 0) return false;
  return true;
}

}  // namespace platform
