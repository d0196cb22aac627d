#pragma once
// The details behind an acquirer's acquisition, printed after its
// tax statement: the legacies one by one, the items brought in, refused
// legacies, annuities and pensions, and each kind of fictitious
// acquisition with its items.

// Group 0..1, index 1..199; nothing when the record has no acquisition,
// tax, dwelling share or fictitious acquisitions.
void PrintSpecificatieVerkrijger(int groep, int index);
// The surviving partner's details; nothing unless the partner
// counts as acquirer.
void PrintSpecificatiePartner();
