#pragma once
// The value formats of XBRL items: dates, amounts and decimals.
#include <string>

// 'ddmmyyyy' -> 'yyyy-mm-dd'; an empty text and "1700-01-01" come back
// unchanged; another length throws EZylFouten.
std::string MakeXBRLDate(const std::string& datum);
// The amount rounded half to even, in digits with a leading "-" when negative.
std::string XbrlBedragTekst(long double value);
// The decimal form: rounded to four places, two fraction digits kept and
// padded to four, left-padded with "0" to eight characters (12.3456 -> 012.3400).
std::string XbrlDecimaalTekst(long double value);
