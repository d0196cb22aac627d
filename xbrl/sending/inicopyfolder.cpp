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
#include "platform/tempfolder.h"
#include "platform/leftbehind.h"

namespace Tvm {
namespace {

constexpr std::string_view kVoorvoegsel = "boedix-ini-";

}  // namespace

TIniKopieMap TIniKopieMap::Maak(const std::string& voorPad) {
  const std::string kanNiet = "Kon geen tijdelijke map maken voor " + PadInMelding(voorPad);
  std::error_code ec;
  const std::string tijdelijk = std::filesystem::temp_directory_path(ec).string();
  if (ec) throw EZylFouten(kanNiet);
  // The temporary folder by the one rule for links, and only one where no
  // one else can replace what this user makes in it: the copy, reached by
  // its path afterwards, is then only ever the one made here.
  platform::PathRefusal waarom;
  std::string reden;
  const int tijdelijkFd = platform::openTempParent(tijdelijk, &waarom, &reden);
  if (tijdelijkFd < 0)
    throw EZylFouten(kanNiet + ":\r\n" + (reden.empty() ? platform::folderFailureText(errno, waarom) : reden));
  for (int poging = 0; poging < 8; ++poging) {
    std::string naam;
    const int fd = platform::makePrivateTempFolderAt(tijdelijkFd, kVoorvoegsel, naam);
    if (fd < 0) break;
    // A start's clean-up that met the folder between its making and this
    // lock holds it, or has removed it already: it goes, and another is
    // made. A file system without locks keeps it from every clean-up.
    struct stat st {};
    if (ProbeerExclusief(fd) == EWOULDBLOCK || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
      ::close(fd);
      continue;
    }
    TIniKopieMap uit;
    uit.pad_ = tijdelijk + "/" + naam;
    uit.naam_ = std::move(naam);
    uit.slot_ = fd;
    uit.boven_ = tijdelijkFd;
    return uit;
  }
  ::close(tijdelijkFd);
  throw EZylFouten(kanNiet);
}

void TIniKopieMap::Verwijder() {
  // By the folders held: only the folder made, whatever its path bears now.
  if (slot_ >= 0 && boven_ >= 0) platform::removeTempFolderAt(boven_, naam_, slot_);
  pad_.clear();
  naam_.clear();
  if (boven_ >= 0) ::close(std::exchange(boven_, -1));
  // Let go only once it is gone: no clean-up takes a folder still in use.
  if (slot_ >= 0) ::close(std::exchange(slot_, -1));
}

TIniKopieMap::~TIniKopieMap() { Verwijder(); }

TIniKopieMap::TIniKopieMap(TIniKopieMap&& ander) noexcept
    : pad_(std::exchange(ander.pad_, {})),
      naam_(std::exchange(ander.naam_, {})),
      slot_(std::exchange(ander.slot_, -1)),
      boven_(std::exchange(ander.boven_, -1)) {}

TIniKopieMap& TIniKopieMap::operator=(TIniKopieMap&& ander) noexcept {
  if (this != &ander) {
    Verwijder();
    pad_ = std::exchange(ander.pad_, {});
    naam_ = std::exchange(ander.naam_, {});
    slot_ = std::exchange(ander.slot_, -1);
    boven_ = std::exchange(ander.boven_, -1);
  }
  return *this;
}

int RuimAchtergelatenIniMappenOp(const std::string& tijdelijkeMap) {
  // By the one rule for links: nothing is removed through a link another
  // user could have put on the way.
  const int mapFd = platform::openFolderByRule(AT_FDCWD, tijdelijkeMap, nullptr);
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
