#pragma once
// The specificatieregels of one rubric: the line computation that fills
// the rubric's totals (shared by the estate step and the estate screen),
// the spare line at the bottom of the estate screen's grid, and the tests
// whether a line is empty and whether a rubric holds data.
//
// Whole euros; a total that overflows throws platform::EIntOverflow (the
// recalculation driver and the screen's cell leave catch it).
#include <string>
#include <vector>

#include "returndata/records/fields.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrics.h"

namespace returndata {

// The lines in use that carry the code, in line order.
std::vector<int> RegelsVanRubriek(const ReturnData& rd, const std::string& code);

// The line computation of one rubric over its lines (in line order): the
// seven totals of the rubric are set to 0, then each line is computed as the
// program's current line by the rubric's line kind, copied back, and its
// amount, share of others, entered part, remainder part, private share,
// common share and low-interest mark are added to the rubric's totals.
// A total index above 150 leaves everything as it was and gives false.
bool BerekenRubriekRegels(ReturnData& rd, const TRubriekRec& rubriek, const std::vector<int>& regels);

// The rubric's line computation as the estate screen runs it: a filled
// spare line is taken into use, the rubric becomes the program's current
// rubric, and for a rubric of specificatieregels (page 0) its lines are
// computed (above). n outside 1..AantalRubrieken does nothing.
void BerekenRubriek(ReturnData& rd, int n);

// A line is empty when its letter column, description, second and third
// text columns and both dates are blank after trimming and its amount,
// share of others, entered part and remainder part are 0.
bool RegelLeeg(ConstRecordView regel);

// Whether rubric n holds data: false outside 1..AantalRubrieken; for a
// rubric that does not judge by its totals, a line in use with its code and
// a description; otherwise the rubric is computed and one of its first four
// totals is not 0. The program's current rubric (and its number) and
// current line are the same afterwards as before.
bool RubriekHeeftGegevens(ReturnData& rd, int n);

// The number of the spare line (the entry at the line count), or 0 when
// every one of the 1,000 lines is in use. A count past the last line first
// closes the gaps that lines taken out of use left behind.
int ReserveRegel(ReturnData& rd);

// Closes the gaps between the lines in use (keeping their order, as the
// return file stores them), blanks the lines behind them and sets the line
// count to the first free line. Gives whether any line moved.
bool SluitGaten(ReturnData& rd);

// After a cell of the spare line was filled: when the spare line is not
// empty it is taken into use and the count grows by one (closing the gaps
// first when the count would pass 1,000). `toegevoegd`: a line was added;
// `volGeworden`: this call used the last of the 1,000 lines, so no spare
// line remains (the screen says so once).
struct TNieuweRegel {
  bool toegevoegd = false;
  bool volGeworden = false;
};
TNieuweRegel NieuweRegel(ReturnData& rd);

// Every line in use but empty is taken out of use and reset to a blank
// line. Gives the number of lines taken out of use.
int OpschonenRegels(ReturnData& rd);

// The text the estate screen shows for the grid limit.
inline constexpr const char* kMeldingRegelsVol =
    "Er kunnen niet meer dan 1.000 specificatieregels worden ingevuld.";

}  // namespace returndata
