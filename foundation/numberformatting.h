#pragma once
// Number formatting: the program's number texts with the decimal comma and
// thousands points, made by hand so that no locale function ever touches
// program data.
#include <cstdint>
#include <string>

namespace StrTypes {

// ---------------------------------------------------------------------------
// The Dutch number and date settings the conversions use, whatever the
// user's regional settings are.
struct TFormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '-';
  char TimeSeparator = ':';
};
extern const TFormatSettings NlFormatSettings;

// ---------------------------------------------------------------------------
// Number texts.
std::string GetalStr(long long n);
// Fixed notation with 18 significant digits, rounded half away from zero at
// the given number of decimals, with scheidingsteken as decimal separator.
void FloatMetScheiding(int decimalen, char scheidingsteken, std::string& result, long double x);
std::string FloatMetScheiding(int decimalen, char scheidingsteken, long double x);
// At least veldlengte wide (blanks on the left), decimal comma; at most 15
// characters.
std::string GetalMetKomma(double x, int veldlengte, int decimalen);
std::string IntMetPunten(std::int32_t getal, int veldlengte);
std::string Int64MetPunten(std::int64_t getal, int veldlengte);
std::string PuntenInGetal(const std::string& tekst);

}  // namespace StrTypes
