#pragma once
// Debts to the heirs of an earlier-deceased partner (SchuldErfgenamenTabel,
// 10 entries): the debt's value and its split, and two auxiliary interest
// computations the screens show beside it (up to 10 fixed-rate lines and a
// variable-rate schedule of up to 50 periods), each compared with 6 %
// compound interest over the same time. The interest never enters the
// debt's value; the excess above 6 % is for the user to enter as a
// fictitious acquisition.
//
// Works on the program's return and reads the date of death through
// Overlijdensdatum(). Whole euros; overflow throws platform::EIntOverflow, a
// debt number outside 1..10 platform::ERangeError.

// Recomputes the 10 debts, their line of the estate overview (31) and
// their rubric total. The screen's current number is clamped to 1..10.
void BerekenSchuldenEerderOverledenPartner();
// Recomputes the variable-rate schedule of debt n and the debt's schedule
// sums. The schedule's first start date is rewritten on every run (empty
// when period 1 does not qualify), so the 6 % comparison never runs from
// an earlier run's date.
void BerekenVariabeleRente(int n);
