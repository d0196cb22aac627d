#include "platform/unreachablefile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/filerights.h"
#include "platform/shownname.h"

namespace platform {

std::string unreachableFileText(const std::string& pathUtf8, int err) {
  if (err != EACCES && err != EPERM) return {};
  const std::filesystem::path boven = std::filesystem::path(pathUtf8).parent_path();
  std::string map = boven.empty() ? std::string(".") : boven.string();
  while (map.size() > 1 && map.back() == '/') map.pop_back();
  // Only a folder that does not let the user pass explains a refused look
  // at a name in it; the rights to write there are no reason here.
  const FolderWriteBlock block = folderRefusal(-1, map, err);
  if (block.kind != FolderWriteBlock::Kind::NoPassage) return {};
  return "Het bestand " + utf8ToCp1252Shown(pathUtf8) +
         " kan niet worden bereikt: " + folderWriteBlockText(block, utf8ToCp1252Shown(map));
}

std::string unreachableFileText(const std::string& pathUtf8) {
  struct stat st {};
  if (pathUtf8.empty() || ::stat(pathUtf8.c_str(), &st) == 0) return {};
  return unreachableFileText(pathUtf8, errno);
}

}  // namespace platform
