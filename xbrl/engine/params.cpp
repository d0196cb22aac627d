// The parameters of one XBRL instance.
#include "xbrl/engine/params.h"

#include "foundation/zylfouten.h"
#include "xbrl/engine/partycodes_p.h"

using xbrl_detail::holds;

TXParams::TXParams(std::uint8_t aangifteSoort) : fAangifteSoort(aangifteSoort) {}

// The sets are case-sensitive: D gives the second number, E the first. A character in none of them
// ends in the last throw, as does a null character, which holds never matches.
std::string TXParams::GiveFinum(char soort) const {
  if (holds("ABMNOPQSamXY12WwUuR56", soort)) return FiNum1;
  if (holds("CDc34rTtVv", soort)) return FiNum2;
  if (holds("EFe", soort) || holds("GHIJgi", soort)) return FiNum1;
  if (holds("KLk", soort)) throw EZylFouten("Verzendbestand: geen fiscaal nummer voor dochters");
  throw EZylFouten(std::string("Verzendbestand: geen fiscaal nummer voor onbekende soort ") + soort);
}

std::uint8_t TXParams::GiveParty(char soort) const {
  if (holds("ABGHMNOQPSagmXY12WwUuR56", soort)) return 1;
  if (holds("CDc34rTtVvr", soort)) return 2;
  if (holds("EFe", soort)) return 3;
  if (holds("IJi", soort)) return 4;
  if (holds("KLk", soort)) return 5;
  throw EZylFouten(std::string("Verzendbestand: onbekende soort partij ") + soort);
}
