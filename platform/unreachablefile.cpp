#include "platform/unreachablefile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/filerights.h"
#include "platform/shownname.h"
#include "platform/systemerrors.h"

namespace platform {
namespace {

// How many links under the file's own name are followed to the folder
// that keeps the user out (a link to a link ...).
constexpr int kKoppelingen = 8;

// The words of the folder that keeps the user from the name 'pad': its own
// folder, or the one on the way to it, where the walk of the one refusal
// routine stops; where that folder lets the user pass and a link lies
// under the name, the folder of where the link leads (counted from the
// link's folder). Empty where none is found.
std::string MapWoorden(const std::string& pad, int err, int koppelingen) {
  const std::filesystem::path p(pad);
  std::string map = p.parent_path().empty() ? std::string(".") : p.parent_path().string();
  while (map.size() > 1 && map.back() == '/') map.pop_back();
  // Only a folder that does not let the user pass explains a refused look
  // at a name in it; the rights to write there are no reason here.
  const FolderWriteBlock block = folderRefusal(-1, map, err);
  if (block.kind == FolderWriteBlock::Kind::NoPassage) return folderWriteBlockText(block, utf8ToCp1252Shown(map));
  struct stat st {};
  if (koppelingen == 0 || ::lstat(pad.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
  std::error_code ec;
  const std::filesystem::path doel = std::filesystem::read_symlink(p, ec);
  if (ec || doel.empty()) return {};
  return MapWoorden((doel.is_absolute() ? doel : std::filesystem::path(map) / doel).lexically_normal().string(), err,
                    koppelingen - 1);
}

}  // namespace

std::string unreachableFileText(const std::string& pathUtf8, int err) {
  if (err != EACCES && err != EPERM) return {};
  // A file that can be looked at is reached: what refused is the file
  // itself (its rights), which its reader words.
  struct stat st {};
  if (::stat(pathUtf8.c_str(), &st) == 0) return {};
  const std::string waarom = MapWoorden(pathUtf8, err, kKoppelingen);
  return "Het bestand " + utf8ToCp1252Shown(pathUtf8) +
         " kan niet worden bereikt: " + (waarom.empty() ? systeemFoutTekst(err) : waarom);
}

std::string unreachableFileText(const std::string& pathUtf8) {
  struct stat st {};
  if (pathUtf8.empty() || ::stat(pathUtf8.c_str(), &st) == 0) return {};
  const int err = errno;
  return unreachableFileText(pathUtf8, err);
}

}  // namespace platform
