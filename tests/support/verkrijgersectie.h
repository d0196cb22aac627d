#pragma once
// The acquirer section of the bytes of a return file ("E21A"): where it
// starts, which records it holds, and the same file with every acquirer
// slot written, as files were written before records holding nothing but
// what the recalculation computes were left out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "returndata/records/returndata.h"

namespace verkrijgersectie {

inline constexpr std::size_t kRecord = 13330;

// The offset of the acquirer section: after the texts, text lines and
// choices (a length byte, then the length and the characters again when
// not empty) and the four fixed blocks before it.
inline std::size_t Begin(const std::string& b) {
  std::size_t p = 0;
  for (int i = 0; i < 150 + 108 + 80; ++i) {
    const auto len = static_cast<std::uint8_t>(b.at(p));
    p += len ? 2u + len : 1u;
  }
  return p + 604 + 1600 + 2010 + 61400;
}

// The (list, number) of every record of the section, in file order; the
// section ends with list 1, number 199.
inline std::vector<std::pair<int, int>> Records(const std::string& b) {
  std::vector<std::pair<int, int>> v;
  for (std::size_t p = Begin(b); p + kRecord <= b.size(); p += kRecord) {
    v.emplace_back(static_cast<std::uint8_t>(b[p]), static_cast<std::uint8_t>(b[p + 1]));
    if (v.back() == std::pair<int, int>{1, 199}) break;
  }
  return v;
}

// The bytes b (written from rd) with every slot of rd in the acquirer
// section: for n = 1 to 198 list 0 and list 1, then [0][199] and [1][199].
inline std::string MetAlleSlots(const std::string& b, returndata::ReturnData& rd) {
  const std::size_t begin = Begin(b);
  const std::size_t eind = begin + Records(b).size() * kRecord;
  std::string uit = b.substr(0, begin);
  auto schrijf = [&](int g, int n) {
    returndata::ConstRecordView r = rd.Verkrijger(g, n);
    uit.push_back(static_cast<char>(g));
    uit.push_back(static_cast<char>(n));
    uit.append(reinterpret_cast<const char*>(r.data()) + 2, kRecord - 2);
  };
  for (int n = 1; n <= 199; ++n)
    for (int g = 0; g <= 1; ++g) schrijf(g, n);
  uit.append(b, eind, std::string::npos);
  return uit;
}

}  // namespace verkrijgersectie
