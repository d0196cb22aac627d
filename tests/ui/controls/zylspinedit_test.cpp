/*
 * Drives the spin edit through its text field and through key presses. The first test checks which
 * value comes out of an empty or out-of-range text, the second that keys change the value or move
 * the focus.
 */
#include "ui/controls/zylspinedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "foundation/valuekinds.h"
#include "venster.h"

namespace {

// Makes lineEdit() public, so a test can put in text without setValue().
class OpenSpin : public TZylSpinEdit {
 public:
  using TZylSpinEdit::lineEdit;
};

TEST(TZylSpinEdit, AnEmptyTextTakesTheMinimumAndEqualLimitsHoldTheValue) {
  OpenSpin spin;
  spin.setRange(3, 20);
  spin.setValue(12);
  spin.lineEdit()->clear();
  EXPECT_EQ(spin.value(), 3);
  EXPECT_EQ(spin.lineEdit()->text(), "3");
  OpenSpin vast;
  vast.setRange(5, 5);
  // 7 lies outside 5 .. 5, so the value stays 5.
  vast.lineEdit()->setText("7");
  EXPECT_EQ(vast.value(), 5);
}

TEST(TZylSpinEdit, RightAndLeftStepUpAndDownDownAndEnterMoveOnUpMovesBack) {
  controltest::Venster v;
  auto* spin = v.Zet(new TZylSpinEdit(&v.w));
  spin->setRange(0, 10);
  spin->setValue(4);
  QTest::keyClick(spin, Qt::Key_Right);
  EXPECT_EQ(spin->value(), 5);
  QTest::keyClick(spin, Qt::Key_Left);
  QTest::keyClick(spin, Qt::Key_Left);
  EXPECT_EQ(spin->value(), 3);
  for (auto [toets, vorige] : {std::pair{Qt::Key_Down, false}, {Qt::Key_Return, false}, {Qt::Key_Up, true}}) {
    SCOPED_TRACE(toets);
    // The previous key moved the focus away, so the spin must get it back first.
    spin->setFocus();
    QApplication::processEvents();
    QTest::keyClick(spin, toets);
    QApplication::processEvents();
    EXPECT_TRUE((vorige ? v.voor : v.na)->hasFocus());
    EXPECT_EQ(FocusRichting, vorige ? 2 : 1);
    EXPECT_EQ(spin->value(), 3);
  }
}

}  // namespace
