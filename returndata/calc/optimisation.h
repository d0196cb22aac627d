#pragma once
// Two searches on the surviving partner's legacy table that run the
// recalculation repeatedly until a booked legacy fits the return:
//
// - VerdeelBelastingVruchtgebruik books in line 10 the inheritance tax that
//   the estate pays for the usufructuary, the bare owners or both
//   (AangifteKeuzes entry 8 "z", "k", "b"), and repeats the partner's and
//   acquirers' tax steps until that amount pays its own tax.
// - BerekenAfvullegaat books in line 9 the fill-up legacy that either uses
//   the exemptions of partner and children to the full ("v") or keeps the
//   children's marginal rate at or below the partner's ("t")
//   (AangifteKeuzes entry 40).
//
// Both own their line: what the user typed there is replaced (the partner
// dialog lets the user type lines 9 and 10 and runs these on request, from
// its two buttons). Line 10's free-of-tax flag and
// mark are left as they are. Both end with the whole return recalculated
// for the amount they booked; a search that has to stop early keeps its
// last amount and adds a warning to HerberekeningWaarschuwingen().
// An amount out of range ends the call with EHerberekeningFout.
#include <string>

// Line numbers in the partner's legacy table.
inline constexpr int kRegelAfvullegaat = 9;
inline constexpr int kRegelBelastingVruchtgebruik = 10;

// The rounds of the usufruct tax split before it gives up on a fixed point.
inline constexpr int kMaxRondesVruchtgebruik = 21;
// The recalculations one fill-up legacy search may run.
inline constexpr int kMaxHerberekeningenAfvullegaat = 200;

extern const char* const kWaarschuwingVruchtgebruik;
extern const char* const kWaarschuwingAfvullegaat;

void VerdeelBelastingVruchtgebruik();
void BerekenAfvullegaat();

// The number of rounds of the last VerdeelBelastingVruchtgebruik (0 when
// it had nothing to split) and the recalculations of the last
// BerekenAfvullegaat, for the screens' information line.
int RondesVruchtgebruik();
int HerberekeningenAfvullegaat();
