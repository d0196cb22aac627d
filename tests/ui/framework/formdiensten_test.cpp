#include "ui/framework/dialogs/formdiensten.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/qt/qtmessages.h"

namespace {

// The frame of the first message box that shows, once it has settled; closes it.
QRect PlekVanBox() {
  QRect plek;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        poll.stop();
        QTest::qWait(100);
        plek = box->frameGeometry();
        box->accept();
        return;
      }
  });
  poll.start();
  platform::qt::QtMessageService().show("De opslaggebieden kunnen niet worden gelezen.", platform::MsgKind::Error,
                                        platform::mbOK, 0);
  return plek;
}

// A message asked from inside a modal dialog opens over that dialog, as the
// dialogs themselves open over their owner, and stays inside the screen
// where the dialog lies near its edge.
TEST(MeldingPlaats, ABoxOpensCentredOnTheDialogItBelongsTo) {
  ZylForms::InstalleerFormDiensten();
  QWidget hoofd;
  hoofd.setGeometry(0, 0, 700, 500);
  hoofd.show();
  const QRect scherm = hoofd.screen()->availableGeometry();
  struct Geval {
    const char* waarom;
    QRect dialoog;
    bool gecentreerd;
  };
  const Geval gevallen[] = {
      {"left above", QRect(20, 30, 360, 240), true},
      {"right below", QRect(scherm.right() - 400, scherm.bottom() - 300, 360, 240), true},
      {"half beyond the right edge", QRect(scherm.right() - 100, 50, 400, 240), false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QDialog dlg(&hoofd);
    dlg.setGeometry(g.dialoog);
    QRect plek;
    QTimer::singleShot(0, &dlg, [&] {
      dlg.activateWindow();
      (void)QTest::qWaitForWindowActive(&dlg);
      plek = PlekVanBox();
      dlg.accept();
    });
    dlg.exec();
    ASSERT_FALSE(plek.isEmpty());
    EXPECT_TRUE(scherm.contains(plek)) << plek.x() << "," << plek.y();
    if (g.gecentreerd) {
      EXPECT_LE((plek.center() - dlg.frameGeometry().center()).manhattanLength(), 4)
          << plek.x() << "," << plek.y() << " " << plek.width() << "x" << plek.height();
    }
  }
  platform::qt::setMessageBoxPlacement(nullptr);
}

}  // namespace
