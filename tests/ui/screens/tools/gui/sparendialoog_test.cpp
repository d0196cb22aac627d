/*
 * Works the savings dialog with keys and mouse clicks. One of five items is the target, computed
 * from the other four, and its grid is read-only while the others take input. Typed values and
 * results share one global record, so a computed result stays behind as input when another target
 * is chosen. The tests therefore retype such a value before they go on.
 */
#include "ui/screens/tools/gui/sparendialoog.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QLabel>
#include <QToolButton>

#include "tests/ui/screens/tools/gui/rekenhulpdialoog_support.h"
#include "ui/screens/tools/calc/sparen.h"

namespace {

using rekenhulptest::OpenDialoog;
using rekenhulptest::Wacht;

class SparenDialoog : public ::testing::Test {
 protected:
  // The record and the changed flag are global, so values from an earlier test would otherwise
  // show up in the next dialog.
  void SetUp() override {
    SpaarGegevens() = TSpaarGegevens{};
    GegevensGewijzigd = false;
  }
  // Chooses the item to compute by clicking its button. The wait lets the dialog handle the click
  // before a test looks at read-only state, layout or results.
  static void Kies(OpenDialoog<TfrmSparen>& o, std::uint8_t doel) {
    QTest::mouseClick(o.d->KeuzeKnop(doel), Qt::LeftButton);
    Wacht();
  }
};

TEST_F(SparenDialoog, EndCapitalTypedWithKeys) {
  OpenDialoog<TfrmSparen> o;
  const TSpaarGegevens& g = SpaarGegevens();
  EXPECT_EQ(g.SpDoel, SpDoelEind);
  EXPECT_TRUE(o.d->KeuzeKnop(SpDoelEind)->isChecked());
  EXPECT_TRUE(o.Grid("kgEindkapitaal")->IsKolomReadonly(0));
  o.Typ("kgBeginkapitaal", "10000");
  o.Typ("kgSpaarbedrag", "100");
  o.Typ("kgRente", "3");
  o.Typ("kgLooptijd", "12");
  EXPECT_EQ(g.SpBeginInvoer, 10000);
  EXPECT_EQ(g.SpSpaarInvoer, 100);
  EXPECT_EQ(g.SpRente, 3.0L);
  EXPECT_EQ(g.SpLooptijd, 12);
  // Monthly factor 1.03^(1/12): 10,000 grows to 10,300; the twelve
  // deposits of 100 to 1,216 (the sum of q^k, k = 0..11, is 12.16).
  EXPECT_EQ(o.Toon("kgEindkapitaal"), "11.516");
  // Ten years at 3 % turn 10,000 into 13,439, and 120 deposits of 100 grow to 13,945, together
  // 27,384.
  o.Typ("kgLooptijd", "120");
  EXPECT_EQ(o.Toon("kgEindkapitaal"), "27.384");
  // The correction divides the end capital by the inflation over the same term: 27,384.5 / 1.02^10
  // = 22,464.
  o.Typ("kgInflatie", "2");
  EXPECT_EQ(g.SpInflatie, 2.0L);
  EXPECT_EQ(o.Toon("clEindKapCorr"), "22.464");
  // At 0 % the end capital is the start capital plus the deposits.
  o.Typ("kgInflatie", "0");
  o.Typ("kgRente", "0");
  o.Typ("kgLooptijd", "12");
  EXPECT_EQ(o.Toon("kgEindkapitaal"), "11.200");
}

TEST_F(SparenDialoog, EachItemComputedFromTheOtherFour) {
  OpenDialoog<TfrmSparen> o;
  const TSpaarGegevens& g = SpaarGegevens();
  o.Typ("kgBeginkapitaal", "10000");
  o.Typ("kgSpaarbedrag", "100");
  o.Typ("kgRente", "3");
  o.Typ("kgLooptijd", "120");

  // Start capital for 20,000 after 120 months.
  Kies(o, SpDoelBegin);
  EXPECT_EQ(g.SpDoel, SpDoelBegin);
  EXPECT_TRUE(o.Grid("kgBeginkapitaal")->IsKolomReadonly(0));
  EXPECT_FALSE(o.Grid("kgEindkapitaal")->IsKolomReadonly(0));
  EXPECT_TRUE(o.d->Label("lBeginkapitaal")->font().bold());
  // The chosen item's line stands below the other four, which keep their
  // order (deposit first, end capital last); each grid beside its label.
  EXPECT_GT(o.d->Label("lBeginkapitaal")->y(), o.d->Label("lEindkapitaal")->y() + o.d->Label("lEindkapitaal")->height());
  EXPECT_LT(o.d->Label("lSpaarbedrag")->y(), o.d->Label("lRente")->y());
  EXPECT_LT(o.d->Label("lLooptijd")->y(), o.d->Label("lEindkapitaal")->y());
  for (const char* naam : {"Beginkapitaal", "Spaarbedrag", "Eindkapitaal"}) {
    const QWidget* l = o.d->Label((std::string("l") + naam).c_str());
    const QWidget* k = o.Grid((std::string("kg") + naam).c_str());
    // Centres are whole pixels, so a label and a grid of different heights may differ by one.
    EXPECT_LE(std::abs(l->geometry().center().y() - k->geometry().center().y()), 1) << naam;
  }
  o.Typ("kgEindkapitaal", "20000");
  EXPECT_EQ(o.Toon("kgBeginkapitaal"), "4.506");

  // Duration to reach 20,000 from 10,000.
  Kies(o, SpDoelLooptijd);
  // The start capital still holds the 4,506 computed above, so 10,000 has to be typed again now
  // that its grid is open. The balance is about 19,958 after 73 months and 20,107 after 74, which
  // makes 74 the first month that reaches 20,000.
  o.Typ("kgBeginkapitaal", "10000");
  EXPECT_EQ(o.Toon("kgLooptijd"), "74");
  EXPECT_FALSE(o.d->Label("lNietBerekend")->isVisibleTo(o.d.get()));

  // Deposit for 20,000 in 120 months.
  Kies(o, SpDoelSpaar);
  // Replaces the computed 74 months. The deposit is then (20,000 - 13,439.2) / 139.45 = 47.05,
  // shown as 47.
  o.Typ("kgLooptijd", "120");
  EXPECT_EQ(o.Toon("kgSpaarbedrag"), "47");
  EXPECT_TRUE(o.d->Label("lSpaarbedrag")->isEnabled());
}

TEST_F(SparenDialoog, ADurationWithoutDepositsCannotBeComputed) {
  OpenDialoog<TfrmSparen> o;
  o.Typ("kgBeginkapitaal", "10000");
  o.Typ("kgRente", "3");
  o.Typ("kgEindkapitaal", "0");
  Kies(o, SpDoelLooptijd);
  o.Typ("kgEindkapitaal", "20000");
  o.Typ("kgSpaarbedrag", "0");
  EXPECT_TRUE(o.d->Label("lNietBerekend")->isVisibleTo(o.d.get()));
  // The text is read straight from the label, without the trimming that Toon does, so the blank at
  // the end counts.
  EXPECT_EQ(o.d->Label("lNietBerekend")->text(), "kan niet worden berekend ");
  EXPECT_FALSE(o.d->Label("lLooptijd")->isEnabled());
  EXPECT_EQ(o.Toon("kgLooptijd"), "");  // no zero shown
  // A deposit makes it computable again.
  o.Typ("kgSpaarbedrag", "100");
  EXPECT_FALSE(o.d->Label("lNietBerekend")->isVisibleTo(o.d.get()));
  EXPECT_TRUE(o.d->Label("lLooptijd")->isEnabled());
  EXPECT_EQ(o.Toon("kgLooptijd"), "74");
}

TEST_F(SparenDialoog, ReactivationChoosesTheEndCapitalAgain) {
  OpenDialoog<TfrmSparen> o;
  Kies(o, SpDoelRente);
  EXPECT_EQ(SpaarGegevens().SpDoel, SpDoelRente);
  // A second window takes the activation away, so that the dialog is really activated anew
  // afterwards. Both waits are needed because the window system reports activation later than the
  // call.
  QWidget ander;
  ander.show();
  ander.activateWindow();
  (void)QTest::qWaitForWindowActive(&ander);
  o.d->activateWindow();
  (void)QTest::qWaitForWindowActive(o.d.get());
  Wacht();
  EXPECT_EQ(SpaarGegevens().SpDoel, SpDoelEind);
  EXPECT_TRUE(o.d->KeuzeKnop(SpDoelEind)->isChecked());
  EXPECT_FALSE(o.d->KeuzeKnop(SpDoelRente)->isChecked());
}

}  // namespace
