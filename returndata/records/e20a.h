#pragma once
// Conversion of the previous year's return layout ("E20A") into the current
// one, as data: for every old record kind a table of rows
// {new offset, old offset, length, operation}. Offsets are within one entry.
// Every byte of a new entry that no row fills is 0.
#include <cstddef>
#include <cstdint>
#include <span>

namespace returndata::e20a {

enum class Bewerking : std::uint8_t {
  Kopie,   // copy `lengte` bytes
  Tekst,   // short string of `lengte` - 1 characters (length byte and that many
           // characters); `waarde` > 0: the old field holds up to `waarde`
           // characters and only the first `lengte` - 1 are kept
  Nul,     // `lengte` bytes stay 0 (listed for completeness)
  Getal,   // the i32 `waarde`
  Tabel,   // `aantal` entries converted by the table `sub`
};

struct OmzetTabel;

struct OmzetRegel {
  std::uint32_t nieuw;
  std::uint32_t oud;
  std::uint32_t lengte;  // bytes of the new field (for Tabel: of one new entry)
  Bewerking bewerking;
  std::uint32_t aantal = 1;     // repeated fields
  std::uint32_t nieuwStap = 0;  // distance of repeated new fields
  std::uint32_t oudStap = 0;    // distance of repeated old fields
  std::int32_t waarde = 0;
  const OmzetTabel* sub = nullptr;
};

struct OmzetTabel {
  const char* naam;
  std::uint32_t oudeGrootte;    // bytes of one old entry
  std::uint32_t nieuweGrootte;  // bytes of one new entry
  std::span<const OmzetRegel> regels;
};

// The entry conversions (a) to (k).
extern const OmzetTabel kOnderneming;          // 1,611 -> 1,535
extern const OmzetTabel kVerkrijger;           // 9,466 -> 13,330
extern const OmzetTabel kVerzekering;          // 84 -> 90
extern const OmzetTabel kLegaat;               // 65 -> 102
extern const OmzetTabel kBedrijfsopvolging;    // 62 -> 80
extern const OmzetTabel kEigenWoning;          // 327 -> 458
extern const OmzetTabel kWoningVruchtgebruik;  // 76 -> 92
extern const OmzetTabel kOnroerendeZaak;       // 1,181 -> 1,211
extern const OmzetTabel kSchuldErfgenamen;     // 4,150 -> 4,156
extern const OmzetTabel kSchenkingOpPapier;    // 710 -> 721
extern const OmzetTabel kVermogensOverdracht;  // 131 -> 161

// Converts one old entry (t.oudeGrootte bytes) into one new entry
// (t.nieuweGrootte bytes); the new entry is first filled with zero bytes.
void ZetOm(const OmzetTabel& t, const std::uint8_t* oud, std::uint8_t* nieuw);

// Converts `aantalOud` old entries into the first entries of a new block of
// `aantalNieuw` entries; the rest of the block is filled with zero bytes.
void ZetBlokOm(const OmzetTabel& t, const std::uint8_t* oud, std::size_t aantalOud, std::uint8_t* nieuw,
               std::size_t aantalNieuw);

}  // namespace returndata::e20a
