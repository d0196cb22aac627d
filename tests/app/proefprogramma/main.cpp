// The program as the tests and the start-up benchmark start it: the
// program's own run, plus announcements and a hold the shipped program does
// not have, each switched on by a variable of the environment:
//   BOEDIX_READY_MARKER     a file created once the event loop runs
//   BOEDIX_TEST_ARGUMENTEN  the arguments of a later start, one a line,
//                           appended to this file (instead of opening them)
//   BOEDIX_TITEL            the main window's title, written to this file
//                           when the window shows and whenever it changes
//   BOEDIX_OPSTART_WACHT    a start that became the program waits, before
//                           making its window, until this file exists (at
//                           most a minute), running events meanwhile as a
//                           slow start does under its splash
//   BOEDIX_SOCKET           the one-program guard's socket instead of the
//                           program's own, so a test's programs meet only
//                           each other (the abstract names the test's own
//                           by it, the second one's file in its folder)
//   BOEDIX_SOCKETMAPPEN     the same through the program's own choice of
//                           places, from the folders given as
//                           "<runtime>:<temporary>:<cache>[:<state>]"
//                           instead of the account's (the display session
//                           as the program takes it)
//   BOEDIX_MERK_SLOTFOUT    the locks in the run marks' folder fail with
//                           this errno, as on a file system without locks
//   BOEDIX_MELDINGEN        the text of every message box is appended to
//                           this file (a line "--" after each) and the box
//                           is closed as its close box would, so that a
//                           start that reports something goes on
//   BOEDIX_OPEN_MELDINGEN   what the user sees of message boxes and of the
//                           splash is appended to this file, a line each:
//                           "box: <text>" when a box shows, "box weg" when
//                           it goes, "splash weg" when the splash is gone;
//                           a box stays open until the file named as this
//                           one plus ".ok" exists, and is then answered OK
//   BOEDIX_SLUIT            once this file exists, the window is closed by
//                           its command Bestand > Afsluiten, as the user
//                           closes it
//   BOEDIX_TYP              once this file exists, its text is typed over
//                           the first field of the first page, followed by
//                           Tab, as the user types; then the file named as
//                           this one plus ".getypt" is made, holding
//                           "gewijzigd" when the return now counts as
//                           changed ("ongewijzigd" otherwise)
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QString>
#include <QByteArrayList>
#include <QThread>
#include <QTimer>

#include <optional>

#include <unistd.h>

#include "app/singleinstance.h"
#include "app/start.h"
#include "foundation/sharedfile.h"
#include "foundation/valuekinds.h"
#include "ui/screens/main/erfmain.h"

namespace {
void SchrijfTitel(const QByteArray& bestand, const QString& titel) {
  QSaveFile f(QString::fromLocal8Bit(bestand));
  if (f.open(QIODevice::WriteOnly)) {
    f.write(titel.toUtf8());
    f.commit();
  }
}
// Notes and closes every message box (BOEDIX_MELDINGEN).
class MeldingenSluiter : public QObject {
 public:
  explicit MeldingenSluiter(QString bestand) : bestand_(std::move(bestand)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* box = qobject_cast<QMessageBox*>(o);
    if (box && e->type() == QEvent::Show) {
      QFile f(bestand_);
      if (f.open(QIODevice::Append)) f.write(box->text().toUtf8() + "\n--\n");
      QPointer<QMessageBox> b(box);
      QTimer::singleShot(0, box, [b] {
        if (b) b->reject();
      });
    }
    return false;
  }

 private:
  QString bestand_;
};

// Notes what the user sees of boxes and the splash, and answers a box once
// the test says so (BOEDIX_OPEN_MELDINGEN).
class MeldingenVolger : public QObject {
 public:
  explicit MeldingenVolger(QString bestand) : bestand_(std::move(bestand)) {
    auto* kijk = new QTimer(this);
    connect(kijk, &QTimer::timeout, this, [this] { Kijk(); });
    kijk->start(20);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (auto* box = qobject_cast<QMessageBox*>(o)) {
      if (e->type() == QEvent::Show) Noteer("box: " + box->text().toUtf8());
      if (e->type() == QEvent::Hide) Noteer("box weg");
    }
    if (e->type() == QEvent::Show && o->objectName() == QLatin1String("AboutDlg") && !splashGezien_.contains(o)) {
      splashGezien_ << o;
      connect(o, &QObject::destroyed, this, [this] { Noteer("splash weg"); });
    }
    return false;
  }

 private:
  void Noteer(const QByteArray& regel) {
    QFile f(bestand_);
    if (f.open(QIODevice::Append)) f.write(regel + "\n");
  }
  void Kijk() {
    if (!QFile::exists(bestand_ + QStringLiteral(".ok"))) return;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      for (QAbstractButton* knop : box->buttons())
        if (knop->text() == QLatin1String("OK")) knop->click();
  }
  QString bestand_;
  QList<QObject*> splashGezien_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto naTonen = [](TfErfMain& venster) {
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
    if (const QString sluit = QFile::decodeName(qgetenv("BOEDIX_SLUIT")); !sluit.isEmpty()) {
      auto* kijk = new QTimer(&venster);
      QObject::connect(kijk, &QTimer::timeout, &venster, [kijk, sluit, &venster] {
        if (!QFile::exists(sluit)) return;
        kijk->stop();
        if (QAction* afsluiten = venster.Actie("mAfsluiten")) afsluiten->trigger();
      });
      kijk->start(20);
    }
    if (const QString typ = QFile::decodeName(qgetenv("BOEDIX_TYP")); !typ.isEmpty()) {
      auto* kijk = new QTimer(&venster);
      QObject::connect(kijk, &QTimer::timeout, &venster, [kijk, typ, &venster, gevraagd = false]() mutable {
        if (!QFile::exists(typ)) return;
        auto* veld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!veld) {
          // The first page's first field takes the focus.
          if (!gevraagd) venster.GaNaarPagina("");
          gevraagd = true;
          return;
        }
        kijk->stop();
        QFile f(typ);
        const QString tekst = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        veld->selectAll();
        for (const QChar c : tekst) {
          QKeyEvent in(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
          QApplication::sendEvent(veld, &in);
          QKeyEvent uit(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
          QApplication::sendEvent(veld, &uit);
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(veld, &tab);
        QSaveFile uit(typ + QStringLiteral(".getypt"));
        if (uit.open(QIODevice::WriteOnly)) {
          uit.write(GegevensGewijzigd ? "gewijzigd" : "ongewijzigd");
          uit.commit();
        }
      });
      kijk->start(20);
    }
    const QByteArray titel = qgetenv("BOEDIX_TITEL");
    if (!titel.isEmpty()) {
      SchrijfTitel(titel, venster.windowTitle());
      QObject::connect(&venster, &QWidget::windowTitleChanged, &venster,
                       [titel](const QString& t) { SchrijfTitel(titel, t); });
    }
  };
  const auto voorVenster = [] {
    const QString meldingen = QString::fromLocal8Bit(qgetenv("BOEDIX_MELDINGEN"));
    if (!meldingen.isEmpty()) qApp->installEventFilter(new MeldingenSluiter(meldingen));
    const QString open = QString::fromLocal8Bit(qgetenv("BOEDIX_OPEN_MELDINGEN"));
    if (!open.isEmpty()) qApp->installEventFilter(new MeldingenVolger(open));
    const QString vrij = QString::fromLocal8Bit(qgetenv("BOEDIX_OPSTART_WACHT"));
    if (vrij.isEmpty()) return;
    const QDeadlineTimer tot(60000);
    while (!QFile::exists(vrij) && !tot.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
  };
  // The guard of the test, with abstract names made the program's one way
  // from the user and display, made the test's own by its socket or its
  // folders.
  std::optional<boedix::TEigenWachter> wachter;
  if (const QString socket = QFile::decodeName(qgetenv("BOEDIX_SOCKET")); !socket.isEmpty())
    wachter = boedix::TEigenWachter{[socket] { return QStringList{socket}; }, '\n' + QFile::encodeName(socket),
                                    QFileInfo(socket).path()};
  if (const QStringList mappen = QFile::decodeName(qgetenv("BOEDIX_SOCKETMAPPEN")).split(':');
      mappen.size() == 3 || mappen.size() == 4) {
    const QByteArray sessie = boedix::BeeldSessie(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    wachter = boedix::TEigenWachter{
        [mappen, sessie] {
          return boedix::EnkeleInstantieNamen(mappen[0], mappen[1], mappen[2], ::geteuid(), sessie, mappen.value(3));
        },
        '\n' + qgetenv("BOEDIX_SOCKETMAPPEN"), mappen.value(3)};
  }
  if (const int fout = qEnvironmentVariableIntValue("BOEDIX_MERK_SLOTFOUT"))
    test_hooks::ZetSlotFout(fout, "/Boedix2021-lopend/");
  return boedix::StartProgramma(argc, argv, naTonen, voorVenster, wachter ? &*wachter : nullptr);
}
