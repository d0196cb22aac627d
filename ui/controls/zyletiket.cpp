/*
 * Lays out and paints a block of text lines itself instead of leaving that to QLabel. Changes to
 * the lines, spacing or style end in LegUit, which empties the QLabel text, measures the font and
 * sizes the widget. paintEvent then steps through lines_ with the same regelHoogte_ and
 * Regelafstand, so the two must stay in agreement.
 */
#include "ui/controls/zyletiket.h"

#include <QPainter>
#include <cmath>

#include "foundation/gui/screen.h"
#include "platform/qt/qtcodec.h"

namespace ZylEtiketten {

int GeschaaldeRegelafstand(int lineSpacing, int fontGrootte) {
  long double f = static_cast<long double>(fontGrootte) / 9.0L;
  // Spacing 2 at font size 9 gives f = 1, so 2 x 1.4 = 2.8 becomes 3; at size 12 it is 2 x 2.667 =
  // 5.33, so 5.
  f = f > 1.0L ? f * 2.0L : f * 1.4L;
  return static_cast<int>(std::nearbyint(static_cast<long double>(lineSpacing) * f));
}

}  // namespace ZylEtiketten

TZylCustomEtiket::TZylCustomEtiket(QWidget* parent) : TZylCustomLabel(parent) { LegUit(); }

void TZylCustomEtiket::SetLines(const std::vector<std::string>& lines) {
  lines_ = lines;
  LegUit();
}

void TZylCustomEtiket::SetLineSpacing(int s) {
  lineSpacing_ = s;
  LegUit();
}

int TZylCustomEtiket::Regelafstand() const {
  return ZylEtiketten::GeschaaldeRegelafstand(lineSpacing_, font().pointSize());
}

void TZylCustomEtiket::PasOpmaakToe(TLabelOpmaak stijl, int grootte, const std::string& lettertype) {
  TZylCustomLabel::PasOpmaakToe(stijl, grootte, lettertype);
  // The base class returns early when CanChangeColors is off, so the layout is redone here in
  // either case.
  LegUit();
}

// AutoSize is not consulted: the size follows the lines in either setting.
void TZylCustomEtiket::PasGrootteAan() { LegUit(); }

void TZylCustomEtiket::LegUit() {
  if (bezig_) return;
  bezig_ = true;
  setText(QString());
  const QFontMetrics fm(font());
  regelHoogte_ = fm.height() + fm.leading();
  if (regelHoogte_ <= 0) regelHoogte_ = fm.boundingRect(QStringLiteral("Åp)j")).height();
  const int n = static_cast<int>(lines_.size());
  const int w = wtAlgAll::MaxTekstWijdte(lines_, font());
  // Three lines of 15 pixels with spacing 3 give 3 x 15 + 2 x 3 = 51; no spacing follows the last
  // line.
  const int h = n > 0 ? n * regelHoogte_ + (n - 1) * Regelafstand() : 0;
  const Qt::Alignment a = alignment();
  if (a & Qt::AlignRight) {
    setGeometry(Eind() - w, y(), w, h);
  } else if (a & Qt::AlignHCenter) {
    const int midden = x() + width() / 2;
    setGeometry(midden - w / 2, y(), w, h);
  } else {
    resize(w, h);
  }
  update();
  bezig_ = false;
}

void TZylCustomEtiket::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!Transparent()) p.fillRect(rect(), palette().color(QPalette::Window));
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
  int top = 0;
  for (const std::string& regel : lines_) {
    p.drawText(QRect(0, top, width(), regelHoogte_), static_cast<int>(h | Qt::AlignTop),
               platform::qt::toQString(regel));
    top += regelHoogte_ + Regelafstand();
  }
}
