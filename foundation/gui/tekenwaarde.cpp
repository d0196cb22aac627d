#include "foundation/gui/tekenwaarde.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/qt/qtcodec.h"

namespace wtAlgAll {

void TekenWaarde(const std::string& tekst, const QRect& rect, QPainter& canvas, int dx, int dy,
                 TvalType soort, TValutaDisp valutaDisp, const std::string& valutaStr) {
  const QFontMetrics fm(canvas.font());
  const TTekstBreedte breedte = [&fm](const std::string& s) {
    return fm.horizontalAdvance(platform::qt::toQString(s));
  };
  // QRect's right() is the last pixel inside; the layout counts the edge
  // after it, as a Windows rectangle does.
  const TRechthoek r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  const TTekenIndeling ind = TekenWaarde(tekst, r, dx, dy, soort, valutaDisp, valutaStr, breedte);
  const int basis = fm.ascent();  // drawText places the baseline; the layout the top
  canvas.save();
  if (ind.rechts) canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.drawText(ind.x, ind.y + basis, platform::qt::toQString(ind.tekst));
  if (!ind.valuta.empty())
    canvas.drawText(ind.valutaX, ind.valutaY + basis, platform::qt::toQString(ind.valuta));
  canvas.restore();
}

}  // namespace wtAlgAll
