// Feeds arbitrary bytes as a stored reference-work document: reading it
// back gives the document or false with nothing, never a crash; what reads
// stores again to a form that reads to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_bestanden.h"
#include "ui/screens/reference/zylscrambler.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string pad = Map() + "document.pdf.zyl";
  Schrijf(pad, data, size);
  std::string doc;
  const bool goed = TZylScrambler::ReadFile(pad, doc);
  std::string uitGeheugen;
  const bool goed2 =
      TZylScrambler::Ontcijfer(std::string(reinterpret_cast<const char*>(data), size), uitGeheugen);
  if (goed != goed2 || doc != uitGeheugen) std::abort();
  if (!goed) {
    if (!doc.empty()) std::abort();
    return 0;
  }
  std::string terug;
  if (!TZylScrambler::Ontcijfer(TZylScrambler::Vercijfer(doc, 4096, 37), terug) || terug != doc)
    std::abort();
  return 0;
}
