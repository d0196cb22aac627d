#pragma once
// The numbers of an import file: amounts in whole euros (optional cents
// after a comma are dropped), plain whole numbers and inheritance shares.
// Each reader returns an empty text when the cell is valid, else the Dutch
// reason (without the line number). Everything must fit 32 bits.
#include <cstdint>
#include <string>

namespace csvimport {

// Digits with an optional leading "-" and ",cents" ("1250,50" -> 1250); an
// empty cell is 0. "1.250", "50%" and the like are refused.
std::string LeesBedrag(const std::string& cel, std::int32_t& waarde);
// An empty cell (0) or digits with an optional leading "-".
std::string LeesGeheelGetal(const std::string& kolom, const std::string& cel, std::int32_t& waarde);
// Digits "/" digits with a denominator above 0.
std::string LeesBreuk(const std::string& cel, std::int32_t& teller, std::int32_t& noemer);

}  // namespace csvimport
