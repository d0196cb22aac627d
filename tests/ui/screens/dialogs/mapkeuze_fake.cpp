/*
 * Replaces the folder picker with scripted answers: each call is logged, then consumes the front
 * answer.
 */
#include "tests/ui/screens/dialogs/mapkeuze_fake.h"
#include "ui/framework/dialogs/dirdlg.h"

namespace dialoogtest {

MapKeuze::MapKeuze() {
  ZylForms::ZetMapKiezer([this](const std::string& titel, std::string& map, const std::string&) {
    return Vraag(titel, map);
  });
}
// The installed lambda captures this, so it must not outlive the object.
MapKeuze::~MapKeuze() { ZylForms::ZetMapKiezer(nullptr); }

bool MapKeuze::Vraag(const std::string& titel, std::string& map) {
  titels.push_back(titel);
  starts.push_back(map);
  // An exhausted list also cancels, leaving map unchanged.
  if (antwoorden.empty()) return false;
  const std::string a = antwoorden.front();
  antwoorden.erase(antwoorden.begin());
  if (a.empty()) return false;
  map = a;
  return true;
}

}  // namespace dialoogtest
