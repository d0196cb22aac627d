// The program as the tests and the start-up benchmark start it: the
// program's own run, plus two announcements the shipped program does not
// make, each switched on by a variable of the environment:
//   BOEDIX_READY_MARKER     a file created once the event loop runs
//   BOEDIX_TEST_ARGUMENTEN  the arguments of a later start, one a line,
//                           appended to this file
#include <QFile>
#include <QString>
#include <QByteArrayList>
#include <QTimer>

#include "app/start.h"
#include "ui/screens/main/erfmain.h"

int main(int argc, char** argv) {
  return boedix::StartProgramma(argc, argv, [](TfErfMain& venster) {
    const QByteArray marker = qgetenv("BOEDIX_READY_MARKER");
    if (!marker.isEmpty())
      QTimer::singleShot(0, [marker] {
        QFile f(QString::fromLocal8Bit(marker));
        if (f.open(QIODevice::WriteOnly)) f.close();
      });
    const QByteArray ontvangen = qgetenv("BOEDIX_TEST_ARGUMENTEN");
    if (!ontvangen.isEmpty())
      venster.ZetArgumentenHandler([ontvangen](const QByteArrayList& a) {
        QFile f(QString::fromLocal8Bit(ontvangen));
        if (f.open(QIODevice::Append)) f.write(a.join('\n') + '\n');
      });
  });
}
