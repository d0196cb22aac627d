#include "print/output/qt/canvas.h"

#include <QFontMetricsF>

#include "platform/qt/qtcodec.h"

QColor NaarQColor(TColor kleur) { return QColor(RoodVan(kleur), GroenVan(kleur), BlauwVan(kleur)); }

void TCanvas::ZetPainter(QPainter* painter) {
  painter_ = painter;
  maten_.reset();
  ascent_.reset();
  breedtes_.clear();
  breedtesNu_ = nullptr;
  fontOpPainter_ = false;
  tekstPenOpPainter_ = false;
  if (painter_) painter_->setBackgroundMode(Qt::TransparentMode);
}

void TCanvas::ZetFont(const QFont& font) {
  if (font == font_ && fontOpPainter_) return;
  font_ = font;
  maten_.reset();
  ascent_.reset();
  breedtesNu_ = nullptr;
  fontOpPainter_ = false;
  if (painter_) {
    painter_->setFont(font_);
    fontOpPainter_ = true;
  }
}

const QFontMetricsF& TCanvas::Maten() const {
  if (!maten_) maten_.emplace(font_, painter_ ? painter_->device() : nullptr);
  return *maten_;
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
    tekstPenOpPainter_ = false;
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
  if (!fontOpPainter_) {
    painter_->setFont(font_);
    fontOpPainter_ = true;
  }
  if (!tekstPenOpPainter_ || tekstPenKleur_ != FontKleur) {
    painter_->setPen(NaarQColor(FontKleur));
    tekstPenOpPainter_ = true;
    tekstPenKleur_ = FontKleur;
  }
  if (!ascent_) ascent_ = Maten().ascent();
  painter_->drawText(QPointF(x, y + *ascent_), platform::qt::toQString(tekst));
}

TCanvas::TBreedtes& TCanvas::Breedtes() const {
  if (breedtesNu_) return *breedtesNu_;
  for (auto& [font, breedtes] : breedtes_)
    if (font == font_) return *(breedtesNu_ = &breedtes);
  breedtes_.emplace_back(font_, TBreedtes{});
  return *(breedtesNu_ = &breedtes_.back().second);
}

double TCanvas::TextWidth(const std::string& tekst) const {
  if (tekst.empty()) return 0.0;
  TBreedtes& breedtes = Breedtes();
  const auto it = breedtes.find(tekst);
  if (it != breedtes.end()) return it->second;
  const double b = Maten().horizontalAdvance(platform::qt::toQString(tekst));
  if (breedtes.size() < 100000) breedtes.emplace(tekst, b);
  return b;
}

void TCanvas::FillWit(int breedte, int hoogte) {
  if (painter_) painter_->fillRect(QRect(0, 0, breedte, hoogte), Qt::white);
}
