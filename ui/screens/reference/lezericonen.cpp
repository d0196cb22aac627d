/*
 * Supplies the reader's icons from the first source that has one. LezerIcoon tries the desktop
 * theme's names for the kind, then EigenLezerIcoon asks the widget's style for the two history
 * arrows, and otherwise Teken draws the picture. Drawing works in a 16-unit square that the
 * painter scales to each pixmap size. The enum value is the index into kThemaNamen, so both must
 * keep the same order.
 */
#include "ui/screens/reference/lezericonen.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The theme's names for each kind (in the enum's order), the standard name
// first, then the newer themes' symbolic one.
struct ThemaNaam {
  // Unfilled places are null and are skipped by LezerIcoon.
  const char* namen[3];
};
const ThemaNaam kThemaNamen[] = {
    {{"go-previous", "go-previous-symbolic"}},
    {{"go-next", "go-next-symbolic"}},
    {{"zoom-out", "zoom-out-symbolic"}},
    {{"zoom-original", "zoom-original-symbolic"}},
    {{"zoom-in", "zoom-in-symbolic"}},
    {{"document-print", "document-print-symbolic"}},
    {{"transform-move", "transform-move-symbolic"}},
    {{"edit-select-text", "edit-select-all", "edit-select-all-symbolic"}},
    {{"edit-find", "edit-find-symbolic"}},
};
// Catches a missing or surplus row as long as Zoeken is the last kind; two swapped rows go
// unnoticed.
static_assert(std::size(kThemaNamen) == static_cast<std::size_t>(TLezerIcoon::Zoeken) + 1);

// A magnifying glass; the lens centred at (6.5, 6.5) of a 16-unit square.
void Loep(QPainter& p, const QColor& kleur) {
  p.setPen(QPen(kleur, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(6.5, 6.5), 4.8, 4.8);
  p.setPen(QPen(kleur, 2.6, Qt::SolidLine, Qt::RoundCap));
  // At 45 degrees the lens edge lies at 6.5 + 4.8 x 0.707 = 9.9, so the handle starts just outside
  // it.
  p.drawLine(QPointF(10.2, 10.2), QPointF(14.3, 14.3));
}

void Pijl(QPainter& p, const QColor& kleur, QPointF van, QPointF naar) {
  p.setPen(QPen(kleur, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(van, naar);
  // r is the unit direction, n its perpendicular; the lower bound of 1e-6 prevents division by
  // zero when both points coincide. From (2.5, 8) to (13, 8) r is (1, 0), which puts the tip at
  // (13.6, 8) and the other corners at (10.6, 10.2) and (10.6, 5.8).
  const QPointF r = (naar - van) / std::max(1e-6, std::hypot(naar.x() - van.x(), naar.y() - van.y()));
  const QPointF n(-r.y(), r.x());
  QPolygonF punt;
  punt << naar + r * 0.6 << naar - r * 2.4 + n * 2.2 << naar - r * 2.4 - n * 2.2;
  p.setPen(Qt::NoPen);
  p.setBrush(kleur);
  p.drawPolygon(punt);
}

// Draws the kind in a 16-unit square.
void Teken(QPainter& p, TLezerIcoon soort, const QColor& kleur, const QColor& papier) {
  switch (soort) {
    case TLezerIcoon::Terug:
    case TLezerIcoon::Vooruit: {
      const bool terug = soort == TLezerIcoon::Terug;
      Pijl(p, kleur, QPointF(terug ? 13.5 : 2.5, 8), QPointF(terug ? 3.0 : 13.0, 8));
      return;
    }
    case TLezerIcoon::Uitzoomen:
    case TLezerIcoon::Inzoomen:
      Loep(p, kleur);
      // Loep leaves its thick handle pen set, so the sign needs its own.
      p.setPen(QPen(kleur, 1.6));
      p.drawLine(QPointF(4.2, 6.5), QPointF(8.8, 6.5));
      if (soort == TLezerIcoon::Inzoomen) p.drawLine(QPointF(6.5, 4.2), QPointF(6.5, 8.8));
      return;
    case TLezerIcoon::Normaal: {
      Loep(p, kleur);
      // "1:1" in the lens.
      p.setPen(QPen(kleur, 1.1));
      p.drawLine(QPointF(4.6, 4.6), QPointF(4.6, 8.6));
      p.drawLine(QPointF(8.4, 4.6), QPointF(8.4, 8.6));
      p.setPen(Qt::NoPen);
      p.setBrush(kleur);
      p.drawEllipse(QPointF(6.5, 5.5), 0.7, 0.7);
      p.drawEllipse(QPointF(6.5, 7.7), 0.7, 0.7);
      return;
    }
    case TLezerIcoon::Printen:
      p.setPen(QPen(kleur, 1.1));
      p.setBrush(papier);
      p.drawRect(QRectF(4.5, 1.5, 7, 4.5));          // the paper going in
      p.setBrush(kleur);
      p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.2, 1.2);  // the printer
      // Painting order gives the depth: the body covers the lower edge of the sheet above, and
      // this page covers the body from 9.5 to 11.5.
      p.setBrush(papier);
      p.drawRect(QRectF(4.5, 9.5, 7, 5));            // the printed page
      p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
      p.drawLine(QPointF(6, 13), QPointF(10, 13));
      return;
    case TLezerIcoon::Scrollen:
      // Four arrows: the page is dragged every way.
      Pijl(p, kleur, QPointF(8, 8), QPointF(8, 1.6));
      Pijl(p, kleur, QPointF(8, 8), QPointF(8, 14.4));
      Pijl(p, kleur, QPointF(8, 8), QPointF(1.6, 8));
      Pijl(p, kleur, QPointF(8, 8), QPointF(14.4, 8));
      return;
    case TLezerIcoon::Selecteren: {
      // Lines of text, one selected, and the text cursor.
      const QColor band(kleur.red(), kleur.green(), kleur.blue(), 70);
      // The band runs from y 6.2 to 9.8, around the middle text line at 8, which is also drawn
      // longer.
      p.fillRect(QRectF(1, 6.2, 9, 3.6), band);
      p.setPen(QPen(kleur, 1.2));
      for (qreal y : {3.0, 8.0, 13.0}) p.drawLine(QPointF(1.5, y), QPointF(y == 8.0 ? 9.5 : 8.5, y));
      p.setPen(QPen(kleur, 1.2));
      p.drawLine(QPointF(12.5, 2), QPointF(12.5, 14));
      p.drawLine(QPointF(10.8, 2), QPointF(14.2, 2));
      p.drawLine(QPointF(10.8, 14), QPointF(14.2, 14));
      return;
    }
    case TLezerIcoon::Zoeken:
      Loep(p, kleur);
      return;
  }
}

QStyle::StandardPixmap StijlIcoon(TLezerIcoon soort) {
  return soort == TLezerIcoon::Terug ? QStyle::SP_ArrowBack : QStyle::SP_ArrowForward;
}

}  // namespace

QIcon EigenLezerIcoon(TLezerIcoon soort, const QWidget* knop) {
  // The history arrows are the style's own; the others are drawn here.
  if ((soort == TLezerIcoon::Terug || soort == TLezerIcoon::Vooruit) && knop) {
    const QIcon stijl = knop->style()->standardIcon(StijlIcoon(soort), nullptr, knop);
    // A style without such an icon falls through to the drawn arrow.
    if (!stijl.isNull()) return stijl;
  }
  const QPalette pal = knop ? knop->palette() : QPalette();
  QIcon icoon;
  for (const QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled}) {
    const QColor kleur = pal.color(modus == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                   QPalette::ButtonText);
    const QColor papier = pal.color(QPalette::Active, QPalette::Base);
    // Each size is drawn separately, so Qt need not enlarge a small picture; 24 pixels scale by 24
    // / 16 = 1.5.
    for (const int maat : {16, 24, 32, 48}) {
      QPixmap beeld(maat, maat);
      beeld.fill(Qt::transparent);
      QPainter p(&beeld);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(maat / 16.0, maat / 16.0);
      Teken(p, soort, kleur, papier);
      // The painter must let go of the pixmap before it is handed to the icon.
      p.end();
      icoon.addPixmap(beeld, modus);
    }
  }
  return icoon;
}

QIcon LezerIcoon(TLezerIcoon soort, const QWidget* knop) {
  for (const char* naam : kThemaNamen[static_cast<std::size_t>(soort)].namen) {
    if (naam && QIcon::hasThemeIcon(QString::fromLatin1(naam))) return QIcon::fromTheme(QString::fromLatin1(naam));
  }
  return EigenLezerIcoon(soort, knop);
}
