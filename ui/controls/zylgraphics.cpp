/*
 * Paints arrows, rules with an arithmetic sign and filled areas. For the first two a free Vorm
 * function turns style and size into points, without needing a widget, and paintEvent draws the
 * result. Setters that affect an arrow's outline or a rule's thickness also resize the widget. For
 * an arrow, set the line size before the head size, since the smallest head is taken from the line
 * size at that moment.
 */
#include "ui/controls/zylgraphics.h"

#include <QPainter>
#include <QPainterPath>

#include "foundation/gui/screen.h"

namespace ZylPijlen {

namespace {
enum class Hoek { LinksBoven, RechtsBoven, LinksOnder, RechtsOnder };
enum class Punt { Rechts, Links, Op, Neer };

// Places a d x d box in one corner and fits the triangle in it with a margin of one pixel. With w
// = 40, h = 20, d = 8, bottom right and pointing right, the box starts at (32, 12) and the points
// are (33, 13), (39, 16), (33, 19).
std::array<QPoint, 3> Kop(Hoek hoek, Punt punt, int w, int h, int d) {
  int l = (hoek == Hoek::LinksBoven || hoek == Hoek::LinksOnder) ? 0 : w - d;
  int t = (hoek == Hoek::LinksBoven || hoek == Hoek::RechtsBoven) ? 0 : h - d;
  const int links = l + 1, boven = t + 1, rechts = l + d - 1, onder = t + d - 1;
  const int midden = (boven + onder) / 2, centrum = (links + rechts) / 2;
  switch (punt) {
    case Punt::Rechts: return {QPoint(links, boven), QPoint(rechts, midden), QPoint(links, onder)};
    case Punt::Links: return {QPoint(rechts, boven), QPoint(links, midden), QPoint(rechts, onder)};
    case Punt::Op: return {QPoint(links, onder), QPoint(centrum, boven), QPoint(rechts, onder)};
    case Punt::Neer: return {QPoint(rechts, boven), QPoint(centrum, onder), QPoint(links, boven)};
  }
  return {};
}
}  // namespace

PijlVorm Vorm(TArrowStyle stijl, int W, int H, int s) {
  // The head box is twice s, so a shaft drawn s from an edge meets the head in its middle. Each
  // shaft stops at the edge of that box and leaves the point to the triangle.
  const int d = 2 * s;
  PijlVorm v;
  switch (stijl) {
    case arDownRight:
      v.schacht = {{s, 0}, {s, H - s}, {W - d, H - s}};
      v.kop = Kop(Hoek::RechtsOnder, Punt::Rechts, W, H, d);
      break;
    case arDownLeft:
      v.schacht = {{W - s, 0}, {W - s, H - s}, {d, H - s}};
      v.kop = Kop(Hoek::LinksOnder, Punt::Links, W, H, d);
      break;
    case arLeft:
      v.schacht = {{W, s}, {d, s}};
      v.kop = Kop(Hoek::LinksBoven, Punt::Links, W, H, d);
      break;
    case arRight:
      v.schacht = {{0, s}, {W - d, s}};
      v.kop = Kop(Hoek::RechtsBoven, Punt::Rechts, W, H, d);
      break;
    case arUp:
      v.schacht = {{s, H}, {s, d}};
      v.kop = Kop(Hoek::LinksBoven, Punt::Op, W, H, d);
      break;
    case arDown:
      v.schacht = {{s, 0}, {s, H - d}};
      v.kop = Kop(Hoek::LinksOnder, Punt::Neer, W, H, d);
      break;
    case arUpRight:
      v.schacht = {{s, H}, {s, s}, {W - d, s}};
      v.kop = Kop(Hoek::RechtsBoven, Punt::Rechts, W, H, d);
      break;
    case arUpLeft:
      v.schacht = {{W - s, H}, {W - s, s}, {d, s}};
      v.kop = Kop(Hoek::LinksBoven, Punt::Links, W, H, d);
      break;
    case arLeftDown:
      v.schacht = {{W, s}, {s, s}, {s, H - d}};
      v.kop = Kop(Hoek::LinksOnder, Punt::Neer, W, H, d);
      break;
    case arRightDown:
      v.schacht = {{0, s}, {W - s, s}, {W - s, H - d}};
      v.kop = Kop(Hoek::RechtsOnder, Punt::Neer, W, H, d);
      break;
    case arLeftUp:
      v.schacht = {{W, H - s}, {s, H - s}, {s, d}};
      v.kop = Kop(Hoek::LinksBoven, Punt::Op, W, H, d);
      break;
    case arRightUp:
      v.schacht = {{0, H - s}, {W - s, H - s}, {W - s, d}};
      v.kop = Kop(Hoek::RechtsBoven, Punt::Op, W, H, d);
      break;
  }
  return v;
}

}  // namespace ZylPijlen

TZylArrow::TZylArrow(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void TZylArrow::SetArrowStyle(TArrowStyle s) {
  stijl_ = s;
  Pas();
}

void TZylArrow::SetLineSize(int v) {
  lineSize_ = std::max(2, v);
  Pas();
}

void TZylArrow::SetHeadSize(int v) {
  if (v < 1) return;
  headSize_ = std::max(v, 2 * lineSize_);
  Pas();
}

void TZylArrow::SetLineColor(TColor k) {
  kleur_ = k;
  update();
}

void TZylArrow::SetEind(int eind) {
  if (eind != Eind()) move(eind - width(), y());
}

// Grows the widget to hold the head box but leaves a longer side alone; a straight arrow gets
// exactly 2 x headSize_ across its direction, which centres the shaft.
void TZylArrow::Pas() {
  const int d = 2 * headSize_;
  int w = std::max(width(), d), h = std::max(height(), d);
  if (stijl_ == arLeft || stijl_ == arRight) h = d;
  if (stijl_ == arUp || stijl_ == arDown) w = d;
  resize(w, h);
  update();
}

void TZylArrow::paintEvent(QPaintEvent*) {
  if (width() < 1 || height() < 1) return;
  const ZylPijlen::PijlVorm v = ZylPijlen::Vorm(stijl_, width(), height(), headSize_);
  QPainter p(this);
  const QColor k = wtAlgAll::NaarQColor(kleur_);
  p.setPen(QPen(k, lineSize_));
  p.drawPolyline(v.schacht.data(), static_cast<int>(v.schacht.size()));
  // The head is outlined with a pen of 1, as the shaft's wider pen would push the triangle past
  // its box.
  p.setPen(QPen(k, 1));
  p.setBrush(k);
  p.drawPolygon(v.kop.data(), 3);
}

namespace ZylLijnen {

// Seven rows have one middle row, 3; the bold form has two, 3 and 4, hence the eighth.
int Hoogte(bool vet) { return vet ? 8 : 7; }

LijnVorm Vorm(TStreepStyle stijl, bool vet, int breedte) {
  const int h = Hoogte(vet);
  LijnVorm v;
  v.streken.push_back({{h + 5, 3}, {breedte, 3}});
  if (vet) v.streken.push_back({{h + 5, 4}, {breedte, 4}});
  auto horizontaal = [&] {
    v.streken.push_back({{0, 3}, {h, 3}});
    if (vet) v.streken.push_back({{0, 4}, {h, 4}});
  };
  switch (stijl) {
    case ssPlus:
      horizontaal();
      v.streken.push_back({{3, 0}, {3, h}});
      if (vet) v.streken.push_back({{4, 0}, {4, h}});
      break;
    case ssMin:
      horizontaal();
      break;
    case ssMaal:
      // For h = 7 the end points are left out and row 7 falls below the widget, so the pixels (6,
      // 6) to (1, 1) and (1, 6) to (6, 1) form an even cross.
      v.streken.push_back({{h, h}, {0, 0}});
      v.streken.push_back({{0, h}, {h, 0}});
      break;
    case ssDeel:
      // Both dots keep two rows from the line: 1 and 5 around row 3, or 1 and 6 around rows 3 and
      // 4.
      v.punten = {{3, 1}, {3, h - 2}};
      horizontaal();
      break;
    case ssGeen:
      break;
  }
  return v;
}

}  // namespace ZylLijnen

TZylLijn::TZylLijn(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  resize(width(), GetHoogte());
}

void TZylLijn::SetStyle(TStreepStyle s) {
  stijl_ = s;
  update();
}

void TZylLijn::SetVet(bool v) {
  vet_ = v;
  resize(width(), GetHoogte());
  update();
}

void TZylLijn::SetColor(TColor k) {
  if (k == kleur_) return;
  kleur_ = k;
  update();
}

void TZylLijn::SetKolomGrid(QWidget* grid) {
  grid_ = grid;
  if (!grid) kolomNr_ = -1;
}

void TZylLijn::Adjust(int kolomAantal) {
  if (!grid_) return;
  // The inner max keeps the upper bound at 0 when there are no columns, as std::clamp needs a
  // range that is not reversed; an unset column of -1 becomes 0.
  kolomNr_ = std::clamp(kolomNr_, 0, std::max(0, kolomAantal - 1));
  const int onder = grid_->y() + grid_->height();
  // Both positions count from the parent, so line and grid must share one. With the grid's bottom
  // at 100, a top from 96 to 119 moves to 100.
  if (y() > onder - 5 && y() < onder + 20) move(x(), onder);
}

void TZylLijn::paintEvent(QPaintEvent*) {
  const ZylLijnen::LijnVorm v = ZylLijnen::Vorm(stijl_, vet_, width());
  QPainter p(this);
  p.setPen(QPen(wtAlgAll::NaarQColor(kleur_), 1));
  for (const ZylLijnen::Streek& s : v.streken) {
    // The end point itself is not drawn.
    QPoint naar = s.naar;
    const QPoint d = s.naar - s.van;
    const int stap = std::max(std::abs(d.x()), std::abs(d.y()));
    // A width of exactly h + 5 gives an empty rule, which would divide by zero below.
    if (stap == 0) continue;
    // One step back along the stroke: (12, 3) to (100, 3) ends at x = 99. This is exact for
    // horizontal, vertical and 45 degree strokes, the ones Vorm makes.
    naar -= QPoint(d.x() / stap, d.y() / stap);
    p.drawLine(s.van, naar);
  }
  for (const QPoint& punt : v.punten) p.drawPoint(punt);
}

TZylVlak::TZylVlak(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TZylVlak::SetColor(TColor k) {
  kleur_ = k;
  update();
}

void TZylVlak::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), wtAlgAll::NaarQColor(kleur_));
}
