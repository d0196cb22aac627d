#pragma once
// The colour of the program's coloured panel areas, which check boxes and
// radio groups standing on such an area take instead of their parent's
// colour. Set by the form framework's colour scheme.
#include "foundation/tcolor.h"

namespace ZylControls {
inline TColor ZylVlakKleur = 0xE0E0E0;
}  // namespace ZylControls
