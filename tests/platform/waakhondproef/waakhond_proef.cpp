// The cases the watch on a case that does not end is tried on
// (tests/platform/qt/waakhond_test.cpp): each leaves open what a broken
// rule leaves open, a dialog whose close is refused, a box nobody answers,
// a menu nobody closes, an event loop nobody leaves; one ends at once, one
// waits a while.
// Run only by that test, with a short bound.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QtTest/QTest>
#include <cstdio>

namespace {

// A dialog whose every close is refused, as one whose close query keeps
// saying no.
class Weigeraar : public QDialog {
 public:
  void done(int) override {}

 protected:
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

TEST(Proef, EenDialoogDieNietEindigt) {
  Weigeraar d;
  d.setObjectName("dlgBlijftOpen");
  d.setWindowTitle("Blijft open");
  d.exec();
  std::printf("the dialog's exec() ended\n");
}

TEST(Proef, EenBerichtDatNiemandBeantwoordt) {
  QMessageBox box(QMessageBox::Warning, "Let op", "Niemand antwoordt");
  box.exec();
  std::printf("the box's exec() ended\n");
}

TEST(Proef, EenMenuDatNiemandSluit) {
  QMenu menu;
  menu.setObjectName("mnuOpen");
  menu.addAction("Een keuze");
  menu.exec(QPoint(20, 20));
  std::printf("the menu's exec() ended\n");
}

TEST(Proef, KlaarBinnenDeGrens) { SUCCEED(); }

TEST(Proef, EvenWachten) { QTest::qWait(700); }

TEST(Proef, EenLusDieNiemandVerlaat) {
  QEventLoop lus;
  lus.exec();
}

}  // namespace
