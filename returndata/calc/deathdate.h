#pragma once
// The date of death as the computation reads it. The personal-data step
// checks the text the user entered (Teksten entry 4) and sets the flag when
// it cannot be used; every step of the recalculation then computes as if no
// date of death were entered, while the user's text stays in the return.
#include <string>

// Set by the personal-data step: the entered date of death is invalid or lies
// before 1-1-2010.
extern bool OverlijdensdatumOngeldig;

// Teksten entry 4 as "ddmmyyyy", or the empty text while
// OverlijdensdatumOngeldig is on.
std::string Overlijdensdatum();
