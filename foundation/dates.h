#pragma once
// Dates, periods and times. The return keeps dates as digit texts
// "ddmmyyyy" (older places "ddmmyy") and periods as "DDMM-DDMM". Each
// routine completes a two-digit year with its own rule:
//   DatumGeldig          always 20yy
//   DatumVoluit          00-79 -> 20yy, 80-99 -> 19yy
//   DagNummer            00-19 -> 20yy, 20-99 -> 19yy
//   TekstNaarDatumTijd   00-24 -> 20yy, 25-99 -> 19yy (BasisJaar + 4)
#include <cstdint>
#include <string>

namespace StrTypes {

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

bool DatumGeldig(const std::string& tekst);
bool IsSchrikkeljaar(int jaar);
// 1 January 1600 is day 0; 0 for a text that is no valid date.
std::int32_t DagNummer(const std::string& tekst);
// The same count for a day, month and four-digit year already checked.
std::int32_t DagNummer(int dag, int maand, int jaar);
// Inclusive days of a period "DDMM-DDMM" in a year ("2021"); 0 when the
// period is malformed, runs backwards or one of its dates does not exist.
std::int32_t DagenInPeriode(const std::string& periode, const std::string& jaar);
// 365 or 366; 360 when the year text is not 4 characters long.
std::int32_t DagenInJaar(const std::string& jaar);
int MaandNummer(const std::string& tekst);
std::string MaandNaam(const std::string& tekst);   // at most 15 characters
std::string DatumVoluit(const std::string& tekst); // at most 25 characters
std::string DatumSorteerbaar(const std::string& datum);
bool DatumEerder(const std::string& a, const std::string& b);
void DatumMetScheiding(const std::string& datum, char scheidingsteken, std::string& result);
std::string DatumMetScheiding(const std::string& datum, char scheidingsteken);
// Raise platform::EConvertError on a bad date (see TekstNaarDatumTijd).
void DatumPlusDagen(int dagen, const std::string& datum, std::string& result);
std::string DatumPlusDagen(int dagen, const std::string& datum);
void VolgendeDag(const std::string& datum, std::string& result);
std::string VolgendeDag(const std::string& datum);
// Date "ddmmyy"/"ddmmyyyy" and time "hhnn"/"hhnnss"/"hhnnsszzz" (digits
// taken, others ignored); raises platform::EConvertError with "ongeldige
// datum" / "ongeldige tijd" for a wrong length, or the encoding error.
TDateTime TekstNaarDatumTijd(const std::string& datum, const std::string& tijd);
// "ddmmyyyy"; '' for 0 (within 1E-8) or a value not above 0.1.
std::string DatumNaarTekst(TDateTime waarde);
// The value with a date-time format string (d, dd, m, mm, mmm, mmmm, yy,
// yyyy, h, hh, n, nn, s, ss, z, zzz, ...); '' when the value is not above 0.1.
std::string DatumTijdTekst(const std::string& formaat, TDateTime waarde);
std::string Vandaag();      // "ddmmyyyy"
std::string VandaagKort();  // "ddmmyy"
std::string NuTijd();       // "hhnn"
// Pins the moment Vandaag, VandaagKort and NuTijd report (for tests that
// compare whole documents); LosVasteKlok returns them to the system clock.
void ZetVasteKlok(int jaar, int maand, int dag, int uur, int minuut);
void LosVasteKlok();

// Dates and times from their parts (raise platform::EConvertError for a
// date or time that does not exist).
TDateTime EncodeDate(int jaar, int maand, int dag);
TDateTime EncodeTime(int uur, int minuut, int seconde, int milliseconde);
void DecodeDate(TDateTime waarde, int& jaar, int& maand, int& dag);
void DecodeTime(TDateTime waarde, int& uur, int& minuut, int& seconde, int& milliseconde);

}  // namespace StrTypes
