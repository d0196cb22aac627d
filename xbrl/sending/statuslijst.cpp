#include "xbrl/sending/statuslijst.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "foundation/boundedwait.h"
#include "foundation/paths.h"
#include "foundation/fileutils.h"
#include "foundation/inifiles.h"
#include "foundation/lockfile.h"
#include "foundation/logfile.h"
#include "foundation/sharedfile.h"
#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/systemerrors.h"
#include "xbrl/sending/berichtsoorten.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/plaatsingen.h"
#include "platform/filerights.h"
#include "platform/shownname.h"

namespace Tvm {
namespace {

const std::string CRLF = "\r\n";
constexpr int LockGrootte = 5;
constexpr std::time_t LockVerloopt = 2 * 60 * 60;  // 1/12 day
// The pauses between two tries: a lock file or queue another program is
// just writing, and a queue another program has taken. Another program of
// this machine holds the queue's system lock only for its read-modify-write
// (a matter of milliseconds): that is tried again at the shorter pause of
// the bounded wait itself. All of them end at the bound of the start or
// command they are part of.
constexpr int SchrijverStapMs = 200;
constexpr int BezetStapMs = 500;
// Tries after the first of a file being written, and of a queue taken by
// another before the user is asked.
constexpr int SchrijverPogingen = 5;
constexpr int BezetPogingen = 4;

IResultatenVenster* gResultaten = nullptr;

// The lock file beside a queue: its name with ".inf" for its extension.
std::string LockNaamVan(const std::string& wachtrij) {
  const std::string naam = SplitsPad(wachtrij).naam;
  const auto punt = naam.find_last_of('.');
  return wachtrij.substr(0, wachtrij.size() - naam.size()) + naam.substr(0, punt) + ".inf";
}

std::string Fouttekst(int fout) { return platform::systeemFoutTekst(fout); }


// What lies under a queue's or lock's name may not be used (a link, a FIFO,
// a folder, an entry that kept changing): trying again does not help.
class EGeweigerd : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

// The reason an open by the shared-folder rule failed: a system error, or
// the entry it refused (EGeweigerd), also where this user may not open it
// (trying again, or asking whether to free it, does not help there).
[[noreturn]] void WerpOpenFout(const TGedeeldBestand& b) {
  if (const std::string geen = GeenToegangMelding(b); !geen.empty()) throw EGeweigerd(geen);
  if (b.fout != 0) throw EZylFouten(Fouttekst(b.fout));
  throw EGeweigerd(b.melding);
}

enum class LockLezing { Gelezen, Leeg, AndereGrootte };

// Reads the 5 bytes of an open lock file. Throws EZylFouten on an error.
LockLezing LeesLockBytes(int fd, std::uint8_t& inGebruik, std::int32_t& teller) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) throw EZylFouten(Fouttekst(errno));
  if (st.st_size == 0) return LockLezing::Leeg;
  if (st.st_size != LockGrootte) return LockLezing::AndereGrootte;
  std::uint8_t b[LockGrootte];
  if (!VolledigLezen(fd, b, LockGrootte, 0)) throw EZylFouten(Fouttekst(errno ? errno : EIO));
  inGebruik = b[0];
  teller = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[1]) | (static_cast<std::uint32_t>(b[2]) << 8) |
                                     (static_cast<std::uint32_t>(b[3]) << 16) |
                                     (static_cast<std::uint32_t>(b[4]) << 24));
  if (inGebruik && std::time(nullptr) - st.st_mtime > LockVerloopt) inGebruik = 0;
  return LockLezing::Gelezen;
}

// Reads the lock bytes through fd, waiting a moment while another program
// has just emptied the file to write it; a lock file this program has just
// made (empty, as nobody writes it yet) is read without waiting.
void LeesLockMetWachten(int fd, const std::string& naam, std::uint8_t& inGebruik, std::int32_t& teller,
                        TTermijn& termijn, bool zelfGemaakt = false) {
  inGebruik = 0;
  teller = 0;
  LockLezing l = LockLezing::Leeg;
  int poging = 0;
  WachtOpAnder(
      termijn,
      [&] {
        l = LeesLockBytes(fd, inGebruik, teller);
        return l != LockLezing::Leeg || zelfGemaakt || poging++ >= SchrijverPogingen;
      },
      SchrijverStapMs);
  if (l != LockLezing::Gelezen) inGebruik = 0, teller = 0;
  if (l == LockLezing::AndereGrootte) {
    // Not the 5 bytes of a lock: read as free, the next lock writes it anew.
    struct stat st{};
    const long long grootte = ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    wtAlg32::FoutMelding("Beschadigd lockbestand " + PadInMelding(naam) + " (" + std::to_string(grootte) +
                             " bytes in plaats van 5): het wordt als vrij gelezen en bij de volgende vergrendeling "
                             "opnieuw geschreven.",
                         false);
  }
}

void SchrijfLockBytes(int fd, std::uint8_t inGebruik, std::int32_t teller) {
  const auto u = static_cast<std::uint32_t>(teller);
  const std::uint8_t b[LockGrootte] = {inGebruik, static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                       static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
  std::size_t gedaan = 0;
  while (gedaan < LockGrootte) {
    const ssize_t w = ::pwrite(fd, b + gedaan, LockGrootte - gedaan, static_cast<off_t>(gedaan));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) throw EZylFouten(Fouttekst(errno ? errno : EIO));
    gedaan += static_cast<std::size_t>(w);
  }
  if (::ftruncate(fd, LockGrootte) != 0) throw EZylFouten(Fouttekst(errno));
}

// The send file or report of an older message of the same return, once the
// queue no longer names it: it goes only when it is the very file noted
// before the queue's rewrite (genoteerd: its GenoteerdeIdentiteit, or null
// where none of this user's was noted), by the rule the clean-up after a
// kill keeps too (IsHetGenoteerdeBestand); a link, FIFO, folder, another
// user's file or another file put under the name since stays, and the log
// says so once. What became of it, with the file's owner (eigenaar) and
// why it stayed (reden).
TVervangenVerzending::Lot VerwijderOuderBestand(const std::string& pad, const std::string* genoteerd,
                                                TTermijn& termijn, std::string* eigenaar = nullptr,
                                                std::string* redenUit = nullptr) {
  using Lot = TVervangenVerzending::Lot;
  const auto [mapNaam, kaal] = SplitsPad(pad);
  // Looked at and removed in its folder as checked, never through a path.
  const TGedeeldeMap map = OpenMapVanGebied(mapNaam);
  std::string reden;
  Lot lot = Lot::Gelaten;
  if (!map) {
    if (!map.ingang.bestaat()) return Lot::GeenBestand;  // no folder: no file either
    reden = IngangSoort(map.ingang);
  } else {
    const TIngang ingang = BekijkIngang(map.fd, kaal.c_str());
    if (ingang.soort == TIngang::Soort::Niets) return Lot::GeenBestand;
    if (ingang.bestaat() && eigenaar) *eigenaar = platform::utf8ToCp1252Shown(platform::ownerName(ingang.st.st_uid));
    if (ingang.soort == TIngang::Soort::Bestand && !ingang.eigen()) {
      // A colleague's send: only its owner (or whoever keeps the area) may
      // take it away.
      lot = Lot::VanCollega;
      reden = IngangSoort(ingang);
    } else if (ingang.soort != TIngang::Soort::Bestand) {
      reden = IngangSoort(ingang);  // its kind named, not only whose it is
    } else if (!genoteerd || !IsHetGenoteerdeBestand(ingang, *genoteerd)) {
      reden = "er staat nu een ander bestand onder die naam";
    } else if (VerwijderEigen(map.fd, kaal, ingang.st, reden, termijn)) {
      return Lot::Verwijderd;
    } else if (reden.empty()) {
      return Lot::GeenBestand;  // gone meanwhile
    }
  }
  if (redenUit) *redenUit = reden;
  if (EersteKeer(pad + "\n" + reden))
    wtAlg32::FoutMelding(PadInMelding(pad) + " niet verwijderd: " + reden + ".", true);
  return lot;
}

// The send file and report of a waiting message that rec replaces, as far
// as they are found (UTF-8, "" for none); none when its files bear rec's
// name, which are the new message's own. (A message of another run number
// under another name leaves no file that nothing names either.)
struct TOudeBestanden {
  std::string verzend, verslag;
  std::vector<std::string> Alle() const {
    std::vector<std::string> paden;
    for (const std::string& p : {verzend, verslag})
      if (!p.empty()) paden.push_back(p);
    return paden;
  }
};
TOudeBestanden BestandenVanVervangen(const TStatusRec& item, const TStatusRec& rec) {
  TOudeBestanden b;
  const std::string stam = BerichtBestandsnaam(item);
  if (stam == BerichtBestandsnaam(rec)) return b;
  // Only a stem that names a file inside its folder is looked for.
  if (stam.empty() || stam.size() > 22 || !IsGeldigBerichtID(stam)) return b;
  if (!ZoekVerzendbestand(stam, b.verzend)) b.verzend.clear();
  if (!ZoekVerzendverslag(stam, b.verslag)) b.verslag.clear();
  return b;
}

std::function<void(const std::string&)> gWachtrijStap;
bool gStappenVanVervanging = false;

void WachtrijStap(const std::string& stap) {
  if (gWachtrijStap) gWachtrijStap(stap);
}

// A moment as the user reads it: "12-12-2026 09:05", local time.
std::string Tijdstip(std::time_t t) {
  struct tm lokaal{};
  localtime_r(&t, &lokaal);
  char tekst[64];
  std::snprintf(tekst, sizeof tekst, "%02d-%02d-%04d %02d:%02d", lokaal.tm_mday, lokaal.tm_mon + 1,
                lokaal.tm_year + 1900, lokaal.tm_hour, lokaal.tm_min);
  return tekst;
}

// What a mark "in use" written at 'sinds' says: since when, and when it
// lapses. "is sinds 12-12-2026 09:05 als in gebruik gemarkeerd; die
// markering vervalt op 12-12-2026 om 11:05."
std::string MerkZin(std::time_t sinds) {
  const std::string tot = Tijdstip(sinds + LockVerloopt);
  return "is sinds " + Tijdstip(sinds) + " als in gebruik gemarkeerd; die markering vervalt op " + tot.substr(0, 10) +
         " om " + tot.substr(11) + ".";
}

std::string DatumMetStreepjes(const std::string& d) {
  if (d.size() < 8) return d;
  return d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 4);
}

}  // namespace

void ZetResultatenVenster(IResultatenVenster* venster) { gResultaten = venster; }
IResultatenVenster* ResultatenVenster() { return gResultaten; }

namespace test_hooks {
void ZetWachtrijStap(std::function<void(const std::string& stap)> stap) { gWachtrijStap = std::move(stap); }
}  // namespace test_hooks

bool IsGeldigBerichtID(const std::string& tekst) {
  for (char c : tekst) {
    const bool ok = c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!ok) return false;
  }
  return true;
}

void TStatuslijst::meld(const std::string& tekst) {
  if (!opvang_) {
    wtAlg32::FoutMelding(tekst, false);
    return;
  }
  opvang_->push_back(tekst);
  wtAlg32::FoutMelding(tekst, true);
}

TStatuslijst::~TStatuslijst() {
  if (lockFd_ >= 0 && inGebruik_) {
    try {
      Ontgrendel();
    } catch (...) {
    }
  }
  systeemSlotLoslaten();
  try {
    meldUitgesteld();
  } catch (...) {
  }
}

void TStatuslijst::meldUitgesteld() {
  std::vector<std::string> teMelden;
  teMelden.swap(uitgesteld_);
  for (const std::string& m : teMelden) meld(m);
}

std::string TStatuslijst::bezetVraag() const {
  // A running program's lock cannot be broken from here: only trying again
  // or stopping is offered. A mark "in use" is said as it is (since when,
  // and when it lapses; it says no more, not whose it is) and may be
  // lifted, at the user's word.
  const std::string wachtrij = "De wachtrij (" + PadInMelding(fileName_) + ") ";
  const std::string antwoorden = CRLF + CRLF + "Opnieuw \t Nogmaals proberen" + CRLF +
                                 "Afbreken \t Stoppen: er wordt nu niets in de wachtrij gezet";
  if (merkSinds_ == 0)
    return wachtrij + "wordt gebruikt door een ander programma (mogelijk van een andere gebruiker)." + antwoorden;
  return wachtrij + MerkZin(merkSinds_) + antwoorden + CRLF +
         "Negeren \t De markering opheffen en de wachtrij toch gebruiken (alleen als zeker is dat geen programma, "
         "ook Telvaro niet, er nog mee bezig is)";
}

std::string TStatuslijst::BezetMelding() const {
  if (merkSinds_ != 0) return "Het bestand " + PadInMelding(fileName_) + " " + MerkZin(merkSinds_);
  return VergrendelMelding(fileName_, EWOULDBLOCK);
}

bool TStatuslijst::achtergelatenEigenMerk() {
  struct stat st{};
  if (lockFd_ < 0 || ::fstat(lockFd_, &st) != 0 || !notitie_.NeemAchtergelatenOver(LockNaam(), st)) return false;
  wtAlg32::FoutMelding("De markering 'in gebruik' van " + PadInMelding(fileName_) + " (sinds " +
                           Tijdstip(st.st_mtime) +
                           ") was gezet door een run van dit programma die niet meer loopt; zij is opgeheven.",
                       true);
  return true;
}

void TStatuslijst::SetFileNaam(const std::string& naam) {
  if (naam.empty()) throw EZylFouten("Er is geen naam voor de statuslijst opgegeven.");
  fileName_ = naam;
  naamGezet_ = true;
  const std::string map = SplitsPad(naam).map;
  // A link in place of the program's own folder of the queue is refused
  // before anything is looked at, made or locked through it; the folder as
  // checked is the one used from here on.
  map_ = MaakEnOpenMap(map);
  mapMelding_ = map_ ? std::string() : map_.melding;
  std::string fout;
  heeftRechten_ = map_ && EnsureDir(map_.fd, map, fout, termijn_);
}

TOnderNaam TStatuslijst::OnderInMap(const std::string& pad) const {
  if (map_) return OnderNaam(map_.fd, kaal(pad).c_str());
  // Something else than a folder in its place: what lies in the folder
  // cannot be told. No folder at all (it could not be made): nothing in it.
  return mapMelding_.empty() ? TOnderNaam::Niets : TOnderNaam::Onbekend;
}

bool TStatuslijst::ietsOnder(const std::string& pad) const { return OnderInMap(pad) != TOnderNaam::Niets; }

TGedeeldBestand TStatuslijst::open(const std::string& pad, int flags, mode_t modus) const {
  if (!map_) {
    TGedeeldBestand geen;
    geen.ingang = IngangMetFout(ENOENT);
    geen.fout = ENOENT;
    geen.melding = mapMelding_.empty() ? IngangMelding(pad, geen.ingang) : mapMelding_;
    return geen;
  }
  return OpenGedeeld(map_.fd, kaal(pad), pad, flags, modus, TEigendom::OokVanAnderen);
}

// The lock file, shared by design: another user's regular lock file is
// taken too; anything else under its name is refused (EGeweigerd).
int TStatuslijst::openLock(bool* nieuw) const {
  const mode_t modus = map_ ? ModusVoorNieuw(map_.fd) : 0600;
  TGedeeldBestand lock = open(LockNaam(), O_RDWR | O_CREAT, modus);
  if (!lock) WerpOpenFout(lock);
  if (nieuw) *nieuw = lock.nieuw;
  return std::exchange(lock.fd, -1);
}

std::string TStatuslijst::LockNaam() const { return LockNaamVan(fileName_); }

bool TStatuslijst::systeemSlotNemen(bool wachten) {
  // Anyone who may open the lock file may hold its system lock for as long
  // as they like: tried until the bound of the start or command (or once).
  bool genomen = false;
  const bool klaar = WachtOpAnder(termijn_, [&] {
    if (lockFd_ < 0) lockFd_ = openLock(&lockNieuw_);
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(lockFd_, F_OFD_SETLK, &fl) == 0) {
      // The name must still lead to the file we locked (not replaced meanwhile).
      struct stat a{}, b{};
      if (::fstat(lockFd_, &a) == 0 && ::fstatat(map_.fd, kaal(LockNaam()).c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 && a.st_ino == b.st_ino &&
          a.st_dev == b.st_dev)
        return genomen = true;
      systeemSlotLoslaten();
      return !wachten;
    }
    const int fout = errno;
    if (fout == ENOLCK || fout == EINVAL || fout == ENOSYS) return genomen = true;  // no system locks here: bytes only
    if (fout != EAGAIN && fout != EACCES && fout != EINTR) {
      systeemSlotLoslaten();
      throw EZylFouten(Fouttekst(fout));
    }
    return !wachten;
  });
  if (!klaar || !genomen) systeemSlotLoslaten();
  return klaar && genomen;
}

void TStatuslijst::systeemSlotLoslaten() {
  if (lockFd_ >= 0) ::close(lockFd_);  // closing drops the system lock
  lockFd_ = -1;
  lockNieuw_ = false;
}

void TStatuslijst::LeesLock(std::uint8_t& inGebruik, std::int32_t& schrijfTeller) {
  inGebruik = 0;
  schrijfTeller = 0;
  if (!ietsOnder(LockNaam())) return;
  try {
    if (lockFd_ >= 0) {
      LeesLockMetWachten(lockFd_, LockNaam(), inGebruik, schrijfTeller, termijn_, lockNieuw_);
      return;
    }
    const TGedeeldBestand lock = open(LockNaam(), O_RDONLY, 0);
    if (!lock && lock.ingang.soort == TIngang::Soort::Niets) return;  // removed meanwhile: free
    if (!lock) WerpOpenFout(lock);
    LeesLockMetWachten(lock.fd, LockNaam(), inGebruik, schrijfTeller, termijn_);
  } catch (const std::exception& e) {
    const int r = wtAlg32::ErrorMessage("Fout bij lezen lockbestand:" + CRLF + e.what(), platform::MsgKind::Error,
                                        platform::mbOK | platform::mbIgnore, 0, false);
    inGebruik = r == platform::mrIgnore ? 0 : 1;
  }
}

void TStatuslijst::schrijfLockBytes() {
  const int fd = lockFd_ >= 0 ? lockFd_ : openLock();
  try {
    SchrijfLockBytes(fd, inGebruik_, schrijfTeller_);
    // The note follows every write of the mark: set, it names the mark as
    // written now; cleared, it goes.
    if (!inGebruik_)
      notitie_.Wis(termijn_);
    else if (!notitie_.Noteer(LockNaam(), fd, termijn_) && EersteKeer("merknotitie\n" + LockNaam()))
      wtAlg32::FoutMelding("De markering 'in gebruik' van " + PadInMelding(fileName_) + " kon niet worden vastgelegd in " +
                               PadInMelding(WachtrijnotitiesMap()) +
                               "; als dit programma wordt afgebroken, blijft zij twee uur staan.",
                           true);
  } catch (...) {
    if (fd != lockFd_) ::close(fd);
    throw;
  }
  if (fd != lockFd_) ::close(fd);
}

void TStatuslijst::SchrijfLock() { schrijfLockBytes(); }

bool TStatuslijst::Vergrendel() {
  bezig_ = true;
  geweigerd_ = false;
  doorAnder_ = false;
  merkSinds_ = 0;
  if (!mapMelding_.empty()) {
    geweigerd_ = true;
    meld(mapMelding_);
    return false;
  }
  try {
    if (!systeemSlotNemen()) return doorAnder_ = true, false;
    std::uint8_t in = 0;
    std::int32_t teller = 0;
    LeesLock(in, teller);
    // A mark of this user's run that ended is cleared: it is taken as free.
    if (in && !achtergelatenEigenMerk()) {
      doorAnder_ = true;
      struct stat st{};
      merkSinds_ = ::fstat(lockFd_, &st) == 0 ? st.st_mtime : std::time(nullptr);
      systeemSlotLoslaten();
      return false;
    }
    inGebruik_ = 1;
    schrijfTeller_ = teller;
    schrijfLockBytes();
    bezig_ = false;
    return true;
  } catch (const EGeweigerd& e) {
    systeemSlotLoslaten();
    inGebruik_ = 0;
    geweigerd_ = true;
    meld("De statuslijst " + PadInMelding(fileName_) + " kon niet in gebruik worden genomen (" + PadInMelding(LockNaam()) +
         "):\r\n" + e.what());
    return false;
  } catch (const std::exception& e) {
    systeemSlotLoslaten();
    inGebruik_ = 0;
    meld("De statuslijst " + PadInMelding(fileName_) + " kon niet in gebruik worden genomen (" + PadInMelding(LockNaam()) +
         "):\r\n" + e.what());
    return false;
  }
}

bool TStatuslijst::breekMerk() {
  // Under the lock file's system lock, keeping the file's count of writes.
  if (!systeemSlotNemen()) return false;
  std::uint8_t in = 0;
  std::int32_t teller = 0;
  LeesLockMetWachten(lockFd_, LockNaam(), in, teller, termijn_, lockNieuw_);
  inGebruik_ = 0;
  schrijfTeller_ = teller;
  schrijfLockBytes();
  return true;
}

void TStatuslijst::hefMerkOp() {
  try {
    breekMerk();
  } catch (const std::exception& e) {
    // The next try says what stands in the way.
    wtAlg32::FoutMelding("De markering 'in gebruik' van " + PadInMelding(fileName_) + " kon niet worden opgeheven: " +
                             e.what(),
                         true);
  }
  inGebruik_ = 0;
  systeemSlotLoslaten();
}

void TStatuslijst::Ontgrendel() {
  try {
    if (lockFd_ >= 0 && inGebruik_ && !bezig_) {
      inGebruik_ = 0;
      schrijfLockBytes();
    } else if (!breekMerk()) {
      // Breaking a lock held by someone else.
      throw EZylFouten("het bestand blijft in gebruik");
    }
  } catch (const std::exception& e) {
    meld("De statuslijst " + PadInMelding(fileName_) + " kon niet worden vrijgegeven (" + PadInMelding(LockNaam()) +
         "):\r\n" + e.what());
  }
  inGebruik_ = 0;
  systeemSlotLoslaten();
  meldUitgesteld();
}

void TStatuslijst::HefAchtergelatenMerkOp() {
  if (!map_ || !ietsOnder(LockNaam())) return;
  try {
    // Under the lock file's system lock, as every mark is set and noted. A
    // running program that holds it holds its own mark: nothing to clear,
    // and nothing to wait for.
    if (!systeemSlotNemen(false)) return;
    std::uint8_t in = 0;
    std::int32_t teller = 0;
    LeesLock(in, teller);
    if (in && achtergelatenEigenMerk()) {
      inGebruik_ = 0;
      schrijfTeller_ = teller;
      schrijfLockBytes();
    }
  } catch (const std::exception& e) {
    meld("De statuslijst " + PadInMelding(fileName_) + " kon niet worden vrijgegeven (" + PadInMelding(LockNaam()) +
         "):\r\n" + e.what());
  }
  inGebruik_ = 0;
  systeemSlotLoslaten();
}

bool TStatuslijst::HeeftSchrijfRechten() {
  if (!naamGezet_) throw EZylFouten("Er is geen naam voor de statuslijst opgegeven.");
  if (!mapMelding_.empty()) {
    meld(mapMelding_);
    return false;
  }
  if (!heeftRechten_) {
    meld("Geen rechten op opslaggebied " + CRLF + PadInMelding(SplitsPad(fileName_).map));
    return false;
  }
  for (const std::string& naam : {fileName_, LockNaam()}) {
    const TIngang ingang = BekijkIngang(map_.fd, kaal(naam).c_str());
    if (ingang.soort == TIngang::Soort::Niets) continue;
    if (ingang.soort != TIngang::Soort::Bestand) {
      meld(IngangMelding(naam, ingang));
      return false;
    }
    // The list is replaced, its lock written in place: another user's list
    // in a sticky folder is refused here, before anything is tried.
    if (naam == fileName_ ? ingang.vervangbaar : ingang.schrijfbaar) continue;
    // Another user's file that this user may not write or replace stays as
    // it is.
    if (!ingang.eigen()) {
      meld(IngangMelding(naam, ingang));
      return false;
    }
    // The user's own read-only file is made writable, on the opened file
    // itself, never through a name.
    const TGedeeldBestand bestand = open(naam, O_RDONLY, 0);
    if (!bestand) {
      meld(bestand.melding);
      return false;
    }
    if (!(bestand.st.st_mode & S_IWUSR) && ::fchmod(bestand.fd, (bestand.st.st_mode & 07777) | S_IWUSR) != 0) {
      meld("Kon " + PadInMelding(naam) + " niet schrijfbaar maken: " + Fouttekst(errno));
      return false;
    }
  }
  return true;
}

bool TStatuslijst::VerwijderBestanden() {
  if (!(lockFd_ >= 0 && inGebruik_ && !bezig_ && lijstgelezen_)) return false;
  if (!records_.empty()) {
    SchrijfLijst();
    return false;
  }
  // Only the very queue this list read and the lock it holds go (shared:
  // whichever user made them), never a link, FIFO or folder under their
  // names, nor a file another program put there since; in the folder as
  // checked, under its lock, which is tried once: the queue stays marked
  // only for as long as the removal itself takes.
  const int slot = ProbeerExclusief(map_.fd);
  TVerwijdering lijst = TVerwijdering::Fout;
  bool lockWeg = false;
  if (slot == 0 || IsZonderSloten(slot)) {
    int fout = 0;
    lijst = gelezen_ ? VerwijderGezienOnderSlot(map_.fd, kaal(fileName_).c_str(), gelezenSt_, fout)
                     : TVerwijdering::Verwijderd;
    struct stat lock{};
    if (lijst == TVerwijdering::Verwijderd && ::fstat(lockFd_, &lock) == 0)
      lockWeg = VerwijderGezienOnderSlot(map_.fd, kaal(LockNaam()).c_str(), lock, fout) == TVerwijdering::Verwijderd;
    if (slot == 0) ::flock(map_.fd, LOCK_UN);
  }
  if (lockWeg) {
    // The mark went with its file.
    inGebruik_ = 0;
    notitie_.Wis(termijn_);
    systeemSlotLoslaten();
    meldUitgesteld();
    return true;
  }
  // What the list held leaves it now; an empty list that stays is read as
  // empty by everyone.
  if (lijst == TVerwijdering::Fout && gelezen_ && gelezenSt_.st_size > 0) return SchrijfLijst();
  Ontgrendel();
  return true;
}

void TStatuslijst::Add(const TStatusRec& rec) {
  records_.push_back(rec);
  TStatusRec& r = records_.back();
  if (r.VerzendMedium().empty()) r.SetVerzendMedium(r.GebruikPin() == "j" ? "n" : "e");
  gewijzigd_ = true;
}

void TStatuslijst::Clear() {
  if (!records_.empty()) gewijzigd_ = true;
  records_.clear();
  overgeslagen_ = 0;
}

void TStatuslijst::zetApart(const std::string& bytes) {
  // Appended, never overwritten: what was set aside before stays. Beside a
  // shared queue: another user's file of set-aside bytes is appended to as
  // well; anything else under the name is refused.
  const std::string naam = ApartNaam();
  const mode_t modus = map_ ? ModusVoorNieuw(map_.fd) : 0600;
  TGedeeldBestand apart = open(naam, O_WRONLY | O_APPEND | O_CREAT, modus);
  if (!apart && apart.fout != 0 && GeenToegangMelding(apart).empty())
    throw EZylFouten("Kon " + PadInMelding(naam) + " niet schrijven: " + Fouttekst(apart.fout));
  if (!apart) throw EZylFouten(apart.melding);
  bool ok = VolledigSchrijven(apart.fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                              apart.st.st_size);
  int fout = errno;
  if (ok && ::fsync(apart.fd) != 0) ok = false, fout = errno;
  if (const int f = apart.sluit(); ok && f != 0) ok = false, fout = f;
  if (!ok) throw EZylFouten("Kon " + PadInMelding(naam) + " niet schrijven: " + Fouttekst(fout ? fout : EIO));
}

bool TStatuslijst::leesRecords(bool apartZetten, bool vast) {
  Clear();
  beschadigd_.clear();
  gelezen_ = false;
  // Shared by design: another user's queue is read too; a link, FIFO or
  // folder under its name is refused at once (no wait, no retry). A queue
  // that cannot be opened, or that is empty and was written just now (a
  // writer is at work), is looked at again a few times within the bound;
  // not while this program holds it: a writer that keeps to the lock is
  // not at work then, and the queue is not kept marked for one that does
  // not.
  TGedeeldBestand wachtrij;
  int poging = 0;
  WachtOpAnder(termijn_, [&] {
        wachtrij = open(fileName_, O_RDONLY, 0);
        if (!wachtrij) {
          if (wachtrij.fout == 0 && wachtrij.ingang.soort != TIngang::Soort::Niets) throw EGeweigerd(wachtrij.melding);
          return vast || poging++ >= SchrijverPogingen;
        }
        const bool wordtGeschreven = wachtrij.st.st_size == 0 && std::time(nullptr) - wachtrij.st.st_mtime <= 2;
        return vast || !wordtGeschreven || poging++ >= SchrijverPogingen;
      },
      SchrijverStapMs);
  if (!wachtrij) throw EZylFouten(Fouttekst(wachtrij.fout ? wachtrij.fout : ENOENT));
  const int fd = wachtrij.fd;
  const struct stat st = wachtrij.st;
  if (st.st_size > MaxWachtrijGrootte) {
    throw EZylFouten("Het bestand is groter dan 64 MB en wordt niet verwerkt; het blijft ongewijzigd.");
  }
  if (st.st_size == 0) {
    wachtrij.sluit();
    gelezen_ = true;
    gelezenSt_ = st;
    return true;
  }
  std::vector<std::uint8_t> buf(static_cast<std::size_t>(st.st_size));
  const bool ok = VolledigLezen(fd, buf.data(), buf.size(), 0);
  const int fout = errno;
  wachtrij.sluit();
  if (!ok) throw EZylFouten(Fouttekst(fout ? fout : EIO));
  gelezen_ = true;
  gelezenSt_ = st;
  const std::size_t aantal = buf.size() / TStatusRec::Grootte;
  std::string apart;
  for (std::size_t i = 0; i < aantal; ++i) {
    const std::uint8_t* p = buf.data() + i * TStatusRec::Grootte;
    TStatusRec r = TStatusRec::VanBytes(p);
    if (r.IsLeeg()) {
      ++overgeslagen_;
      continue;
    }
    const std::string gebrek = r.Gebrek();
    if (gebrek.empty()) {
      Add(r);
      continue;
    }
    beschadigd_.push_back("record " + std::to_string(i + 1) + ": " + gebrek);
    apart.append(reinterpret_cast<const char*>(p), TStatusRec::Grootte);
  }
  if (const std::size_t rest = buf.size() % TStatusRec::Grootte; rest != 0) {
    beschadigd_.push_back("onvolledig laatste record van " + std::to_string(rest) + " bytes");
    apart.append(reinterpret_cast<const char*>(buf.data() + aantal * TStatusRec::Grootte), rest);
  }
  if (beschadigd_.empty()) return true;
  // The bytes go aside before the list can be written without them.
  if (apartZetten) zetApart(apart);
  std::string melding = "Beschadigde gegevens in " + PadInMelding(fileName_) + ":";
  for (const std::string& b : beschadigd_) melding += CRLF + b;
  if (apartZetten)
    melding += CRLF + "Deze zijn apart gezet in " + ApartNaam() + "; de overige records zijn bewaard.";
  else
    melding += CRLF + "Deze worden overgeslagen; het bestand blijft ongewijzigd.";
  // Said once the list is let go: a box is not waited on while it is marked.
  if (vast)
    uitgesteld_.push_back(melding);
  else
    meld(melding);
  return true;
}

bool TStatuslijst::LeesLijst(int modus, bool stil) {
  bezet_ = false;
  try {
    if (inGebruik_ && !bezig_ && lijstgelezen_) {
      wtAlg32::FoutMelding("Lijst " + PadInMelding(fileName_) + " zit in geheugen ", true);
      SchrijfLijst();
    }
    lijstgelezen_ = false;
    if (!mapMelding_.empty()) {
      meld(mapMelding_);
      return false;
    }
    if (modus == 1) {
      // The lock is taken before the queue is looked at, also when the queue
      // does not exist yet: another program may be creating it just now.
      if (!HeeftSchrijfRechten()) return false;
      // Another program holds the queue: tried again every half second, a
      // few times, within the bound of the start or command.
      bool genomen = false;
      int mislukt = 0;
      WachtOpAnder(termijn_, [&] {
            genomen = Vergrendel();
            return genomen || geweigerd_ || ++mislukt >= BezetPogingen;
          },
          BezetStapMs);
      while (!genomen) {
        // Something that is no lock file lies under the lock's name: said
        // once, not asked about as a queue in use.
        if (geweigerd_) return false;
        bezet_ = doorAnder_;
        // The start goes on without the queue; its caller says so.
        if (stil) return false;
        const int r = platform::messages().show(bezetVraag(), platform::MsgKind::Warning,
                                                merkSinds_ != 0 ? platform::mbAbortRetryIgnore
                                                                : platform::mbAbort | platform::mbRetry,
                                                0);
        // The user's answer is the wait: one more try, on what is left of
        // the bound.
        if (r == platform::mrIgnore) hefMerkOp();
        if (r != platform::mrRetry && r != platform::mrIgnore) {
          // Given up: why, once, when another kept it (other failures said so).
          if (bezet_) meld(BezetMelding());
          return false;
        }
        genomen = Vergrendel();
      }
      bezet_ = false;
    }
    if (!ietsOnder(fileName_)) {
      Clear();
      gelezen_ = false;
      inGebruik_ = modus == 1 ? 1 : 0;
      schrijfTeller_ = 0;
      if (modus == 1) schrijfLockBytes();
      lijstgelezen_ = true;
      return true;
    }
    if (modus == 2) {
      inGebruik_ = 0;
      schrijfTeller_ = 0;
    } else if (modus == 0) {
      std::uint8_t in = 0;
      LeesLock(in, schrijfTeller_);
      inGebruik_ = in;
    }
    leesRecords(modus == 1, modus == 1);
    lijstgelezen_ = true;
    return true;
  } catch (const std::exception& e) {
    if (lockFd_ >= 0 && inGebruik_) Ontgrendel();
    meld("De statuslijst " + PadInMelding(fileName_) + " kon niet worden gelezen:\r\n" + e.what());
    return false;
  }
}

bool TStatuslijst::SchrijfLijst() {
  if (!lijstgelezen_) throw EZylFouten("De statuslijst " + PadInMelding(fileName_) + " is niet gelezen en kan niet worden opgeslagen.");
  if (!inGebruik_) throw EZylFouten("De statuslijst " + PadInMelding(fileName_) + " is niet in gebruik genomen en kan niet worden opgeslagen.");
  bool gelukt = false;
  try {
    std::string bytes;
    bytes.reserve(records_.size() * TStatusRec::Grootte);
    for (const auto& r : records_) bytes.append(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte);
    // A write that fails is tried again a few times within the bound (on a
    // network folder another program may hold the file a moment).
    int poging = 0;
    std::exception_ptr fout;
    const bool geschreven = WachtOpAnder(termijn_, [&] {
          try {
            // Only a regular file (of whichever user: the queue is shared) or
            // nothing is replaced; a link under the name is not followed.
            SchrijfInGedeeldeMap(map_, kaal(fileName_), fileName_, bytes, -1, TEigendom::OokVanAnderen);
            return true;
          } catch (const std::exception&) {
            fout = std::current_exception();
            const TIngang ingang = BekijkIngang(map_.fd, kaal(fileName_).c_str());
            // What may not be replaced is refused at once, not tried again.
            const bool weigering = ingang.soort != TIngang::Soort::Niets &&
                                   !(ingang.soort == TIngang::Soort::Bestand && ingang.vervangbaar);
            if (poging++ >= SchrijverPogingen || weigering) throw;
            return false;
          }
        },
        SchrijverStapMs);
    if (!geschreven) std::rethrow_exception(fout);
    // A count of writes that readers compare, never a sum: past the largest
    // 32-bit value it goes round to the smallest instead of overflowing.
    schrijfTeller_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(schrijfTeller_) + 1u);
    gelukt = true;
    if (gStappenVanVervanging) WachtrijStap("geschreven");
  } catch (const std::exception& e) {
    uitgesteld_.push_back("De statuslijst " + PadInMelding(fileName_) + " kon niet worden opgeslagen:\r\n" +
                          std::string(e.what()));
  }
  // The failure is said once the queue is free again.
  Ontgrendel();
  return gelukt;
}

bool TStatuslijst::LeesOnderSlot() {
  lijstgelezen_ = false;
  Clear();
  beschadigd_.clear();
  if (!Vergrendel()) return false;
  bool gelezen = false;
  try {
    if (ietsOnder(fileName_)) leesRecords(false, true);
    gelezen = true;
  } catch (const std::exception& e) {
    meld("De statuslijst " + PadInMelding(fileName_) + " kon niet worden gelezen:\r\n" + e.what());
  }
  Ontgrendel();
  return gelezen;
}

bool TStatuslijst::VerwijderDubbele(const TStatusRec& rec, std::vector<std::string>* bestanden) {
  bool verwijderd = false;
  for (std::size_t i = records_.size(); i-- > 0;) {
    const TStatusRec& item = records_[i];
    if (!ZelfdeAangifte(rec, item)) continue;
    if (bestanden)
      for (const std::string& pad : BestandenVanVervangen(item, rec).Alle()) bestanden->push_back(pad);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
    gewijzigd_ = true;
    verwijderd = true;
  }
  return verwijderd;
}

bool ZelfdeAangifte(const TStatusRec& a, const TStatusRec& b) {
  if (IsICPSoort(a.ProgramID()) && a.BerichtID().substr(0, 12) != b.BerichtID().substr(0, 12)) return false;
  return a.FiNummer() == b.FiNummer() && a.ProgramID() == b.ProgramID() &&
         (a.Volgnummer() == 0 || a.Volgnummer() == b.Volgnummer()) && a.Periode() == b.Periode() &&
         a.Jaar() == b.Jaar();
}

bool ZetInWachtrij(const TStatusRec& rec, std::vector<std::string>& meldingen, TTermijn& termijn,
                   std::vector<TVervangenVerzending>* vervangen) {
  meldingen.clear();
  if (vervangen) vervangen->clear();
  TStatuslijst lijst(termijn);
  lijst.VangMeldingen(&meldingen);
  try {
    lijst.SetFileNaam(WachtrijNaam());
    if (!lijst.LeesLijst(1, false)) return false;
    WachtrijStap("gelezen");
    // The waiting sends of the same return, as the queue holds them, with
    // the files they name.
    std::vector<std::pair<TStatusRec, TOudeBestanden>> vorige;
    if (rec.BelastingNummerSoort() != 0 && IsBerichtSoort(rec.ProgramID())) {
      for (const TStatusRec& r : lijst.Records())
        if (ZelfdeAangifte(rec, r)) vorige.emplace_back(r, BestandenVanVervangen(r, rec));
      // Their files are collected above, to go only once the queue without
      // them is in place.
      std::vector<std::string> later;
      lijst.VerwijderDubbele(rec, &later);
      std::reverse(vorige.begin(), vorige.end());
    }
    // Their files are noted before the queue stops naming them: this
    // user's, to go (the very files noted, now or, when the run is cut off
    // after the queue's write, at the next clean-up); a colleague's, to be
    // named to the user by that clean-up, for no box of this run says it
    // then.
    TVervangNotitie notitie;
    std::vector<TVervangenBestand> genoteerd;
    for (const auto& [r, paden] : vorige)
      for (const std::string& pad : paden.Alle()) {
        const TGedeeldeMap map = OpenMapVanGebied(SplitsPad(pad).map);
        if (!map) continue;
        const TIngang ingang = BekijkIngang(map.fd, SplitsPad(pad).naam.c_str());
        if (ingang.soort == TIngang::Soort::Bestand)
          genoteerd.push_back({r.BerichtID(), pad, ingang.st, !ingang.eigen()});
      }
    // This user's file as noted, or null.
    const auto eigenGenoteerd = [&genoteerd](const std::string& pad) -> std::optional<std::string> {
      for (const TVervangenBestand& b : genoteerd)
        if (b.pad == pad && !b.vanCollega) return GenoteerdeIdentiteit(b.st);
      return std::nullopt;
    };
    if (!genoteerd.empty() && !notitie.Leg(rec.BerichtID(), genoteerd))
      wtAlg32::FoutMelding("Kon niet vastleggen welke vervangen verzendbestanden verwijderd moeten worden; een "
                           "verzending die nu wordt afgebroken laat ze staan.",
                           true);
    if (!vorige.empty()) WachtrijStap("notitie");
    lijst.Add(rec);
    gStappenVanVervanging = !vorige.empty();
    const bool geschreven = lijst.SchrijfLijst();
    gStappenVanVervanging = false;
    if (!geschreven) {
      notitie.Wis(termijn);
      return false;
    }
    if (!vorige.empty()) WachtrijStap("vrijgegeven");
    // The queue no longer names the older messages: this user's files of
    // them can go; a colleague's stay, and the sender is told of each.
    for (const auto& [r, paden] : vorige) {
      TVervangenVerzending v;
      v.record = r;
      v.zelfdeNaam = BerichtBestandsnaam(r) == BerichtBestandsnaam(rec);
      if (!paden.verzend.empty()) {
        v.bestand = paden.verzend;
        const auto id = eigenGenoteerd(paden.verzend);
        v.lot = VerwijderOuderBestand(paden.verzend, id ? &*id : nullptr, termijn, &v.eigenaar, &v.reden);
      }
      // The report goes along, or stays, without a word.
      if (!paden.verslag.empty()) {
        const auto id = eigenGenoteerd(paden.verslag);
        VerwijderOuderBestand(paden.verslag, id ? &*id : nullptr, termijn);
      }
      if (vervangen) vervangen->push_back(std::move(v));
    }
    if (!vorige.empty()) WachtrijStap("verwijderd");
    notitie.Wis(termijn);
    return true;
  } catch (const std::exception& e) {
    gStappenVanVervanging = false;
    meldingen.push_back(e.what());
    wtAlg32::FoutMelding(e.what(), true);
    return false;
  }
}

std::string VervangenMelding(const std::vector<TVervangenVerzending>& vervangen) {
  using Lot = TVervangenVerzending::Lot;
  std::string tekst;
  for (const TVervangenVerzending& v : vervangen) {
    const TStatusRec& r = v.record;
    const bool vanAnder = v.lot == Lot::VanCollega;
    std::string zin = "Deze verzending vervangt in de wachtrij een eerdere verzending van dezelfde aangifte";
    if (vanAnder) zin += " door gebruiker " + v.eigenaar;
    zin += " (verzendbestand " + (v.bestand.empty() ? r.BerichtID() : PadInMelding(SplitsPad(v.bestand).naam));
    if (!r.Naam().empty()) zin += ", " + r.Naam();
    if (!r.Bestandsnaam().empty()) zin += ", aangifte " + r.Bestandsnaam();
    if (!r.Datum().empty()) {
      zin += ", klaargezet op " + DatumMetStreepjes(r.Datum());
      if (r.Tijd().size() == 4) zin += " om " + r.Tijd().substr(0, 2) + ":" + r.Tijd().substr(2);
    }
    zin += ").";
    switch (v.lot) {
      case Lot::Verwijderd:
        zin += CRLF + "Het verzendbestand van die verzending is verwijderd.";
        break;
      case Lot::VanCollega:
        zin += CRLF + "Dat verzendbestand (" + PadInMelding(v.bestand) + ") is van gebruiker " + v.eigenaar +
               " en blijft staan; de wachtrij noemt het niet meer, dus het wordt niet verzonden. Alleen " +
               v.eigenaar + " of de beheerder van het verzendgebied kan het verwijderen.";
        break;
      case Lot::Gelaten:
        zin += CRLF + "Dat verzendbestand (" + PadInMelding(v.bestand) + ") kon niet worden verwijderd (" + v.reden +
               ") en blijft staan; het wordt niet verzonden.";
        break;
      case Lot::GeenBestand:
        if (v.zelfdeNaam)
          zin += CRLF + "Die verzending droeg dezelfde naam als deze; de wachtrij verzendt het bestand dat nu onder "
                        "die naam staat.";
        break;
    }
    tekst += (tekst.empty() ? "" : CRLF) + zin;
  }
  return tekst;
}

bool VraagtAandacht(const std::vector<TVervangenVerzending>& vervangen) {
  using Lot = TVervangenVerzending::Lot;
  return std::any_of(vervangen.begin(), vervangen.end(),
                     [](const TVervangenVerzending& v) { return v.lot == Lot::VanCollega || v.lot == Lot::Gelaten; });
}

bool ZetInWachtrij(const TStatusRec& rec, TTermijn& termijn) {
  std::vector<std::string> meldingen;
  std::vector<TVervangenVerzending> vervangen;
  const bool gelukt = ZetInWachtrij(rec, meldingen, termijn, &vervangen);
  std::string tekst;
  for (const std::string& m : meldingen) tekst += (tekst.empty() ? "" : CRLF) + m;
  if (const std::string v = VervangenMelding(vervangen); !v.empty()) tekst += (tekst.empty() ? "" : CRLF) + v;
  // A queue written is no error: what it replaced is information, unless
  // something is left for the user.
  const platform::MsgKind soort = !gelukt ? platform::MsgKind::Error
                                  : !meldingen.empty() || VraagtAandacht(vervangen) ? platform::MsgKind::Warning
                                                                                     : platform::MsgKind::Information;
  if (!tekst.empty()) platform::messages().show(tekst, soort, platform::mbOK, 0);
  return gelukt;
}

void HefAchtergelatenMerkenOp(TTermijn& termijn) {
  for (const std::string& naam : {WachtrijNaam(), ProcessingNaam()}) {
    // Only a lock file that is there is looked at: nothing is made for it.
    if (naam.empty() || naam.front() != '/' || !IetsOnder(LockNaamVan(naam))) continue;
    TStatuslijst lijst(termijn);
    std::vector<std::string> meldingen;  // logged, not shown: the start goes on
    lijst.VangMeldingen(&meldingen);
    try {
      lijst.SetFileNaam(naam);
      lijst.HefAchtergelatenMerkOp();
    } catch (const std::exception& e) {
      wtAlg32::FoutMelding(e.what(), true);
    }
  }
}

void ToonTeVerzendenAangiften(TTermijn& termijn) {
  using StrTypes::VastVeld;
  TStatuslijst lijst(termijn);
  try {
    lijst.SetFileNaam(WachtrijNaam());
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(e.what(), false);
    return;
  }
  lijst.LeesLijst(2, false);
  std::vector<std::string> regels;
  regels.push_back(VastVeld("Soort", 11) + " " + VastVeld("Naam", 25) + " " + VastVeld("Fisc.Nr", 10) + " " +
                   VastVeld("Run", 4) + " " + VastVeld("Datum", 11));
  regels.push_back(std::string(65, '-'));
  for (const auto& r : lijst.Records())
    regels.push_back(VastVeld(SoortNaam(r.ProgramID()), 11) + " " + VastVeld(r.Naam(), 25) + " " +
                     VastVeld(r.FiNummer(), 10) + " " + VastVeld(std::to_string(r.Runnummer()), 4) + " " +
                     VastVeld(DatumMetStreepjes(r.Datum()), 11) + (r.FoutCode() != 0 ? r.FoutTekst() : " Ok"));
  if (gResultaten) gResultaten->ToonResultaten("Voor verzending gereedstaande aangiften", regels);
}

std::string StatusBestandsnaam(const TStatusRec& rec) { return GetVerzendDir() + rec.BerichtID() + ".sts"; }

bool SchrijfStatusBestand(const TStatusRec& rec, const std::string& berichtIDPartner, std::string& fout, TTermijn& termijn) {
  fout.clear();
  const std::string naam = StatusBestandsnaam(rec);
  const std::string kaalNaam = SplitsPad(naam).naam;
  // Its folder is checked as every folder of the program's own (a link in
  // its place is refused; it is not made here: the placing of the send
  // file made it), and the file is written in that folder as
  // checked.
  const TGedeeldeMap map = OpenMapVanGebied(SplitsPad(naam).map);
  try {
    if (!map) throw EZylFouten(map.melding);
    // Name and fiscal number: a new file has the mode of a new shared file
    // from its first byte. Its name is the message's own, so no other
    // program writes it at the same time and no lock file is needed beside
    // it; another user's file, a link, FIFO or folder under it is refused.
    TGedeeldeIni sts(map.fd, kaalNaam, naam, TEigendom::AlleenEigen);
    TIniFile& ini = sts.Ini();
    const std::pair<const char*, std::string> sleutels[] = {
        {"BerichtID", rec.BerichtID()},
        {"Naam", rec.Naam()},
        {"Achternaam", rec.Achternaam()},
        {"FiNummer", rec.FiNummer()},
        {"Bestandsnaam", rec.Bestandsnaam()},
        {"AanmaakDatum", rec.AanmaakDatum()},
        {"AanmaakTijd", rec.AanmaakTijd()},
        {"Jaar", std::to_string(rec.Jaar())},
        {"Periode", std::to_string(rec.Periode())},
        {"BelastingNummer", rec.BelastingNummer()},
        {"ProgramID", std::to_string(rec.ProgramID())},
        {"Runnummer", std::to_string(rec.Runnummer())},
        {"GebruikPin", rec.GebruikPin()},
        {"VerzendMedium", rec.VerzendMedium()},
        {"KlantAkkoordVia", std::to_string(rec.KlantAkkoordVia())},
        {"BerichtIDPartner", berichtIDPartner},
    };
    for (const auto& [sleutel, waarde] : sleutels) ini.WriteString("TvmStatus", sleutel, waarde, termijn);
    sts.Bewaar(termijn);
    return true;
  } catch (const std::exception&) {
    fout = "Kon statusbestand niet schrijven: " + PadInMelding(naam);
    // What lies in place of its folder or under its name, when that is why.
    if (!map) {
      if (map.ingang.bestaat()) fout += CRLF + map.melding;
      return false;
    }
    const TIngang ingang = BekijkIngang(map.fd, kaalNaam.c_str());
    if (ingang.bestaat() && !(ingang.soort == TIngang::Soort::Bestand && ingang.eigen()))
      fout += CRLF + IngangMelding(naam, ingang);
    return false;
  }
}

}  // namespace Tvm
