#include "ui/screens/reference/core/linkfile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "foundation/logfile.h"
#include "platform/codec1252.h"

namespace {

// Not the file's fault: the log does not call it damaged.
constexpr const char* kGeenGeheugen = "er is niet genoeg geheugen om het te lezen";

// A read error: the file is damaged at this point.
struct Beschadigd {
  std::string reden;
};

// Reads the values of a link file from memory; every length is checked
// against the bytes left before anything is taken or allocated.
class Lezer {
 public:
  explicit Lezer(std::string_view bytes) : b_(bytes) {}

  std::int64_t Geheel() {
    const unsigned char t = typeByte();
    return geheelVan(t, false);
  }
  std::string Tekst() {
    const unsigned char t = typeByte();
    switch (t) {
      case 6: {
        const std::size_t n = neem(1)[0];
        return std::string(neemTekst(n));
      }
      case 12: return std::string(neemTekst(lengte()));
      case 18: {
        const std::size_t n = lengte();
        if (n > rest() / 2) throw Beschadigd{"tekst voorbij het einde op positie " + std::to_string(pos_)};
        return utf16(neem(n * 2), n);
      }
      case 20: return platform::utf8ToCp1252(neemTekst(lengte()));
      default: throw Beschadigd{"tekst verwacht op positie " + std::to_string(pos_ - 1)};
    }
  }
  bool Boolean() { return typeByte() == 9; }
  std::int64_t Rest() const { return static_cast<std::int64_t>(rest()); }
  void Datum() {
    const unsigned char t = typeByte();
    if (t == 17) {
      neem(8);
      return;
    }
    geheelVan(t, true);
  }

 private:
  std::size_t rest() const { return b_.size() - pos_; }
  const unsigned char* neem(std::size_t n) {
    if (n > rest()) throw Beschadigd{"waarde voorbij het einde op positie " + std::to_string(pos_)};
    const auto* p = reinterpret_cast<const unsigned char*>(b_.data() + pos_);
    pos_ += n;
    return p;
  }
  std::string_view neemTekst(std::size_t n) {
    if (n > rest()) throw Beschadigd{"tekst voorbij het einde op positie " + std::to_string(pos_)};
    std::string_view t = b_.substr(pos_, n);
    pos_ += n;
    return t;
  }
  unsigned char typeByte() { return neem(1)[0]; }
  std::size_t lengte() {
    const unsigned char* p = neem(4);
    std::uint32_t n = 0;
    std::memcpy(&n, p, 4);
    return n;
  }
  std::int64_t geheelVan(unsigned char t, bool ookAcht) {
    switch (t) {
      case 2: return static_cast<std::int8_t>(neem(1)[0]);
      case 3: {
        std::int16_t v;
        std::memcpy(&v, neem(2), 2);
        return v;
      }
      case 4: {
        std::int32_t v;
        std::memcpy(&v, neem(4), 4);
        return v;
      }
      case 19:
        if (ookAcht) {
          std::int64_t v;
          std::memcpy(&v, neem(8), 8);
          return v;
        }
        [[fallthrough]];
      default: throw Beschadigd{"getal verwacht op positie " + std::to_string(pos_ - 1)};
    }
  }
  static std::string utf16(const unsigned char* p, std::size_t n) {
    std::string uit;
    uit.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const char32_t c = static_cast<char32_t>(p[2 * i] | (p[2 * i + 1] << 8));
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
        const char32_t d = static_cast<char32_t>(p[2 * i + 2] | (p[2 * i + 3] << 8));
        if (d >= 0xDC00 && d <= 0xDFFF) ++i;  // a character beyond the 16-bit plane
        uit += '?';
        continue;
      }
      uit += (c >= 0xD800 && c <= 0xDFFF) ? '?' : platform::unicodeToCp1252(c);
    }
    return uit;
  }

  std::string_view b_;
  std::size_t pos_ = 0;
};

}  // namespace

const std::string& TBrqRecord::Trefwoord(std::size_t kolom) const {
  static const std::string leeg;
  return kolom < Trefwoorden.size() ? Trefwoorden[kolom] : leeg;
}

std::string TBrqRecord::TopicName() const {
  return (Titelinfo ? Titelinfo->Onderwerpvoorloop : std::string()) + Onderwerp;
}

void TBRQInfo::wis() {
  Records.clear();
  ProgramKeys.clear();
  beschadiging_.clear();
}

bool TBRQInfo::ReadLinkBytes(std::string_view bytes) {
  wis();
  // Read into a fresh title: a damaged file leaves no half of itself.
  TBRQInfo nieuw;
  try {
    Lezer l(bytes);
    if (l.Tekst() != "BRQ2") return false;
    nieuw.Jaar = l.Tekst();
    l.Datum();
    nieuw.Code = l.Tekst();
    nieuw.Naam = l.Tekst();
    nieuw.Extra = l.Tekst();
    nieuw.Onderwerpvoorloop = l.Tekst();
    for (int i = 0; i < 3; ++i) l.Tekst();
    nieuw.Kleur = static_cast<std::int32_t>(l.Geheel());
    l.Geheel();
    l.Geheel();
    // Counts are taken as given; every value still has to be in the file,
    // so nothing is reserved ahead of it.
    const std::int64_t n = l.Geheel();
    for (std::int64_t i = 0; i < n; ++i) nieuw.ProgramKeys.push_back(l.Tekst());
    const std::int64_t m = l.Geheel();
    for (std::int64_t i = 0; i < m; ++i) {
      auto r = std::make_unique<TBrqRecord>();
      r->Index = static_cast<int>(i);
      r->Vlag = l.Boolean();
      r->Titel = l.Tekst();
      r->Subtitel = l.Tekst();
      r->Onderwerp = l.Tekst();
      r->Zoekvraag = l.Tekst();
      r->PlxZoekvraag = l.Tekst();
      const std::int64_t k = l.Geheel();
      // Room for the keywords that the bytes left can hold (two bytes at
      // least each), never more than the count asks.
      if (k > 0) r->Trefwoorden.reserve(static_cast<std::size_t>(std::min<std::int64_t>(k, l.Rest() / 2)));
      for (std::int64_t j = 0; j < k; ++j) r->Trefwoorden.push_back(l.Tekst());
      r->Titelinfo = this;
      nieuw.Records.push_back(std::move(r));
    }
  } catch (const Beschadigd& b) {
    beschadiging_ = b.reden;
    return false;
  } catch (const std::bad_alloc&) {
    beschadiging_ = kGeenGeheugen;
    return false;
  }
  Jaar = std::move(nieuw.Jaar);
  Code = std::move(nieuw.Code);
  Naam = std::move(nieuw.Naam);
  Extra = std::move(nieuw.Extra);
  Onderwerpvoorloop = std::move(nieuw.Onderwerpvoorloop);
  Kleur = nieuw.Kleur;
  ProgramKeys = std::move(nieuw.ProgramKeys);
  Records = std::move(nieuw.Records);
  LoadTitleDll();
  return true;
}

bool TBRQInfo::ReadLinkFileFrom(const PadUtf8& pad) {
  LinkFileName = pad;
  return ReadLinkFile();
}

bool TBRQInfo::ReadLinkFile() {
  wis();
  std::string bytes;
  std::string reden;
  std::ifstream in(LinkFileName, std::ios::binary | std::ios::ate);
  if (!in) {
    reden = "het bestand kan niet worden gelezen";
  } else {
    const std::streamoff grootte = in.tellg();
    if (grootte < 0) {
      reden = "het bestand kan niet worden gelezen";
    } else if (static_cast<std::uint64_t>(grootte) > kMaxGrootte) {
      reden = "het bestand is groter dan dit programma leest (64 MiB)";
    } else {
      bytes.resize(static_cast<std::size_t>(grootte));
      in.seekg(0);
      if (!in.read(bytes.data(), grootte)) reden = "het bestand kan niet worden gelezen";
    }
  }
  // A file that cannot be read, or is past what the program reads, is not
  // said to be damaged: only what the bytes themselves show is.
  bool goed = false;
  const bool gelezen = reden.empty();
  if (gelezen) {
    goed = ReadLinkBytes(bytes);
    reden = beschadiging_;
  }
  if (!reden.empty()) {
    beschadiging_ = reden;
    const bool beschadigd = gelezen && reden != kGeenGeheugen;
    wtAlg32::FoutMelding("Koppelingsbestand " + PadInMelding(LinkFileName) +
                             (beschadigd ? " is beschadigd: " : " wordt niet gelezen: ") + reden,
                         true);
  }
  return goed;
}
