/*
 * Computes a vertical gradient line by line and paints a panel with it or with one flat mixed
 * colour, then the caption and the frame. Both colour setters run Meng, which remixes the flat
 * colour, puts it in the palette and asks for a repaint. The speed button adds hover callbacks and
 * links actions.
 */
#include "ui/controls/zylpanel.h"

#include <QAction>
#include <QPainter>

#include "foundation/gui/screen.h"

namespace ZylComps {

namespace {
// MulDiv: a x b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
  // Rounds on the absolute value: 5 x 1 / 2 gives (10 + 2) / 4 = 3, and -5 gives -3. c must be
  // positive.
  long long p = static_cast<long long>(a) * b;
  long long q = (2 * (p < 0 ? -p : p) + c) / (2LL * c);
  return static_cast<int>(p < 0 ? -q : q);
}
}  // namespace

std::vector<TColor> VerloopKleuren(int h, TColor boven, TColor onder) {
  std::vector<TColor> lijnen;
  if (h <= 0) return lijnen;
  int r1, g1, b1, r2, g2, b2;
  wtAlgAll::KleurNaarRGB(boven, b1, g1, r1);
  wtAlgAll::KleurNaarRGB(onder, b2, g2, r2);
  // Starts at 1, so the last line has exactly the bottom colour: from 192 to 128 over 4 lines
  // gives 176, 160, 144, 128.
  for (int i = 1; i <= h; ++i) {
    const int r = r1 - MulDiv(i, r1 - r2, h);
    const int g = g1 - MulDiv(i, g1 - g2, h);
    const int b = b1 - MulDiv(i, b1 - b2, h);
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) break;
    lijnen.push_back(MaakRGB(r, g, b));
  }
  return lijnen;
}

void TekenVerloop(QPainter& canvas, const QRect& rect, TColor boven, TColor onder) {
  const std::vector<TColor> lijnen = VerloopKleuren(rect.height(), boven, onder);
  for (std::size_t i = 0; i < lijnen.size(); ++i) {
    const int y = rect.top() + static_cast<int>(i) + 1;
    canvas.setPen(wtAlgAll::NaarQColor(lijnen[i]));
    canvas.drawLine(rect.left(), y, rect.right() - 1, y);
  }
}

}  // namespace ZylComps

TZylPanel::TZylPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(false);
  Meng();
}

void TZylPanel::SetGradient(bool aan) {
  gradient_ = aan;
  update();
}

void TZylPanel::SetColorHigh(TColor k) {
  hoog_ = k;
  Meng();
}

void TZylPanel::SetColorLow(TColor k) {
  laag_ = k;
  Meng();
}

void TZylPanel::Meng() {
  kleur_ = wtAlgAll::MengKleuren(hoog_, laag_);
  // What stands on the panel reads the colour behind it from the palette.
  QPalette p = palette();
  p.setColor(QPalette::Window, wtAlgAll::NaarQColor(kleur_));
  setPalette(p);
  update();
}

void TZylPanel::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (gradient_) {
    ZylComps::TekenVerloop(p, contentsRect(), hoog_, laag_);
  } else {
    p.fillRect(contentsRect(), wtAlgAll::NaarQColor(kleur_));
  }
  if (!caption_.isEmpty()) {
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, caption_);
  }
  // The base class opens its own painter on this widget, and only one may be active at a time.
  p.end();
  QFrame::paintEvent(e);
}

void TZylSpeedButton::ZetActie(QAction* actie) {
  // Read first, because setDefaultAction puts the action's text on the button.
  const bool hadTekst = !text().isEmpty();
  setDefaultAction(actie);
  setToolButtonStyle(hadTekst ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void TZylSpeedButton::enterEvent(QEnterEvent* e) {
  QToolButton::enterEvent(e);
  if (OnMouseEnter) OnMouseEnter();
}

void TZylSpeedButton::leaveEvent(QEvent* e) {
  QToolButton::leaveEvent(e);
  update();
  if (OnMouseLeave) OnMouseLeave();
}
