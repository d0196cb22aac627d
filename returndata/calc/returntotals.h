#pragma once
// The return's closing totals: persons by kind, the heirs' shares as a
// check against the estate balance after legacies ([85], [86]), the total
// tax of the return ([182]), and the fictitious acquisitions per kind over
// the partner and all acquirers (FictieveTotalen, FictieveAanwezig).
// Whole euros; overflow throws platform::EIntOverflow.

// The sum of the persons' share fractions of the last count (as a fraction,
// 1 = the whole estate).
extern long double SomErfdeelBreuken;

void TelAangifteTotalenOp();
void TelFictieveVerkrijgingenOp();
// The same count under the name the printed documents use.
inline void BerekenFictietellingen() { TelFictieveVerkrijgingenOp(); }
