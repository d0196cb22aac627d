// The yardstick of the start-up benchmark: a bare Qt main window with a
// menu bar, shown, that creates the file named by BOEDIX_READY_MARKER once
// its event loop runs (as the program's tests' build does).
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow venster;
  QMenu* bestand = venster.menuBar()->addMenu(QStringLiteral("&Bestand"));
  bestand->addAction(QStringLiteral("&Openen"));
  bestand->addAction(QStringLiteral("&Afsluiten"), &app, &QApplication::quit);
  venster.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&Info"));
  venster.resize(800, 600);
  venster.show();
  const QByteArray marker = qgetenv("BOEDIX_READY_MARKER");
  if (!marker.isEmpty())
    QTimer::singleShot(0, [marker] {
      QFile f(QString::fromLocal8Bit(marker));
      if (f.open(QIODevice::WriteOnly)) f.close();
    });
  return app.exec();
}
