#pragma once
// Gifts on paper (SchenkingOpPapierTabel, 40 entries): gifts by notarial
// deed not paid out in the deceased's lifetime. The claim is a debt of the
// estate; when no interest was paid on it, the gift plus 6 % simple
// interest since the deed is a fictitious acquisition of the recipient, who
// is linked to the acquirer with the same citizen service number, and the
// gift tax paid is credited to that acquirer with 6 % interest.
//
// Works on the program's return and reads the date of death through
// Overlijdensdatum(). Whole euros; overflow throws platform::EIntOverflow.
#include <cstdint>
#include <string>

// Recomputes the 40 gifts, their line of the estate overview (32) and
// their rubric total. The fictitious amount and the link are reset for
// every gift first: with an invalid deed date or date of death the
// fictitious amount stays 0. The screen's current number is clamped to
// 1..40.
void BerekenSchenkingenOpPapier();
// The first acquirer number (1..199; list 0 before list 1 within a number)
// whose citizen service number equals bsn and whose gifts-on-paper fiction
// (record offset 5900) is not 0; -1 when bsn is empty or none matches. The
// surname is not used.
std::int32_t ZoekVerkrijgerOpBSN(const std::string& bsn, const std::string& achternaam);
// The gift-tax credit of acquirer n: recomputes the credit of every gift
// linked to n (the part b/a of the fictitious amount bounds the credited
// tax) and returns their sum; gifts linked to no acquirer get credit 0,
// gifts linked to another acquirer are left as they are.
std::int32_t SomSchenkingenOpPapierVerkrijger(std::int32_t n, std::int32_t a, std::int32_t b);
