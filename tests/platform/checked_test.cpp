#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/checked.h"

using namespace platform;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Checked, AddSubMulAtTheLimits) {
  EXPECT_EQ(checkedAdd(kMax - 1, 1), kMax);
  EXPECT_THROW(checkedAdd(kMax, 1), EIntOverflow);
  EXPECT_EQ(checkedAdd(kMin + 1, -1), kMin);
  EXPECT_THROW(checkedAdd(kMin, -1), EIntOverflow);
  EXPECT_EQ(checkedSub(kMin + 1, 1), kMin);
  EXPECT_THROW(checkedSub(kMin, 1), EIntOverflow);
  EXPECT_THROW(checkedSub(kMax, -1), EIntOverflow);
  EXPECT_THROW(checkedNeg(kMin), EIntOverflow);
  EXPECT_EQ(checkedMul(46340, 46340), 2147395600);
  EXPECT_THROW(checkedMul(46341, 46341), EIntOverflow);
  EXPECT_THROW(checkedMul(-46341, 46341), EIntOverflow);
  EXPECT_EQ(checkedMul(kMin, 1), kMin);
  EXPECT_THROW(checkedMul(kMin, -1), EIntOverflow);
}

TEST(Checked, NarrowingFrom64BitsAndFromExtended) {
  EXPECT_EQ(checkedNarrow(2147483647LL), kMax);
  EXPECT_EQ(checkedNarrow(-2147483648LL), kMin);
  EXPECT_THROW(checkedNarrow(2147483648LL), ERangeError);
  EXPECT_THROW(checkedNarrow(-2147483649LL), ERangeError);

  EXPECT_EQ(checkedTrunc(2147483647.5L), kMax);
  EXPECT_EQ(checkedTrunc(-2147483648.9L), kMin);
  EXPECT_THROW(checkedTrunc(2147483648.0L), ERangeError);
  EXPECT_THROW(checkedTrunc(-2147483649.0L), ERangeError);
  EXPECT_EQ(checkedTrunc(-2.7L), -2);

  EXPECT_THROW(checkedRound(2147483647.5L), ERangeError);  // rounds to even: 2147483648
  EXPECT_EQ(checkedRound(2147483646.5L), 2147483646);
  EXPECT_EQ(checkedRound(2.5L), 2);
  EXPECT_EQ(checkedRound(3.5L), 4);
  EXPECT_EQ(checkedRound(-2.5L), -2);
  EXPECT_THROW(checkedTrunc(std::numeric_limits<long double>::quiet_NaN()), ERangeError);
}
