#include "foundation/returnmark.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/shownname.h"
#include "platform/systemerrors.h"

namespace {

std::atomic<bool> gMerkGemeld{false};

std::mutex gHaakMutex;
std::function<void()> gNaMerkOpenen;

void NaMerkOpenen() {
  std::function<void()> doe;
  {
    std::lock_guard<std::mutex> lock(gHaakMutex);
    doe = gNaMerkOpenen;
  }
  if (doe) doe();
}

// The log says once a run that returns go unmarked, and why.
void MeldZonderMerk(const std::string& pad, int fout) {
  if (gMerkGemeld.exchange(true)) return;
  const std::string reden = IsZonderSloten(fout) ? std::string("het bestandssysteem kent geen vergrendeling")
                                                 : "de vergrendeling mislukte: " + platform::systeemFoutTekst(fout);
  wtAlg32::ErrorMessage("Een geopende aangifte wordt niet als geopend gemarkeerd: " + reden + " (" +
                            PadInMelding(pad) +
                            "). Een ander programma kan zo'n aangifte tegelijk openen en wijzigen.",
                        platform::MsgKind::Warning, platform::mbOK, 0, true);
}

// Whether pad (a link followed) names the file st.
bool MerkOpBestand(const std::string& pad, const struct stat& st) {
  struct stat nu {};
  return ::stat(pad.c_str(), &nu) == 0 && nu.st_dev == st.st_dev && nu.st_ino == st.st_ino;
}

void SluitMerk(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The user of a process, from its status; false when it cannot be read.
bool GebruikerVanProces(long pid, uid_t& uid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string regel;
  while (std::getline(status, regel)) {
    if (regel.rfind("Uid:", 0) != 0) continue;
    std::istringstream velden(regel.substr(4));
    long long echt = -1;
    if (!(velden >> echt) || echt < 0) return false;
    uid = static_cast<uid_t>(echt);
    return true;
  }
  return false;
}

// DISPLAY and WAYLAND_DISPLAY of a process's environment ("" where
// unset); false when it cannot be read (another user's process, one that
// has ended, a kernel without the file). An environment is small; one
// larger than a megabyte is no answer.
struct TBeeldschermNamen {
  std::string x11, wayland;
};
bool BeeldschermVan(long pid, TBeeldschermNamen& namen) {
  std::ifstream omgeving("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
  if (!omgeving) return false;
  std::string inhoud;
  char buf[4096];
  while (omgeving.read(buf, sizeof buf) || omgeving.gcount() > 0) {
    inhoud.append(buf, static_cast<std::size_t>(omgeving.gcount()));
    if (inhoud.size() > (1u << 20)) return false;
  }
  if (omgeving.bad()) return false;
  namen = {};
  for (std::size_t begin = 0; begin < inhoud.size();) {
    std::size_t eind = inhoud.find('\0', begin);
    if (eind == std::string::npos) eind = inhoud.size();
    const std::string_view regel(inhoud.data() + begin, eind - begin);
    if (regel.rfind("DISPLAY=", 0) == 0) namen.x11 = regel.substr(8);
    if (regel.rfind("WAYLAND_DISPLAY=", 0) == 0) namen.wayland = regel.substr(16);
    begin = eind + 1;
  }
  return true;
}

[[noreturn]] void WeigerVervangen(const std::string& pad) {
  const std::string reden =
      "is op schijf vervangen sinds zij hier werd geopend (door een ander programma, een kopie of het "
      "terugzetten van een bestand). Het bestand is niet overschreven; uw wijzigingen zijn niet opgeslagen.";
  throw EAangifteVervangen("De aangifte " + PadInMelding(pad) + " " + reden, "De aangifte " + reden);
}

// A file that came under the name where there was none when it was seen
// (a new name chosen, or one removed since the return was opened).
[[noreturn]] void WeigerNieuwOnderNaam(const std::string& pad) {
  const std::string reden =
      "kon niet worden opgeslagen: onder deze naam is intussen een ander bestand gezet (door een ander programma "
      "of een andere gebruiker). Dat bestand is niet overschreven; uw wijzigingen zijn niet opgeslagen.";
  throw EAangifteVervangen("De aangifte " + PadInMelding(pad) + " " + reden, "De aangifte " + reden);
}

}  // namespace

TAangifteOpSchijf AangifteOpSchijf(const std::string& pad) {
  namespace fs = std::filesystem;
  TAangifteOpSchijf uit;
  std::error_code ec;
  struct stat bestand {};
  fs::path map;
  if (::stat(pad.c_str(), &bestand) == 0) {
    if (!S_ISREG(bestand.st_mode)) return uit;
    map = fs::canonical(pad, ec).parent_path();
    uit.bestaat = true;
  } else {
    // A link to nothing is left to the writer's rule for links.
    struct stat ingang {};
    if (errno != ENOENT || ::lstat(pad.c_str(), &ingang) == 0) return uit;
    const fs::path ouder = fs::path(pad).parent_path();
    map = fs::canonical(ouder.empty() ? fs::path(".") : ouder, ec);
  }
  struct stat mapSt {};
  if (ec || ::stat(map.c_str(), &mapSt) != 0 || !S_ISDIR(mapSt.st_mode)) return {};
  uit.bekend = true;
  uit.bestand = bestand;
  uit.mapDev = mapSt.st_dev;
  uit.mapIno = mapSt.st_ino;
  return uit;
}

void WeigerMapVervangen(const std::string& pad) {
  const std::string reden =
      "kan niet worden opgeslagen: de map waaruit zij werd geopend, is sindsdien verplaatst, verwijderd of "
      "door een andere map vervangen (door een ander programma of een andere gebruiker). Er is niets "
      "opgeslagen, ook niet in de map die nu onder die naam staat; uw wijzigingen zijn niet opgeslagen.";
  throw EAangiftemapVervangen("De aangifte " + PadInMelding(pad) + " " + reden, "De aangifte " + reden);
}

void ToetsOpSchijf(const TAangifteOpSchijf& gezien, int mapFd, const struct stat* onder, const std::string& pad) {
  if (!gezien.bekend) return;
  struct stat map {};
  if (::fstat(mapFd, &map) != 0) {
    const std::string waarom = platform::systeemFoutTekst(errno);
    throw EZylFouten("De aangifte " + PadInMelding(pad) + " kon niet worden opgeslagen: " + waarom,
                     "De aangifte kon niet worden opgeslagen: " + waarom);
  }
  if (map.st_dev != gezien.mapDev || map.st_ino != gezien.mapIno) WeigerMapVervangen(pad);
  if (!onder) return;
  if (!gezien.bestaat) WeigerNieuwOnderNaam(pad);
  const struct stat& toen = gezien.bestand;
  if (gezien.bestaat && onder->st_dev == toen.st_dev && onder->st_ino == toen.st_ino &&
      onder->st_size == toen.st_size && onder->st_mtim.tv_sec == toen.st_mtim.tv_sec &&
      onder->st_mtim.tv_nsec == toen.st_mtim.tv_nsec && onder->st_ctim.tv_sec == toen.st_ctim.tv_sec &&
      onder->st_ctim.tv_nsec == toen.st_ctim.tv_nsec)
    return;
  WeigerVervangen(pad);
}

TAangifteHouder::Beeldscherm BeeldschermVanProces(long pid) {
  using B = TAangifteHouder::Beeldscherm;
  TBeeldschermNamen daar;
  if (pid <= 0 || !BeeldschermVan(pid, daar)) return B::Onbekend;
  // This program's display as it runs now (what it connected to).
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const TBeeldschermNamen hier{x11 ? x11 : "", wayland ? wayland : ""};
  // One name in common is the same display (a program of the other kind
  // on a Wayland desktop has both); names of one kind that differ with none
  // in common are another; a holder without a display, or names of
  // different kinds only, say nothing about it.
  const bool beideX11 = !daar.x11.empty() && !hier.x11.empty();
  const bool beideWayland = !daar.wayland.empty() && !hier.wayland.empty();
  if ((beideX11 && daar.x11 == hier.x11) || (beideWayland && daar.wayland == hier.wayland)) return B::Hetzelfde;
  if (beideX11 || beideWayland) return B::Ander;
  return B::Onbekend;
}

TAangifteHouder HouderVan(const struct stat& st) {
  TAangifteHouder houder;
  // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10953164 0 EOF": the holder's
  // process and the file as device (major:minor, hexadecimal) and inode;
  // a line with "->" is a program waiting for the lock, not its holder.
  std::ifstream sloten("/proc/locks");
  std::string regel;
  while (std::getline(sloten, regel)) {
    std::istringstream velden(regel);
    std::string nummer, soort, aard, modus, bestand;
    long pid = 0;
    if (!(velden >> nummer >> soort) || soort == "->" || soort != "FLOCK") continue;
    if (!(velden >> aard >> modus >> pid >> bestand) || pid <= 0) continue;
    unsigned hoofd = 0, sub = 0;
    unsigned long long inode = 0;
    char rest = 0;
    std::istringstream plaats(bestand);
    char dubbelepunt1 = 0, dubbelepunt2 = 0;
    if (!(plaats >> std::hex >> hoofd >> dubbelepunt1 >> sub >> dubbelepunt2 >> std::dec >> inode) ||
        dubbelepunt1 != ':' || dubbelepunt2 != ':' || (plaats >> rest))
      continue;
    if (hoofd != major(st.st_dev) || sub != minor(st.st_dev) || inode != st.st_ino) continue;
    uid_t uid = 0;
    if (!GebruikerVanProces(pid, uid)) return houder;
    houder.bekend = true;
    houder.zelf = uid == ::geteuid();
    houder.naam = platform::ownerName(uid);
    if (houder.zelf) houder.beeldscherm = BeeldschermVanProces(pid);
    return houder;
  }
  return houder;
}

std::string InAnderProgramma(const TAangifteHouder& houder) {
  if (!houder.bekend) return "in een ander programma";
  if (houder.zelf) {
    // A display is named only where it is known which.
    switch (houder.beeldscherm) {
      case TAangifteHouder::Beeldscherm::Ander: return "in een ander programma van uzelf op een ander beeldscherm";
      case TAangifteHouder::Beeldscherm::Hetzelfde: return "in een ander programma van uzelf op dit beeldscherm";
      case TAangifteHouder::Beeldscherm::Onbekend: break;
    }
    return "in een ander programma van uzelf";
  }
  return "in een programma van gebruiker " + platform::utf8ToCp1252Shown(houder.naam);
}

TAangifteMerk::~TAangifteMerk() { LaatLos(); }

TAangifteMerk::TAangifteMerk(TAangifteMerk&& ander) noexcept
    : fd_(std::exchange(ander.fd_, -1)), nieuw_(std::exchange(ander.nieuw_, -1)) {}

TAangifteMerk& TAangifteMerk::operator=(TAangifteMerk&& ander) noexcept {
  if (this != &ander) {
    LaatLos();
    fd_ = std::exchange(ander.fd_, -1);
    nieuw_ = std::exchange(ander.nieuw_, -1);
  }
  return *this;
}

void TAangifteMerk::LaatLos() {
  SluitMerk(fd_);
  SluitMerk(nieuw_);
}

TAangifteMerk::Uitkomst TAangifteMerk::Neem(const std::string& pad, TAangifteHouder* houder) {
  LaatLos();
  if (houder) *houder = {};
  // A save elsewhere may replace the file between the open and the lock:
  // the lock is kept only on the file that still bears the name, and the
  // name looked up again otherwise.
  for (int poging = 0; poging < 5; ++poging) {
    // Reached by the one rule for links, as a save reaches it: a link that
    // rule refuses (a colleague's in an office folder) marks nothing, so no
    // one can make this program lock a file by a link to it.
    std::string naam;
    platform::PathRefusal waarom;
    const int map = platform::openFolderOf(AT_FDCWD, pad, naam, nullptr, &waarom);
    if (map < 0) return Uitkomst::Niet;
    // For writing where this user may: a network file system's lock needs
    // that.
    constexpr int kOpen = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    int fd = ::openat(map, naam.c_str(), O_RDWR | kOpen);
    if (fd < 0) fd = ::openat(map, naam.c_str(), O_RDONLY | kOpen);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      SluitMerk(fd);
      ::close(map);
      return Uitkomst::Niet;
    }
    NaMerkOpenen();
    const int fout = ProbeerExclusief(fd);
    if (fout == EWOULDBLOCK) {
      if (houder) *houder = HouderVan(st);
      SluitMerk(fd);
      ::close(map);
      return Uitkomst::Elders;
    }
    if (fout != 0) {
      MeldZonderMerk(pad, fout);
      SluitMerk(fd);
      ::close(map);
      return Uitkomst::Niet;
    }
    struct stat nu {};
    const bool draagtNaam = ::fstatat(map, naam.c_str(), &nu, AT_SYMLINK_NOFOLLOW) == 0 &&
                            nu.st_dev == st.st_dev && nu.st_ino == st.st_ino;
    ::close(map);
    if (draagtNaam) {
      fd_ = fd;
      return Uitkomst::Vast;
    }
    SluitMerk(fd);
  }
  // Replaced again at every look: another program saves it without end,
  // and is taken to have it open.
  return Uitkomst::Elders;
}

bool TAangifteMerk::IsOp(const std::string& pad) const {
  struct stat st {};
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 && MerkOpBestand(pad, st);
}

void TAangifteMerk::ToetsNaam(int mapFd, const std::string& naam, const std::string& pad) const {
  if (fd_ < 0) return;
  struct stat nu {};
  if (::fstatat(mapFd, naam.c_str(), &nu, AT_SYMLINK_NOFOLLOW) != 0) {
    const int fout = errno;
    if (fout == ENOENT) return ToetsNaam(nullptr, pad);
    throw EZylFouten("De aangifte " + PadInMelding(pad) + " kon niet worden opgeslagen: " +
                         platform::systeemFoutTekst(fout),
                     "De aangifte kon niet worden opgeslagen: " + platform::systeemFoutTekst(fout));
  }
  ToetsNaam(&nu, pad);
}

void TAangifteMerk::ToetsNaam(const struct stat* onder, const std::string& pad) const {
  struct stat gemerkt {};
  if (fd_ < 0 || ::fstat(fd_, &gemerkt) != 0 || !onder) return;
  if (onder->st_dev == gemerkt.st_dev && onder->st_ino == gemerkt.st_ino) return;
  WeigerVervangen(pad);
}

void TAangifteMerk::VoorPlaatsen(int fd, const std::string& pad) {
  SluitMerk(nieuw_);
  int kopie = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (kopie < 0) {
    MeldZonderMerk(pad, errno);
    return;
  }
  if (const int fout = ProbeerExclusief(kopie); fout != 0) {
    MeldZonderMerk(pad, fout);
    SluitMerk(kopie);
    return;
  }
  nieuw_ = kopie;
}

void TAangifteMerk::NaOpslaan(const std::string& pad, bool geplaatst) {
  if (nieuw_ >= 0) {
    struct stat st {};
    if (::fstat(nieuw_, &st) == 0 && MerkOpBestand(pad, st)) {
      SluitMerk(fd_);
      fd_ = std::exchange(nieuw_, -1);
    } else {
      SluitMerk(nieuw_);
    }
  }
  if (geplaatst && fd_ >= 0 && !IsOp(pad)) SluitMerk(fd_);
}

namespace test_hooks {
void ZetNaMerkOpenen(std::function<void()> doe) {
  std::lock_guard<std::mutex> lock(gHaakMutex);
  gNaMerkOpenen = std::move(doe);
}
void VergeetMeldingZonderMerk() { gMerkGemeld = false; }
}  // namespace test_hooks
