// Feeds arbitrary bytes to the return file's file-level read, the way the
// program opens a return: the file on disk, read whole into the open
// return, in both layouts. A damaged file gives the program's own error and
// leaves the open return as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/zylfouten.h"
#include "fuzz/fuzz_bestanden.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string naam = Map() + "aangifte";
  Schrijf(naam + ".E21A", data, size);
  ::unlink((naam + ".E20A").c_str());
  if (::link((naam + ".E21A").c_str(), (naam + ".E20A").c_str()) != 0) std::abort();
  for (bool vorigJaar : {false, true}) {
    returndata::ConversieVorigJaar = vorigJaar;
    int status = -1;
    try {
      if (!returndata::LeesAangiftebestand(naam, "", status)) std::abort();  // the file is there
    } catch (const EZylFouten&) {
    }
  }
  returndata::ConversieVorigJaar = false;
  return 0;
}
