/*
 * Converts element numbers to byte offsets in the flat blocks and, for counters and amounts,
 * offsets back to indexes. A number or offset outside its block ends in rangeError, not in a
 * clamped result.
 */
#include "returndata/records/indexing.h"

namespace returndata::indexing {

namespace {
std::size_t checked(int i, int first, int last, std::size_t size, const char* what) {
  // Tested before the cast below, which would turn a negative difference into a huge offset.
  if (i < first || i > last) rangeError(what, i);
  return static_cast<std::size_t>(i - first) * size;
}
}  // namespace

TellerIndex tellerAtOffset(std::size_t offset) {
  // 816 gives 204; 818 is off a boundary and 1600 (400 x 4) is past the end.
  if (offset % kTellerSize != 0 || offset / kTellerSize >= static_cast<std::size_t>(kAantalTellers))
    rangeError("AangifteTellers offset", static_cast<long long>(offset));
  return TellerIndex{static_cast<int>(offset / kTellerSize)};
}

BedragIndex bedragAtOffset(std::size_t offset) {
  if (offset % kBedragSize != 0 || offset / kBedragSize >= static_cast<std::size_t>(kAantalBedragen))
    rangeError("AangifteBedragen offset", static_cast<long long>(offset));
  return BedragIndex{static_cast<int>(offset / kBedragSize)};
}

std::size_t tellerOffset(int k) { return checked(k, 0, kAantalTellers - 1, kTellerSize, "AangifteTellers"); }
std::size_t bedragOffset(int k) { return checked(k, 0, kAantalBedragen - 1, kBedragSize, "AangifteBedragen"); }
std::size_t rubriekTotaalOffset(int k) {
  return checked(k, 0, kAantalRubriekTotalen - 1, kTellerSize, "RubriekTotalen");
}
// Counted from 1: entry 150 starts at 149 x 41 = 6109.
std::size_t tekstOffset(int n) { return checked(n, 1, kAantalTeksten, kTekstSize, "AangifteTeksten"); }
std::size_t keuzeOffset(int n) { return checked(n, 1, kAantalKeuzes, kKeuzeSize, "AangifteKeuzes"); }

std::size_t tekstRegelOffset(int blok, int regel) {
  return checked(blok, 1, kAantalTekstBlokken, kTekstBlokSize, "AangifteTekstRegels block") +
         checked(regel, 1, kAantalTekstRegels, kTekstRegelSize, "AangifteTekstRegels line");
}

}  // namespace returndata::indexing
