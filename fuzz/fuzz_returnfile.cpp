// Feeds arbitrary bytes to the readers of the return file, in both layouts.
// A damaged file must give the program's own error, nothing else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/zylfouten.h"
#include "returndata/records/returnfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<returndata::ReturnData> doel = returndata::ReturnData::create();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (bool vorigJaar : {false, true}) {
    try {
      returndata::AangifteUitBytes(bytes, vorigJaar, *doel);
    } catch (const EZylFouten&) {
    }
  }
  return 0;
}
