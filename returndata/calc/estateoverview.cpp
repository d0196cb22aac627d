#include "returndata/calc/estateoverview.h"

#include "platform/checked.h"
#include "returndata/records/fields.h"

TBoedelOverzicht Boedeloverzicht;
TBoedelOverzicht& BoedelOverzichtTabel = Boedeloverzicht;

std::size_t TBoedelOverzicht::index(int kolom, int regel) {
  if (kolom < 0 || kolom >= kKolommen) returndata::rangeError("estate overview column", kolom);
  if (regel < 0 || regel >= kRegels) returndata::rangeError("estate overview line", regel);
  return static_cast<std::size_t>(kolom * kRegels + regel);
}

void TBoedelOverzicht::tel(int kolom, int regel, std::int32_t bedrag) {
  const std::size_t i = index(kolom, regel);
  v_[i] = platform::checkedAdd(v_[i], bedrag);
}

void TBoedelOverzicht::wisRegel(int regel) {
  set(kPrive, regel, 0);
  set(kGemeenschap, regel, 0);
}

void TBoedelOverzicht::telDelen(int regel, std::int32_t prive, std::int32_t gemeenschap) {
  tel(kPrive, regel, prive);
  tel(kGemeenschap, regel, gemeenschap);
}
