// Feeds arbitrary bytes to the reader of the office data file through its
// file-level read: the fields must come out within their widths or the read
// must fail, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_bestanden.h"
#include "returndata/records/office.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;
using namespace returndata;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool klaar = [] {
    KantoorOpslaggebied = Map() + "kantoor";
    std::filesystem::create_directories(KantoorOpslaggebied);
    return true;
  }();
  (void)klaar;
  Schrijf(Map() + "kantoor/Kant2021", data, size);
  if (LeesKantoor()) {
    if (KantoorGegevens.Naam1.size() > kKantoorVeldLengte) std::abort();
    std::string r1, r2;
    KantoorAdresregel(r1);
    KantoorPostadresregel(r2);
    (void)BeconnummerOk(KantoorGegevens.Beconnummer);
  }
  return 0;
}
