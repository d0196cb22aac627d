/*
 * Checks the life of the one busy window that bbBezigMelding keeps for the whole program. Showing
 * a message creates the window or reuses the open one, and closing frees it and clears what
 * Venster() returns. That state outlives a single test, so the fixture closes the window after
 * each one.
 */
#include "ui/framework/dialogs/bezigmelding.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>

#include "ui/controls/zyllabel.h"

namespace {

// Closes in the destructor, so a window left open by a test, or by a failed ASSERT, is gone before
// the next test expects none.
struct BezigMelding : ::testing::Test {
  ~BezigMelding() override { bbBezigMelding::SluitBezigMelding(); }
};

TEST_F(BezigMelding, NoWindowAtStartAndClosingNoneDoesNothing) {
  EXPECT_EQ(bbBezigMelding::Venster(), nullptr);
  bbBezigMelding::SluitBezigMelding();
  bbBezigMelding::SluitBezigMelding();
  EXPECT_EQ(bbBezigMelding::Venster(), nullptr);
}

TEST_F(BezigMelding, ShowsOneWindowAndTheCloseRoutineFreesAndForgetsIt) {
  bbBezigMelding::ToonBezigMelding("Bezig met inlezen...");
  // A QPointer turns null when its object is destroyed, which lets the test tell a freed window
  // from a hidden one.
  QPointer<TfrmBezigMelding> eerste = bbBezigMelding::Venster();
  ASSERT_NE(eerste, nullptr);
  EXPECT_TRUE(eerste->isVisible());
  EXPECT_EQ(eerste->Melding(), "Bezig met inlezen...");
  EXPECT_EQ(eerste->MeldingLabel()->objectName(), QStringLiteral("LMelding"));
  EXPECT_TRUE(eerste->windowFlags() & Qt::WindowStaysOnTopHint);

  // A second message takes the same window.
  bbBezigMelding::ToonBezigMelding("Even geduld");
  EXPECT_EQ(bbBezigMelding::Venster(), eerste.data());
  EXPECT_EQ(eerste->Melding(), "Even geduld");

  bbBezigMelding::SluitBezigMelding();
  EXPECT_EQ(bbBezigMelding::Venster(), nullptr);
  EXPECT_TRUE(eerste.isNull()) << "the window is freed";

  // After the close a new message opens a new window.
  bbBezigMelding::ToonBezigMelding("Opnieuw");
  ASSERT_NE(bbBezigMelding::Venster(), nullptr);
  EXPECT_EQ(bbBezigMelding::Venster()->Melding(), "Opnieuw");
}

TEST_F(BezigMelding, AWindowFreedWithItsOwnerIsForgotten) {
  auto eigenaar = std::make_unique<QWidget>();
  eigenaar->show();
  eigenaar->activateWindow();
  // The owner is expected to be the active window, so it must be active before the message is
  // shown.
  ASSERT_TRUE(QTest::qWaitForWindowActive(eigenaar.get()));
  bbBezigMelding::ToonBezigMelding("Bezig");
  ASSERT_NE(bbBezigMelding::Venster(), nullptr);
  ASSERT_EQ(bbBezigMelding::Venster()->parentWidget(), eigenaar.get());
  eigenaar.reset();
  EXPECT_EQ(bbBezigMelding::Venster(), nullptr);
  bbBezigMelding::SluitBezigMelding();  // never touches a freed window
  EXPECT_EQ(bbBezigMelding::Venster(), nullptr);
}

}  // namespace
