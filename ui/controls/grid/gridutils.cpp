/*
 * Works out cell rectangles and keeps the optional arrays of column and row sizes. XorBlokken cuts
 * two ranges, with bounds that are inclusive on both sides, into pieces that do not overlap. An
 * absent extents array means that the defaults apply. ModifyExtents creates the array on the first
 * change and drops it at count 0, and UpdateExtents reaches it with the old count as index.
 */
#include "ui/controls/grid/gridutils.h"

#include <algorithm>
#include <cstdlib>

namespace KolBGrid32 {

TGridBlok GridBlok(TGridCel a, TGridCel b) {
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

bool PuntInBlok(int kolom, int rij, const TGridBlok& blok) {
  return blok.Left <= kolom && kolom <= blok.Right && blok.Top <= rij && rij <= blok.Bottom;
}

namespace {
bool Snijden(const TGridBlok& a, const TGridBlok& b) {
  // Bounds are inclusive, so ranges that share a single edge row or column already intersect.
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}
bool Leeg(const TGridBlok& r) { return r.Left > r.Right || r.Top > r.Bottom; }
}  // namespace

std::vector<TGridBlok> XorBlokken(const TGridBlok& a, const TGridBlok& b) {
  if (a == b) return {};
  if (!Snijden(a, b)) return {a, b};
  // Horizontal bands above and below the common rows span the range that
  // sticks out there; the common rows leave the side pieces of either range.
  std::vector<TGridBlok> uit;
  auto voeg = [&uit](TGridBlok r) {
    if (!Leeg(r)) uit.push_back(r);
  };
  const int top = std::max(a.Top, b.Top), bottom = std::min(a.Bottom, b.Bottom);
  // Columns 0..2, rows 0..2 against columns 1..3, rows 1..3: the common rows are 1..2. The bands
  // are row 0 of columns 0..2 and row 3 of columns 1..3; the side pieces are columns 0 and 3 of
  // rows 1..2.
  const TGridBlok& boven = a.Top < b.Top ? a : b;
  const TGridBlok& onder = a.Bottom > b.Bottom ? a : b;
  if (a.Top != b.Top) voeg({boven.Left, boven.Top, boven.Right, top - 1});
  if (a.Bottom != b.Bottom) voeg({onder.Left, bottom + 1, onder.Right, onder.Bottom});
  // Common rows: columns in exactly one range.
  const TGridBlok& links = a.Left < b.Left ? a : b;
  const TGridBlok& rechts = a.Right > b.Right ? a : b;
  if (a.Left != b.Left) voeg({links.Left, top, std::max(a.Left, b.Left) - 1, bottom});
  if (a.Right != b.Right) voeg({std::min(a.Right, b.Right) + 1, top, rechts.Right, bottom});
  return uit;
}

void InvalidOp(const char* melding) { throw EInvalidGridOperation(melding); }

std::int32_t ExtentWaarde(const TExtents& e, int index, std::int32_t standaard) {
  if (!e || index < 0 || index >= static_cast<int>(e->size())) return standaard;
  return (*e)[static_cast<std::size_t>(index)];
}

void ModifyExtents(TExtents& e, int index, int amount, std::int32_t standaard) {
  if (amount == 0) return;
  const int oud = ExtentsAantal(e);
  if (index < 0 || index > oud) InvalidOp(SGridIndexOutOfRange);
  // Added in 64 bits, so a large amount cannot wrap before the range checks.
  const long long nieuw = static_cast<long long>(oud) + amount;
  if (nieuw < 0) InvalidOp(STooManyDeleted);
  if (nieuw >= kMaxListSize) InvalidOp(SGridTooLarge);
  if (nieuw == 0) {
    e.reset();
    return;
  }
  if (!e) e.emplace();
  e->resize(static_cast<std::size_t>(nieuw));
  for (std::size_t i = static_cast<std::size_t>(index); i < e->size(); ++i) (*e)[i] = standaard;
}

void UpdateExtents(TExtents& e, int nieuwAantal, std::int32_t standaard) {
  const int oud = ExtentsAantal(e);
  // With the old count as index the existing entries stay: growing 3 to 5 fills entries 3 and 4,
  // shrinking to 2 fills nothing.
  ModifyExtents(e, oud, nieuwAantal - oud, standaard);
}

void MoveExtent(TExtents& e, int van, int naar) {
  if (!e || van == naar) return;
  const int n = static_cast<int>(e->size());
  if (van < 0 || van >= n || naar < 0 || naar >= n) InvalidOp(SGridIndexOutOfRange);
  const std::int32_t waarde = (*e)[static_cast<std::size_t>(van)];
  e->erase(e->begin() + van);
  // After the erase, naar is already the final index: moving 0 to 2 in a b c d gives b c a d.
  e->insert(e->begin() + naar, waarde);
}

bool CompareExtents(const TExtents& a, const TExtents& b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  return *a == *b;
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const long long p = static_cast<long long>(a) * b;
  long long q = p / c;
  const long long r = p % c;
  // Division truncates toward zero, so a remainder of at least half of c moves q one away from
  // zero: 7/2 goes from 3 to 4, -7/2 from -3 to -4.
  if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c))) q += ((p < 0) != (c < 0)) ? -1 : 1;
  return static_cast<std::int32_t>(q);
}

}  // namespace KolBGrid32
