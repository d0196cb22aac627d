#pragma once
// Everything the return holds in memory, taken at once: the blocks, the
// acquirer records, the specificatieregels with their count, the current
// line and entries and what the recalculation keeps beside them. ZetTerug
// gives the return exactly these bytes back: a store that is not kept
// leaves the return as it was before it, whatever the computation it ran
// wrote meanwhile.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"

namespace returndata {

class AangifteStand {
 public:
  explicit AangifteStand(ReturnData& rd);
  // Throws std::logic_error, writing nothing, when the acquirer records or
  // the lines were made or freed since the stand was taken.
  void ZetTerug(ReturnData& rd) const;
  bool operator==(const AangifteStand&) const = default;

  // Every byte area of the return in memory, stored or not, in one fixed
  // order (the mark text, a string, aside).
  static std::vector<std::span<std::uint8_t>> Gebieden(ReturnData& rd);

 private:
  std::vector<std::uint8_t> bytes_;
  std::string weigeringsLetter_;
};

}  // namespace returndata
