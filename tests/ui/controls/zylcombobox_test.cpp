/*
 * Runs the combo box through its two modes, choice only and free text: loading and reading value
 * records, searching by typed letters, keys that leave the box, the lock and the edit menu. Value
 * tests use a bare box. Tests about focus place it in a controltest::Venster between the
 * neighbours voor and na, or in a dialog, and call processEvents after moving the focus, so that
 * the checks see the box after it was entered or left. A hand-moved clock and a counting beeper
 * stand in for real time and sound.
 */
#include "ui/controls/zylcombobox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "bindingfakes.h"
#include "platform/beep.h"
#include "ui/controls/controlfouten.h"
#include "ui/controls/varlist.h"
#include "venster.h"

namespace {

using namespace wtAlg32;

// A clock the test moves by hand.
struct HandKlok {
  // In milliseconds; the search test moves it by steps just under and just over three seconds.
  std::int64_t ms = 1000000;
  HandKlok() {
    // The lambda captures this, so the clock reads the member the test changes. A HandKlok must
    // therefore stay where it was made and not be copied.
    TZylCustomComboBox::ZetKlok([this] { return ms; });
  }
  // The clock is set on the class and not on one box. Left in place, the lambda would point to a
  // destroyed HandKlok in the tests that follow.
  ~HandKlok() { TZylCustomComboBox::ZetKlok(nullptr); }
};

TEST(TZylComboBox, AYesNoBoxLoadedWithJShowsJa) {
  TZylComboBox box;
  box.SetHetType(valJN);
  box.SetItems({"Ja", "Nee"});
  TWaardeRec w;
  w.Soort = valJN;
  // The record holds the lower-case code, not the caption: "j" selects "Ja", and reading gives "j"
  // back.
  w.Tekst = "j";
  box.SetWaarde(w);
  EXPECT_EQ(box.Tekst(), "Ja");
  TWaardeRec terug;
  box.GetWaarde(terug);
  EXPECT_EQ(terug.Soort, valJN);
  EXPECT_EQ(terug.Tekst, "j");
  EXPECT_TRUE(box.AlleenLezen());
  box.SetAlleenLezen(false);  // the kind keeps the choice mode
  EXPECT_TRUE(box.AlleenLezen());
}

TEST(TZylComboBox, NothingChosenGivesAnEmptyTextOrMinusOne) {
  TZylComboBox tekst, getal;
  tekst.SetItems({"a", "b"});
  getal.SetHetType(valInt);
  getal.SetItems({"a", "b"});
  TWaardeRec w;
  tekst.GetWaarde(w);
  EXPECT_EQ(w.Soort, valTekst);
  EXPECT_EQ(w.Tekst, "");
  // The record still holds valTekst from the first box, so GetWaarde has to overwrite the kind as
  // well as the number.
  getal.GetWaarde(w);
  EXPECT_EQ(w.Soort, valInt);
  EXPECT_EQ(w.Getal, -1);
}

TEST(TZylComboBox, AWrongKindIsRefusedWithTheBoxesName) {
  TZylComboBox box;
  box.setObjectName("cbLettertype");
  TWaardeRec w;
  w.Soort = valInt;
  // Caught by hand because the message itself is checked; EXPECT_THROW further down looks only at
  // the type.
  try {
    box.SetWaarde(w);
    ADD_FAILURE() << "no error";
  } catch (const EComboBoxFout& e) {
    EXPECT_STREQ(e.what(), "Verkeerd validatietype in SetWaarde bij cbLettertype");
  }
  w.Soort = valExt;
  EXPECT_THROW(box.SetWaarde(w), EComboBoxFout);
}

TEST(TZylComboBox, TypingSearchesWithinThreeSecondsAndStartsAgainAfterAPause) {
  HandKlok klok;
  platform::ScopedCountingBeeper piep;
  TZylComboBox box;
  box.SetItems({"Eindhoven", "Naarden", "Nederland", "Utrecht"});
  QTest::keyClick(&box, Qt::Key_N);
  EXPECT_EQ(box.currentIndex(), 1);
  // Still inside the three seconds, so E extends the search to "NE", which passes Naarden (1) and
  // stops at Nederland (2).
  klok.ms += 2999;
  QTest::keyClick(&box, Qt::Key_E);  // "NE"
  EXPECT_EQ(box.currentIndex(), 2);
  klok.ms += 3001;
  QTest::keyClick(&box, Qt::Key_E);  // a new search: "E"
  EXPECT_EQ(box.currentIndex(), 0);
  // The three searches so far each found an item that begins with the typed text, so none of them
  // beeped.
  EXPECT_EQ(piep.service.count(), 0);
  klok.ms += 5000;
  QTest::keyClick(&box, Qt::Key_F);  // no item begins with F: the first after it
  EXPECT_EQ(box.currentIndex(), 1);
  klok.ms += 5000;
  QTest::keyClick(&box, Qt::Key_Z);  // nothing sorts after Z: the last
  EXPECT_EQ(box.currentIndex(), 3);
  // F and Z each moved the choice to a substitute item, and both beeped.
  EXPECT_EQ(piep.service.count(), 2);
}

TEST(TZylComboBox, LeftAndRightBeepInChoiceMode) {
  platform::ScopedCountingBeeper piep;
  TZylComboBox box;
  box.SetItems({"a", "b"});
  // Starts on the last item, so that a Left that did move the choice would show as index 0.
  box.setCurrentIndex(1);
  QTest::keyClick(&box, Qt::Key_Left);
  QTest::keyClick(&box, Qt::Key_Right);
  EXPECT_EQ(piep.service.count(), 2);
  EXPECT_EQ(box.currentIndex(), 1);
  QTest::keyClick(&box, Qt::Key_Backspace);  // clears the choice
  EXPECT_EQ(box.currentIndex(), -1);
  box.SetMustBeSelected(true);
  box.setCurrentIndex(0);
  QTest::keyClick(&box, Qt::Key_Delete);  // ignored
  EXPECT_EQ(box.currentIndex(), 0);
}

TEST(TZylComboBox, AFreeTextWithHistoryIsPutFirstWhenTheBoxIsLeft) {
  controltest::Venster v;
  auto* box = v.Zet(new TZylComboBox(&v.w));
  box->SetAlleenLezen(false);
  box->SetGeschiedenisOpslaan(true);
  box->SetItems({"Arial", "Courier New"});
  box->setFocus();
  QApplication::processEvents();
  box->lineEdit()->clear();
  QTest::keyClicks(box, "Times");
  v.na->setFocus();
  QApplication::processEvents();
  // An assertion, because item 0 is read next.
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->ItemTekst(0), "Times");
  EXPECT_EQ(box->currentIndex(), 0);
  box->setFocus();
  QApplication::processEvents();
  // The spaces around the text do not make it a new entry: it counts as the "Arial" already
  // listed, so the count stays at 3.
  box->lineEdit()->setText(" Arial ");
  v.na->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(box->count(), 3);
}

TEST(TZylComboBox, TheLockRestoresTheOwnEnabledWish) {
  TZylComboBox box;
  box.SetEnabled(false);
  box.ZetAlleenLezen(true);
  // While the lock is on, the wish is only remembered. Unlocking applies the latest wish, true,
  // and not the false that held when the lock was set.
  box.SetEnabled(true);
  EXPECT_FALSE(box.isEnabled());
  box.ZetAlleenLezen(false);
  EXPECT_TRUE(box.isEnabled());
  box.SetEnabled(false);
  box.ZetAlleenLezen(true);
  box.ZetAlleenLezen(false);
  EXPECT_FALSE(box.isEnabled());
}

TEST(TZylComboBox, UpDownAndEnterMoveToTheNeighbours) {
  // Declared before the window and so destroyed after it: the form that records the messages
  // outlives the box that sends them.
  bindingtest::BindingOmgeving omg;
  controltest::Venster v;
  auto* box = v.Zet(new TZylComboBox(&v.w));
  box->SetItems({"a", "b"});
  // Pairs a key with whether it leads back to the previous control. Down and Enter go forward, Up
  // goes backward.
  for (auto [toets, vorige] : {std::pair{Qt::Key_Down, false}, {Qt::Key_Return, false}, {Qt::Key_Up, true}}) {
    SCOPED_TRACE(toets);
    box->setFocus();
    QApplication::processEvents();
    // Looks at the last message only, since the list also holds those of earlier passes through
    // the loop.
    EXPECT_EQ(omg.form.verzonden.back().msg, 1442);
    QTest::keyClick(box, toets);
    QApplication::processEvents();
    EXPECT_TRUE((vorige ? v.voor : v.na)->hasFocus());
    EXPECT_EQ(FocusRichting, vorige ? 2 : 1);
    EXPECT_EQ(box->currentIndex(), -1);  // the choice did not move
  }
}

TEST(TZylComboBox, ACharacterWithoutAWindows1252FormIsRefusedWithABeep) {
  platform::ScopedCountingBeeper piep;
  controltest::Venster v;
  auto* box = v.Zet(new TZylComboBox(&v.w));
  box->SetAlleenLezen(false);
  box->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(box, "ab");
  // The key code is 0, so the box can judge the event only by its text. Ł has no place in
  // Windows-1252, while é, sent next, has one and is accepted without a beep.
  QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x0141)));  // Ł
  QApplication::sendEvent(box, &k);
  QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("é"));
  QApplication::sendEvent(box, &e);
  EXPECT_EQ(box->lineEdit()->text(), QString::fromUtf8("abé"));
  EXPECT_EQ(piep.service.count(), 1);
}

TEST(TZylComboBox, TheEditMenuShowsPasteAndCutOnlyForFreeText) {
  TZylComboBox box;
  box.SetItems({"a", "b"});
  // Made without a parent, so the unique_ptr has to delete it.
  std::unique_ptr<QMenu> menu(box.MaakMenu(nullptr));
  QStringList zichtbaar;
  // Hidden actions and separators are left out, so the lists compare what the user sees, in menu
  // order.
  for (QAction* a : menu->actions())
    if (a->isVisible() && !a->isSeparator()) zichtbaar << a->text();
  EXPECT_EQ(zichtbaar, (QStringList{"Ongedaan maken", "Kopieer"}));
  box.SetAlleenLezen(false);
  menu.reset(box.MaakMenu(nullptr));
  zichtbaar.clear();
  for (QAction* a : menu->actions())
    if (a->isVisible() && !a->isSeparator()) zichtbaar << a->text();
  EXPECT_EQ(zichtbaar, (QStringList{"Ongedaan maken", "Kopieer", "Plak", "Knip"}));
}

}  // namespace

namespace {

// A QDialog presses its default button on an Enter that its focused child leaves unhandled. The
// count of clicks stays 0 only if the box deals with the key itself.
TEST(TZylComboBox, EnterInADialogMovesOnInsteadOfPressingTheDefaultButton) {
  QDialog dlg;
  auto* l = new QVBoxLayout(&dlg);
  auto* box = new TZylComboBox(&dlg);
  box->SetAlleenLezen(false);
  auto* na = new QLineEdit(&dlg);
  auto* ok = new QPushButton("OK", &dlg);
  ok->setDefault(true);
  l->addWidget(box);
  l->addWidget(na);
  l->addWidget(ok);
  int gedrukt = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++gedrukt; });
  dlg.show();
  dlg.activateWindow();
  // Keyboard focus needs an active window; without one the checks below would say nothing about
  // the box.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  box->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(box, "abc");
  // Sent to the widget that has the focus, which need not be the box itself, as a real key would
  // be.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(gedrukt, 0);
  EXPECT_TRUE(na->hasFocus());
  // An editable QComboBox by default adds its text to the list on Enter; here the list has to stay
  // empty.
  EXPECT_EQ(box->count(), 0);  // Enter inserts no item
}

}  // namespace
