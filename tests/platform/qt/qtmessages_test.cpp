#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/qt/qtcodec.h"
#include "platform/qt/qtmessages.h"

using namespace platform;

namespace {

// Presses the button with the given text on the first message box that
// shows up, and notes the thread the box runs on and its text.
struct BoxPresser {
  explicit BoxPresser(QString button) : press(std::move(button)) {}
  QString press;
  QThread* boxThread = nullptr;
  QString boxText;
  QStringList buttons;
  void arm() {
    QTimer::singleShot(20, [this] { poll(); });
  }
  void poll() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      boxThread = box->thread();
      boxText = box->text();
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == press) {
          b->click();
          return;
        }
    }
    arm();
  }
};

}  // namespace

TEST(QtMessageService, DutchButtonsAndTheirResults) {
  qt::QtMessageService service;
  BoxPresser presser(QStringLiteral("Nee"));
  presser.arm();
  EXPECT_EQ(service.show("Wijzigingen opslaan?", MsgKind::Confirmation, mbYesNoCancel, 0), mrNo);
  presser.buttons.sort();  // the layout orders them by role
  EXPECT_EQ(presser.buttons, (QStringList{"Annuleren", "Ja", "Nee"}));
  EXPECT_EQ(presser.boxText, QStringLiteral("Wijzigingen opslaan?"));
}

TEST(QtMessageService, ACallFromAWorkerThreadIsShownOnTheUserInterfaceThread) {
  qt::QtMessageService service;
  BoxPresser presser(QStringLiteral("OK"));
  presser.arm();
  std::atomic<int> result{-1};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = service.show("Fout in \x80 bedrag", MsgKind::Error, mbOK, 0);
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  EXPECT_EQ(result.load(), mrOk);
  EXPECT_EQ(presser.boxThread, QCoreApplication::instance()->thread());
  EXPECT_EQ(presser.boxText, QString::fromUtf8("Fout in € bedrag"));
}
