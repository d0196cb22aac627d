/*
 * A strip that lets mouse events through, takes no focus, and has the grid paint the outer edge at
 * the strip's current size.
 */
#include "ui/controls/grid/gridborder.h"

#include <QPainter>

#include "ui/controls/grid/zylcustomgrid.h"

TGridBorder::TGridBorder(TZylCustomGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setObjectName(QStringLiteral("BorderOf") + grid->objectName());
}

void TGridBorder::paintEvent(QPaintEvent*) {
  QPainter p(this);
  grid_->TekenRand(p, width(), height());
}
