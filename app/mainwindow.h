#pragma once
#include <QMainWindow>

// The program's first window; the real main window replaces it.
class BoedixMainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit BoedixMainWindow(QWidget* parent = nullptr);
};
