#include "ui/controls/grid/inplaceedit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialog>
#include <QMenuBar>
#include <QPushButton>

#include "testgrid.h"

namespace {

struct Editor : ::testing::Test {
  GridVenster v;
  void SetUp() override {
    v.Focus();
    ASSERT_TRUE(v.Editor() && v.Editor()->hasFocus());
  }
  TZylInplaceEdit* E() { return v.grid->InplaceEditor(); }
  void Typ(const char* tekst) { QTest::keyClicks(E(), QString::fromLatin1(tekst)); }
  void Laad(int k, int r, const std::string& tekst) {
    v.grid->teksten[{k, r}] = tekst;
    v.grid->InvalidateEditor();
  }
};

}  // namespace

TEST_F(Editor, EveryChangeIsWrittenBackToTheCellAtOnce) {
  Typ("ab");
  EXPECT_EQ(v.grid->teksten[(std::pair{0, 0})], "ab");
  QTest::keyClick(E(), Qt::Key_Backspace);
  EXPECT_EQ(v.grid->teksten[(std::pair{0, 0})], "a");
  // Moving on and back shows the cell as the grid holds it.
  QTest::keyClick(E(), Qt::Key_Tab);
  EXPECT_EQ(E()->text(), QString());
  QTest::keyClick(E(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(E()->text(), QStringLiteral("a"));
}

TEST_F(Editor, MinusAtTheStartOfAnEmptyNumericCellIsASign) {
  v.grid->rekenKolom = true;
  Typ("-");
  EXPECT_EQ(E()->text(), QStringLiteral("-"));
  EXPECT_EQ(v.grid->rekenStarts, 0);
}

TEST_F(Editor, OperatorsInANumericCellOpenTheCalculator) {
  struct Geval {
    const char* waarom;
    const char* tekst;
    bool caretVooraan;
    char toets;
  };
  const Geval gevallen[] = {
      {"minus after 12", "12", false, '-'},
      {"minus at the start of a text that holds a minus", "-5", true, '-'},
      {"x is multiplication", "7", false, 'x'},
      {"colon", "8", false, ':'},
      {"plus", "3", false, '+'},
  };
  v.grid->rekenKolom = true;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Laad(0, 0, g.tekst);
    if (g.caretVooraan) E()->setCursorPosition(0);
    else E()->end(false);
    const int voor = v.grid->rekenStarts;
    QTest::keyClick(E(), g.toets);
    EXPECT_EQ(v.grid->rekenStarts, voor + 1);
    EXPECT_EQ(v.grid->rekenToets, g.toets);
    EXPECT_EQ(v.grid->rekenTekst, g.tekst);
    // Cancelled: the text stays as it was, without the operator.
    EXPECT_EQ(E()->text(), QString::fromLatin1(g.tekst));
  }
}

TEST_F(Editor, TheCalculatorClosedWithOkEmptiesTheText) {
  v.grid->rekenKolom = true;
  v.grid->rekenOK = true;
  Laad(0, 0, " 12 ");
  E()->end(false);
  QTest::keyClick(E(), '*');
  EXPECT_EQ(v.grid->rekenTekst, "12");  // without blanks
  EXPECT_EQ(E()->text(), QString());
  EXPECT_EQ(v.grid->teksten[(std::pair{0, 0})], "");
}

TEST_F(Editor, PlusInATextColumnIsAnOrdinaryCharacter) {
  Typ("a+b");
  EXPECT_EQ(E()->text(), QStringLiteral("a+b"));
  EXPECT_EQ(v.grid->rekenStarts, 0);
}

TEST_F(Editor, LeftWithTheWholeTextSelectedRemovesTheSelection) {
  Laad(1, 0, "abc");
  v.grid->FocusCell(1, 0, true);
  E()->setSelection(3, -3);  // caret at the left, all selected
  QTest::keyClick(E(), Qt::Key_Left);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{1, 0}));
  EXPECT_FALSE(E()->hasSelectedText());
  QTest::keyClick(E(), Qt::Key_Left);  // now at the left side: to the previous cell
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
}

TEST_F(Editor, LeftInsideTheTextMovesTheCaret) {
  Laad(1, 0, "abc");
  v.grid->FocusCell(1, 0, true);
  E()->end(false);
  QTest::keyClick(E(), Qt::Key_Left);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{1, 0}));
  EXPECT_EQ(E()->cursorPosition(), 2);
}

TEST_F(Editor, OverwriteModeSelectsTheTextOnLoading) {
  v.grid->SetOverwriteMode(true);
  Laad(1, 0, "abc");
  v.grid->FocusCell(1, 0, true);
  EXPECT_EQ(E()->selectedText(), QStringLiteral("abc"));
}

TEST_F(Editor, EnterMovesToTheNextCellAndSelectsNothing) {
  Laad(0, 0, "abc");
  QTest::keyClick(E(), Qt::Key_Return);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{1, 0}));
  EXPECT_FALSE(E()->hasSelectedText());
  EXPECT_EQ(v.grid->teksten[(std::pair{0, 0})], "abc");
}

TEST_F(Editor, ACellThatCannotBeChangedRefusesEditingKeys) {
  v.grid->limiet = -1;
  Laad(0, 0, "abc");
  EXPECT_FALSE(v.grid->CanEditModify());
  E()->end(false);
  QTest::keyClick(E(), Qt::Key_Backspace);
  Typ("x");
  QTest::keyClick(E(), Qt::Key_Delete);
  QTest::keyClick(E(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(E(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(E()->text(), QStringLiteral("abc"));
  EXPECT_EQ(v.grid->plak, 0);
  EXPECT_EQ(v.grid->knip, 0);
  // Copying does not change the cell and still goes to the grid first.
  QTest::keyClick(E(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(v.grid->kopieer, 1);
}

TEST_F(Editor, EscGoesToTheGridAndTheCellKeepsItsText) {
  Laad(0, 0, "abc");
  Typ("d");
  QTest::keyClick(E(), Qt::Key_Escape);
  EXPECT_EQ(E()->text(), QStringLiteral("abcd"));
  EXPECT_EQ(v.grid->teksten[(std::pair{0, 0})], "abcd");
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
  EXPECT_TRUE(E()->hasFocus());
}

TEST_F(Editor, ACharacterTheGridDoesNotAcceptIsDroppedWithABeep) {
  platform::ScopedCountingBeeper piep;
  v.grid->weigerTekens = "q";
  Typ("aqb");
  EXPECT_EQ(piep.service.count(), 1);
  EXPECT_EQ(E()->text(), QStringLiteral("ab"));
}

TEST_F(Editor, ClipboardAndUndoGoToTheGridFirst) {
  QApplication::clipboard()->setText(QStringLiteral("plak"));
  // The grid handles paste: the box does not paste.
  v.grid->plakAntwoord = true;
  QTest::keyClick(E(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(v.grid->plak, 1);
  EXPECT_EQ(E()->text(), QString());
  // The grid leaves it to the box: the box pastes, and the cell has it.
  v.grid->plakAntwoord = false;
  QTest::keyClick(E(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(E()->text(), QStringLiteral("plak"));
  EXPECT_EQ(v.grid->teksten[(std::pair{0, 0})], "plak");
  QTest::keyClick(E(), Qt::Key_Insert, Qt::ShiftModifier);  // the other paste key
  EXPECT_EQ(v.grid->plak, 3);
  E()->selectAll();
  QTest::keyClick(E(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(v.grid->knip, 1);
  EXPECT_EQ(E()->text(), QString());
  QTest::keyClick(E(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(v.grid->ongedaan, 1);
  // The public requests follow the same rules.
  E()->WisVerzoek();
  EXPECT_EQ(v.grid->wis, 1);
  E()->KopieerVerzoek();
  EXPECT_EQ(v.grid->kopieer, 1);
  // The can-undo question is the grid's.
  EXPECT_FALSE(E()->KanOngedaanMaken());
  v.grid->kanOngedaan = true;
  EXPECT_TRUE(E()->KanOngedaanMaken());
}

TEST_F(Editor, TheEditorFollowsTheCurrentCellsRectangle) {
  v.grid->FocusCell(2, 1, true);
  const QRect cel = v.grid->CellRect(2, 1);
  EXPECT_EQ(E()->geometry(), cel);  // viewport and client coincide here
  EXPECT_TRUE(E()->isVisible());
}

TEST(EditorInDialoog, EnterMovesTheCellAndDoesNotPressTheDefaultButton) {
  QDialog d;
  d.resize(400, 200);
  auto* grid = new TTestGrid(&d);
  grid->SetKolomCount(3);
  grid->SetRijCount(2);
  grid->SetOptions(InvoerOpties());
  grid->setGeometry(10, 10, 300, 60);
  auto* ok = new QPushButton(QStringLiteral("OK"), &d);
  ok->setGeometry(10, 100, 80, 25);
  ok->setDefault(true);
  int gedrukt = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++gedrukt; });
  d.show();
  d.activateWindow();
  (void)QTest::qWaitForWindowActive(&d);
  grid->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(grid->InplaceEditor() && grid->InplaceEditor()->hasFocus())
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
      << " editor " << (grid->InplaceEditor() ? grid->InplaceEditor()->isVisible() : -1);
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(grid->Cel(), (TGridCel{1, 0}));
  EXPECT_EQ(gedrukt, 0);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.result(), 0);
}

// The menu bar taken from the keyboard (Alt) is a detour for the cell, as a
// popup is: its editor stays open with its text and selection, and the
// grid is not left, so the edit menu's commands still have the text.
TEST(EditorMenubalk, TheMenuBarFromTheKeyboardKeepsTheCellOpenWithItsSelection) {
  GridVenster v;
  auto* balk = new QMenuBar(&v.w);
  balk->addMenu(QStringLiteral("Be&werken"));
  balk->setGeometry(200, 5, 150, 20);
  balk->show();
  v.Focus();
  TZylInplaceEdit* e = v.grid->InplaceEditor();
  ASSERT_NE(e, nullptr);
  QTest::keyClicks(e, QStringLiteral("abc"));
  e->selectAll();
  const std::size_t uit = v.grid->checks.size();
  balk->setFocus(Qt::MenuBarFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(e->selectedText(), QStringLiteral("abc"));
  EXPECT_EQ(v.grid->checks.size(), uit);  // the cell was not left
  // Another control of the window is a real leave: the selection goes.
  e->setFocus(Qt::MenuBarFocusReason);
  QApplication::processEvents();
  v.na->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(e->hasSelectedText());
}
