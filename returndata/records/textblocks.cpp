/*
 * Derives one filled flag per free-text block from its 18 lines; a query reads only the flag, so
 * marking must run again after a text changes.
 */
#include "returndata/records/textblocks.h"

#include "returndata/records/returndata.h"

namespace returndata {

std::array<bool, 6> GevuldeTekstblokken{};

namespace {
constexpr int kBlokken = 6;
constexpr int kRegels = 18;
}  // namespace

bool TekstblokGevuld(int blok) {
  if (blok < 1 || blok > kBlokken) rangeError("free-text block", blok);
  return GevuldeTekstblokken[static_cast<std::size_t>(blok - 1)];
}

void MarkeerGevuldeTekstblokken(const ReturnData& rd) {
  for (int b = 1; b <= kBlokken; ++b) {
    bool gevuld = false;
    // One non-empty line is enough, so the scan of a block stops there.
    for (int r = 1; r <= kRegels && !gevuld; ++r) gevuld = !rd.AangifteTekstRegels.get(b, r).empty();
    GevuldeTekstblokken[static_cast<std::size_t>(b - 1)] = gevuld;
  }
}

void MarkeerGevuldeTekstblokken() { MarkeerGevuldeTekstblokken(aangifte()); }

}  // namespace returndata
