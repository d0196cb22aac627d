#pragma once
// The small routines that the estate and tax computation share: rounding,
// ratios and percentages with their clamps, ages and periods between dates,
// simple and compound interest, the citizen-service-number test, and a few
// predicates and display texts on the return records.
//
// Amounts are whole euros in 32-bit integers, ratios and rates long double;
// a long double becomes an integer only by truncation toward zero after the
// addend stated per routine. Overflow throws platform::EIntOverflow, an
// out-of-range conversion platform::ERangeError. Dates are "ddmmyyyy" texts.
#include <cstdint>
#include <string>

namespace returndata {
class ReturnData;
}

// ---- Rounding, ratios and percentages ----

// Trunc(x + 0.0000001).
std::int32_t AfkappenMetMarge(long double x);
// a / b limited to 0..1, held in double precision; 0 unless a and b are both
// positive or both negative.
long double BegrensdeVerhouding(std::int32_t a, std::int32_t b);
// Min(a / b, 1) x 100; 0 unless a and b are both positive.
long double PercentageMax100(std::int32_t a, std::int32_t b);
// a / b as a percentage with two decimals (half up), at most 100; 0 unless
// a and b are both positive.
long double PercentageTweeDecimalen(std::int32_t a, std::int32_t b);
// teller / noemer = the limited ratio a / b in ten-thousandths.
void BreukPer10000(std::int32_t& teller, std::int32_t& noemer, std::int32_t a, std::int32_t b);
// bedrag x factor x LatentiePercentage (tariff.h), rounded up; 0 for a
// bedrag of 0 or less.
std::int32_t AfgerondOmhoogMaalJaarfactor(std::int32_t bedrag, long double factor);
// The same with 30 % and with 20 %.
std::int32_t AfgerondOmhoog30Procent(std::int32_t bedrag, long double factor);
std::int32_t AfgerondOmhoog20Procent(std::int32_t bedrag, long double factor);
// 5 % of the excess of a over b (half up), at most b.
std::int32_t VijfProcentOverschot(std::int32_t a, std::int32_t b);
// The excess of a over b, plus (metToeslag) 5 % of it rounded up, the
// surcharge at most Min(a, b); toeslag receives the surcharge.
std::int32_t OverschotPlusVijfProcent(std::int32_t a, std::int32_t b, bool metToeslag,
                                      std::int32_t& toeslag);

// ---- Dates, ages and periods ----

// Completed years on peildatum; a person reaches an age on the birthday
// itself. 0 unless both texts have 8 characters with a numeric year and the
// birth date is not after peildatum.
std::int32_t LeeftijdOpDatum(const std::string& geboortedatum, const std::string& peildatum);
// Years with fractions from van to tot (each date as year plus the part of
// its year up to and including the day); 0 when negative or when a date is
// not a valid 8-character date.
long double JarenTussenDatums(const std::string& van, const std::string& tot);
// Splits a day number of StrTypes::DagNummer (1 January 1600 = 0) into a
// date; all 0 when dagnummer is not positive. Exact from 1 March 1900 to 28
// February 2100.
void DagnummerNaarDatum(std::int32_t dagnummer, std::int32_t& dag, std::int32_t& maand,
                        std::int32_t& jaar);
// tekst is a date later than 28 February 2019.
bool DatumNa28022019(const std::string& tekst);

// ---- Interest (dates van, tot; then amount, rate, years) ----

std::int32_t EnkelvoudigeRenteTussenDatums(const std::string& van, const std::string& tot,
                                           std::int32_t bedrag, long double percentage,
                                           long double& jaren);
long double EnkelvoudigeRenteTussenDatumsReeel(const std::string& van, const std::string& tot,
                                               std::int32_t bedrag, long double percentage,
                                               long double& jaren);
std::int32_t SamengesteldeRenteTussenDatums(const std::string& van, const std::string& tot,
                                            std::int32_t bedrag, long double percentage,
                                            long double& jaren);
long double SamengesteldeRenteTussenDatumsReeel(const std::string& van, const std::string& tot,
                                                std::int32_t bedrag, long double percentage,
                                                long double& jaren);
std::int32_t SamengesteldeGroei(std::int32_t bedrag, long double percentage, long double jaren);
long double SamengesteldeGroeiReeel(std::int32_t bedrag, long double percentage, long double jaren);
// The compound yearly rate equal to a simple rate over jaren years, and the
// reverse; the rate itself when jaren is not above 1. A rate of -100 % or
// less over the whole period has no compound equivalent: platform::ERangeError.
long double EnkelvoudigNaarSamengesteld(long double percentage, long double jaren);
long double SamengesteldNaarEnkelvoudig(long double percentage, long double jaren);

// ---- Identity number ----

// The 11-test of a citizen service number (its first 40 characters).
bool BSNOk(const std::string& nummer);

// ---- Predicates and display texts on the return records ----
// g is the acquirer list 0..1, n the number 0..199; other values throw
// platform::ERangeError. The forms without a ReturnData read the program's
// one return.

// The acquirer is part of this return (note the order: number, then list).
bool VerkrijgerInAangifte(std::int32_t n, std::int32_t g);
bool VerkrijgerInAangifte(const returndata::ReturnData& rd, std::int32_t n, std::int32_t g);
// The surviving partner is part of this return.
bool LangstlevendeInAangifte();
bool LangstlevendeInAangifte(const returndata::ReturnData& rd);
// The relationship code is empty or a letter other than the exempt h, i, k.
bool VerkrijgerCodeNietHIK(std::int32_t g, std::int32_t n);
bool VerkrijgerCodeNietHIK(const returndata::ReturnData& rd, std::int32_t g, std::int32_t n);
// "Marg.= " + the marginal rate + "% " (at most 25 characters).
void TariefTekstVerkrijger(std::int32_t g, std::int32_t n, std::string& tekst);
void TariefTekstVerkrijger(const returndata::ReturnData& rd, std::int32_t g, std::int32_t n,
                           std::string& tekst);
// The tariff group as shown: "", "1", "2" or "1+80%".
void TariefgroepTekst(std::int32_t g, std::int32_t n, std::string& tekst);
void TariefgroepTekst(const returndata::ReturnData& rd, std::int32_t g, std::int32_t n,
                      std::string& tekst);
// The surviving partner's name when the partner counts as an acquirer.
void NaamLangstlevendeAlsVerkrijger(std::string& tekst);
// The name of a legal-form code; another code is returned unchanged.
void RechtsvormOmschrijving(const std::string& code, std::string& tekst);
// The settlement kind of the will.
void VerdelingsvormOmschrijving(const std::string& code, std::string& tekst);
