#pragma once
// The import of personal data: one person per row, written as the
// deceased, the surviving partner or an acquirer (with, through
// "bsnpartnervan", the partner who acquires jointly with that acquirer).
// Acquirers go into free places above the highest one in use; the
// deceased's and the partner's fields are written only for the columns the
// file has.
#include <string>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/screens/tools/csv/csvplan.h"
#include "ui/screens/tools/csv/csvvalidatie.h"

namespace csvimport {

// The 20 known columns, in the order validation checks them.
enum class PKolom {
  relatie, bsn_rsin, voorletters, tussenvoegsel, achternaam, geboortedatum, geslacht, straat, huisnummer,
  huisnrtoev, postcode, plaats, landcode, erfdeel, erfdeelteller, erfdeelnoemer, legaat_oms, legaat_waarde,
  legaat_vvr, bsnpartnervan
};
const std::vector<std::string>& PersonaliaKolommen();
// The names warned about when the file lacks them.
const std::vector<std::string>& PersonaliaVerwacht();

// The acquisition category of a relation keyword ("kind" -> "b"); "" for
// the deceased, the partner keywords and unknown words.
std::string CategorieVan(const std::string& relatie);

// Checks and normalises the preview. partnersituatie: the return's answer
// ("1".."4" or empty).
TValidatie ValideerPersonalia(TVoorbeeld& v, const std::string& partnersituatie);

// The highest acquirer place 1..199 in use in the return (0 when none).
int HoogsteVerkrijgerInGebruik(const returndata::ReturnData& rd);

// All writes of the first n rows (the preview must have passed validation;
// a value that still does not parse refuses the plan).
TPlan MaakPlanPersonalia(const TVoorbeeld& v, std::size_t n, returndata::ReturnData& rd);

}  // namespace csvimport
