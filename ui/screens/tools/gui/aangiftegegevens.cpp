#include "ui/screens/tools/gui/aangiftegegevens.h"

#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"

namespace {
std::string Geboortedatum(int persoon) {
  return returndata::aangifte().Persoon(persoon).get(returndata::TPersoonRec::Geboortedatum);
}
}  // namespace

std::string RekenhulpOverlijdensdatum() {
  return returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum);
}
// Entry 1 of the person table is the deceased, entry 2 the surviving partner.
std::string RekenhulpGeboortedatumOverledene() { return Geboortedatum(1); }
std::string RekenhulpGeboortedatumPartner() { return Geboortedatum(2); }
