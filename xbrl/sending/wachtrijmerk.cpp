#include "xbrl/sending/wachtrijmerk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "foundation/lockfile.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/plaatsingen.h"

namespace Tvm {
namespace {

// One note per lock file: its name is the lock file's path, hashed (a path
// may be longer than a name may be, and hold any character).
std::string NotitieNaam(const std::string& lockPad) {
  char tekst[17];
  std::snprintf(tekst, sizeof tekst, "%016llx", static_cast<unsigned long long>(Controlegetal(lockPad)));
  return std::string(tekst) + ".merk";
}

}  // namespace

std::string WachtrijmerkenMap() { return wtAlg32::GetInstellingenDir() + "Wachtrijmerken/"; }

TMerkNotitie::~TMerkNotitie() { sluit(); }

void TMerkNotitie::sluit() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of its lock
  fd_ = -1;
  naam_.clear();
  map_ = TGedeeldeMap();
}

bool TMerkNotitie::Noteer(const std::string& lockPad, int lockFd) {
  struct stat lock{};
  if (::fstat(lockFd, &lock) != 0) {
    Wis();
    return false;
  }
  const std::string naam = NotitieNaam(lockPad);
  if (fd_ >= 0 && naam != naam_) Wis();
  if (fd_ < 0) {
    TGedeeldeMap map = OpenEigenMap(WachtrijmerkenMap(), true);
    struct stat mapSt{};
    if (!map || ::fstat(map.fd, &mapSt) != 0) return false;
    // The note has no content: made whole by its open, it is never half
    // written. A note of an ended run under the name is taken over.
    const TSlotOpening opening = OpenSlotBestandIn(TSlotMap{map.fd, IsEigenMap(mapSt, EigenGebruiker())},
                                                   naam.c_str(), 0600, TEigendom::AlleenEigen);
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
    Wis();
    return false;
  }
  return true;
}

void TMerkNotitie::Wis() {
  if (fd_ >= 0) {
    // Only the note this object holds, in the folder it made it in.
    struct stat st{};
    int fout = 0;
    if (::fstat(fd_, &st) == 0) VerwijderGezien(map_.fd, naam_.c_str(), st, fout);
  }
  sluit();
}

bool IsAchtergelatenEigenMerk(const std::string& lockPad, const struct stat& lockSt) {
  const TGedeeldeMap map = OpenEigenMap(WachtrijmerkenMap(), false);
  if (!map) return false;
  const std::string naam = NotitieNaam(lockPad);
  const TGedeeldBestand notitie =
      OpenGedeeld(map.fd, naam, WachtrijmerkenMap() + naam, O_RDONLY, 0, TEigendom::AlleenEigen);
  if (!notitie) return false;
  // Held: the run that noted it still runs (here or on another machine).
  // Where nothing can be locked, nothing is claimed either.
  if (ProbeerExclusief(notitie.fd) != 0) return false;
  return notitie.st.st_mtim.tv_sec == lockSt.st_mtim.tv_sec && notitie.st.st_mtim.tv_nsec == lockSt.st_mtim.tv_nsec;
}

}  // namespace Tvm
