#include "xbrl/sending/bestandsio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <set>

#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "foundation/perkeysave.h"
#include "foundation/sharedfile.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/areafolder.h"
#include "platform/folders.h"
#include "platform/ownedfd.h"
#include "platform/privatefolder.h"
#include "platform/systemerrors.h"
#include "xbrl/sending/tvminstellingen.h"

namespace Tvm {
namespace {
// The copy's name in its private folder (TIniKopieMap).
constexpr const char* kKopieNaam = "kopie.ini";
}  // namespace

mode_t ModusVoorNieuw(int mapFd) { return platform::newFileRights(mapFd).mode; }

namespace {

// The folder 'map' of the sending area: the configured folder reached (and
// with maken made) as every storage area is (platform::openAreaFolder, its
// words), then the program's own subfolders below it. The configured folder
// is entered here; whether a file can be made in it is the caller's test
// (EnsureDir), so that a folder the user may only read can still be read.
TGedeeldeMap OpenGebied(const std::string& map, bool maken) {
  const TGebiedMap g = GebiedMapVan(map);
  platform::AreaFailure waarom;
  const platform::OwnedFd basis{platform::openAreaFolder(g.basis, maken, platform::AreaNeed::Enter, &waarom)};
  if (basis.fd < 0) {
    TGedeeldeMap geen;
    geen.ingang = IngangMetFout(waarom.kind == platform::AreaFailure::Kind::Refused ? platform::kPathRefused
                                                                                     : waarom.err);
    std::string getoond = g.basis;
    while (getoond.size() > 1 && getoond.back() == '/') getoond.pop_back();
    geen.melding = platform::areaFailureText(waarom, PadInMelding(getoond));
    return geen;
  }
  return OpenSubmappen(basis.fd, g.basis, g.eigen, maken);
}

}  // namespace

TGedeeldeMap MaakEnOpenMap(const std::string& map) { return OpenGebied(map, true); }

TGedeeldeMap OpenMapVanGebied(const std::string& map) { return OpenGebied(map, false); }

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
                          std::string_view bytes, int mode, TEigendom eigendom, const platform::ReplaceCheck& check) {
  if (!map) throw platform::EFileWrite(map.melding.empty() ? IngangMelding(pad, IngangMetFout(ENOENT)) : map.melding);
  SchrijfGedeeldAtomisch(map.fd, kaal, pad, bytes, mode, platform::kByFolderRule, eigendom, check);
}

TGedeeldeIni::TGedeeldeIni(const std::string& pad, TEigendom eigendom, bool alleenInstellingen)
    : pad_(pad), eigendom_(eigendom), alleenInstellingen_(alleenInstellingen) {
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

bool TGedeeldeIni::leesBestand(std::string& bytes) const {
  std::string melding;
  if (!gebied_) throw EZylFouten(gebied_.melding);
  // At most 1 MB: no status file or module ini of the sending area is larger.
  if (LeesGedeeld(gebied_.fd, kaal_, pad_, bytes, 1024 * 1024, melding, eigendom_)) {
    if (alleenInstellingen_ && GeenInstellingenTekst(bytes)) throw EZylFouten(GeenInstellingenMelding(pad_));
    return true;
  }
  if (IetsOnder(gebied_.fd, kaal_.c_str())) throw EZylFouten(melding);
  bytes.clear();
  return false;
}

void TGedeeldeIni::lees() {
  bestond_ = leesBestand(gelezen_);
  map_ = TIniKopieMap::Maak(pad_);
  const std::string kopie = map_.Pad() + "/" + kKopieNaam;
  try {
    platform::writeFileAtomicAt(map_.Fd(), kKopieNaam, kopie, gelezen_, 0600, 0600);
    ini_ = std::make_unique<TIniFile>(kopie, false);
  } catch (const std::exception& e) {
    throw EZylFouten(e.what());
  }
}

// The copy goes before its folder (ini_ is the last member).
TGedeeldeIni::~TGedeeldeIni() = default;

std::vector<TIniVervangen> TGedeeldeIni::Bewaar(TTermijn& termijn, const std::string* basis) {
  // The copy read back in the folder made for it, no link followed.
  std::string gewijzigd, melding;
  if (!LeesGedeeld(map_.Fd(), kKopieNaam, ini_->FileName(), gewijzigd, 1024 * 1024, melding))
    throw EZylFouten("Kon " + PadInMelding(pad_) + " niet schrijven:\r\n" + melding);
  std::vector<TIniVervangen> vervangen;
  // Nothing set or taken away: nothing to write, and no lock to wait for.
  if (gewijzigd == gelezen_ && bestond_) return vervangen;
  {
    // The file as it lies there now, the comparison and the write under
    // the file's one lock: no save of a colleague's program comes between
    // them. The module writes the file without a lock: only what this
    // program changed is made on the file as it is now; every other key
    // keeps what lies there, byte for byte.
    std::optional<TInstellingenSlot> slot;
    if (eigendom_ == TEigendom::OokVanAnderen) slot.emplace(pad_, termijn);
    std::string nu;
    const bool bestaat = leesBestand(nu);
    // A file made by this save gets every key of the copy.
    const std::string bytes =
        bestaat ? IniMetWijzigingen(gelezen_, gewijzigd, nu, &vervangen,
                                    basis ? std::optional<std::string_view>(*basis) : std::nullopt)
                : gewijzigd;
    if (!bestaat || bytes != nu) {
      try {
        SchrijfInGedeeldeMap(gebied_, kaal_, pad_, bytes, -1, eigendom_);
      } catch (const platform::EFileWrite& e) {
        throw EZylFouten(e.what(), e.reason());
      }
    }
  }
  // A later Bewaar makes only what changes on the copy after this one.
  gelezen_ = std::move(gewijzigd);
  bestond_ = true;
  return vervangen;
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
