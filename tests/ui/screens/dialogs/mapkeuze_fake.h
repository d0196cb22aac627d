#pragma once
#include <memory>
#include <string>
#include <vector>

namespace dialoogtest {

// The folder chooser (installed while it lives): answers from a list (""
// cancels) and keeps the captions and start folders. Its installing lives
// in mapkeuze_fake.cpp: the chooser's header and the file dialog's header
// both name a "MapKiezer".
struct MapKeuze {
  MapKeuze();
  ~MapKeuze();
  MapKeuze(const MapKeuze&) = delete;
  MapKeuze& operator=(const MapKeuze&) = delete;
  std::vector<std::string> antwoorden;
  std::vector<std::string> titels, starts;
  bool Vraag(const std::string& titel, std::string& map);

 private:
  struct Kiezer;
  std::unique_ptr<Kiezer> kiezer_;
};

}  // namespace dialoogtest
