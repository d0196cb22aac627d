#pragma once
// Capitalisation of periodic benefits and usufruct by the fixed factors of
// the valuation decree of 1956 (articles 5 to 10).
//
// The capitalisation calculator binds its fields to the module variables
// below and calls BerekenKapitalisatie after every change; the tax
// computation calls LeeftijdsFactor, KapitaliseerLevenslang and
// KapitaliseerTijdelijk with its own amounts. Amounts are whole euros in
// 32-bit integers; conversions truncate toward zero after the stated
// addends; overflow throws platform::EIntOverflow / platform::ERangeError.
#include <cstdint>
#include <string>

// Input: "j" = usufruct (KapitalisatieBedrag is a capital yielding 6 %).
extern std::string KapitalisatieVruchtgebruik;
// Input: the yearly benefit, or with usufruct the capital.
extern std::int32_t KapitalisatieBedrag;
// Input: "1" one life, "2" the longest of several lives, "3" ends at the
// first death of several persons; empty = not life-dependent.
extern std::string KapitalisatieAfhankelijkheid;
// Input: age in whole years (for "2" the youngest, for "3" the oldest).
extern std::int32_t KapitalisatieLeeftijd;
// Input: term in years; below 0.0001 = no term.
extern long double KapitalisatieLooptijd;
// Results.
extern std::int32_t KapitalisatieJaarbedrag;
extern std::int32_t KapitalisatieFactor;
extern std::int32_t KapitalisatieWaarde;
extern std::int32_t KapitalisatieBlootEigendom;

// The factor of the age table: 16 for ages 1..19 down to 2 for 90 and
// older; 0 for age 0 (no birth date) and negative ages.
std::int32_t LeeftijdsFactor(std::int32_t leeftijd);

// Value of a benefit for life; sets KapitalisatieFactor to the age factor.
std::int32_t KapitaliseerLevenslang(std::int32_t bedrag, std::int32_t leeftijd);

// Value of a benefit for a term of looptijd years; with levensafhankelijk
// "j" it also ends at death. klasse receives the column of the term table
// used (1..4).
std::int32_t KapitaliseerTijdelijk(std::int32_t bedrag, std::int32_t leeftijd,
                                   const std::string& levensafhankelijk, long double looptijd,
                                   std::int32_t& klasse);

// Recomputes the results from the inputs (the calculator's update).
void BerekenKapitalisatie();
