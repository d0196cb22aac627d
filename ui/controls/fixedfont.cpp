/*
 * Builds a fixed-pitch font in the point size of the given font.
 */
#include "ui/controls/fixedfont.h"

QFont VasteBreedteFont(const QFont& basis) {
  QFont vast(QStringLiteral("Courier New"));
  vast.setStyleHint(QFont::TypeWriter);
  vast.setFixedPitch(true);
  // A font sized in pixels reports -1, which leaves the default size.
  if (basis.pointSizeF() > 0) vast.setPointSizeF(basis.pointSizeF());
  return vast;
}
