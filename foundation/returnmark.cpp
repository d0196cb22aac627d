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
#include "foundation/sha256.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/filerights.h"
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

// The same file, its bytes written into since (in place, or put back over
// it by a copy or a restore: which, cannot be told).
[[noreturn]] void WeigerGewijzigd(const std::string& pad) {
  const std::string reden =
      "is op schijf gewijzigd sinds zij hier werd geopend (door een ander programma, een kopie of het "
      "terugzetten van een bestand). Het bestand is niet overschreven; uw wijzigingen zijn niet opgeslagen.";
  throw EAangifteGewijzigd("De aangifte " + PadInMelding(pad) + " " + reden, "De aangifte " + reden);
}

// The bytes of a file are compared up to this size: larger than any return
// the reader takes (a file larger than that is no return to keep).
constexpr off_t kMaxVergeleken = off_t{64} << 20;

// The digest of the file fd, read through that descriptor from its start
// (pread: its offset is another's); false where it cannot be read whole.
// A descriptor opened for writing only (a save's new file made under a
// hidden name) is opened again for reading through the process's own
// link to it: the very file, not a name looked up.
bool InhoudVan(int fd, std::array<std::uint8_t, 32>& inhoud) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxVergeleken) return false;
  int lees = fd;
  int eigen = -1;
  const int modus = ::fcntl(fd, F_GETFL);
  if (modus < 0) return false;
  if ((modus & O_ACCMODE) == O_WRONLY) {
    eigen = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat zelfde {};
    if (eigen < 0 || ::fstat(eigen, &zelfde) != 0 || zelfde.st_dev != st.st_dev || zelfde.st_ino != st.st_ino) {
      if (eigen >= 0) ::close(eigen);
      return false;
    }
    lees = eigen;
  }
  TSha256 digest;
  char buf[65536];
  off_t op = 0;
  bool goed = true;
  for (;;) {
    const ssize_t n = ::pread(lees, buf, sizeof buf, op);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || op + n > kMaxVergeleken) {
      goed = false;
      break;
    }
    if (n == 0) break;
    digest.Voeg(buf, static_cast<std::size_t>(n));
    op += n;
  }
  if (eigen >= 0) ::close(eigen);
  if (goed) inhoud = digest.Klaar();
  return goed;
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

namespace {
// fd -1: nothing bears the name in mapFd.
TAangifteOpSchijf OpSchijfVan(int fd, int mapFd, bool metInhoud) {
  TAangifteOpSchijf uit;
  struct stat map {};
  if ((fd >= 0 && (::fstat(fd, &uit.bestand) != 0 || !S_ISREG(uit.bestand.st_mode))) || ::fstat(mapFd, &map) != 0 ||
      !S_ISDIR(map.st_mode))
    return {};
  uit.bekend = true;
  uit.bestaat = fd >= 0;
  uit.mapDev = map.st_dev;
  uit.mapIno = map.st_ino;
  if (metInhoud && fd >= 0) uit.inhoudBekend = InhoudVan(fd, uit.inhoud);
  return uit;
}
}  // namespace

TAangifteOpSchijf AangifteOpSchijfVan(int fd, int mapFd) { return OpSchijfVan(fd, mapFd, true); }

namespace {
// The name in mapFd, where opening it failed with fout: nothing there, or
// a file this user may not read, recorded as it is in this one look, so
// that a write's target is the one looked at (a file that comes under the
// name since is not replaced). Anything else is not known.
TAangifteOpSchijf OpSchijfZonderOpenen(int mapFd, const std::string& naam, int fout) {
  if (fout == ENOENT) return OpSchijfVan(-1, mapFd, false);
  if (fout != EACCES && fout != EPERM) return {};
  const int plaats = ::openat(mapFd, naam.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (plaats < 0) return {};
  TAangifteOpSchijf uit = OpSchijfVan(plaats, mapFd, false);
  ::close(plaats);
  return uit;
}
}  // namespace

bool ZelfdeInhoud(const TAangifteOpSchijf& gezien, const struct stat& nu, int fd) {
  const struct stat& toen = gezien.bestand;
  if (!gezien.bestaat || nu.st_dev != toen.st_dev || nu.st_ino != toen.st_ino || nu.st_size != toen.st_size)
    return false;
  if (nu.st_mtim.tv_sec == toen.st_mtim.tv_sec && nu.st_mtim.tv_nsec == toen.st_mtim.tv_nsec &&
      nu.st_ctim.tv_sec == toen.st_ctim.tv_sec && nu.st_ctim.tv_nsec == toen.st_ctim.tv_nsec)
    return true;
  // The very file, of its size, with other times: a touch, a change of
  // rights, a link, a read, the same bytes written again by a colleague's
  // look; or a copy of the same size put back with the old time (cp -p).
  // The bytes decide, read through a descriptor of the very file looked at.
  struct stat daar {};
  std::array<std::uint8_t, 32> inhoud{};
  return gezien.inhoudBekend && fd >= 0 && ::fstat(fd, &daar) == 0 && daar.st_dev == nu.st_dev &&
         daar.st_ino == nu.st_ino && InhoudVan(fd, inhoud) && inhoud == gezien.inhoud;
}

bool ZelfdeInhoud(const TAangifteOpSchijf& toen, const TAangifteOpSchijf& nu) {
  if (!toen.bestaat || !nu.bestaat) return false;
  const struct stat &a = toen.bestand, &b = nu.bestand;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         ((a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec) ||
          (toen.inhoudBekend && nu.inhoudBekend && toen.inhoud == nu.inhoud));
}

void WeigerMapVervangen(const std::string& pad) {
  const std::string reden =
      "kan niet worden opgeslagen: de map waaruit zij werd geopend, is sindsdien verplaatst, verwijderd of "
      "door een andere map vervangen (door een ander programma of een andere gebruiker). Er is niets "
      "opgeslagen, ook niet in de map die nu onder die naam staat; uw wijzigingen zijn niet opgeslagen.";
  throw EAangiftemapVervangen("De aangifte " + PadInMelding(pad) + " " + reden, "De aangifte " + reden);
}

namespace {
// A writer that reached another folder than the one of gezien where pad's
// own folder still is that one: a link put under the name since (the
// writer followed it). Said as such, not as a folder that was replaced.
void WeigerKoppelingOnderNaam(const TAangifteOpSchijf& gezien, const std::string& pad) {
  const std::filesystem::path p(pad);
  const std::string naam = p.filename().string();
  if (naam.empty() || naam == "." || naam == "..") return;
  const std::string boven = p.has_parent_path() ? p.parent_path().string() : std::string(".");
  const int mapFd = ::open(boven.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (mapFd < 0) return;
  struct stat map {};
  struct stat onder {};
  const bool zelfdeMap = ::fstat(mapFd, &map) == 0 && map.st_dev == gezien.mapDev && map.st_ino == gezien.mapIno;
  const bool koppeling =
      zelfdeMap && ::fstatat(mapFd, naam.c_str(), &onder, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(onder.st_mode);
  const TIngang ingang = koppeling ? BekijkIngang(mapFd, naam.c_str()) : TIngang{};
  ::close(mapFd);
  if (!koppeling || ingang.soort != TIngang::Soort::Koppeling) return;
  const std::string wat = IngangReden(ingang);
  const std::string reden = wat + " Er is niets opgeslagen, ook niet waar de koppeling naar wijst.";
  throw EKoppelingOnderNaam("De aangifte " + PadInMelding(pad) + " kan niet worden opgeslagen.\r\n" + reden, reden,
                            wat);
}

// The writer's folder mapFd must be the folder of gezien.
void ToetsMap(const TAangifteOpSchijf& gezien, int mapFd, const std::string& pad) {
  if (!gezien.bekend) return;
  struct stat map {};
  if (::fstat(mapFd, &map) != 0) {
    const std::string waarom = platform::systeemFoutTekst(errno);
    throw EZylFouten("De aangifte " + PadInMelding(pad) + " kon niet worden opgeslagen: " + waarom,
                     "De aangifte kon niet worden opgeslagen: " + waarom);
  }
  if (map.st_dev != gezien.mapDev || map.st_ino != gezien.mapIno) {
    WeigerKoppelingOnderNaam(gezien, pad);
    WeigerMapVervangen(pad);
  }
}
}  // namespace

void ToetsOpSchijf(const TAangifteOpSchijf& gezien, int mapFd, const struct stat* onder, const std::string& pad,
                   int bestandFd) {
  if (!gezien.bekend) return;
  ToetsMap(gezien, mapFd, pad);
  if (!onder) return;
  if (!gezien.bestaat) WeigerNieuwOnderNaam(pad);
  if (ZelfdeInhoud(gezien, *onder, bestandFd)) return;
  // The same file with other bytes was changed, whatever did it; another
  // file was put in its place.
  if (onder->st_dev == gezien.bestand.st_dev && onder->st_ino == gezien.bestand.st_ino) WeigerGewijzigd(pad);
  WeigerVervangen(pad);
}

void ToetsAlsGevraagd(const TAangifteOpSchijf& gezien, int mapFd, const struct stat* onder, const std::string& pad,
                      int bestandFd) {
  // Nothing could be looked at, so nothing was asked about: only a name
  // that bears nothing is taken.
  if (!gezien.bekend && onder) WeigerNieuwOnderNaam(pad);
  ToetsOpSchijf(gezien, mapFd, onder, pad, bestandFd);
}

bool ZelfdeBytes(const TAangifteOpSchijf& gezien, int fd) {
  std::array<std::uint8_t, 32> inhoud{};
  return gezien.bestaat && gezien.inhoudBekend && fd >= 0 && InhoudVan(fd, inhoud) && inhoud == gezien.inhoud;
}

void ToetsGedeeldAlsGevraagd(const TAangifteOpSchijf& gezien, int mapFd, const struct stat* onder,
                             const std::string& pad, int bestandFd) {
  if (!gezien.bekend || !gezien.inhoudBekend) return ToetsAlsGevraagd(gezien, mapFd, onder, pad, bestandFd);
  ToetsMap(gezien, mapFd, pad);
  if (!onder) return;
  if (!gezien.bestaat) WeigerNieuwOnderNaam(pad);
  // The bytes are those of the very entry looked at in the rename step.
  struct stat daar {};
  if (bestandFd >= 0 && ::fstat(bestandFd, &daar) == 0 && daar.st_dev == onder->st_dev &&
      daar.st_ino == onder->st_ino && ZelfdeBytes(gezien, bestandFd))
    return;
  if (onder->st_dev == gezien.bestand.st_dev && onder->st_ino == gezien.bestand.st_ino) WeigerGewijzigd(pad);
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

TAangifteMerk::~TAangifteMerk() {
  LaatLos();
  SluitNieuw();
}

TAangifteMerk::TAangifteMerk(TAangifteMerk&& ander) noexcept
    : fd_(std::exchange(ander.fd_, -1)),
      opSchijf_(std::exchange(ander.opSchijf_, {})),
      nieuw_(std::exchange(ander.nieuw_, -1)),
      nieuwVast_(std::exchange(ander.nieuwVast_, false)),
      nieuwMap_(std::exchange(ander.nieuwMap_, -1)),
      nieuwGeplaatst_(std::exchange(ander.nieuwGeplaatst_, false)),
      nieuwOpSchijf_(std::exchange(ander.nieuwOpSchijf_, {})) {}

TAangifteMerk& TAangifteMerk::operator=(TAangifteMerk&& ander) noexcept {
  if (this != &ander) {
    LaatLos();
    SluitNieuw();
    fd_ = std::exchange(ander.fd_, -1);
    opSchijf_ = std::exchange(ander.opSchijf_, {});
    nieuw_ = std::exchange(ander.nieuw_, -1);
    nieuwVast_ = std::exchange(ander.nieuwVast_, false);
    nieuwMap_ = std::exchange(ander.nieuwMap_, -1);
    nieuwGeplaatst_ = std::exchange(ander.nieuwGeplaatst_, false);
    nieuwOpSchijf_ = std::exchange(ander.nieuwOpSchijf_, {});
  }
  return *this;
}

void TAangifteMerk::LaatLos() { SluitMerk(fd_); }

void TAangifteMerk::SluitNieuw() {
  SluitMerk(nieuw_);
  SluitMerk(nieuwMap_);
  nieuwVast_ = nieuwGeplaatst_ = false;
  nieuwOpSchijf_ = {};
}

TAangifteMerk::Uitkomst TAangifteMerk::Neem(const std::string& pad, TAangifteHouder* houder) {
  LaatLos();
  opSchijf_ = {};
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
      const int fout = fd < 0 ? errno : 0;
      SluitMerk(fd);
      opSchijf_ = OpSchijfZonderOpenen(map, naam, fout);
      ::close(map);
      return Uitkomst::Niet;
    }
    NaMerkOpenen();
    // The record is of the file opened, taken before it is read: what the
    // return on screen will be a copy of.
    const int fout = ProbeerExclusief(fd);
    if (fout != 0) {
      opSchijf_ = AangifteOpSchijfVan(fd, map);
      if (fout == EWOULDBLOCK) {
        if (houder) *houder = HouderVan(st);
      } else {
        MeldZonderMerk(pad, fout);
      }
      SluitMerk(fd);
      ::close(map);
      return fout == EWOULDBLOCK ? Uitkomst::Elders : Uitkomst::Niet;
    }
    struct stat nu {};
    const bool draagtNaam = ::fstatat(map, naam.c_str(), &nu, AT_SYMLINK_NOFOLLOW) == 0 &&
                            nu.st_dev == st.st_dev && nu.st_ino == st.st_ino;
    if (draagtNaam) {
      opSchijf_ = AangifteOpSchijfVan(fd, map);
      ::close(map);
      fd_ = fd;
      return Uitkomst::Vast;
    }
    ::close(map);
    SluitMerk(fd);
  }
  // Replaced again at every look: another program saves it without end,
  // and is taken to have it open.
  return Uitkomst::Elders;
}

void TAangifteMerk::NeemOpSchijf(const std::string& pad) {
  LaatLos();
  opSchijf_ = {};
  std::string naam;
  platform::PathRefusal waarom;
  const int map = platform::openFolderOf(AT_FDCWD, pad, naam, nullptr, &waarom);
  if (map < 0) return;
  const int fd = ::openat(map, naam.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd >= 0) {
    opSchijf_ = AangifteOpSchijfVan(fd, map);
    ::close(fd);
  } else {
    opSchijf_ = OpSchijfZonderOpenen(map, naam, errno);
  }
  ::close(map);
}

TAangifteOpSchijf TAangifteMerk::OpSchijfNu() const {
  TAangifteOpSchijf nu;
  if (fd_ < 0 || !opSchijf_.bekend || ::fstat(fd_, &nu.bestand) != 0) return {};
  nu.bekend = nu.bestaat = true;
  nu.mapDev = opSchijf_.mapDev;
  nu.mapIno = opSchijf_.mapIno;
  nu.inhoudBekend = InhoudVan(fd_, nu.inhoud);
  return nu;
}

bool TAangifteMerk::ZetOpSchijf(const TAangifteOpSchijf& nu) {
  struct stat st {};
  if (fd_ < 0 || !nu.bekend || !nu.bestaat || ::fstat(fd_, &st) != 0 || st.st_dev != nu.bestand.st_dev ||
      st.st_ino != nu.bestand.st_ino)
    return false;
  opSchijf_ = nu;
  return true;
}

bool TAangifteMerk::OngewijzigdOpSchijf(const struct stat& nu) const { return ZelfdeInhoud(opSchijf_, nu, fd_); }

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
    // The folder no longer lets the user look: say whose folder it is and
    // whom to ask, as every refused write does.
    const std::string map = std::filesystem::path(pad).parent_path().string();
    throw EZylFouten("De aangifte " + PadInMelding(pad) + " kon niet worden opgeslagen: " +
                         platform::folderRefusalText(mapFd, map, fout),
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

void TAangifteMerk::ToetsVoorVervangen(const TAangifteOpSchijf& verwacht, int mapFd, const struct stat* onder,
                                       const std::string& pad) const {
  // The folder first: in another folder put in the return's place, the
  // file under its name is no file of this mark's, whatever it holds.
  ToetsMap(verwacht, mapFd, pad);
  ToetsNaam(onder, pad);
  ToetsOpSchijf(verwacht, mapFd, onder, pad, fd_);
}

void TAangifteMerk::VoorPlaatsen(const TNieuwAangiftebestand& nieuw, const std::string& pad) {
  SluitNieuw();
  nieuw_ = ::fcntl(nieuw.fd, F_DUPFD_CLOEXEC, 0);
  nieuwMap_ = ::fcntl(nieuw.mapFd, F_DUPFD_CLOEXEC, 0);
  if (nieuw_ < 0 || nieuwMap_ < 0) {
    MeldZonderMerk(pad, errno);
    SluitNieuw();
    return;
  }
  if (const int fout = ProbeerExclusief(nieuw_); fout != 0)
    MeldZonderMerk(pad, fout);
  else
    nieuwVast_ = true;
  // Its bytes are final: their digest now, the rest of its record once it
  // bears the name (the rename moves its change time).
  TAangifteOpSchijf inhoud;
  inhoud.inhoudBekend = InhoudVan(nieuw_, inhoud.inhoud);
  nieuw.naPlaatsen = [this, inhoud] {
    if (nieuw_ < 0) return;
    nieuwOpSchijf_ = OpSchijfVan(nieuw_, nieuwMap_, false);
    nieuwOpSchijf_.inhoudBekend = inhoud.inhoudBekend;
    nieuwOpSchijf_.inhoud = inhoud.inhoud;
    nieuwGeplaatst_ = true;
  };
}

void TAangifteMerk::NaOpslaan() {
  if (nieuwGeplaatst_) {
    // The return is the file placed now: the one read or written before
    // is no longer its file, marked or not.
    SluitMerk(fd_);
    if (nieuwVast_) fd_ = std::exchange(nieuw_, -1);
    opSchijf_ = nieuwOpSchijf_;
  }
  SluitNieuw();
}

namespace test_hooks {
void ZetNaMerkOpenen(std::function<void()> doe) {
  std::lock_guard<std::mutex> lock(gHaakMutex);
  gNaMerkOpenen = std::move(doe);
}
void VergeetMeldingZonderMerk() { gMerkGemeld = false; }
}  // namespace test_hooks
