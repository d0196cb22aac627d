#pragma once
// The 10-byte x87 extended format of the return file and the records:
// 64-bit significand with explicit integer bit, 15-bit exponent, sign.
// On x86-64 `long double` is that same format, so the conversion is exact.
#include <cstdint>
#include <limits>

namespace platform {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit x87 extended format");

inline constexpr int kExt80Size = 10;

// Stores v into 10 bytes at dst (little endian, unaligned).
void storeExt80(std::uint8_t* dst, long double v);
// Reads 10 bytes at src.
long double loadExt80(const std::uint8_t* src);
// False for NaN, infinity and the invalid encodings (unnormals, pseudo-NaN).
bool isExt80Finite(const std::uint8_t* src);

}  // namespace platform
