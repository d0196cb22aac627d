#pragma once
// Fixed data about countries: the table of countries with their Dutch
// names and ISO codes, the table of countries with which the Netherlands
// has a tax treaty, and the routines on them and on eight-digit dates.
//
// Texts are Windows-1252 bytes. The tables keep their order: the country
// chooser lists them as they stand.
#include <array>
#include <string>

// One row of the country table.
struct TLandTabelRec {
  std::string naam;      // Dutch name, at most 50 characters
  std::string isoCode;   // ISO 3166 alpha-3, the key
  std::string valuta;    // ISO 4217 currency code; empty for 17 countries
  std::string isoCode2;  // ISO 3166 alpha-2
};

inline constexpr int LandTabelAantal = 250;
// Entry 0 is "(geen)" (no country, every code empty); entries 1..249 are the
// countries, by Dutch name.
const std::array<TLandTabelRec, LandTabelAantal>& LandTabel();

// One row of the treaty table: the withholding rates of the treaty in
// percent for dividends, interest and royalties.
struct TVerdragLandRec {
  std::string naam;  // at most 22 characters
  std::string isoCode;
  double dividend;
  double rente;
  double royalty;
};

// Marks a rate the table does not carry (only a few rows carry their
// rates; nothing in the program reads them).
inline constexpr double VerdragTariefOnbekend = -1.0;

inline constexpr int VerdragLandTabelAantal = 96;
// Row 0 is "(geen)" with an empty code and 25, 25, 25; rows 1..94 the
// treaty countries; row 95 "(geen)" again, padded with blanks to 22
// characters, with 25, 25, 25.
const std::array<TVerdragLandRec, VerdragLandTabelAantal>& VerdragLandTabel();
// "Nvt", code "xxx", rates 0, 0, 0: not applicable, in the chooser's short
// list.
const TVerdragLandRec& GeenVerdragLand();

// The name of the entry whose ISO code equals isoCode (ASCII case
// ignored); '' when none does; the empty code gives "(geen)".
void LandNaamBijCode(const std::string& isoCode, std::string& naam);
std::string LandNaamBijCode(const std::string& isoCode);

// Checks a country code (at most its first 40 characters are read, in
// ASCII upper case): an empty code is valid only with leegToegestaan;
// "NLD" exactly when nldToegestaan; any other code when it is one of the
// countries (alleLanden) or one of the treaty countries.
bool IsGeldigeLandCode(const std::string& code, bool nldToegestaan, bool leegToegestaan, bool alleLanden);

// Splits a ddmmyyyy text (exactly 8 characters) into numbers: year first,
// then month, then day; at the first part that is not a number the reading
// stops and that part and the later ones stay 0. Any other text gives
// 0, 0, 0.
void SplitsDatum(const std::string& datum, int& jaar, int& maand, int& dag);

// The difference from datum1 to datum2 in years, months of 30 days and
// days, not normalised further (31-01 to 01-03 gives 0, 1, 0).
void DatumVerschil(const std::string& datum1, const std::string& datum2, int& jaren, int& maanden, int& dagen);
