#pragma once
// Number parsing: whole numbers and numbers with the decimal comma read from
// the program's texts by hand, so that no locale function ever touches
// program data.
#include <cstdint>
#include <string>

#include "platform/converterror.h"

namespace StrTypes {

// Converts the trimmed text as a whole number (32 bits). On failure returns
// false and n holds the 1-based position of the first bad character.
bool TekstNaarInt(const std::string& tekst, std::int32_t& n);
// The whole number of the text (leading blanks allowed), 0 when it is none.
std::int32_t TekstNaarIntDef(const std::string& tekst);
// The digits before the first ',' or '.', others skipped; negative when the
// trimmed text starts with '-'. Raises EConvertError beyond 64 bits.
std::int64_t TekstNaarInt64(const std::string& tekst);
// Decimal comma, no thousands separators, optional exponent. Raises
// platform::EConvertError for a text that is not a number.
long double TekstNaarFloat(const std::string& tekst);
// A number text with a decimal point (the points become commas); '' is 0.
long double PuntTekstNaarFloat(const std::string& tekst);

}  // namespace StrTypes
