// Focus, entering and leaving the grid, its private messages and the
// management of the in-place editor.
#include <QApplication>
#include <QFocusEvent>
#include <QMenuBar>

#include "foundation/valuekinds.h"
#include "platform/qt/events.h"
#include "foundation/gui/screen.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/grid/griddelegate.h"
#include "ui/controls/grid/gridmodel.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/zylcustomgrid.h"
#include "ui/controls/nextcontrol.h"

using namespace KolBGrid32;
using platform::qt::Msg;

// ---- The editor ----

TZylInplaceEdit* TZylCustomGrid::MaakInplaceEditor() { return new TZylInplaceEdit(this); }

bool TZylCustomGrid::CanEditShow() const {
  return options_.Bevat(goEditing) && !options_.Bevat(goRowSelect) && editorMode_ &&
         (options_.Bevat(goAlwaysShowEditor) || IsActieveControl()) && actief_ && !alleReadonly_;
}

// Creates the editor on first use and afterwards moves that one editor along with the current
// cell. editorCel_ holds the cell its text belongs to; while that equals huidig_ the text is not
// reloaded, so a repeated call keeps what was typed.
void TZylCustomGrid::UpdateEdit() {
  if (!CanEditShow()) return;
  auto laad = [this] {
    editorCel_ = huidig_;
    editor_->UpdateContents();
    canEditModify_ = editor_->EditLimit() != -1;
    if (overwriteMode_) editor_->selectAll();
  };
  if (!editor_) {
    QStyleOptionViewItem optie;
    editor_ = static_cast<TZylInplaceEdit*>(
        delegate_->createEditor(viewport(), optie, model_->Index(huidig_.X, huidig_.Y)));
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, wtAlgAll::NaarQColor(color_));
    editor_->setPalette(pal);
    editor_->setFont(font());
    laad();
  } else if (!(editorCel_ == huidig_)) {
    // The old cell's text has to be written before laad replaces both editorCel_ and the editor's
    // contents.
    UpdateText();
    laad();
  }
  // Tested again, because UpdateText and the loading call hooks whose handlers may have changed
  // the grid's state.
  if (CanEditShow()) {
    QRect r = CellRect(huidig_.X, huidig_.Y);
    if (!r.isEmpty()) r.translate(-ViewportInClient());
    editor_->Verplaats(r);
  }
}

// Writes to the cell the text was loaded from, which need not be the current cell any more. With
// editorCel_ at -1, -1 no cell is open and nothing is written.
void TZylCustomGrid::UpdateText() {
  if (editor_ && editorCel_.X >= 0 && editorCel_.Y >= 0)
    SetEditText(editorCel_.X, editorCel_.Y, platform::qt::fromQString(editor_->text()));
}

void TZylCustomGrid::HideEdit() {
  if (!editor_) return;
  // The destructor also runs when UpdateText throws, so the editor is detached and hidden even if
  // its text is refused.
  struct Verberg {
    TZylCustomGrid* g;
    ~Verberg() {
      g->editorCel_ = {-1, -1};
      g->editor_->Verberg();
    }
  } verberg{this};
  UpdateText();
}

void TZylCustomGrid::ShowEditor() {
  editorMode_ = true;
  UpdateEdit();
}

void TZylCustomGrid::HideEditor() {
  editorMode_ = false;
  HideEdit();
}

// Forgetting the cell first makes UpdateEdit reload the text; the contents the editor had are not
// written back.
void TZylCustomGrid::InvalidateEditor() {
  editorCel_ = {-1, -1};
  UpdateEdit();
}

// ---- Focus ----

void TZylCustomGrid::focusInEvent(QFocusEvent* e) {
  try {
    if (geenDoorgeven_) {
      QWidget::focusInEvent(e);
      return;
    }
    if (!alleReadonly_ && actief_) {
      QWidget::focusInEvent(e);
      if (!editor_ || !focusVanEditor_) {
        viewport()->update();
        UpdateEdit();
      }
      bewaard_ = huidig_;
      if (huidig_.X >= fixedCols_ && huidig_.Y >= fixedRows_) ToonInRol(huidig_);
    } else {
      // An inactive or read-only grid passes the focus on in the direction
      // the user was going.
      ZylControls::VolgendeControl(this, FocusRichting == 2);
    }
  } catch (const std::exception& f) {
    MeldFout(f);
  }
}

void TZylCustomGrid::focusOutEvent(QFocusEvent* e) {
  try {
    QWidget::focusOutEvent(e);
    viewport()->update();
    // A popup, another window or the menu bar taken from the keyboard is a
    // detour: the cell stays open.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason ||
        e->reason() == Qt::MenuBarFocusReason)
      return;
    QWidget* naar = QApplication::focusWidget();
    if (!(editor_ && naar == editor_)) HideEdit();
  } catch (const std::exception& f) {
    MeldFout(f);
  }
}

// Counts the grid and its editor as one control, so focus moving between them is neither entering
// nor leaving. Focus lost to nothing, another window or the menu bar leaves binnen_ true, so
// coming back does not run DoEnter a second time.
void TZylCustomGrid::FocusGewijzigd(QWidget* oud, QWidget* nieuw) {
  (void)oud;
  try {
    const bool nieuwBinnen = BevatFocus(nieuw);
    if (nieuwBinnen && !binnen_) {
      binnen_ = true;
      DoEnter();
    } else if (!nieuwBinnen && binnen_ && nieuw && nieuw->window() == window() && !qobject_cast<QMenuBar*>(nieuw)) {
      binnen_ = false;
      // focusNaar_ names the destination while Exit runs; the guard clears it even when Exit
      // throws.
      struct Naar {
        QWidget*& naar;
        ~Naar() { naar = nullptr; }
      } naar{focusNaar_ = nieuw};
      Exit();
    }
  } catch (const std::exception& f) {
    MeldFout(f);
  }
}

void TZylCustomGrid::Exit() {
  ++LaatstGekliktGrid;
  bewaard_ = huidig_;
  VerlaatCel(-1, -1);
  DoExit();
}

void TZylCustomGrid::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TZylCustomGrid::DoExit() {
  if (OnExit) OnExit(this);
  // HideEditor also clears editorMode_, so the editor stays away on return until something
  // switches the mode on again.
  if (!options_.Bevat(goAlwaysShowEditor)) HideEditor();
}

void TZylCustomGrid::Click() {
  if (OnClick) OnClick(this);
}

void TZylCustomGrid::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TZylCustomGrid::ZetFocus() {
  setFocus(Qt::OtherFocusReason);
  // Posted, so Verwerk1436 runs later from the event loop, when it can test where the focus really
  // is.
  platform::qt::postMessage(this, Msg::UpdateDone);
}

void TZylCustomGrid::Verwerk1436() {
  if (hasFocus() && !(editor_ && editor_->hasFocus())) DoEnter();
  else FocusRichting = 0;
}

// ---- Leaving and going to a cell ----

bool TZylCustomGrid::VerlaatGrid(int richting) {
  // When VerlaatCel returns true the user stays in this grid and just the direction is cleared.
  // Otherwise the grid goes back to its first cell and the focus moves on, forwards for 1 and back
  // for 2.
  if (!VerlaatCel(-1, -1)) {
    GaNaarCel(0, 0);
    if (richting == 1) ZylControls::VolgendeControl(this, false);
    else if (richting == 2) ZylControls::VolgendeControl(this, true);
    FocusRichting = static_cast<std::uint8_t>(richting);
  } else {
    FocusRichting = 0;
  }
  return true;
}

void TZylCustomGrid::GaNaarCel(int kolom, int rij) {
  platform::qt::sendMessage(this, Msg::GridBackToCell, componentIndex_, CelParameter(kolom, rij));
}

void TZylCustomGrid::Verwerk1426(const QEvent* e) {
  const auto* m = static_cast<const platform::qt::MessageEvent*>(e);
  if (m->wParam() != componentIndex_) return;
  // The column is absolute and merely raised to the first data column, while the row counts from
  // the first data row. With one fixed column and one fixed row, 0, 0 asks for cell 1, 1.
  const int kolom = std::max(CelKolom(m->lParam()), fixedCols_);
  SetCol(kolom);
  SetRow(CelRij(m->lParam()) + fixedRows_);
}
