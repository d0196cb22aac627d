/*
 * Drives the inheritance tax calculator with typed amounts and a relation picked from its list,
 * and checks exemption, tariff group, tax per band and total. The results are worked out again
 * after each entry. The tax year typed in the dialog changes the program-wide Tariefjaar, so the
 * dialog has to restore it when it closes, and the fixture sets 2021 before and after each test.
 */
#include "ui/screens/tools/gui/erfbelastingdialoog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>

#include "returndata/calc/tariff.h"
#include "tests/ui/screens/tools/gui/rekenhulpdialoog_support.h"
#include "ui/controls/flatbutton.h"
#include "ui/controls/zylcombobox.h"

namespace {

using rekenhulptest::OpenDialoog;
using rekenhulptest::Wacht;

class ErfbelastingDialoog : public ::testing::Test {
 protected:
  void SetUp() override {
    ErfbelastingGegevens() = TErfbelastingGegevens{};
    ZetTariefjaar(2021, false);
    GegevensGewijzigd = false;
  }
  void TearDown() override { ZetTariefjaar(2021, false); }
  // Chooses a relation as the keyboard does: Shift+Down opens the list,
  // the arrows walk it, Enter takes the item.
  static void Kies(OpenDialoog<TfErfbelasting>& o, int positie) {
    TZylComboBox* c = o.d->Relatie();
    c->setFocus(Qt::TabFocusReason);
    Wacht();
    QTest::keyClick(c, Qt::Key_Down, Qt::ShiftModifier);
    Wacht();
    QAbstractItemView* lijst = c->view();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(lijst->isVisible());
    // The list may open above or below the wanted row, so the arrow is chosen at each step. The
    // limit of 20 ends the loop if the keys have no effect; the last check then fails.
    for (int i = 0; i < 20 && lijst->currentIndex().row() != positie; ++i)
      QTest::keyClick(lijst, lijst->currentIndex().row() < positie ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(lijst, Qt::Key_Return);
    Wacht();
    ASSERT_EQ(c->currentIndex(), positie);
  }
};

TEST_F(ErfbelastingDialoog, RelationsOf2021) {
  OpenDialoog<TfErfbelasting> o;
  // "(geen) " at position 0 and eight relations after it.
  ASSERT_EQ(o.d->Relatie()->count(), 9);
  EXPECT_EQ(o.d->Relatie()->currentIndex(), 0);
  EXPECT_EQ(o.Toon("kgJaarOverlijden"), "2021");
  o.Typ("kgBelasteVerkrijging", "200000");
  EXPECT_EQ(ErfbelastingGegevens().EbVerkrijging, 200000);
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "0");  // no relation yet
  // The year is shown as a year (no thousands point) also once left.
  EXPECT_EQ(o.Toon("kgJaarOverlijden"), "2021");

  // Child: exemption 21,282; 128,751 at 10 % and 49,967 at 20 %.
  Kies(o, 2);
  EXPECT_EQ(o.Toon("clTariefgroep"), "1");
  EXPECT_EQ(o.Toon("clVrijstelling"), "21.282");
  EXPECT_EQ(o.Toon("clBelastbareVerkrijging"), "178.718");
  EXPECT_EQ(o.Toon("clBelastingSchijf1"), "12.875");
  EXPECT_EQ(o.Toon("clBelastingSchijf2"), "9.993");
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "22.868");
  EXPECT_EQ(o.LabelTekst("lblBelastingSchijf1"), "Belasting schijf 1: 10% over    128.751");
  EXPECT_EQ(o.LabelTekst("lblBelastingSchijf2"), "Belasting schijf 2: 20% over     49.967");
  EXPECT_TRUE(o.Zichtbaar("clBelastingSchijf1"));

  // Grandchild: group 1a, the child's exemption, 1.8 x 22,868 = 41,162.
  Kies(o, 5);
  EXPECT_EQ(o.Toon("clTariefgroep"), "1a");
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "41.162");
  // Group 1a has no bands of its own to show, as its tax is 1.8 times the child's.
  EXPECT_FALSE(o.Zichtbaar("clBelastingSchijf1"));
  EXPECT_FALSE(o.Zichtbaar("lblBelastingSchijf2"));
  // Great-grandchild: 1a with the others' exemption 2,244.
  Kies(o, 6);
  EXPECT_EQ(o.Toon("clVrijstelling"), "2.244");
  // 200,000 − 2,244 = 197,756 gives 12,875 + 13,801 = 26,676; times 1.8 is 48,016.8, cut to whole
  // euros.
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "48.016");
  // Parent (exemption 50,397) and other.
  Kies(o, 7);
  EXPECT_EQ(o.Toon("clTariefgroep"), "2");
  // 149,603 is taxable: 38,625 at 30 % over the first 128,751 and 8,340 at 40 % over the other
  // 20,852.
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "46.965");
  Kies(o, 8);
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "66.227");
  o.Typ("kgBelasteVerkrijging", "10000");
  // 10,000 − 2,244 = 7,756 stays within the first band: 30 % is 2,326, and the second band does
  // not apply.
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "2.326");
  EXPECT_EQ(o.LabelTekst("lblBelastingSchijf2"), "Belasting schijf 2: n.v.t.");
  // Partner 1,000,000.
  o.Typ("kgBelasteVerkrijging", "1000000");
  Kies(o, 1);
  // 328,090 is taxable: 12,875 in the first band and 39,867 at 20 % over the rest.
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "52.742");
  EXPECT_EQ(o.Toon("clVrijstelling"), "671.910");

  // Back to "(geen) ": group and taxes cleared, the exemption stays.
  Kies(o, 0);
  EXPECT_EQ(o.Toon("clTariefgroep"), "");
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "0");
  EXPECT_EQ(o.Toon("clVrijstelling"), "671.910");

  // Typing finds a relation too: "ou" is "ouder".
  o.Typ("kgBelasteVerkrijging", "200000");
  o.d->Relatie()->setFocus(Qt::TabFocusReason);
  Wacht();
  QTest::keyClicks(o.d->Relatie(), "ou");
  Wacht();
  EXPECT_EQ(o.d->Relatie()->currentIndex(), 7);
  EXPECT_EQ(o.Toon("clTariefgroep"), "2");
  EXPECT_EQ(o.Toon("clBelastingTotaal"), "46.965");
}

TEST_F(ErfbelastingDialoog, TheTaxYearIsPutBackOnEveryWayOut) {
  enum Uitweg { Terug, Esc, Sluitknop };
  for (Uitweg uitweg : {Terug, Esc, Sluitknop}) {
    SCOPED_TRACE(uitweg);
    // The fixture prepares only once per test, so each way out needs its own clean start here.
    SetUp();
    OpenDialoog<TfErfbelasting> o;
    o.Typ("kgJaarOverlijden", "2020");
    o.Typ("kgBelasteVerkrijging", "200000");
    Kies(o, 2);
    // 2020: child exemption 20,946.
    EXPECT_EQ(o.Toon("clVrijstelling"), "20.946");
    // The bands follow the year as well: with the 2021 limit of 128,751 the tax would be 12,875 +
    // 10,060 = 22,935.
    EXPECT_EQ(o.Toon("clBelastingTotaal"), "23.138");
    EXPECT_EQ(Tariefjaar, 2020);
    if (uitweg == Terug) {
      o.d->TerugKnop()->click();
    } else if (uitweg == Esc) {
      o.Grid("kgBelasteVerkrijging")->setFocus();
      Wacht();
      // Sent to whichever widget has the focus, as a real key press would be, not to the dialog
      // directly.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      o.d->close();
    }
    Wacht();
    EXPECT_FALSE(o.d->isVisible());
    EXPECT_EQ(Tariefjaar, 2021);
    EXPECT_FALSE(GegevensGewijzigd);
  }
}

}  // namespace
