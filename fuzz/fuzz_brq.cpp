// Feeds arbitrary bytes to the reference-work link-file reader: it must
// never crash or read past the bytes; a file that does not read leaves no
// records, one that reads has every record's owner set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/screens/reference/core/linkfile.h"
#include "ui/screens/reference/core/topiclist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TBRQInfo t;
  const bool goed = t.ReadLinkBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!goed) {
    if (!t.Records.empty() || !t.ProgramKeys.empty()) std::abort();
    return 0;
  }
  for (std::size_t i = 0; i < t.Records.size(); ++i)
    if (t.Records[i]->Titelinfo != &t || t.Records[i]->Index != static_cast<int>(i)) std::abort();
  const std::vector<const TBRQInfo*> titels{&t};
  const std::string sleutel = t.ProgramKeys.empty() ? std::string("boedix") : t.ProgramKeys.front();
  VulLijst(titels, sleutel, "*", true, 8);
  return 0;
}
