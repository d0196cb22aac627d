/*
 * Reads and writes the fields of one status record directly in its byte image, so there is no
 * separate decoded copy to keep in step. Text and number accessors go through one read and one
 * write helper each, addressed by offset. Reading is lenient and cuts an overlong text to its
 * field; Gebrek is the strict check, looking at the raw bytes and returning the first fault it
 * meets. Loading a record does not run that check.
 */
#include "xbrl/sending/statusrec.h"

#include <algorithm>
#include <cstring>

namespace {

// The width (in characters) of the short string at an offset.
std::size_t breedte(std::size_t offset) {
  // These widths must match the max each setter passes to schrijfTekst, since a longer text would
  // be cut on reading and reported by Gebrek. An offset not listed gets width 0 and reads as empty
  // text.
  switch (offset) {
    case TStatusRec::oNaam:
    case TStatusRec::oAchternaam:
    case TStatusRec::oBestandsnaam:
      return 40;
    case TStatusRec::oFiNummer:
    case TStatusRec::oDatum:
    case TStatusRec::oAanmaakDatum:
      return offset == TStatusRec::oFiNummer ? 9 : 8;
    case TStatusRec::oTijd:
    case TStatusRec::oAanmaakTijd:
      return 4;
    case TStatusRec::oFoutTekst:
      return 255;
    case TStatusRec::oBelastingNummer:
    case TStatusRec::oExtraTekst:
    case TStatusRec::oBerichtID:
      return 22;
    case TStatusRec::oGebruikPin:
    case TStatusRec::oVerzendMedium:
      return 1;
    case TStatusRec::oStatusDatum:
      return 55;
    default:
      return 0;
  }
}

}  // namespace

// p must point to at least Grootte readable bytes; no length is passed. The bytes are copied, so
// the caller's buffer need not outlive the record.
TStatusRec TStatusRec::VanBytes(const std::uint8_t* p) {
  Beeld b;
  std::memcpy(b.data(), p, Grootte);
  return TStatusRec(b);
}

std::string TStatusRec::leesTekst(std::size_t offset) const {
  const std::size_t n = std::min<std::size_t>(beeld_[offset], breedte(offset));
  return std::string(reinterpret_cast<const char*>(beeld_.data() + offset + 1), n);
}

void TStatusRec::schrijfTekst(std::size_t offset, std::size_t max, const std::string& s) {
  const std::size_t n = std::min(max, s.size());
  beeld_[offset] = static_cast<std::uint8_t>(n);
  // Clears the whole field before copying, so nothing of a longer earlier value stays behind:
  // "Jan" in a 40-wide field leaves 37 zero bytes.
  std::memset(beeld_.data() + offset + 1, 0, max);
  std::memcpy(beeld_.data() + offset + 1, s.data(), n);
}

std::int32_t TStatusRec::leesGetal(std::size_t offset) const {
  std::uint32_t v = 0;
  // Starts at the highest byte: 10 27 00 00 (hex) builds up to 0x2710, which is 10000.
  for (int i = 3; i >= 0; --i) v = (v << 8) | beeld_[offset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(v);
}

void TStatusRec::schrijfGetal(std::size_t offset, std::int32_t v) {
  // Shifting the unsigned value keeps the bit pattern of negatives, so -1 is stored as four FF
  // bytes and reads back as -1.
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) beeld_[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

namespace {

struct TekstVeld {
  std::size_t offset;
  const char* naam;
  bool regels;  // may hold line ends and tabs (texts the module reports)
};

// Table order decides which field's fault is reported first.
constexpr TekstVeld kTekstVelden[] = {
    {TStatusRec::oNaam, "Naam", false},
    {TStatusRec::oAchternaam, "Achternaam", false},
    {TStatusRec::oFiNummer, "FiNummer", false},
    {TStatusRec::oBestandsnaam, "Bestandsnaam", false},
    {TStatusRec::oDatum, "Datum", false},
    {TStatusRec::oTijd, "Tijd", false},
    {TStatusRec::oFoutTekst, "FoutTekst", true},
    {TStatusRec::oBelastingNummer, "BelastingNummer", false},
    {TStatusRec::oAanmaakTijd, "AanmaakTijd", false},
    {TStatusRec::oAanmaakDatum, "AanmaakDatum", false},
    {TStatusRec::oExtraTekst, "ExtraTekst", false},
    {TStatusRec::oGebruikPin, "GebruikPin", false},
    {TStatusRec::oBerichtID, "BerichtID", false},
    {TStatusRec::oVerzendMedium, "VerzendMedium", false},
    {TStatusRec::oStatusDatum, "StatusDatum", true},
};

// True for empty text, so a caller that needs a length must test it separately.
bool AlleenCijfers(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool AlleenLettersEnCijfers(const std::string& s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// The highest message kind any program of the sending module uses, with
// room for kinds to come.
constexpr std::int32_t kHoogsteSoort = 99999;

}  // namespace

std::string TStatusRec::Gebrek() const {
  for (const TekstVeld& v : kTekstVelden) {
    // Takes the raw length byte, because leesTekst would already have cut it to the width and
    // hidden the fault.
    const std::size_t lengte = beeld_[v.offset];
    if (lengte > breedte(v.offset))
      return "lengte van " + std::string(v.naam) + " " + std::to_string(lengte) + " groter dan " +
             std::to_string(breedte(v.offset));
    for (std::size_t i = 0; i < lengte; ++i) {
      const auto c = beeld_[v.offset + 1 + i];
      const bool regelteken = c == '\r' || c == '\n' || c == '\t';
      // A tab passes in FoutTekst but not in Naam; bytes from 0x80 up pass everywhere.
      if (c == 0x7f || (c < 0x20 && !(v.regels && regelteken)))
        return std::string(v.naam) + " bevat stuurtekens";
    }
  }
  if (!AlleenLettersEnCijfers(FiNummer())) return "FiNummer " + FiNummer() + " is geen nummer";
  const struct {
    std::string waarde;
    std::size_t lengte;
    const char* naam;
  } cijfers[] = {{Datum(), 8, "Datum"},
                 {AanmaakDatum(), 8, "AanmaakDatum"},
                 {Tijd(), 4, "Tijd"},
                 {AanmaakTijd(), 4, "AanmaakTijd"}};
  for (const auto& c : cijfers)
    if (!c.waarde.empty() && (c.waarde.size() != c.lengte || !AlleenCijfers(c.waarde)))
      return std::string(c.naam) + " " + c.waarde + " is ongeldig";
  if (ProgramID() < 0 || ProgramID() > kHoogsteSoort) return "berichtsoort " + std::to_string(ProgramID()) + " bestaat niet";
  if (Runnummer() < 0) return "runnummer " + std::to_string(Runnummer()) + " is negatief";
  // Year 0 is accepted as well as 1900 to 2999.
  if (Jaar() != 0 && (Jaar() < 1900 || Jaar() > 2999)) return "jaar " + std::to_string(Jaar()) + " is ongeldig";
  return {};
}
