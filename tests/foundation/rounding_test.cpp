// Rounding, truncation, comparison and powers.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "foundation/rounding.h"

// Runs the numeric helpers over tables of inputs and expected results, with most cases placed at
// halves, near whole numbers and at the ends of the int range. RondAf and KapAf return an int and
// share the flag RondAfOverloop, which tells a real zero from a refused value. A later call
// overwrites that flag, so it is read right after the call it belongs to.
TEST(RondAf, HalvesUpward) {
  struct Geval {
    long double x;
    int verwacht;
  };
  const Geval gevallen[] = {
      {2.5L, 3},   {-2.5L, -2},  {-2.51L, -3}, {2.49L, 2},  {0.5L, 1},  {-0.5L, 0},
      {-0.51L, -1}, {0.0L, 0},   {1.0L, 1},    {-1.5L, -1}, {3.5L, 4},  {2147483646.6L, 2147483647},
      {2147483647.0L, 2147483647}, {-2147483647.0L, -2147483647}, {-2147483646.5L, -2147483646},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(RondAf(g.x), g.verwacht) << static_cast<double>(g.x);
    EXPECT_FALSE(RondAfOverloop);
  }
}

// The halves go up (away from zero below it) whatever rounding mode the
// processor is left in, also for values a hair beside a half.
TEST(RondAf, SameUnderEveryRoundingMode) {
  // In a long double with a 64-bit mantissa, 0.5 - 2^-60 stays below the half and must give 0;
  // squeezed into a double it would become 0.5 and give 1.
  const long double haar = std::ldexp(1.0L, -60);
  const int saved = std::fegetround();
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    SCOPED_TRACE(mode);
    struct {
      long double x;
      int verwacht;
    } const gevallen[] = {
        {2.5L, 3},          {3.5L, 4},   {-2.5L, -2},         {-2.51L, -3},       {0.5L - haar, 0},
        {0.5L + haar, 1},   {-0.5L, 0},  {-0.5L - haar, -1},  {2.0L - haar, 2},   {-2.0L + haar, -2},
        {2147483646.6L, 2147483647}, {-2147483646.5L, -2147483646}, {-2147483647.0L, -2147483647},
    };
    for (const auto& g : gevallen) EXPECT_EQ(RondAf(g.x), g.verwacht) << static_cast<double>(g.x);
  }
  // The rounding mode belongs to the thread, so leaving it changed would affect the tests that
  // follow.
  std::fesetround(saved);
}

TEST(RondAf, OutOfRangeGivesZeroAndTheFlag) {
  // The limit applies before rounding and is symmetric: 2147483647.4 is refused though it would
  // round to 2147483647, and so is -2147483648, which an int can hold.
  for (long double x : {2147483647.4L, -2147483647.4L, 2147483648.0L, -2147483648.0L, 1e30L,
                        std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::quiet_NaN()}) {
    EXPECT_EQ(RondAf(x), 0);
    EXPECT_TRUE(RondAfOverloop);
  }
  EXPECT_EQ(RondAf(1.0L), 1);
  EXPECT_FALSE(RondAfOverloop);  // the next call clears it
}

TEST(KapAf, TruncatesAfterTheShift) {
  struct Geval {
    long double x;
    int verwacht;
  };
  // The shift goes away from zero: a gap of 1e-11 below 3 is bridged and gives 3, a gap of 1e-4 is
  // not and gives 2.
  const Geval gevallen[] = {
      {2.99999999999L, 3}, {2.9999L, 2},  {-2.99999999999L, -3}, {-0.5L, 0},
      {-2.9999L, -2},      {7.0L, 7},     {2147483647.0L, 2147483647}, {-2147483647.0L, -2147483647},
      {2147483646.999999999L, 2147483647},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(KapAf(g.x), g.verwacht) << static_cast<double>(g.x);
    EXPECT_FALSE(RondAfOverloop);
  }
  EXPECT_EQ(KapAf(2147483647.5L), 0);
  EXPECT_TRUE(RondAfOverloop);
  EXPECT_EQ(KapAf(-2147483648.0L), 0);
  EXPECT_TRUE(RondAfOverloop);
  EXPECT_EQ(KapAf(5.5L), 5);
  EXPECT_FALSE(RondAfOverloop);
}

TEST(IsGelijk, WithinTheMargin) {
  EXPECT_TRUE(IsGelijk(0.1L + 0.2L, 0.3L));
  EXPECT_TRUE(IsGelijk(0.1 + 0.2, 0.3));
  EXPECT_FALSE(IsGelijk(1.0L, 1.00000002L));
  // A difference equal to the margin still counts as equal; 0.5 is exact in binary, so no rounding
  // blurs this edge.
  EXPECT_TRUE(IsGelijkMarge(1.0L, 1.5L, 0.5L));
  EXPECT_FALSE(IsGelijkMarge(1.0L, 1.5001L, 0.5L));
}

TEST(Macht, PowersOfPositiveBases) {
  EXPECT_NEAR(static_cast<double>(Macht(1.04L, 10.0L)), 1.480244284, 1e-9);
  // A negative base has no real logarithm; the result is 0, not NaN.
  EXPECT_EQ(Macht(-8.0L, 0.5L), 0.0L);
  // Compared exactly, so the result must match the exp-log formula to the last bit, even where
  // that is not precisely 1024.
  EXPECT_EQ(Macht(2.0L, 10.0L), ::expl(::logl(2.0L) * 10.0L));
  EXPECT_NEAR(static_cast<double>(Macht(1.05L, -2.0L)), 1.0 / (1.05 * 1.05), 1e-15);
}
