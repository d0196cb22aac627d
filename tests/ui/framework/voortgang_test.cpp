/*
 * Checks the progress window, of which there is one at a time, reached through Venster(), which is
 * null while none is shown. InitVoortgang starts a run with its text, maximum and stop button, and
 * ZetVoortgang moves the bar. The run outlives the window: after a close, the next step brings it
 * back.
 */
#include "ui/framework/dialogs/voortgang.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "ui/controls/zylbutton.h"

namespace {

struct SluitNaTest : ::testing::Test {
  // Runs after a failed ASSERT too, so an open window does not reach the next test.
  ~SluitNaTest() override { bbShowVoortGang::SluitVoortgang(); }
};

using Voortgang = SluitNaTest;

TEST_F(Voortgang, RangeIsClampedToTheBarsLimits) {
  struct Geval {
    // A maximum of 0 or less becomes 1, and one above 65534 is cut to 65534.
    int max, verwachtMin, verwachtMax;
  } gevallen[] = {{0, 0, 1}, {-5, 0, 1}, {10, 0, 10}, {100000, 0, 65534}, {65534, 0, 65534}};
  for (const auto& g : gevallen) {
    // The window of the previous row is still open here, so each start must also set a new range
    // on it.
    InitVoortgang("Bezig", g.max, false);
    ASSERT_NE(bbShowVoortGang::Venster(), nullptr);
    const QProgressBar* balk = bbShowVoortGang::Venster()->Balk();
    EXPECT_EQ(balk->minimum(), g.verwachtMin) << g.max;
    EXPECT_EQ(balk->maximum(), g.verwachtMax) << g.max;
    EXPECT_EQ(balk->value(), 0) << g.max;
  }
}

TEST_F(Voortgang, ZeroStepsOneFurtherAndOutsideValuesShowTheNearestEnd) {
  InitVoortgang("Bezig", 10, false);
  // Zero means one step further, not the start of the bar: three calls give 3.
  for (int i = 0; i < 3; ++i) bbShowVoortGang::ZetVoortgang(0);
  EXPECT_EQ(bbShowVoortGang::Venster()->Balk()->value(), 3);
  bbShowVoortGang::ZetVoortgang(50);
  EXPECT_EQ(bbShowVoortGang::Venster()->Balk()->value(), 10);
  // A negative value is the one that puts the bar back at its minimum.
  bbShowVoortGang::ZetVoortgang(-4);
  EXPECT_EQ(bbShowVoortGang::Venster()->Balk()->value(), 0);
}

TEST_F(Voortgang, ShortMessageKeepsTheMinimumWidthAndStopOnlyWhenAsked) {
  InitVoortgang("Ok", 5, false);
  EXPECT_GE(bbShowVoortGang::Venster()->width(), 224);
  EXPECT_TRUE(bbShowVoortGang::Venster()->StopKnop()->isHidden());
  std::string melding;
  bbShowVoortGang::Venster()->GeefMelding(melding);
  EXPECT_EQ(melding, "Ok");
  InitVoortgang("Versturen", 5, true);
  EXPECT_FALSE(bbShowVoortGang::Venster()->StopKnop()->isHidden());
  const auto vlaggen = bbShowVoortGang::Venster()->windowFlags();
  EXPECT_TRUE(vlaggen & Qt::FramelessWindowHint);
  EXPECT_TRUE(vlaggen & Qt::WindowStaysOnTopHint);
}

TEST_F(Voortgang, AClosedWindowReopensWhereTheRunWas) {
  InitVoortgang("Wachtrij bijwerken", 10, false);
  bbShowVoortGang::ZetVoortgang(4);
  bbShowVoortGang::SluitVoortgang();
  EXPECT_EQ(bbShowVoortGang::Venster(), nullptr);
  // The step that reopens the window shows the 4 from before the close, not 5.
  bbShowVoortGang::ZetVoortgang(0);
  ASSERT_NE(bbShowVoortGang::Venster(), nullptr);
  EXPECT_EQ(bbShowVoortGang::Venster()->Balk()->value(), 4);
  EXPECT_EQ(bbShowVoortGang::Venster()->Balk()->maximum(), 10);
  std::string melding;
  bbShowVoortGang::Venster()->GeefMelding(melding);
  EXPECT_EQ(melding, "Wachtrij bijwerken");
}

TEST_F(Voortgang, NothingIsShownWhileAModalWindowIsOpen) {
  QDialog modaal;
  // Starts as true, so the test fails if the timer function never runs.
  bool gezien = true;
  // Fires inside the event loop of exec(), when the dialog is already open; accept() then ends
  // that loop.
  QTimer::singleShot(0, &modaal, [&] {
    InitVoortgang("Bezig", 10, false);
    bbShowVoortGang::ZetVoortgang(0);
    gezien = bbShowVoortGang::Venster() != nullptr;
    modaal.accept();
  });
  modaal.exec();
  EXPECT_FALSE(gezien);
}

}  // namespace
