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

 private:
  TempDir tmp_;
  std::string ini_;
  std::string inhoud_;
};

}  // namespace readerfixture
