#pragma once
// A shown and active window for focus tests: an edit before and an edit
// after the control under test, in that tab order.
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace controltest {

struct Venster {
  QWidget w;
  QLineEdit* voor;
  QLineEdit* na;
  explicit Venster() {
    new QVBoxLayout(&w);
    voor = new QLineEdit(&w);
    na = new QLineEdit(&w);
  }
  // Places the control between the two edits and shows the window.
  template <class T>
  T* Zet(T* control) {
    w.layout()->addWidget(voor);
    w.layout()->addWidget(control);
    w.layout()->addWidget(na);
    QWidget::setTabOrder(voor, control);
    QWidget::setTabOrder(control, na);
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
    return control;
  }
};

}  // namespace controltest
