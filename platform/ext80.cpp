/*
 * Copies values between long double and a packed 10-byte form, and classifies the packed form from
 * its bits without loading it.
 */
#include "platform/ext80.h"

#include <cstring>

namespace platform {

void storeExt80(std::uint8_t* dst, long double v) {
  unsigned char buf[sizeof(long double)] = {};
  std::memcpy(buf, &v, sizeof(long double));
  // The padding after the ten value bytes stays behind, so dst needs room for only kExt80Size
  // bytes.
  std::memcpy(dst, buf, kExt80Size);
}

long double loadExt80(const std::uint8_t* src) {
  unsigned char buf[sizeof(long double)] = {};
  std::memcpy(buf, src, kExt80Size);
  long double v;
  std::memcpy(&v, buf, sizeof(long double));
  return v;
}

bool isExt80Finite(const std::uint8_t* src) {
  std::uint64_t mant;
  std::memcpy(&mant, src, 8);
  // The mask drops the sign: bytes FF 3F (1.0) and FF BF (-1.0) both give 0x3FFF.
  const unsigned exp = (src[8] | (src[9] << 8)) & 0x7FFF;
  if (exp == 0x7FFF) return false;               // infinity or NaN
  const bool intBit = (mant >> 63) != 0;
  if (exp == 0) return true;                      // zero, denormal (or pseudo-denormal)
  return intBit;                                  // an unnormal is not a valid number
}

}  // namespace platform
