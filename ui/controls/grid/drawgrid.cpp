/*
 * Turns the grid engine's virtual hooks into assignable events. An override passes its arguments
 * to the event when one is assigned; without one, text queries answer an empty string and a cell
 * selection is allowed.
 */
#include "ui/controls/grid/drawgrid.h"

#include <QPainter>

void TZylCustomDrawGrid::ColumnMoved(int van, int naar) {
  if (OnColumnMoved) OnColumnMoved(this, van, naar);
}

void TZylCustomDrawGrid::RowMoved(int van, int naar) {
  if (OnRowMoved) OnRowMoved(this, van, naar);
}

std::string TZylCustomDrawGrid::GetEditMask(int kolom, int rij) {
  std::string tekst;
  if (OnGetEditMask) OnGetEditMask(this, kolom, rij, tekst);
  return tekst;
}

std::string TZylCustomDrawGrid::GetEditText(int kolom, int rij) {
  std::string tekst;
  if (OnGetEditText) OnGetEditText(this, kolom, rij, tekst);
  return tekst;
}

void TZylCustomDrawGrid::SetEditText(int kolom, int rij, const std::string& tekst) {
  if (OnSetEditText) OnSetEditText(this, kolom, rij, tekst);
}

// The answer starts as true, so without a handler the move goes ahead. MoveCurrent gives up the
// move when this returns false.
bool TZylCustomDrawGrid::SelectCell(int kolom, int rij) {
  bool resultaat = true;
  if (OnSelectCell) OnSelectCell(this, kolom, rij, resultaat);
  return resultaat;
}

void TZylCustomDrawGrid::DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect,
                                  TGridDrawState state) {
  // A control read right to left is mirrored by Qt's layout direction; the
  // event gets the rectangle as painted.
  if (!OnDrawCell) return;
  OnDrawCell(this, canvas, kolom, rij, rect, state);
}

// The engine's own handling runs first, so a handler is called after it.
void TZylCustomDrawGrid::TopLeftChanged() {
  TZylCustomGrid::TopLeftChanged();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}
