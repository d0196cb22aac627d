#pragma once
// The business entries of the estate (OndernemingTabel, 40 entries):
// substantial-interest holdings with the business-succession facility
// (1-5), enterprises (6-10), separated private assets (11-13), totals
// (14-19; 20 is not used) and holdings without the facility (21-40). For
// each entry the business step derives the value, the deceased's and the
// partner's parts, the split over private and community property, the
// latent income tax and the facility's exempt parts.
//
// Works on the program's return (returndata::aangifte()) and reads the
// partner flags and the loaded tax year. Whole euros; overflow throws
// platform::EIntOverflow, an entry number outside its range
// platform::ERangeError.

// The kinds of entry by number; any number is allowed.
bool IsABMetBOR(int n);            // 1-5
bool IsOndernemingsregel(int n);   // 6-10
bool IsAPV(int n);                 // 11-13
bool IsABZonderBOR(int n);         // 21-40
bool IsABRegel(int n);             // 1-5 or 21-40
bool IsBedrijfsregel1Tot13(int n); // 1-13
// The same kinds under the names printing and the electronic return use.
inline bool IsABPakket(int n) { return IsABRegel(n); }
inline bool IsOnderneming(int n) { return IsOndernemingsregel(n); }

// The whole business step: the separated private assets, the entries
// 21-40 and 1-10, the totals 14-19 and the return's business totals. The
// screens' current entry numbers are clamped to their kind first.
void BerekenOndernemingen();
// Recomputes entry n (1..40; meant for a holding or an enterprise).
void BerekenOndernemingsregel(int n);
// Recomputes the separated private assets 11-13.
void BerekenAPV();
// The facility amounts of entry n (1..40): the liquidation excess and the
// value mark "L"/"G", the fully and partly exempt parts, the taxable rest.
void BerekenOndernemingVerhoudingen(int n);
// Totals of the amount at offset 4(k - 1), k = 1..80, into entries 14-19.
void TelOndernemingsveldOp(int k);
// The fiscal number's mark of entry n (1..40): empty without a number, "??"
// when it fails the eleven test, "v" when it passes.
void ControleerFiscaalNummerOnderneming(int n);
