// Feeds arbitrary bytes to the rich-text reader. A text it reads must be
// written by the model's writer and read back to the same model; anything
// else must be refused with ERtfFout, never with another error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "print/output/rtflezer.h"
#include "print/output/rtfschrijver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view tekst(reinterpret_cast<const char*>(data), size);
  TRtfDocument model;
  try {
    model = LeesRtf(tekst);
  } catch (const ERtfFout&) {
    return 0;
  }
  TRtfDocument terug;
  try {
    terug = LeesRtf(SchrijfRtf(model));
  } catch (const ERtfFout&) {
    std::abort();
  }
  if (!(terug == model)) std::abort();
  return 0;
}
