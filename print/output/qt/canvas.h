#pragma once
// A small canvas over QPainter in the terms the print layer was written
// in: TColor colours, a font by name and size, a pen with a width and a
// current position, a brush, text placed by its top-left corner.
// Texts are Windows-1252.
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/tcolor.h"

class TCanvas {
 public:
  void ZetPainter(QPainter* painter);
  QPainter* Painter() const { return painter_; }

  void ZetFont(const QFont& font);
  const QFont& Font() const { return font_; }
  TColor FontKleur = clBlack;

  void ZetPen(TColor kleur, int breedte);
  int PenBreedte() const { return penBreedte_; }
  void ZetBrush(TColor kleur) { brush_ = kleur; }

  void MoveTo(int x, int y) {
    PenX = x;
    PenY = y;
  }
  void LineTo(int x, int y);
  // Fills x1..x2, y1..y2 (both ends included) with the brush.
  void FillRect(int x1, int y1, int x2, int y2);
  // The text with its top-left corner at (x, y).
  void TextOut(int x, int y, const std::string& tekst);
  double TextWidth(const std::string& tekst) const;
  void FillWit(int breedte, int hoogte);

  int PenX = 0;
  int PenY = 0;
  // Each text shaped once per font and its glyphs drawn from then on, for
  // the PDF writer (a PDF file is the same either way). Off: every text
  // goes through drawText, as the preview and the printer need it (the
  // preview records texts by their characters, which glyphs do not carry).
  bool VormEenmaal = false;

 private:
  // The font's metrics on the painter's device, measured once per font.
  const QFontMetricsF& Maten() const;
  // Text widths measured before, per font on this painter's device (the
  // same amounts and labels come back on every page).
  using TBreedtes = std::unordered_map<std::string, double>;
  // A text shaped once: its glyphs and their places from the baseline at
  // x = 0 (as drawText places them).
  using TGevormd = std::unordered_map<std::string, QList<QGlyphRun>>;
  struct TFontGeheugen {
    QFont Font;
    TBreedtes Breedtes;
    TGevormd Gevormd;
  };
  TFontGeheugen& Geheugen() const;
  const QList<QGlyphRun>& Gevormd(const std::string& tekst) const;

  QPainter* painter_ = nullptr;
  QFont font_;
  mutable std::optional<QFontMetricsF> maten_;
  mutable std::optional<double> ascent_;
  mutable std::vector<std::unique_ptr<TFontGeheugen>> geheugen_;
  mutable TFontGeheugen* geheugenNu_ = nullptr;
  // What the painter was last given for text: its font and the text pen
  // (a line drawn in between takes the pen over).
  bool fontOpPainter_ = false;
  bool tekstPenOpPainter_ = false;
  TColor tekstPenKleur_ = clBlack;
  TColor pen_ = clBlack;
  int penBreedte_ = 1;
  TColor brush_ = clWhite;
};
