#include "returndata/calc/fictiontotals.h"

#include <string>

#include "platform/errors.h"

template <class T>
std::size_t TFictieReeks<T>::index(int k) {
  if (k < kEerste || k > kLaatste)
    throw platform::ERangeError("Range check error: fictitious-acquisition kind " + std::to_string(k));
  return static_cast<std::size_t>(k - kEerste);
}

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
