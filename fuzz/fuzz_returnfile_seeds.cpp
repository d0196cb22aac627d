// Writes sound return files into the folder given as the argument, as the
// return-file targets take them (the layout byte, then the file with its
// zero runs packed): an empty return, a filled one, and an empty file of the
// previous layout.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz/fuzz_bestanden.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/rubrics.h"

using namespace returndata;

namespace {
void schrijf(const std::string& pad, const std::string& b) {
  const char laag = pad.size() >= 4 && pad.compare(pad.size() - 4, 4, "E20A") == 0 ? 1 : 0;
  std::ofstream f(pad, std::ios::binary);
  f << laag << fuzzhulp::Ingepakt(b);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "gebruik: %s map\n", argv[0]);
    return 2;
  }
  const std::string map = argv[1];
  auto d = ReturnData::create();
  schrijf(map + "/leeg.E21A", AangifteNaarBytes(*d));

  d->AangifteTeksten.set(1, "10102021");
  d->AangifteTekstRegels.set(2, 3, "regel");
  d->AangifteKeuzes.set(5, "j");
  d->AangifteBedragen.set(3, 2.5L);
  d->Verkrijger(0, 1).set(TVerkrijgerRec::Naam, "Jan");
  d->Verkrijger(1, 1).set(TVerkrijgerRec::Naam, "Partner");
  for (int i = 1; i <= 3; ++i) {
    d->SpecificatieRegels.regel(i).set(TSpecRegelRec::InGebruik, 1);
    d->SpecificatieRegels.regel(i).set(TSpecRegelRec::Rubriekcode, "340.00");
  }
  d->AantalSpecificatieregels = 4;
  schrijf(map + "/gevuld.E21A", AangifteNaarBytes(*d));

  // The previous layout: empty texts, the stop number, two acquirer records.
  std::string oud(338, '\0');
  std::string totalen(604, '\0');
  std::string tellers(1600, '\0');
  const std::int32_t stop = 199;
  std::memcpy(tellers.data() + 4 * 189, &stop, 4);
  oud += totalen + tellers + std::string(2010, '\0') + std::string(64440, '\0');
  std::string rec(kE20AVerkrijgerGrootte, '\0');
  rec[1] = static_cast<char>(199);
  oud += rec;
  rec[0] = 1;
  oud += rec;
  oud += std::string(kLegeE20AGrootte - oud.size(), '\0');
  schrijf(map + "/leeg.E20A", oud);
  return 0;
}
