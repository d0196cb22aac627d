#include "returndata/records/returnfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "platform/systemerrors.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/errors.h"
#include "platform/ext80.h"
#include "platform/filerights.h"
#include "platform/folders.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/e20a.h"
#include "returndata/records/rubrics.h"

namespace returndata {

bool ConversieVorigJaar = false;
std::string AfdrukNaamAangifte;

namespace {

const char kCRLF[] = "\r\n";
// How a file that holds no return differs: its first bytes are not in the
// form of a return file's texts.
const char kGeenVorm[] = "wat erin staat, heeft niet de vorm van een aangifte";

// AangifteTellers fields that the writer sets and the reader uses.
constexpr int kTellerBestand = 9;
constexpr int kTellerStopnummer = 189;
constexpr int kTellerVersie = 196;
constexpr std::int32_t kStopnummer = 199;
constexpr std::int32_t kStopnummerOud = 24;  // for files without the number

constexpr std::size_t kTekstCap = 40;
constexpr std::size_t kTekstRegelCap = 79;
constexpr std::size_t kKeuzeCap = 1;
constexpr std::size_t kMaxSectie123 = 150 * (kTekstCap + 2) + 108 * (kTekstRegelCap + 2) + 80 * (kKeuzeCap + 2);
constexpr std::size_t kOudeOndernemingGrootte = 1611;
constexpr int kAantalOndernemingen = 40;
constexpr int kMaxVerkrijgerRecords = 2 * 199;  // [0][1] .. [1][199]

// ---- Section 9 of the two layouts ------------------------------------------

// How one block of section 9 is held in an "E20A" file.
struct OudBlok {
  const char* naam;
  std::size_t oudeGrootte;          // 0: the block is absent
  const e20a::OmzetTabel* omzetting;  // nullptr: read directly
  std::size_t aantalOud;
  std::size_t aantalNieuw;
};

constexpr OudBlok kOudeSectie9[25] = {
    {"PensioenTabel", 1200, nullptr, 0, 0},
    {"VerzekeringTabel", 756, &e20a::kVerzekering, 9, 9},
    {"OverdrachtDelenLangstlevende", 216, nullptr, 0, 0},
    {"LeveringNaOverlijdenTabel", 265, nullptr, 0, 0},
    {"OvernamebedingTabel", 265, nullptr, 0, 0},
    {"BedrijfsopvolgingTabel", 1116, &e20a::kBedrijfsopvolging, 18, 18},
    {"Gereserveerd1000", 1000, nullptr, 0, 0},
    {"LegatenLangstlevende", 650, &e20a::kLegaat, 10, 10},
    {"LegatenLastLangstlevende", 1130, nullptr, 0, 0},
    {"InbrengLangstlevende", 0, nullptr, 0, 0},
    {"EigenWoningTabel", 981, &e20a::kEigenWoning, 3, 3},
    {"OnroerendeZaakTabel", 35430, &e20a::kOnroerendeZaak, 30, 50},
    {"OnverdeeldeBoedelTabel", 6330, nullptr, 0, 0},
    {"HypotheekTabel", 6510, nullptr, 0, 0},
    {"SchuldErfgenamenTabel", 41500, &e20a::kSchuldErfgenamen, 10, 10},
    {"SchenkingOpPapierTabel", 28400, &e20a::kSchenkingOpPapier, 40, 40},
    {"WoningVruchtgebruik", 76, &e20a::kWoningVruchtgebruik, 1, 1},
    {"BuitenlandseBelastingLangstlevende", 305, nullptr, 0, 0},
    {"WoningOverdracht", 71, nullptr, 0, 0},
    {"VermogensOverdrachtTabel", 1572, &e20a::kVermogensOverdracht, 12, 12},
    {"AdresTabel", 1850, nullptr, 0, 0},
    {"PersoonTabel", 1560, nullptr, 0, 0},
    {"Gereserveerd4300", 4300, nullptr, 0, 0},
    {"LandgoedDelenLangstlevende", 0, nullptr, 0, 0},
    {"OndernemingOvernameLangstlevende", 0, nullptr, 0, 0},
};

constexpr std::size_t oudeSectie9Grootte() {
  std::size_t s = 0;
  for (const OudBlok& b : kOudeSectie9) s += b.oudeGrootte;
  return s;
}

// ---- Where the extended values lie -----------------------------------------

// The offsets of the extended fields of a layout (single ones and repeats).
template <std::size_t N>
void extVelden(std::vector<std::size_t>& uit, const FieldInfo (&velden)[N], std::size_t basis = 0) {
  for (const FieldInfo& f : velden) {
    for (std::size_t k = 0; k < f.extValues; ++k) uit.push_back(basis + f.off + Ext80::kSize * k);
  }
}

template <std::size_t N>
void extVeldenHerhaald(std::vector<std::size_t>& uit, const FieldInfo (&velden)[N], std::size_t basis,
                       std::size_t stap, std::size_t aantal) {
  for (std::size_t k = 0; k < aantal; ++k) extVelden(uit, velden, basis + k * stap);
}

struct ExtPlaatsen {
  std::vector<std::size_t> verkrijger;
  std::vector<std::size_t> onderneming;
  std::vector<std::size_t> sectie9[25];  // offsets within one entry
  std::size_t sectie9Entry[25] = {};     // entry size (0: no ext fields)
};

const ExtPlaatsen& extPlaatsen() {
  static const ExtPlaatsen p = [] {
    ExtPlaatsen e;
    extVelden(e.verkrijger, TVerkrijgerRec::kFields);
    extVeldenHerhaald(e.verkrijger, TLegaatRec::kFields, TVerkrijgerRec::Legaten.off, TLegaatRec::kSize,
                      TVerkrijgerRec::Legaten.kCount);
    extVeldenHerhaald(e.verkrijger, TVerzekeringRec::kFields, TVerkrijgerRec::Uitkeringen.off,
                      TVerzekeringRec::kSize, TVerkrijgerRec::Uitkeringen.kCount);
    extVelden(e.verkrijger, TWoningVruchtgebruikRec::kFields, TVerkrijgerRec::Woning.off);
    extVeldenHerhaald(e.verkrijger, TBedrijfsopvolgingRec::kFields, TVerkrijgerRec::Bedrijfsopvolging.off,
                      TBedrijfsopvolgingRec::kSize, TVerkrijgerRec::Bedrijfsopvolging.kCount);
    extVelden(e.onderneming, TOndernemingRec::kFields);
    auto zet = [&e](int i, std::size_t entry, auto&&... lijsten) {
      e.sectie9Entry[i] = entry;
      (lijsten(e.sectie9[i]), ...);
    };
    zet(1, TVerzekeringRec::kSize, [](auto& v) { extVelden(v, TVerzekeringRec::kFields); });
    zet(5, TBedrijfsopvolgingRec::kSize, [](auto& v) { extVelden(v, TBedrijfsopvolgingRec::kFields); });
    zet(7, TLegaatRec::kSize, [](auto& v) { extVelden(v, TLegaatRec::kFields); });
    zet(10, TEigenWoningRec::kSize, [](auto& v) { extVelden(v, TEigenWoningRec::kFields); });
    zet(11, TOnroerendeZaakRec::kSize, [](auto& v) { extVelden(v, TOnroerendeZaakRec::kFields); });
    zet(14, TSchuldErfgenamenRec::kSize, [](auto& v) {
      extVelden(v, TSchuldErfgenamenRec::kFields);
      extVeldenHerhaald(v, TSchuldRenteRegel::kFields, TSchuldErfgenamenRec::KGOVerbedeling.off,
                        TSchuldRenteRegel::kSize, TSchuldErfgenamenRec::KGOVerbedeling.kCount);
    });
    zet(15, TSchenkingOpPapierRec::kSize, [](auto& v) { extVelden(v, TSchenkingOpPapierRec::kFields); });
    zet(16, TWoningVruchtgebruikRec::kSize, [](auto& v) { extVelden(v, TWoningVruchtgebruikRec::kFields); });
    zet(19, TVermogensOverdrachtRec::kSize, [](auto& v) { extVelden(v, TVermogensOverdrachtRec::kFields); });
    for (auto& v : e.sectie9) {
      std::sort(v.begin(), v.end());
      v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    for (auto* v : {&e.verkrijger, &e.onderneming}) {
      std::sort(v->begin(), v->end());
      v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    return e;
  }();
  return p;
}

// ---- Reading ---------------------------------------------------------------

// The texts of sections 1 to 3 in their order: how many, and each field's
// capacity.
struct TekstSectie {
  int aantal;
  std::size_t cap;
};
constexpr TekstSectie kTekstSecties[] = {
    {indexing::kAantalTeksten, kTekstCap},
    {indexing::kAantalTekstBlokken * indexing::kAantalTekstRegels, kTekstRegelCap},
    {indexing::kAantalKeuzes, kKeuzeCap},
};

class Lezer {
 public:
  Lezer(std::string_view b, const std::string& naam) : b_(b), naam_(naam) {}

  [[noreturn]] void fout(const std::string& waar) const {
    const std::string waarom = "is beschadigd of onvolledig" + std::string(kCRLF) + "(" + waar + ").";
    throw EZylFouten("Het aangiftebestand " + (naam_.empty() ? "" : naam_ + " ") + waarom,
                     "Het aangiftebestand " + waarom);
  }
  // The file holds no return at all (hoe: how it differs, in a few words).
  [[noreturn]] void geenAangifte(const std::string& hoe) const {
    const std::string waarom = "is geen aangiftebestand: " + hoe + ".";
    throw EGeenAangifte("Het bestand " + (naam_.empty() ? "" : naam_ + " ") + waarom, "Het bestand " + waarom, hoe);
  }

  bool eof() const { return pos_ >= b_.size(); }
  std::size_t rest() const { return b_.size() - pos_; }
  std::size_t pos() const { return pos_; }

  const std::uint8_t* lees(std::size_t n, const std::string& waar) {
    if (n > rest()) fout(waar + ": het bestand houdt te vroeg op");
    const auto* p = reinterpret_cast<const std::uint8_t*>(b_.data()) + pos_;
    pos_ += n;
    return p;
  }

  void leesNaar(std::uint8_t* doel, std::size_t n, const std::string& waar) {
    std::memcpy(doel, lees(n, waar), n);
  }

  // A short string of sections 1 to 3: L, then (when L > 0) L again and L
  // characters, into a field of capacity cap.
  void leesTekst(std::uint8_t* veld, std::size_t cap, const std::string& waar) {
    const std::uint8_t len = *lees(1, waar);
    if (len == 0) return;
    if (len > cap) fout(waar + ": ongeldige lengte " + std::to_string(len));
    const std::uint8_t* p = lees(static_cast<std::size_t>(len) + 1, waar);
    if (p[0] != len) fout(waar + ": de lengtes verschillen");
    std::memcpy(veld, p, static_cast<std::size_t>(len) + 1);
  }

 private:
  std::string_view b_;
  const std::string& naam_;
  std::size_t pos_ = 0;
};

void controleerExt(Lezer& l, const std::uint8_t* basis, const std::vector<std::size_t>& plaatsen,
                   const std::string& waar) {
  for (std::size_t off : plaatsen)
    if (!platform::isExt80Finite(basis + off)) l.fout(waar + ": ongeldige waarde op positie " + std::to_string(off));
}

void parse(std::string_view bytes, bool vorigJaar, ReturnData& s, const std::string& naam) {
  Lezer l(bytes, naam);
  if (const std::string hoe = GeenAangifteVorm(bytes); !hoe.empty()) l.geenAangifte(hoe);
  if (bytes.size() > MaxAangiftebestandGrootte(vorigJaar)) l.fout("het bestand is te groot");
  const ExtPlaatsen& ext = extPlaatsen();

  // Sections 1 to 3.
  for (int k = 1; k <= indexing::kAantalTeksten; ++k)
    l.leesTekst(s.AangifteTeksten.ptr(k), kTekstCap, "teksten, veld " + std::to_string(k));
  for (int b = 1; b <= indexing::kAantalTekstBlokken; ++b)
    for (int r = 1; r <= indexing::kAantalTekstRegels; ++r)
      l.leesTekst(s.AangifteTekstRegels.ptr(b, r), kTekstRegelCap,
                  "tekstregels, blok " + std::to_string(b) + " regel " + std::to_string(r));
  for (int k = 1; k <= indexing::kAantalKeuzes; ++k)
    l.leesTekst(s.AangifteKeuzes.ptr(k), kKeuzeCap, "keuzes, veld " + std::to_string(k));

  // Sections 4 to 6.
  l.leesNaar(s.RubriekTotalen.data(), s.RubriekTotalen.size(), "rubriektotalen");
  l.leesNaar(s.AangifteTellers.data(), s.AangifteTellers.size(), "tellers");
  l.leesNaar(s.AangifteBedragen.data(), s.AangifteBedragen.size(), "bedragen");
  for (int k = 0; k < indexing::kAantalBedragen; ++k)
    if (!platform::isExt80Finite(s.AangifteBedragen.ptr(k))) l.fout("bedragen: ongeldige waarde " + std::to_string(k));

  // Section 7: the business entries.
  if (vorigJaar) {
    const std::uint8_t* oud = l.lees(kOudeOndernemingGrootte * kAantalOndernemingen, "ondernemingen");
    e20a::ZetBlokOm(e20a::kOnderneming, oud, kAantalOndernemingen, s.OndernemingTabel.data(), kAantalOndernemingen);
  } else {
    l.leesNaar(s.OndernemingTabel.data(), s.OndernemingTabel.size(), "ondernemingen");
  }
  for (int n = 1; n <= kAantalOndernemingen; ++n)
    controleerExt(l, s.OndernemingTabel.entry(n).data(), ext.onderneming, "onderneming " + std::to_string(n));

  // Section 8: the acquirer records, up to the stop record.
  std::int32_t stop = s.AangifteTellers.get(kTellerStopnummer);
  if (stop == 0)
    stop = kStopnummerOud;
  else if (stop != kStopnummer)
    l.fout("verkrijgers: ongeldig stopnummer " + std::to_string(stop));
  const std::size_t recGrootte = vorigJaar ? kE20AVerkrijgerGrootte : kE21AVerkrijgerGrootte;
  std::vector<std::uint8_t> werk(kE21AVerkrijgerGrootte);
  for (int aantal = 1;; ++aantal) {
    const std::string waar = "verkrijgers, record " + std::to_string(aantal);
    const std::uint8_t* p = l.lees(recGrootte, waar);
    if (vorigJaar)
      e20a::ZetOm(e20a::kVerkrijger, p, werk.data());
    else
      std::memcpy(werk.data(), p, recGrootte);
    const int lijst = p[0];
    const int nummer = p[1];
    if (lijst > 1) l.fout(waar + ": ongeldige lijst " + std::to_string(lijst));
    controleerExt(l, werk.data(), ext.verkrijger, waar);
    if (nummer <= 199) std::memcpy(s.VerkrijgerTabel(lijst, nummer).data(), werk.data(), kE21AVerkrijgerGrootte);
    if (nummer == stop && lijst == 1) break;
    if (l.eof()) l.fout("verkrijgers: het laatste record ontbreekt");
  }

  // Section 9.
  std::array<BlockRef, 25> blokken = s.Sectie9Blokken();
  for (std::size_t i = 0; i < blokken.size(); ++i) {
    const BlockRef& b = blokken[i];
    const OudBlok& o = kOudeSectie9[i];
    if (!vorigJaar) {
      l.leesNaar(b.data, b.size, b.name);
    } else if (o.oudeGrootte == 0) {
      // Not in the old layout: stays empty.
    } else if (o.omzetting == nullptr) {
      l.leesNaar(b.data, b.size, b.name);
    } else {
      const std::uint8_t* oud = l.lees(o.oudeGrootte, b.name);
      e20a::ZetBlokOm(*o.omzetting, oud, o.aantalOud, b.data, o.aantalNieuw);
    }
    if (ext.sectie9Entry[i] != 0)
      for (std::size_t e = 0; e + ext.sectie9Entry[i] <= b.size; e += ext.sectie9Entry[i])
        controleerExt(l, b.data + e, ext.sectie9[i], b.name);
  }

  // Section 10: the specificatieregels, whole lines only.
  if (l.rest() % kSpecRegelBestandGrootte != 0) l.fout("specificatieregels: de laatste regel is onvolledig");
  const std::size_t aantalRegels = l.rest() / kSpecRegelBestandGrootte;
  if (aantalRegels > static_cast<std::size_t>(kMaxSpecificatieregelsInBestand))
    l.fout("specificatieregels: meer dan " + std::to_string(kMaxSpecificatieregelsInBestand) + " regels");
  int i = 0;
  while (!l.eof()) {
    ++i;
    RecordView r = s.SpecificatieRegels.regel(i);
    l.leesNaar(r.data() + 1, kSpecRegelBestandGrootte, "specificatieregel " + std::to_string(i));
    r.data()[0] = 1;
    controleerExt(l, r.data(), {TSpecRegelRec::Kolom1Waarde.off, TSpecRegelRec::Kolom2Waarde.off},
                  "specificatieregel " + std::to_string(i));
  }
  s.AantalSpecificatieregels = i + 1;
}

// ---- File names ------------------------------------------------------------

bool gelijkZonderHoofdletters(const std::string& a, const std::string& b) {
  return a.size() == b.size() && StrTypes::Hoofdletters(a) == StrTypes::Hoofdletters(b);
}

// The program's form of the name: station + ":" (when given) + name.
std::string volledigeNaam(const std::string& station, const std::string& naam) {
  return station.empty() ? naam : station + ":" + naam;
}

// The file-system path of a program file name. When the file does not exist
// under this name but a file whose extension differs only in case does (a
// return saved as ".e21a"), that file's real name is used.
std::string bestandsPad(const std::string& pad) {
  struct stat st;
  if (::stat(pad.c_str(), &st) == 0) return pad;
  const std::filesystem::path p(pad);
  const std::string ext = p.extension().string();
  if (ext.size() < 2) return pad;
  const std::string stam = p.stem().string();
  std::error_code ec;
  const std::filesystem::path map = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  for (std::filesystem::directory_iterator it(map, ec), eind; !ec && it != eind; it.increment(ec)) {
    const std::filesystem::path n = it->path().filename();
    if (n.stem().string() == stam && gelijkZonderHoofdletters(n.extension().string(), ext))
      return (p.has_parent_path() ? p.parent_path() / n : n).string();
  }
  return pad;
}

std::string systeemFout(int err) { return platform::systeemFoutTekst(err); }

// ---- Damaged texts -----------------------------------------------------------
// A text field whose length byte lies beyond its field or that holds a 0 byte
// is cut (fields.h); the first such field after a read is logged, naming the
// file and the field's place in the return, and the file is not refused.

std::mutex gBeschadigdMutex;
std::string gBeschadigdBestand;  // Windows-1252 text
std::atomic<bool> gBeschadigdGemeld{false};

void meldBeschadigdeTekst(const std::uint8_t* veld, std::size_t ruimte) {
  if (gBeschadigdGemeld.exchange(true)) return;
  std::string bestand;
  {
    std::lock_guard<std::mutex> lock(gBeschadigdMutex);
    bestand = gBeschadigdBestand;
  }
  std::string plaats;
  const ReturnData& d = aangifte();
  const auto* basis = reinterpret_cast<const std::uint8_t*>(&d);
  if (veld >= basis && veld < basis + sizeof(ReturnData))
    plaats = " op positie " + std::to_string(veld - basis) + " van de aangifte";
  if (d.VerkrijgerTabel.aangemaakt()) {
    const std::uint8_t* v = d.Verkrijger(0, 0).data();
    constexpr std::size_t n = VerkrijgerTabelBlok::kRecordSize;
    constexpr std::size_t lijst = n * VerkrijgerTabelBlok::kNummers;
    if (veld >= v && veld < v + lijst * VerkrijgerTabelBlok::kLijsten) {
      const auto off = static_cast<std::size_t>(veld - v);
      plaats = " in verkrijger " + std::to_string(off / lijst) + "/" + std::to_string(off % lijst / n) +
               " op positie " + std::to_string(off % n);
    }
  }
  if (d.SpecificatieRegels.aangemaakt()) {
    const std::uint8_t* r = d.SpecificatieRegels.regel(1).data();
    constexpr std::size_t n = SpecificatieRegelsBlok::kRecordSize;
    if (veld >= r && veld < r + n * SpecificatieRegelsBlok::kCapaciteit) {
      const auto off = static_cast<std::size_t>(veld - r);
      plaats = " in specificatieregel " + std::to_string(off / n + 1) + " op positie " + std::to_string(off % n);
    }
  }
  wtAlg32::FoutMelding("Beschadigde tekst in het aangiftebestand" + (bestand.empty() ? "" : " " + bestand) + plaats +
                           " (lengte " + std::to_string(veld[0]) + ", ruimte " + std::to_string(ruimte) +
                           "): de tekst is afgekapt.",
                       true);
}

// A new read: its first damaged text is logged again.
void nieuweLezing(const std::string& naam) {
  {
    std::lock_guard<std::mutex> lock(gBeschadigdMutex);
    gBeschadigdBestand = naam;
  }
  raw::setDamagedTextReporter(&meldBeschadigdeTekst);
  gBeschadigdGemeld = false;
}

// Resets the conversion flag on every way out.
class ConversieVlag {
 public:
  ConversieVlag() { ConversieVorigJaar = true; }
  ~ConversieVlag() { ConversieVorigJaar = false; }
  ConversieVlag(const ConversieVlag&) = delete;
  ConversieVlag& operator=(const ConversieVlag&) = delete;
};

}  // namespace

// ---------------------------------------------------------------------------

std::string GeenAangifteVorm(std::string_view begin) {
  if (begin.empty()) return "het is leeg";
  std::size_t pos = 0;
  for (const TekstSectie& sectie : kTekstSecties) {
    for (int k = 0; k < sectie.aantal; ++k) {
      if (pos >= begin.size()) return {};
      const auto len = static_cast<std::uint8_t>(begin[pos]);
      if (len == 0) {
        ++pos;
        continue;
      }
      if (len > sectie.cap) return kGeenVorm;
      if (pos + 1 < begin.size() && static_cast<std::uint8_t>(begin[pos + 1]) != len) return kGeenVorm;
      pos += 2 + static_cast<std::size_t>(len);
    }
  }
  return {};
}

std::size_t MaxAangiftebestandGrootte(bool vorigJaar) {
  const std::size_t sectie456 = RubriekTotalenBlok::kSize + AangifteTellersBlok::kSize + AangifteBedragenBlok::kSize;
  const std::size_t regels = static_cast<std::size_t>(kMaxSpecificatieregelsInBestand) * kSpecRegelBestandGrootte;
  if (vorigJaar)
    return kMaxSectie123 + sectie456 + kOudeOndernemingGrootte * kAantalOndernemingen +
           kMaxVerkrijgerRecords * kE20AVerkrijgerGrootte + oudeSectie9Grootte() + regels;
  return kMaxSectie123 + sectie456 + RecordTable<TOndernemingRec::kSize, 40>::kSize +
         kMaxVerkrijgerRecords * kE21AVerkrijgerGrootte + ReturnData::kSectie9Grootte + regels;
}

void KopieerOpgeslagenAangifte(ReturnData& bron, ReturnData& doel) {
  auto kopie = [](auto& naar, const auto& van) { std::memcpy(naar.data(), van.data(), van.size()); };
  kopie(doel.AangifteTeksten, bron.AangifteTeksten);
  kopie(doel.AangifteTekstRegels, bron.AangifteTekstRegels);
  kopie(doel.AangifteKeuzes, bron.AangifteKeuzes);
  kopie(doel.RubriekTotalen, bron.RubriekTotalen);
  kopie(doel.AangifteTellers, bron.AangifteTellers);
  kopie(doel.AangifteBedragen, bron.AangifteBedragen);
  kopie(doel.OndernemingTabel, bron.OndernemingTabel);
  for (int g = 0; g < VerkrijgerTabelBlok::kLijsten; ++g)
    for (int n = 0; n < VerkrijgerTabelBlok::kNummers; ++n)
      doel.VerkrijgerTabel(g, n).copyFrom(bron.VerkrijgerTabel(g, n));
  const std::array<BlockRef, 25> van = bron.Sectie9Blokken();
  const std::array<BlockRef, 25> naar = doel.Sectie9Blokken();
  for (std::size_t i = 0; i < van.size(); ++i) std::memcpy(naar[i].data, van[i].data, van[i].size);
  for (int i = 1; i <= SpecificatieRegelsBlok::kCapaciteit; ++i)
    doel.SpecificatieRegels.regel(i).copyFrom(bron.SpecificatieRegels.regel(i));
  doel.AantalSpecificatieregels = bron.AantalSpecificatieregels;
}

std::string AangifteNaarBytes(ReturnData& d) {
  std::string out;
  out.reserve(kLegeE21AGrootte + 64 * 1024);
  auto schrijf = [&out](const std::uint8_t* p, std::size_t n) { out.append(reinterpret_cast<const char*>(p), n); };
  auto schrijfTekst = [&out](const std::uint8_t* veld, std::size_t cap) {
    const std::uint8_t len = static_cast<std::uint8_t>(std::min<std::size_t>(veld[0], cap));
    out.push_back(static_cast<char>(len));
    if (len > 0) {
      out.push_back(static_cast<char>(len));
      out.append(reinterpret_cast<const char*>(veld + 1), len);
    }
  };

  d.AangifteTellers.set(kTellerBestand, 1);
  for (int k = 1; k <= indexing::kAantalTeksten; ++k) schrijfTekst(d.AangifteTeksten.ptr(k), kTekstCap);
  for (int b = 1; b <= indexing::kAantalTekstBlokken; ++b)
    for (int r = 1; r <= indexing::kAantalTekstRegels; ++r)
      schrijfTekst(d.AangifteTekstRegels.ptr(b, r), kTekstRegelCap);
  for (int k = 1; k <= indexing::kAantalKeuzes; ++k) schrijfTekst(d.AangifteKeuzes.ptr(k), kKeuzeCap);

  schrijf(d.RubriekTotalen.data(), d.RubriekTotalen.size());
  d.AangifteTellers.set(kTellerStopnummer, kStopnummer);
  d.AangifteTellers.set(kTellerVersie, 1);
  schrijf(d.AangifteTellers.data(), d.AangifteTellers.size());
  schrijf(d.AangifteBedragen.data(), d.AangifteBedragen.size());
  schrijf(d.OndernemingTabel.data(), d.OndernemingTabel.size());

  // A record is written when it carries data or holds anything the user
  // filled in (VerkrijgerWordtOpgeslagen): the check texts, flags and
  // amounts the recalculation writes into every slot are computed again
  // after reading. Its list and number are written as the slot it occupies.
  auto schrijfVerkrijger = [&](int g, int n) {
    ConstRecordView r = d.VerkrijgerTabel(g, n);
    out.push_back(static_cast<char>(g));
    out.push_back(static_cast<char>(n));
    schrijf(r.data() + 2, r.size() - 2);
  };
  for (int n = 1; n <= 198; ++n)
    for (int g = 0; g <= 1; ++g)
      if (VerkrijgerWordtOpgeslagen(d.VerkrijgerTabel(g, n), g)) schrijfVerkrijger(g, n);
  schrijfVerkrijger(0, 199);
  schrijfVerkrijger(1, 199);

  for (const BlockRef& b : d.Sectie9Blokken()) schrijf(b.data, b.size);

  const int laatste = std::min(d.AantalSpecificatieregels - 1, SpecificatieRegelsBlok::kCapaciteit);
  for (int i = 1; i <= laatste; ++i) {
    ConstRecordView r = d.SpecificatieRegels.regel(i);
    if (r.data()[0] != 0) schrijf(r.data() + 1, kSpecRegelBestandGrootte);
  }
  return out;
}

void AangifteUitBytes(std::string_view bytes, bool vorigJaar, ReturnData& doel, const std::string& naam) {
  // The staging return is made once and reset before every read: as fresh as
  // a new one, without allocating and clearing 5 MB each time.
  static thread_local std::unique_ptr<ReturnData> staging;
  if (!staging) staging = ReturnData::create();
  ReturnData& s = *staging;
  if (&s == &doel) throw EZylFouten("De aangifte kan niet in haar eigen tussenopslag worden gelezen.");
  s.WisAangifte();
  s.WisSpecificatieregels();
  nieuweLezing(naam);
  parse(bytes, vorigJaar, s, naam);
  NeemGelezenAangifteOver(s, doel);
}

void NeemGelezenAangifteOver(ReturnData& gelezen, ReturnData& doel) {
  KopieerOpgeslagenAangifte(gelezen, doel);
  doel.HuidigEigenWoningNummer = 1;
  doel.HuidigOnroerendeZaakNummer = 1;
}

namespace {

// Opens a return file for reading. Only a regular file is opened: its kind
// is looked at before (a FIFO would block the open, a device would never
// end) and again on the open file (it may have been replaced in between).
// The descriptor, or -1 with err: the system's code, EISDIR for a folder, or
// kGeenGewoonBestand.
constexpr int kGeenGewoonBestand = -1;
int OpenGewoonBestand(const std::string& pad, int& err) {
  err = 0;
  struct stat st;
  if (::stat(pad.c_str(), &st) != 0) {
    err = errno != 0 ? errno : EIO;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : kGeenGewoonBestand;
    return -1;
  }
  const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    err = errno != 0 ? errno : EIO;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : kGeenGewoonBestand;
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads the whole open file; false on an error or when it holds more than
// max bytes. With alleenBegin, the first max bytes are enough: a longer
// file gives those.
bool LeesHeel(int fd, std::string& bytes, std::size_t max, bool alleenBegin = false) {
  bytes.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (bytes.size() + static_cast<std::size_t>(n) > max) {
      if (!alleenBegin) return false;
      bytes.append(buf, max - bytes.size());
      return true;
    }
    bytes.append(buf, static_cast<std::size_t>(n));
  }
}

}  // namespace

int OpenFoutBestand(const std::string& station, const std::string& name) {
  int err = 0;
  const int fd = OpenGewoonBestand(bestandsPad(volledigeNaam(station, name)), err);
  if (fd < 0) return err == kGeenGewoonBestand ? EINVAL : err;
  ::close(fd);
  return 0;
}

std::string GeenAangifteBestand(const std::string& pad) {
  int fout = 0;
  const int fd = OpenGewoonBestand(bestandsPad(pad), fout);
  if (fd < 0) return {};
  std::string begin;
  const bool gelezen = LeesHeel(fd, begin, kMaxSectie123, true);
  ::close(fd);
  return gelezen ? GeenAangifteVorm(begin) : std::string();
}

namespace {

// Why the save refused: a folder, FIFO, socket or device under the
// return's name is named as such, with its owner when it is another
// user's, in the words the open uses (IngangReden); nothing was made then
// (the writer looks before it makes its temporary file). A file the writer
// would not replace, and a folder that does not let this user write, in
// the writer's own words. What the user can do next is the caller's: the
// save's box offers Opslaan als (the return stays open with what was
// typed), so its reasons stop at why (opslaanAls); the conversion, which
// leaves nothing open to save, says here to choose another target. Any
// other failure in the writer's own words.
std::string GeenBestandReden(const std::string& pad, const platform::EFileWrite& e, bool opslaanAls) {
  const std::string anderDoel = kCRLF + std::string("Er is niets opgeslagen. Kies zo nodig een ander doel.");
  if (e.replaceRefused()) return platform::replaceRefusalText(e.refusedRight(), "", e.refusedOwner());
  if (e.systemError() != EINVAL && e.systemError() != EISDIR)
    return e.reason() + (!opslaanAls && e.folderRefused() ? anderDoel : "");
  // The name in the folder the writer reached, by the same rule for links.
  std::string kaal;
  platform::PathRefusal waarom;
  const int mapFd = platform::openFolderOf(AT_FDCWD, pad, kaal, nullptr, &waarom);
  if (mapFd < 0) return e.reason();
  const TIngang ingang = BekijkIngang(mapFd, kaal.c_str());
  ::close(mapFd);
  switch (ingang.soort) {
    case TIngang::Soort::Map:
    case TIngang::Soort::Fifo:
    case TIngang::Soort::Socket:
    case TIngang::Soort::Apparaat: break;
    default: return e.reason();
  }
  return IngangReden(ingang) + (opslaanAls ? "" : anderDoel);
}

// Writes d as name + ".E21A" (see SchrijfAangiftebestand); a refusal
// offers Opslaan als only for the open return's save ('opslaanAls').
void schrijfAangifte(ReturnData& d, const std::string& name, const std::string& station, bool opslaanAls,
                     const TVoorPlaatsen& voorPlaatsen = {}) {
  const std::string naam = volledigeNaam(station, StrTypes::TrimSpaties(name)) + ".E21A";
  const std::string bytes = AangifteNaarBytes(d);
  try {
    // A new return is the office's in a folder the office shares, else the
    // user's alone (it holds citizen service numbers); a replaced one keeps
    // its mode and group.
    platform::AtomicFileWriter schrijver(bestandsPad(naam), -1, platform::kByFolderRule);
    schrijver.write(bytes);
    if (voorPlaatsen)
      schrijver.commit([&](int fd) {
        platform::ReplaceCheck voorVervangen;
        std::function<void()> naPlaatsen;
        voorPlaatsen({fd, schrijver.folderFd(), schrijver.targetName(), voorVervangen, naPlaatsen});
        schrijver.replaceOnlyIf(std::move(voorVervangen));
        schrijver.whenPlaced(std::move(naPlaatsen));
      });
    else
      schrijver.commit();
  } catch (const platform::EFileWrite& e) {
    const std::string reden = GeenBestandReden(bestandsPad(naam), e, opslaanAls);
    throw ENietOpgeslagen("De aangifte kon niet worden opgeslagen als " + PadInMelding(naam) + ":" + kCRLF + reden,
                          reden);
  }
}

// Reads name + ".E21A" (".E20A" for the previous year) into d (see
// LeesAangiftebestand).
bool leesAangifte(const std::string& name, const std::string& station, bool vorigJaar, ReturnData& d) {
  const std::string naam = volledigeNaam(station, name) + (vorigJaar ? ".E20A" : ".E21A");
  const std::string pad = bestandsPad(naam);
  // The file by its name, and why without it (for a box that names it).
  auto weiger = [&naam](const std::string& waarom) {
    throw EZylFouten("Het aangiftebestand " + PadInMelding(naam) + " " + waarom, "Het aangiftebestand " + waarom);
  };
  int fout = 0;
  const int fd = OpenGewoonBestand(pad, fout);
  if (fd < 0) {
    if (fout == ENOENT || fout == ENOTDIR) return false;
    // A FIFO, socket or device is no return file: refused before it is
    // opened, as a file that cannot be read.
    if (fout == kGeenGewoonBestand) weiger("kon niet worden gelezen.");
    // Refused: the folder on the way that keeps the user out, or the file
    // this user may not read, in the refusal's own words (its owner and
    // whom to ask).
    if (fout == EACCES || fout == EPERM) {
      const TIngang ingang = BekijkIngang(pad);
      if (!ingang.mapWeigering.empty()) weiger("kan niet worden bereikt: " + ingang.mapWeigering);
      if (ingang.soort == TIngang::Soort::Bestand)
        throw EZylFouten(platform::readRefusalText(PadInMelding(naam), ingang.st),
                         platform::readRefusalText("", ingang.st));
    }
    weiger("kon niet worden geopend:" + std::string(kCRLF) + systeemFout(fout));
  }
  struct Sluiten {
    int fd;
    ~Sluiten() { ::close(fd); }
  } sluiten{fd};
  const std::size_t max = MaxAangiftebestandGrootte(vorigJaar);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > max)
    weiger("is te groot voor een aangifte en is niet gelezen.");
  std::string bytes;
  // Room for the whole file at once (it is at most max bytes long).
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
  if (!LeesHeel(fd, bytes, max)) weiger("kon niet worden gelezen.");
  AangifteUitBytes(bytes, vorigJaar, d, PadInMelding(naam));
  return true;
}

}  // namespace

bool SchrijfAangiftebestand(const std::string& name, const std::string& station,
                            const TVoorPlaatsen& voorPlaatsen) {
  schrijfAangifte(aangifte(), name, station, true, voorPlaatsen);
  return true;
}

bool LeesAangiftebestand(const std::string& name, const std::string& station, int& status) {
  return LeesAangiftebestand(name, station, status, aangifte());
}

bool LeesAangiftebestand(const std::string& name, const std::string& station, int& status, ReturnData& doel) {
  status = 0;
  return leesAangifte(name, station, ConversieVorigJaar, doel);
}

void ConverteerVorigJaarAangifte(const std::string& oudeNaam, const std::string& nieuweNaam,
                                 const std::function<void(int fd)>& voorPlaatsen) {
  TVoorPlaatsen haak;
  if (voorPlaatsen) haak = [&voorPlaatsen](const TNieuwAangiftebestand& nieuw) { voorPlaatsen(nieuw.fd); };
  ConverteerVorigJaarAangifte(oudeNaam, nieuweNaam, haak);
}

void ConverteerVorigJaarAangifte(const std::string& oudeNaam, const std::string& nieuweNaam,
                                 const TVoorPlaatsen& voorPlaatsen) {
  // The old file is read into a return of its own: one that is missing or
  // refused leaves the open return and its unsaved changes as they were,
  // and the converted return starts as a new one, with nothing of the
  // return that is open (the current entries, the partner's fictitious
  // items, the work records).
  const std::unique_ptr<ReturnData> d = ReturnData::create();
  {
    ConversieVlag vlag;
    if (!leesAangifte(oudeNaam, "", true, *d))
      throw EZylFouten("De aangifte (" + PadInMelding(oudeNaam) + ") werd niet gevonden");
  }
  // The mark of a converted return, written with the other counters.
  d->AangifteTellers.set(Teller::ConversieMerk, -1);
  try {
    schrijfAangifte(*d, nieuweNaam, "", false, voorPlaatsen);
  } catch (const EAangifteVervangen&) {
    // What the caller's look refused: its own words.
    throw;
  } catch (const ENietOpgeslagen& e) {
    const std::string kop = "De aangifte kon niet als " + PadInMelding(nieuweNaam) + " worden opgeslagen" + kCRLF;
    throw ENietOpgeslagen(kop + e.what(), kop + e.Reden());
  } catch (const EZylFouten& e) {
    const std::string kop = "De aangifte kon niet als " + PadInMelding(nieuweNaam) + " worden opgeslagen" + kCRLF;
    throw EZylFouten(kop + e.what(), kop + e.Reden());
  }
}

}  // namespace returndata
