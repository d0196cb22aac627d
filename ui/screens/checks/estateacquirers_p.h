#pragma once
// Small helpers that the partner and acquirer checks share.
#include <string>

#include "returndata/records/returndata.h"

namespace checks {

// The one-character answer equals the code, ASCII case folded: answers are
// stored in lower case ("x") where the screens name the code in capitals.
inline bool IsCode(const std::string& antwoord, char code) {
  auto laag = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return antwoord.size() == 1 && laag(antwoord[0]) == laag(code);
}

// The acquirer's label that begins every text of the acquirer checks:
// "Verkrijger " (group 0) or "Partner verkrijger " (group 1), the number
// (one up with an inheritance-tax partner, who is acquirer 1), a blank and
// the joined name: "Verkrijger 3 J. de Vries".
std::string VerkrijgerLabel(const returndata::ReturnData& rd, int g, int n);

// The children among the acquirers: records in use of group 0 whose
// category is "b", "c", "d" or "e".
int TelKinderenOnderVerkrijgers(const returndata::ReturnData& rd);

}  // namespace checks
