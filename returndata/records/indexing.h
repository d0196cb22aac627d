#pragma once
// The counting conventions of the return's flat blocks, in one place.
//
//   AangifteTeksten   entry n, n = 1..150   string[40] at 41(n-1)
//   AangifteKeuzes    entry n, n = 1..80    string[1]  at 2(n-1)
//   AangifteTekstRegels block b = 1..6, line l = 1..18: string[79] at
//                     1440(b-1) + 80(l-1)
//   AangifteTellers   [k], k = 0..399       i32 at 4k
//   AangifteBedragen  [k], k = 0..200       ext at 10k
//   RubriekTotalen    [k], k = 0..150       i32 at 4k
//   table entry n, n = 1..count             at (n-1) x record size
//
// Some parts of the program speak of "entry n" of the counters and amounts,
// counted from 1: that is [n-1]. Others give the byte offset within the
// block: offset 816 of AangifteTellers is [204]. The strong index types
// below carry one convention each and convert to the one the blocks use.
#include <cstddef>

#include "returndata/records/fields.h"

namespace returndata {

// AangifteTellers[k] / AangifteBedragen[k] / RubriekTotalen[k]: from 0.
struct TellerIndex {
  int k;
};
struct BedragIndex {
  int k;
};

// AangifteTeksten / AangifteKeuzes entry n: from 1.
struct TekstNr {
  int n;
};
struct KeuzeNr {
  int n;
};
// An item of a small numbered list (from 1), such as FictiesPartner.
struct ItemNr {
  int n;
};

namespace indexing {

inline constexpr int kAantalTeksten = 150;
inline constexpr int kAantalTekstBlokken = 6;
inline constexpr int kAantalTekstRegels = 18;
inline constexpr int kAantalKeuzes = 80;
inline constexpr int kAantalTellers = 400;
inline constexpr int kAantalBedragen = 201;
inline constexpr int kAantalRubriekTotalen = 151;

inline constexpr std::size_t kTekstSize = 41;
inline constexpr std::size_t kTekstRegelSize = 80;
inline constexpr std::size_t kTekstBlokSize = 1440;
inline constexpr std::size_t kKeuzeSize = 2;
inline constexpr std::size_t kTellerSize = 4;
inline constexpr std::size_t kBedragSize = 10;

// "Entry n" counted from 1 -> [n-1].
constexpr TellerIndex tellerEntry(int n) { return TellerIndex{n - 1}; }
constexpr BedragIndex bedragEntry(int n) { return BedragIndex{n - 1}; }

// A byte offset within the block -> [k]. An offset that is not on an
// element boundary is a range error.
TellerIndex tellerAtOffset(std::size_t offset);
BedragIndex bedragAtOffset(std::size_t offset);

// Byte offsets of the elements (checked).
std::size_t tellerOffset(int k);
std::size_t bedragOffset(int k);
std::size_t rubriekTotaalOffset(int k);
std::size_t tekstOffset(int n);
std::size_t keuzeOffset(int n);
std::size_t tekstRegelOffset(int blok, int regel);
// Table entry n (from 1) of a table of count records of recordSize bytes.
inline std::size_t entryOffset(int n, std::size_t count, std::size_t recordSize) {
  if (n < 1 || n > static_cast<int>(count)) rangeError("entry", n);
  return static_cast<std::size_t>(n - 1) * recordSize;
}

}  // namespace indexing
}  // namespace returndata
