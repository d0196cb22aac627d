#pragma once
// The import of estate items: one estate line (specificatieregel) per row of the
// movable-property and bank rubrics (330.00 .. 330.30, 340.00, 340.10),
// appended after the lines in use; rows of the dwelling (300.00) and of
// 305.00 and 325.00 are accepted but not imported (the list after the
// import names them). "Overschrijven" first removes the existing lines of
// the rubrics that the file brings.
#include <string>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/screens/tools/csv/csvplan.h"
#include "ui/screens/tools/csv/csvvalidatie.h"

namespace csvimport {

enum class BKolom { rubriek, omschrijving, waarde, deelsamen, deelprive, deelanderen };
const std::vector<std::string>& BezitKolommen();
const std::vector<std::string>& BezitVerwacht();

// The nine rubric codes validation accepts.
bool BekendeRubriek(const std::string& code);
// The codes that become a line.
bool StandaardRubriek(const std::string& code);

TValidatie ValideerBezit(TVoorbeeld& v);

// The estate has a marital community: partner situation "1" or "2" without
// a prenuptial agreement ("n", "a" and no answer count as a community).
bool HeeftGemeenschap(const returndata::ReturnData& rd);

// Line n (1..1000) holds nothing: its text fields and four amounts are
// empty (the rubric code does not count).
bool SpecRegelLeeg(const returndata::ReturnData& rd, int n);

// The rubric codes of the rows that would become lines (for the question
// before overwriting).
std::vector<std::string> TeImporterenRubrieken(const TVoorbeeld& v, std::size_t n);

// All writes of the first n rows; overschrijven removes first the lines in
// use whose rubric is among the rows' standard rubrics.
TPlan MaakPlanBezit(const TVoorbeeld& v, std::size_t n, bool overschrijven, returndata::ReturnData& rd);

}  // namespace csvimport
