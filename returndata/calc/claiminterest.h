#pragma once
// The interest of the children's claim under a statutory division (or a
// will that gives the other heirs a claim on the one who receives
// everything): the nominal rate the user chose, the compound claim rate the
// computation uses (rounded to two decimals), the usufruct rate of the
// claim (6 minus the claim rate) and the simple rate equal to 6 % compound
// over the partner's life expectancy. Rates are percentages in
// AangifteBedragen; ERangeError when a rate of -100 % or less has to be
// converted.

// Set when the claim carries simple interest (answer "s" or "S"): the
// claim rate is then the nominal rate itself. Reset by every run of
// BepaalVorderingsrente.
extern bool EnkelvoudigeRenteVlag;

// Reads the partner's age ([111]), the life expectancy (AangifteBedragen
// [100]), the settlement kind, the statutory-division flag and the interest
// answers; writes Keuzes entries 21 and 59, [125] and AangifteBedragen [5],
// [6], [7] and [10].
void BepaalVorderingsrente();
