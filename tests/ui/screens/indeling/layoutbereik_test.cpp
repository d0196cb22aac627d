// The layout checks' reach of an input: inside a scroll area that can bring
// every part of it into view an input is reachable, also when it is longer
// than the viewport along the axis the scroll bar moves; cut off by a plain
// parent, or longer than the viewport along an axis that cannot scroll, it
// is not.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <string>

#include "tests/ui/screens/support/layoutcontrole.h"

namespace {

bool Onbereikbaar(const std::vector<layoutcontrole::Bevinding>& b, const std::string& control) {
  for (const auto& x : b)
    if (x.control == control && x.soort == layoutcontrole::Soort::Onbereikbaar) return true;
  return false;
}

}  // namespace

TEST(LayoutBereik, AnInputLongerThanItsScrollAreaIsReachedAlongTheAxesThatScroll) {
  struct Geval {
    const char* wat;
    bool inRol;               // in a scroll area's content, else in a plain widget
    Qt::ScrollBarPolicy horizontaal, verticaal;
    QRect plek;               // in the content (or the plain widget) of 300 x 400
    bool bereikbaar;
  };
  // The viewport (or the plain widget) shows 200 x 100.
  const Geval gevallen[] = {
      {"inside the viewport", true, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, {10, 10, 100, 20}, true},
      {"below the viewport, scrolls", true, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, {10, 300, 100, 20}, true},
      {"wider than the viewport, scrolls", true, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, {0, 10, 280, 20}, true},
      {"taller than the viewport, scrolls", true, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, {10, 0, 100, 380}, true},
      {"larger both ways, scrolls", true, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn, {0, 0, 300, 400}, true},
      {"wider, no horizontal scrolling", true, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded, {0, 10, 280, 20}, false},
      {"taller, no vertical scrolling", true, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff, {10, 0, 100, 380}, false},
      {"below, no vertical scrolling", true, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff, {10, 300, 100, 20}, false},
      {"wider than a plain parent", false, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, {0, 10, 280, 20}, false},
      {"taller than a plain parent", false, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, {10, 0, 100, 380}, false},
  };
  for (const Geval& g : gevallen) {
    QDialog venster;
    venster.resize(400, 300);
    QWidget* invoerOuder = nullptr;
    if (g.inRol) {
      auto* rol = new QScrollArea(&venster);
      rol->setFrameShape(QFrame::NoFrame);
      rol->setHorizontalScrollBarPolicy(g.horizontaal);
      rol->setVerticalScrollBarPolicy(g.verticaal);
      auto* inhoud = new QWidget;
      inhoud->setFixedSize(300, 400);
      rol->setWidget(inhoud);
      invoerOuder = inhoud;
      venster.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
      // The viewport of 200 x 100, whichever scroll bars show.
      const QSize balken(rol->width() - rol->viewport()->width(), rol->height() - rol->viewport()->height());
      rol->setGeometry(10, 10, 200 + balken.width(), 100 + balken.height());
    } else {
      invoerOuder = new QWidget(&venster);
      invoerOuder->setGeometry(10, 10, 200, 100);
      venster.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
    }
    auto* invoer = new QTableWidget(2, 2, invoerOuder);
    invoer->setObjectName("invoer");
    invoer->setGeometry(g.plek);
    invoer->show();
    QApplication::processEvents();
    const auto b = layoutcontrole::Controleer(&venster, g.wat, QRect(0, 0, 1366, 768));
    EXPECT_EQ(!Onbereikbaar(b, "invoer"), g.bereikbaar) << g.wat << "\n" << layoutcontrole::Tekst(b);
  }
}
