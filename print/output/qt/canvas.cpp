#include "print/output/qt/canvas.h"

#include <QFontMetricsF>

#include "platform/qt/qtcodec.h"

QColor NaarQColor(TColor kleur) { return QColor(RoodVan(kleur), GroenVan(kleur), BlauwVan(kleur)); }

void TCanvas::ZetFont(const QFont& font) {
  font_ = font;
  if (painter_) painter_->setFont(font_);
}

void TCanvas::ZetPen(TColor kleur, int breedte) {
  pen_ = kleur;
  penBreedte_ = breedte < 1 ? 1 : breedte;
}

void TCanvas::LineTo(int x, int y) {
  if (painter_) {
    QPen pen(NaarQColor(pen_));
    pen.setWidth(penBreedte_);
    pen.setCapStyle(Qt::FlatCap);
    painter_->setPen(pen);
    painter_->drawLine(PenX, PenY, x, y);
  }
  PenX = x;
  PenY = y;
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
  if (!painter_ || x2 < x1 || y2 < y1) return;
  painter_->fillRect(QRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1), NaarQColor(brush_));
}

void TCanvas::TextOut(int x, int y, const std::string& tekst) {
  if (!painter_ || tekst.empty()) return;
  painter_->setFont(font_);
  painter_->setPen(NaarQColor(FontKleur));
  painter_->setBackgroundMode(Qt::TransparentMode);
  const QFontMetricsF m(font_, painter_->device());
  painter_->drawText(QPointF(x, y + m.ascent()), platform::qt::toQString(tekst));
}

double TCanvas::TextWidth(const std::string& tekst) const {
  if (tekst.empty()) return 0.0;
  const QFontMetricsF m(font_, painter_ ? painter_->device() : nullptr);
  return m.horizontalAdvance(platform::qt::toQString(tekst));
}

void TCanvas::FillWit(int breedte, int hoogte) {
  if (painter_) painter_->fillRect(QRect(0, 0, breedte, hoogte), Qt::white);
}
