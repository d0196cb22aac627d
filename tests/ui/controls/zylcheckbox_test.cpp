/*
 * Checks the box both as a bound control and as a widget. Keys and clicks change its state and
 * store it at once in a character or integer variable, a lock overrules its enabled state, and
 * navigation keys hand the focus to a neighbour. The storing tests couple the box first and then
 * call ToonAlleVariabelen, so that it starts from the variable's value.
 */
#include "ui/controls/zylcheckbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "bindingfakes.h"
#include "ui/controls/varlist.h"
#include "venster.h"

namespace {

using namespace wtAlg32;

TEST(TZylCheckBox, KeysCheckUncheckAndToggleAndEachStores) {
  struct Geval {
    const char* waarom;
    bool voor;
    Qt::Key toets;
    const char* tekst;
    bool na;
  } gevallen[] = {
      {"j checks", false, Qt::Key_J, "j", true},
      {"J checks", false, Qt::Key_J, "J", true},
      {"j leaves a checked box checked", true, Qt::Key_J, "j", true},
      {"n unchecks", true, Qt::Key_N, "n", false},
      {"N unchecks", true, Qt::Key_N, "N", false},
      {"! toggles on", false, Qt::Key_Exclam, "!", true},
      {"! toggles off", true, Qt::Key_Exclam, "!", false},
      {"Backspace unchecks", true, Qt::Key_Backspace, "", false},
      {"Delete unchecks", true, Qt::Key_Delete, "", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    bindingtest::BindingOmgeving omg;
    TZylCheckBox box;
    TKorteTekst<1> antwoord;
    antwoord.set(g.voor ? "j" : "");
    KoppelCheckBoxChar(&box, TVariabele::Van(antwoord), 1);
    ToonAlleVariabelen();
    ASSERT_EQ(box.isChecked(), g.voor);
    // The event is built by hand because j and J share one key code and differ only in their text.
    QKeyEvent druk(QEvent::KeyPress, g.toets, Qt::NoModifier, QString::fromLatin1(g.tekst));
    QApplication::sendEvent(&box, &druk);
    EXPECT_EQ(box.isChecked(), g.na);
    EXPECT_EQ(antwoord.get(), g.na ? "j" : "");
    // A key that leaves the state as it was sends nothing, such as j on a checked box.
    EXPECT_EQ(omg.form.Aantal1428(), g.voor != g.na ? 1 : 0);
  }
}

TEST(TZylCheckBox, AnUpperCaseJLoadsUncheckedAndAClickStoresLowerCase) {
  bindingtest::BindingOmgeving omg;
  TZylCheckBox box;
  box.resize(100, 18);
  TKorteTekst<1> antwoord;
  antwoord.set("J");
  KoppelCheckBoxChar(&box, TVariabele::Van(antwoord), 1);
  ToonAlleVariabelen();
  // Loading accepts only the lower case j as checked, although typing J does check the box.
  EXPECT_FALSE(box.isChecked());
  QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(8, 9));
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(antwoord.get(), "j");
}

TEST(TZylCheckBox, AnIntegerBoxStoresOneAndZero) {
  bindingtest::BindingOmgeving omg;
  TZylCheckBox box;
  std::int32_t v = 7;
  KoppelCheckBoxInteger(&box, TVariabele::Van(v));
  ToonAlleVariabelen();
  // The 7 loads as checked, but it is not kept: checking the box again later writes 1.
  EXPECT_TRUE(box.isChecked());
  QTest::keyClick(&box, Qt::Key_N);
  EXPECT_EQ(v, 0);
  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_EQ(v, 1);
  // One message for unchecking and one for checking; the load sends none.
  EXPECT_EQ(omg.form.Aantal1428(), 2);
}

TEST(TZylCheckBox, TheLockRestoresTheOwnEnabledWish) {
  TZylCheckBox box;
  box.SetEnabled(false);
  box.ZetAlleenLezen(true);
  box.SetEnabled(true);  // only recorded while locked
  EXPECT_FALSE(box.isEnabled());
  box.ZetAlleenLezen(false);
  EXPECT_TRUE(box.isEnabled());
  // The other way round: releasing the lock must not enable a box that was disabled before it.
  box.SetEnabled(false);
  box.ZetAlleenLezen(true);
  box.ZetAlleenLezen(false);
  EXPECT_FALSE(box.isEnabled());
  box.SetEnabled(true);
  box.ZetAlleenLezen(true);
  box.SetNegeerAlleenLezen(true);  // releases the lock
  EXPECT_TRUE(box.isEnabled());
  // While the lock is ignored, a new request to lock has no effect.
  box.ZetAlleenLezen(true);
  EXPECT_TRUE(box.isEnabled());
}

TEST(TZylCheckBox, EnterMovesOnForwardAndEnteringReportsTheBox) {
  bindingtest::BindingOmgeving omg;
  controltest::Venster v;
  auto* box = v.Zet(new TZylCheckBox(&v.w));
  box->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(box->hasFocus());
  ASSERT_FALSE(omg.form.verzonden.empty());
  // Gaining the focus sends message 1442 with the address of the box in w.
  EXPECT_EQ(omg.form.verzonden.back().msg, 1442);
  EXPECT_EQ(omg.form.verzonden.back().w, reinterpret_cast<std::intptr_t>(box));
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(v.na->hasFocus());
  EXPECT_EQ(FocusRichting, 1);
  box->setFocus();
  QApplication::processEvents();
  QTest::keyClick(box, Qt::Key_Up);
  QApplication::processEvents();
  EXPECT_TRUE(v.voor->hasFocus());
  EXPECT_EQ(FocusRichting, 2);
}

}  // namespace
