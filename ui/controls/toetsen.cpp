/*
 * Passes the focus on with its direction recorded first, and checks typed text by a round trip
 * through the Windows-1252 codec.
 */
#include "ui/controls/toetsen.h"

#include <QKeyEvent>

#include "foundation/valuekinds.h"
#include "platform/beep.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/nextcontrol.h"

namespace ZylControls {

void Verlaat(QWidget* van, bool vorige) {
  FocusRichting = vorige ? RichtingTerug : RichtingVooruit;
  VolgendeControl(van, vorige);
}

bool IsWindows1252(const QString& tekst) {
  return platform::qt::toQString(platform::qt::fromQString(tekst)) == tekst;
}

bool WeigerNiet1252(const QKeyEvent* e) {
  const QString t = e->text();
  // Keys without text and control characters are let through without a beep.
  if (t.isEmpty() || !t.at(0).isPrint() || IsWindows1252(t)) return false;
  platform::beeper().beep();
  return true;
}

}  // namespace ZylControls
