// The main window's edit menu.
#include "ui/screens/main/erfmain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

TEST(ErfMain, TheEditMenuActsOnTheFocusedControl) {
  TfErfMain hoofd;
  struct Item {
    const char* naam;
    QString tekst;
    QKeySequence toets;
  };
  const Item items[] = {
      {"mHerstel", "&Herstel", QKeySequence("Ctrl+Z")},
      {"mKnippen", "K&nippen", QKeySequence("Ctrl+X")},
      {"mKopieren", QString::fromUtf8("&Kopi\xC3\xABren"), QKeySequence("Ctrl+C")},
      {"mPlakken", "&Plakken", QKeySequence("Ctrl+V")},
  };
  EXPECT_EQ(hoofd.BewerkenMenu()->title(), "Be&werken");
  for (const Item& i : items) {
    auto* a = hoofd.findChild<QAction*>(i.naam);
    ASSERT_NE(a, nullptr) << i.naam;
    EXPECT_EQ(a->text(), i.tekst);
    EXPECT_EQ(a->shortcut(), i.toets);
  }

  QLineEdit veld("erfenis");
  veld.show();
  veld.activateWindow();
  veld.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&veld));
  ASSERT_EQ(QApplication::focusWidget(), &veld);
  veld.selectAll();
  hoofd.findChild<QAction*>("mKnippen")->trigger();
  EXPECT_EQ(veld.text(), "");
  hoofd.findChild<QAction*>("mHerstel")->trigger();
  EXPECT_EQ(veld.text(), "erfenis");
}

}  // namespace
