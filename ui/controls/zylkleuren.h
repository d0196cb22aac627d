#pragma once
// The colour of the program's coloured panel areas, which check boxes and
// radio groups standing on such an area take instead of their parent's
// colour. Set by the form framework's colour scheme.
#include "foundation/tcolor.h"

namespace ZylControls {
inline TColor ZylVlakKleur = 0xE0E0E0;
// The colour scheme's control colour (white unless a scheme changes it); the
// check list picks its highlight from it.
inline TColor ZylControlKleur = 0xFFFFFF;
}  // namespace ZylControls
