// Keyboard, mouse, cell search and moving the current cell.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "foundation/valuekinds.h"
#include "platform/qt/events.h"
#include "ui/controls/grid/gridmodel.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/zylcustomgrid.h"

using namespace KolBGrid32;

// ---- Cell search ----

bool TZylCustomGrid::ZoekCel(int richting, TGridCel& cel) {
  // Looks for the next tab stop, 1 forwards and 2 backwards, running on from row to row. cel is
  // both start and result, and the start cell itself is not tested because the loop steps first.
  // False tells the caller not to move: the search ended at VerlaatGrid.
  if (richting == 1) {
    // Down on the last row arrives here with Y equal to rowCount_. Starting past the last column
    // makes the first step wrap and reach VerlaatGrid at once.
    if (cel.Y >= rowCount_) cel.X = kolomCount_;
    auto laatste = [&] { return cel.X == kolomCount_ - 1 && cel.Y == rowCount_ - 1; };
    for (;;) {
      ++cel.X;
      if (cel.X >= kolomCount_) {
        // With 4 columns of which one is fixed, Tab in column 3 of row 1 goes on to column 1 of
        // row 2.
        cel.X = fixedCols_;
        ++cel.Y;
        if (cel.Y >= rowCount_) {
          if (VerlaatGrid(1)) return false;
          // A descendant may have appended a row; without one there is
          // nothing further to search.
          if (cel.Y >= rowCount_) return false;
        }
      }
      if (GetTabStops(cel.X) || laatste()) break;
    }
    if (GetTabStops(cel.X) || !laatste()) return true;
    // The search stopped on the last cell without finding a tab stop, so the grid is left; a true
    // from VerlaatGrid becomes false for the caller.
    return !VerlaatGrid(1);
  }
  if (richting == 2) {
    // The counterpart of the forward start: Up on the first data row gives a Y above the data, and
    // starting at the first column makes the first step reach VerlaatGrid.
    if (cel.Y < fixedRows_) cel.X = fixedCols_;
    auto eerste = [&] { return cel.X == fixedCols_ && cel.Y == fixedRows_; };
    for (;;) {
      --cel.X;
      if (cel.X < fixedCols_) {
        cel.X = kolomCount_ - 1;
        --cel.Y;
        if (cel.Y < fixedRows_) {
          if (VerlaatGrid(2)) return false;
          return false;  // nothing lies before the first row
        }
      }
      if (GetTabStops(cel.X) || eerste()) break;
    }
    if (GetTabStops(cel.X) || !eerste()) return true;
    return !VerlaatGrid(2);
  }
  return true;
}

// ---- Moving the current cell ----

void TZylCustomGrid::MoveCurrent(int kolom, int rij, bool ankerVolgt, bool toon) {
  // An index outside the grid is reported as an error, not clamped, so callers have to bring it
  // into range.
  if (kolom < 0 || rij < 0 || kolom >= kolomCount_ || rij >= rowCount_) InvalidOp(SGridIndexOutOfRange);
  // A refusal ends the move before any state has changed: current cell, anchor and editor stay as
  // they were.
  if (!SelectCell(kolom, rij)) return;
  const TGridCel oud = huidig_;
  huidig_ = {kolom, rij};
  // huidig_ has already changed, yet the text still reaches the old cell, because UpdateText
  // writes to editorCel_.
  if (!options_.Bevat(goAlwaysShowEditor)) HideEdit();
  if (ankerVolgt || !options_.Bevat(goRangeSelect)) {
    anker_ = huidig_;
    // A row selection runs from huidig_ in the first data column to the anchor in the last column,
    // so it covers the whole row.
    if (options_.Bevat(goRowSelect)) {
      huidig_.X = fixedCols_;
      anker_.X = kolomCount_ - 1;
    }
  }
  if (toon && huidig_.X >= fixedCols_ && huidig_.Y >= fixedRows_) {
    ToonInBeeld(huidig_);
    ToonInRol(huidig_);
  }
  // The grid keeps its selection in huidig_ and anker_; NoUpdate moves Qt's current index without
  // touching Qt's own selection.
  selectionModel()->setCurrentIndex(model_->Index(huidig_.X, huidig_.Y), QItemSelectionModel::NoUpdate);
  InvalidateCell(oud.X, oud.Y);
  InvalidateCell(huidig_.X, huidig_.Y);
  viewport()->update();
}

void TZylCustomGrid::ToonInRol(TGridCel cel) {
  // Only for the grid the user works in: a grid that moves its cell while
  // the focus is elsewhere leaves the page where it is.
  if (!BevatFocus(QApplication::focusWidget())) return;
  // The nearest scroll area whose content holds the grid (a grid taller or
  // wider than its page is reached part by part).
  for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
    auto* rol = qobject_cast<QScrollArea*>(p);
    if (!rol || !rol->widget() || !rol->widget()->isAncestorOf(this)) continue;
    const QRect r = CellRect(cel.X, cel.Y);
    if (r.isEmpty()) return;
    // ensureVisible takes a point in the content and margins around it: a cell of 80 by 20 gives
    // its centre with margins 42 and 12.
    const QPoint midden = mapTo(rol->widget(), r.translated(ClientOrigin()).center());
    // The whole cell, with a pixel of its lines around it.
    rol->ensureVisible(midden.x(), midden.y(), r.width() / 2 + 2, r.height() / 2 + 2);
    return;
  }
}

// InvalidateEditor drops editor text that has not been written yet. KeyDown and wheelEvent
// therefore call VerlaatCel before they come here.
void TZylCustomGrid::FocusCell(int kolom, int rij, bool ankerVolgt) {
  InvalidateEditor();
  MoveCurrent(kolom, rij, ankerVolgt, true);
  UpdateEdit();
  Click();
}

void TZylCustomGrid::SetCol(int kolom) {
  if (kolom == huidig_.X) return;
  // A column that is no tab stop is exchanged for the next one that is. The search may run into a
  // following row, but just its column is used. An inactive or read-only grid takes the column as
  // asked.
  if (actief_ && !GetTabStops(kolom) && !alleReadonly_) {
    TGridCel cel{kolom, huidig_.Y};
    if (!ZoekCel(1, cel)) return;
    kolom = cel.X;
  }
  FocusCell(kolom, huidig_.Y, true);
}

void TZylCustomGrid::SetRow(int rij) {
  if (rij == huidig_.Y) return;
  if (rij >= rowCount_) rij = rowCount_ - 1;
  FocusCell(huidig_.X, rij, true);
}

// ---- Keys ----

void TZylCustomGrid::KeyDown(int& key, Qt::KeyboardModifiers shift) {
  // Derives a target cell and a target scroll position from the key, lets ZoekCel correct a target
  // outside the data or on a column that is no tab stop, then scrolls and moves. The handler runs
  // first and may change the key; a refused key becomes 0, which matches no case below and is also
  // what the caller sees.
  if (OnKeyDown) OnKeyDown(this, key, shift);
  if (!CanGridAcceptKey(key, shift)) key = 0;
  // In a right to left layout column numbers grow towards the left, so Left and Right change sign.
  const int teken = layoutDirection() == Qt::RightToLeft ? -1 : 1;
  TGridCel nieuw = huidig_;
  TGridCel nieuwTL{LeftCol(), TopRow()};
  // With LeftCol 2 and last full column 6 a page is 4 columns. The minimum of 1 keeps paging
  // possible when a single column fills the view.
  const int pagina = std::max(LaatsteVolledigeKolom() - LeftCol(), 1);
  const bool alt = shift & Qt::AltModifier;
  const bool ctrl = shift & Qt::ControlModifier;
  const bool sh = shift & Qt::ShiftModifier;
  const bool rijSelect = options_.Bevat(goRowSelect);
  bool omlaag = false;
  bool herteken = false;

  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (alt) return;
    const int richting = (sh || key == Qt::Key_Backtab) ? 2 : 1;
    if (!ZoekCel(richting, nieuw)) return;
  } else if (ctrl) {
    switch (key) {
      case Qt::Key_End:
        nieuw = {kolomCount_ - 1, rowCount_ - 1};
        herteken = teken < 0;
        break;
      case Qt::Key_Home:
        nieuw = {fixedCols_, fixedRows_};
        herteken = teken < 0;
        break;
      case Qt::Key_Left:
        if (!rijSelect) {
          // Cell and view shift by the same number of columns, so the cell keeps its place on the
          // screen as long as there are columns to scroll.
          nieuw.X -= pagina * teken;
          nieuwTL.X -= pagina * teken;
        }
        break;
      case Qt::Key_Right:
        if (!rijSelect) {
          nieuw.X += pagina * teken;
          nieuwTL.X += pagina * teken;
        }
        break;
      case Qt::Key_Up:
        // Just the scroll target changes; the target cell stays the current one.
        nieuwTL.Y -= 1;
        break;
      case Qt::Key_Down:
        nieuwTL.Y += 1;
        break;
      default:
        break;
    }
  } else if (sh && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    ShiftPijlToets();
    return;
  } else {
    switch (key) {
      case Qt::Key_End:
        if (rijSelect) nieuw.Y = rowCount_ - 1;
        else nieuw.X = kolomCount_ - 1;
        break;
      case Qt::Key_Home:
        if (rijSelect) nieuw.Y = fixedRows_;
        else nieuw.X = fixedCols_;
        break;
      case Qt::Key_Left:
        // Without doorgaandeCursor_ the cursor stops at the first data column. With it X may go
        // one too far, and the landing step below turns that into the row above.
        if (rijSelect) nieuw.Y -= teken;
        else if (doorgaandeCursor_ || huidig_.X > fixedCols_) nieuw.X -= teken;
        break;
      case Qt::Key_Right:
        if (rijSelect) nieuw.Y += teken;
        else if (doorgaandeCursor_ || huidig_.X < kolomCount_ - 1) nieuw.X += teken;
        break;
      case Qt::Key_Up:
        nieuw.Y -= 1;
        break;
      case Qt::Key_Down:
        nieuw.Y += 1;
        omlaag = true;
        break;
      case Qt::Key_Delete:
        BewaarOngedaanInfo();
        break;
      default:
        break;
    }
  }
  // Landing: outside the grid the search decides; a column that is no tab
  // stop is skipped in the direction of the key.
  if (nieuw.X < fixedCols_ || nieuw.Y < fixedRows_) {
    // With one fixed column, Left in column 1 gives X 0; the search steps back from there, wraps
    // to the last column and goes up a row.
    if (!ZoekCel(2, nieuw)) return;
  } else if (nieuw.X >= kolomCount_ || nieuw.Y >= rowCount_) {
    if (!ZoekCel(1, nieuw)) return;
  } else if (!GetTabStops(nieuw.X)) {
    const int richting = (key == Qt::Key_Left || key == Qt::Key_Up) ? 2 : 1;
    if (!ZoekCel(richting, nieuw)) return;
  }
  const TGridCel maxTL = MaxTopLeft();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. The same holds for the cell below.
  nieuwTL.X = std::clamp(nieuwTL.X, fixedCols_, std::max(fixedCols_, maxTL.X));
  nieuwTL.Y = std::clamp(nieuwTL.Y, fixedRows_, std::max(fixedRows_, maxTL.Y));
  if (nieuwTL.X != LeftCol() || nieuwTL.Y != TopRow()) ZetTopLeft(nieuwTL);
  nieuw.X = std::clamp(nieuw.X, fixedCols_, std::max(fixedCols_, kolomCount_ - 1));
  nieuw.Y = std::clamp(nieuw.Y, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  // A key that leads back to the current cell causes no leave check, no reload of the editor and
  // no Click.
  if (!(nieuw == huidig_)) {
    VerlaatCel(nieuw.X, nieuw.Y);
    // The check may have shortened the grid.
    if (omlaag && nieuw.Y >= rowCount_) nieuw.Y = rowCount_ - 1;
    nieuw.X = std::min(nieuw.X, kolomCount_ - 1);
    nieuw.Y = std::min(nieuw.Y, rowCount_ - 1);
    // With Shift the anchor stays behind, so under goRangeSelect the selection stretches from it
    // to the new cell.
    FocusCell(nieuw.X, nieuw.Y, !sh);
  }
  if (herteken) InvalidateGrid();
}

// Enter switches the editor on or off. keyPressEvent calls this after KeyDown, so it acts on the
// cell that Enter moved to.
void TZylCustomGrid::KeyPress(char c) {
  if (!options_.Bevat(goAlwaysShowEditor) && c == '\r') {
    if (editorMode_) HideEditor();
    else ShowEditor();
  }
}

bool TZylCustomGrid::event(QEvent* e) {
  try {
    if (e->type() == QEvent::KeyPress && options_.Bevat(goTabs) && !options_.Bevat(goRowSelect)) {
      // With goTabs, Tab and Backtab belong to the grid, not to Qt's focus chain.
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        keyPressEvent(k);
        return true;
      }
    }
    if (e->type() == QEvent::ShortcutOverride && options_.Bevat(goTabs)) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        // Accepting the override keeps a shortcut from claiming Tab; Qt then delivers it as a
        // normal key press.
        e->accept();
        return true;
      }
    }
    const int msg = platform::qt::messageOf(e);
    if (msg == static_cast<int>(platform::qt::Msg::GridBackToCell)) {
      Verwerk1426(e);
      return true;
    }
    if (msg == static_cast<int>(platform::qt::Msg::UpdateDone)) {
      Verwerk1436();
      return true;
    }
    return QTableView::event(e);
  } catch (const std::exception& f) {
    MeldFout(f);
    // Exceptions must not travel through Qt's event dispatch, so they are reported here and the
    // event counts as handled.
    return true;
  }
}

bool TZylCustomGrid::focusNextPrevChild(bool next) {
  // Never Qt's tabbing between the view's cells; without goTabs the focus
  // moves on as from any control.
  if (options_.Bevat(goTabs)) return false;
  return QWidget::focusNextPrevChild(next);
}

void TZylCustomGrid::keyPressEvent(QKeyEvent* e) {
  try {
    int key = e->key();
    KeyDown(key, e->modifiers());
    if (key == Qt::Key_Return || key == Qt::Key_Enter) KeyPress('\r');
    else if (!e->text().isEmpty() && key != Qt::Key_Tab && key != Qt::Key_Backtab &&
             key != Qt::Key_Escape && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // The first character decides: 32 and up is text, and of the control characters 8, the
      // backspace, also opens the editor.
      const QChar ch = e->text().at(0);
      if (options_.Bevat(goEditing) && !options_.Bevat(goRowSelect) &&
          (ch.unicode() >= 32 || ch.unicode() == 8))
        ToonEditorChar(e->text(), key);
    }
  } catch (const std::exception& f) {
    MeldFout(f);
  }
  // Accepted even after an error, so the key does not go on to the parent widget.
  e->accept();
}

void TZylCustomGrid::ToonEditorChar(const QString& tekst, int key) {
  // The key that opens the editor must also arrive in it, so the editor is loaded and shown first
  // and the key is then posted as a new event, which Qt's queue deletes.
  editorMode_ = true;
  UpdateEdit();
  if (editor_ && editor_->isVisible())
    QCoreApplication::postEvent(editor_, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, tekst));
}

// ---- Mouse ----

void TZylCustomGrid::MouseDown(Qt::MouseButton knop, Qt::KeyboardModifiers shift, QPoint p, bool dubbel) {
  if (WeigerMuisKlik(p.x(), p.y())) return;
  // A click has no direction of travel. The stored index tells MouseUp which grid took the press.
  FocusRichting = 0;
  LaatstGekliktGrid = componentIndex_;
  bewaard_ = huidig_;
  // Writes the open text to its own cell before the focus or the current cell can change.
  HideEdit();
  if (IsInvoerbaar() || !parentWidget()) {
    // If the grid still lacks the focus after asking for it, the press has no further effect.
    if (!BevatFocus(window()->focusWidget())) setFocus(Qt::MouseFocusReason);
    if (!BevatFocus(window()->focusWidget())) return;
  }
  if (knop != Qt::LeftButton) return;
  if (dubbel) {
    DblClick();
    return;
  }
  const TGridCel cel = CalcCoordFromPoint(p.x(), p.y());
  if (cel.X < fixedCols_ || cel.Y < fixedRows_ || cel.X < 0 || cel.Y < 0) {
    // A press on a fixed cell moves nothing, but the editor closed above has to come back if it
    // may be shown.
    UpdateEdit();
    return;
  }
  if (options_.Bevat(goEditing)) {
    // A click in the current cell opens the editor. A click elsewhere moves first, and the editor
    // follows if editor mode was already on.
    if (cel == huidig_) {
      ShowEditor();
    } else {
      MoveCurrent(cel.X, cel.Y, true, true);
      UpdateEdit();
    }
    Click();
  } else {
    // Starts a drag: mouseMoveEvent follows the mouse over the cells, and the timer carries on
    // when it is held beyond them.
    gridState_ = gsSelecting;
    selectiePunt_ = p;
    selectieTimer_->start();
    if (shift & Qt::ShiftModifier) {
      anker_ = cel;
      viewport()->update();
    } else {
      MoveCurrent(cel.X, cel.Y, true, true);
    }
  }
}

void TZylCustomGrid::MouseUp(Qt::MouseButton, QPoint) {
  if (gridState_ == gsSelecting) {
    selectieTimer_->stop();
    UpdateEdit();
    Click();
  } else if (componentIndex_ == LaatstGekliktGrid) {
    // A grid whose Exit ran after the press skips this, because Exit changes LaatstGekliktGrid.
    VerlaatCel(huidig_.X, huidig_.Y);
    UpdateEdit();
  }
  gridState_ = gsNormal;
}

namespace {
// Qt gives mouse points relative to the viewport, while the grid's own code counts from
// ClientOrigin.
QPoint NaarClient(const QWidget* viewport, const QWidget* grid, QPoint vpPunt, QPoint clientOrigin) {
  return viewport->mapTo(grid, vpPunt) - clientOrigin;
}
}  // namespace

void TZylCustomGrid::mousePressEvent(QMouseEvent* e) {
  try {
    const QPoint p = NaarClient(viewport(), this, e->position().toPoint(), ClientOrigin());
    if (e->button() == Qt::RightButton) {
      // First as a left press at the same point, then the context menu.
      MouseDown(Qt::LeftButton, e->modifiers(), p, false);
      // Lets work queued by the press finish before the release, with user input held back. The
      // flag prevents a nested right press from entering the event loop again.
      if (!inRechtsKlik_) {
        inRechtsKlik_ = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        inRechtsKlik_ = false;
      }
      MouseUp(Qt::LeftButton, p);
    } else {
      MouseDown(e->button(), e->modifiers(), p, false);
    }
  } catch (const std::exception& f) {
    MeldFout(f);
  }
  e->accept();
}

void TZylCustomGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  try {
    const QPoint p = NaarClient(viewport(), this, e->position().toPoint(), ClientOrigin());
    MouseDown(e->button(), e->modifiers(), p, e->button() == Qt::LeftButton);
  } catch (const std::exception& f) {
    MeldFout(f);
  }
  e->accept();
}

void TZylCustomGrid::mouseMoveEvent(QMouseEvent* e) {
  try {
    const QPoint p = NaarClient(viewport(), this, e->position().toPoint(), ClientOrigin());
    hitPunt_ = p;
    if (gridState_ == gsSelecting) {
      selectiePunt_ = p;
      const TGridCel cel = CalcCoordFromPoint(p.x(), p.y());
      // anker_ is the cell handled last, so moving about within one cell does nothing. The view is
      // not scrolled here; SelectieTimer does that.
      if (cel.X >= fixedCols_ && cel.Y >= fixedRows_ && !(cel == anker_)) {
        if (options_.Bevat(goRangeSelect)) anker_ = cel;
        else MoveCurrent(cel.X, cel.Y, true, false);
        viewport()->update();
      }
    }
    MuisCursor(p);
  } catch (const std::exception& f) {
    MeldFout(f);
  }
}

void TZylCustomGrid::mouseReleaseEvent(QMouseEvent* e) {
  try {
    const QPoint p = NaarClient(viewport(), this, e->position().toPoint(), ClientOrigin());
    // The right button had its MouseUp in mousePressEvent already.
    if (e->button() != Qt::RightButton) MouseUp(e->button(), p);
  } catch (const std::exception& f) {
    MeldFout(f);
  }
  e->accept();
}

void TZylCustomGrid::SelectieTimer() {
  if (gridState_ != gsSelecting) {
    selectieTimer_->stop();
    return;
  }
  // Beyond the visible cells the anchor moves one cell that way.
  const QRect data(ViewportInClient(), viewport()->size());
  // With the mouse held left of the viewport an anchor in column 4 goes to 3, then 2 on the next
  // tick, until the clamp stops it at the first data column.
  TGridCel a = anker_;
  if (selectiePunt_.x() < data.left()) --a.X;
  else if (selectiePunt_.x() > data.right()) ++a.X;
  if (selectiePunt_.y() < data.top()) --a.Y;
  else if (selectiePunt_.y() > data.bottom()) ++a.Y;
  a.X = std::clamp(a.X, fixedCols_, kolomCount_ - 1);
  a.Y = std::clamp(a.Y, fixedRows_, rowCount_ - 1);
  if (a == anker_) return;
  if (options_.Bevat(goRangeSelect) && !options_.Bevat(goEditing)) anker_ = a;
  else MoveCurrent(a.X, a.Y, true, false);
  ToonInBeeld(a);
  viewport()->update();
}

void TZylCustomGrid::MuisCursor(QPoint client) {
  const int x = std::max(client.x(), 0), y = std::max(client.y(), 0);
  const TGridCel cel = CalcCoordFromPoint(x, y);
  bool verboden = !actief_ || cel.X < fixedCols_ || cel.Y < fixedRows_;
  if (!verboden && cel.X >= 0 && IsKolomReadonly(cel.X)) verboden = true;
  viewport()->setCursor(verboden ? Qt::ForbiddenCursor : Qt::ArrowCursor);
}

void TZylCustomGrid::wheelEvent(QWheelEvent* e) {
  try {
    const int delta = e->angleDelta().y();
    // The wheel moves the current cell, one row per event whatever the size of delta. At the first
    // or last row nothing happens.
    int rij = huidig_.Y;
    if (delta < 0 && huidig_.Y < rowCount_ - 1) rij = huidig_.Y + 1;
    else if (delta > 0 && huidig_.Y > fixedRows_) rij = huidig_.Y - 1;
    if (rij != huidig_.Y) {
      // The same check as a key move, so a rejected text is not left behind.
      bewaard_ = huidig_;
      VerlaatCel(huidig_.X, rij);
      // VerlaatCel may have removed rows, so the target is limited to the row count as it is now.
      SetRow(std::min(rij, rowCount_ - 1));
    }
  } catch (const std::exception& f) {
    MeldFout(f);
  }
  e->accept();
}

void TZylCustomGrid::contextMenuEvent(QContextMenuEvent* e) {
  try {
    // A handler that sets this to true keeps the grid's own menu from opening.
    bool afgehandeld = false;
    if (OnContextPopup) OnContextPopup(this, e->pos(), afgehandeld);
    if (!afgehandeld && PopupMenu()) PopupMenu()->popup(e->globalPos());
  } catch (const std::exception& f) {
    MeldFout(f);
  }
  e->accept();
}
