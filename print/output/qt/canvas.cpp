#include "print/output/qt/canvas.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include "platform/qt/qtcodec.h"

QColor NaarQColor(TColor kleur) { return QColor(RoodVan(kleur), GroenVan(kleur), BlauwVan(kleur)); }

int TGlyfOpname::FontNummer(const QRawFont& font) {
  for (std::size_t i = Fonts.size(); i-- > 0;)
    if (Fonts[i] == font) return static_cast<int>(i);
  Fonts.push_back(font);
  return static_cast<int>(Fonts.size() - 1);
}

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
  if (painter_ && !Opname) {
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
  if (!painter_ || Opname || x2 < x1 || y2 < y1) return;
  painter_->fillRect(QRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1), NaarQColor(brush_));
}

void TCanvas::TextOut(int x, int y, const std::string& tekst) {
  if (!painter_ || tekst.empty()) return;
  const bool zelfVormen =
      !VormEenmaal || font_.underline() || font_.strikeOut() || font_.overline() || tekst.back() == ' ';
  if (Opname) {
    // A line under, over or through a text does not change its glyphs; a
    // text that ends in a blank draws the blank too, which a shaped line
    // leaves out.
    if (!VormEenmaal || tekst.back() == ' ') {
      Opname->Onzeker = true;
      return;
    }
    // Each text once: the glyphs of a text seen before are in already. The
    // shaped texts are not kept, as they are for drawing.
    if (!Geheugen().Opgenomen.insert(tekst).second) return;
    for (const QGlyphRun& run : Vorm(tekst)) {
      const int font = Opname->FontNummer(run.rawFont());
      for (const quint32 glyf : run.glyphIndexes()) Opname->Glyfen.emplace_back(font, glyf);
    }
    return;
  }
  ++Teksten;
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
  const QPointF basis(x, y + *ascent_);
  // The same amounts and labels come back on every page: for a PDF file
  // each is shaped once per font and its glyphs drawn where drawText would
  // draw them (the file is the same, byte for byte). A line under or
  // through the text is drawn by drawText itself, from the text's own
  // width, and so is a text that ends in a blank (a line leaves out its
  // trailing blanks).
  if (zelfVormen) {
    painter_->drawText(basis, platform::qt::toQString(tekst));
    return;
  }
  for (const QGlyphRun& run : Gevormd(tekst)) painter_->drawGlyphRun(basis, run);
}

TCanvas::TFontGeheugen& TCanvas::Geheugen() const {
  if (geheugenNu_) return *geheugenNu_;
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
  QList<QGlyphRun> runs = Vorm(tekst);
  if (gevormd.size() >= 100000) gevormd.clear();
  return gevormd.emplace(tekst, std::move(runs)).first->second;
}

QList<QGlyphRun> TCanvas::Vorm(const std::string& tekst) const {
  QTextLayout layout(platform::qt::toQString(tekst), font_, painter_ ? painter_->device() : nullptr);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine regel = layout.createLine();
  regel.setLineWidth(1.0e9);
  layout.endLayout();
  QList<QGlyphRun> runs = regel.glyphRuns();
  const qreal basis = regel.ascent();
  for (QGlyphRun& run : runs) {
    QList<QPointF> plaatsen = run.positions();
    for (QPointF& p : plaatsen) p.ry() -= basis;
    run.setPositions(plaatsen);
  }
  return runs;
}

double TCanvas::TextWidth(const std::string& tekst) const {
  if (tekst.empty()) return 0.0;
  TBreedtes& breedtes = Geheugen().Breedtes;
  const auto it = breedtes.find(tekst);
  if (it != breedtes.end()) return it->second;
  const double b = Maten().horizontalAdvance(platform::qt::toQString(tekst));
  if (breedtes.size() < 100000) breedtes.emplace(tekst, b);
  return b;
}

void TCanvas::FillWit(int breedte, int hoogte) {
  if (painter_ && !Opname) painter_->fillRect(QRect(0, 0, breedte, hoogte), Qt::white);
}
