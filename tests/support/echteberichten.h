#pragma once
// The program's own message boxes, really shown (with their own loop, as a
// user meets them) and each answered with its OK button once it shows; the
// texts are kept.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/qt/qtmessages.h"

struct EchteBerichten : platform::MessageService {
  platform::qt::QtMessageService echt;
  std::vector<std::string> teksten;
  // Runs once, while the first box is open, in its loop.
  std::function<void()> terwijlGetoond;
  // OK clicked with the mouse; else by the button's own click, which
  // leaves the test's mouse events as they were.
  bool metDeMuis = true;

  int show(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int help) override {
    teksten.push_back(tekst);
    auto* klok = new QTimer;
    QObject::connect(klok, &QTimer::timeout, [this, klok] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      klok->stop();
      klok->deleteLater();
      if (terwijlGetoond) std::exchange(terwijlGetoond, nullptr)();
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QMessageBox::AcceptRole)
          return metDeMuis ? QTest::mouseClick(b, Qt::LeftButton) : b->click();
      box->accept();
    });
    klok->start(10);
    QWidget* venster = QApplication::activeWindow();
    const int antwoord = echt.show(tekst, soort, knoppen, help);
    // The window manager gives the window its activation back.
    if (venster) {
      venster->activateWindow();
      (void)QTest::qWaitForWindowActive(venster);
    }
    return antwoord;
  }
};
