/*
 * Draws a button from a strip of five ready-made pictures, one for each state, so painting only
 * copies the slice that state_ selects. Setters that change the look rebuild the strip, while
 * mouse events and SetDown just change state_ and ask for a repaint. Buttons with the same
 * non-zero group index under one parent behave as a group: a button that goes down tells its
 * siblings, which then come up.
 */
#include "ui/controls/flatbutton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "foundation/gui/screen.h"

TSpecBtn::TSpecBtn(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  const QPalette pal = QApplication::palette();
  buttonColor_ = pal.color(QPalette::Button);
  buttonDownColor_ = pal.color(QPalette::Base);
  textColor_ = pal.color(QPalette::ButtonText);
  moveOverTextColor_ = pal.color(QPalette::HighlightedText);
  resize(25, 25);
  BouwStrip();
}

// The slices follow the order of the state enum: with a height of 25, the hover picture (4) starts
// at y = 100. The vlak and tekst arrays must keep that same order.
void TSpecBtn::BouwStrip() {
  ++bouwTeller_;
  const int w = std::max(1, width()), h = std::max(1, height());
  strip_ = QPixmap(w, 5 * h);
  strip_.fill(palette().color(QPalette::Window));
  QPainter p(&strip_);
  p.setFont(font());
  const QFontMetrics fm(font());
  // The sample text has an accent and descenders, so the face gets the same height whatever the
  // caption is. With h = 25, a text height of 15 and tightness 1, ty is 5 and t is 4, and the face
  // runs from y = 4 up to and including 20.
  const int ty = (h - fm.boundingRect(QString::fromUtf8("Åp)j")).height()) / 2;
  const int t = ty - tightness_;
  const QColor vlak[5] = {buttonColor_, buttonColor_, buttonDownColor_, buttonDownColor_, buttonColor_};
  // Each caption in its colour where that stands out from the face it is
  // drawn on, else in one that does; switched off in its fainter form.
  const auto leesbaar = [](const QColor& kleur, const QColor& op) {
    return wtAlgAll::LeesbareKleur(wtAlgAll::VanQColor(kleur), wtAlgAll::VanQColor(op));
  };
  const TColor aan = leesbaar(textColor_, buttonColor_);
  const QColor tekst[5] = {
      wtAlgAll::NaarQColor(aan),
      wtAlgAll::NaarQColor(wtAlgAll::UitgeschakeldeKleur(aan, wtAlgAll::VanQColor(buttonColor_))),
      wtAlgAll::NaarQColor(leesbaar(moveOverTextColor_, buttonDownColor_)),
      wtAlgAll::NaarQColor(leesbaar(textColor_, buttonDownColor_)),
      wtAlgAll::NaarQColor(leesbaar(moveOverTextColor_, buttonColor_))};
  for (int k = 0; k < 5; ++k) {
    const QRect r(QPoint(t, k * h + t), QPoint(w - t - 1, k * h + h - t - 1));
    p.setBrush(vlak[k]);
    if (borderSize_ > 0)
      p.setPen(QPen(tekst[k], borderSize_));
    else
      p.setPen(Qt::NoPen);
    if (roundNess_ > 0)
      p.drawRoundedRect(r, roundNess_ / 2.0, roundNess_ / 2.0);
    else
      p.drawRect(r);
    p.setPen(tekst[k]);
    p.drawText(QRect(0, k * h, w, h), Qt::AlignCenter, text());
  }
}

void TSpecBtn::paintEvent(QPaintEvent*) {
  // The enabled state is turned into state_ at paint time, so the slice chosen below always
  // matches it.
  if (!isEnabled()) {
    state_ = stDisabled;
    dragging_ = false;
  } else if (state_ == stDisabled) {
    state_ = stUp;
  }
  QPainter p(this);
  const int h = strip_.height() / 5;
  // Resizing does not rebuild the strip, so it is centred instead: a 25 wide strip in a 75 wide
  // button is drawn at x = 25.
  const int x = strip_.width() != width() ? (width() - strip_.width()) / 2 : 0;
  p.drawPixmap(x, 0, strip_, 0, state_ * h, strip_.width(), h);
}

void TSpecBtn::zetState(int s) {
  if (s != state_) {
    state_ = s;
    update();
  }
}

// Outside a group a button cannot stay down. Within one, the button that is down refuses to come
// up unless allowAllUp_ is set; a sibling going down still releases it, because groepMelding
// writes down_ directly.
void TSpecBtn::SetDown(bool down) {
  if (groupIndex_ == 0) down = false;
  if (down == down_) return;
  if (down_ && !allowAllUp_) return;
  if (!isEnabled()) setEnabled(true);
  down_ = down;
  state_ = down ? stDown : stUp;
  if (down) meldGroep();
  update();
}

void TSpecBtn::SetGroupIndex(int g) {
  if (g == groupIndex_) return;
  groupIndex_ = g;
  meldGroep();
}

void TSpecBtn::SetAllowAllUp(bool a) {
  if (a == allowAllUp_) return;
  allowAllUp_ = a;
  meldGroep();
}

void TSpecBtn::SetHighlight(bool h) {
  if (h == highlight_) return;
  highlight_ = h;
  update();
}

void TSpecBtn::meldGroep() {
  if (groupIndex_ == 0 || !parentWidget()) return;
  for (QObject* o : parentWidget()->children())
    if (auto* b = qobject_cast<TSpecBtn*>(o); b && b != this) b->groepMelding(this);
}

// Takes over the sender's allowAllUp_, so the whole group shares one value. It does not report
// back, which keeps the siblings from notifying each other endlessly.
void TSpecBtn::groepMelding(TSpecBtn* zender) {
  if (zender->groupIndex_ != groupIndex_) return;
  if (zender->down_ && down_) {
    down_ = false;
    state_ = stUp;
    update();
  }
  allowAllUp_ = zender->allowAllUp_;
}

void TSpecBtn::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) return;
  if (!down_) zetState(stPressed);
  dragging_ = true;
}

void TSpecBtn::mouseMoveEvent(QMouseEvent*) {
  // While the mouse button is held, the pressed look stays, even when the pointer leaves the
  // button.
  if (dragging_) return;
  zetState(down_ ? stDown : (highlight_ ? stHover : stUp));
}

void TSpecBtn::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !dragging_ || down_) return;
  dragging_ = false;
  const int x = static_cast<int>(e->position().x()), y = static_cast<int>(e->position().y());
  const bool binnen = x >= 0 && x < width() && y >= 0 && y <= height();
  state_ = binnen && highlight_ ? stHover : stUp;
  if (groupIndex_ == 0) {
    update();
  } else if (!binnen) {
    if (down_) state_ = stDown;
    update();
  } else {
    SetDown(!down_);
  }
  // The base class mouse handlers are not called, so the signal has to come from here. It comes
  // after SetDown, so a handler sees the new Down().
  if (binnen) emit clicked();
}

void TSpecBtn::enterEvent(QEnterEvent*) {
  if (isEnabled() && isVisible() && !down_ && highlight_) zetState(stHover);
}

void TSpecBtn::leaveEvent(QEvent*) {
  if (isEnabled() && !down_) zetState(stUp);
}

void TSpecBtn::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) BouwStrip();
  QAbstractButton::changeEvent(e);
}

// Setting an equal value returns early and saves a rebuild of the strip.
#define ZET(naam, veld, type)        \
  void TSpecBtn::naam(type v) {      \
    if (v == veld) return;           \
    veld = v;                        \
    BouwStrip();                     \
    update();                        \
  }
ZET(SetButtoncolor, buttonColor_, const QColor&)
ZET(SetButtonDownColor, buttonDownColor_, const QColor&)
ZET(SetTextColor, textColor_, const QColor&)
ZET(SetMoveOverTextColor, moveOverTextColor_, const QColor&)
ZET(SetBorderSize, borderSize_, int)
ZET(SetRoundNess, roundNess_, int)
ZET(SetTightness, tightness_, int)
#undef ZET

void TSpecBtn::SetCaption(const QString& c) {
  if (c == text()) return;
  // setText alone would leave the old caption in the strip, hence the rebuild.
  setText(c);
  BouwStrip();
  update();
}
