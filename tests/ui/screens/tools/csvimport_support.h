#pragma once
// Helpers of the CSV import tests: a preview from a text, a fresh return
// and a byte image of everything an import could write.
#include <cstring>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/screens/tools/csv/csvtekst.h"
#include "ui/screens/tools/csv/csvvoorbeeld.h"

namespace csvtest {

inline csvimport::TVoorbeeld Voorbeeld(const std::string& utf8, const std::vector<std::string>& bekend,
                                       char sep = ';') {
  return csvimport::LeesInLijst(csvimport::Regels(utf8), sep, bekend, {}).voorbeeld;
}

inline returndata::ReturnData& LegeAangifte() {
  returndata::ReturnData& rd = returndata::aangifte();
  returndata::WisAangifte();
  returndata::WisSpecificatieregels();
  return rd;
}

// Every block, every acquirer record, every line and the line count.
inline std::vector<std::uint8_t> Beeld(const returndata::ReturnData& rd) {
  std::vector<std::uint8_t> b;
  for (const auto& blok : rd.Sectie9Blokken()) b.insert(b.end(), blok.data, blok.data + blok.size);
  for (int g = 0; g < 2; ++g)
    for (int n = 0; n < 200; ++n) {
      const auto r = rd.Verkrijger(g, n);
      b.insert(b.end(), r.data(), r.data() + r.size());
    }
  for (int n = 1; n <= 1000; ++n) {
    const auto r = rd.SpecificatieRegels.regel(n);
    b.insert(b.end(), r.data(), r.data() + r.size());
  }
  const auto* p = reinterpret_cast<const std::uint8_t*>(&rd.AantalSpecificatieregels);
  b.insert(b.end(), p, p + sizeof rd.AantalSpecificatieregels);
  return b;
}

}  // namespace csvtest
