/*
 * Passes the keys, double clicks and focus changes of a list on to the program: Enter and a double
 * click end in the same OnDblClick callback, and a focus gain is reported through
 * MeldControlFocus.
 */
#include "ui/controls/zyllistbox.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/controls/focusmelding.h"

TZylListBox::TZylListBox(QWidget* parent) : QListWidget(parent) {}

void TZylListBox::ZetFocus() {
  if (currentRow() < 0 && count() > 0) setCurrentRow(0);
  setFocus(Qt::OtherFocusReason);
}

void TZylListBox::keyPressEvent(QKeyEvent* e) {
  // Without a parent the page keys fall through to the list's own paging.
  if ((e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) && parentWidget()) {
    QKeyEvent kopie(e->type(), e->key(), e->modifiers(), e->text());
    QApplication::sendEvent(parentWidget(), &kopie);
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (OnDblClick) OnDblClick();
    return;
  }
  QListWidget::keyPressEvent(e);
}

void TZylListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QListWidget::mouseDoubleClickEvent(e);
  if (OnDblClick) OnDblClick();
}

void TZylListBox::focusInEvent(QFocusEvent* e) {
  QListWidget::focusInEvent(e);
  ZylControls::MeldControlFocus(this);
}
