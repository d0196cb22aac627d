#include "ui/controls/nextcontrol.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace ZylControls {

QWidget* VolgendeInTabketen(QWidget* van, bool vorige) {
  if (!van) return nullptr;
  QWidget* venster = van->window();
  QWidget* w = van;
  // The focus chain is a ring; one full turn at most.
  for (int stap = 0; stap < 10000; ++stap) {
    w = vorige ? w->previousInFocusChain() : w->nextInFocusChain();
    if (!w || w == van) return nullptr;
    if (w->window() != venster) continue;
    if (van->isAncestorOf(w)) continue;
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    if (!w->isVisible() || !w->isEnabled()) continue;
    // A child that forwards its focus to a proxy stands for that proxy.
    if (w->focusProxy()) w = w->focusProxy();
    return w;
  }
  return nullptr;
}

void VolgendeControl(QWidget* van, bool vorige) {
  if (!van) return;
  QPointer<QWidget> bron(van);
  QMetaObject::invokeMethod(
      van,
      [bron, vorige] {
        if (!bron) return;
        if (QWidget* doel = VolgendeInTabketen(bron, vorige))
          doel->setFocus(vorige ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      },
      Qt::QueuedConnection);
}

}  // namespace ZylControls
