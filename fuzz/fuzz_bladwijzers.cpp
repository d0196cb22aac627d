// Feeds arbitrary bytes to the reader of the two bookmark files. The input
// holds both files, the tree first, split at the first "\n--\n". What reads
// must write back to files that read to the same nodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_bestanden.h"
#include "ui/screens/tools/bladwijzers/bladwijzerbestanden.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

namespace {
void schrijfTekst(const std::string& pad, std::string_view t) {
  Schrijf(pad, reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view alles(reinterpret_cast<const char*>(data), size);
  const auto grens = alles.find("\n--\n");
  const std::string_view boom = grens == std::string_view::npos ? alles : alles.substr(0, grens);
  const std::string_view gegevens =
      grens == std::string_view::npos ? std::string_view() : alles.substr(grens + 4);
  TBladwijzerBestanden b{Map() + "bw_1.blz", Map() + "bw_2.blz"};
  schrijfTekst(b.Boom, boom);
  schrijfTekst(b.Data, gegevens);
  std::vector<TBladwijzerKnoop> knopen;
  if (LeesBladwijzers(b, knopen) != TBladwijzerLaden::Geladen) {
    if (!knopen.empty()) std::abort();
    return 0;
  }
  int vorige = -1;
  for (const auto& k : knopen) {
    if (k.Diepte < 0 || k.Diepte > vorige + 1) std::abort();
    vorige = k.Diepte;
  }
  // Written and read again: the same files.
  const std::string boom1 = BoomBytes(knopen), data1 = DataBytes(knopen);
  schrijfTekst(b.Boom, boom1);
  schrijfTekst(b.Data, data1);
  std::vector<TBladwijzerKnoop> opnieuw;
  if (LeesBladwijzers(b, opnieuw) != TBladwijzerLaden::Geladen) std::abort();
  if (BoomBytes(opnieuw) != boom1 || DataBytes(opnieuw) != data1) std::abort();
  return 0;
}
