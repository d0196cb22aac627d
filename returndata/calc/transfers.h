#pragma once
// Assets the deceased sold or gave away during life while keeping their
// use: the dwelling of question 8d (WoningOverdracht) and up to 12 other
// assets of question 8e (VermogensOverdrachtTabel). They count as
// fictitious acquisitions of whoever bought or received them and of whoever
// continues their usufruct. Whole euros; overflow throws
// platform::EIntOverflow, a bad list or number platform::ERangeError.
#include <cstdint>

// Values the transferred dwelling: the amount that counts (before 2010 the
// value on the transfer date may cap it), its halves under a community of
// property or when asked, and clears the per-person totals that the
// acquirers' steps fill.
void BerekenWoningOverdracht();

// Values the 12 transferred assets: amount paid, 6 % simple interest from
// the deed to the date of death, the remaining value; clears the counts.
void BerekenVermogensOverdrachten();

// Divides the dwelling usufruct of acquirer [g][n] by the number of
// persons who continue it (rounded half up) and adds it to the total.
void DeelWoonrechtVerkrijger(int g, int n);

// The acquirer's share of the transferred dwelling and assets, and its
// total of fictitious acquisitions (record offset 4340).
void BerekenFictieveVerkrijgingenVerkrijger(int g, int n);

// AangifteKeuzes entry 30: "j" when an earlier inheritance applies (person
// entry 5 filled, an earlier-inheritance value entered, or the last
// recalculation found fictitious item 12), else empty.
void MarkeerEerdereErfenis();
