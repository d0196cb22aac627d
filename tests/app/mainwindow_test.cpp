/*
 * Shows the main window once and checks that it is visible and titled.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "app/mainwindow.h"

TEST(MainWindow, OpensOffscreenWithItsTitle) {
  BoedixMainWindow w;
  w.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Boedix2021"));
}
