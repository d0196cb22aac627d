/*
 * Runs the text box that lies over the grid's editing cell. UpdateContents loads mask, text and
 * limit from the grid; from then on each textChanged goes through Tekstwijziging to the grid's
 * UpdateText. Key presses first pass the navigation switch, then the grid's OnKeyDown, the
 * clipboard and undo requests and the character check in Teken, and what is left reaches
 * QLineEdit. The box and the grid hand the focus to each other, with flags on the grid that mark
 * those moves while they happen.
 */
#include "ui/controls/grid/inplaceedit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "platform/beep.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/grid/zylcustomgrid.h"

using platform::qt::fromQString;
using platform::qt::toQString;

TZylInplaceEdit::TZylInplaceEdit(TZylCustomGrid* grid, QWidget* parent)
    : QLineEdit(parent), grid_(grid) {
  setFrame(false);
  // Tab traversal of the window skips the box; it gets the focus by a click or from Verplaats.
  setFocusPolicy(Qt::ClickFocus);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  hide();
  // Every change of the text reaches the cell at once.
  connect(this, &QLineEdit::textChanged, this, [this] { Tekstwijziging(); });
}

namespace {
// Raised while UpdateContents fills a box, so that loading is not taken for typing. One flag
// serves the boxes of all grids.
bool laden = false;
}

void TZylInplaceEdit::Tekstwijziging() {
  if (laden) return;
  try {
    grid_->UpdateText();
  } catch (const std::exception& e) {
    // Exceptions are turned into a message here, because they may not travel through Qt's signal
    // and event delivery.
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
}

void TZylInplaceEdit::UpdateContents() {
  const TGridCel cel = grid_->EditorCel();
  laden = true;
  // Lowers the flag on every way out, also when one of the grid's hooks throws; otherwise later
  // typing would no longer reach the cell.
  struct Klaar {
    ~Klaar() { laden = false; }
  } klaar;
  // Emptied before the mask changes, so the old cell's text is not fitted into the new cell's
  // mask.
  setText(QString());
  setInputMask(toQString(grid_->GetEditMask(cel.X, cel.Y)));
  setText(toQString(grid_->GetEditText(cel.X, cel.Y)));
  limiet_ = grid_->GetEditLimit();
  // A limit of 0 or less means no limit of the grid's own; 32767 is QLineEdit's default. The
  // loading flag is still up here.
  setMaxLength(limiet_ > 0 ? limiet_ : 32767);
}

void TZylInplaceEdit::BoundsChanged() {
  // Keeps the caret in view after the box changed size.
  setCursorPosition(cursorPosition());
}

void TZylInplaceEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  BoundsChanged();
}

void TZylInplaceEdit::Verplaats(const QRect& rect) {
  if (rect.isEmpty()) {
    Verberg();
    return;
  }
  const bool wasVerborgen = !isVisible();
  setGeometry(rect);
  raise();
  show();
  if (wasVerborgen) update();
  // The focus moves into the box only if the grid had it, so placing the box does not take it from
  // another control.
  if (grid_->hasFocus()) setFocus(Qt::OtherFocusReason);
}

void TZylInplaceEdit::Verberg() {
  if (!isVisible()) return;
  // The focus has to move before hide(), as Qt would otherwise pick the next widget itself.
  // setFocus delivers the focus events before it returns, so the flag around it covers just this
  // move.
  if (hasFocus()) {
    // The grid takes the focus from the box that goes away; it does not
    // show the box again for that.
    grid_->focusVanEditor_ = true;
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->focusVanEditor_ = false;
  }
  hide();
  grid_->viewport()->update();
}

// The widget is hidden, not deleted, so a later Verplaats can show it again.
void TZylInplaceEdit::VernietigVenster() {
  if (hasFocus()) {
    // The grid holds the focus until its owner moves it on.
    grid_->geenDoorgeven_ = true;
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->geenDoorgeven_ = false;
  }
  hide();
}

bool TZylInplaceEdit::CanModify() const { return grid_->CanEditModify(); }

// ---- Keys ----

bool TZylInplaceEdit::LinkerKant() const {
  // True when Left or Home has nowhere to go within the text: the caret is at 0 with either no
  // selection or the whole text selected. With "123" and just "12" selected the answer is false.
  const int len = text().length();
  if (cursorPosition() != 0) return false;
  if (!hasSelectedText()) return true;
  const int eind = selectionStart() + selectedText().length();
  return selectionStart() == 0 && (eind == 0 || eind == len);
}

bool TZylInplaceEdit::RechterKant() const {
  const int len = text().length();
  if (cursorPosition() != len) return false;
  if (!hasSelectedText()) return true;
  const int eind = selectionStart() + selectedText().length();
  return selectionStart() == 0 && eind == len;
}

void TZylInplaceEdit::GeefDoor(int key, Qt::KeyboardModifiers mods) {
  // Works on a copy, so what the grid does with the key does not come back to the caller.
  int k = key;
  grid_->KeyDown(k, mods);
}

bool TZylInplaceEdit::event(QEvent* e) {
  const bool tabs = grid_->Options().Bevat(goTabs);
  if (e->type() == QEvent::KeyPress && tabs) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      // QWidget::event would use Tab to move the focus before keyPressEvent saw it, so with goTabs
      // the key is delivered directly.
      keyPressEvent(k);
      return true;
    }
  }
  if (e->type() == QEvent::ShortcutOverride) {
    // The keys the grid takes must reach this box, not a window shortcut.
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !tabs) return QLineEdit::event(e);
    switch (k->key()) {
      case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
      case Qt::Key_Escape: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up:
      case Qt::Key_Down:
        // An accepted override makes Qt send the key as an ordinary KeyPress.
        e->accept();
        return true;
      default:
        break;
    }
  }
  return QLineEdit::event(e);
}

void TZylInplaceEdit::keyPressEvent(QKeyEvent* e) {
  try {
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool altijd = grid_->Options().Bevat(goAlwaysShowEditor);
    // The key is pressed in the grid's current cell.
    grid_->bewaard_ = grid_->Huidig();
    bool doorgeven = false;
    switch (key) {
      case Qt::Key_Backspace:
      case Qt::Key_Delete:
        if (ctrl) {
          doorgeven = true;
        } else {
          // The grid sees the key first, but the box still does the deleting below when the cell
          // may change. With Ctrl the key belongs to the grid alone.
          GeefDoor(key, mods);
          if (!CanModify()) {
            e->accept();
            return;
          }
        }
        break;
      case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
        // With Alt the key is not passed on; the check near the end then swallows it.
        doorgeven = !alt;
        break;
      case Qt::Key_Escape: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up:
      case Qt::Key_Down:
        doorgeven = true;
        break;
      case Qt::Key_Home:
        doorgeven = altijd && (ctrl || LinkerKant());
        break;
      case Qt::Key_End:
        doorgeven = altijd && (ctrl || RechterKant());
        break;
      case Qt::Key_Left:
        // Home leaves the box even when the whole text is selected; Left and Right do so only when
        // the text is empty or not fully selected. With "123" fully selected, Left therefore stays
        // here and just drops the selection.
        doorgeven = altijd && (ctrl || LinkerKant()) &&
                    (selectedText().length() != text().length() || text().isEmpty());
        break;
      case Qt::Key_Right:
        doorgeven = altijd && (ctrl || RechterKant()) &&
                    (selectedText().length() != text().length() || text().isEmpty());
        break;
      case Qt::Key_Insert:
        // Plain Insert goes to the grid. Shift+Insert is stopped here in a cell that may not
        // change; otherwise it runs on to the paste check below.
        if (mods == Qt::NoModifier) doorgeven = true;
        else if (mods == Qt::ShiftModifier && !CanModify()) {
          e->accept();
          return;
        }
        break;
      case Qt::Key_F10:
        if (shift && grid_->PopupMenu()) {
          const QPoint o = mapToGlobal(QPoint(0, 0));
          // The menu opens to the right of the text, estimated at 7 pixels a character: four
          // characters give an offset of 35.
          grid_->PopupMenu()->popup(QPoint(o.x() + (text().length() + 1) * 7, o.y() + height() * 2 / 3));
        }
        break;
      default:
        break;
    }
    if (doorgeven) {
      GeefDoor(key, mods);
      e->accept();
      return;
    }
    // The grid's key event, then this box's own handling: clipboard and undo
    // requests go through the grid first.
    if (grid_->OnKeyDown) {
      int k = key;
      grid_->OnKeyDown(grid_, k, mods);
      // A handler that sets the key to 0 has dealt with it.
      if (k == 0) {
        e->accept();
        return;
      }
    }
    if (e->matches(QKeySequence::Paste)) return PlakVerzoek(), e->accept();
    if (e->matches(QKeySequence::Cut)) return KnipVerzoek(), e->accept();
    if (e->matches(QKeySequence::Copy)) return KopieerVerzoek(), e->accept();
    if (e->matches(QKeySequence::Undo)) return OngedaanVerzoek(), e->accept();
    // Swallowed, so the box's own redo does not run beside the undo that goes through the grid.
    if (e->matches(QKeySequence::Redo)) return e->accept();
    // Teken returns true when the character is finished with; on false it continues to QLineEdit,
    // which inserts it.
    if (!e->text().isEmpty() && !ctrl && !alt && Teken(e->text(), mods)) {
      e->accept();
      return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
        key == Qt::Key_Enter || key == Qt::Key_Escape) {
      e->accept();  // never to the box (nor to a dialog's default button)
      return;
    }
    QLineEdit::keyPressEvent(e);
  } catch (const std::exception& f) {
    platform::messages().show(f.what(), platform::MsgKind::Error, platform::mbOK, 0);
    e->accept();
  }
}

bool TZylInplaceEdit::Teken(const QString& tekst, Qt::KeyboardModifiers) {
  const QChar ch = tekst.at(0);
  const std::string c1252 = fromQString(QString(ch));
  // A character without a code in the grid's character set is offered to the grid as a question
  // mark.
  const char c = c1252.empty() ? '?' : c1252[0];
  static const QString operatoren = QStringLiteral("*/+-Xx:\\");
  if (grid_->IsRekenKolom() && operatoren.contains(ch)) {
    // A minus is a sign when the caret is at the start and there is no minus yet, or a selection
    // exists. In "12" it is a sign at position 0 and an operator at position 2; in "-12" without a
    // selection it is an operator at position 0 too.
    const bool gewoonMinteken = ch == QLatin1Char('-') && cursorPosition() == 0 &&
                                (!text().trimmed().contains(QLatin1Char('-')) || hasSelectedText());
    if (!gewoonMinteken) {
      // The operator is used up even when the calculator is cancelled, so it never lands in the
      // text.
      StartRekenmachine(c, text());
      return true;
    }
  }
  grid_->KeyPress(c);
  if (ch.unicode() >= 32 && !grid_->CanEditAcceptKey(c)) {
    platform::beeper().beep();
    return true;
  }
  // Character 8 is backspace, which changes the text just as a printable character does.
  if ((ch.unicode() >= 32 || ch.unicode() == 8) && !CanModify()) return true;
  return false;
}

void TZylInplaceEdit::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
}

bool TZylInplaceEdit::StartRekenmachine(char toets, const QString& tekst) {
  if (!grid_->StartRekenmachine(toets, fromQString(tekst.trimmed()))) return false;
  // The loading flag is down here, so the emptied text reaches the cell through Tekstwijziging.
  clear();
  return true;
}

// ---- Clipboard and undo ----

void TZylInplaceEdit::PlakVerzoek() {
  if (!CanModify()) return;
  // The grid's answer true means it did the work itself; only on false does the box act. The cut,
  // delete, copy and undo requests follow the same pattern.
  if (!grid_->Plakken()) paste();
}

void TZylInplaceEdit::KnipVerzoek() {
  if (!CanModify()) return;
  if (!grid_->Knippen()) cut();
}

void TZylInplaceEdit::WisVerzoek() {
  if (!CanModify()) return;
  if (!grid_->Wissen() && hasSelectedText()) del();
}

void TZylInplaceEdit::KopieerVerzoek() {
  if (!grid_->Kopieren()) copy();
}

void TZylInplaceEdit::OngedaanVerzoek() {
  if (!grid_->OngedaanMaken()) undo();
}

bool TZylInplaceEdit::KanOngedaanMaken() const { return grid_->KanOngedaanMaken(); }

void TZylInplaceEdit::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  // Both captures by reference hold because exec() below keeps the menu and this function alive
  // while the items are added and chosen.
  auto voeg = [&menu, this](const QString& tekst, bool aan, void (TZylInplaceEdit::*doe)()) {
    QAction* a = menu.addAction(tekst);
    a->setEnabled(aan);
    connect(a, &QAction::triggered, this, [this, doe] {
      try {
        (this->*doe)();
      } catch (const std::exception& f) {
        platform::messages().show(f.what(), platform::MsgKind::Error, platform::mbOK, 0);
      }
    });
  };
  const bool kan = CanModify();
  voeg(QStringLiteral("&Ongedaan maken"), KanOngedaanMaken(), &TZylInplaceEdit::OngedaanVerzoek);
  menu.addSeparator();
  voeg(QStringLiteral("K&nippen"), kan && hasSelectedText(), &TZylInplaceEdit::KnipVerzoek);
  voeg(QStringLiteral("&Kopiëren"), hasSelectedText(), &TZylInplaceEdit::KopieerVerzoek);
  voeg(QStringLiteral("&Plakken"), kan, &TZylInplaceEdit::PlakVerzoek);
  voeg(QStringLiteral("&Verwijderen"), kan && hasSelectedText(), &TZylInplaceEdit::WisVerzoek);
  menu.addSeparator();
  QAction* alles = menu.addAction(QStringLiteral("&Alles selecteren"));
  alles->setEnabled(!text().isEmpty());
  connect(alles, &QAction::triggered, this, &QLineEdit::selectAll);
  menu.exec(e->globalPos());
  e->accept();
}

// ---- Focus and mouse ----

void TZylInplaceEdit::focusInEvent(QFocusEvent* e) { QLineEdit::focusInEvent(e); }

void TZylInplaceEdit::focusOutEvent(QFocusEvent* e) {
  // The menu bar taken from the keyboard (Alt) is a detour, as a popup is:
  // the selection stays for the edit menu's commands.
  if (e->reason() == Qt::MenuBarFocusReason) {
    // QLineEdit drops its selection when it loses the focus, except for reasons such as a popup,
    // hence the substitute event.
    QFocusEvent alsPopup(QEvent::FocusOut, Qt::PopupFocusReason);
    QLineEdit::focusOutEvent(&alsPopup);
    return;
  }
  QLineEdit::focusOutEvent(e);
}

void TZylInplaceEdit::mousePressEvent(QMouseEvent* e) { QLineEdit::mousePressEvent(e); }

void TZylInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  try {
    grid_->DblClick();
  } catch (const std::exception& f) {
    platform::messages().show(f.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
}

// Handed over directly, so the grid scrolls as if the pointer were on its own surface.
void TZylInplaceEdit::wheelEvent(QWheelEvent* e) { grid_->wheelEvent(e); }
