#pragma once
// The grid cells the acquirer and partner pages are built from: amounts to
// type (8 characters), positive numbers, read-only amounts that show 0
// (11 characters) and read-only texts.
#include "ui/screens/paginatabel/paginatabel.h"

namespace verkrijgers {

inline paginatabel::TGridCel Bedrag(int kolom = 0, int rij = 0, int kars = 8) {
  return paginatabel::GetalCel(valInt, kars, kolom, rij);
}
inline paginatabel::TGridCel Positief(int kars, int kolom = 0, int rij = 0) {
  return paginatabel::GetalCel(valPosInt, kars, kolom, rij);
}
inline paginatabel::TGridCel RoBedrag(int kolom = 0, int rij = 0, int kars = 11) {
  paginatabel::TGridCel c = paginatabel::GetalCel(valInt, kars, kolom, rij);
  c.alleenLezen = true;
  c.toonNul = true;
  return c;
}
inline paginatabel::TGridCel RoTekst(int kars, int kolom = 0, int rij = 0) {
  return paginatabel::AlleenLezenCel(kars, kolom, rij);
}

}  // namespace verkrijgers
