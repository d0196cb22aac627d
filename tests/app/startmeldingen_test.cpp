// The notice of a start that waits for the running program closes by itself
// once the wait ends. A message box raised while it stands is not closed
// with it: the box stays on screen until the user answers it, and the
// notice does not stand beside it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/wachtmelding.h"
#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "tests/support/wachttot.h"

namespace startmeldingen {

using namespace platform;

// The start's window: shown, and closed as the start closes it.
struct StartVenster {
  std::function<QWidget*()> toon;
  std::function<void()> sluit;
};

StartVenster WachtMeldingVenster(std::unique_ptr<boedix::TWachtMelding>& melding) {
  return {[&melding]() -> QWidget* {
            // Shown at once: the wait lasts its 0 ms.
            melding = std::make_unique<boedix::TWachtMelding>(0);
            melding->Tik();
            for (QWidget* w : QApplication::topLevelWidgets())
              if (w->objectName() == QLatin1String("WachtMelding") && w->isVisible()) return w;
            return nullptr;
          },
          [&melding] { melding->Sluit(); }};
}

TEST(StartMeldingen, ABoxRaisedWhileTheWaitingNoticeStandsStaysUntilAnsweredWhenTheNoticeCloses) {
  std::unique_ptr<boedix::TWachtMelding> melding;
  struct Geval {
    const char* wat;
    StartVenster venster;
    bool actief;  // the start's window is the active one when the box comes
  };
  const Geval gevallen[] = {
      {"the waiting notice, active", WachtMeldingVenster(melding), true},
      {"the waiting notice, not yet active", WachtMeldingVenster(melding), false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // Another program's window has the focus until the start's window gets it.
    QWidget ander;
    ander.setWindowTitle(QStringLiteral("Terminal"));
    ander.setGeometry(20, 20, 300, 200);
    ander.show();
    ander.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ander));
    QPointer<QWidget> venster = g.venster.toon();
    ASSERT_TRUE(venster);
    if (g.actief) {
      venster->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(venster));
    } else {
      ander.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&ander));
    }
    ASSERT_TRUE(venster->isVisible());

    // Seen by the user: the box, alone; then the start closes its window,
    // and the box is still there to be answered.
    bool vensterErnaast = true, bleef = false;
    ModaalWacht wacht = ZodraModaal<QMessageBox>([&](QMessageBox* box) {
      vensterErnaast = venster && venster->isVisible();
      QPointer<QMessageBox> b(box);
      g.venster.sluit();
      ASSERT_TRUE(WachtTot([&] { return !venster || !venster->isVisible(); }));
      bleef = b && b->isVisible();
      if (!b) return;
      for (QAbstractButton* knop : b->buttons())
        if (knop->text() == QLatin1String("OK")) knop->click();
    });
    const int antwoord = qt::QtMessageService().show("Het aangiftebestand is beschadigd of onvolledig.",
                                                     MsgKind::Error, mbOKCancel, 0);
    EXPECT_TRUE(wacht.Gedaan());
    EXPECT_FALSE(vensterErnaast) << "the start's window stood beside the box";
    EXPECT_TRUE(bleef) << "the box went with the start's window";
    EXPECT_EQ(antwoord, mrOk) << "the user's answer, not the safe one";
    melding.reset();
  }
}

// The notice is the start's only window, shown once the wait lasts its
// time: a window of its own, titled with the program's name, kept above the
// running program's windows (a window manager that guards the focus would
// otherwise put it under them, and the start would wait unseen); it goes
// when the start closes it.
TEST(StartMeldingen, TheWaitingNoticeStandsAboveTheOtherWindowsUntilTheStartClosesIt) {
  const auto zichtbaar = []() -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("WachtMelding") && w->isVisible()) return w;
    return nullptr;
  };
  {
    // Not before its time (the start's wait is still short).
    boedix::TWachtMelding vroeg(kRuimeWachttijdMs);
    vroeg.Tik();
    EXPECT_EQ(zichtbaar(), nullptr);
  }
  boedix::TWachtMelding melding(0);
  melding.Tik(boedix::TWachtOp::Bereikbaar);
  QWidget* venster = zichtbaar();
  ASSERT_NE(venster, nullptr);
  EXPECT_TRUE(venster->isWindow());
  EXPECT_EQ(venster->parentWidget(), nullptr);
  EXPECT_TRUE(venster->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(venster->windowTitle(), QStringLiteral("Boedix2021"));
  EXPECT_TRUE(venster->property(platform::qt::kWijktVoorMeldingen).toBool())
      << "a box shown meanwhile would go with the notice";
  melding.Sluit();
  EXPECT_EQ(zichtbaar(), nullptr);
  melding.Tik();
  EXPECT_EQ(zichtbaar(), nullptr) << "the notice came back after the start closed it";
}

}  // namespace startmeldingen
