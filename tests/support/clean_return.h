#pragma once
// A return on which no check fires: the realistic return of the electronic
// return's tests, taken into the program's one return (aangifte()),
// completed where the checks ask for more (addresses, the sender's place,
// the deceased's address) and recalculated. The check tests change a few
// named fields of it, recalculate or set a computed value, and list the
// findings they expect.
#include "returndata/calc/personchecks.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returnfile.h"
#include "tests/support/clean_return_estate.h"
#include "tests/support/erven2021_fixture.h"

namespace checksfixture {

// Fills aangifte() and recalculates it; returns it.
inline returndata::ReturnData& schoneAangifte() {
  using namespace returndata;
  auto bron = erven2021fixture::RealistischeAangifte();
  ReturnData& rd = aangifte();
  WisAangifte();
  KopieerOpgeslagenAangifte(*bron, rd);
  VulAanVoorBezitEnVerkrijgers(rd);
  ZetTariefjaar(2021);
  HerberekenAangifte();
  return rd;
}

}  // namespace checksfixture
