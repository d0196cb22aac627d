#pragma once
// The personal-data step: the first step of every recalculation. From the
// personal-data input it derives what later steps read: the date of death
// the computation uses and the tax year, the ages of the deceased and the
// partner, the partner's life expectancy, the partner-situation flags, the
// period of cohabitation, the settlement kind of the will, the numbers of
// children, the estate screens' column headings and the checked persons and
// addresses; then it values the assets transferred during life. Every run
// rewrites all of it; nothing accumulates. Overflow throws
// platform::EIntOverflow.
#include <string>

// The estate screens' column headings (Windows-1252; "#" marks a column in
// the grid headers): the long headings of the two amount columns and their
// short forms.
extern std::string KopDeelKolom1;
extern std::string KopDeelKolom2;
extern std::string KopDeelKort1;
extern std::string KopDeelKort2;

// The step itself. A date of death before 1-1-2010, or an invalid one of
// eight characters, stays in the return as entered but sets
// OverlijdensdatumOngeldig: the computation then runs as without a date of
// death, and a warning is added to HerberekeningWaarschuwingen(). A date
// after 2021 is computed with the 2021 figures, also with a warning.
void BerekenPersonalia();
