#include "ui/framework/forms/systeemeinde.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace ZylForms {

namespace {
bool gBeeindigd = false;

// Ends the loop once the program hides the window. A hide by the window
// system (the window minimised) is no close.
class EindeBijVerbergen : public QObject {
 public:
  explicit EindeBijVerbergen(QEventLoop& lus) : lus_(lus) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide && !e->spontaneous()) lus_.quit();
    return false;
  }

 private:
  QEventLoop& lus_;
};
}  // namespace

bool DoorSysteemBeeindigd() { return gBeeindigd; }

void ZetDoorSysteemBeeindigd(bool beeindigd) { gBeeindigd = beeindigd; }

void ToonTotGesloten(QWidget& venster) {
  QPointer<QWidget> w = &venster;
  w->show();
  QEventLoop lus;
  EindeBijVerbergen filter(lus);
  QObject::connect(w, &QObject::destroyed, &lus, &QEventLoop::quit);
  w->installEventFilter(&filter);
  // exec(), not a loop of processEvents: QCoreApplication::exit ends it as
  // it ends every dialog's, and one begun after that returns at once.
  if (w->isVisible()) lus.exec();
  if (!w) return;
  w->removeEventFilter(&filter);
  // The run ended with the window open: it goes with its loop (and a window
  // shown modal is known as modal until it is hidden).
  w->hide();
}

}  // namespace ZylForms
