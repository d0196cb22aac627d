/*
 * Puts the minimum back as soon as the text turns blank or the range holds a single value, and
 * takes keys before QSpinBox sees them.
 */
#include "ui/controls/zylspinedit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ui/controls/toetsen.h"

TZylSpinEdit::TZylSpinEdit(QWidget* parent) : QSpinBox(parent) {
  connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { TekstGewijzigd(t); });
}

void TZylSpinEdit::TekstGewijzigd(const QString& tekst) {
  if (tekst.trimmed().isEmpty() || minimum() == maximum()) {
    // Keeps the setText below from firing textChanged into this method again.
    const QSignalBlocker stil(lineEdit());
    setValue(minimum());
    lineEdit()->setText(textFromValue(minimum()));
  }
}

void TZylSpinEdit::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Right:
      stepBy(1);
      break;
    case Qt::Key_Left:
      stepBy(-1);
      break;
    case Qt::Key_Up:
      ZylControls::Verlaat(this, true);
      return;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ZylControls::Verlaat(this, false);
      return;
    default:
      break;
  }
  // Left and Right also come here after their step.
  QSpinBox::keyPressEvent(e);
}
