/*
 * Rewrites fixed-layout binary records from an older byte layout to a newer one, driven by tables.
 * Each table gives an old size, a new size and rules in raw byte offsets, built by small constexpr
 * helpers. ZetBlokOm walks an array of records and calls ZetOm for each; ZetOm applies the rules
 * in order and recurses where a rule names a nested table. Buffer sizes are not checked here, so
 * offsets, lengths and record sizes must agree with each other.
 */
#include "returndata/records/e20a.h"

#include <algorithm>
#include <cstring>

#include "returndata/records/fields.h"

namespace returndata::e20a {

namespace {

using B = Bewerking;

// n is the offset in the new record, o in the old one. With aantal above 1 both steps must be
// passed, because the default of 0 would make every repeat hit the same bytes.
constexpr OmzetRegel kopie(std::uint32_t n, std::uint32_t o, std::uint32_t len, std::uint32_t aantal = 1,
                           std::uint32_t nStap = 0, std::uint32_t oStap = 0) {
  return {n, o, len, B::Kopie, aantal, nStap, oStap, 0, nullptr};
}
// len includes the length byte, so 41 holds at most 40 characters and 2 holds one. The zero waarde
// makes ZetOm use the same capacity for the old field as for the new.
constexpr OmzetRegel tekst(std::uint32_t n, std::uint32_t o, std::uint32_t len, std::uint32_t aantal = 1,
                           std::uint32_t nStap = 0, std::uint32_t oStap = 0) {
  return {n, o, len, B::Tekst, aantal, nStap, oStap, 0, nullptr};
}
constexpr OmzetRegel nul(std::uint32_t n, std::uint32_t len) { return {n, 0, len, B::Nul, 1, 0, 0, 0, nullptr}; }
constexpr OmzetRegel getal(std::uint32_t n, std::int32_t v) { return {n, 0, 4, B::Getal, 1, 0, 0, v, nullptr}; }
// Steps come from the nested table's own sizes, so entries lie back to back. Ten kLegaat entries
// from 566 end at 566 + 10 * 102 = 1586 in the new record and at 566 + 10 * 65 = 1216 in the old.
// The rule keeps a pointer to t, which must outlive it.
constexpr OmzetRegel tabel(std::uint32_t n, std::uint32_t o, const OmzetTabel& t, std::uint32_t aantal) {
  return {n, o, t.nieuweGrootte, B::Tabel, aantal, t.nieuweGrootte, t.oudeGrootte, 0, &t};
}

// (c) insurance entry.
constexpr OmzetRegel kVerzekeringRegels[] = {
    tekst(0, 0, 36), tekst(36, 36, 36), kopie(72, 72, 4), nul(76, 4), nul(80, 10),
};

// (d) legacy entry (also the acquirer's legacies).
constexpr OmzetRegel kLegaatRegels[] = {
    tekst(0, 0, 41), kopie(41, 41, 4), nul(45, 4),  kopie(49, 49, 4, 3, 4, 4), tekst(61, 61, 2),
    tekst(63, 63, 2), nul(65, 1),      nul(67, 4),  nul(71, 10),                nul(81, 1),
};

// (e) business-succession entry (also the acquirer's 18 share records).
constexpr OmzetRegel kBedrijfsopvolgingRegels[] = {
    kopie(0, 0, 4),   kopie(16, 8, 4, 4, 4, 4), kopie(36, 28, 4, 2, 4, 4), kopie(48, 40, 4, 2, 4, 4),
    kopie(56, 48, 10), tekst(76, 58, 2),        tekst(78, 60, 2),
};

// (g) usufruct of the dwelling.
constexpr OmzetRegel kWoningVruchtgebruikRegels[] = {
    tekst(0, 0, 2),
    nul(2, 16),
    kopie(18, 2, 74),
};

}  // namespace

// These nested tables must be defined before kVerkrijgerRegels, whose initialiser reads their
// sizes through tabel().
const OmzetTabel kVerzekering{"VerzekeringTabel", 84, 90, kVerzekeringRegels};
const OmzetTabel kLegaat{"LegatenLangstlevende", 65, 102, kLegaatRegels};
const OmzetTabel kBedrijfsopvolging{"BedrijfsopvolgingTabel", 62, 80, kBedrijfsopvolgingRegels};
// Sixteen bytes are inserted at offset 2, so later fields shift by 16: 76 + 16 = 92.
const OmzetTabel kWoningVruchtgebruik{"WoningVruchtgebruik", 76, 92, kWoningVruchtgebruikRegels};

namespace {

// (a) business entry.
constexpr OmzetRegel kOndernemingRegels[] = {
    kopie(0, 0, 240),
    nul(240, 80),
    kopie(320, 240, 400),
    tekst(720, 640, 41, 10, 41, 41),
    kopie(1130, 1050, 10, 20, 10, 10),
    tekst(1330, 1250, 2, 10, 2, 2),
    kopie(1350, 1426, 185),
};

// (b) acquirer record.
const OmzetRegel kVerkrijgerRegels[] = {
    kopie(0, 0, 2),
    tekst(2, 2, 41, 3, 41, 41),
    kopie(125, 125, 156),
    kopie(281, 281, 185),
    tekst(550, 550, 2),
    tekst(552, 552, 2),
    tekst(556, 556, 2),
    tekst(558, 558, 2),
    tekst(562, 562, 2),
    tekst(564, 564, 2),
    tabel(566, 566, kLegaat, 10),
    kopie(1586, 1216, 113, 10, 113, 113),
    kopie(4070, 2346, 188),
    tekst(4258, 2534, 41),
    tekst(4299, 2575, 41),
    kopie(4340, 2616, 12),
    kopie(4352, 2628, 305),
    tabel(4657, 2933, kVerzekering, 9),
    tekst(5467, 3689, 9),
    tekst(5476, 3698, 9),
    kopie(5485, 3707, 62),
    tabel(5547, 3769, kWoningVruchtgebruik, 1),
    kopie(5639, 3845, 216),
    kopie(5900, 4106, 8),
    kopie(5908, 4114, 265),
    kopie(6173, 4379, 265),
    kopie(6438, 4644, 20),
    tekst(6458, 4664, 41),
    tekst(6499, 4705, 39),
    kopie(6540, 4746, 4),
    tekst(6544, 4750, 2),
    kopie(6546, 4752, 28),
    tabel(6574, 4780, kBedrijfsopvolging, 18),
    kopie(9654, 5896, 8),
    kopie(9676, 5904, 8),
    kopie(9748, 5972, 1685),
    kopie(11433, 7657, 20),
    tekst(11453, 7677, 2, 20, 2, 2),
    kopie(11493, 7717, 84),
    tekst(11657, 7801, 71, 21, 71, 71),
    kopie(13148, 9292, 164),
    tekst(13312, 9456, 2, 5, 2, 2),
};

// (f) own dwelling.
constexpr OmzetRegel kEigenWoningRegels[] = {
    tekst(0, 0, 41),
    kopie(41, 41, 185),
    tekst(226, 226, 2),
    tekst(228, 228, 2),
    kopie(230, 230, 4, 3, 4, 4),
    nul(327, 1),
    nul(336, 1),
    nul(397, 1),
};

// (h) real estate.
constexpr OmzetRegel kOnroerendeZaakRegels[] = {
    kopie(0, 0, 400),
    kopie(400, 400, 185),
    tekst(585, 585, 2),
    tekst(589, 589, 2),
    tekst(591, 591, 2),
    kopie(593, 593, 10),
    kopie(603, 603, 48),
    kopie(651, 651, 34),
    tekst(685, 685, 2),
    tekst(687, 687, 9),
    kopie(696, 696, 24),
    getal(720, 0),
    tekst(728, 728, 80),
    tekst(808, 808, 51),
    // The address of the estate's land: 59 of the old 69 characters.
    {859, 859, 60, B::Tekst, 1, 0, 0, 69, nullptr},
    nul(919, 1),
    tekst(929, 929, 2),
    nul(931, 1),
    nul(933, 1),
    kopie(939, 1095, 43),
    kopie(982, 1138, 43),
    nul(1025, 186),
};

// (i) debt to the heirs of an earlier-deceased partner.
constexpr OmzetRegel kSchuldErfgenamenRegels[] = {
    tekst(0, 0, 2),
    kopie(4, 2, 156),
    kopie(160, 158, 4),
    kopie(164, 162, 10),
    kopie(178, 172, 88, 10, 88, 88),
    kopie(1058, 1052, 32),
    kopie(1090, 1084, 2589),
    kopie(3679, 3673, 34),
    kopie(3713, 3707, 400),
    kopie(4113, 4107, 43),
};

// (j) gift on paper.
constexpr OmzetRegel kSchenkingOpPapierRegels[] = {
    tekst(0, 0, 2),      tekst(2, 2, 2),      tekst(4, 4, 2),     nul(6, 2),           nul(8, 9),
    tekst(17, 6, 41),    kopie(58, 47, 156),  kopie(214, 203, 34), kopie(248, 237, 10), kopie(258, 247, 4),
    kopie(262, 251, 4),  getal(266, 0),       getal(270, 0),      getal(274, -1),      kopie(278, 267, 43),
};

// (k) other transferred asset.
constexpr OmzetRegel kVermogensOverdrachtRegels[] = {
    tekst(0, 0, 80), tekst(80, 80, 9), kopie(89, 89, 4), nul(93, 16), kopie(109, 93, 38), nul(147, 1),
};

}  // namespace

// The new record is smaller: 80 bytes are inserted at 240 and old bytes 1270 to 1425 are dropped,
// so 1611 + 80 - 156 = 1535.
const OmzetTabel kOnderneming{"OndernemingTabel", 1611, 1535, kOndernemingRegels};
// Resizing a nested table shifts every later offset here. Nine kVerzekering entries, for example,
// run from 4657 to 4657 + 9 * 90 = 5467, where the next rule starts.
const OmzetTabel kVerkrijger{"TVerkrijgerRec", 9466, 13330, kVerkrijgerRegels};
const OmzetTabel kEigenWoning{"EigenWoningTabel", 327, 458, kEigenWoningRegels};
const OmzetTabel kOnroerendeZaak{"OnroerendeZaakTabel", 1181, 1211, kOnroerendeZaakRegels};
// Fields shift by 2 from new offset 4 and by 6 from 178; the skipped bytes stay zero.
const OmzetTabel kSchuldErfgenamen{"SchuldErfgenamenTabel", 4150, 4156, kSchuldErfgenamenRegels};
// The -1 at offset 274 needs its own rule, since bytes without one end up zero.
const OmzetTabel kSchenkingOpPapier{"SchenkingOpPapierTabel", 710, 721, kSchenkingOpPapierRegels};
const OmzetTabel kVermogensOverdracht{"VermogensOverdrachtTabel", 131, 161, kVermogensOverdrachtRegels};

// oud and nieuw must not overlap: the new record is cleared before the old one is read.
void ZetOm(const OmzetTabel& t, const std::uint8_t* oud, std::uint8_t* nieuw) {
  // Gives new bytes that no rule covers a defined value, and clears the tail of text fields.
  std::memset(nieuw, 0, t.nieuweGrootte);
  for (const OmzetRegel& r : t.regels) {
    for (std::uint32_t k = 0; k < r.aantal; ++k) {
      const std::uint32_t n = r.nieuw + k * r.nieuwStap;
      const std::uint32_t o = r.oud + k * r.oudStap;
      switch (r.bewerking) {
        case B::Kopie:
          std::memcpy(nieuw + n, oud + o, r.lengte);
          break;
        case B::Tekst: {
          // An old length byte of 65 in the field with lengte 60 and waarde 69 gives min(65, 69,
          // 59) = 59, so the text is cut to fit. lengte must be at least 1, or this subtraction
          // wraps.
          const std::size_t nieuweCap = r.lengte - 1;
          const std::size_t oudeCap = r.waarde > 0 ? static_cast<std::size_t>(r.waarde) : nieuweCap;
          // A length byte beyond the old field is read as its capacity.
          const std::size_t len = std::min<std::size_t>({oud[o], oudeCap, nieuweCap});
          nieuw[n] = static_cast<std::uint8_t>(len);
          // Copies just the characters in use, so leftover bytes behind the old text are not
          // carried over.
          std::memcpy(nieuw + n + 1, oud + o + 1, len);
          break;
        }
        case B::Nul:
          std::memset(nieuw + n, 0, r.lengte);
          break;
        case B::Getal:
          raw::storeI32(nieuw + n, r.waarde);
          break;
        case B::Tabel:
          ZetOm(*r.sub, oud + o, nieuw + n);
          break;
      }
    }
  }
}

// Old records beyond aantalNieuw are dropped.
void ZetBlokOm(const OmzetTabel& t, const std::uint8_t* oud, std::size_t aantalOud, std::uint8_t* nieuw,
               std::size_t aantalNieuw) {
  const std::size_t n = std::min(aantalOud, aantalNieuw);
  for (std::size_t i = 0; i < n; ++i) ZetOm(t, oud + i * t.oudeGrootte, nieuw + i * t.nieuweGrootte);
  // Surplus slots become plain zeros without running any rules, so Getal constants are not written
  // there.
  if (aantalNieuw > n) std::memset(nieuw + n * t.nieuweGrootte, 0, (aantalNieuw - n) * t.nieuweGrootte);
}

}  // namespace returndata::e20a
