#pragma once
// The program's panel (optionally filled with a vertical gradient from
// ColorHigh at the top to ColorLow at the bottom) and its speed button.
#include <QFrame>
#include <QToolButton>
#include <functional>
#include <vector>

#include "foundation/tcolor.h"

class QAction;
class QPainter;

namespace ZylComps {

// The colours of the lines y = top + i, i = 1 .. h, of a gradient: each
// component top - i x (top - bottom) / h, rounded; stops early when a
// component leaves 0..255.
std::vector<TColor> VerloopKleuren(int h, TColor boven, TColor onder);
// Draws the gradient into the rectangle (lines from the left edge to
// right - 1).
void TekenVerloop(QPainter& canvas, const QRect& rect, TColor boven, TColor onder);

}  // namespace ZylComps

class TZylPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TZylPanel(QWidget* parent = nullptr);
  bool Gradient() const { return gradient_; }
  void SetGradient(bool aan);
  TColor ColorHigh() const { return hoog_; }
  TColor ColorLow() const { return laag_; }
  // Both also set the panel's colour to the mix of the two.
  void SetColorHigh(TColor k);
  void SetColorLow(TColor k);
  TColor Kleur() const { return kleur_; }
  void SetCaption(const QString& t) {
    caption_ = t;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Meng();
  bool gradient_ = false;
  TColor hoog_ = 0xC0C0C0;
  TColor laag_ = 0x808080;
  TColor kleur_ = 0xA0A0A0;
  QString caption_;
};

class TZylSpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TZylSpeedButton(QWidget* parent = nullptr) : QToolButton(parent) {}
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;
  // Links an action; it gives the button its caption only when the button
  // already has one, so glyph-only buttons stay without text.
  void ZetActie(QAction* actie);

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
};
