/*
 * Defines the shared fictitious-acquisition totals and resets them together, so no amount or mark
 * of an earlier run remains.
 */
#include "returndata/calc/fictiontotals.h"

#include <string>

#include "platform/errors.h"

template <class T>
void TFictieReeks<T>::BuitenBereik(int k) {
  throw platform::ERangeError("Range check error: fictitious-acquisition kind " + std::to_string(k));
}

// BuitenBereik has its body here, out of the header's sight, so each element type in use needs its
// own instantiation.
template class TFictieReeks<std::int32_t>;
template class TFictieReeks<bool>;

TFictieReeks<std::int32_t> FictieveTotalen;
TFictieReeks<bool> FictieveAanwezig;
std::int32_t OndernemingsregelsTotaal1 = 0;
std::int32_t OndernemingsregelsTotaal2 = 0;
bool OndernemingsbedingAanwezig = false;

void WisFictieveTotalen() {
  FictieveTotalen.Wis();
  FictieveAanwezig.Wis();
  OndernemingsregelsTotaal1 = 0;
  OndernemingsregelsTotaal2 = 0;
  OndernemingsbedingAanwezig = false;
}
