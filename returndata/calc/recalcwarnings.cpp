#include "returndata/calc/recalcwarnings.h"

#include <algorithm>

namespace {
std::vector<std::string>& lijst() {
  static std::vector<std::string> l;
  return l;
}
}  // namespace

const std::vector<std::string>& HerberekeningWaarschuwingen() { return lijst(); }

void VoegHerberekeningWaarschuwingToe(const std::string& tekst) {
  auto& l = lijst();
  if (std::find(l.begin(), l.end(), tekst) == l.end()) l.push_back(tekst);
}

void WisHerberekeningWaarschuwingen() { lijst().clear(); }
