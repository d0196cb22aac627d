#include "ui/controls/statusbalk.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

TStatusBalk::TStatusBalk(QWidget* ouder) : QStatusBar(ouder) {
  setSizeGripEnabled(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int TStatusBalk::Hoogte() const {
  // A text line, the item frames above and below it, and the bar's own
  // spacing.
  const int rand = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  return fontMetrics().height() + 2 * rand + 4;
}

QSize TStatusBalk::sizeHint() const {
  QSize s = QStatusBar::sizeHint();
  s.setHeight(std::max(s.height(), Hoogte()));
  return s;
}

QSize TStatusBalk::minimumSizeHint() const {
  QSize s = QStatusBar::minimumSizeHint();
  s.setHeight(std::max(s.height(), Hoogte()));
  return s;
}
