/*
 * Returns the stored date of death, or an empty text while the global flag is set.
 */
#include "returndata/calc/deathdate.h"

#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"

bool OverlijdensdatumOngeldig = false;

std::string Overlijdensdatum() {
  if (OverlijdensdatumOngeldig) return {};
  return returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum);
}
