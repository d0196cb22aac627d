/*
 * Checks the base grid engine through the scripted TTestGrid: counts, extents, current cell, Qt
 * model, headers, border strip and scroll bars. Most tests drive a bare grid without a window;
 * layout, focus and scrolling need a shown one, which GridVenster, LangGrid or a local QWidget
 * supplies. Three numberings recur: grid rows and columns include the fixed ones, data and model
 * indexes start after them, and the vertical bar has its own scale of 0 to 127. Several tests
 * provoke an error and then read the old state back, because a refused change must leave counts,
 * sizes and model as they were.
 */
#include "ui/controls/grid/zylcustomgrid.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>

#include "platform/errors.h"
#include "testgrid.h"

namespace {

// Turns the expected exception into its text, so one comparison checks both that it was thrown and
// what it says. Without a throw the result is "(geen fout)", which matches none of the expected
// texts. An exception of an unrelated type is not caught here and fails the test.
std::string Fout(const std::function<void()>& doe) {
  try {
    doe();
  } catch (const EInvalidGridOperation& e) {
    return e.what();
  }
  return "(geen fout)";
}

}  // namespace

TEST(TZylCustomGrid, DefaultsOfANewGrid) {
  TTestGrid g;
  EXPECT_TRUE(g.Actief());
  EXPECT_FALSE(g.AlleKolommenReadonly());
  EXPECT_EQ(g.KolomCount(), 1);
  EXPECT_EQ(g.RijCount(), 1);
  EXPECT_EQ(g.KolomCountShow(), 1);
  EXPECT_EQ(g.RijCountShow(), 1);
  EXPECT_EQ(g.FixedColor(), 0xE0E0E0u);
  EXPECT_EQ(g.ReadOnlyColor(), 0xF6F6F6u);
  EXPECT_EQ(g.BorderColor(), 0xC0C0C0u);
  EXPECT_TRUE(g.BorderVisible());
  EXPECT_EQ(g.Options(), kStandaardGridOpties);
  EXPECT_EQ(g.FixedFont().family(), QStringLiteral("Arial"));
  EXPECT_EQ(g.FixedFont().pointSize(), 9);
  EXPECT_TRUE(g.FixedFont().bold());
  // The width of a column whose widths were never set.
  g.SetKolomCount(4);
  EXPECT_EQ(g.GetColWidths(3), 92);
  EXPECT_EQ(g.GetRowHeights(0), 17);
  EXPECT_TRUE(g.GetTabStops(2));
  // Growing to four columns and reading a width must not create the array: the defaults above are
  // answered without one.
  EXPECT_FALSE(g.ColWidthsArray().has_value());
}

TEST(TZylCustomGrid, CountEdgeCases) {
  {
    SCOPED_TRACE("KolomCountShow above KolomCount is clamped without a message");
    TTestGrid g;
    g.SetKolomCount(3);
    g.SetKolomCountShow(5);
    EXPECT_EQ(g.KolomCountShow(), 3);
  }
  {
    SCOPED_TRACE("a new RijCount sets the shown count; a smaller shown count needs a vertical bar");
    TTestGrid g;
    g.SetRijCount(3);
    // The shown count is first lowered to 2, so the 4 expected below can only come from the new
    // RijCount.
    g.SetRijCountShow(2);
    g.SetRijCount(4);
    EXPECT_EQ(g.RijCountShow(), 4);
    g.SetRijCountShow(2);
    EXPECT_EQ(g.RijCountShow(), 2);
    // The bars are worked out from the counts on this call, so it is repeated after each change.
    // Here 2 of 4 rows are shown, giving a vertical bar; later 2 of 3 columns add the horizontal
    // one; with 4 of 4 rows shown just the horizontal one remains.
    g.BepaalScrollBars();
    EXPECT_EQ(g.ScrollBars(), ssVertical);
    EXPECT_EQ(g.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(g.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    g.SetKolomCount(3);
    g.SetKolomCountShow(2);
    g.BepaalScrollBars();
    EXPECT_EQ(g.ScrollBars(), ssBoth);
    g.SetRijCountShow(4);
    g.BepaalScrollBars();
    EXPECT_EQ(g.ScrollBars(), ssHorizontal);
  }
  {
    SCOPED_TRACE("a fixed row is added on top of the data rows");
    TTestGrid g;
    g.SetKolomCount(2);
    g.SetRijCount(3);
    // RowCount includes the header (3 + 1 = 4), while RijCount and the model keep counting data
    // rows. The current cell has to leave the row that became fixed, so it ends up on grid row 1.
    g.SetFixedRows(1);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.RijCount(), 3);
    EXPECT_EQ(g.Cel(), (TGridCel{0, 1}));
    EXPECT_EQ(g.model()->rowCount(), 3);
  }
  {
    SCOPED_TRACE("KolomCount 1 lowers FixedCols to 0");
    TTestGrid g;
    g.SetKolomCount(3);
    g.SetFixedCols(1);
    g.SetKolomCount(1);
    EXPECT_EQ(g.FixedCols(), 0);
  }
  {
    SCOPED_TRACE("counts below 1 become 1; SetRijen takes at least one row");
    TTestGrid g;
    g.SetKolomCount(0);
    EXPECT_EQ(g.KolomCount(), 1);
    g.SetRijen(0, 0);
    EXPECT_EQ(g.RijCount(), 1);
    EXPECT_EQ(g.RijCountShow(), 1);
    g.SetRijen(10, 4);
    EXPECT_EQ(g.RijCount(), 10);
    EXPECT_EQ(g.RijCountShow(), 4);
  }
  {
    SCOPED_TRACE("shrinking keeps the current cell inside the grid");
    TTestGrid g;
    g.SetKolomCount(4);
    g.SetRijCount(5);
    // Starts in the last cell of the 4 x 5 grid, so both later shrinks cut it off. The anchor must
    // be pulled in along with the current cell, or the selection would reach outside the grid.
    g.MoveCurrent(3, 4, true, false);
    g.SetKolomCount(2);
    g.SetRijCount(2);
    EXPECT_EQ(g.Cel(), (TGridCel{1, 1}));
    EXPECT_EQ(g.Anker(), (TGridCel{1, 1}));
  }
}

TEST(TZylCustomGrid, EngineErrorsCarryTheirTexts) {
  TTestGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(2);
  // With three columns and two rows the valid indexes are 0 to 2 and 0 to 1, so these calls use
  // the first index past the end or one below zero.
  EXPECT_EQ(Fout([&] { g.SetColWidths(3, 10); }), "Grid index out of range");
  EXPECT_EQ(Fout([&] { g.SetRowHeights(-1, 10); }), "Grid index out of range");
  EXPECT_EQ(Fout([&] { g.SetTabStops(3, false); }), "Grid index out of range");
  EXPECT_EQ(Fout([&] { g.MoveCurrent(0, 2, true, false); }), "Grid index out of range");
  EXPECT_EQ(Fout([&] { g.AdjustSize(2, -3, true); }), "Too many rows or columns deleted");
  EXPECT_EQ(Fout([&] { g.SetKolomCount(134217726); }), "Grid too large for operation");
  // Nothing changed by the failed operations.
  EXPECT_EQ(g.KolomCount(), 3);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.model()->columnCount(), 3);
  EXPECT_EQ(g.GetColWidths(2), 92);
}

TEST(TZylCustomGrid, AFailedCountChangeRestoresTheOldCounts) {
  TTestGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(2);
  // A width other than the default 92 shows that the old widths come back too, not just the count.
  g.SetColWidths(1, 50);
  // The override of SynchroniseerKolommen now throws in the middle of the count change, which
  // forces the rollback path.
  g.gooiBijSynchroniseren = true;
  EXPECT_THROW(g.SetKolomCount(5), EInvalidGridOperation);
  g.gooiBijSynchroniseren = false;
  EXPECT_EQ(g.KolomCount(), 3);
  EXPECT_EQ(g.model()->columnCount(), 3);
  EXPECT_EQ(g.GetColWidths(1), 50);
}

TEST(TZylCustomGrid, ExtentsArraysFollowTheCounts) {
  TTestGrid g;
  g.SetKolomCount(3);
  g.SetColWidths(2, 40);
  g.SetTabStops(1, false);
  // Existing entries keep their place when columns are added; the new ones get the default width
  // 92 and a tab stop.
  g.SetKolomCount(5);
  EXPECT_EQ(g.GetColWidths(2), 40);
  EXPECT_EQ(g.GetColWidths(4), 92);
  EXPECT_FALSE(g.GetTabStops(1));
  EXPECT_TRUE(g.GetTabStops(4));
  g.SetKolomCount(2);
  g.SetKolomCount(3);
  EXPECT_EQ(g.GetColWidths(2), 92);  // the removed entry came back as default
  // Sections carry the cell and its line.
  EXPECT_EQ(g.horizontalHeader()->sectionSize(0), 93);
  // A new default height discards the individual heights.
  g.SetRowHeights(0, 30);
  g.SetDefaultRowHeight(20);
  EXPECT_FALSE(g.RowHeightsArray().has_value());
  EXPECT_EQ(g.GetRowHeights(0), 20);
  EXPECT_EQ(g.verticalHeader()->sectionSize(0), 21);
}

TEST(TZylCustomGrid, AdjustSizeInsertsAndRemovesRowsAroundTheCurrentRow) {
  TTestGrid g;
  g.SetKolomCount(2);
  g.SetRijCount(4);
  g.SetRowHeights(1, 30);
  g.SetRowHeights(2, 40);
  g.MoveCurrent(0, 2, true, false);
  // The heights go from 17, 30, 40, 17 to 17, 17, 17, 30, 40, 17: the new rows take the default
  // and the old ones move down with their own heights.
  g.AdjustSize(1, 2, true);  // two rows at 1
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(g.GetRowHeights(1), 17);
  EXPECT_EQ(g.GetRowHeights(2), 17);
  EXPECT_EQ(g.GetRowHeights(3), 30);
  EXPECT_EQ(g.GetRowHeights(4), 40);
  EXPECT_EQ(g.Row(), 4);  // shifted with its row
  // Rows 3 and 4 (heights 30 and 40) go, the second being the current one. Four rows of 17 remain
  // and the current row becomes 3, the index of the deletion, which is still a valid row.
  g.AdjustSize(3, -2, true);  // removes the current row: it lands on the index
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.GetRowHeights(3), 17);
  EXPECT_EQ(g.model()->rowCount(), 4);
}

TEST(TZylCustomGrid, ModelFollowsTheGridThroughCountChanges) {
  TTestGrid g;
  // Qt's tester listens to the model's signals and aborts on an inconsistent insert, remove or
  // reset. It has to be attached before the first count change to see them all.
  QAbstractItemModelTester tester(g.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  g.SetKolomCount(4);
  g.SetRijCount(5);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.teksten[{2, 3}] = "abc";
  EXPECT_EQ(g.model()->rowCount(), 5);
  EXPECT_EQ(g.model()->columnCount(), 3);
  // Model row 2, column 1 is grid cell (2, 3).
  EXPECT_EQ(g.model()->index(2, 1).data().toString(), QStringLiteral("abc"));
  // Writing runs through the same offset as reading: with one fixed row and one fixed column,
  // model cell (0, 0) is grid cell (1, 1). The text is converted from Unicode to the grid's
  // single-byte form on the way.
  EXPECT_TRUE(g.model()->setData(g.model()->index(0, 0), QStringLiteral("\u20ac 5")));
  EXPECT_EQ(g.teksten[(std::pair{1, 1})], "\x80 5");  // Windows-1252 euro sign
  // With false as its last argument AdjustSize works on columns: 4 become 5, of which one is
  // fixed, so the model ends with 4.
  g.AdjustSize(1, 1, false);
  g.SetRijCount(2);
  EXPECT_EQ(g.model()->columnCount(), 4);
}

TEST(TZylCustomGrid, CoordinatesOfTheDataLayer) {
  TTestGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(3);
  g.SetFixedRows(1);
  EXPECT_EQ(g.GridRijNaarRij(3), 2);
  EXPECT_EQ(g.RijNaarGridRij(0), 1);
  EXPECT_EQ(g.GridKolomNaarKolom(2), 2);
  g.MoveCurrent(2, 3, true, false);
  // Starting at -1 makes an output that was never filled in show up. The answer is in data
  // coordinates: grid row 3 under one header row is data row 2.
  int k = -1, r = -1;
  g.GetHuidigeCel(k, r);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(r, 2);
}

// Each condition is switched off and, where a later check depends on it, back on, so a false
// answer can be put down to that one condition. Disabling the window works because Qt disables its
// children with it; the last grid has no parent at all.
TEST(TZylCustomGrid, IsInvoerbaarNeedsAVisibleEnabledActiveGridOnAForm) {
  GridVenster v;
  EXPECT_TRUE(v.grid->IsInvoerbaar());
  v.grid->SetActief(false);
  EXPECT_FALSE(v.grid->IsInvoerbaar());
  v.grid->SetActief(true);
  v.grid->ZetAlleKolommenReadonly(true);
  EXPECT_FALSE(v.grid->IsInvoerbaar());
  v.grid->ZetAlleKolommenReadonly(false);
  v.w.setEnabled(false);
  EXPECT_FALSE(v.grid->IsInvoerbaar());
  v.w.setEnabled(true);
  v.grid->hide();
  EXPECT_FALSE(v.grid->IsInvoerbaar());
  TTestGrid los;
  EXPECT_FALSE(los.IsInvoerbaar());
}

TEST(TZylCustomGrid, FirstLayoutFitsTheColumnsAt120Ppi) {
  // Declared before the window so that it is destroyed after it: the grid never outlives the
  // screen data it was laid out with.
  TestScherm scherm(120);
  QWidget w;
  auto* g = new TTestGrid(&w);
  g->SetKolomCount(3);
  for (int c = 0; c < 3; ++c) g->SetColWidths(c, 79);
  g->setGeometry(0, 0, 300, 80);
  w.resize(320, 100);
  w.show();
  (void)QTest::qWaitForWindowExposed(&w);
  // 3 x (79 + 1) = 240 for 300 pixels: 99 each (see the fit's own tests).
  EXPECT_EQ(g->GetColWidths(0), 99);
  EXPECT_EQ(g->GetColWidths(1), 99);
  EXPECT_EQ(g->GetColWidths(2), 99);
  // Once per axis: a later resize leaves the widths alone.
  g->resize(400, 80);
  // Lets any work posted by the resize run first; otherwise a second fit that was merely delayed
  // would go unnoticed.
  QApplication::processEvents();
  EXPECT_EQ(g->GetColWidths(2), 99);
}

// The counterpart of the previous test: 3 x (92 + 1) = 279 leaves 21 of the 300 pixels free, yet
// the widths stay as they are.
TEST(TZylCustomGrid, NoFitAt96Ppi) {
  TestScherm scherm(96);
  QWidget w;
  auto* g = new TTestGrid(&w);
  g->SetKolomCount(3);
  g->setGeometry(0, 0, 300, 80);
  w.show();
  (void)QTest::qWaitForWindowExposed(&w);
  EXPECT_EQ(g->GetColWidths(0), 92);
  EXPECT_EQ(g->GetRowHeights(0), 17);
}

TEST(TZylCustomGrid, SmallScreensGetLowRowsAndASmallFont) {
  TestScherm scherm(96, 640, 480);
  QWidget w;
  auto* g = new TTestGrid(&w);
  // An individual height set beforehand must also give way to the low default when the grid is
  // first laid out.
  g->SetRowHeights(0, 25);
  g->setGeometry(0, 0, 300, 80);
  w.show();
  (void)QTest::qWaitForWindowExposed(&w);
  EXPECT_EQ(g->DefaultRowHeight(), 15);
  EXPECT_EQ(g->GetRowHeights(0), 15);
  EXPECT_EQ(g->font().pointSize(), 8);
}

TEST(TZylCustomGrid, BorderStripFollowsTheGrid) {
  GridVenster v;
  TGridBorder* rand = v.grid->Rand();
  ASSERT_NE(rand, nullptr);
  EXPECT_EQ(rand->objectName(), QStringLiteral("BorderOfgrid"));
  EXPECT_EQ(rand->parentWidget(), &v.w);
  // The strip is a sibling behind the grid's edges, one pixel further left and up and one pixel
  // larger: the grid at (10, 40), 300 x 60, gives (9, 39), 301 x 61.
  EXPECT_EQ(rand->geometry(), QRect(9, 39, 301, 61));
  EXPECT_TRUE(rand->isVisible());
  EXPECT_EQ(v.grid->Eind(), 310);
  // Eind is the right edge, 10 + 300 = 310. Setting it moves the grid and keeps its width, so 350
  // puts the left side at 50, and the strip follows.
  v.grid->SetEind(350);
  EXPECT_EQ(v.grid->x(), 50);
  EXPECT_EQ(rand->x(), 49);
  v.grid->SetBorderVisible(false);
  EXPECT_FALSE(rand->isVisible());
}

TEST(TZylCustomGrid, HeaderSizingAndMovingChangeTheGridsOwnLines) {
  TTestGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(2);
  g.SetFixedRows(1);
  g.SetOptions(kStandaardGridOpties.Met(goColSizing).Met(goColMoving));
  g.SetColWidths(0, 40);
  g.MoveCurrent(0, 1, true, false);
  // A section dragged to 51 pixels is a width of 50 plus its line.
  g.horizontalHeader()->resizeSection(1, 51);
  EXPECT_EQ(g.GetColWidths(1), 50);
  // Too small: no change.
  g.horizontalHeader()->resizeSection(1, 2);
  EXPECT_EQ(g.GetColWidths(1), 50);
  EXPECT_EQ(g.horizontalHeader()->sectionSize(1), 51);
  // Widths 40, 50, 92 become 50, 92, 40. The grid reorders its own columns and the header's
  // sections go back to their natural order, hence visual index 0 for section 0; were both kept,
  // the move would count twice.
  g.horizontalHeader()->moveSection(0, 2);
  EXPECT_EQ(g.GetColWidths(2), 40);
  EXPECT_EQ(g.GetColWidths(0), 50);
  EXPECT_EQ(g.Col(), 2);  // the current cell moved with its column
  EXPECT_EQ(g.horizontalHeader()->visualIndex(0), 0);
}

namespace {

// 3 columns x 100 data rows of 17 pixels plus a 1-pixel line in a client 60
// pixels high: three rows (54 pixels) fit, so the largest top row is 97.
struct LangGrid : GridVenster {
  // Built hidden, so the counts and the bar are settled before the first layout. Showing 3 of 100
  // rows is what calls for the vertical bar.
  LangGrid() : GridVenster(3, 100, false) {
    grid->SetRijCountShow(3);
    grid->BepaalScrollBars();
    grid->setGeometry(10, 40, 300, 60);
    Toon();
  }
  QScrollBar* Balk() const { return grid->verticalScrollBar(); }
};

}  // namespace

TEST(TZylCustomGridScrollen, TheBarRunsFrom0To127OverTheTopRows) {
  LangGrid v;
  ASSERT_EQ(v.grid->viewport()->height(), 60);
  EXPECT_EQ(v.grid->MaxTopLeft().Y, 97);
  EXPECT_EQ(v.Balk()->minimum(), 0);
  EXPECT_EQ(v.Balk()->maximum(), 127);
  EXPECT_EQ(v.Balk()->pageStep(), 0);  // the thumb says nothing of the share in view
  EXPECT_TRUE(v.Balk()->isVisible());
  struct Geval {
    const char* naam;
    int vanaf;  // top row before the action
    QAbstractSlider::SliderAction actie;
    int topRij;  // top row after it
    int positie;  // MulDiv(top, 127, 97)
  };
  const Geval gevallen[] = {
      {"line down", 0, QAbstractSlider::SliderSingleStepAdd, 1, 1},
      {"line up", 50, QAbstractSlider::SliderSingleStepSub, 49, 64},  // 49 x 127 / 97 = 64.2
      {"line up at the top", 0, QAbstractSlider::SliderSingleStepSub, 0, 0},
      // Page down: by the last fully visible row (2) - the first (0).
      {"page down", 0, QAbstractSlider::SliderPageStepAdd, 2, 3},  // 2.6 -> 3
      // Page up: back by the rows that fit before the first one (48..50).
      {"page up", 50, QAbstractSlider::SliderPageStepSub, 48, 63},  // 62.8 -> 63
      {"page down at the end", 97, QAbstractSlider::SliderPageStepAdd, 97, 127},
      {"to the top", 60, QAbstractSlider::SliderToMinimum, 0, 0},
      {"to the bottom", 10, QAbstractSlider::SliderToMaximum, 97, 127},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // Each case sets its own starting row, so the cases do not depend on their order. The assert
    // stops the test if the start was not reached, since the results after it would mean nothing.
    v.grid->SetTopRow(g.vanaf);
    ASSERT_EQ(v.grid->TopRow(), g.vanaf);
    v.Balk()->triggerAction(g.actie);
    EXPECT_EQ(v.grid->TopRow(), g.topRij);
    EXPECT_EQ(v.Balk()->value(), g.positie);
    // The rows are drawn from the top row on.
    EXPECT_EQ(v.grid->rowViewportPosition(g.topRij), 0);
  }
}

TEST(TZylCustomGridScrollen, TheThumbPositionPicksTheTopRow) {
  LangGrid v;
  // Let go at 64: 64 x 97 / 127 = 48.9, so row 49.
  v.Balk()->setValue(64);
  EXPECT_EQ(v.grid->TopRow(), 49);
  v.Balk()->setValue(127);
  EXPECT_EQ(v.grid->TopRow(), 97);
  v.Balk()->setValue(1);  // 0.76 -> row 1
  EXPECT_EQ(v.grid->TopRow(), 1);
  // While dragging only with goThumbTracking.
  EXPECT_FALSE(v.Balk()->hasTracking());
  // Without tracking, Qt's slider reports a dragged thumb when it is let go; with it, the value
  // changes during the drag.
  v.grid->SetOptions(v.grid->Options().Met(goThumbTracking));
  EXPECT_TRUE(v.Balk()->hasTracking());
}

TEST(TZylCustomGridScrollen, MovingTheCurrentCellKeepsItInView) {
  LangGrid v;
  // The focus is needed for the editor position and for the key press below, which goes to
  // whichever widget has the focus.
  v.Focus();
  v.grid->SetRow(10);
  EXPECT_EQ(v.grid->TopRow(), 8);  // rows 8..10 fill the view
  EXPECT_EQ(v.Balk()->value(), 10);  // 8 x 127 / 97 = 10.47 -> 10
  // Row 5 lies above the view of 8 to 10 and becomes the top row. Row 6 then lies inside 5 to 7,
  // so nothing scrolls.
  v.grid->SetRow(5);
  EXPECT_EQ(v.grid->TopRow(), 5);
  v.grid->SetRow(6);
  EXPECT_EQ(v.grid->TopRow(), 5);
  // The editor sits on the current cell.
  EXPECT_EQ(v.Editor()->geometry().top(), v.grid->rowViewportPosition(6));
  // Ctrl+Down scrolls without moving the cell.
  v.Toets(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(v.grid->TopRow(), 6);
  EXPECT_EQ(v.grid->Row(), 6);
}

TEST(TZylCustomGridScrollen, AGridThatFitsShowsNoBar) {
  GridVenster v(3, 2);
  // Two rows of 18 pixels fit in the view, so there is no other top row and the bar's range
  // shrinks to 0 instead of 127.
  EXPECT_EQ(v.grid->MaxTopLeft().Y, 0);
  EXPECT_EQ(v.grid->verticalScrollBar()->maximum(), 0);
  EXPECT_FALSE(v.grid->verticalScrollBar()->isVisible());
}

TEST(TZylCustomGrid, SummedPixelSizesAreCheckedForOverflow) {
  TTestGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(2);
  // 3 columns: 2,147,483,500 + 1 + 2 x (92 + 1) = 2,147,483,687 lies beyond
  // 2,147,483,647; 2,147,483,000 + 187 does not.
  EXPECT_THROW(g.SetColWidths(1, 2147483500), platform::EIntOverflow);
  EXPECT_EQ(g.GetColWidths(1), 92);
  EXPECT_FALSE(g.ColWidthsArray().has_value());
  g.SetColWidths(1, 2147483000);
  EXPECT_EQ(g.GetColWidths(1), 2147483000);
  // Back to a small width, so that the column total no longer sits just below the limit when the
  // line width is tested.
  g.SetColWidths(1, 92);
  // 130 million rows of 17 + 1 pixels: 2,340,000,000 > 2^31 - 1; the count
  // change is rolled back.
  EXPECT_THROW(g.SetRijCount(130000000), platform::EIntOverflow);
  EXPECT_EQ(g.RijCount(), 2);
  EXPECT_EQ(g.model()->rowCount(), 2);
  EXPECT_THROW(g.AdjustSize(1, 130000000, true), platform::EIntOverflow);
  EXPECT_EQ(g.RowCount(), 2);
  // Two rows of 1,100,000,000 + 1 pixels make 2,200,000,002, beyond the limit. The line width
  // below overflows in the same way, as it is added to each row and column.
  EXPECT_THROW(g.SetDefaultRowHeight(1100000000), platform::EIntOverflow);
  EXPECT_EQ(g.DefaultRowHeight(), 17);
  EXPECT_THROW(g.SetGridLineWidth(1100000000), platform::EIntOverflow);
  EXPECT_EQ(g.GridLineWidth(), 1);
}

TEST(TZylCustomGridScrollen, AGridOfOneColumnScrollsItByPixels) {
  GridVenster v(1, 1, false);
  v.grid->SetColWidths(0, 800);
  v.grid->SetKolomCountShow(1);
  // One of one column is shown, so the counts give no reason for a bar; it is switched on
  // directly.
  v.grid->SetScrollBars(ssHorizontal);
  v.Toon();
  QScrollBar* h = v.grid->horizontalScrollBar();
  const int zicht = v.grid->viewport()->width();
  // A line is the width of "0" in the grid's font, a page the visible width.
  EXPECT_EQ(h->singleStep(), QFontMetrics(v.grid->font()).horizontalAdvance(QLatin1Char('0')));
  EXPECT_EQ(h->pageStep(), zicht);
  EXPECT_EQ(h->maximum(), 800 + 1 - zicht);
  h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(v.grid->columnViewportPosition(0), -h->singleStep());
  h->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(v.grid->columnViewportPosition(0), -(800 + 1 - zicht));
  // The first column is still the left one: the scroll position is a pixel offset within it, not a
  // column number.
  EXPECT_EQ(v.grid->LeftCol(), 0);
}
