// Painting of the grid: cell backgrounds and text colours per cell kind,
// the grid lines and outer edges in the colours of the cells beside them,
// and the form-coloured strips outside the cells.
#include <QEvent>
#include <algorithm>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "foundation/gui/screen.h"
#include "ui/controls/grid/gridborder.h"
#include "ui/controls/grid/gridheader.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/zylcustomgrid.h"

using wtAlgAll::NaarQColor;

namespace {
constexpr TColor clWindowText = 0x80000008u;
}  // namespace

TColor TZylCustomGrid::FormKleur() const {
  const QWidget* form = window();
  return wtAlgAll::VanQColor(form->palette().color(QPalette::Window));
}

TColor TZylCustomGrid::EdgeColor() const {
  if (borderVisible_) return borderColor_;
  if (borderStyle_ == 1) return wtAlgAll::KleurNaarRGBWaarde(clWindowText, palette());
  return FormKleur();
}

TColor TZylCustomGrid::KolomKleur(int kolom) {
  if (kolom < fixedCols_) return fixedColor_;
  if (IsKolomReadonly(kolom)) return readOnlyColor_;
  return EdgeColor();
}

bool TZylCustomGrid::IsActieveControl() const {
  const QWidget* f = window()->focusWidget();
  return f && BevatFocus(f);
}

bool TZylCustomGrid::BevatFocus(const QWidget* w) const {
  return w && (w == this || isAncestorOf(w));
}

void TZylCustomGrid::TekenCel(QPainter& p, int kolom, int rij, const QRect& rect, TGridDrawState basis) {
  TGridDrawState state = basis;
  if (IsActieveControl() && kolom == huidig_.X && rij == huidig_.Y) state |= gdFocused;
  if (KolBGrid32::PuntInBlok(kolom, rij, Selectie())) state |= gdSelected;
  // The in-place editor covers the focused cell, when it shows: a grid that
  // takes no input (a read-only return) paints that cell itself, or its
  // value would look erased.
  if ((state & gdFocused) && CanEditShow()) return;
  p.save();
  try {
    if (defaultDrawing_) {
      const bool vast = kolom < fixedCols_ || rij < fixedRows_;
      p.setFont(vast ? fixedFont_ : font());
      TColor achter;
      if (vast) achter = fixedColor_;
      else if (!actief_ || IsKolomReadonly(kolom)) achter = readOnlyColor_;
      else achter = wtAlgAll::KleurNaarRGBWaarde(color_, palette());
      const TColor vensterTekst = wtAlgAll::VanQColor(palette().color(QPalette::Active, QPalette::Text));
      TColor tekst =
          wtAlgAll::IsDonkereKleur(achter) && wtAlgAll::IsDonkereKleur(vensterTekst) ? clWhite : vensterTekst;
      // A text colour that would vanish on the cell (a light scheme text on
      // the light heading or read-only colour) gives way to one that stands
      // out; a greyed cell (an inactive or switched-off grid) writes the
      // switched-off form of it, grey and still readable.
      tekst = wtAlgAll::LeesbareKleur(tekst, achter);
      if (!actief_ || !isEnabled()) tekst = wtAlgAll::UitgeschakeldeKleur(tekst, achter);
      p.fillRect(rect, NaarQColor(achter));
      p.setBrush(NaarQColor(achter));
      p.setPen(NaarQColor(tekst));
    }
    DrawCell(p, kolom, rij, rect, state);
    const bool vert = options_.Bevat(goFixedVertLine), horz = options_.Bevat(goFixedHorzLine);
    if (defaultDrawing_ && (state & gdFixed) && ctl3D_ && (vert || horz)) {
      // A raised inner edge: shadow right and bottom, highlight left and top
      // (the sides the fixed line options ask for).
      QRect r = rect;
      if (!vert) r.setRight(r.right() + LijnKol());
      else if (!horz) r.setBottom(r.bottom() + LijnRij());
      const QColor schaduw = NaarQColor(wtAlgAll::KleurNaarRGBWaarde(0x80000010u, palette()));
      const QColor licht = NaarQColor(wtAlgAll::KleurNaarRGBWaarde(0x80000014u, palette()));
      if (vert) p.fillRect(QRect(r.right(), r.top(), 1, r.height()), schaduw);
      if (horz) p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), schaduw);
      if (vert) p.fillRect(QRect(r.left(), r.top(), 1, r.height() - (horz ? 1 : 0)), licht);
      if (horz) p.fillRect(QRect(r.left(), r.top(), r.width() - (vert ? 1 : 0), 1), licht);
    }
    if (defaultDrawing_ && (state & gdFocused) &&
        !(options_.Bevat(goEditing) && options_.Bevat(goAlwaysShowEditor)) &&
        !options_.Bevat(goRowSelect)) {
      QPen pen(p.pen().color());
      pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
  } catch (const std::exception& e) {
    p.restore();
    MeldFout(e);
    return;
  }
  p.restore();
}

void TZylCustomGrid::TekenLijnen(QPainter& p, QRect clip) {
  const int lk = LijnKol(), lr = LijnRij();
  const TColor e = EdgeColor();
  const QPoint vp = ViewportInClient();
  const QRect dataGebied(vp, viewport()->size());
  // Data columns and data rows show only inside the scrolled area (and, for
  // the line under the fixed rows, one line above it).
  auto vul = [&p, &clip](QRect r, TColor kleur, const QRect& binnen) {
    r = r.intersected(clip).intersected(binnen);
    if (!r.isEmpty()) p.fillRect(r, NaarQColor(kleur));
  };
  const QRect overal(-100000, -100000, 200000, 200000);
  int f = 0;  // bottom of the fixed rows
  for (int r = 0; r < fixedRows_; ++r) f += GetRowHeights(r) + lr;
  // Visible data rows.
  int eersteRij = TopRow(), laatsteRij = TopRow() - 1;
  for (int r = TopRow(); r < rowCount_; ++r) {
    if (RijY(r) > dataGebied.bottom()) break;
    laatsteRij = r;
  }
  const int l = rowCount_ > fixedRows_
                    ? RijY(rowCount_ - 1) + GetRowHeights(rowCount_ - 1) + lr
                    : f;
  for (int c = 0; c < kolomCount_; ++c) {
    const int w = GetColWidths(c);
    const int x0 = KolomX(c);
    const int x = x0 + w;
    const bool data = c >= fixedCols_;
    const QRect kolomGebied =
        data ? QRect(QPoint(dataGebied.left(), -100000), QPoint(100000, 100000)) : overal;
    if (data && x + lk <= dataGebied.left()) continue;
    if (x0 > clip.right() + 1 || x + lk < clip.left()) continue;
    const TColor ck = KolomKleur(c);
    // Lines under the fixed rows: FixedColor, the last in the column's colour.
    if (lr > 0) {
      int y = 0;
      for (int r = 0; r < fixedRows_; ++r) {
        y += GetRowHeights(r);
        vul(QRect(x0, y, w, lr), r == fixedRows_ - 1 ? ck : fixedColor_, kolomGebied);
        y += lr;
      }
    }
    // The vertical line right of the column across the fixed rows.
    if (lk > 0 && fixedRows_ > 0) vul(QRect(x, 0, lk, f), fixedColor_, kolomGebied);
    // Lines under the data rows.
    if (lr > 0) {
      const QRect rijGebied(QPoint(kolomGebied.left(), dataGebied.top()), QPoint(kolomGebied.right(), 100000));
      for (int r = eersteRij; r <= laatsteRij; ++r)
        vul(QRect(x0, RijY(r) + GetRowHeights(r), w, lr), ck, rijGebied);
    }
    // The vertical line right of the column across the data rows: E when the
    // next column is a normal data column.
    TColor pen = ck;
    if (c < kolomCount_ - 1 && c + 1 >= fixedCols_ && !IsKolomReadonly(c + 1)) pen = e;
    if (lk > 0) vul(QRect(x, f - lr, lk, l - (f - lr)), pen, kolomGebied);
  }
}

void TZylCustomGrid::TekenVulStroken(QPainter& p, QRect clip) {
  const QPoint vp = ViewportInClient();
  const int hExtent = vp.x() + viewport()->width();
  const int vExtent = vp.y() + viewport()->height();
  int hGrens = hExtent, vGrens = vExtent;
  if (kolomCount_ > 0) {
    const int c = kolomCount_ - 1;
    hGrens = std::min(hExtent, KolomX(c) + GetColWidths(c) + LijnKol());
  }
  if (rowCount_ > 0) {
    const int r = rowCount_ - 1;
    vGrens = std::min(vExtent, RijY(r) + GetRowHeights(r) + LijnRij());
  }
  const QColor form = NaarQColor(FormKleur());
  if (hGrens < hExtent) p.fillRect(QRect(QPoint(hGrens, 0), QPoint(hExtent - 1, vGrens - 1)).intersected(clip), form);
  if (vGrens < vExtent) p.fillRect(QRect(QPoint(0, vGrens), QPoint(hExtent - 1, vExtent - 1)).intersected(clip), form);
}

void TZylCustomGrid::paintEvent(QPaintEvent* e) {
  QTableView::paintEvent(e);
  QPainter p(viewport());
  const QPoint vp = ViewportInClient();
  p.translate(-vp);
  const QRect clip = viewport()->rect().translated(vp);
  TekenVulStroken(p, clip);
  TekenLijnen(p, clip);
  // With whole rows selected, the focused grid frames the selection.
  if (options_.Bevat(goRowSelect) && defaultDrawing_ && IsActieveControl()) {
    const TGridBlok s = Selectie();
    const int x0 = KolomX(std::max(s.Left, fixedCols_));
    const int y0 = RijY(std::max(s.Top, fixedRows_));
    const int x1 = KolomX(s.Right) + GetColWidths(s.Right);
    const int y1 = RijY(s.Bottom) + GetRowHeights(s.Bottom);
    QPen pen(NaarQColor(wtAlgAll::KleurNaarRGBWaarde(clWindowText, palette())));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)));
  }
}

void TZylCustomGrid::TekenRand(QPainter& p, int breedte, int hoogte) {
  // The strip's origin lies one line width left of and above the grid.
  const int lw = gridLineWidth_;
  const QPoint o = ClientOrigin() + QPoint(lw, lw);
  const TColor e = EdgeColor();
  const int lk = LijnKol(), lr = LijnRij();
  int f = 0;
  for (int r = 0; r < fixedRows_; ++r) f += GetRowHeights(r) + lr;
  const int l = rowCount_ > fixedRows_
                    ? RijY(rowCount_ - 1) + GetRowHeights(rowCount_ - 1) + lr
                    : f;
  const int dataLinks = ViewportInClient().x() + o.x();
  for (int c = 0; c < kolomCount_; ++c) {
    const TColor kleur = fixedRows_ == 0 ? KolomKleur(c) : fixedColor_;
    int x0 = KolomX(c) + o.x();
    int x1 = c == kolomCount_ - 1 ? breedte : KolomX(c) + GetColWidths(c) + lk + o.x();
    if (c >= fixedCols_) x0 = std::max(x0, dataLinks);
    if (x1 > x0) p.fillRect(QRect(x0, 0, x1 - x0, lw), NaarQColor(kleur));
  }
  if (fixedRows_ > 0) p.fillRect(QRect(0, 0, lw, f + o.y()), NaarQColor(fixedColor_));
  TColor links;
  if (fixedCols_ > 0) links = fixedColor_;
  else links = IsKolomReadonly(0) ? readOnlyColor_ : e;
  const int y0 = fixedRows_ > 0 ? f + o.y() : 0;
  const int y1 = std::min(hoogte, l + lw + o.y());
  if (y1 > y0) p.fillRect(QRect(0, y0, lw, y1 - y0), NaarQColor(links));
}

bool TZylCustomGrid::eventFilter(QObject* o, QEvent* e) {
  // The corner over the vertical header: the fixed cells of the fixed rows.
  if (e->type() == QEvent::Paint && o->inherits("QAbstractButton") && o->parent() == this) {
    auto* w = static_cast<QWidget*>(o);
    QPainter p(w);
    const QPoint off = w->mapTo(this, QPoint(0, 0)) - ClientOrigin();
    p.translate(-off);
    const QRect clip = w->rect().translated(off);
    for (int r = 0; r < fixedRows_; ++r)
      for (int c = 0; c < fixedCols_; ++c) {
        const QRect cel(KolomX(c), RijY(r), GetColWidths(c), GetRowHeights(r));
        if (cel.intersects(clip)) TekenCel(p, c, r, cel, gdFixed);
      }
    TekenLijnen(p, clip);
    return true;
  }
  return QTableView::eventFilter(o, e);
}
