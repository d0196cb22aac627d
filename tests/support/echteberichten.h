#pragma once
// The program's own message boxes, really shown (with their own loop, as a
// user meets them) and each answered once it shows: with the first button
// of the roles asked for (by default OK), else closed as accepted; the
// texts are kept.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "tests/support/wachttot.h"

struct EchteBerichten : platform::MessageService {
  platform::qt::QtMessageService echt;
  std::vector<std::string> teksten;
  // Runs once, while the first box is open, in its loop.
  std::function<void()> terwijlGetoond;
  // OK clicked with the mouse; else by the button's own click, which
  // leaves the test's mouse events as they were.
  bool metDeMuis = true;
  // The buttons' roles the answer takes, first found first ("Nee" before
  // OK: {NoRole, AcceptRole}).
  std::vector<QMessageBox::ButtonRole> rollen{QMessageBox::AcceptRole};

  int show(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int help) override {
    teksten.push_back(tekst);
    // The watch is this call's: a box that went before it was seen (its
    // owner closed it) leaves nothing behind to answer a later box.
    QPointer<QWidget> davoor = QApplication::activeModalWidget();
    ModaalWacht antwoorder = ZodraModaal<QMessageBox>(
        [this](QMessageBox* box) {
          if (terwijlGetoond) std::exchange(terwijlGetoond, nullptr)();
          for (QMessageBox::ButtonRole rol : rollen)
            for (QAbstractButton* b : box->buttons())
              if (box->buttonRole(b) == rol) return metDeMuis ? QTest::mouseClick(b, Qt::LeftButton) : b->click();
          box->accept();
        },
        [davoor](QMessageBox* box) { return box != davoor.data(); });
    QPointer<QWidget> venster = QApplication::activeWindow();
    const int antwoord = echt.show(tekst, soort, knoppen, help);
    // The window manager gives the window its activation back (a window
    // that went or was hidden meanwhile gets nothing).
    if (venster && venster->isVisible()) {
      venster->activateWindow();
      (void)QTest::qWaitForWindowActive(venster);
    }
    return antwoord;
  }
};
