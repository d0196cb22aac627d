#include "xbrl/sending/wachtrijnotities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <utility>

#include "foundation/lockfile.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/leftbehind.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/plaatsingen.h"

namespace Tvm {
namespace {

// A queue's notes are named after its path, hashed (a path may be longer
// than a name may be, and hold any character).
std::string NotitieNaam(const std::string& pad, const char* soort) {
  char tekst[17];
  std::snprintf(tekst, sizeof tekst, "%016llx", static_cast<unsigned long long>(Controlegetal(pad)));
  return std::string(tekst) + soort;
}

constexpr const char* kMerk = ".merk";
constexpr const char* kVerwerkt = ".verwerkt";
// A processing list holds at most 64 MB of 753-byte records: so many
// checksums of 17 characters.
constexpr std::size_t kMaxVerwerktBytes = (64u * 1024 * 1024 / 753 + 1) * 17;

}  // namespace

std::string WachtrijnotitiesMap() { return wtAlg32::GetInstellingenDir() + "Wachtrijnotities/"; }

TMerkNotitie::~TMerkNotitie() { sluit(); }

void TMerkNotitie::sluit() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of its lock
  fd_ = -1;
  naam_.clear();
  map_ = TGedeeldeMap();
}

bool TMerkNotitie::Noteer(const std::string& lockPad, int lockFd, TTermijn& termijn) {
  struct stat lock{};
  if (::fstat(lockFd, &lock) != 0) {
    Wis(termijn);
    return false;
  }
  const std::string naam = NotitieNaam(lockPad, kMerk);
  if (fd_ >= 0 && naam != naam_) Wis(termijn);
  if (fd_ < 0) {
    TGedeeldeMap map = OpenEigenMap(WachtrijnotitiesMap(), true);
    struct stat mapSt{};
    if (!map || ::fstat(map.fd, &mapSt) != 0) return false;
    // The note has no content: made whole by its open, it is never half
    // written. A note of an ended run under the name is taken over.
    const TSlotOpening opening = OpenSlotBestandIn(TSlotMap{map.fd, IsEigenMap(mapSt, EigenGebruiker(), map.fd)},
                                                   naam.c_str(), 0600, TEigendom::AlleenEigen, termijn);
    if (opening.fd < 0) return false;
    if (ProbeerExclusief(opening.fd) != 0) {
      ::close(opening.fd);
      return false;
    }
    map_ = std::move(map);
    naam_ = naam;
    fd_ = opening.fd;
  }
  // The note's time is the mark's: a mark written again by anyone since no
  // longer matches it.
  const struct timespec tijden[2] = {{0, UTIME_OMIT}, lock.st_mtim};
  if (::futimens(fd_, tijden) != 0) {
    Wis(termijn);
    return false;
  }
  return true;
}

void TMerkNotitie::Wis(TTermijn& termijn) {
  if (fd_ >= 0) {
    // Only the note this object holds, in the folder it made it in.
    struct stat st{};
    int fout = 0;
    if (::fstat(fd_, &st) == 0) VerwijderGezien(map_.fd, naam_.c_str(), st, fout, termijn);
  }
  sluit();
}

bool TMerkNotitie::NeemAchtergelatenOver(const std::string& lockPad, const struct stat& lockSt) {
  TGedeeldeMap map = OpenEigenMap(WachtrijnotitiesMap(), false);
  if (!map) return false;
  const std::string naam = NotitieNaam(lockPad, kMerk);
  TGedeeldBestand notitie =
      OpenGedeeld(map.fd, naam, WachtrijnotitiesMap() + naam, O_RDONLY, 0, TEigendom::AlleenEigen);
  if (!notitie) return false;
  // Held: the run that noted it still runs (here or on another machine).
  // Where nothing can be locked, nothing is claimed either.
  if (!platform::takeIfLeftBehind(notitie.fd)) return false;
  if (notitie.st.st_mtim.tv_sec != lockSt.st_mtim.tv_sec || notitie.st.st_mtim.tv_nsec != lockSt.st_mtim.tv_nsec)
    return false;
  sluit();
  map_ = std::move(map);
  naam_ = naam;
  fd_ = std::exchange(notitie.fd, -1);
  return true;
}

std::set<std::uint64_t> VerwerktBewaard(const std::string& lijst) {
  std::set<std::uint64_t> controles;
  const TGedeeldeMap map = OpenEigenMap(WachtrijnotitiesMap(), false);
  if (!map) return controles;
  const std::string naam = NotitieNaam(lijst, kVerwerkt);
  std::string tekst, melding;
  if (!LeesGedeeld(map.fd, naam, WachtrijnotitiesMap() + naam, tekst, kMaxVerwerktBytes, melding,
                   TEigendom::AlleenEigen))
    return controles;
  // One checksum a line, in hexadecimal; anything else is no checksum.
  for (std::size_t begin = 0; begin < tekst.size();) {
    const std::size_t eind = std::min(tekst.find('\n', begin), tekst.size());
    std::uint64_t controle = 0;
    const auto [tot, fout] = std::from_chars(tekst.data() + begin, tekst.data() + eind, controle, 16);
    if (fout == std::errc() && tot == tekst.data() + eind) controles.insert(controle);
    begin = eind + 1;
  }
  return controles;
}

bool ZetVerwerktBewaard(const std::string& lijst, const std::set<std::uint64_t>& controles, TTermijn& termijn) {
  const TGedeeldeMap map = OpenEigenMap(WachtrijnotitiesMap(), !controles.empty());
  if (!map) return controles.empty();
  const std::string naam = NotitieNaam(lijst, kVerwerkt);
  if (controles.empty()) {
    const TIngang ingang = BekijkIngang(map.fd, naam.c_str());
    if (ingang.soort != TIngang::Soort::Bestand || !ingang.eigen()) return ingang.soort == TIngang::Soort::Niets;
    int fout = 0;
    return VerwijderGezien(map.fd, naam.c_str(), ingang.st, fout, termijn) != TVerwijdering::Fout;
  }
  std::string tekst;
  for (const std::uint64_t controle : controles) {
    char regel[18];
    std::snprintf(regel, sizeof regel, "%016llx\n", static_cast<unsigned long long>(controle));
    tekst += regel;
  }
  try {
    platform::writeFileAtomicAt(map.fd, naam, WachtrijnotitiesMap() + naam, tekst, 0600);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Tvm
