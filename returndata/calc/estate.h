#pragma once
// The estate step of the recalculation: the rubric totals of the
// specificatieregels, then every kind of structured estate item in a fixed
// order (own dwellings, real estate, undivided estates, business entries,
// mortgages, debts to heirs, gifts on paper), each split over other
// parties, the private part and the community and added to its lines of
// the estate overview and its rubric total. Everything a step sums is
// cleared by that step first, so a second run gives the same bytes.
//
// Works on the program's return with the rubric table, the partner flags
// and the loaded tax year. Whole euros; overflow throws
// platform::EIntOverflow, a rubric total number above 150
// platform::ERangeError; the recalculation driver catches them.

// The whole estate step.
void BerekenBezit();
// The 3 own dwellings (overview lines 0 and 1, rubric total 15).
void BerekenEigenWoningen();
// The 10 shares in undivided estates (overview line 22, rubric total 24).
void BerekenOnverdeeldeBoedels();
// The 10 mortgages (overview line 30, rubric total 25: debts plus interest
// before any insurance payout).
void BerekenHypotheken();
