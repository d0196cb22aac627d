// Feeds arbitrary bytes to the readers of the return file. The first byte's
// lowest bit chooses the layout (this year's "E21A" or last year's "E20A"),
// the rest is the file with its zero runs packed (fuzz_bestanden.h). A
// damaged file must give the program's own error, nothing else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/zylfouten.h"
#include "fuzz/fuzz_bestanden.h"
#include "returndata/records/returnfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<returndata::ReturnData> doel = returndata::ReturnData::create();
  if (size < 1) return 0;
  const bool vorigJaar = data[0] & 1;
  const std::string_view bytes =
      fuzzhulp::Uitgepakt(data + 1, size - 1, returndata::MaxAangiftebestandGrootte(vorigJaar));
  try {
    returndata::AangifteUitBytes(bytes, vorigJaar, *doel);
  } catch (const EZylFouten&) {
  }
  return 0;
}
