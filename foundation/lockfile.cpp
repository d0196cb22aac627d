// Opening the program's own entries whatever lies under their names.
#include "foundation/lockfile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "foundation/boundedwait.h"
#include "foundation/padhulp_p.h"
#include "platform/folders.h"
#include "platform/systemerrors.h"

bool IsEigenMap(const struct stat& st, uid_t gebruiker, int mapFd) {
  return S_ISDIR(st.st_mode) && st.st_uid == gebruiker && !IsMapVanAnderen(st, mapFd);
}

namespace {
constexpr int kRondes = 8;
}  // namespace

TPlek RuimPlek(const TSlotMap& map, const char* kaal, mode_t soort, TEigendom eigendom, TIngang& ingang,
               TTermijn& termijn) {
  // A few rounds: another program may make or remove the entry between
  // this one's look and its step.
  for (int ronde = 0; ronde < kRondes; ++ronde) {
    ingang = BekijkIngang(map.fd, kaal);
    switch (ingang.soort) {
      case TIngang::Soort::Niets:
        return TPlek::Vrij;
      case TIngang::Soort::Fout:
      case TIngang::Soort::Wisselend:
      // Never removed: a folder may hold what is not ours.
      case TIngang::Soort::Map:
        return TPlek::Geweigerd;
      default:
        break;
    }
    const bool vanDeSoort = (ingang.st.st_mode & S_IFMT) == soort;
    if (!ingang.eigen()) return vanDeSoort && soort == S_IFREG && eigendom == TEigendom::OokVanAnderen ? TPlek::Eigen : TPlek::Geweigerd;
    if (vanDeSoort) return TPlek::Eigen;
    if (!map.eigen) return TPlek::Geweigerd;
    // The entry itself goes (a link's target is left alone), but only the
    // entry looked at: another program that saw it too may meanwhile have
    // removed it and made its own entry under the name, which must stay,
    // or two programs would each hold a lock of their own.
    // Where it cannot be removed so (the folder cannot be locked), it is
    // refused as it lies: the user can remove it.
    int fout = 0;
    if (VerwijderGezien(map.fd, kaal, ingang.st, fout, termijn) == TVerwijdering::Fout) return TPlek::Geweigerd;
    // Removed, or changed meanwhile: look again.
  }
  ingang = WisselendeIngang();
  return TPlek::Geweigerd;
}

TSlotOpening OpenSlotBestandIn(const TSlotMap& map, const char* kaal, mode_t modus, TEigendom eigendom,
                               TTermijn& termijn) {
  TSlotOpening uit;
  for (int ronde = 0; ronde < kRondes; ++ronde) {
    switch (RuimPlek(map, kaal, S_IFREG, eigendom, uit.ingang, termijn)) {
      case TPlek::Geweigerd:
        return uit;
      case TPlek::Vrij: {
        // The mode asked for, not less this program's umask, and in the
        // office's group where the office shares the folder: whoever may
        // change the file it guards can open it for writing, as a network
        // file system's lock needs. It bears its name only so, whole: a
        // colleague never meets it with the umask's mode.
        const int fd = platform::makeWholeFileAt(map.fd, kaal, O_RDWR, modus);
        if (fd >= 0) {
          uit.fd = fd;
          return uit;
        }
        if (errno == EEXIST) continue;
        uit.ingang = IngangMetFout(errno);
        return uit;
      }
      case TPlek::Eigen:
        break;
    }
    // O_NONBLOCK: should the entry have become a FIFO after the look, the
    // open does not wait for a writer (the check below then refuses it).
    // Opened for writing where the user may write: a network file system
    // locks only such a file. Another user's lock file that the umask left
    // read-only to the others is opened for reading; where its lock then
    // fails, the caller refuses.
    constexpr int kOpen = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::openat(map.fd, kaal, O_RDWR | kOpen);
    if (fd < 0 && errno == EACCES) fd = ::openat(map.fd, kaal, O_RDONLY | kOpen);
    if (fd < 0) {
      if (errno == ENOENT || errno == ELOOP || errno == ENXIO) continue;
      uit.ingang = IngangMetFout(errno);
      return uit;
    }
    struct stat gezien {};
    if (::fstat(fd, &gezien) == 0 && S_ISREG(gezien.st_mode) && uit.ingang.isHetzelfde(gezien)) {
      uit.fd = fd;
      return uit;
    }
    ::close(fd);
  }
  uit.ingang = WisselendeIngang();
  return uit;
}

std::string VergrendelMelding(const std::string& padUtf8, int fout) {
  return "Het bestand " + foundation_detail::padTekst(padUtf8) +
         " kan niet worden vergrendeld: " + SlotFoutTekst(fout);
}

TVasteSlot::TVasteSlot(const std::string& pad, mode_t modus, TEigendom eigendom, TTermijn& termijn) : pad_(pad) {
  TPadDelen delen = SplitsPad(pad);
  kaal_ = std::move(delen.naam);
  if (kaal_.empty()) {
    ingang_ = IngangMetFout(EISDIR);
    return;
  }
  // Everything happens in the folder opened here, so what is looked at,
  // removed and made is in this one folder, whatever its path does
  // meanwhile. It is reached by the one rule for links: a link the user
  // set up is followed, one another user could have put on the way is
  // refused, named, before anything is made.
  platform::PathRefusal waarom;
  const int bereikt = platform::openFolderByRule(AT_FDCWD, delen.map, &waarom);
  if (waarom) {
    weigering_ = platform::pathRefusalText(waarom);
    ingang_ = IngangMetFout(platform::kPathRefused);
    stand_ = Stand::Geweigerd;
    return;
  }
  // Opened for reading as well where the user may list it: the folder's
  // own lock guards a removal (a folder the user may write in but not
  // list has none, as a file system without locks).
  if (bereikt >= 0) {
    map_.fd = platform::openFolderToWorkIn(bereikt, ".");
    const int fout = errno;
    ::close(bereikt);
    errno = fout;
  }
  struct stat mapSt {};
  if (map_.fd < 0 || ::fstat(map_.fd, &mapSt) != 0) {
    ingang_ = IngangMetFout(errno);
    return;
  }
  map_.eigen = IsEigenMap(mapSt, EigenGebruiker(), map_.fd);
  // The holder removes the lock file before it lets go: a program that got
  // the lock on a file that was removed meanwhile (its name now another
  // file's, or none) tries again on the new one.
  for (int poging = 0; poging < 1000; ++poging) {
    TSlotOpening opening = OpenSlotBestandIn(map_, kaal_.c_str(), modus, eigendom, termijn);
    if (opening.fd < 0) {
      ingang_ = std::move(opening.ingang);
      stand_ = ingang_.soort == TIngang::Soort::Fout ? Stand::Systeemfout : Stand::Geweigerd;
      return;
    }
    fd_ = opening.fd;
    const int fout = VergrendelExclusief(fd_, termijn);
    if (fout != 0) {
      // Only a file system that has no locks at all lets the change go on
      // without one (nothing can guard it there); the lock file is then
      // left, as another program may use it at the same time.
      stand_ = IsZonderSloten(fout) ? Stand::ZonderSloten : Stand::NietVast;
      fout_ = fout;
      if (stand_ == Stand::NietVast) {
        ::close(fd_);
        fd_ = -1;
      }
      return;
    }
    struct stat open {};
    if (::fstat(fd_, &open) == 0 && BekijkIngang(map_.fd, kaal_.c_str()).isHetzelfde(open)) {
      stand_ = Stand::Vast;
      return;
    }
    ::close(fd_);
    fd_ = -1;
  }
  ingang_ = WisselendeIngang();
  stand_ = Stand::Geweigerd;
}

TVasteSlot::~TVasteSlot() {
  if (fd_ >= 0) {
    // Still locked, so no program of ours removes or replaces it meanwhile;
    // only what is still this file goes, and only when this user may write
    // it or made it (another user's read-only lock file stays: it is taken
    // again; one made here as read-only as the file it guards goes).
    struct stat open {};
    if (stand_ == Stand::Vast && ::fstat(fd_, &open) == 0) {
      const TIngang nu = BekijkIngang(map_.fd, kaal_.c_str());
      if (nu.isHetzelfde(open) && (nu.schrijfbaar || nu.eigen())) ::unlinkat(map_.fd, kaal_.c_str(), 0);
    }
    ::close(fd_);
  }
  if (map_.fd >= 0) ::close(map_.fd);
}

std::string TVasteSlot::melding() const {
  switch (stand_) {
    case Stand::Vast:
    case Stand::ZonderSloten:
      return {};
    case Stand::NietVast:
      return VergrendelMelding(pad_, fout_);
    case Stand::Geweigerd:
    case Stand::Systeemfout:
      break;
  }
  if (!weigering_.empty()) return weigering_;
  return IngangMelding(pad_, ingang_);
}
