/*
 * Checks the ten-byte form of a long double: eight significand bytes, lowest first, then two
 * holding exponent and sign. Known encodings fix that layout in both directions, because a round
 * trip alone would also pass if storing and loading shared the same mistake. isExt80Finite is
 * asked about the bytes themselves, so it can also be given patterns that no ordinary value
 * stores.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/ext80.h"

using namespace platform;
using Bytes = std::array<std::uint8_t, 10>;

TEST(Ext80, KnownEncodings) {
  struct Case { long double value; Bytes bytes; };
  // For 6.0, which is 1.5 times 2^2, the exponent field is 0x4001, or 16383 + 2, and the top
  // significand byte is 0xC0, binary 1.1. Minus one differs from one only in the top bit of the
  // last byte.
  const Case cases[] = {
      {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {6.0L, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x01, 0x40}},
      {-1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}},
      {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Bytes out{};
    storeExt80(out.data(), c.value);
    EXPECT_EQ(out, c.bytes) << static_cast<double>(c.value);
    EXPECT_EQ(loadExt80(c.bytes.data()), c.value);
    EXPECT_TRUE(isExt80Finite(c.bytes.data()));
  }
}

TEST(Ext80, RoundTripKeepsEveryBit) {
  // 1e4000L is beyond a double's range, so a detour through double would fail here. denorm_min has
  // its integer bit clear, yet must count as finite.
  const long double values[] = {0.1L, -2.675L, 1e-7L, 3.14159265358979323846L, 2147483647.0L,
                                -2147483648.0L, 1e4000L, std::numeric_limits<long double>::min(),
                                std::numeric_limits<long double>::denorm_min(), 0.06L * 1.8L};
  for (long double v : values) {
    Bytes b{};
    storeExt80(b.data(), v);
    EXPECT_EQ(loadExt80(b.data()), v);
    EXPECT_TRUE(isExt80Finite(b.data()));
    // Stored again, the ten bytes are the same.
    Bytes again{};
    storeExt80(again.data(), loadExt80(b.data()));
    EXPECT_EQ(again, b) << static_cast<double>(v);
  }
  // Minus zero and NaN payloads compare equal to others as values (or not at
  // all); their bytes must survive as they are.
  const Bytes patterns[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80},              // -0
      {1, 2, 3, 4, 5, 6, 7, 0xC0, 0xFF, 0x7F},           // quiet NaN with a payload
      {0x21, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF},        // negative NaN with a payload
      {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF},           // -infinity
  };
  for (const Bytes& p : patterns) {
    Bytes again{};
    storeExt80(again.data(), loadExt80(p.data()));
    EXPECT_EQ(again, p);
  }
}

TEST(Ext80, NaNInfinityAndUnnormalsAreDetected) {
  Bytes b{};
  storeExt80(b.data(), std::numeric_limits<long double>::quiet_NaN());
  EXPECT_FALSE(isExt80Finite(b.data()));
  storeExt80(b.data(), -std::numeric_limits<long double>::infinity());
  EXPECT_FALSE(isExt80Finite(b.data()));
  const Bytes nanPattern = {1, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
  EXPECT_FALSE(isExt80Finite(nanPattern.data()));
  // The exponent field is 0x3FFF, not zero; with a zero exponent, a clear integer bit is valid, as
  // in zero and denormals.
  const Bytes unnormal = {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F};  // integer bit clear
  EXPECT_FALSE(isExt80Finite(unnormal.data()));
}
