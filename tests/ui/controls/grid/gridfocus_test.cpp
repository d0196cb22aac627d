// Entering and leaving grids, passing the focus on, and messages 1426/1436.
#include <gtest/gtest.h>

#include "foundation/valuekinds.h"
#include "platform/qt/events.h"
#include "testgrid.h"

namespace {

// A window of: edit, grid A, grid B, edit.
struct TweeGrids {
  QWidget w;
  QLineEdit* voor;
  TTestGrid* a;
  TTestGrid* b;
  QLineEdit* na;
  std::vector<int> richtingBijBinnenkomstB;
  TweeGrids() {
    w.resize(400, 260);
    voor = new QLineEdit(&w);
    voor->setGeometry(10, 5, 100, 20);
    a = new TTestGrid(&w);
    b = new TTestGrid(&w);
    for (TTestGrid* g : {a, b}) {
      g->SetKolomCount(2);
      g->SetRijCount(2);
      g->SetOptions(InvoerOpties());
    }
    a->setGeometry(10, 40, 250, 50);
    b->setGeometry(10, 110, 250, 50);
    na = new QLineEdit(&w);
    na->setGeometry(10, 200, 100, 20);
    b->OnEnter = [this](QObject*) { richtingBijBinnenkomstB.push_back(FocusRichting); };
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
    FocusRichting = 0;
  }
  void Toets(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
  }
};

}  // namespace

TEST(GridFocus, TabFromTheLastCellOfAIntoB) {
  TweeGrids v;
  v.a->setFocus();
  QApplication::processEvents();
  v.a->FocusCell(1, 1, true);
  v.a->checks.clear();
  v.Toets(Qt::Key_Tab);
  // A's cell was checked and A is back at its first cell.
  ASSERT_FALSE(v.a->checks.empty());
  EXPECT_EQ(v.a->checks.front().kolom, -1);
  EXPECT_EQ(v.a->checks.front().bewaard, (TGridCel{1, 1}));
  EXPECT_EQ(v.a->Cel(), (TGridCel{0, 0}));
  QApplication::processEvents();
  EXPECT_TRUE(v.b->InplaceEditor() && v.b->InplaceEditor()->hasFocus());
  // B learned the direction when it was entered.
  ASSERT_EQ(v.richtingBijBinnenkomstB.size(), 1u);
  EXPECT_EQ(v.richtingBijBinnenkomstB[0], 1);
  // The exit of A ran the check once more and moved LaatstGekliktGrid on.
  EXPECT_EQ(v.a->checks.back().kolom, -1);
}

TEST(GridFocus, ShiftTabIntoAnInactiveGridPassesTheFocusBack) {
  TweeGrids v;
  v.a->SetActief(false);
  v.b->setFocus();
  QApplication::processEvents();
  v.Toets(Qt::Key_Tab, Qt::ShiftModifier);  // B's first cell: leaves backward
  EXPECT_EQ(FocusRichting, 2);
  QApplication::processEvents();  // to A, which passes it on
  QApplication::processEvents();
  EXPECT_TRUE(v.voor->hasFocus());
}

TEST(GridFocus, TabIntoAReadOnlyGridPassesTheFocusOn) {
  TweeGrids v;
  v.b->ZetAlleKolommenReadonly(true);
  v.a->setFocus();
  QApplication::processEvents();
  v.a->FocusCell(1, 1, true);
  v.Toets(Qt::Key_Tab);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(v.na->hasFocus());
}

TEST(GridFocus, AMousePressClearsTheDirection) {
  TweeGrids v;
  FocusRichting = 1;
  QTest::mouseClick(v.b->viewport(), Qt::LeftButton, {}, v.b->CellRect(1, 1).center());
  EXPECT_EQ(v.richtingBijBinnenkomstB.size(), 1u);
  EXPECT_EQ(v.richtingBijBinnenkomstB[0], 0);
  EXPECT_EQ(v.b->Cel(), (TGridCel{1, 1}));
}

TEST(GridFocus, ARejectedCellKeepsTheFocusAndTheDirectionAtZero) {
  TweeGrids v;
  v.a->setFocus();
  QApplication::processEvents();
  v.a->FocusCell(1, 1, true);
  v.a->weiger = true;
  FocusRichting = 1;
  v.Toets(Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(FocusRichting, 0);
  EXPECT_TRUE(v.a->InplaceEditor()->hasFocus());
  EXPECT_EQ(v.a->Cel(), (TGridCel{1, 1}));
}

TEST(GridFocus, ExitChecksTheCellAndCountsLaatstGekliktGrid) {
  TweeGrids v;
  v.a->setFocus();
  QApplication::processEvents();
  v.a->FocusCell(1, 0, true);
  v.a->checks.clear();
  const int teller = KolBGrid32::LaatstGekliktGrid;
  v.na->setFocus();
  EXPECT_EQ(KolBGrid32::LaatstGekliktGrid, teller + 1);
  ASSERT_EQ(v.a->checks.size(), 1u);
  EXPECT_EQ(v.a->checks[0].kolom, -1);
  EXPECT_EQ(v.a->checks[0].bewaard, (TGridCel{1, 0}));
  // The editor stays on the cell (it is always shown).
  EXPECT_TRUE(v.a->InplaceEditor()->isVisible());
}

TEST(GridFocus, SwitchingOffAFocusedGridMovesTheFocusOn) {
  TweeGrids v;
  v.a->setFocus();
  QApplication::processEvents();
  v.a->SetActief(false);
  EXPECT_FALSE(v.a->InplaceEditor()->isVisible());
  QApplication::processEvents();
  EXPECT_TRUE(v.b->InplaceEditor() && v.b->InplaceEditor()->hasFocus());
}

TEST(GridFocus, GaNaarCelHasMovedTheCellWhenItReturns) {
  TweeGrids v;
  v.a->GaNaarCel(1, 1);
  EXPECT_EQ(v.a->Cel(), (TGridCel{1, 1}));
  v.a->GaNaarCel(5, 7);  // beyond the grid: the last row, the column searched on
  EXPECT_EQ(v.a->Row(), 1);
}

TEST(GridFocus, GaNaarCelCarriesFullRowNumbers) {
  TTestGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(400);
  g.SetFixedRows(1);
  g.GaNaarCel(2, 300);
  EXPECT_EQ(g.Cel(), (TGridCel{2, 301}));  // data row 300, not 300 mod 256
  g.SetRijCount(100);
  g.GaNaarCel(0, 300);
  EXPECT_EQ(g.Cel(), (TGridCel{0, 100}));  // the last row
}

TEST(GridFocus, APosted1426ArrivesOnlyAfterTheEventLoopRuns) {
  TweeGrids v;
  platform::qt::postMessage(v.a, platform::qt::Msg::GridBackToCell, v.a->ComponentIndex(),
                            KolBGrid32::CelParameter(1, 1));
  EXPECT_EQ(v.a->Cel(), (TGridCel{0, 0}));
  QApplication::processEvents();
  EXPECT_EQ(v.a->Cel(), (TGridCel{1, 1}));
}

TEST(GridFocus, A1426ForAnotherGridIsIgnored) {
  TweeGrids v;
  ASSERT_NE(v.a->ComponentIndex(), v.b->ComponentIndex());
  platform::qt::sendMessage(v.a, platform::qt::Msg::GridBackToCell, v.b->ComponentIndex(),
                            KolBGrid32::CelParameter(1, 1));
  EXPECT_EQ(v.a->Cel(), (TGridCel{0, 0}));
}

TEST(GridFocus, TheFocusRequestPosts1436) {
  TweeGrids v;
  int binnen = 0;
  v.a->OnEnter = [&](QObject*) { ++binnen; };
  FocusRichting = 2;
  v.a->ZetFocus();
  EXPECT_EQ(binnen, 1);  // entering the grid
  // On 1436 the editor holds the focus: only the direction is cleared.
  QApplication::processEvents();
  EXPECT_EQ(FocusRichting, 0);
  EXPECT_EQ(binnen, 1);
}
