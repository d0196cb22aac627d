// Feeds arbitrary bytes as the print settings file through its file-level
// read: the settings read or the program's own error, never a crash; the
// read settings apply to the print layer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/zylfouten.h"
#include "fuzz/fuzz_bestanden.h"
#include "print/output/printerinstellingen.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool klaar = [] {
    PrinterMap = Map();
    PrinterBestandsnaam = "Boedix2021.prs";
    return true;
  }();
  (void)klaar;
  Schrijf(Map() + "Boedix2021.prs", data, size);
  ZetStandaardPrinterInstellingen();
  try {
    LeesPrinterBestand();
    PasPrinterInstellingenToe();
  } catch (const EZylFouten&) {
  }
  return 0;
}
