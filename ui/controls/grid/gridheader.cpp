/*
 * Draws the grid's fixed rows and columns inside Qt's header views and passes mouse presses to the
 * grid. A section paints its whole stack of fixed cells through TekenCel; paintEvent then adds the
 * fill strips and lines on top. A press goes either to Qt, for sizing or moving sections, or to
 * the grid's MouseDown, and eigenDruk_ remembers the second case until the release.
 */
#include "ui/controls/grid/gridheader.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/grid/zylcustomgrid.h"

TZylGridKop::TZylGridKop(Qt::Orientation o, TZylCustomGrid* grid) : QHeaderView(o, grid), grid_(grid) {
  setSectionResizeMode(QHeaderView::Fixed);
  setMinimumSectionSize(0);
  setHighlightSections(false);
  setSectionsClickable(false);
  setFocusPolicy(Qt::NoFocus);
}

// Two fixed rows of 20 and 24 with a line of 1 give 21 + 25 = 46; without fixed cells the result
// is 0.
int TZylGridKop::VasteMaat() const {
  int som = 0;
  if (orientation() == Qt::Horizontal) {
    const int lijn = grid_->LijnRij();
    for (int r = 0; r < grid_->FixedRows(); ++r) som += grid_->GetRowHeights(r) + lijn;
  } else {
    const int lijn = grid_->LijnKol();
    for (int c = 0; c < grid_->FixedCols(); ++c) som += grid_->GetColWidths(c) + lijn;
  }
  return som;
}

QSize TZylGridKop::sizeHint() const {
  const QSize basis = QHeaderView::sizeHint();
  if (orientation() == Qt::Horizontal) return {basis.width(), VasteMaat()};
  return {VasteMaat(), basis.height()};
}

void TZylGridKop::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  if (orientation() == Qt::Horizontal) {
    const int kolom = logicalIndex + grid_->FixedCols();
    int y = 0;
    for (int r = 0; r < grid_->FixedRows(); ++r) {
      const int h = grid_->GetRowHeights(r);
      // The width comes from the grid, because the section's rectangle also holds the grid line
      // after the cell.
      const QRect cel(rect.x(), y, grid_->GetColWidths(kolom), h);
      if (cel.width() > 0) grid_->TekenCel(*painter, kolom, r, cel, gdFixed);
      y += h + grid_->LijnRij();
    }
  } else {
    const int rij = logicalIndex + grid_->FixedRows();
    int x = 0;
    for (int c = 0; c < grid_->FixedCols(); ++c) {
      const int w = grid_->GetColWidths(c);
      const QRect cel(x, rect.y(), w, grid_->GetRowHeights(rij));
      if (w > 0) grid_->TekenCel(*painter, c, rij, cel, gdFixed);
      x += w + grid_->LijnKol();
    }
  }
  painter->restore();
}

void TZylGridKop::paintEvent(QPaintEvent* e) {
  QHeaderView::paintEvent(e);
  QPainter p(viewport());
  // Client coordinates of the grid from here on.
  const QPoint o = viewport()->mapTo(grid_, QPoint(0, 0)) - grid_->ClientOrigin();
  // With the header's corner at client point 30, 0, a line the grid draws at x 50 lands 20 pixels
  // into the header. The clip is shifted the other way to match.
  p.translate(-o);
  const QRect clip = viewport()->rect().translated(o);
  grid_->TekenVulStroken(p, clip);
  grid_->TekenLijnen(p, clip);
}

void TZylGridKop::mousePressEvent(QMouseEvent* e) {
  // On a sizing line the header sizes; anywhere else the grid takes the press.
  const Qt::CursorShape vorm = viewport()->cursor().shape();
  if ((sectionResizeMode(0) == QHeaderView::Interactive &&
       (vorm == Qt::SplitHCursor || vorm == Qt::SplitVCursor)) ||
      sectionsMovable()) {
    QHeaderView::mousePressEvent(e);
    return;
  }
  eigenDruk_ = true;
  const QPoint client =
      viewport()->mapTo(grid_, e->position().toPoint()) - grid_->ClientOrigin();
  grid_->MouseDown(e->button(), e->modifiers(), client, false);
  e->accept();
}

void TZylGridKop::mouseMoveEvent(QMouseEvent* e) {
  // During a press the grid took, moves are kept from Qt's header, which did not see that press.
  if (!eigenDruk_) QHeaderView::mouseMoveEvent(e);
}

void TZylGridKop::mouseReleaseEvent(QMouseEvent* e) {
  if (eigenDruk_) {
    // Cleared before MouseUp, so an exception there cannot leave later moves blocked.
    eigenDruk_ = false;
    const QPoint client =
        viewport()->mapTo(grid_, e->position().toPoint()) - grid_->ClientOrigin();
    grid_->MouseUp(e->button(), client);
    return;
  }
  QHeaderView::mouseReleaseEvent(e);
}
