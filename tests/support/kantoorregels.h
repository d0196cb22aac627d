#pragma once
// The office data in the tests of two colleagues' saves.
//
// An office file's text with some of its lines replaced: the lines of
// 'tekst' (CR LF, as many as an office file holds, missing ones empty),
// each line number (1-based) in 'regels' given its new text.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "returndata/records/office.h"

namespace kantoorregels {

inline std::string MetRegels(const std::string& tekst, const std::vector<std::pair<int, std::string>>& regels) {
  std::vector<std::string> r;
  std::size_t begin = 0;
  for (int i = 0; i < returndata::kKantoorRegels; ++i) {
    const std::size_t eind = tekst.find("\r\n", begin);
    r.push_back(eind == std::string::npos ? std::string() : tekst.substr(begin, eind - begin));
    begin = eind == std::string::npos ? tekst.size() : eind + 2;
  }
  for (const auto& [regel, waarde] : regels) r[static_cast<std::size_t>(regel - 1)] = waarde;
  std::string uit;
  for (const std::string& regel : r) uit += regel + "\r\n";
  return uit;
}

// The cases of two colleagues saving the office data: what the other
// changed beside this user's name, and who saved first.
enum class Soort { AnderVeld, ZelfdeVeld, ZelfdeWaarde };
enum class Volgorde { NaamEerst, AnderEerst, Tegelijk };

// A case's words for its trace.
inline std::string GevalNaam(Soort soort, bool metBestand, Volgorde volgorde) {
  const char* soortNaam = soort == Soort::AnderVeld    ? "another field"
                          : soort == Soort::ZelfdeVeld ? "the same field, another value"
                                                       : "the same field, the same value";
  const char* volgordeNaam = volgorde == Volgorde::NaamEerst    ? "the name saved first"
                             : volgorde == Volgorde::AnderEerst ? "the other saved first"
                                                                : "both at the same moment";
  return std::string(soortNaam) + (metBestand ? ", a file at the opens, " : ", no file at the opens, ") +
         volgordeNaam;
}

}  // namespace kantoorregels
