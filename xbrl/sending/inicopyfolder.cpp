#include "xbrl/sending/inicopyfolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "foundation/zylfouten.h"
#include "platform/folders.h"
#include "platform/leftbehind.h"

namespace Tvm {
namespace {

constexpr std::string_view kVoorvoegsel = "boedix-ini-";

}  // namespace

TIniKopieMap TIniKopieMap::Maak(const std::string& voorPad) {
  const std::string tijdelijk = std::filesystem::temp_directory_path().string();
  for (int poging = 0; poging < 8; ++poging) {
    std::string sjabloon = tijdelijk + "/" + std::string(kVoorvoegsel) + "XXXXXX";
    if (!::mkdtemp(sjabloon.data())) break;
    const int fd = ::open(sjabloon.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // A start's clean-up that met the folder between its making and this
    // lock holds it, or has removed it already: it goes, and another is
    // made. A file system without locks keeps it from every clean-up.
    struct stat st {};
    if (ProbeerExclusief(fd) == EWOULDBLOCK || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
      ::close(fd);
      continue;
    }
    TIniKopieMap uit;
    uit.pad_ = std::move(sjabloon);
    uit.slot_ = fd;
    return uit;
  }
  throw EZylFouten("Kon geen tijdelijke map maken voor " + PadInMelding(voorPad));
}

void TIniKopieMap::Verwijder() {
  if (!pad_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(pad_, ec);
    pad_.clear();
  }
  // Let go only once it is gone: no clean-up takes a folder still in use.
  if (slot_ >= 0) ::close(std::exchange(slot_, -1));
}

TIniKopieMap::~TIniKopieMap() { Verwijder(); }

TIniKopieMap::TIniKopieMap(TIniKopieMap&& ander) noexcept
    : pad_(std::exchange(ander.pad_, {})), slot_(std::exchange(ander.slot_, -1)) {}

TIniKopieMap& TIniKopieMap::operator=(TIniKopieMap&& ander) noexcept {
  if (this != &ander) {
    Verwijder();
    pad_ = std::exchange(ander.pad_, {});
    slot_ = std::exchange(ander.slot_, -1);
  }
  return *this;
}

int RuimAchtergelatenIniMappenOp(const std::string& tijdelijkeMap) {
  const int mapFd = ::open(tijdelijkeMap.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (mapFd < 0) return 0;
  std::vector<std::string> namen;
  platform::listFolder(mapFd, namen);
  int verwijderd = 0;
  for (const std::string& naam : namen) {
    if (!platform::isTempName(naam, kVoorvoegsel)) continue;
    const TIngang ingang = BekijkIngang(mapFd, naam.c_str());
    if (ingang.soort != TIngang::Soort::Map || !ingang.eigen()) continue;
    const int fd = ::openat(mapFd, naam.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // Its lock free: the run that made it is gone. A lock that fails
    // otherwise tells nothing, and the folder stays.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && ingang.isHetzelfde(st) && platform::takeIfLeftBehind(fd)) {
      // The copy and what its writes left; a folder in it (not the
      // program's) keeps the whole.
      std::vector<std::string> inhoud;
      if (platform::listFolder(fd, inhoud))
        for (const std::string& n : inhoud) ::unlinkat(fd, n.c_str(), 0);
      if (BekijkIngang(mapFd, naam.c_str()).isHetzelfde(st) && ::unlinkat(mapFd, naam.c_str(), AT_REMOVEDIR) == 0)
        ++verwijderd;
    }
    ::close(fd);
  }
  ::close(mapFd);
  return verwijderd;
}

int RuimAchtergelatenIniMappenOp() {
  std::error_code ec;
  const std::filesystem::path tijdelijk = std::filesystem::temp_directory_path(ec);
  return ec ? 0 : RuimAchtergelatenIniMappenOp(tijdelijk.string());
}

}  // namespace Tvm
