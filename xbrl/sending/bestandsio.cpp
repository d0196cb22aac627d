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
#include "xbrl/sending/tvminstellingen.h"

namespace Tvm {

mode_t ModusVoorNieuw(const std::string& bestand) {
  struct stat st{};
  if (::stat(SplitsPad(bestand).map.c_str(), &st) == 0 && (st.st_mode & S_IWGRP)) return 0660;
  return 0600;
}

namespace {

// The configured folder with every missing parent, made as named: the user
// or the office chose it, and it may be a link they set up.
bool MaakGeconfigureerdeMap(const std::string& map) {
  std::string pad = map;
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  if (pad.empty()) return false;
  struct stat st{};
  if (::stat(pad.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  // Missing folders from the top down.
  std::vector<std::string> ontbrekend;
  for (std::string p = pad; !p.empty() && ::stat(p.c_str(), &st) != 0;) {
    ontbrekend.push_back(p);
    const auto s = p.find_last_of('/');
    if (s == std::string::npos || s == 0) break;
    p.resize(s);
  }
  for (auto it = ontbrekend.rbegin(); it != ontbrekend.rend(); ++it) {
    const TPadDelen delen = SplitsPad(*it);
    // Made from the opened folder above it, so the mode is set on the very
    // folder made.
    if (!OpenSubmappen(delen.map, delen.naam, true)) return false;
  }
  return ::stat(pad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool MaakMap(const std::string& map, std::string* melding) {
  const TGebiedMap g = GebiedMapVan(map);
  if (!MaakGeconfigureerdeMap(g.basis)) return false;
  if (g.eigen.empty()) return true;
  const TGedeeldeMap eigen = OpenSubmappen(g.basis, g.eigen, true);
  if (!eigen && melding) *melding = eigen.melding;
  return static_cast<bool>(eigen);
}

std::string GeenToegangMelding(const std::string& pad, const TGedeeldBestand& b) {
  if (b || (b.fout != EACCES && b.fout != EPERM && b.fout != EROFS)) return "";
  const TIngang ingang = BekijkIngang(pad);
  const bool vanAnderOfAlleenLezen =
      ingang.soort == TIngang::Soort::Bestand && (!ingang.eigen() || !ingang.schrijfbaar);
  return vanAnderOfAlleenLezen ? IngangMelding(pad, ingang) : b.melding;
}

TOnderNaam OnderNaam(const std::string& pad) {
  if (pad.empty()) return TOnderNaam::Niets;
  switch (BekijkIngang(pad).soort) {
    case TIngang::Soort::Niets: return TOnderNaam::Niets;
    case TIngang::Soort::Fout:
    case TIngang::Soort::Wisselend: return TOnderNaam::Onbekend;
    default: return TOnderNaam::Iets;
  }
}

void SchrijfInGedeeldeMap(const std::string& pad, std::string_view bytes, int mode, TEigendom eigendom) {
  const TIngang ingang = BekijkIngang(pad);
  if (ingang.soort == TIngang::Soort::Bestand && !ingang.eigen() && eigendom == TEigendom::AlleenEigen)
    throw platform::EFileWrite(IngangMelding(pad, ingang));
  SchrijfGedeeldAtomisch(pad, bytes, mode);
}

TGedeeldeIni::TGedeeldeIni(const std::string& pad, TEigendom eigendom) : pad_(pad), eigendom_(eigendom) {
  std::string bytes, melding;
  // At most 1 MB: no status file or module ini of the sending area is larger.
  if (LeesGedeeld(pad, bytes, 1024 * 1024, melding, eigendom_)) {
    bestond_ = true;
  } else if (BekijkIngang(pad).soort != TIngang::Soort::Niets) {
    throw EZylFouten(melding);
  }
  std::string sjabloon = (std::filesystem::temp_directory_path() / "boedix-ini-XXXXXX").string();
  if (!::mkdtemp(sjabloon.data())) throw EZylFouten("Kon geen tijdelijke map maken voor " + PadInMelding(pad));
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
  std::filesystem::remove_all(map_, ec);
}

void TGedeeldeIni::Bewaar() {
  std::string bytes;
  if (!platform::readWholeFile(ini_->FileName(), bytes)) throw EZylFouten("Kon " + PadInMelding(pad_) + " niet schrijven");
  try {
    SchrijfInGedeeldeMap(pad_, bytes, bestond_ ? -1 : static_cast<int>(ModusVoorNieuw(pad_)), eigendom_);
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
