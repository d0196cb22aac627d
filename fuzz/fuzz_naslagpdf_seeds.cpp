// Writes the seed corpus of fuzz_naslagpdf into the folder given: the
// reader tests' kind of documents (outline with places, named destinations
// in the dictionary, the name tree or both, links), stored and plain.
#include <fstream>
#include <iostream>
#include <string>

#include "minipdf.h"
#include "ui/screens/reference/zylscrambler.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "gebruik: fuzz_naslagpdf_seeds <map>\n";
    return 2;
  }
  const std::string map = argv[1];
  const std::vector<std::vector<std::string>> paginas = {{"Inleiding"}, {"Tarieven", "tekst"}, {"Bijlage"}};
  const std::vector<minipdf::Item> items = {
      {0, "Inleiding", 0, 0}, {1, "Tarieven", 1, 150}, {1, "Naar de boom", 0, 0, "Boom"}, {0, "Bijlage", 2, 200}};
  int n = 0;
  for (const char* welke : {"dict", "boom", "beide"}) {
    minipdf::Opties o;
    const std::string soort = welke;
    if (soort != "boom") o.dests = {{"Inleiding", 0, 0}, {"Tarief \x96 partner", 1, 150}};
    if (soort != "dict") o.namen = {{"Boom", 2, 100}, {"Vrijstelling \xE2\x82\xAC", 1, 50}};
    o.links = {minipdf::LinkNaarNaam(0, 20, 60, 100, 20, "Boom"), minipdf::LinkNaarPlek(0, 20, 100, 100, 20, 2, 50),
               minipdf::WebLink(1, 20, 60, 100, 20, "https://www.example.nl/")};
    const std::string pdf = minipdf::Maak(paginas, items, o);
    // Even first byte: a stored document; odd: a plain one with its block length.
    std::ofstream(map + "/opgeslagen-" + soort, std::ios::binary)
        << TZylScrambler::Vercijfer(pdf, 997 + 2 * n, 13);
    std::ofstream(map + "/plat-" + soort, std::ios::binary) << std::string("\x01\x08", 2) << pdf;
    ++n;
  }
  return 0;
}
