/*
 * Checks how ZylControls finds the next control in the tab chain and how it moves the focus there.
 * VolgendeInTabketen returns the neighbour at once, forwards with false and backwards with true;
 * VolgendeControl puts the move off until events are processed. That is why the focus tests call
 * processEvents both before and after it.
 */
#include "ui/controls/nextcontrol.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A window of: edit a, a group widget holding two edits, a disabled edit,
// edit b. Tab focus passes the group as one and skips the disabled one.
struct Venster {
  QWidget w;
  QLineEdit* a;
  QWidget* groep;
  QLineEdit* binnen1;
  QLineEdit* binnen2;
  QLineEdit* uit;
  QLineEdit* b;
  Venster() {
    auto* l = new QVBoxLayout(&w);
    a = new QLineEdit(&w);
    groep = new QWidget(&w);
    groep->setFocusPolicy(Qt::StrongFocus);
    auto* gl = new QVBoxLayout(groep);
    binnen1 = new QLineEdit(groep);
    binnen2 = new QLineEdit(groep);
    gl->addWidget(binnen1);
    gl->addWidget(binnen2);
    uit = new QLineEdit(&w);
    uit->setEnabled(false);
    b = new QLineEdit(&w);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* x : {static_cast<QWidget*>(a), groep, static_cast<QWidget*>(uit), static_cast<QWidget*>(b)})
      l->addWidget(x);
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
  }
};

TEST(VolgendeControl, SkipsTheSendersChildrenAndDisabledWidgets) {
  Venster v;
  EXPECT_EQ(ZylControls::VolgendeInTabketen(v.groep, false), v.b);
  EXPECT_EQ(ZylControls::VolgendeInTabketen(v.groep, true), v.a);
  EXPECT_EQ(ZylControls::VolgendeInTabketen(v.a, false), v.groep);
}

TEST(VolgendeControl, MovesTheFocusOnlyOnceTheEventLoopRuns) {
  Venster v;
  v.binnen1->setFocus();
  QApplication::processEvents();
  ZylControls::VolgendeControl(v.groep);
  // Still the old focus: the move has only been queued. Without this check an immediate move would
  // pass as well.
  EXPECT_TRUE(v.binnen1->hasFocus());
  QApplication::processEvents();
  EXPECT_TRUE(v.b->hasFocus());
}

TEST(VolgendeControl, ASenderDestroyedBeforehandDoesNothing) {
  Venster v;
  v.a->setFocus();
  QApplication::processEvents();
  auto* weg = new QLineEdit(&v.w);
  ZylControls::VolgendeControl(weg);
  // Deleted while its move is still waiting, so the queued call runs after the sender is gone and
  // must notice that.
  delete weg;
  QApplication::processEvents();
  EXPECT_TRUE(v.a->hasFocus());
}

}  // namespace
