#include "returndata/calc/recalcwarnings.h"

#include <unordered_set>

namespace {
struct Waarschuwingen {
  std::vector<std::string> lijst;
  // The texts already in the list: a large return warns hundreds of times
  // in one recalculation, and each new text is looked up here, not in the
  // whole list.
  std::unordered_set<std::string> gezien;
};
Waarschuwingen& waarschuwingen() {
  static Waarschuwingen w;
  return w;
}
}  // namespace

const std::vector<std::string>& HerberekeningWaarschuwingen() { return waarschuwingen().lijst; }

void VoegHerberekeningWaarschuwingToe(const std::string& tekst) {
  auto& w = waarschuwingen();
  if (w.gezien.insert(tekst).second) w.lijst.push_back(tekst);
}

void WisHerberekeningWaarschuwingen() {
  auto& w = waarschuwingen();
  w.lijst.clear();
  w.gezien.clear();
}
