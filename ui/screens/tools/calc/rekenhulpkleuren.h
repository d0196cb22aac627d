#pragma once
// What the calculators share when shown: the colours of the main window's
// colour-scheme letter. (The return's changed flag is kept as it was by
// TGewijzigdBewaarder, foundation/valuekinds.h, so that working with a
// calculator never marks the return as changed.)
#include <optional>

#include "foundation/tcolor.h"

struct TRekenhulpKleuren {
  bool systeem = false;  // "S": the system window and desktop colours
  TColor dialoog = 0;
  TColor knoppenpaneel = 0;
};

// The colours of a scheme letter; none for a letter without an entry (the
// dialog keeps its design colours).
std::optional<TRekenhulpKleuren> RekenhulpKleuren(char letter);

