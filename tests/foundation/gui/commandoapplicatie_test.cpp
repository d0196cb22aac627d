// Each input the user gives is one command: however many routines of it
// make their own bound one after another, their waits on others add up to
// one bound, and the next input has a whole bound again.
#include "foundation/gui/commandoapplicatie.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "foundation/boundedwait.h"
#include "tests/support/geteldepauzes.h"

namespace {

// A routine that cannot be handed a bound: it makes its own and waits on
// what never comes.
void WachtOpWatNooitKomt() {
  TTermijn eigen;
  EXPECT_FALSE(WachtOpAnder(eigen, [] { return false; }));
}

// The handler of an input: two such routines, one after the other.
void TweeRoutines() {
  WachtOpWatNooitKomt();
  WachtOpWatNooitKomt();
}

class ToetsVeld : public QWidget {
 protected:
  void keyPressEvent(QKeyEvent*) override { TweeRoutines(); }
};

TEST(CommandoApplicatie, EachInputIsOneCommandWithOneBound) {
  ASSERT_NE(dynamic_cast<TCommandoApplicatie*>(qApp), nullptr);
  QPushButton knop("Doe");
  QObject::connect(&knop, &QPushButton::clicked, [] { TweeRoutines(); });
  ToetsVeld veld;
  struct Geval {
    const char* waarom;
    std::function<void()> invoer;
    bool eenCommando;
  };
  const Geval gevallen[] = {
      {"a click on a button", [&] { QTest::mouseClick(&knop, Qt::LeftButton); }, true},
      {"a key", [&] { QTest::keyClick(&veld, Qt::Key_F5); }, true},
      // Outside any input each routine is a command of its own: two bounds.
      {"no input around the routines", [] { TweeRoutines(); }, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    GeteldePauzes pauzes;
    g.invoer();
    if (g.eenCommando) {
      EXPECT_GT(pauzes.Ms(), 0);
      EXPECT_LE(pauzes.Ms(), WachtGrensMs);
    } else {
      EXPECT_GT(pauzes.Ms(), WachtGrensMs);
    }
    // The input's command ended with it.
    TTermijn volgende;
    EXPECT_EQ(volgende.ResterendMs(), WachtGrensMs);
  }
}

TEST(CommandoApplicatie, WhatIsUserInput) {
  QKeyEvent toets(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QEvent timer(QEvent::Timer);
  QEvent verf(QEvent::Paint);
  QEvent sluitenDoorProgramma(QEvent::Close);  // not spontaneous: a close the program asked for
  EXPECT_TRUE(IsInvoerVanGebruiker(&toets));
  EXPECT_FALSE(IsInvoerVanGebruiker(&timer));
  EXPECT_FALSE(IsInvoerVanGebruiker(&verf));
  EXPECT_FALSE(IsInvoerVanGebruiker(&sluitenDoorProgramma));
}

}  // namespace
