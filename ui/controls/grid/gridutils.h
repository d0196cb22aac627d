#pragma once
// The small routines of the grid engine: normalised ranges, the change of a
// selection as rectangles, the extents arrays (column widths, row heights,
// tab stops) and the multiply-divide. Errors raise EInvalidGridOperation.
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/controls/grid/gridtypes.h"

namespace KolBGrid32 {

// Left/Right the smaller/larger column, Top/Bottom the smaller/larger row.
TGridBlok GridBlok(TGridCel a, TGridCel b);
bool PuntInBlok(int kolom, int rij, const TGridBlok& blok);
// The rectangles that lie in exactly one of the two ranges (at most four);
// the two ranges themselves when they do not intersect; none when equal.
std::vector<TGridBlok> XorBlokken(const TGridBlok& a, const TGridBlok& b);

[[noreturn]] void InvalidOp(const char* melding);

// An extents array: absent until its first individual change; then a count
// and that many entries.
using TExtents = std::optional<std::vector<std::int32_t>>;

inline int ExtentsAantal(const TExtents& e) { return e ? static_cast<int>(e->size()) : 0; }
// The entry, or the default when absent or out of range.
std::int32_t ExtentWaarde(const TExtents& e, int index, std::int32_t standaard);

// Grows or shrinks the array by amount at index (index 0..count); the entries
// from index to the end get the default; a new count of 0 frees it.
void ModifyExtents(TExtents& e, int index, int amount, std::int32_t standaard);
// Resizes to the new count; new entries get the default.
void UpdateExtents(TExtents& e, int nieuwAantal, std::int32_t standaard);
// The entry moves from one index to the other; those between shift by one.
void MoveExtent(TExtents& e, int van, int naar);
// Both absent: equal; one absent: different; else counts and entries.
bool CompareExtents(const TExtents& a, const TExtents& b);

// a * b / c with a 64-bit intermediate, rounded to the nearest (halves away
// from zero); -1 when c is 0.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// The largest count of a list of extents.
inline constexpr int kMaxListSize = 134217726;

}  // namespace KolBGrid32
