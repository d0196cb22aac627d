#pragma once
// Remaining life expectancy by table, sex and age, and the value of rented
// dwellings by the ratio of rent to WOZ value; both depend on the loaded
// tax year (Tariefjaar, tariff.h).
#include <cstdint>
#include <string>

// Remaining life expectancy in years. geslacht: 0 man, 1 woman (another value
// throws platform::ERangeError). soort: the table kind letter, either case:
// "q" cohort and "p" period life expectancy of the actuarial society's
// prognosis tables, "c" the statistics office's life tables, "b" or empty the
// tax authority's tables, "a" and any other letter the actuarial society's
// period tables. 0 when no table exists for the kind and year.
long double Levensverwachting(std::int32_t geslacht, const std::string& soort, std::int32_t jaar,
                              long double leeftijd);
// Levensverwachting for the loaded tax year.
long double LevensverwachtingTariefjaar(std::int32_t geslacht, const std::string& soort,
                                        long double leeftijd);

// Whether the table that kind and year select holds published figures
// (false for a provisional estimate, and when no table exists). A result
// computed from a provisional table must not pass for a published figure:
// the screens, checks and documents show the mark.
bool LevenstabelGepubliceerd(const std::string& soort, std::int32_t jaar);
// Whether kind and year select a table that is a provisional one (an
// estimate or a table built by a rule nothing published confirms); false
// when no table exists.
bool LevenstabelVoorlopig(const std::string& soort, std::int32_t jaar);
// The mark beside a figure read from a provisional table, on the partner's
// page and on the printed control overview.
inline constexpr char kVoorlopigeTabelTekst[] = "Voorlopige tabel: niet gebruiken voor de aangifte";
// The lookups above that also report whether the table is published.
long double Levensverwachting(std::int32_t geslacht, const std::string& soort, std::int32_t jaar,
                              long double leeftijd, bool& gepubliceerd);
long double LevensverwachtingTariefjaar(std::int32_t geslacht, const std::string& soort,
                                        long double leeftijd, bool& gepubliceerd);
// The source text of the table that kind and year select.
void BronLevensverwachting(const std::string& soort, std::int32_t jaar, std::string& tekst);
std::string BronLevensverwachting(const std::string& soort, std::int32_t jaar);

// The percentage of the WOZ value at which a rented dwelling is valued in
// the loaded tax year, by the rent ratio (yearly rent per mille of the WOZ
// value). Without rent or WOZ value the dwelling counts as not rented: 100.
std::int32_t PercentageVerhuurdeWoning(std::int32_t huur, std::int32_t woz);
// The value of a rented dwelling; huurpercentage receives the rent as a
// percentage of the WOZ value (0 without rent or WOZ value), percentage the
// percentage applied.
std::int32_t BerekenVerhuurdeWoning(std::int32_t huur, std::int32_t woz, long double& huurpercentage,
                                    std::int32_t& percentage);
std::int32_t WaardeVerhuurdeWoningMetPercentage(std::int32_t huur, std::int32_t woz,
                                                std::int32_t& percentage);
std::int32_t WaardeVerhuurdeWoning(std::int32_t huur, std::int32_t woz);
// 62 % of bedrag, at least 0.
std::int32_t WaardeTweeenzestigProcent(std::int32_t bedrag);
