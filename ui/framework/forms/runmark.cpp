#include "ui/framework/forms/runmark.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/lockfile.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/folders.h"
#include "platform/leftbehind.h"
#include "platform/systemerrors.h"

namespace {

constexpr const char* kSlot = ".slot";
constexpr const char* kNieuw = ".nieuw";
constexpr const char* kBestand = ".bestand";
// A return's name, with room to spare.
constexpr off_t kMaxBestandBytes = 65536;

std::string NieuweNaam() {
  std::random_device bron;
  char tekst[17];
  std::snprintf(tekst, sizeof tekst, "%08x%08x", static_cast<unsigned>(bron()), static_cast<unsigned>(bron()));
  return tekst;
}

// A regular file of this user's in the folder, opened without following a
// link and without waiting.
int OpenEigen(int mapFd, const std::string& kaal, int flags, struct stat& st) {
  const int fd = ::openat(mapFd, kaal.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != EigenGebruiker()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The return named in a mark's file; false when there is no such file of
// this user's.
bool LeesBestand(int mapFd, const std::string& kaal, std::string& bestand, struct stat& st) {
  const int fd = OpenEigen(mapFd, kaal, O_RDONLY, st);
  if (fd < 0) return false;
  bool goed = st.st_size <= kMaxBestandBytes;
  std::string inhoud;
  char buffer[4096];
  while (goed) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      goed = n == 0;
      break;
    }
    inhoud.append(buffer, static_cast<std::size_t>(n));
    goed = inhoud.size() <= static_cast<std::size_t>(kMaxBestandBytes);
  }
  ::close(fd);
  if (goed) bestand = inhoud;
  return goed;
}

void VerwijderAls(int mapFd, const std::string& kaal, const struct stat& gezien, TTermijn& termijn) {
  int fout = 0;
  VerwijderGezien(mapFd, kaal.c_str(), gezien, fout, termijn);
}

bool IsLater(const struct stat& a, const struct stat& b) {
  return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                              : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

}  // namespace

void TLoopMerk::Onbruikbaar(const std::string& waarom) {
  reden_ = "De map " + platform::utf8ToCp1252(map_) +
           " voor de merktekens van lopende programma's is niet bruikbaar: " + waarom +
           " Bij het starten wordt daarom niet aan de hand van de merktekens nagegaan of een ander programma nog "
           "draait.";
  if (mapFd_ >= 0) ::close(mapFd_);
  mapFd_ = -1;
}

TLoopMerk::TLoopMerk(const std::string& map, TTermijn& termijn) : map_(map) { Maak(termijn); }

void TLoopMerk::Maak(TTermijn& termijn) {
  if (map_.empty()) {
    reden_ = "Er is geen map voor de merktekens van lopende programma's (de instellingen hebben geen map).";
    return;
  }
  // The folder above (the settings folder) is the user's own, checked as
  // the settings file's is (a link on the way by the one rule for links):
  // nothing is made in another user's folder put in its place. The marks'
  // folder itself is made and opened from it without following a link: no
  // link in its place is followed, not even the user's own.
  std::string pad = map_;
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  const TPadDelen delen = SplitsPad(pad);
  const std::string naam = delen.naam;
  platform::PathRefusal waarom;
  const int boven = platform::openOwnFolder(delen.map, &waarom);
  if (waarom) return Onbruikbaar(platform::pathRefusalText(waarom));
  if (boven < 0) return Onbruikbaar("de map kan niet worden gemaakt: " + platform::systeemFoutTekst(errno));
  mapFd_ = platform::makeFolderAt(boven, naam, platform::FolderUse::Private);
  if (mapFd_ < 0 && errno == EEXIST)
    mapFd_ = ::openat(boven, naam.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  {
    const int fout = errno;
    ::close(boven);
    errno = fout;
  }
  if (mapFd_ < 0) {
    const int fout = errno;
    const TIngang ingang = BekijkIngang(map_);
    // A link, a file or anything else but a folder under its name.
    if (ingang.bestaat() && ingang.soort != TIngang::Soort::Map)
      return Onbruikbaar("onder die naam staat " + IngangSoort(ingang) + ".");
    return Onbruikbaar(platform::systeemFoutTekst(fout));
  }
  struct stat st{};
  // The user's alone: what lies in it is then ours.
  if (::fstat(mapFd_, &st) != 0) return Onbruikbaar(platform::systeemFoutTekst(errno));
  if (st.st_uid != EigenGebruiker()) {
    TIngang ingang = BekijkIngang(map_);
    return Onbruikbaar("het is " + (ingang.soort == TIngang::Soort::Map ? IngangSoort(ingang)
                                                                          : std::string("een map van een andere gebruiker")) +
                       ".");
  }
  if ((st.st_mode & 0077) != 0 && ::fchmod(mapFd_, 0700) != 0)
    return Onbruikbaar("de map kan niet worden afgeschermd: " + platform::systeemFoutTekst(errno));
  // Locked under a name no start looks at, then renamed into view: a start
  // never finds the mark of a program that is making it unlocked (and
  // takes it for one that ended badly). Another start that found it
  // between its making and its lock removed it as left behind: made anew.
  for (int poging = 0;; ++poging) {
    naam_ = NieuweNaam();
    const std::string nieuw = naam_ + kNieuw;
    const std::string slot = naam_ + kSlot;
    const TSlotOpening opening =
        OpenSlotBestandIn(TSlotMap{mapFd_, true}, nieuw.c_str(), 0600, TEigendom::AlleenEigen, termijn);
    if (opening.fd < 0) {
      const int fout = opening.ingang.soort == TIngang::Soort::Fout ? opening.ingang.fout : 0;
      return Onbruikbaar("het merkteken kan er niet worden gemaakt: " +
                         (fout ? platform::systeemFoutTekst(fout) : IngangSoort(opening.ingang) + "."));
    }
    // Never waited on: a start that found it half made holds it only while
    // it removes it.
    int fout = ProbeerExclusief(opening.fd);
    if (fout == 0 && (::fstat(opening.fd, &slotSt_) != 0 ||
                      ::renameat(mapFd_, nieuw.c_str(), mapFd_, slot.c_str()) != 0))
      fout = errno;
    if (fout == 0) {
      slot_ = opening.fd;
      return;
    }
    ::unlinkat(mapFd_, nieuw.c_str(), 0);
    ::close(opening.fd);
    if (fout == ENOENT && poging < 3) continue;
    return Onbruikbaar(IsZonderSloten(fout) ? "het bestandssysteem kent geen vergrendeling."
                                            : "het merkteken kan niet worden vergrendeld: " + SlotFoutTekst(fout));
  }
}

TLoopMerk::~TLoopMerk() {
  // An object's end waits for nobody.
  TTermijn eenPoging = TTermijn::ZonderWachten();
  Verwijder(eenPoging);
  if (mapFd_ >= 0) ::close(mapFd_);
}

TLoopMerk::TBlik TLoopMerk::BekijkAnderen(TTermijn& termijn) {
  TBlik uit;
  if (!Bruikbaar()) return uit;
  struct TAchtergelaten {
    std::string naam;
    int fd = -1;
    struct stat slotSt {};
    bool heeftBestand = false;
    std::string bestand;
    struct stat bestandSt {};
  };
  std::vector<TAchtergelaten> achtergelaten;
  bool draait = false;
  std::vector<std::string> namen;
  if (!platform::listFolder(mapFd_, namen)) return uit;
  for (const std::string& kaal : namen) {
    if (kaal.size() > std::strlen(kNieuw) && kaal.ends_with(kNieuw)) {
      // Half made: a start locks it before it puts it in view. Its lock
      // free, that start was killed in between, and it is nobody's.
      struct stat st{};
      const int fd = OpenEigen(mapFd_, kaal, O_RDWR, st);
      if (fd < 0) continue;
      if (platform::takeIfLeftBehind(fd)) VerwijderAls(mapFd_, kaal, st, termijn);
      ::close(fd);
      continue;
    }
    // A slot with a name before its extension.
    if (kaal.size() <= std::strlen(kSlot) || !kaal.ends_with(kSlot)) continue;
    const std::string naam = kaal.substr(0, kaal.size() - std::strlen(kSlot));
    if (naam == naam_) continue;
    TAchtergelaten a;
    a.naam = naam;
    a.fd = OpenEigen(mapFd_, kaal, O_RDWR, a.slotSt);
    if (a.fd < 0) continue;
    // Held: its program runs. A lock that fails otherwise is taken for one
    // held: nothing is claimed on a guess.
    if (!platform::takeIfLeftBehind(a.fd)) {
      draait = true;
      ::close(a.fd);
      continue;
    }
    a.heeftBestand = LeesBestand(mapFd_, naam + kBestand, a.bestand, a.bestandSt);
    achtergelaten.push_back(std::move(a));
  }

  if (!draait && !achtergelaten.empty()) {
    uit.stand = Anderen::Achtergelaten;
    const TAchtergelaten* laatste = nullptr;
    for (const TAchtergelaten& a : achtergelaten)
      if (!a.bestand.empty() && (!laatste || IsLater(a.bestandSt, laatste->bestandSt))) laatste = &a;
    if (laatste) {
      // This program's before the other's goes: should this start end
      // badly too, the next one still finds the return.
      uit.bestand = laatste->bestand;
      ZetBestand(uit.bestand);
    }
    for (const TAchtergelaten& a : achtergelaten) {
      if (!a.bestand.empty() && &a != laatste) continue;
      if (a.heeftBestand) VerwijderAls(mapFd_, a.naam + kBestand, a.bestandSt, termijn);
      VerwijderAls(mapFd_, a.naam + kSlot, a.slotSt, termijn);
    }
  } else if (draait) {
    uit.stand = Anderen::Draait;
  }
  for (const TAchtergelaten& a : achtergelaten) ::close(a.fd);
  return uit;
}

void TLoopMerk::ZetBestand(const std::string& bestand) {
  if (!Bruikbaar()) return;
  // In the folder as opened and checked, whatever its path leads to by now.
  const std::string kaal = naam_ + kBestand;
  try {
    platform::writeFileAtomicAt(mapFd_, kaal, map_ + "/" + kaal, bestand, 0600, 0600);
  } catch (const std::exception&) {
    // The settings file beside it names the return too, and reports its
    // own failure to be written.
  }
}

void TLoopMerk::Verwijder(TTermijn& termijn) {
  if (slot_ < 0) return;
  struct stat st{};
  const std::string bestand = naam_ + kBestand;
  if (::fstatat(mapFd_, bestand.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
    VerwijderAls(mapFd_, bestand, st, termijn);
  // Gone before it is let go: no start sees it unlocked.
  VerwijderAls(mapFd_, naam_ + kSlot, slotSt_, termijn);
  ::close(slot_);
  slot_ = -1;
}

void TLoopMerk::LaatAchter() {
  if (slot_ < 0) return;
  ::close(slot_);
  slot_ = -1;
}

TStartBesluit BeslisStart(bool correctAfgesloten, const std::string& huidigBestand, bool sleutelsMetMerk,
                          bool merkenBruikbaar, const TLoopMerk::TBlik& blik, TAnderGetuige getuige) {
  using Actie = TStartBesluit::Actie;
  const bool sleutelsZeggenSlecht = !correctAfgesloten && !huidigBestand.empty();
  if (merkenBruikbaar) {
    switch (blik.stand) {
      case TLoopMerk::Anderen::Draait:
        return {};
      case TLoopMerk::Anderen::Achtergelaten:
        // Known by its mark, also after another program ended in order and
        // wrote true.
        if (blik.bestand.empty()) return {};
        return {Actie::Heropen, blik.bestand};
      case TLoopMerk::Anderen::Geen:
        break;
    }
    // The run that wrote the keys kept a mark, and it is gone without
    // being left behind: removed at that run's orderly end, whatever keys
    // that end could not write.
    if (sleutelsMetMerk) return {};
    // That run could make no mark: the keys are all there is, unless a
    // program that could make no mark runs on another display.
    if (!sleutelsZeggenSlecht || getuige == TAnderGetuige::Draait) return {};
    return {Actie::Heropen, huidigBestand};
  }
  if (!sleutelsZeggenSlecht) return {};
  switch (getuige) {
    case TAnderGetuige::Geen:
      return {Actie::Heropen, huidigBestand};
    case TAnderGetuige::Draait:
      // The keys are the running program's: its return is open there.
      return {};
    case TAnderGetuige::Onbekend:
      break;
  }
  return {Actie::Noem, huidigBestand};
}
