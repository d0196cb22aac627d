/*
 * Checks the grid's helper functions on plain values, with no window involved. Block tests take
 * PuntInBlok as the yardstick: the pieces XorBlokken returns are compared, cell by cell, with
 * membership of exactly one input block. Extents tests start from an absent array, let
 * UpdateExtents create, grow, shrink or drop it, and read it back with ExtentWaarde, which must
 * cope with each of those states. MulDiv is checked for its rounding and for a zero divisor.
 */
#include "ui/controls/grid/gridutils.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace KolBGrid32;

namespace {

// Counts the cells covered by a set of blocks (each cell once at most when
// the blocks are disjoint).
int Cellen(const std::vector<TGridBlok>& blokken) {
  int n = 0;
  // Both corners belong to the block, hence the + 1: {1, 2, 3, 4} is 3 x 3 = 9 cells.
  for (const auto& b : blokken) n += (b.Right - b.Left + 1) * (b.Bottom - b.Top + 1);
  return n;
}

// Comparing two bools with != is an exclusive or, so a cell in both blocks counts as little as a
// cell in neither.
bool InPrecies1(int k, int r, const TGridBlok& a, const TGridBlok& b) {
  return PuntInBlok(k, r, a) != PuntInBlok(k, r, b);
}

}  // namespace

TEST(GridBlok, NormalisesEitherCorner) {
  // Each coordinate is ordered on its own: 5 and 1 give left 1 and right 5, while 2 and 7 already
  // stand in order.
  EXPECT_EQ(GridBlok({5, 2}, {1, 7}), (TGridBlok{1, 2, 5, 7}));
  EXPECT_EQ(GridBlok({1, 7}, {5, 2}), (TGridBlok{1, 2, 5, 7}));
  EXPECT_TRUE(PuntInBlok(1, 2, {1, 2, 5, 7}));
  EXPECT_TRUE(PuntInBlok(5, 7, {1, 2, 5, 7}));
  EXPECT_FALSE(PuntInBlok(0, 2, {1, 2, 5, 7}));
  EXPECT_FALSE(PuntInBlok(5, 8, {1, 2, 5, 7}));
}

TEST(XorBlokken, IdenticalSelectionsRepaintNothing) {
  EXPECT_TRUE(XorBlokken({1, 1, 3, 3}, {1, 1, 3, 3}).empty());
}

TEST(XorBlokken, SelectionMovingByOneCellRepaintsTwoStrips) {
  // A 1x3 column block moving one column right: the old column and the new.
  const TGridBlok oud{1, 1, 1, 3}, nieuw{2, 1, 2, 3};
  EXPECT_EQ(XorBlokken(oud, nieuw).size(), 2u);
  // A 3x3 block moving one row down overlaps: the top and the bottom strip.
  const TGridBlok a{1, 1, 3, 3}, b{1, 2, 3, 4};
  const auto r = XorBlokken(a, b);
  ASSERT_EQ(r.size(), 2u);
  // The blocks share rows 2 and 3, which leaves row 1 and row 4 with three cells each.
  EXPECT_EQ(Cellen(r), 6);
}

TEST(XorBlokken, CoversExactlyTheCellsInOneRange) {
  const std::pair<TGridBlok, TGridBlok> gevallen[] = {
      {{1, 1, 4, 4}, {2, 2, 6, 3}},  // sticks out right, inside vertically
      {{1, 1, 4, 4}, {0, 0, 5, 5}},  // one holds the other
      {{2, 2, 3, 3}, {1, 3, 4, 6}},  // crossing
      {{1, 1, 1, 1}, {5, 5, 6, 6}},  // apart
  };
  for (const auto& [a, b] : gevallen) {
    const auto r = XorBlokken(a, b);
    EXPECT_LE(r.size(), 4u);
    int verwacht = 0;
    for (int k = 0; k <= 7; ++k)
      for (int y = 0; y <= 7; ++y) {
        // Demanding exactly one hit also proves the pieces disjoint: an overlap would give 2 here.
        const int keer = static_cast<int>(std::count_if(
            r.begin(), r.end(), [&](const TGridBlok& x) { return PuntInBlok(k, y, x); }));
        if (InPrecies1(k, y, a, b)) {
          ++verwacht;
          EXPECT_EQ(keer, 1) << k << "," << y;
        } else {
          EXPECT_EQ(keer, 0) << k << "," << y;
        }
      }
    // The scan sees only cells 0 to 7; this total also catches a piece that reaches beyond them.
    EXPECT_EQ(Cellen(r), verwacht);
  }
}

TEST(Extents, AbsentArrayReadsDefault) {
  TExtents e;
  EXPECT_EQ(ExtentWaarde(e, 3, 92), 92);
  UpdateExtents(e, 4, 92);
  (*e)[1] = 40;
  EXPECT_EQ(ExtentWaarde(e, 1, 92), 40);
  EXPECT_EQ(ExtentWaarde(e, 4, 92), 92);  // beyond the count
  EXPECT_EQ(ExtentWaarde(e, -1, 92), 92);
}

TEST(Extents, ResizeToZeroFreesAndLaterReadsGiveTheDefault) {
  TExtents e;
  UpdateExtents(e, 3, 17);
  (*e)[0] = 5;
  UpdateExtents(e, 0, 17);
  // Size zero drops the array itself, where an empty vector would still have a value.
  EXPECT_FALSE(e.has_value());
  EXPECT_EQ(ExtentWaarde(e, 0, 17), 17);
}

TEST(Extents, GrowingKeepsOldEntriesAndDefaultsNewOnes) {
  TExtents e;
  UpdateExtents(e, 2, 17);
  (*e)[0] = 3;
  (*e)[1] = 4;
  UpdateExtents(e, 4, 17);
  EXPECT_EQ(*e, (std::vector<std::int32_t>{3, 4, 17, 17}));
  UpdateExtents(e, 1, 17);
  EXPECT_EQ(*e, (std::vector<std::int32_t>{3}));
}

TEST(Extents, ErrorsCarryTheirTexts) {
  // Each case starts with an array of start entries; a negative amount deletes from index on.
  // Index 2 with two entries passes the index check, as the third case shows by failing on the
  // deletion instead.
  struct Geval {
    const char* waarom;
    int start, index, amount;
    const char* tekst;
  };
  const Geval gevallen[] = {
      {"index below 0", 2, -1, 1, SGridIndexOutOfRange},
      {"index after the count", 2, 3, 1, SGridIndexOutOfRange},
      {"more deleted than there are", 2, 2, -3, STooManyDeleted},
      {"at the list limit", 0, 0, kMaxListSize, SGridTooLarge},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TExtents e;
    UpdateExtents(e, g.start, 1);
    try {
      ModifyExtents(e, g.index, g.amount, 1);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGridOperation& f) {
      EXPECT_STREQ(f.what(), g.tekst);
    }
    // The request is refused whole, so the old count must still stand after the error.
    EXPECT_EQ(ExtentsAantal(e), g.start);  // unchanged
  }
}

TEST(Extents, MoveAndCompare) {
  TExtents a{std::vector<std::int32_t>{10, 20, 30, 40}};
  // The entry is taken out and put back at the target while those between shift: 10 goes from
  // place 0 to 2, and 20 and 30 move up.
  MoveExtent(a, 0, 2);
  EXPECT_EQ(*a, (std::vector<std::int32_t>{20, 30, 10, 40}));
  MoveExtent(a, 3, 0);
  EXPECT_EQ(*a, (std::vector<std::int32_t>{40, 20, 30, 10}));
  TExtents geen1, geen2;
  // Two absent arrays are equal, but an absent one differs from one that is present.
  EXPECT_TRUE(CompareExtents(geen1, geen2));
  EXPECT_FALSE(CompareExtents(a, geen1));
  TExtents b{std::vector<std::int32_t>{40, 20, 30, 10}};
  EXPECT_TRUE(CompareExtents(a, b));
  (*b)[3] = 11;
  EXPECT_FALSE(CompareExtents(a, b));
}

TEST(MulDiv, SixtyFourBitIntermediateRounded) {
  EXPECT_EQ(MulDiv(100000, 100000, 1000), 10000000);  // 1e10 does not fit 32 bits
  EXPECT_EQ(MulDiv(7, 1, 2), 4);                      // 3.5 rounds up
  EXPECT_EQ(MulDiv(-7, 1, 2), -4);                    // and away from zero below 0
  EXPECT_EQ(MulDiv(10, 1, 3), 3);
  // A zero divisor raises no error; the result -1 stands for it.
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}
