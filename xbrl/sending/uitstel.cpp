#include "xbrl/sending/uitstel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/paths.h"
#include "foundation/dates.h"
#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/lockfile.h"
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/sharedfile.h"
#include "platform/codec1252.h"
#include "platform/folders.h"
#include "xbrl/sending/bestandsio.h"

namespace Tvm {
namespace {

const char* const CRLF = "\r\n";
const char* const kUitSchat = "UitSchat.20";
// The head of the deferral file's refusals, as its own error box says it.
const char* const kFout5 = "Uitstel-/schattingsbestand -->> Fout 5: ";

// Something that is not a usable file lies under one of the deferral file's
// names (a link, a FIFO, a folder): no wait or retry helps. Shown the first
// time in the run, logged every time; the lock registry's code 5.
int Geweigerd(const std::string& melding) {
  wtAlg32::FoutMelding(melding, !EersteKeer(melding));
  return 5;
}

int IOCode(int fout) {
  switch (fout) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM:
    case EWOULDBLOCK:
    case EROFS: return 5;
    default: return fout;
  }
}

// The guard's opening: at most ten counted attempts, this far apart, and
// never beyond the bound of the start or command they are part of.
constexpr int GuardPogingen = 10;
constexpr int GuardStapMs = 200;

// The deferral folder as the settings name it ("Dir_Uitstel"), checked and
// opened. It is the data folder of a sibling program, often in an area the
// office shares, where another user may put a link in its place. The path
// is followed by the program's one rule for links (platform/folders.h): a
// link of the user's own set-up (in a folder no one but this user and the
// system may write in) is followed to where it points, any other is
// refused and named with its owner; the deferral folder itself is then
// opened from the folder that holds it without following a link
// (OpenSubmappen), so a file or anything else but a folder in its place is
// refused and named. What is then looked at, opened, made, locked or
// removed in the deferral folder goes through the descriptor.
TGedeeldeMap OpenUitstelMap(std::string pad) {
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  const TPadDelen delen = SplitsPad(pad);
  // The root, or a name that is no entry of its own ("." or ".."): nothing
  // can lie in its place.
  if (delen.naam.empty() || delen.naam == "." || delen.naam == "..") return OpenSubmappen(pad, "", false);
  std::string naam, bereikt;
  platform::PathRefusal waarom;
  const int boven = platform::openFolderOf(AT_FDCWD, pad, naam, &bereikt, &waarom);
  if (boven < 0) {
    TGedeeldeMap uit;
    uit.ingang = IngangMetFout(waarom ? platform::kPathRefused : errno);
    uit.melding = waarom ? platform::pathRefusalText(waarom) : IngangMelding(pad, uit.ingang);
    return uit;
  }
  TGedeeldeMap map = OpenSubmappen(boven, SplitsPad(bereikt).map, naam, false);
  ::close(boven);
  return map;
}

// Whether a deferral folder that could not be opened was refused for what
// lies in its place (a link, a file, another's entry this user may not
// open, links that lead round in a circle): no wait or retry helps. Else it
// is missing, or a system error.
bool MapGeweigerd(const TGedeeldeMap& map) {
  const TIngang& ingang = map.ingang;
  if (ingang.soort != TIngang::Soort::Fout) return ingang.soort != TIngang::Soort::Niets;
  return ingang.fout == EACCES || ingang.fout == EPERM || ingang.fout == ELOOP;
}

// The lock registry's code of such a folder: a refusal is said (once in
// the run) and gives 5, a missing folder 3, else the system's code.
int MapCode(const TGedeeldeMap& map) {
  if (MapGeweigerd(map)) return Geweigerd(kFout5 + map.melding);
  if (map.ingang.soort == TIngang::Soort::Niets || map.ingang.fout == ENOENT || map.ingang.fout == ENOTDIR) return 3;
  return IOCode(map.ingang.fout);
}

void SchrijfGetal(std::uint8_t* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
std::int32_t LeesGetal(const std::uint8_t* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// The guard and the lock list of one registry operation on the shared file
// 'naam', both in its folder: the one the caller holds open (mapFd), or,
// with -1, the one 'naam' names, checked and opened here (OpenUitstelMap).
// Both files are closed (and the guard's lock released) when it ends.
class Registratie {
 public:
  Registratie(const std::string& naam, int mapFd, TTermijn& termijn)
      : naam_(naam), kaal_(SplitsPad(naam).naam), mapFd_(mapFd), termijn_(termijn) {}
  ~Registratie() {
    if (lijst_ >= 0) ::close(lijst_);
    if (wacht_ >= 0) ::close(wacht_);
  }
  // 0 once the guard is held and the list is open. Both are shared by
  // design (another user's regular files are used too); a link, FIFO or
  // folder under either name, or in the folder's place, is refused at
  // once, with a word.
  int Open() {
    int pogingen = 0, code = 0;
    WachtOpAnder(
        termijn_,
        [&] {
          bool opnieuw = false;
          code = OpenWacht(opnieuw);
          return !opnieuw || ++pogingen >= GuardPogingen;
        },
        GuardStapMs);
    // Given up: refused, ten attempts, or the bound reached (the caller
    // keeps what needed the lock for a later run).
    if (wacht_ < 0) return code;
    if (const int slot = VergrendelWacht()) return slot;
    TGedeeldBestand lijst =
        OpenGedeeld(Map(), kaal_ + "#", naam_ + "#", O_RDWR | O_CREAT, ModusVoorNieuw(Map()), TEigendom::OokVanAnderen);
    if (!lijst) {
      if (lijst.fout == 0) return Geweigerd(lijst.melding);
      if (const std::string geen = GeenToegangMelding(lijst); !geen.empty()) return Geweigerd(geen);
      return IOCode(lijst.fout);
    }
    lijst_ = std::exchange(lijst.fd, -1);
    struct stat st{};
    if (::fstat(lijst_, &st) != 0) return IOCode(errno);
    // A list over 4 MB (a million entries) is not a lock list of this kind.
    if (st.st_size > 4 * 1024 * 1024) return 5;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    if (!bytes.empty() && !VolledigLezen(lijst_, bytes.data(), bytes.size(), 0)) return IOCode(errno);
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) items_.push_back(LeesGetal(&bytes[i]));
    return Herstel(bytes.size() % 4);
  }
  std::vector<std::int32_t>& Items() { return items_; }
  int SchrijfItem(std::size_t index, std::int32_t waarde) {
    std::uint8_t b[4];
    SchrijfGetal(b, waarde);
    if (!VolledigSchrijven(lijst_, b, 4, static_cast<off_t>(index * 4))) return IOCode(errno);
    return 0;
  }
  int Leeg() { return ::ftruncate(lijst_, 0) == 0 ? 0 : IOCode(errno); }

 private:
  int Map() const { return mapFd_ >= 0 ? mapFd_ : eigenMap_.fd; }

  // One attempt at the guard: the folder (unless the caller holds it) and
  // the guard in it, made when missing without counting. 0 once it is
  // open; else the code, and 'opnieuw' when another attempt may find it (a
  // folder missing now, a system error).
  int OpenWacht(bool& opnieuw) {
    if (mapFd_ < 0) {
      eigenMap_ = OpenUitstelMap(SplitsPad(naam_).map);
      if (!eigenMap_) {
        opnieuw = !MapGeweigerd(eigenMap_);
        return MapCode(eigenMap_);
      }
    }
    TGedeeldBestand wacht =
        OpenGedeeld(Map(), kaal_ + "!", naam_ + "!", O_RDONLY | O_CREAT, ModusVoorNieuw(Map()), TEigendom::OokVanAnderen);
    if (wacht) {
      wacht_ = std::exchange(wacht.fd, -1);
      return 0;
    }
    if (wacht.fout == 0) return Geweigerd(wacht.melding);
    if (const std::string geen = GeenToegangMelding(wacht); !geen.empty()) return Geweigerd(geen);
    opnieuw = true;
    return wacht.fout == ENOENT ? 3 : IOCode(wacht.fout);
  }

  // Holding the guard is its exclusive lock, had through the one lock
  // routine (which waits on another holder at most the bound). On a file
  // system that has no locks at all the list is changed without it, and
  // that is said at once, the first time in the run.
  int VergrendelWacht() {
    const int fout = VergrendelExclusief(wacht_, termijn_);
    if (fout == 0) return 0;
    if (fout == EWOULDBLOCK) return 5;
    if (IsZonderSloten(fout)) {
      const std::string melding = "Het bestand " + PadInMelding(naam_ + "!") +
                                  " kan niet worden vergrendeld: het bestandssysteem kent geen vergrendeling." + CRLF +
                                  "De vergrendelingen in " + PadInMelding(naam_ + "#") +
                                  " worden daarom zonder deze bewaking bijgewerkt.";
      // The update goes on, done as with the guard: a warning for the
      // office, no error.
      if (EersteKeer(melding)) wtAlg32::ErrorMessage(melding, platform::MsgKind::Warning, platform::mbOK, 0, false);
      return 0;
    }
    return Geweigerd(VergrendelMelding(naam_ + "!", fout));
  }

  // An entry that names no record (below -1, beyond the largest file) or a
  // cut-off last entry would hold its lock for ever: it is freed, and the
  // user is told which entries of which list.
  int Herstel(std::size_t rest) {
    std::string vrijgegeven;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const std::int32_t v = items_[i];
      if (v >= -1 && v <= MaxUitstelRecords) continue;
      if (const int code = SchrijfItem(i, 0)) return code;
      items_[i] = 0;
      vrijgegeven += (vrijgegeven.empty() ? "" : ", ") + std::to_string(v);
    }
    if (rest != 0 && ::ftruncate(lijst_, static_cast<off_t>(items_.size() * 4)) != 0) return IOCode(errno);
    if (vrijgegeven.empty() && rest == 0) return 0;
    std::string melding = "Beschadigde vergrendelingen in " + PadInMelding(naam_ + "#") + ":";
    if (!vrijgegeven.empty()) melding += std::string(CRLF) + "ongeldige recordnummers " + vrijgegeven;
    if (rest != 0) melding += std::string(CRLF) + "onvolledig laatste item van " + std::to_string(rest) + " bytes";
    melding += std::string(CRLF) + "Deze zijn vrijgegeven; de overige vergrendelingen blijven staan.";
    wtAlg32::FoutMelding(melding, false);
    return 0;
  }

  std::string naam_, kaal_;
  int mapFd_;
  TGedeeldeMap eigenMap_;
  int wacht_ = -1;
  int lijst_ = -1;
  std::vector<std::int32_t> items_;
  TTermijn& termijn_;
};

// The four operations of the registry of 'naam' in the folder mapFd (-1:
// the folder 'naam' names, checked and opened for the operation).
int VergrendelRecordIn(int mapFd, const std::string& naam, std::int32_t nummer, TTermijn& termijn) {
  Registratie r(naam, mapFd, termijn);
  if (const int code = r.Open()) return code;
  auto& items = r.Items();
  for (std::int32_t v : items)
    if (v == nummer || v == -1) return 5;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == 0) return r.SchrijfItem(i, nummer);
  return r.SchrijfItem(items.size(), nummer);
}

int OntgrendelRecordIn(int mapFd, const std::string& naam, std::int32_t nummer, TTermijn& termijn) {
  Registratie r(naam, mapFd, termijn);
  if (const int code = r.Open()) return code;
  auto& items = r.Items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == nummer)
      if (const int code = r.SchrijfItem(i, 0)) return code;
  return 0;
}

int VergrendelBestandIn(int mapFd, const std::string& naam, TTermijn& termijn) {
  Registratie r(naam, mapFd, termijn);
  if (const int code = r.Open()) return code;
  for (std::int32_t v : r.Items())
    if (v != 0) return 5;
  if (const int code = r.Leeg()) return code;
  return r.SchrijfItem(0, -1);
}

int OntgrendelBestandIn(int mapFd, const std::string& naam, TTermijn& termijn) {
  Registratie r(naam, mapFd, termijn);
  if (const int code = r.Open()) return code;
  for (std::int32_t v : r.Items()) {
    if (v == 0) continue;
    if (v == -1) return r.Leeg();
    break;
  }
  return 0;
}

struct UitstelToestand {
  std::string map;
  // The deferral folder as checked and opened, held while the file is
  // open: the file and its registry are used in it alone.
  TGedeeldeMap geopend;
  int fd = -1;
  std::int32_t aantal = 0;
  std::int32_t vergrendeld = 0;  // the record lock held, 0 for none
  TUitstelRecord buffer;
};

UitstelToestand& T() {
  static UitstelToestand t;
  return t;
}

void SluitFd() {
  if (T().fd >= 0) ::close(T().fd);
  T().fd = -1;
}

// Releases a record lock left behind on a way out: in the folder of the
// open file, or (the file closed already) in the deferral folder checked
// anew.
void LaatRecordLos(TTermijn& termijn) {
  if (T().vergrendeld != 0) {
    OntgrendelRecordIn(T().geopend.fd, UitSchatNaam(), T().vergrendeld, termijn);
    T().vergrendeld = 0;
  }
}

struct RecordSlotBewaker {
  TTermijn& termijn;
  ~RecordSlotBewaker() { LaatRecordLos(termijn); }
};

}  // namespace

// ---------------------------------------------------------------- registry

int VergrendelRecord(const std::string& naam, std::int32_t nummer, TTermijn& termijn) { return VergrendelRecordIn(-1, naam, nummer, termijn); }
int OntgrendelRecord(const std::string& naam, std::int32_t nummer, TTermijn& termijn) { return OntgrendelRecordIn(-1, naam, nummer, termijn); }
int VergrendelBestand(const std::string& naam, TTermijn& termijn) { return VergrendelBestandIn(-1, naam, termijn); }
int OntgrendelBestand(const std::string& naam, TTermijn& termijn) { return OntgrendelBestandIn(-1, naam, termijn); }

// ------------------------------------------------------------------ record

std::string TUitstelRecord::Tekst(std::size_t offset) const {
  std::size_t n = beeld_[offset];
  n = std::min(n, UitstelRecordGrootte - offset - 1);
  return std::string(reinterpret_cast<const char*>(&beeld_[offset + 1]), n);
}

std::string TUitstelRecord::FiNummer() const { return Tekst(oFiNummer); }

void TUitstelRecord::SetDatum(std::size_t offset, const std::string& datum) {
  const std::string d = datum.substr(0, 8);
  beeld_[offset] = static_cast<std::uint8_t>(d.size());
  std::memcpy(&beeld_[offset + 1], d.data(), d.size());
}

std::int32_t TUitstelRecord::Getal(std::size_t offset) const { return LeesGetal(&beeld_[offset]); }
void TUitstelRecord::SetGetal(std::size_t offset, std::int32_t v) { SchrijfGetal(&beeld_[offset], v); }

// -------------------------------------------------------------------- file

std::string UitstelMap() { return T().map; }
void ZetUitstelMap(const std::string& map) { T().map = map.substr(0, 255); }
TUitstelRecord& UitstelBuffer() { return T().buffer; }
std::int32_t AantalUitstelRecords() { return T().aantal; }

void WisUitstelToestand() {
  TTermijn eenPoging = TTermijn::ZonderWachten();
  LaatRecordLos(eenPoging);
  SluitFd();
  T().geopend = TGedeeldeMap();
  T().map.clear();
  T().aantal = 0;
  T().buffer = TUitstelRecord();
}

std::string UitSchatNaam() {
  std::string map = T().map;
  if (!map.empty() && map.back() != '/') map += '/';
  return map + kUitSchat;
}

bool BestaatUitstelBestand() {
  if (T().map.empty()) return false;
  const TGedeeldeMap map = OpenUitstelMap(T().map);
  if (!map) {
    if (MapGeweigerd(map)) Geweigerd(kFout5 + map.melding);
    return false;
  }
  return IetsOnder(map.fd, kUitSchat);
}

bool ZoekUitstelBestand() {
  if (BestaatUitstelBestand()) return true;
  auto* hoofd = ZylForms::HoofdForm();
  if (!hoofd || !hoofd->LokaleIni()) return false;
  // The folder as the settings name it, also where the area check refuses
  // it (a colleague's link in its place, a folder that keeps the user
  // out): the look below touches nothing there and says why, in the log
  // and once in a box, instead of taking the refused folder for one
  // without a deferral file. A folder that is simply missing says nothing.
  ZetUitstelMap(hoofd->LokaleIni()->LeesOpslaggebied("Fendal2021Classic", "Dir_Uitstel"));
  return BestaatUitstelBestand();
}

namespace {

// OpenUitstelBestand in the deferral folder as held (T().geopend).
int OpenInMap(int modus, TTermijn& termijn) {
  const std::string naam = UitSchatNaam();
  const int mapFd = T().geopend.fd;
  if (modus == 2)
    if (const int code = VergrendelBestandIn(mapFd, naam, termijn)) return code;
  SluitFd();
  int code = 0;
  // Made only when missing: an existing file that cannot be opened is an
  // error (made anew it would lose the other programs' records). Shared by
  // design: another user's file is used; a link, FIFO or folder is refused.
  TGedeeldBestand bestand =
      OpenGedeeld(mapFd, kUitSchat, naam, O_RDWR | O_CREAT, ModusVoorNieuw(mapFd), TEigendom::OokVanAnderen);
  if (!bestand && bestand.fout == 0) {
    Geweigerd(kFout5 + bestand.melding);
    if (modus == 2) OntgrendelBestandIn(mapFd, naam, termijn);
    return -5;
  }
  struct stat st{};
  if (bestand) {
    st = bestand.st;
    T().fd = std::exchange(bestand.fd, -1);
  } else {
    code = IOCode(bestand.fout);
  }
  if (code != 0) {
    SluitFd();
    if (code == 5)
      wtAlg32::FoutMelding(std::string("Uitstel-/schattingsbestand -->> Fout 5: Toegang geweigerd") + CRLF +
                               "Is bestand soms Alleen-lezen (Read-only)?" + CRLF + "Controleer de eigenschappen van " +
                               naam,
                           false);
    else
      wtAlg32::FoutMelding("Uitstel-/schattingsbestand -->> Fout " + std::to_string(code) + CRLF + "Controleer " + PadInMelding(naam),
                           false);
    if (modus == 2) OntgrendelBestandIn(mapFd, naam, termijn);
    return -code;
  }
  const auto aantal = st.st_size / static_cast<off_t>(UitstelRecordGrootte);
  T().aantal = aantal > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(aantal);
  return 0;
}

}  // namespace

int OpenUitstelBestand(int modus, TTermijn& termijn) {
  if (modus < 0 || modus > 2) return -1;
  SluitFd();
  T().geopend = OpenUitstelMap(T().map);
  if (!T().geopend) {
    if (MapGeweigerd(T().geopend)) {
      Geweigerd(kFout5 + T().geopend.melding);
      return -5;
    }
    // Missing, or the system's error: as the file's own.
    const TIngang& ingang = T().geopend.ingang;
    const int code = ingang.soort == TIngang::Soort::Fout ? IOCode(ingang.fout) : 2;
    wtAlg32::FoutMelding("Uitstel-/schattingsbestand -->> Fout " + std::to_string(code) + CRLF + "Controleer " +
                             PadInMelding(UitSchatNaam()),
                         false);
    return -code;
  }
  return OpenInMap(modus, termijn);
}

int SluitUitstelBestand(int modus, TTermijn& termijn) {
  int resultaat = 0;
  if (T().fd >= 0 && ::close(T().fd) != 0) resultaat = -IOCode(errno);
  T().fd = -1;
  if (modus == 2)
    if (const int code = OntgrendelBestandIn(T().geopend.fd, UitSchatNaam(), termijn)) resultaat = code;
  T().geopend = TGedeeldeMap();
  return resultaat;
}

bool LeesUitstelRecord(std::int32_t nummer, TTermijn& termijn) {
  if (T().fd < 0 || nummer < 1 || nummer > T().aantal) return false;
  if (VergrendelRecordIn(T().geopend.fd, UitSchatNaam(), nummer, termijn) != 0) return false;
  T().vergrendeld = nummer;
  const off_t vanaf = static_cast<off_t>(nummer - 1) * static_cast<off_t>(UitstelRecordGrootte);
  if (!VolledigLezen(T().fd, T().buffer.Bytes().data(), UitstelRecordGrootte, vanaf)) {
    LaatRecordLos(termijn);
    return false;
  }
  T().buffer.SetGetal(TUitstelRecord::oEigenPositie, nummer - 1);
  return true;
}

bool SchrijfUitstelRecord(std::int32_t nummer, TTermijn& termijn) {
  RecordSlotBewaker bewaker{termijn};
  if (T().aantal > MaxUitstelRecords) {
    wtAlg32::FoutMelding(std::string("Het Uitstelbestand is te groot. Gegevens kunnen verloren zijn gegaan") + CRLF +
                             "indien het probleem zich blijft voordoen, neem contact op met onze helpdesk",
                         false);
    return false;
  }
  if (nummer < 1 || nummer - 1 >= T().aantal || nummer - 1 >= MaxUitstelRecords) {
    wtAlg32::FoutMelding("Fout : recordnummer is te groot!", false);
    return false;
  }
  if (T().fd < 0) {
    wtAlg32::FoutMelding("IO-fout bij zoeken record in uitstelbestand", false);
    return false;
  }
  const off_t vanaf = static_cast<off_t>(nummer - 1) * static_cast<off_t>(UitstelRecordGrootte);
  if (!VolledigSchrijven(T().fd, T().buffer.Bytes().data(), UitstelRecordGrootte, vanaf) || ::fsync(T().fd) != 0) {
    wtAlg32::FoutMelding("IO-fout bij schrijven record in uitstelbestand", false);
    return false;
  }
  T().vergrendeld = 0;
  return OntgrendelRecordIn(T().geopend.fd, UitSchatNaam(), nummer, termijn) == 0;
}

bool ZoekUitstelRecord(const std::string& fiNummer, std::int32_t& nummer, int& status, TTermijn& termijn) {
  nummer = 0;
  if (fiNummer.empty()) {
    status = 2;
    return false;
  }
  {
    // The folder checked and opened once: the search, the record's lock and
    // its write all go through it.
    TGedeeldeMap map = OpenUitstelMap(T().map);
    if (!map) {
      if (MapGeweigerd(map)) Geweigerd(kFout5 + map.melding);
      status = 0;
      return false;
    }
    const TGedeeldBestand bestand = OpenGedeeld(map.fd, kUitSchat, UitSchatNaam(), O_RDONLY, 0, TEigendom::OokVanAnderen);
    if (!bestand) {
      if (bestand.fout == 0 && bestand.ingang.bestaat()) Geweigerd(kFout5 + bestand.melding);
      status = 0;
      return false;
    }
    SluitFd();
    T().geopend = std::move(map);
  }
  if (OpenInMap(1, termijn) != 0) {
    status = 3;
    SluitUitstelBestand(1, termijn);
    return false;
  }
  if (T().aantal == 0) {
    status = 1;
    SluitUitstelBestand(1, termijn);
    return false;
  }
  const std::string gezocht = StrTypes::FiscaalNummerNorm(fiNummer);
  std::int32_t gevonden = 0;
  for (std::int32_t i = 1; i <= T().aantal && gevonden == 0; ++i) {
    const off_t vanaf = static_cast<off_t>(i - 1) * static_cast<off_t>(UitstelRecordGrootte);
    std::uint8_t veld[256];
    const std::size_t breedte = UitstelRecordGrootte - TUitstelRecord::oFiNummer;
    const std::size_t n = std::min<std::size_t>(sizeof veld, breedte);
    if (!VolledigLezen(T().fd, veld, n, vanaf + static_cast<off_t>(TUitstelRecord::oFiNummer))) {
      status = 3;
      SluitUitstelBestand(1, termijn);
      return false;
    }
    const std::size_t lengte = std::min<std::size_t>(veld[0], n - 1);
    const std::string fi(reinterpret_cast<const char*>(veld + 1), lengte);
    if (StrTypes::FiscaalNummerNorm(fi) == gezocht) gevonden = i;
  }
  if (gevonden == 0) {
    status = 1;
    SluitUitstelBestand(1, termijn);
    return false;
  }
  if (!LeesUitstelRecord(gevonden, termijn)) {
    status = 3;
    SluitUitstelBestand(1, termijn);
    return false;
  }
  nummer = gevonden;
  return true;
}

namespace {

template <class Wijziging>
int ZetInRecord(const std::string& fiNummer, Wijziging&& wijzig, TTermijn& termijn) {
  std::int32_t nummer = 0;
  int status = 0;
  RecordSlotBewaker bewaker{termijn};
  if (!ZoekUitstelRecord(fiNummer, nummer, status, termijn)) return status;
  try {
    wijzig(T().buffer);
  } catch (...) {
    SluitUitstelBestand(1, termijn);
    throw;
  }
  if (SchrijfUitstelRecord(nummer, termijn)) return 10 + SluitUitstelBestand(1, termijn);
  SluitUitstelBestand(1, termijn);
  return 4;
}

}  // namespace

int ZetUitstelDatum(const std::string& fiNummer, const std::string& datum, TTermijn& termijn) {
  return ZetInRecord(fiNummer, [&datum](TUitstelRecord& r) {
    r.SetDatum(TUitstelRecord::oUitstelDatum, datum);
    r.SetGetal(TUitstelRecord::oUitstelDagNummer, StrTypes::DagNummer(datum.substr(0, 8)));
  }, termijn);
}

int ZetUitstelStatus(const std::string& fiNummer, const std::string& datum, int soort, std::int32_t code, TTermijn& termijn) {
  return ZetInRecord(fiNummer, [&](TUitstelRecord& r) {
    if (soort == 2) {
      r.SetDatum(TUitstelRecord::oVADatum, datum);
      r.SetGetal(TUitstelRecord::oVAStatusCode, code);
    } else if (soort == 3) {
      r.SetDatum(TUitstelRecord::oSchattingDatum, datum);
    }
  }, termijn);
}

}  // namespace Tvm
