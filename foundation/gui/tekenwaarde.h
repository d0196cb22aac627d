#pragma once
// Drawing a display text into a cell rectangle: numbers right-aligned with
// the currency text at the left edge, other texts at the left.
#include <QRect>
#include <string>

#include "foundation/valuekinds.h"

class QPainter;

namespace wtAlgAll {

// Draws with the painter's font and pen; (dx, dy) is the margin from the
// left/right and the top edge. A number is clipped to the rectangle.
void TekenWaarde(const std::string& tekst, const QRect& rect, QPainter& canvas, int dx, int dy,
                 TvalType soort, TValutaDisp valutaDisp, const std::string& valutaStr);

}  // namespace wtAlgAll
