// Keys, mouse and wheel on a grid with the editor always shown; the keys
// are real key events on the focused editor.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>

#include "foundation/valuekinds.h"
#include "testgrid.h"
#include "wachttot.h"

namespace {

struct Toetsen : ::testing::Test {
  GridVenster v;  // 3 columns, 2 data rows
  void SetUp() override {
    FocusRichting = 0;
    v.Focus();
    ASSERT_TRUE(v.Editor() != nullptr);
    ASSERT_TRUE(v.Editor()->hasFocus());
  }
  void Naar(int k, int r) { v.grid->FocusCell(k, r, true); }
};

}  // namespace

TEST_F(Toetsen, TabAndEnterForwardShiftBackWrappingRows) {
  struct Stap {
    int key;
    Qt::KeyboardModifiers mods;
    TGridCel na;
  };
  const Stap stappen[] = {
      {Qt::Key_Tab, Qt::NoModifier, {1, 0}},
      {Qt::Key_Return, Qt::NoModifier, {2, 0}},
      {Qt::Key_Tab, Qt::NoModifier, {0, 1}},  // wraps to the next row
      {Qt::Key_Tab, Qt::ShiftModifier, {2, 0}},  // and back
      {Qt::Key_Return, Qt::ShiftModifier, {1, 0}},
      {Qt::Key_Enter, Qt::NoModifier, {2, 0}},  // keypad Enter too
  };
  for (const Stap& s : stappen) {
    v.Toets(s.key, s.mods);
    EXPECT_EQ(v.grid->Cel(), s.na) << s.key;
    EXPECT_TRUE(v.Editor()->hasFocus());
  }
  // Every move ran the leave-cell check with the cell being entered.
  ASSERT_EQ(v.grid->checks.size(), 6u);
  EXPECT_EQ(v.grid->checks[2].kolom, 0);
  EXPECT_EQ(v.grid->checks[2].rij, 1);
  EXPECT_EQ(v.grid->checks[2].bewaard, (TGridCel{2, 0}));
}

TEST_F(Toetsen, AltEnterMovesNothing) {
  v.Toets(Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
}

TEST_F(Toetsen, TabPastTheLastCellLeavesForwardAndReturnsToTheFirstCell) {
  Naar(2, 1);
  v.Toets(Qt::Key_Tab);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
  EXPECT_EQ(FocusRichting, 1);
  EXPECT_TRUE(v.Editor()->hasFocus());  // the move waits for the event loop
  QApplication::processEvents();
  EXPECT_TRUE(v.na->hasFocus());
  // Checked when leaving at the end and again on the exit.
  ASSERT_GE(v.grid->checks.size(), 2u);
  EXPECT_EQ(v.grid->checks.back().kolom, -1);
}

TEST_F(Toetsen, ShiftTabBeforeTheFirstCellLeavesBackward) {
  v.Toets(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(FocusRichting, 2);
  QApplication::processEvents();
  EXPECT_TRUE(v.voor->hasFocus());
}

TEST_F(Toetsen, ARejectedLeaveKeepsTheFocusWithDirectionZero) {
  Naar(2, 1);
  FocusRichting = 1;
  v.grid->weiger = true;
  v.Toets(Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(FocusRichting, 0);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{2, 1}));
  EXPECT_TRUE(v.Editor()->hasFocus());
}

TEST_F(Toetsen, AReadOnlyMiddleColumnIsSkipped) {
  v.grid->SetTabStops(1, false);
  v.Toets(Qt::Key_Right);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{2, 0}));
  v.Toets(Qt::Key_Left);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
  v.Toets(Qt::Key_Tab);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{2, 0}));
}

TEST_F(Toetsen, RightAtTheLastColumnWithAndWithoutDoorgaandeCursor) {
  Naar(2, 0);
  v.Toets(Qt::Key_Right);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{2, 0}));
  v.grid->SetDoorgaandeCursor(true);
  v.Toets(Qt::Key_Right);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 1}));
  v.Toets(Qt::Key_Left);  // and back over the row edge
  EXPECT_EQ(v.grid->Cel(), (TGridCel{2, 0}));
  Naar(2, 1);
  v.Toets(Qt::Key_Right);  // from the last row it leaves the grid
  EXPECT_EQ(FocusRichting, 1);
  QApplication::processEvents();
  EXPECT_TRUE(v.na->hasFocus());
}

TEST_F(Toetsen, LeftAtTheFirstColumnWithoutDoorgaandeCursorDoesNothing) {
  v.Toets(Qt::Key_Left);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
  QApplication::processEvents();
  EXPECT_TRUE(v.Editor()->hasFocus());
  EXPECT_TRUE(v.grid->checks.empty());
}

TEST_F(Toetsen, DownOnTheLastRowLeavesForward) {
  Naar(1, 1);
  v.Toets(Qt::Key_Down);
  EXPECT_EQ(FocusRichting, 1);
  QApplication::processEvents();
  EXPECT_TRUE(v.na->hasFocus());
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
}

TEST_F(Toetsen, UpOnTheFirstRowLeavesBackward) {
  Naar(1, 0);
  v.Toets(Qt::Key_Up);
  EXPECT_EQ(FocusRichting, 2);
  QApplication::processEvents();
  EXPECT_TRUE(v.voor->hasFocus());
}

TEST_F(Toetsen, UpAndDownInsideTheGrid) {
  v.Toets(Qt::Key_Down);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 1}));
  v.Toets(Qt::Key_Up);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
}

TEST_F(Toetsen, PageUpAndDownDoNothing) {
  Naar(1, 1);
  v.grid->checks.clear();
  for (int key : {Qt::Key_PageUp, Qt::Key_PageDown}) {
    v.Toets(key);
    EXPECT_EQ(v.grid->Cel(), (TGridCel{1, 1}));
  }
  QApplication::processEvents();
  EXPECT_TRUE(v.Editor()->hasFocus());
  EXPECT_TRUE(v.grid->checks.empty());
}

TEST_F(Toetsen, ShiftDownCallsShiftPijlToetsAndMovesNothing) {
  v.Toets(Qt::Key_Down, Qt::ShiftModifier);
  v.Toets(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(v.grid->shiftPijl, 2);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
  EXPECT_EQ(v.grid->Anker(), (TGridCel{0, 0}));
}

TEST_F(Toetsen, HomeEndAndControlKeys) {
  v.Toets(Qt::Key_End);  // passed on: the caret is at both sides of an empty text
  EXPECT_EQ(v.grid->Cel(), (TGridCel{2, 0}));
  v.Toets(Qt::Key_Home);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
  v.Toets(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{2, 1}));
  v.Toets(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
}

TEST_F(Toetsen, DeleteKeepsUndoInformationAndMovesNothing) {
  v.Toets(Qt::Key_Delete);
  EXPECT_EQ(v.grid->bewaarOngedaan, 1);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
}

TEST_F(Toetsen, AClickOnANoTabStopColumnBeepsAndStays) {
  platform::ScopedCountingBeeper piep;
  v.grid->SetTabStops(1, false);
  const QRect r = v.grid->CellRect(1, 1);
  QTest::mouseClick(v.grid->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(piep.service.count(), 1);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
}

TEST_F(Toetsen, AClickMovesTheCellAndTheReleaseChecksTheCellLeft) {
  FocusRichting = 2;
  const QRect r = v.grid->CellRect(2, 1);
  QTest::mouseClick(v.grid->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(FocusRichting, 0);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{2, 1}));
  ASSERT_EQ(v.grid->checks.size(), 1u);
  EXPECT_EQ(v.grid->checks[0].bewaard, (TGridCel{0, 0}));
  EXPECT_EQ(v.grid->checks[0].kolom, 2);
  EXPECT_EQ(KolBGrid32::LaatstGekliktGrid, v.grid->ComponentIndex());
  EXPECT_TRUE(v.Editor()->hasFocus());
}

TEST_F(Toetsen, TheWheelMovesTheRowAfterTheCheck) {
  auto draai = [this](int delta) {
    const QPoint p = v.grid->CellRect(0, 0).center();
    QWheelEvent e(p, v.grid->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.grid->viewport(), &e);
  };
  draai(-120);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 1}));
  ASSERT_EQ(v.grid->checks.size(), 1u);
  // The check ran while the old row was still current.
  EXPECT_EQ(v.grid->checks[0].huidig, (TGridCel{0, 0}));
  EXPECT_EQ(v.grid->checks[0].rij, 1);
  draai(-120);  // no next row
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 1}));
  EXPECT_EQ(v.grid->checks.size(), 1u);
  draai(120);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
}

TEST(TZylCustomGridZoekCel, SearchesTabStopsAndLeavesAtTheEnds) {
  TTestGrid g;
  g.SetKolomCount(4);
  g.SetRijCount(2);
  g.SetTabStops(0, false);
  g.SetTabStops(3, false);
  struct Geval {
    const char* waarom;
    int richting;
    TGridCel van, naar;
    bool gevonden;
  };
  const Geval gevallen[] = {
      {"next tab stop in the row", 1, {1, 0}, {2, 0}, true},
      {"wraps over the no-tab-stop columns", 1, {2, 0}, {1, 1}, true},
      {"past the last enterable cell", 1, {2, 1}, {0, 0}, false},
      {"back over the row edge", 2, {1, 1}, {2, 0}, true},
      {"before the first enterable cell", 2, {1, 0}, {0, 0}, false},
      {"other directions find at once", 0, {3, 1}, {3, 1}, true},
  };
  for (const Geval& x : gevallen) {
    SCOPED_TRACE(x.waarom);
    TGridCel c = x.van;
    EXPECT_EQ(g.ZoekCel(x.richting, c), x.gevonden);
    if (x.gevonden) { EXPECT_EQ(c, x.naar); }
  }
}

TEST_F(Toetsen, WithoutGoTabsTabLeavesTheGridAsFromAnyControl) {
  v.grid->SetOptions(InvoerOpties().Zonder(goTabs));
  v.Toets(Qt::Key_Tab);
  EXPECT_TRUE(v.na->hasFocus());
  EXPECT_EQ(v.grid->Cel(), (TGridCel{0, 0}));
  // Enter is still the grid's.
  v.Focus();
  v.Toets(Qt::Key_Return);
  EXPECT_EQ(v.grid->Cel(), (TGridCel{1, 0}));
}

TEST(GridTypen, TypingOnTheGridStartsTheEditorWithTheCharacter) {
  GridVenster v;
  v.grid->SetOptions(InvoerOpties().Zonder(goAlwaysShowEditor));
  v.grid->HideEditor();
  v.Focus();
  EXPECT_FALSE(v.grid->EditorMode());
  EXPECT_TRUE(v.grid->hasFocus());
  QTest::keyClick(v.grid, Qt::Key_A, Qt::NoModifier);
  QApplication::processEvents();
  ASSERT_NE(v.Editor(), nullptr);
  EXPECT_TRUE(v.grid->EditorMode());
  EXPECT_TRUE(v.Editor()->isVisible());
  EXPECT_EQ(v.Editor()->text(), QStringLiteral("a"));
  EXPECT_EQ(v.grid->teksten[(std::pair{0, 0})], "a");
}

TEST(GridSelecteren, HeldBelowTheCellsTheTimerGrowsTheSelectionRowByRowIntoView) {
  // A grid without editing: a press starts the selecting state; held below
  // the visible rows, every 60 ms the anchor moves one row on and the view
  // follows it.
  GridVenster v(3, 100, false);
  v.grid->SetRijCountShow(3);
  v.grid->BepaalScrollBars();
  v.grid->SetOptions(kStandaardGridOpties);
  v.Toon();
  const QRect r = v.grid->CellRect(1, 0);
  QTest::mousePress(v.grid->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(v.grid->Cel(), (TGridCel{1, 0}));
  QTest::mouseMove(v.grid->viewport(), QPoint(r.center().x(), v.grid->viewport()->height() + 20));
  // The move itself puts the anchor on the row under the pointer; the timer
  // then takes it on, a row at a time.
  const int naBeweging = v.grid->Anker().Y;
  ASSERT_TRUE(WachtTot([&] { return v.grid->Anker().Y >= naBeweging + 2; }));
  const TGridCel a = v.grid->Anker();
  EXPECT_GE(a.Y, 4);
  EXPECT_EQ(a.X, 1);
  EXPECT_EQ(v.grid->TopRow(), a.Y - 2);  // the anchor is the last row in view
  EXPECT_EQ(v.grid->Cel(), (TGridCel{1, 0}));  // the current cell stays
  QTest::mouseRelease(v.grid->viewport(), Qt::LeftButton, {}, QPoint(r.center().x(), v.grid->viewport()->height() + 20));
  const int na = v.grid->Anker().Y;
  // Released, nothing may move the anchor any more: a short look, as there
  // is nothing to wait for.
  QTest::qWait(150);
  EXPECT_EQ(v.grid->Anker().Y, na);  // released: the timer stopped
}

// A grid taller and wider than the page it stands on, which scrolls: moving
// the current cell (by keys and by the program) scrolls the page so the cell
// shows whole, down and right and back to the top left.
TEST(GridOpRolPagina, TheScrollingPageFollowsTheCurrentCell) {
  QScrollArea rol;
  rol.resize(260, 140);
  auto* inhoud = new QWidget;
  auto* elders = new QLineEdit(inhoud);
  elders->setGeometry(10, 2, 60, 20);
  auto* grid = new TTestGrid(inhoud);
  grid->SetKolomCount(6);
  grid->SetRijCount(30);
  grid->SetOptions(InvoerOpties());
  int breedte = 2 * grid->frameWidth() + 4, hoogte = 2 * grid->frameWidth() + 4;
  for (int c = 0; c < grid->KolomCount(); ++c) breedte += grid->GetColWidths(c) + grid->GridLineWidth();
  for (int r = 0; r < grid->RijCount(); ++r) hoogte += grid->GetRowHeights(r) + grid->GridLineWidth();
  grid->setGeometry(10, 30, breedte, hoogte);
  inhoud->setFixedSize(breedte + 20, hoogte + 40);
  rol.setWidget(inhoud);
  rol.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&rol));
  ASSERT_GT(hoogte, rol.viewport()->height());
  ASSERT_GT(breedte, rol.viewport()->width());

  const auto celInBeeld = [&] {
    const TGridCel c = grid->Cel();
    const QRect cel = grid->CellRect(c.X, c.Y);
    if (cel.isEmpty()) return false;
    const QRect inViewport(grid->mapTo(rol.viewport(), cel.topLeft()), cel.size());
    return rol.viewport()->rect().contains(inViewport);
  };
  struct Stap {
    const char* wat;
    std::function<void()> doe;
    TGridCel na;
  };
  // While the focus is elsewhere a move leaves the page where it is; the
  // focus coming in shows the cell.
  elders->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(elders->hasFocus());
  grid->FocusCell(0, 25, true);
  QApplication::processEvents();
  EXPECT_EQ(rol.verticalScrollBar()->value(), 0);
  grid->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(celInBeeld()) << "the focus coming in";

  const Stap stappen[] = {
      {"the last row", [&] { grid->FocusCell(0, 29, true); }, {0, 29}},
      {"the last column", [&] { grid->FocusCell(5, 29, true); }, {5, 29}},
      {"one row up by key", [&] {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); }, {5, 28}},
      {"back to the first cell", [&] { grid->FocusCell(0, 0, true); }, {0, 0}},
  };
  for (const Stap& s : stappen) {
    s.doe();
    QApplication::processEvents();
    EXPECT_EQ(grid->Cel(), s.na) << s.wat;
    EXPECT_TRUE(celInBeeld()) << s.wat << ": page at " << rol.horizontalScrollBar()->value() << ","
                              << rol.verticalScrollBar()->value();
  }
}
