#include "xbrl/sending/uitstel.h"

#include <fcntl.h>
#include <sys/file.h>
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
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/sharedfile.h"
#include "platform/codec1252.h"
#include "xbrl/sending/bestandsio.h"

namespace Tvm {
namespace {

const char* const CRLF = "\r\n";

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

// The guard: at most ten counted attempts, this far apart, and never
// beyond the bound of the start or command they are part of.
constexpr int GuardPogingen = 10;
constexpr int GuardStapMs = 200;

void SchrijfGetal(std::uint8_t* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
std::int32_t LeesGetal(const std::uint8_t* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// The guard and the lock list of one registry operation; both are closed
// (and the guard's flock released) when it ends.
class Registratie {
 public:
  explicit Registratie(const std::string& naam) : naam_(naam) {}
  ~Registratie() {
    if (lijst_ >= 0) ::close(lijst_);
    if (wacht_ >= 0) ::close(wacht_);
  }
  // 0 once the guard is held and the list is open. Both are shared by
  // design (another user's regular files are used too); a link, FIFO or
  // folder under either name is refused at once, with a word.
  int Open() {
    const std::string wachtNaam = naam_ + "!";
    int pogingen = 0, code = 0;
    WachtOpAnder(
        [&] {
          // A missing guard is made in the same open, without counting.
          TGedeeldBestand wacht =
              OpenGedeeld(wachtNaam, O_RDONLY | O_CREAT, ModusVoorNieuw(wachtNaam), TEigendom::OokVanAnderen);
          if (wacht) {
            if (::flock(wacht.fd, LOCK_EX | LOCK_NB) == 0) {
              wacht_ = std::exchange(wacht.fd, -1);
              return true;
            }
            code = 5;
          } else if (wacht.fout == 0) {
            code = Geweigerd(wacht.melding);
            return true;
          } else if (const std::string geen = GeenToegangMelding(wacht); !geen.empty()) {
            code = Geweigerd(geen);
            return true;
          } else {
            code = wacht.fout == ENOENT ? 3 : IOCode(wacht.fout);
          }
          return ++pogingen >= GuardPogingen;
        },
        GuardStapMs);
    // Given up: refused, ten attempts, or the bound reached (the caller
    // keeps what needed the lock for a later run).
    if (wacht_ < 0) return code;
    TGedeeldBestand lijst = OpenGedeeld(naam_ + "#", O_RDWR | O_CREAT, ModusVoorNieuw(naam_ + "#"), TEigendom::OokVanAnderen);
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

 public:

 private:
  std::string naam_;
  int wacht_ = -1;
  int lijst_ = -1;
  std::vector<std::int32_t> items_;
};

struct UitstelToestand {
  std::string map;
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

// Releases a record lock left behind on a way out.
void LaatRecordLos() {
  if (T().vergrendeld != 0) {
    OntgrendelRecord(UitSchatNaam(), T().vergrendeld);
    T().vergrendeld = 0;
  }
}

struct RecordSlotBewaker {
  ~RecordSlotBewaker() { LaatRecordLos(); }
};

}  // namespace

// ---------------------------------------------------------------- registry

int VergrendelRecord(const std::string& naam, std::int32_t nummer) {
  Registratie r(naam);
  if (const int code = r.Open()) return code;
  auto& items = r.Items();
  for (std::int32_t v : items)
    if (v == nummer || v == -1) return 5;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == 0) return r.SchrijfItem(i, nummer);
  return r.SchrijfItem(items.size(), nummer);
}

int OntgrendelRecord(const std::string& naam, std::int32_t nummer) {
  Registratie r(naam);
  if (const int code = r.Open()) return code;
  auto& items = r.Items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == nummer)
      if (const int code = r.SchrijfItem(i, 0)) return code;
  return 0;
}

int VergrendelBestand(const std::string& naam) {
  Registratie r(naam);
  if (const int code = r.Open()) return code;
  for (std::int32_t v : r.Items())
    if (v != 0) return 5;
  if (const int code = r.Leeg()) return code;
  return r.SchrijfItem(0, -1);
}

int OntgrendelBestand(const std::string& naam) {
  Registratie r(naam);
  if (const int code = r.Open()) return code;
  for (std::int32_t v : r.Items()) {
    if (v == 0) continue;
    if (v == -1) return r.Leeg();
    break;
  }
  return 0;
}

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
  LaatRecordLos();
  SluitFd();
  T().map.clear();
  T().aantal = 0;
  T().buffer = TUitstelRecord();
}

std::string UitSchatNaam() {
  std::string map = T().map;
  if (!map.empty() && map.back() != '/') map += '/';
  return map + "UitSchat.20";
}

bool ZoekUitstelBestand() {
  if (!T().map.empty() && IetsOnder(UitSchatNaam())) return true;
  auto* hoofd = ZylForms::HoofdForm();
  if (!hoofd || !hoofd->LokaleIni()) return false;
  ZetUitstelMap(hoofd->LokaleIni()->ReadDirectory("Fendal2021Classic", "Dir_Uitstel"));
  return !T().map.empty() && IetsOnder(UitSchatNaam());
}

int OpenUitstelBestand(int modus) {
  if (modus < 0 || modus > 2) return -1;
  const std::string naam = UitSchatNaam();
  if (modus == 2)
    if (const int code = VergrendelBestand(naam)) return code;
  SluitFd();
  int code = 0;
  // Made only when missing: an existing file that cannot be opened is an
  // error (made anew it would lose the other programs' records). Shared by
  // design: another user's file is used; a link, FIFO or folder is refused.
  TGedeeldBestand bestand = OpenGedeeld(naam, O_RDWR | O_CREAT, ModusVoorNieuw(naam), TEigendom::OokVanAnderen);
  if (!bestand && bestand.fout == 0) {
    Geweigerd("Uitstel-/schattingsbestand -->> Fout 5: " + bestand.melding);
    if (modus == 2) OntgrendelBestand(naam);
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
    if (modus == 2) OntgrendelBestand(naam);
    return -code;
  }
  const auto aantal = st.st_size / static_cast<off_t>(UitstelRecordGrootte);
  T().aantal = aantal > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(aantal);
  return 0;
}

int SluitUitstelBestand(int modus) {
  int resultaat = 0;
  if (T().fd >= 0 && ::close(T().fd) != 0) resultaat = -IOCode(errno);
  T().fd = -1;
  if (modus == 2)
    if (const int code = OntgrendelBestand(UitSchatNaam())) resultaat = code;
  return resultaat;
}

bool LeesUitstelRecord(std::int32_t nummer) {
  if (T().fd < 0 || nummer < 1 || nummer > T().aantal) return false;
  if (VergrendelRecord(UitSchatNaam(), nummer) != 0) return false;
  T().vergrendeld = nummer;
  const off_t vanaf = static_cast<off_t>(nummer - 1) * static_cast<off_t>(UitstelRecordGrootte);
  if (!VolledigLezen(T().fd, T().buffer.Bytes().data(), UitstelRecordGrootte, vanaf)) {
    LaatRecordLos();
    return false;
  }
  T().buffer.SetGetal(TUitstelRecord::oEigenPositie, nummer - 1);
  return true;
}

bool SchrijfUitstelRecord(std::int32_t nummer) {
  RecordSlotBewaker bewaker;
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
  return OntgrendelRecord(UitSchatNaam(), nummer) == 0;
}

bool ZoekUitstelRecord(const std::string& fiNummer, std::int32_t& nummer, int& status) {
  nummer = 0;
  if (fiNummer.empty()) {
    status = 2;
    return false;
  }
  {
    const TGedeeldBestand bestand = OpenGedeeld(UitSchatNaam(), O_RDONLY, 0, TEigendom::OokVanAnderen);
    if (!bestand) {
      if (bestand.fout == 0 && bestand.ingang.bestaat())
        Geweigerd("Uitstel-/schattingsbestand -->> Fout 5: " + bestand.melding);
      status = 0;
      return false;
    }
  }
  if (OpenUitstelBestand(1) != 0) {
    status = 3;
    SluitUitstelBestand(1);
    return false;
  }
  if (T().aantal == 0) {
    status = 1;
    SluitUitstelBestand(1);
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
      SluitUitstelBestand(1);
      return false;
    }
    const std::size_t lengte = std::min<std::size_t>(veld[0], n - 1);
    const std::string fi(reinterpret_cast<const char*>(veld + 1), lengte);
    if (StrTypes::FiscaalNummerNorm(fi) == gezocht) gevonden = i;
  }
  if (gevonden == 0) {
    status = 1;
    SluitUitstelBestand(1);
    return false;
  }
  if (!LeesUitstelRecord(gevonden)) {
    status = 3;
    SluitUitstelBestand(1);
    return false;
  }
  nummer = gevonden;
  return true;
}

namespace {

template <class Wijziging>
int ZetInRecord(const std::string& fiNummer, Wijziging&& wijzig) {
  std::int32_t nummer = 0;
  int status = 0;
  RecordSlotBewaker bewaker;
  if (!ZoekUitstelRecord(fiNummer, nummer, status)) return status;
  try {
    wijzig(T().buffer);
  } catch (...) {
    SluitUitstelBestand(1);
    throw;
  }
  if (SchrijfUitstelRecord(nummer)) return 10 + SluitUitstelBestand(1);
  SluitUitstelBestand(1);
  return 4;
}

}  // namespace

int ZetUitstelDatum(const std::string& fiNummer, const std::string& datum) {
  return ZetInRecord(fiNummer, [&datum](TUitstelRecord& r) {
    r.SetDatum(TUitstelRecord::oUitstelDatum, datum);
    r.SetGetal(TUitstelRecord::oUitstelDagNummer, StrTypes::DagNummer(datum.substr(0, 8)));
  });
}

int ZetUitstelStatus(const std::string& fiNummer, const std::string& datum, int soort, std::int32_t code) {
  return ZetInRecord(fiNummer, [&](TUitstelRecord& r) {
    if (soort == 2) {
      r.SetDatum(TUitstelRecord::oVADatum, datum);
      r.SetGetal(TUitstelRecord::oVAStatusCode, code);
    } else if (soort == 3) {
      r.SetDatum(TUitstelRecord::oSchattingDatum, datum);
    }
  });
}

}  // namespace Tvm
