/*
 * Shows a month calendar in a modal dialog and turns the chosen day into text. KiesDatum decodes
 * the given text, sets the calendar, runs the dialog and writes the text back only after OK.
 * Meanwhile the event filter sees the keys before the calendar does and moves the selection with
 * DatumNaToets.
 */
#include "ui/controls/dialogs/kiesdatum.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/dates.h"

// Page Down on 31 January gives 28 or 29 February, and Page Up from there gives the same day in
// January, not the 31st: the original day is not remembered.
QDate DatumNaToets(const QDate& datum, int key) {
  switch (key) {
    case Qt::Key_PageDown: return datum.addMonths(1);
    case Qt::Key_PageUp: return datum.addMonths(-1);
    case Qt::Key_Left: return datum.addDays(-1);
    case Qt::Key_Right: return datum.addDays(1);
    case Qt::Key_Up: return datum.addDays(-7);
    case Qt::Key_Down: return datum.addDays(7);
    default: return datum;
  }
}

TdlgKiesDatum::TdlgKiesDatum(QWidget* eigenaar) : QDialog(eigenaar) {
  setWindowTitle(QStringLiteral("Kies datum"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint);
  auto* hoofd = new QVBoxLayout(this);
  kalender_ = new QCalendarWidget(this);
  kalender_->setGridVisible(false);
  hoofd->addWidget(kalender_);
  auto* paneel = new QWidget(this);
  paneel->setFixedHeight(41);
  auto* knoppen = new QHBoxLayout(paneel);
  auto* ok = new QPushButton(QStringLiteral("Ok"), paneel);
  auto* annuleer = new QPushButton(QStringLiteral("Annuleren"), paneel);
  ok->setAutoDefault(false);
  annuleer->setAutoDefault(false);
  knoppen->addStretch();
  knoppen->addWidget(ok);
  knoppen->addWidget(annuleer);
  hoofd->addWidget(paneel);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuleer, &QPushButton::clicked, this, &QDialog::reject);
  kalender_->installEventFilter(this);
  // Key presses go to the child widget that has the focus, not to the calendar itself, so the
  // filter must sit on the children too. Children made after this point would not be covered.
  for (QWidget* w : kalender_->findChildren<QWidget*>()) w->installEventFilter(this);
  if (QWidget* hoofdvenster = eigenaar ? eigenaar->window() : nullptr) setFont(hoofdvenster->font());
}

bool TdlgKiesDatum::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && (o == kalender_ || kalender_->isAncestorOf(qobject_cast<QWidget*>(o)))) {
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: accept(); return true;
      case Qt::Key_Escape: reject(); return true;
      case Qt::Key_PageDown: case Qt::Key_PageUp: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up:
      case Qt::Key_Down:
        // With Ctrl, Alt or Shift held the key is left to the calendar's own handling. The keypad
        // modifier is not tested, so the keypad's arrows work as well.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) break;
        kalender_->setSelectedDate(DatumNaToets(kalender_->selectedDate(), k->key()));
        return true;
      default: break;
    }
  }
  return QDialog::eventFilter(o, e);
}

bool KiesDatum(std::string& datum, int maxLengte) {
  int jaar = 0, maand = 0, dag = 0;
  StrTypes::DecodeDate(StrTypes::TekstNaarDatumTijd(datum, ""), jaar, maand, dag);
  TdlgKiesDatum dlg(QApplication::activeWindow());
  dlg.Kalender()->setSelectedDate(QDate(jaar, maand, dag));
  if (dlg.exec() != QDialog::Accepted) return false;
  std::string tekst = dlg.Kalender()->selectedDate().toString(QStringLiteral("ddMMyyyy")).toStdString();
  // A maxLengte of 4 leaves "2512" of "25121999", 0 leaves an empty text, and a negative value
  // switches the cut off.
  if (maxLengte >= 0 && static_cast<int>(tekst.size()) > maxLengte) tekst.resize(static_cast<std::size_t>(maxLengte));
  datum = tekst;
  return true;
}
