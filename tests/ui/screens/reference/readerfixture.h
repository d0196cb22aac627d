#pragma once
// The reader tests' documents: a three-page PDF with known words and a
// three-level outline, stored scrambled, registered in the shared
// "Morvane.ini" of the tests' home.
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/settingsfolder.h"
#include "minipdf.h"
#include "tempdir.h"
#include "ui/screens/reference/zylscrambler.h"

namespace readerfixture {

// Page 1 holds "Kernwoord" once, page 2 and page 3 "zoekwoord" once each.
inline std::string DriePaginas() {
  const std::vector<std::vector<std::string>> paginas = {
      {"Inleiding erfbelasting", "Kernwoord alfa"},
      {"Vrijstellingen", "zoekwoord in de tweede"},
      {"Bijlagen", "zoekwoord in de derde"},
  };
  // Levels 0, 1, 1, 2, 0; "Bijlage" twice, at pages 3 and 1.
  const std::vector<minipdf::Item> items = {
      {0, "Hoofdstuk\t1", 0},
      {1, "Tarieven\r\nen\nschijven", 1},
      {1, "Vrijstelling \xE2\x80\x93 partner", 1},
      {2, "Bijlage", 2},
      {0, "Bijlage", 0},
  };
  return minipdf::Maak(paginas, items);
}

// Pages 600 points high (taller than the reader's view at 100 %), each with
// its number. Named destinations in the catalog's dictionary ("Dict", a
// Windows-1252 name with an en dash), in its name tree ("Boom", a UTF-8
// name with the euro sign), or both ("Beide": the dictionary's page 2, the
// tree's page 4); an outline whose items have places, one of them by name;
// on page 1 a go-to link by name, a go-to link to a place and a web link.
// welke: "dict", "boom" or "beide" (the last holds every name).
inline constexpr int kHoog = 600;
inline std::string Bestemmingen(const std::string& welke = "beide") {
  std::vector<std::vector<std::string>> paginas;
  // 28 lines a page: line n's baseline lies 20 * (n + 1) points below the top.
  for (int p = 1; p <= 4; ++p) {
    paginas.push_back({"Pagina " + std::to_string(p)});
    for (int n = 2; n <= 28; ++n)
      paginas.back().push_back("Regel " + std::to_string(n) + " van pagina " + std::to_string(p) + " op " +
                               std::to_string(20 * (n + 1)) + " punten");
  }
  minipdf::Opties o;
  o.hoogte = kHoog;
  if (welke != "boom") {
    o.dests = {{"Dict", 1, 300}, {"Tarief \x96 partner", 3, 150}};
    if (welke == "beide") o.dests.push_back({"Beide", 1, 0});
  }
  if (welke != "dict") {
    o.namen = {{"Boom", 2, 150}, {"Vrijstelling \xE2\x82\xAC", 3, 450}};
    if (welke == "beide") o.namen.push_back({"Beide", 3, 0});
  }
  o.links = {
      minipdf::LinkNaarNaam(0, 20, 100, 150, 20, "Boom"),
      minipdf::LinkNaarPlek(0, 20, 200, 150, 20, 3, 450),
      minipdf::WebLink(0, 20, 300, 150, 20, "https://www.example.nl/pagina?a=1"),
  };
  const std::vector<minipdf::Item> items = {
      {0, "Hoofdstuk midden", 1, 300},
      {1, "Naar de boom", 0, 0, "Boom"},
      {0, "Slot", 3, 540},
  };
  return minipdf::Maak(paginas, items, o);
}

class Omgeving {
 public:
  Omgeving() {
    ini_ = wtAlg32::GetAlleGebruikersIniNaam();
    std::filesystem::create_directories(std::filesystem::path(ini_).parent_path());
  }
  ~Omgeving() {
    std::error_code ec;
    std::filesystem::remove(ini_, ec);
    std::filesystem::remove(wtAlg32::GetWindowsIniNaam(), ec);
  }
  // Stores the document scrambled under naam; its path.
  std::string Bewaar(const std::string& naam, const std::string& pdf) {
    const std::string pad = tmp_.file(naam);
    TZylScrambler::WriteFile(pad, pdf, 997, 13);
    return pad;
  }
  std::string BewaarPlat(const std::string& naam, const std::string& bytes) {
    const std::string pad = tmp_.file(naam);
    std::ofstream(pad, std::ios::binary) << bytes;
    return pad;
  }
  // Adds a section to the shared settings file.
  void Registreer(const std::string& sleutel, const std::string& titel, const std::string& pad) {
    inhoud_ += "[" + sleutel + "]\r\nTitel=" + titel + "\r\nDatabestand=" + pad + "\r\n";
    std::ofstream(ini_, std::ios::binary | std::ios::trunc) << inhoud_;
  }
  std::string Bestand(const std::string& naam) const { return tmp_.file(naam); }
  const TempDir& Map() const { return tmp_; }

 private:
  TempDir tmp_;
  std::string ini_;
  std::string inhoud_;
};

}  // namespace readerfixture
