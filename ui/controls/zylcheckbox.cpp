/*
 * A check box that stores its state as soon as the user changes it, by mouse or by key. SetWaarde
 * loads a value and remembers its kind; GetWaarde answers in that same kind, so a load comes
 * before the first store. User changes end in Bewaar, which goes through the binding list and back
 * into GetWaarde. Locking and the requested enabled state are kept apart and together decide
 * whether the box is enabled.
 */
#include "ui/controls/zylcheckbox.h"

#include <QKeyEvent>

#include "foundation/gui/screen.h"
#include "ui/controls/focusmelding.h"
#include "ui/controls/toetsen.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylkleuren.h"

TZylCheckBox::TZylCheckBox(QWidget* parent) : QCheckBox(parent) {
  resize(100, 18);
  setFocusPolicy(Qt::StrongFocus);
}

void TZylCheckBox::SetWaarde(const TWaardeRec& waarde) {
  if (waarde.Soort == val1KarStr || waarde.Soort == valJN) {
    // Only a lower-case "j" checks the box; an empty text or any other leaves it unchecked.
    setChecked(waarde.Tekst == "j");
  } else if (waarde.Soort == valInt) {
    setChecked(waarde.Getal != 0);
  }
  soort_ = waarde.Soort;
}

void TZylCheckBox::GetWaarde(TWaardeRec& waarde) const {
  waarde = TWaardeRec{};
  waarde.Soort = soort_;
  if (soort_ == valInt) {
    // Any nonzero number shows as checked but reads back as 1: a loaded 5 returns 1.
    waarde.Getal = isChecked() ? 1 : 0;
  } else if (soort_ == val1KarStr || soort_ == valJN) {
    waarde.Tekst = isChecked() ? "j" : "";
  }
}

void TZylCheckBox::Bewaar() { wtAlg32::BewaarControlWaardeInHandler(nummer_, this); }

// Qt comes here for a click or the space bar, not for setChecked. Loading through SetWaarde
// therefore stores nothing, and the key handler has to call Bewaar itself.
void TZylCheckBox::nextCheckState() {
  QCheckBox::nextCheckState();
  Bewaar();
}

// Only the direction is recorded; the focus move itself is left to Qt.
bool TZylCheckBox::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier)) {
      FocusRichting = ZylControls::RichtingVooruit;
    } else if (k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier))) {
      FocusRichting = ZylControls::RichtingTerug;
    }
  }
  return QCheckBox::event(e);
}

void TZylCheckBox::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ZylControls::Verlaat(this, false);
      return;
    case Qt::Key_Left:
    case Qt::Key_Up:
      ZylControls::Verlaat(this, true);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      ZylControls::Verlaat(this, false);
      return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      setChecked(false);
      Bewaar();
      return;
    default:
      break;
  }
  const QString t = e->text();
  if (t.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const char16_t c = t.at(0).unicode();
    if (c == u'j' || c == u'J') {
      setChecked(true);
      Bewaar();
      return;
    }
    if (c == u'n' || c == u'N') {
      setChecked(false);
      Bewaar();
      return;
    }
    // Any other visible character up to the closing brace toggles: x on a checked box clears it. j
    // and n were handled above, and a space lies below this range and goes to Qt.
    if (c >= u'!' && c <= u'}') {
      setChecked(!isChecked());
      Bewaar();
      return;
    }
  }
  QCheckBox::keyPressEvent(e);
}

void TZylCheckBox::focusInEvent(QFocusEvent* e) {
  QCheckBox::focusInEvent(e);
  FocusRichting = ZylControls::RichtingGeen;
  ZylControls::MeldControlFocus(this);
}

void TZylCheckBox::ZetAlleenLezen(bool vergrendeld) {
  if (negeer_) return;
  vergrendeld_ = vergrendeld;
  // Unlocking gives back the last requested state: SetEnabled(false) during a lock leaves the box
  // disabled afterwards.
  QWidget::setEnabled(vergrendeld ? false : wens_);
}

void TZylCheckBox::SetEnabled(bool aan) {
  wens_ = aan;
  if (!vergrendeld_) QWidget::setEnabled(aan);
}

void TZylCheckBox::SetNegeerAlleenLezen(bool aan) {
  // Unlock first, because ZetAlleenLezen does nothing once negeer_ is set.
  if (aan && vergrendeld_) ZetAlleenLezen(false);
  negeer_ = aan;
}

void TZylCheckBox::SetStaatOpZylVlak(bool aan) {
  opVlak_ = aan;
  if (aan) {
    QPalette p = palette();
    p.setColor(QPalette::Window, wtAlgAll::NaarQColor(ZylControls::ZylVlakKleur));
    setPalette(p);
    setAutoFillBackground(true);
  } else {
    // An empty palette drops the box's own colour, so it inherits again.
    setPalette(QPalette());
    setAutoFillBackground(false);
  }
}

namespace wtAlg32 {

// Add refuses a variable that is not a short string here, and one that is not a 32-bit integer in
// the integer form.
void KoppelCheckBoxChar(TZylCheckBox* box, TVariabele variabele, int maxLengte) {
  KoppelGebondenControl(box, val1KarStr, variabele, maxLengte);
}
void KoppelCheckBoxInteger(TZylCheckBox* box, TVariabele variabele) {
  KoppelGebondenControl(box, valInt, variabele);
}

}  // namespace wtAlg32
