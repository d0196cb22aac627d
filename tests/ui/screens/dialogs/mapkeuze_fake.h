#pragma once
#include <string>
#include <vector>

namespace dialoogtest {

// The folder chooser (installed while it lives): answers from a list (""
// cancels) and keeps the captions and start folders.
struct MapKeuze {
  MapKeuze();
  ~MapKeuze();
  MapKeuze(const MapKeuze&) = delete;
  MapKeuze& operator=(const MapKeuze&) = delete;
  std::vector<std::string> antwoorden;
  std::vector<std::string> titels, starts;
  bool Vraag(const std::string& titel, std::string& map);
};

}  // namespace dialoogtest
