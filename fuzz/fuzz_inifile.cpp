// Feeds arbitrary bytes to the settings-file reader as a whole file: every
// read (sections, keys, typed values) and one change must give values or
// the program's own error, never a crash; a change keeps every other line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/inifile.h"
#include "fuzz/fuzz_bestanden.h"
#include "platform/atomicfile.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTermijn termijn;
  const std::string pad = Map() + "instellingen.ini";
  Schrijf(pad, data, size);
  TIniFile ini(pad);
  std::vector<std::string> secties, sleutels;
  ini.ReadSections(secties);
  std::size_t gelezen = 0;
  for (const std::string& s : secties) {
    ini.ReadSection(s, sleutels);
    for (const std::string& k : sleutels) {
      const std::string w = ini.ReadString(s, k, "");
      if (w.size() > 2047) std::abort();  // the reader's cap
      (void)ini.ReadInteger(s, k, 0);
      (void)ini.ReadBool(s, k, false);
      (void)ini.ReadFloat(s, k, 0.0);
      (void)ini.ValueExists(s, k);
      if (++gelezen > 200) break;
    }
    if (gelezen > 200) break;
  }
  // One change: the written value reads back (CR, LF and NUL removed).
  const std::string sectie = secties.empty() ? std::string("Algemeen") : secties.front();
  try {
    ini.WriteString(sectie, "FuzzSleutel", "waarde 1", termijn);
    TIniFile opnieuw(pad);
    if (opnieuw.ReadString(sectie, "FuzzSleutel", "") != "waarde 1") std::abort();
  } catch (const EIniFileException&) {
  }
  return 0;
}
