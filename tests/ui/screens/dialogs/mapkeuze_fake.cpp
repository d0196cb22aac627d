#include "tests/ui/screens/dialogs/mapkeuze_fake.h"
#include "ui/framework/dialogs/dirdlg.h"

namespace dialoogtest {

struct MapKeuze::Kiezer : ZylForms::IMapKiezer {
  MapKeuze* eigenaar;
  explicit Kiezer(MapKeuze* e) : eigenaar(e) {}
  bool VraagDir(const std::string& titel, std::string& map, const std::string&) override {
    return eigenaar->Vraag(titel, map);
  }
};

MapKeuze::MapKeuze() : kiezer_(std::make_unique<Kiezer>(this)) { ZylForms::ZetMapKiezer(kiezer_.get()); }
MapKeuze::~MapKeuze() { ZylForms::ZetMapKiezer(static_cast<ZylForms::IMapKiezer*>(nullptr)); }

bool MapKeuze::Vraag(const std::string& titel, std::string& map) {
  titels.push_back(titel);
  starts.push_back(map);
  if (antwoorden.empty()) return false;
  const std::string a = antwoorden.front();
  antwoorden.erase(antwoorden.begin());
  if (a.empty()) return false;
  map = a;
  return true;
}

}  // namespace dialoogtest
