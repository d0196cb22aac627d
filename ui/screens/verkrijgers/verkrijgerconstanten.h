#pragma once
// The acquirer dialog's constant cells: a one-character and a
// two-character blank text and a zero, bound to the read-only columns that
// have no data of their own (the fourth column of the legacy grid, the
// latency column of the business grids), so those cells always show blanks
// or 0.
#include <cstdint>

#include "ui/controls/variabele.h"

namespace verkrijgers {

wtAlg32::TKorteTekst<1>& EenSpatie();
wtAlg32::TKorteTekst<2>& TweeSpaties();
std::int32_t& Nul();

}  // namespace verkrijgers
