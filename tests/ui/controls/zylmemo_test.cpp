/*
 * Checks that a memo bound to a variable writes its text back when it is left, and only if the
 * text then differs from what was loaded. MemoVenster binds the memo, shows the variable and then
 * gives the memo the focus; Verlaat moves the focus on, which triggers the storing.
 */
#include "ui/controls/zylmemo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "bindingfakes.h"
#include "platform/beep.h"
#include "venster.h"

namespace {

using namespace wtAlg32;

struct MemoVenster {
  // The first member, so it is destroyed last and is still there when the window and its memo go.
  bindingtest::BindingOmgeving omg;
  controltest::Venster v;
  TKorteTekst<255> tekst;
  TZylMemo* memo;
  MemoVenster() {
    memo = v.Zet(new TZylMemo(&v.w));
    // The variable holds line ends as CR LF while the memo shows a bare newline; storing puts the
    // CR back.
    tekst.set("regel 1\r\nregel 2");
    KoppelGebondenControl(memo, valTekst, TVariabele::Van(tekst), 255);
    ToonAlleVariabelen();
    memo->setFocus();
    QApplication::processEvents();
  }
  void Verlaat() {
    v.na->setFocus();
    QApplication::processEvents();
  }
};

TEST(TZylMemo, StoresOnceWhenLeftWithAChangedText) {
  MemoVenster m;
  EXPECT_EQ(m.memo->toPlainText(), "regel 1\nregel 2");
  m.memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(m.memo, "!");
  m.Verlaat();
  EXPECT_EQ(m.tekst.get(), "regel 1\r\nregel 2!");
  EXPECT_EQ(m.omg.form.Aantal1428(), 1);
  // Entered and left again without a change.
  m.memo->setFocus();
  QApplication::processEvents();
  m.Verlaat();
  EXPECT_EQ(m.omg.form.Aantal1428(), 1);
}

// What counts is the text at the moment of leaving, not whether keys were pressed.
TEST(TZylMemo, ATextChangedAndChangedBackStoresNothing) {
  MemoVenster m;
  m.memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(m.memo, "x");
  QTest::keyClick(m.memo, Qt::Key_Backspace);
  m.Verlaat();
  EXPECT_EQ(m.omg.form.Aantal1428(), 0);
  EXPECT_FALSE(GegevensGewijzigd);
}

TEST(TZylMemo, ACharacterWithoutAWindows1252FormIsRefused) {
  platform::ScopedCountingBeeper piep;
  TZylMemo memo;
  QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x4E2D)));
  // Delivered directly to the memo, which needs no window or focus for it.
  QApplication::sendEvent(&memo, &k);
  EXPECT_EQ(memo.toPlainText(), "");
  EXPECT_EQ(piep.service.count(), 1);
}

}  // namespace
