/*
 * Titles the window and gives it a starting size, not a fixed one.
 */
#include "app/mainwindow.h"

BoedixMainWindow::BoedixMainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Boedix2021"));
  resize(1024, 700);
}
