#pragma once
// An acquirer's own data and what it receives outside the division of the
// estate: the link to its own partner (list 1), its age and capitalisation
// factor, life insurance, shares in exempt country estates, periodic
// benefits less a latent income tax of 30 %, transfer tax with interest,
// the usufruct of the transferred dwelling and assets, deliveries, take-over
// clauses, further lines, gifts within 180 days, a pension company,
// separated private assets, and from these its fictitious-acquisition items
// and tariff group. Whole euros; overflow throws platform::EIntOverflow, a
// bad list or number platform::ERangeError.

// Computes acquirer [g][n] (g 0..1, n 0..199). The driver runs it for
// n = 1..199, list 0 before list 1 of the same number.
void BerekenVerkrijgerGegevens(int g, int n);

// The part of BerekenVerkrijgerGegevens(g, n) that reads what an earlier
// step of the same pass counts up or clears: the usufruct of the transferred
// dwelling and assets, and the cleared fictions total. The rest depends only
// on the acquirer's input fields and what TEersteRonde::Sleutel
// (firstpass.h) lists; in a later pass of one recalculation in which that
// key reads as in the first pass, its results of the first pass still stand
// and this runs in its place.
void HerhaalVerkrijgerGegevens(int g, int n);
