/*
 * Each value is built on its function's first call and then shared by reference.
 */
#include "ui/screens/verkrijgers/verkrijgerconstanten.h"

namespace verkrijgers {

wtAlg32::TKorteTekst<1>& EenSpatie() {
  static wtAlg32::TKorteTekst<1> t = [] {
    wtAlg32::TKorteTekst<1> k;
    k.set(" ");
    return k;
  }();
  return t;
}

wtAlg32::TKorteTekst<2>& TweeSpaties() {
  static wtAlg32::TKorteTekst<2> t = [] {
    wtAlg32::TKorteTekst<2> k;
    k.set("  ");
    return k;
  }();
  return t;
}

// Not const, so a write through the reference changes what later callers read.
std::int32_t& Nul() {
  static std::int32_t nul = 0;
  return nul;
}

}  // namespace verkrijgers
