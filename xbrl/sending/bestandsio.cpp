#include "xbrl/sending/bestandsio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/privatefolder.h"
#include "platform/systemerrors.h"
#include "xbrl/sending/tvminstellingen.h"

namespace Tvm {
namespace {
// The copy's name in its private folder (TIniKopieMap).
constexpr const char* kKopieNaam = "kopie.ini";
}  // namespace

mode_t ModusVoorNieuw(const std::string& bestand) {
  struct stat st{};
  if (::stat(SplitsPad(bestand).map.c_str(), &st) == 0 && (st.st_mode & S_IWGRP)) return 0660;
  return 0600;
}

mode_t ModusVoorNieuw(int mapFd) {
  struct stat st{};
  if (::fstat(mapFd, &st) == 0 && (st.st_mode & S_IWGRP)) return 0660;
  return 0600;
}

TGedeeldeMap MaakEnOpenMap(const std::string& map) {
  const TGebiedMap g = GebiedMapVan(map);
  // The configured folder with every missing parent, made by the one rule
  // for links: the user or the office chose it, and it may be a link they
  // set up, but not one another user could have put there.
  platform::PathRefusal waarom;
  if (!platform::makeFolders(g.basis, platform::FolderUse::Shared, &waarom)) {
    const int fout = errno;
    TGedeeldeMap geen;
    geen.melding =
        "Kon opslaggebied niet maken:\r\n" + PadInMelding(map) + "\r\n" + platform::folderFailureText(fout, waarom);
    return geen;
  }
  return OpenSubmappen(g.basis, g.eigen, true);
}

TGedeeldeMap OpenMapVanGebied(const std::string& map) {
  const TGebiedMap g = GebiedMapVan(map);
  return OpenSubmappen(g.basis, g.eigen, false);
}

TGedeeldeMap OpenEigenMap(const std::string& map, bool maken) {
  platform::PathRefusal waarom;
  if (maken && !platform::makePrivateFolder(map, &waarom)) {
    const int fout = errno;
    TGedeeldeMap geen;
    geen.ingang = IngangMetFout(waarom ? platform::kPathRefused : fout);
    geen.melding = waarom ? platform::pathRefusalText(waarom) : IngangMelding(map, geen.ingang);
    return geen;
  }
  return OpenEigenMapVanGebruiker(map);
}

std::string GeenToegangMelding(const TGedeeldBestand& b) {
  if (b || (b.fout != EACCES && b.fout != EPERM && b.fout != EROFS)) return "";
  return b.melding;
}

void SchrijfInGedeeldeMap(const TGedeeldeMap& map, const std::string& kaal, const std::string& pad,
                          std::string_view bytes, int mode, TEigendom eigendom) {
  if (!map) throw platform::EFileWrite(map.melding.empty() ? IngangMelding(pad, IngangMetFout(ENOENT)) : map.melding);
  SchrijfGedeeldAtomisch(map.fd, kaal, pad, bytes, mode, mode >= 0 ? mode : static_cast<int>(ModusVoorNieuw(map.fd)),
                         eigendom);
}

TGedeeldeIni::TGedeeldeIni(const std::string& pad, TEigendom eigendom) : pad_(pad), eigendom_(eigendom) {
  const auto [map, kaal] = SplitsPad(pad);
  gebied_ = OpenSubmappen(map, "", false);
  kaal_ = kaal;
  lees();
}

TGedeeldeIni::TGedeeldeIni(int mapFd, const std::string& kaal, const std::string& pad, TEigendom eigendom)
    : pad_(pad), kaal_(kaal), eigendom_(eigendom) {
  gebied_.fd = ::fcntl(mapFd, F_DUPFD_CLOEXEC, 0);
  if (gebied_.fd < 0) gebied_.melding = IngangMelding(pad, IngangMetFout(errno));
  lees();
}

void TGedeeldeIni::lees() {
  std::string bytes, melding;
  if (!gebied_) throw EZylFouten(gebied_.melding);
  // At most 1 MB: no status file or module ini of the sending area is larger.
  if (LeesGedeeld(gebied_.fd, kaal_, pad_, bytes, 1024 * 1024, melding, eigendom_)) {
    bestond_ = true;
  } else if (IetsOnder(gebied_.fd, kaal_.c_str())) {
    throw EZylFouten(melding);
  }
  map_ = TIniKopieMap::Maak(pad_);
  const std::string kopie = map_.Pad() + "/" + kKopieNaam;
  try {
    platform::writeFileAtomicAt(map_.Fd(), kKopieNaam, kopie, bytes, 0600, 0600);
    ini_ = std::make_unique<TIniFile>(kopie, false);
  } catch (const std::exception& e) {
    throw EZylFouten(e.what());
  }
}

// The copy goes before its folder (ini_ is the last member).
TGedeeldeIni::~TGedeeldeIni() = default;

void TGedeeldeIni::Bewaar() {
  // The copy read back in the folder made for it, no link followed.
  std::string bytes, melding;
  if (!LeesGedeeld(map_.Fd(), kKopieNaam, ini_->FileName(), bytes, 1024 * 1024, melding))
    throw EZylFouten("Kon " + PadInMelding(pad_) + " niet schrijven:\r\n" + melding);
  try {
    SchrijfInGedeeldeMap(gebied_, kaal_, pad_, bytes, bestond_ ? -1 : static_cast<int>(ModusVoorNieuw(gebied_.fd)),
                         eigendom_);
  } catch (const platform::EFileWrite& e) {
    throw EZylFouten(e.what(), e.reason());
  }
  bestond_ = true;
}

bool EersteKeer(const std::string& sleutel) {
  static std::mutex mutex;
  static std::set<std::string> gezegd;
  std::lock_guard<std::mutex> lock(mutex);
  return gezegd.insert(sleutel).second;
}

bool VolledigLezen(int fd, std::uint8_t* p, std::size_t n, off_t vanaf) {
  while (n > 0) {
    const ssize_t r = ::pread(fd, p, n, vanaf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    vanaf += r;
  }
  return true;
}

bool VolledigSchrijven(int fd, const std::uint8_t* p, std::size_t n, off_t vanaf) {
  while (n > 0) {
    const ssize_t r = ::pwrite(fd, p, n, vanaf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    vanaf += r;
  }
  return true;
}

}  // namespace Tvm
