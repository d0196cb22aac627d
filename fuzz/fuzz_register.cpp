// Feeds arbitrary bytes to the registry file ("Register.ini"): the keys, the
// sub-keys and the values of every section must read without a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/registry.h"
#include "fuzz/fuzz_bestanden.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

// Queries four fixed keys under both roots, then feeds the sub-key names found there back in as
// paths, so lookups also run on names taken from the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string pad = Map() + "Register.ini";
  Schrijf(pad, data, size);
  const wtRegister::TRegistry reg(pad);
  const char* const wortels[] = {wtRegister::HKEY_CURRENT_USER, wtRegister::HKEY_LOCAL_MACHINE};
  for (const char* wortel : wortels) {
    for (const char* sleutel : {"", "Software", "\\Software\\Morvane\\", "Software\\Morvane\\NfoPath\\NET_ERF2021"}) {
      (void)reg.KeyExists(wortel, sleutel);
      (void)reg.HasSubKeys(wortel, sleutel);
      int n = 0;
      for (const std::string& sub : reg.GetKeyNames(wortel, sleutel)) {
        // The empty key gives a leading backslash ("A" becomes "\A"); the third key, itself ending
        // in one, gives two in a row.
        const std::string pad2 = std::string(sleutel) + "\\" + sub;
        std::string w;
        (void)reg.ReadString(wortel, pad2, "", w);
        (void)reg.ReadString(wortel, pad2, "Path");
        (void)reg.GetKeyNames(wortel, pad2);
        // Stops after the 51st sub-key's reads, which bounds the work per root and key.
        if (++n > 50) break;
      }
      (void)reg.ReadString(wortel, sleutel, "@");
    }
  }
  return 0;
}
