#pragma once
// The acquirers' legacies, their primary right and the estate balance after
// legacies (counter [82]), from which every share of the estate is
// computed. Whole euros; overflow throws platform::EIntOverflow, a result
// outside the 32-bit range platform::ERangeError.
//
// A legacy that one heir must pay to another is charged to the burdened
// heir's "Af: Legaat ten gunste van ander(en)" (4078), or to the partner's
// [141]. Those charges are rebuilt from every charged-legacy line at once
// by HerbouwLegatenTenGunsteVanAnderen, which the driver runs once per pass
// before the acquirers are computed; the per-acquirer and partner steps
// keep the names, marks and their own sums but charge no other record, so
// a recalculation run twice charges each legacy once.

// Sums the legacy tables of acquirer [g][n] (g 0..1, n 0..199). In a later
// pass of one recalculation while EersteRondeStaatNog() (recalculation.h)
// the sums and names of the first pass stand and only the record's primary
// right is cleared.
void BerekenVerkrijgingVerkrijger(int g, int n);
// The legacies of [0][n] and [1][n], then their primary right by iteration.
// True when the iteration came to rest (false also warns, naming the
// acquirer; the last value is kept).
bool BerekenPrimairRechtVerkrijger(int n);
// [220], [217], [221], [218], [224].
void TelVerkrijgingenOp();
// [83] all primary rights and [82] the estate balance after legacies.
void TelVerkrijgersVerdeelbedragOp();

// 4078 of all 398 records and [141] := 0, then every unmarked charged-legacy
// line of the acquirers (both lists) and, when the partner counts, of the
// partner charges its burdened heir once. A line whose number points at no
// record 1..199 charges nobody and is listed as a warning. In a later pass
// of one recalculation while EersteRondeStaatNog() (recalculation.h) the
// charges of the first pass stand and its warnings are given again.
void HerbouwLegatenTenGunsteVanAnderen();
