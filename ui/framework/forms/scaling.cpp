/*
 * Resizes a widget tree by the ratio m/d: both entry points turn away a null widget or a zero d,
 * then share one recursive walk that rounds child geometry through MulDiv.
 */
#include "ui/framework/forms/scaling.h"

#include <QApplication>
#include <QWidget>
#include <cstdint>

#include "foundation/valuekinds.h"
#include "ui/controls/nbtabset.h"

namespace ZylForms {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t p = static_cast<std::int64_t>(a) * b;
  // With c positive, half of it pushes the product away from zero before the truncating division:
  // 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives (-5 - 1) / 2 = -3.
  const std::int64_t h = (c < 0 ? -c : c) / 2;
  const std::int64_t r = ((p < 0) != (c < 0)) ? (p - h) / c : (p + h) / c;
  return static_cast<int>(r);
}

namespace {
void SchaalKinderen(QWidget* widget, int m, int d) {
  for (QObject* o : widget->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    // A layout would overwrite geometry set here; the walk still descends, since a deeper widget
    // may have no layout.
    if (!widget->layout()) {
      const QRect g = w->geometry();
      w->setGeometry(MulDiv(g.x(), m, d), MulDiv(g.y(), m, d), MulDiv(g.width(), m, d),
                     MulDiv(g.height(), m, d));
    }
    // A tab set scaled on the smallest screens narrows the tab edges and
    // margins of every tab set, and measures itself again.
    if (m != d && qobject_cast<TNbTabset*>(w) && wtAlgAll::SchermKlasse == 0) {
      TNbTabset::PasAanVoorKleinScherm();
      QApplication::postEvent(w, new QEvent(QEvent::FontChange));
    }
    SchaalKinderen(w, m, d);
  }
}
}  // namespace

void SchaalDoor(QWidget* widget, int m, int d) {
  if (!widget || d == 0) return;
  QFont f = widget->font();
  // A font sized in pixels reports -1 points and is left as it is.
  if (f.pointSizeF() > 0) {
    f.setPointSizeF(f.pointSizeF() * m / d);
    widget->setFont(f);
  }
  SchaalKinderen(widget, m, d);
  widget->resize(MulDiv(widget->width(), m, d), MulDiv(widget->height(), m, d));
}

void SchaalOnderDoor(QWidget* widget, int m, int d) {
  if (widget && d != 0) SchaalKinderen(widget, m, d);
}

}  // namespace ZylForms
