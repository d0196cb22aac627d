// The program's files in folders that others may write in.
#include "foundation/sharedfile.h"

#include "foundation/boundedwait.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include "foundation/padhulp_p.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/filerights.h"
#include "platform/folders.h"
#include "platform/ownedfd.h"
#include "platform/systemerrors.h"
#include "platform/whomaywrite.h"

namespace {

std::mutex gHaakMutex;
std::function<void()> gVoorVerwijderen;
std::function<void()> gVoorOpenen;
std::function<void(const std::string&)> gNaMapCheck;

void RoepHaak(const std::function<void()>& haak) {
  std::function<void()> kopie;
  {
    std::lock_guard<std::mutex> lock(gHaakMutex);
    kopie = haak;
  }
  if (kopie) kopie();
}

// The folder of a path, reached by the program's one rule for links
// (platform::openFolderByRule) and opened to work in (also one the user
// may write in but not list); -1 with errno (platform::kPathRefused for a
// link the rule refuses, *waarom then saying which and why).
int OpenMap(const std::string& map, platform::PathRefusal* waarom) {
  const int bereikt = platform::openFolderByRule(AT_FDCWD, map, waarom);
  if (bereikt < 0) return -1;
  const int fd = platform::openFolderToWorkIn(bereikt, ".");
  const int fout = errno;
  ::close(bereikt);
  errno = fout;
  return fd;
}

// The owner of an entry, by name, or its number when it has none.
std::string EigenaarNaam(uid_t uid) { return foundation_detail::padTekst(platform::ownerName(uid)); }

// A system text as a reason inside a sentence: without its closing full
// stop, which the sentence gives.
std::string AlsReden(std::string tekst) {
  while (!tekst.empty() && tekst.back() == '.') tekst.pop_back();
  return tekst;
}

}  // namespace

uid_t EigenGebruiker() { return ::geteuid(); }

TIngang IngangMetFout(int fout) {
  TIngang uit;
  uit.soort = TIngang::Soort::Fout;
  uit.fout = fout;
  return uit;
}

TIngang GeweigerdeIngang(const platform::PathRefusal& waarom) {
  TIngang uit = IngangMetFout(platform::kPathRefused);
  uit.weigering = waarom;
  return uit;
}

// The entry after a folder that could not be opened: the refusal with its
// reason, or the system's error.
static TIngang NaMapFout(const platform::PathRefusal& waarom) {
  return waarom ? GeweigerdeIngang(waarom) : IngangMetFout(errno);
}

// Whether the system kept the user out of a folder on the way.
static bool IsMapZonderToegang(const TIngang& ingang) {
  return ingang.soort == TIngang::Soort::Fout && !ingang.weigering &&
         (ingang.fout == EACCES || ingang.fout == EPERM);
}

// The folder 'map' that could not be opened or worked in (ingang:
// NaMapFout, or what the system said in it), in the words of the one
// refusal routine where the system kept the user out (the folder that
// does, its owner and whom to ask), else in the entry's. mapFd: the folder
// as opened, where it was (-1: by its path).
static std::string MapMelding(const std::string& map, const TIngang& ingang, int mapFd = -1) {
  if (IsMapZonderToegang(ingang)) return platform::folderRefusalText(mapFd, map, ingang.fout);
  return ingang.weigering ? platform::pathRefusalText(ingang.weigering) : IngangMelding(map, ingang);
}

// The same for the file 'pad' in that folder.
static std::string BestandInMapMelding(const std::string& pad, const std::string& map, const TIngang& ingang,
                                       int mapFd = -1) {
  if (IsMapZonderToegang(ingang))
    return "Het bestand " + foundation_detail::padTekst(pad) +
           " kan niet worden bereikt: " + platform::folderRefusalText(mapFd, map, ingang.fout);
  return IngangMelding(pad, ingang);
}

TIngang WisselendeIngang() {
  TIngang uit;
  uit.soort = TIngang::Soort::Wisselend;
  return uit;
}

TPadDelen SplitsPad(const std::string& pad) {
  const std::size_t schuine = pad.rfind('/');
  if (schuine == std::string::npos) return {".", pad};
  return {schuine == 0 ? "/" : pad.substr(0, schuine), pad.substr(schuine + 1)};
}

bool IsMapVanAnderen(const struct stat& st, int mapFd) { return platform::othersMayWrite(mapFd, st).others; }

bool TIngang::isHetzelfde(const struct stat& ander) const {
  return bestaat() && st.st_dev == ander.st_dev && st.st_ino == ander.st_ino &&
         (st.st_mode & S_IFMT) == (ander.st_mode & S_IFMT);
}

TIngang BekijkIngang(int mapFd, const char* kaal) {
  TIngang uit;
  if (::fstatat(mapFd, kaal, &uit.st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? TIngang{} : IngangMetFout(errno);
  switch (uit.st.st_mode & S_IFMT) {
    case S_IFREG: {
      uit.soort = TIngang::Soort::Bestand;
      // The atomic writer's one decision, which it makes again as it
      // replaces.
      using platform::ReplaceRight;
      uit.recht = platform::replaceRight(mapFd, kaal, uit.st);
      uit.schrijfbaar = uit.recht != ReplaceRight::NotWritable && uit.recht != ReplaceRight::ReadOnly &&
                        uit.recht != ReplaceRight::Immutable;
      uit.vervangbaar = uit.recht == ReplaceRight::Allowed;
      break;
    }
    case S_IFDIR: uit.soort = TIngang::Soort::Map; break;
    case S_IFIFO: uit.soort = TIngang::Soort::Fifo; break;
    case S_IFSOCK: uit.soort = TIngang::Soort::Socket; break;
    case S_IFLNK: {
      uit.soort = TIngang::Soort::Koppeling;
      std::string doel(PATH_MAX, '\0');
      const ssize_t n = ::readlinkat(mapFd, kaal, doel.data(), doel.size());
      if (n > 0) uit.doel.assign(doel.data(), static_cast<std::size_t>(n));
      break;
    }
    default: uit.soort = TIngang::Soort::Apparaat; break;
  }
  return uit;
}

TIngang BekijkIngang(const std::string& pad) {
  const auto [map, kaal] = SplitsPad(pad);
  if (kaal.empty()) return IngangMetFout(EISDIR);
  platform::PathRefusal waarom;
  const platform::OwnedFd mapFd{OpenMap(map, &waarom)};
  if (mapFd.fd < 0) {
    TIngang uit = NaMapFout(waarom);
    if (IsMapZonderToegang(uit)) uit.mapWeigering = platform::folderRefusalText(-1, map, uit.fout);
    return uit;
  }
  return BekijkIngang(mapFd.fd, kaal.c_str());
}

TOnderNaam OnderNaam(int mapFd, const char* kaal) {
  switch (BekijkIngang(mapFd, kaal).soort) {
    case TIngang::Soort::Niets: return TOnderNaam::Niets;
    case TIngang::Soort::Fout:
    case TIngang::Soort::Wisselend: return TOnderNaam::Onbekend;
    default: return TOnderNaam::Iets;
  }
}

TOnderNaam OnderNaam(const std::string& pad) {
  if (pad.empty()) return TOnderNaam::Niets;
  const auto [map, kaal] = SplitsPad(pad);
  if (kaal.empty()) return TOnderNaam::Iets;  // the folder itself
  const platform::OwnedFd mapFd{OpenMap(map, nullptr)};
  if (mapFd.fd < 0) return errno == ENOENT || errno == ENOTDIR ? TOnderNaam::Niets : TOnderNaam::Onbekend;
  return OnderNaam(mapFd.fd, kaal.c_str());
}

namespace {

// What lies under a name in Dutch words: the one place that names a kind.
struct TSoortWoorden {
  std::string wat;     // "een koppeling": what a reason names
  std::string uitleg;  // what a message adds to it: " (symbolische link)"
  std::string gevolg;  // "die wordt niet gevolgd"
  std::string advies;  // "Verwijder de koppeling."
};

TSoortWoorden Woorden(const TIngang& ingang) {
  switch (ingang.soort) {
    case TIngang::Soort::Niets: return {"er staat niets meer", "", "", ""};
    case TIngang::Soort::Wisselend: return {"het werd steeds door een ander programma vervangen", "", "", ""};
    case TIngang::Soort::Fout:
      if (ingang.weigering) return {AlsReden(platform::pathRefusalText(ingang.weigering)), "", "", ""};
      if (!ingang.mapWeigering.empty()) return {AlsReden(ingang.mapWeigering), "", "", ""};
      return {AlsReden(platform::systeemFoutTekst(ingang.fout)), "", "", ""};
    case TIngang::Soort::Bestand: return {"een bestand", "", "dat wordt niet gebruikt", "Verwijder het."};
    case TIngang::Soort::Map: return {"een map", "", "die wordt niet gebruikt", "Verwijder of hernoem die map."};
    case TIngang::Soort::Koppeling:
      return {"een koppeling", " (symbolische link)", "die wordt niet gevolgd", "Verwijder de koppeling."};
    case TIngang::Soort::Fifo: return {"een FIFO", " (named pipe)", "die wordt niet gebruikt", "Verwijder die."};
    case TIngang::Soort::Socket:
      return {"een verbindingsbestand", " (socket)", "dat wordt niet gebruikt", "Verwijder het."};
    case TIngang::Soort::Apparaat: return {"een apparaatbestand", "", "dat wordt niet gebruikt", "Verwijder het."};
  }
  return {};
}

// Why a regular file may not be written or replaced: the writer's answer,
// or for an entry made up without one, what its two flags say.
platform::ReplaceRight Weigering(const TIngang& ingang) {
  if (ingang.recht != platform::ReplaceRight::Allowed) return ingang.recht;
  if (!ingang.schrijfbaar) return platform::ReplaceRight::NotWritable;
  if (!ingang.vervangbaar) return platform::ReplaceRight::StickyFolder;
  return platform::ReplaceRight::Allowed;
}

// The message about the entry, naming it as 'naam' (Windows-1252), or
// without naming it where naam is empty (the text around it names it).
std::string Melding(const std::string& naam, const TIngang& ingang) {
  const std::string bestand = "Het bestand " + (naam.empty() ? std::string() : naam + " ");
  switch (ingang.soort) {
    case TIngang::Soort::Niets: return bestand + "is niet gevonden.";
    case TIngang::Soort::Wisselend:
      return bestand + "werd steeds door een ander programma vervangen terwijl het werd bekeken. Probeer het opnieuw.";
    case TIngang::Soort::Fout:
      // A link or folder on the way that the rule refused, named by its
      // own path with why: the file itself was never looked at.
      if (ingang.weigering) return bestand + "kan niet worden bereikt: " + platform::pathRefusalText(ingang.weigering);
      if (!ingang.mapWeigering.empty()) return bestand + "kan niet worden bereikt: " + ingang.mapWeigering;
      return bestand + "kan niet worden geopend: " + platform::systeemFoutTekst(ingang.fout);
    case TIngang::Soort::Bestand:
      if (const platform::ReplaceRight recht = Weigering(ingang); recht != platform::ReplaceRight::Allowed)
        return platform::replaceRefusalText(recht, naam, ingang.st.st_uid);
      break;
    default: break;
  }
  const TSoortWoorden woorden = Woorden(ingang);
  std::string wat = woorden.wat + woorden.uitleg, advies = woorden.advies;
  if (ingang.soort == TIngang::Soort::Koppeling && !ingang.doel.empty())
    wat += " naar " + foundation_detail::padTekst(ingang.doel);
  if (!ingang.eigen()) {
    wat += " van een andere gebruiker (" + EigenaarNaam(ingang.st.st_uid) + ")";
    advies = "Laat het verwijderen door de beheerder.";
  }
  return "Onder " + (naam.empty() ? std::string("deze naam") : "de naam " + naam) + " staat " + wat + "; " +
         woorden.gevolg + ". " + advies;
}

}  // namespace

std::string IngangMelding(const std::string& padUtf8, const TIngang& ingang) {
  return Melding(foundation_detail::padTekst(padUtf8), ingang);
}

std::string IngangReden(const TIngang& ingang) { return Melding("", ingang); }

std::string OnbereikbaarReden(const std::string& padUtf8) {
  if (padUtf8.empty()) return {};
  const TIngang ingang = BekijkIngang(padUtf8);
  switch (ingang.soort) {
    case TIngang::Soort::Fout:
      // Missing along the way: really not there.
      if (!ingang.weigering && (ingang.fout == ENOENT || ingang.fout == ENOTDIR)) return {};
      return IngangMelding(padUtf8, ingang);
    case TIngang::Soort::Bestand:
      if (::faccessat(AT_FDCWD, padUtf8.c_str(), R_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
        return platform::readRefusalText(foundation_detail::padTekst(padUtf8), ingang.st);
      return {};
    case TIngang::Soort::Koppeling: {
      // A link under the name that leads where the user may not reach:
      // said of where it leads (its target counted from the link's
      // folder). A loop of links ends in ELOOP, not here.
      struct stat st {};
      if (ingang.doel.empty() || ::stat(padUtf8.c_str(), &st) == 0 || (errno != EACCES && errno != EPERM)) return {};
      return OnbereikbaarReden(ingang.doel.front() == '/' ? ingang.doel : SplitsPad(padUtf8).map + "/" + ingang.doel);
    }
    default: return {};
  }
}

TGedeeldBestand::TGedeeldBestand(TGedeeldBestand&& ander) noexcept
    : fd(std::exchange(ander.fd, -1)),
      st(ander.st),
      nieuw(ander.nieuw),
      melding(std::move(ander.melding)),
      fout(ander.fout),
      ingang(std::move(ander.ingang)) {}

TGedeeldBestand& TGedeeldBestand::operator=(TGedeeldBestand&& ander) noexcept {
  if (this != &ander) {
    sluit();
    fd = std::exchange(ander.fd, -1);
    st = ander.st;
    nieuw = ander.nieuw;
    melding = std::move(ander.melding);
    fout = ander.fout;
    ingang = std::move(ander.ingang);
  }
  return *this;
}

TGedeeldBestand::~TGedeeldBestand() { sluit(); }

int TGedeeldBestand::sluit() {
  if (fd < 0) return 0;
  const int r = ::close(std::exchange(fd, -1));
  return r == 0 || errno == EINTR ? 0 : errno;
}

TGedeeldBestand OpenGedeeld(const std::string& pad, int flags, mode_t modus, TEigendom eigendom) {
  const auto [map, kaal] = SplitsPad(pad);
  platform::OwnedFd mapFd{-1};
  if (!kaal.empty()) {
    // Everything happens in the folder opened here, whatever its path does
    // meanwhile.
    platform::PathRefusal waarom;
    mapFd.fd = OpenMap(map, &waarom);
    if (mapFd.fd < 0) {
      TGedeeldBestand uit;
      uit.ingang = NaMapFout(waarom);
      uit.fout = uit.ingang.fout;
      uit.melding = BestandInMapMelding(pad, map, uit.ingang);
      return uit;
    }
  }
  return OpenGedeeld(mapFd.fd, kaal, pad, flags, modus, eigendom);
}

TGedeeldBestand OpenGedeeld(int mapFd, const std::string& kaal, const std::string& pad, int flags, mode_t modus,
                            TEigendom eigendom) {
  TGedeeldBestand uit;
  const auto geweigerd = [&](TIngang ingang) {
    uit.ingang = std::move(ingang);
    uit.fout = uit.ingang.soort == TIngang::Soort::Fout ? uit.ingang.fout : 0;
    uit.melding = BestandInMapMelding(pad, SplitsPad(pad).map, uit.ingang, mapFd);
    return std::move(uit);
  };
  if (kaal.empty() || kaal == "." || kaal == ".." || kaal.find('/') != std::string::npos)
    return geweigerd(IngangMetFout(EISDIR));
  // The kernel did not let this user open the file so: named with its
  // owner when it is another's, or with why when it is one this user may
  // not write (or only at its end), once, here.
  const auto zonderRecht = [&](int fout) {
    TIngang nu = BekijkIngang(mapFd, kaal.c_str());
    // Only to be read, and refused: that it cannot be read, and whose it is.
    if (nu.soort == TIngang::Soort::Bestand && (flags & O_ACCMODE) == O_RDONLY && !(flags & O_TRUNC) &&
        fout == EACCES) {
      uit.ingang = std::move(nu);
      uit.fout = fout;
      uit.melding = platform::readRefusalText(foundation_detail::padTekst(pad), uit.ingang.st);
      return std::move(uit);
    }
    if (nu.soort == TIngang::Soort::Bestand &&
        (!nu.eigen() || !nu.schrijfbaar || nu.recht == platform::ReplaceRight::AppendOnly)) {
      uit.ingang = std::move(nu);
      uit.fout = fout;
      uit.melding = IngangMelding(pad, uit.ingang);
      return std::move(uit);
    }
    return geweigerd(IngangMetFout(fout));
  };
  const int toegang = flags & O_ACCMODE;
  constexpr int kOpen = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  const uid_t ik = EigenGebruiker();
  // A few rounds: another program may make, replace or remove the entry
  // between this one's look and its open.
  for (int ronde = 0; ronde < 8; ++ronde) {
    TIngang ingang = BekijkIngang(mapFd, kaal.c_str());
    int fd = -1;
    if (ingang.soort == TIngang::Soort::Niets) {
      if (!(flags & O_CREAT)) return geweigerd(std::move(ingang));
      // Exactly the caller's mode, whatever the umask took off, and in the
      // office's group where the office shares the folder: the office's
      // lists are the office's to use. It bears its name only so: a
      // colleague who looks in that instant finds nothing, or the file as
      // it stays, never one the umask left closed to them. Where the rights
      // cannot be set the file stays as made, no more open than the mode
      // asked. A colleague's file made in the same instant is used.
      fd = platform::makeWholeFileAt(mapFd, kaal, toegang | (flags & O_APPEND), modus);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return geweigerd(IngangMetFout(errno));
      }
      uit.nieuw = true;
    } else if (ingang.soort == TIngang::Soort::Bestand && (flags & O_CREAT) && (flags & O_EXCL)) {
      return geweigerd(IngangMetFout(EEXIST));
    } else if (ingang.soort == TIngang::Soort::Bestand && (ingang.eigen() || eigendom == TEigendom::OokVanAnderen)) {
      if ((toegang != O_RDONLY || (flags & O_TRUNC)) && !ingang.schrijfbaar) return geweigerd(std::move(ingang));
      RoepHaak(gVoorOpenen);
      fd = ::openat(mapFd, kaal.c_str(), toegang | (flags & O_APPEND) | kOpen);
      if (fd < 0) {
        // Replaced by a link, a FIFO or nothing since the look.
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO) continue;
        if (errno == EACCES || errno == EPERM || errno == EROFS) return zonderRecht(errno);
        return geweigerd(IngangMetFout(errno));
      }
    } else {
      return geweigerd(std::move(ingang));
    }
    // What was opened must be a regular file, and the entry looked at (or,
    // made here, of this user).
    if (::fstat(fd, &uit.st) != 0 || !S_ISREG(uit.st.st_mode) ||
        (uit.nieuw ? uit.st.st_uid != ik : !ingang.isHetzelfde(uit.st))) {
      ::close(fd);
      uit.nieuw = false;
      continue;
    }
    if ((flags & O_TRUNC) && toegang != O_RDONLY && !uit.nieuw && uit.st.st_size != 0) {
      if (::ftruncate(fd, 0) != 0 || ::fstat(fd, &uit.st) != 0) {
        const int fout = errno;
        ::close(fd);
        return geweigerd(IngangMetFout(fout));
      }
    }
    // A regular file never waits; the flag only kept the open from waiting.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    uit.fd = fd;
    return uit;
  }
  return geweigerd(WisselendeIngang());
}

namespace {
bool LeesUit(TGedeeldBestand bestand, const std::string& pad, std::string& uit, std::size_t maxBytes,
             std::string& melding) {
  if (!bestand) {
    melding = bestand.melding;
    return false;
  }
  const auto fout = [&](int nr) {
    melding = IngangMelding(pad, IngangMetFout(nr));
    return false;
  };
  if (static_cast<unsigned long long>(bestand.st.st_size) > maxBytes) return fout(EFBIG);
  std::string buf;
  char blok[65536];
  for (;;) {
    const ssize_t n = ::read(bestand.fd, blok, sizeof blok);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fout(errno);
    if (n == 0) break;
    if (buf.size() + static_cast<std::size_t>(n) > maxBytes) return fout(EFBIG);
    buf.append(blok, static_cast<std::size_t>(n));
  }
  uit.swap(buf);
  melding.clear();
  return true;
}

}  // namespace

bool LeesGedeeld(const std::string& pad, std::string& uit, std::size_t maxBytes, std::string& melding,
                 TEigendom eigendom) {
  return LeesUit(OpenGedeeld(pad, O_RDONLY, 0, eigendom), pad, uit, maxBytes, melding);
}

bool LeesGedeeld(int mapFd, const std::string& kaal, const std::string& pad, std::string& uit, std::size_t maxBytes,
                 std::string& melding, TEigendom eigendom) {
  return LeesUit(OpenGedeeld(mapFd, kaal, pad, O_RDONLY, 0, eigendom), pad, uit, maxBytes, melding);
}

void SchrijfGedeeldAtomisch(const std::string& pad, std::string_view bytes, int mode, int newFileMode) {
  // The folder and the name in it by the one rule for links (a link of the
  // user's own set-up followed, any other refused and named), then written
  // in the folder as opened.
  std::string kaal;
  platform::PathRefusal waarom;
  const platform::OwnedFd bereikt{platform::openFolderOf(AT_FDCWD, pad, kaal, nullptr, &waarom)};
  if (waarom) throw platform::EFileWrite(platform::pathRefusalText(waarom), platform::pathRefusalText(waarom, false),
                                         platform::kPathRefused);
  const platform::OwnedFd mapFd{bereikt.fd < 0 ? -1 : platform::openFolderToWorkIn(bereikt.fd, ".")};
  // The writer's own refusal, in its own words.
  if (mapFd.fd < 0) return platform::writeFileAtomic(pad, bytes, mode, newFileMode);
  SchrijfGedeeldAtomisch(mapFd.fd, kaal, pad, bytes, mode, newFileMode, TEigendom::OokVanAnderen);
}

void SchrijfGedeeldAtomisch(int mapFd, const std::string& kaal, const std::string& pad, std::string_view bytes,
                            int mode, int newFileMode, TEigendom eigendom, const platform::ReplaceCheck& check,
                            const std::function<void(int nieuwFd)>& geplaatst) {
  const TIngang ingang = BekijkIngang(mapFd, kaal.c_str());
  const bool bestand =
      ingang.soort == TIngang::Soort::Bestand && (ingang.eigen() || eigendom == TEigendom::OokVanAnderen);
  if (ingang.soort != TIngang::Soort::Niets && !bestand)
    throw platform::EFileWrite(IngangMelding(pad, ingang), IngangReden(ingang));
  // Whether this user may replace the file is the writer's decision, said
  // in the words of IngangMelding. The writer looks again without following
  // a link: what came under the name since is refused there too.
  if (!geplaatst) return platform::writeFileAtomicAt(mapFd, kaal, pad, bytes, mode, newFileMode, check);
  platform::AtomicFileWriter schrijver(mapFd, kaal, pad, mode, newFileMode);
  if (check) schrijver.replaceOnlyIf(check);
  schrijver.write(bytes);
  // The writer closes its descriptor before the rename: a copy of it is
  // the new file when it bears the name.
  platform::OwnedFd nieuw;
  schrijver.commit([&](int fd) {
    nieuw.reset(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    schrijver.whenPlaced([&] {
      if (nieuw.fd >= 0) geplaatst(nieuw.fd);
    });
  });
}

bool IsZonderSloten(int fout) {
  return fout == ENOLCK || fout == EOPNOTSUPP || fout == ENOTSUP || fout == ENOSYS;
}

int VergrendelExclusief(int fd, TTermijn& termijn) {
  if (const int fout = platform::lockSeamFailure(fd)) return fout;
  int fout = 0;
  const bool klaar = WachtOpAnder(termijn, [&] {
    fout = ProbeerExclusief(fd);
    return fout != EWOULDBLOCK;
  });
  return klaar ? fout : EWOULDBLOCK;
}

std::string SlotFoutTekst(int fout) {
  if (fout == EWOULDBLOCK) return "vergrendeld door een ander programma (mogelijk van een andere gebruiker).";
  return platform::systeemFoutTekst(fout);
}

int ProbeerExclusief(int fd) { return platform::tryLockExclusive(fd); }

namespace {

// The second look and the removal, while the folder's lock is held (or the
// file system has none).
TVerwijdering VerwijderAlsGezien(int mapFd, const char* kaal, const struct stat& gezien, int& fout) {
  const TIngang nu = BekijkIngang(mapFd, kaal);
  TVerwijdering uit = TVerwijdering::Veranderd;
  if (nu.isHetzelfde(gezien) && nu.soort == TIngang::Soort::Bestand && !nu.schrijfbaar) {
    fout = EACCES;
    uit = TVerwijdering::Fout;
  } else if (nu.isHetzelfde(gezien)) {
    if (::unlinkat(mapFd, kaal, 0) == 0)
      uit = TVerwijdering::Verwijderd;
    else if (errno != ENOENT) {
      fout = errno;
      uit = TVerwijdering::Fout;
    }
  }
  return uit;
}

}  // namespace

TVerwijdering VerwijderGezien(int mapFd, const char* kaal, const struct stat& gezien, int& fout, TTermijn& termijn) {
  fout = 0;
  RoepHaak(gVoorVerwijderen);
  // Under the lock on the folder no other program of ours removes or makes
  // an entry between the second look and the removal. Without it (other
  // than on a file system that has no locks) nothing is removed.
  const int slot = VergrendelExclusief(mapFd, termijn);
  if (slot != 0 && !IsZonderSloten(slot)) {
    fout = slot;
    return TVerwijdering::Fout;
  }
  const TVerwijdering uit = VerwijderAlsGezien(mapFd, kaal, gezien, fout);
  if (slot == 0) ::flock(mapFd, LOCK_UN);
  return uit;
}

TVerwijdering VerwijderGezienOnderSlot(int mapFd, const char* kaal, const struct stat& gezien, int& fout) {
  fout = 0;
  RoepHaak(gVoorVerwijderen);
  return VerwijderAlsGezien(mapFd, kaal, gezien, fout);
}

bool VerwijderEigen(const std::string& pad, const struct stat& gezien, std::string& reden, TTermijn& termijn) {
  reden.clear();
  const auto [map, kaal] = SplitsPad(pad);
  if (kaal.empty()) {
    reden = "een map";
    return false;
  }
  platform::PathRefusal waarom;
  const platform::OwnedFd mapFd{OpenMap(map, &waarom)};
  if (mapFd.fd < 0) {
    const TIngang ingang = NaMapFout(waarom);
    reden = AlsReden(IsMapZonderToegang(ingang) || waarom ? MapMelding(map, ingang)
                                                          : platform::systeemFoutTekst(ingang.fout));
    return false;
  }
  return VerwijderEigen(mapFd.fd, kaal, gezien, reden, termijn);
}

bool VerwijderEigen(int mapFd, const std::string& kaal, const struct stat& gezien, std::string& reden,
                    TTermijn& termijn) {
  reden.clear();
  const TIngang ingang = BekijkIngang(mapFd, kaal.c_str());
  const auto waarom = [&]() -> std::string {
    switch (ingang.soort) {
      case TIngang::Soort::Niets: return "";
      case TIngang::Soort::Wisselend:
      case TIngang::Soort::Bestand: break;
      default: return Woorden(ingang).wat;
    }
    if (!ingang.eigen()) return "van een andere gebruiker";
    if (!ingang.schrijfbaar) return "een bestand dat deze gebruiker niet mag wijzigen";
    if (!S_ISREG(gezien.st_mode) || gezien.st_uid != EigenGebruiker() || !ingang.isHetzelfde(gezien))
      return "een ander bestand dan het bekeken bestand";
    return "";
  }();
  if (ingang.soort == TIngang::Soort::Niets) return false;
  if (!waarom.empty()) {
    reden = waarom;
    return false;
  }
  int fout = 0;
  switch (VerwijderGezien(mapFd, kaal.c_str(), gezien, fout, termijn)) {
    case TVerwijdering::Verwijderd: return true;
    case TVerwijdering::Veranderd: reden = "een ander bestand dan het bekeken bestand"; return false;
    case TVerwijdering::Fout: reden = AlsReden(SlotFoutTekst(fout)); return false;
  }
  return false;
}

namespace test_hooks {
void ZetVoorVerwijderen(std::function<void()> doe) {
  std::lock_guard<std::mutex> lock(gHaakMutex);
  gVoorVerwijderen = std::move(doe);
}
void ZetSlotFout(int fout, const std::string& padDeel, int keer) {
  platform::test_hooks::failLocks(fout, padDeel, keer);
}
void ZetVoorOpenen(std::function<void()> doe) {
  std::lock_guard<std::mutex> lock(gHaakMutex);
  gVoorOpenen = std::move(doe);
}
void ZetNaMapCheck(std::function<void(const std::string&)> doe) {
  std::lock_guard<std::mutex> lock(gHaakMutex);
  gNaMapCheck = std::move(doe);
}
}  // namespace test_hooks

// ---- The program's own subfolders in a folder others may write in ----

TGedeeldeMap::TGedeeldeMap(TGedeeldeMap&& ander) noexcept
    : fd(std::exchange(ander.fd, -1)), melding(std::move(ander.melding)), ingang(std::move(ander.ingang)) {}

TGedeeldeMap& TGedeeldeMap::operator=(TGedeeldeMap&& ander) noexcept {
  if (this != &ander) {
    if (fd >= 0) ::close(fd);
    fd = std::exchange(ander.fd, -1);
    melding = std::move(ander.melding);
    ingang = std::move(ander.ingang);
  }
  return *this;
}

TGedeeldeMap::~TGedeeldeMap() {
  if (fd >= 0) ::close(fd);
}

TGedeeldeMap OpenEigenMapVanGebruiker(const std::string& map) {
  TGedeeldeMap uit;
  platform::PathRefusal waarom;
  const platform::OwnedFd eigen{platform::openOwnFolder(map, &waarom)};
  if (eigen.fd < 0) {
    uit.ingang = NaMapFout(waarom);
    uit.melding = MapMelding(map, uit.ingang);
    return uit;
  }
  uit.fd = platform::openFolderToWorkIn(eigen.fd, ".");
  if (uit.fd < 0) {
    uit.ingang = IngangMetFout(errno);
    uit.melding = MapMelding(map, uit.ingang, eigen.fd);
  }
  return uit;
}

TGedeeldeMap OpenEigenMapVanBestand(const std::string& pad, std::string& kaal) {
  kaal.clear();
  const TPadDelen delen = SplitsPad(pad);
  TGedeeldeMap eigen = OpenEigenMapVanGebruiker(delen.map);
  if (!eigen) return eigen;
  TGedeeldeMap uit;
  if (delen.naam.empty() || delen.naam == "." || delen.naam == "..") {
    uit.ingang = IngangMetFout(EISDIR);
    uit.melding = IngangMelding(pad, uit.ingang);
    return uit;
  }
  platform::PathRefusal waarom;
  const platform::OwnedFd map{platform::openFolderOf(eigen.fd, delen.naam, kaal, nullptr, &waarom)};
  if (map.fd < 0) {
    // The link as the user knows it: by its whole path.
    if (waarom && !waarom.path.empty() && waarom.path.front() != '/') waarom.path = pad;
    uit.ingang = NaMapFout(waarom);
    uit.melding = waarom ? platform::pathRefusalText(waarom) : BestandInMapMelding(pad, delen.map, uit.ingang);
    kaal.clear();
    return uit;
  }
  uit.fd = platform::openFolderToWorkIn(map.fd, ".");
  if (uit.fd < 0) {
    uit.ingang = IngangMetFout(errno);
    uit.melding = BestandInMapMelding(pad, delen.map, uit.ingang, map.fd);
    kaal.clear();
  }
  return uit;
}

TGedeeldeMap OpenSubmappen(const std::string& basis, const std::string& submappen, bool maken,
                           platform::FolderUse nieuw) {
  // The configured folder by the program's one rule for links: a link on
  // the way that is not the user's own set-up is refused and named.
  platform::PathRefusal waarom;
  const platform::OwnedFd basisFd{platform::openFolderByRule(AT_FDCWD, basis.empty() ? std::string(".") : basis, &waarom)};
  if (basisFd.fd < 0) {
    TGedeeldeMap uit;
    uit.ingang = NaMapFout(waarom);
    uit.melding = MapMelding(basis.empty() ? std::string(".") : basis, uit.ingang);
    return uit;
  }
  return OpenSubmappen(basisFd.fd, basis, submappen, maken, nieuw);
}

TGedeeldeMap OpenSubmappen(int basisFd, const std::string& basis, const std::string& submappen, bool maken,
                           platform::FolderUse nieuw) {
  TGedeeldeMap uit;
  std::string pad = basis;
  const auto geweigerd = [&](TIngang ingang) {
    if (uit.fd >= 0) ::close(std::exchange(uit.fd, -1));
    uit.ingang = std::move(ingang);
    uit.melding = IsMapZonderToegang(uit.ingang) ? MapMelding(pad.empty() ? std::string(".") : pad, uit.ingang)
                                                 : IngangMelding(pad, uit.ingang);
    return std::move(uit);
  };
  std::vector<std::string> namen;
  for (std::size_t begin = 0; begin < submappen.size();) {
    std::size_t einde = submappen.find('/', begin);
    if (einde == std::string::npos) einde = submappen.size();
    std::string naam = submappen.substr(begin, einde - begin);
    begin = einde + 1;
    if (!naam.empty() && naam != ".") namen.push_back(std::move(naam));
  }
  // A folder above the program's own is only passed through: opened for
  // that alone (O_PATH), it needs no more rights than a path through it.
  // The folder worked in is listed where the user may list it.
  uit.fd = namen.empty() ? platform::openFolderToWorkIn(basisFd, ".")
                         : ::openat(basisFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (uit.fd < 0) return geweigerd(IngangMetFout(errno));
  for (const std::string& naam : namen) {
    const std::string boven = pad;
    if (!pad.empty() && pad.back() != '/') pad += '/';
    pad += naam;
    // A name that leads upwards is no folder of the program's own.
    if (naam == "..") return geweigerd(IngangMetFout(EINVAL));
    int fd = -1;
    for (int ronde = 0; ronde < 8 && fd < 0; ++ronde) {
      TIngang ingang = BekijkIngang(uit.fd, naam.c_str());
      if (ingang.soort == TIngang::Soort::Niets) {
        if (!maken) return geweigerd(std::move(ingang));
        fd = platform::makeFolderAt(uit.fd, naam, nieuw);
        // Made by another program meanwhile, or replaced since it was made:
        // looked at again.
        if (fd < 0 && errno != EEXIST) {
          // Named with the folder it was to be made in and its owner.
          const int fout = errno;
          platform::PathRefusal waar;
          waar.blocked.kind = platform::PathRefusal::Block::Kind::CannotMakeIn;
          waar.blocked.path = boven.empty() ? std::string(".") : boven;
          const bool gezien = ::fstat(uit.fd, &waar.blocked.st) == 0;
          if (!gezien) waar.blocked = {};
          TGedeeldeMap mislukt = geweigerd(IngangMetFout(fout));
          mislukt.melding = platform::folderFailureText(pad, fout, waar);
          return mislukt;
        }
      } else if (ingang.soort == TIngang::Soort::Map) {
        fd = platform::openFolderToWorkIn(uit.fd, naam.c_str(), O_NOFOLLOW);
        if (fd < 0) {
          // Replaced by a link or removed since the look: looked at again.
          if (errno == ELOOP || errno == ENOTDIR || errno == ENOENT) continue;
          return geweigerd(IngangMetFout(errno));
        }
        struct stat open {};
        if (::fstat(fd, &open) != 0 || !ingang.isHetzelfde(open)) {
          ::close(fd);
          fd = -1;
        }
      } else {
        return geweigerd(std::move(ingang));
      }
    }
    if (fd < 0) return geweigerd(WisselendeIngang());
    ::close(uit.fd);
    uit.fd = fd;
  }
  if (!submappen.empty()) {
    std::function<void(const std::string&)> haak;
    {
      std::lock_guard<std::mutex> lock(gHaakMutex);
      haak = gNaMapCheck;
    }
    if (haak) haak(pad);
  }
  return uit;
}

std::string IngangSoort(const TIngang& ingang) {
  std::string wat = Woorden(ingang).wat;
  if (ingang.bestaat() && !ingang.eigen()) wat += " van een andere gebruiker (" + EigenaarNaam(ingang.st.st_uid) + ")";
  return wat;
}
