// Writes the seed corpus of fuzz_brq into the folder given: link files made
// by the tests' encoder, with each kind of value.
#include <fstream>
#include <iostream>
#include <string>

#include "brq_encoder.h"

// Two seeds are serialised from a brq::Bestand, one left empty and one filled; the third is joined
// field by field from the encoder's value functions, so it picks the encoding of every value
// itself.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "gebruik: fuzz_brq_seeds <map>\n";
    return 2;
  }
  const std::string map = argv[1];
  const auto schrijf = [&](const std::string& naam, const std::string& bytes) {
    std::ofstream(map + "/" + naam, std::ios::binary) << bytes;
  };
  brq::Bestand leeg;
  schrijf("leeg.brq", leeg.Bytes());
  brq::Bestand b;
  b.ProgramKeys = {"vrelwin", "boedix"};
  b.Records = {{false, "Overledene", "personalia", "T1", "q", "p", {"", "Overledene"}},
               {true, "Legaat", "", "T2", "", "", {"x"}}};
  schrijf("twee.brq", b.Bytes());
  // The integers differ in the width they need: 0x123456 takes more than 16 bits, -300 more than
  // 8, while 1 and 0 fit in one byte.
  schrijf("soorten.brq", brq::Tekst("BRQ2") + brq::WideTekst(u"2021") + brq::Geheel64(44197) +
                             brq::Utf8Tekst("ERF2021") + brq::LangeTekst("Naam") + brq::Tekst("") +
                             brq::Tekst("") + brq::Tekst("") + brq::Tekst("") + brq::Tekst("") +
                             brq::Geheel(0x123456) + brq::Geheel(-300) + brq::Geheel(1) + brq::Geheel(0) +
                             brq::Geheel(0));
  return 0;
}
