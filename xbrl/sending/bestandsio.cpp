#include "xbrl/sending/bestandsio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/privatefolder.h"
#include "platform/systemerrors.h"
#include "xbrl/sending/tvminstellingen.h"

namespace Tvm {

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

namespace {

// Why a folder could not be made or opened: the system's reason, or what
// lies in its place.
std::string Waarom(const TIngang& ingang, const std::string& melding) {
  return ingang.soort == TIngang::Soort::Fout ? platform::systeemFoutTekst(ingang.fout) : melding;
}

// The configured folder with every missing parent, made as named: the user
// or the office chose it, and it may be a link they set up. When it cannot
// be made, waarom says why.
bool MaakGeconfigureerdeMap(const std::string& map, std::string& waarom) {
  std::string pad = map;
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  if (pad.empty()) return false;
  struct stat st{};
  if (::stat(pad.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) waarom = platform::systeemFoutTekst(ENOTDIR);
    return S_ISDIR(st.st_mode);
  }
  // Missing folders from the top down.
  std::vector<std::string> ontbrekend;
  for (std::string p = pad; !p.empty() && ::stat(p.c_str(), &st) != 0;) {
    ontbrekend.push_back(p);
    const std::string boven = SplitsPad(p).map;
    if (boven == "." || boven == "/") break;
    p = boven;
  }
  for (auto it = ontbrekend.rbegin(); it != ontbrekend.rend(); ++it) {
    const TPadDelen delen = SplitsPad(*it);
    // Made from the opened folder above it, so the mode is set on the very
    // folder made.
    if (const TGedeeldeMap gemaakt = OpenSubmappen(delen.map, delen.naam, true); !gemaakt) {
      waarom = Waarom(gemaakt.ingang, gemaakt.melding);
      return false;
    }
  }
  if (::stat(pad.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  waarom = platform::systeemFoutTekst(errno ? errno : ENOTDIR);
  return false;
}

}  // namespace

TGedeeldeMap MaakEnOpenMap(const std::string& map) {
  const TGebiedMap g = GebiedMapVan(map);
  std::string waarom;
  if (!MaakGeconfigureerdeMap(g.basis, waarom)) {
    TGedeeldeMap geen;
    geen.melding = "Kon opslaggebied niet maken:\r\n" + PadInMelding(map) + (waarom.empty() ? "" : "\r\n" + waarom);
    return geen;
  }
  return OpenSubmappen(g.basis, g.eigen, true);
}

TGedeeldeMap OpenMapVanGebied(const std::string& map) {
  const TGebiedMap g = GebiedMapVan(map);
  return OpenSubmappen(g.basis, g.eigen, false);
}

TGedeeldeMap OpenEigenMap(const std::string& map, bool maken) {
  if (maken && !platform::makePrivateFolder(map)) return {};
  return OpenSubmappen(map, "", false);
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
  std::string sjabloon = (std::filesystem::temp_directory_path() / "boedix-ini-XXXXXX").string();
  if (!::mkdtemp(sjabloon.data())) throw EZylFouten("Kon geen tijdelijke map maken voor " + PadInMelding(pad_));
  map_ = sjabloon;
  const std::string kopie = map_ + "/kopie.ini";
  try {
    platform::writeFileAtomic(kopie, bytes, 0600);
    ini_ = std::make_unique<TIniFile>(kopie, false);
  } catch (const std::exception& e) {
    std::error_code ec;
    std::filesystem::remove_all(map_, ec);
    throw EZylFouten(e.what());
  }
}

TGedeeldeIni::~TGedeeldeIni() {
  ini_.reset();
  std::error_code ec;
  if (!map_.empty()) std::filesystem::remove_all(map_, ec);
}

void TGedeeldeIni::Bewaar() {
  std::string bytes;
  if (!platform::readWholeFile(ini_->FileName(), bytes)) throw EZylFouten("Kon " + PadInMelding(pad_) + " niet schrijven");
  try {
    SchrijfInGedeeldeMap(gebied_, kaal_, pad_, bytes, bestond_ ? -1 : static_cast<int>(ModusVoorNieuw(gebied_.fd)),
                         eigendom_);
  } catch (const platform::EFileWrite& e) {
    throw EZylFouten(e.what());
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
