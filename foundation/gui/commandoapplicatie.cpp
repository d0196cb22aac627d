#include "foundation/gui/commandoapplicatie.h"

#include <QEvent>

#include "foundation/boundedwait.h"

bool IsInvoerVanGebruiker(const QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
      return true;
    // A window's close by the window manager; one the program asks for
    // itself runs in the command that asked.
    case QEvent::Close:
      return e->spontaneous();
    default:
      return false;
  }
}

bool TCommandoApplicatie::notify(QObject* ontvanger, QEvent* e) {
  if (!IsInvoerVanGebruiker(e)) return QApplication::notify(ontvanger, e);
  TTermijn commando;
  return QApplication::notify(ontvanger, e);
}
