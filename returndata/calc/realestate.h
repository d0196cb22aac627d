#pragma once
// The real estate of the estate (OnroerendeZaakTabel, 50 entries): the value
// from the WOZ value, the ground lease, a disposal restriction and, for a
// rented dwelling, the rent; the split over other parties, the private part
// and the community; the estate-overview lines 2 to 5 and 16; the link of a
// property made available to a business entry of the deceased; and the
// exempt value of a classified country estate.
//
// Works on the program's return with the loaded tax year and the partner
// flags. Whole euros; overflow throws platform::EIntOverflow.

// Recomputes all 50 entries and their totals. The screen's current entry
// number is clamped to 1..50 and every link number to 0..5 first, so the
// business entry read is always one of 1..10.
void BerekenOnroerendeZaken();
