/*
 * Draws text, lines and filled rectangles through a borrowed QPainter and measures text, keeping
 * results that come back from page to page. ZetPainter attaches the painter and drops what was
 * measured before; ZetFont picks the font for the texts that follow. Two flags tell whether the
 * painter still holds that font and the text pen, so setting either on the painter directly would
 * put them out of step. Widths and shaped glyphs share one store per font. Without a painter
 * nothing is drawn, but texts can still be measured.
 */
#include "print/output/qt/canvas.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include "foundation/gui/screen.h"
#include "platform/qt/qtcodec.h"

using wtAlgAll::NaarQColor;

// Metrics, widths and glyphs depend on the device, so they all go. geheugenNu_ points into
// geheugen_ and has to be cleared with it.
void TCanvas::ZetPainter(QPainter* painter) {
  painter_ = painter;
  maten_.reset();
  ascent_.reset();
  geheugen_.clear();
  geheugenNu_ = nullptr;
  fontOpPainter_ = false;
  tekstPenOpPainter_ = false;
  if (painter_) painter_->setBackgroundMode(Qt::TransparentMode);
}

void TCanvas::ZetFont(const QFont& font) {
  // An equal font is skipped only when this painter already holds it; after ZetPainter the same
  // font is set again.
  if (font == font_ && fontOpPainter_) return;
  font_ = font;
  maten_.reset();
  ascent_.reset();
  geheugenNu_ = nullptr;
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
    // The painter now holds the line's pen, so the next TextOut must set its own.
    tekstPenOpPainter_ = false;
    painter_->drawLine(PenX, PenY, x, y);
  }
  // The position moves even without a painter.
  PenX = x;
  PenY = y;
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
  if (!painter_ || x2 < x1 || y2 < y1) return;
  // Both ends count: x1 = 10 and x2 = 12 give a width of 3.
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
  // drawText and drawGlyphRun place text by its baseline, so the ascent is added to the top y.
  if (!ascent_) ascent_ = Maten().ascent();
  const QPointF basis(x, y + *ascent_);
  // The same amounts and labels come back on every page: for a PDF file
  // each is shaped once per font and its glyphs drawn where drawText would
  // draw them (the file is the same, byte for byte). A line under or
  // through the text is drawn by drawText itself, from the text's own
  // width, and so is a text that ends in a blank (a line leaves out its
  // trailing blanks).
  if (!VormEenmaal || font_.underline() || font_.strikeOut() || font_.overline() || tekst.back() == ' ') {
    painter_->drawText(basis, platform::qt::toQString(tekst));
    return;
  }
  for (const QGlyphRun& run : Gevormd(tekst)) painter_->drawGlyphRun(basis, run);
}

TCanvas::TFontGeheugen& TCanvas::Geheugen() const {
  if (geheugenNu_) return *geheugenNu_;
  // The stores sit behind unique_ptr, so geheugenNu_ stays valid when the vector grows.
  for (auto& g : geheugen_)
    if (g->Font == font_) return *(geheugenNu_ = g.get());
  geheugen_.push_back(std::make_unique<TFontGeheugen>());
  geheugen_.back()->Font = font_;
  return *(geheugenNu_ = geheugen_.back().get());
}

const QList<QGlyphRun>& TCanvas::Gevormd(const std::string& tekst) const {
  TGevormd& gevormd = Geheugen().Gevormd;
  const auto it = gevormd.find(tekst);
  if (it != gevormd.end()) return it->second;
  QTextLayout layout(platform::qt::toQString(tekst), font_, painter_ ? painter_->device() : nullptr);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine regel = layout.createLine();
  // Wide enough to keep the whole text on one line, so the first line holds it all.
  regel.setLineWidth(1.0e9);
  layout.endLayout();
  QList<QGlyphRun> runs = regel.glyphRuns();
  const qreal basis = regel.ascent();
  for (QGlyphRun& run : runs) {
    QList<QPointF> plaatsen = run.positions();
    // From the line's top to its baseline: with an ascent of 12, y = 12 becomes 0.
    for (QPointF& p : plaatsen) p.ry() -= basis;
    run.setPositions(plaatsen);
  }
  // Emptying the store ends references handed out earlier, so a caller uses the result before
  // asking for another text.
  if (gevormd.size() >= 100000) gevormd.clear();
  return gevormd.emplace(tekst, std::move(runs)).first->second;
}

double TCanvas::TextWidth(const std::string& tekst) const {
  if (tekst.empty()) return 0.0;
  TBreedtes& breedtes = Geheugen().Breedtes;
  const auto it = breedtes.find(tekst);
  if (it != breedtes.end()) return it->second;
  const double b = Maten().horizontalAdvance(platform::qt::toQString(tekst));
  // A full store takes no new widths; they are then measured on each call.
  if (breedtes.size() < 100000) breedtes.emplace(tekst, b);
  return b;
}

void TCanvas::FillWit(int breedte, int hoogte) {
  if (painter_) painter_->fillRect(QRect(0, 0, breedte, hoogte), Qt::white);
}
