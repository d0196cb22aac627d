// Feeds arbitrary bytes to the return file's file-level read, the way the
// program opens a return: the file on disk, read whole into the open
// return. The first byte chooses the layout (bit 0: last year's "E20A"
// instead of this year's "E21A") and, with bit 1, a file one byte longer
// than the largest return (its end a hole, as cheap to make as to refuse);
// the rest is the file with its zero runs packed (fuzz_bestanden.h). Files
// stay below twice an empty return: fuzz_returnfile parses larger ones from
// memory, at a fraction of the cost of writing and reading them. A damaged
// file gives the program's own error and leaves the open return as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/zylfouten.h"
#include "fuzz/fuzz_bestanden.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool vorigJaar = data[0] & 1;
  const bool teGroot = data[0] & 2;
  const std::size_t max = returndata::MaxAangiftebestandGrootte(vorigJaar);
  const std::string_view bytes = fuzzhulp::Uitgepakt(data + 1, size - 1, 2 * returndata::kLegeE21AGrootte);
  const std::string naam = Map() + "aangifte";
  const std::string pad = naam + (vorigJaar ? ".E20A" : ".E21A");
  Schrijf(pad, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (teGroot && ::truncate(pad.c_str(), static_cast<off_t>(max + 1)) != 0) std::abort();
  returndata::ConversieVorigJaar = vorigJaar;
  int status = -1;
  try {
    if (!returndata::LeesAangiftebestand(naam, "", status)) std::abort();  // the file is there
  } catch (const EZylFouten&) {
  }
  returndata::ConversieVorigJaar = false;
  return 0;
}
