/*
 * Prints a window image in two steps, a fitting factor and then the drawing with it, and forwards
 * control styling to one replaceable callback.
 */
#include "ui/framework/forms/screenprint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "foundation/zylfouten.h"

namespace ZylForms {

namespace {
Opmaker& opmaker() {
  static Opmaker o;
  return o;
}
}  // namespace

double SchaalNaarPagina(double pw, double ph, double iw, double ih, double p) {
  // A 1000 x 2000 page and a 500 x 500 image with p = 100 give min(1.6, 3.2) = 1.6; p = 25 halves
  // that to 0.8, as the root makes p a percentage of area.
  return std::min(pw * 0.8 / iw, ph * 0.8 / ih) * std::sqrt(p / 100.0);
}

QRect DrukBitmap(QPainter& painter, const QImage& beeld, int x, int y, double factor) {
  if (!painter.isActive() || beeld.isNull() || !std::isfinite(factor))
    throw EZylFouten("Fout bij Afdrukken");
  // Halves to even, as the default rounding mode does.
  const int w = static_cast<int>(std::nearbyint(beeld.width() * factor));
  const int h = static_cast<int>(std::nearbyint(beeld.height() * factor));
  if (w <= 0 || h <= 0) throw EZylFouten("Fout bij Afdrukken");
  const QRect doel(x, y, w, h);
  painter.drawImage(doel, beeld, beeld.rect());
  return doel;
}

void ZetOpmaak(QWidget* parent, int grootte, const std::string& naam) {
  // Calling an empty std::function would throw, so without an installed callback this does
  // nothing.
  if (parent && opmaker()) opmaker()(parent, grootte, naam);
}

void ZetOpmaker(Opmaker o) { opmaker() = std::move(o); }

}  // namespace ZylForms
