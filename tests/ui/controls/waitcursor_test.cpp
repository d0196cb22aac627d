/*
 * Checks that the wait cursor lasts as long as its object, also when an exception unwinds a nested
 * one.
 */
#include "ui/controls/waitcursor.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <stdexcept>

namespace {

TEST(TWachtCursor, NestsAndIsRestoredWhenAnExceptionLeavesTheScope) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    ZylControls::TWachtCursor buiten;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    try {
      ZylControls::TWachtCursor binnen;
      throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    // Qt keeps override cursors on a stack, so removing the inner one leaves the outer in force.
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
