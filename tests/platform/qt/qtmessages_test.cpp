#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/qt/qtcodec.h"
#include "platform/qt/qtmessages.h"
#include "platform/shownname.h"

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
  QString picture;  // a PNG of the box is written here when set
  void arm() {
    QTimer::singleShot(20, [this] { poll(); });
  }
  void poll() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      boxThread = box->thread();
      boxText = box->text();
      if (!picture.isEmpty()) box->grab().save(picture);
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

// A path in a message shows the file's real name in the box, also with
// characters Windows-1252 lacks; the rest of the text is Windows-1252 as ever.
TEST(QtMessageService, ABoxShowsAPathByItsRealName) {
  struct Geval {
    const char* waarom;
    std::string tekst;     // the program's text
    const char* getoond;   // UTF-8, as the box shows it
  };
  const Geval gevallen[] = {
      {"letters outside the code page",
       "Bestand " + utf8ToCp1252Shown("/a/\xC5\x81\xC3\xB3" "d\xC5\xBA/\xCF\x88.E21A") + " niet gevonden",
       "Bestand /a/\xC5\x81\xC3\xB3" "d\xC5\xBA/\xCF\x88.E21A niet gevonden"},
      {"1252 text around it", "\x80 " + utf8ToCp1252Shown("\xE6\x97\xA5") + " \xE9", "\xE2\x82\xAC \xE6\x97\xA5 \xC3\xA9"},
      {"a lone unassigned byte stays itself", "a\x81" "b", "a\xC2\x81" "b"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    qt::QtMessageService service;
    BoxPresser presser(QStringLiteral("OK"));
    if (const char* map = std::getenv("BOEDIX_SCHERMAFDRUKKEN"); map && &g == &gevallen[0])
      presser.picture = QString::fromUtf8(map) + QStringLiteral("/melding_pad.png");
    presser.arm();
    EXPECT_EQ(service.show(g.tekst, MsgKind::Error, mbOK, 0), mrOk);
    EXPECT_EQ(presser.boxText.toStdString(), g.getoond);
  }
}
