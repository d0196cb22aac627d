/*
 * Exercises the sparse storage behind the grid, from the pointer list in blocks, through the
 * string list, up to the cell store with its row and column views. Cells are addressed as (column,
 * row), and a view writes through to the same cells, so a text put in a row can be read back from
 * a column. The store reports repaints and writes through callbacks, which the fixture records.
 * Two separate brackets influence these: ZetEditUpdate gathers repaints into one, and BeginUpdate
 * with EndUpdate holds back the report of a write.
 */
#include "ui/controls/grid/cellstore.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "ui/controls/grid/gridtypes.h"

using namespace KolBGrid32;

TEST(TSparseList, NegativeIndexIsAListErrorAndBeyondTheDirectoryARangeError) {
  TSparseList groot(TSPAQuantum::Groot);
  try {
    groot.Get(-1);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds");
  }
  EXPECT_THROW(groot.Put(-5, nullptr), EListError);
  int x = 0;
  // The last index that fits is 4096 * 256 - 1 = 1048575. Count is the highest used index plus
  // one, so this single Put already makes it 1048576.
  EXPECT_NO_THROW(groot.Put(4096 * 256 - 1, &x));
  EXPECT_EQ(groot.Count(), 4096 * 256);
  EXPECT_THROW(groot.Put(4096 * 256, &x), platform::ERangeError);
  EXPECT_THROW(groot.Get(4096 * 256), platform::ERangeError);
  // Small blocks: a directory of 4096 blocks of 16.
  TSparseList klein(TSPAQuantum::Klein);
  EXPECT_NO_THROW(klein.Put(4096 * 16 - 1, &x));
  EXPECT_THROW(klein.Put(4096 * 16, &x), platform::ERangeError);
}

TEST(TSparseList, InsertDeleteExchangeMove) {
  int a = 1, b = 2, c = 3;
  TSparseList l(TSPAQuantum::Klein);
  l.Put(0, &a);
  l.Put(20, &c);  // a second block
  // Inserting at 0 shifts the later entries up by one: a goes from 0 to 1 and c from 20 to 21,
  // which brings the count from 21 to 22.
  l.Insert(0, &b);
  EXPECT_EQ(l.Count(), 22);
  EXPECT_EQ(l.Get(0), &b);
  EXPECT_EQ(l.Get(1), &a);
  EXPECT_EQ(l.Get(21), &c);
  l.Delete(0);
  EXPECT_EQ(l.Count(), 21);
  EXPECT_EQ(l.Get(0), &a);
  EXPECT_EQ(l.Get(20), &c);
  // The place that c left must be empty again, otherwise it would be in the list twice.
  EXPECT_EQ(l.Get(21), nullptr);
  l.Exchange(0, 20);
  EXPECT_EQ(l.Get(0), &c);
  EXPECT_EQ(l.Get(20), &a);
  // Entry 0 lies before both positions and stays where it is. The insert makes up for the delete,
  // so the count remains 21.
  l.Move(20, 1);  // delete at 20, insert at 1
  EXPECT_EQ(l.Get(1), &a);
  EXPECT_EQ(l.Get(0), &c);
  EXPECT_EQ(l.Count(), 21);
  // The walk visits used entries in order and stops at a non-zero answer.
  std::vector<int> gezien;
  const int r = l.ForAll([&](int i, void*) {
    gezien.push_back(i);
    return i == 1 ? 7 : 0;
  });
  EXPECT_EQ(r, 7);
  EXPECT_EQ(gezien, (std::vector<int>{0, 1}));
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Get(1), nullptr);
}

TEST(TStringSparseList, EmptyTextWithoutObjectFreesTheItem) {
  TStringSparseList s(TSPAQuantum::Klein);
  int meldingen = 0;
  s.OnChange = [&] { ++meldingen; };
  int obj = 0;
  s.Put(3, "abc");
  EXPECT_TRUE(s.HeeftItem(3));
  s.PutObject(3, &obj);
  s.Put(3, "");
  EXPECT_TRUE(s.HeeftItem(3));  // the object keeps it
  EXPECT_EQ(s.GetObject(3), &obj);
  s.PutObject(3, nullptr);
  EXPECT_FALSE(s.HeeftItem(3));
  EXPECT_EQ(s.Get(3), "");
  // The two calls of Put and the two of PutObject report one change each, also when the item stays
  // or is freed; the reads in between report nothing.
  EXPECT_EQ(meldingen, 4);
}

namespace {
// Gives each test a fresh store whose callbacks record the repainted cells, the number of full
// repaints and the written cells.
struct Opslag : ::testing::Test {
  TCelOpslag o{4, 5};  // 4 columns, 5 rows
  std::vector<std::pair<int, int>> getekend;
  int alles = 0;
  std::vector<std::pair<int, int>> geschreven;
  Opslag() {
    o.HertekenCel = [this](int k, int r) { getekend.emplace_back(k, r); };
    o.HertekenAlles = [this] { ++alles; };
    o.CelGeschreven = [this](int k, int r) { geschreven.emplace_back(k, r); };
  }
};
}  // namespace

TEST_F(Opslag, ReadingAnUnwrittenRowGivesEmptyWithoutCreatingIt) {
  EXPECT_EQ(o.Cells(2, 3), "");
  EXPECT_EQ(o.Objects(2, 3), nullptr);
  EXPECT_FALSE(o.RijBestaat(3));
  EXPECT_TRUE(getekend.empty());
}

TEST_F(Opslag, WritingEmptyRemovesTheItemButTheRowStays) {
  o.SetCells(1, 2, "x");
  EXPECT_EQ(o.Cells(1, 2), "x");
  o.SetCells(1, 2, "");
  EXPECT_EQ(o.Cells(1, 2), "");
  EXPECT_TRUE(o.RijBestaat(2));
  EXPECT_EQ(o.Rows(2).Get(1), "");
  // Each write repainted its cell and told the grid.
  EXPECT_EQ(getekend, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}}));
  EXPECT_EQ(geschreven.size(), 2u);
}

TEST_F(Opslag, AddToAColumnFillsTheFirstEmptyRow) {
  o.SetCells(2, 0, "kop");
  o.SetCells(2, 1, "a");
  // Rows 0 and 1 are filled, so the text lands in row 2, and Add returns that row number.
  EXPECT_EQ(o.Cols(2).Add("b"), 2);
  EXPECT_EQ(o.Cells(2, 2), "b");
  EXPECT_EQ(o.Cols(2).Add(""), 3);
  EXPECT_EQ(o.Cells(2, 3), " ");  // an empty text is stored as a blank
  // The blank makes row 3 count as filled. Had it been stored as an empty text, "c" would have
  // landed there instead of in row 4.
  EXPECT_EQ(o.Cols(2).Add("c"), 4);
  EXPECT_EQ(o.Cols(2).Add("d"), -1);  // no empty cell left
  EXPECT_EQ(o.Cols(2).Count(), 5);   // a column view counts the rows
  EXPECT_EQ(o.Rows(0).Count(), 4);   // a row view the columns
}

TEST_F(Opslag, InsertOrDeleteThroughAViewIsAnInvalidGridOperation) {
  EXPECT_THROW(o.Rows(0).Delete(0), EInvalidGridOperation);
  EXPECT_THROW(o.Cols(1).Insert(0, "x"), EInvalidGridOperation);
}

TEST_F(Opslag, ViewsMapToCellsAndClearEmptiesTextAndObject) {
  int obj = 0;
  // The index given to a view is the other coordinate: this writes column 3 of row 1, and the next
  // line writes column 0 of row 4.
  o.Rows(1).Put(3, "r1k3");
  o.Cols(0).PutObject(4, &obj);
  EXPECT_EQ(o.Cells(3, 1), "r1k3");
  EXPECT_EQ(o.Objects(0, 4), &obj);
  EXPECT_EQ(o.Cols(3).Get(1), "r1k3");
  o.Cols(0).Clear();
  EXPECT_EQ(o.Objects(0, 4), nullptr);
  // Assign copies up to the smaller count: a row of 4 into column 1 of 5.
  o.Rows(1).Put(0, "a");
  o.Cols(1).Assign(o.Rows(1));
  // Row 1 holds "a", "", "" and "r1k3", which go to rows 0 to 3 of column 1. Row 4 has no
  // counterpart in the source.
  EXPECT_EQ(o.Cells(1, 0), "a");
  EXPECT_EQ(o.Cells(1, 3), "r1k3");
  EXPECT_EQ(o.Cells(1, 4), "");
  // The general assignment clears and adds.
  o.Cols(2).Assign(std::vector<std::string>{"p", "q"});
  EXPECT_EQ(o.Cells(2, 0), "p");
  EXPECT_EQ(o.Cells(2, 1), "q");
}

TEST_F(Opslag, EditingUpdateRepaintsOnceAndTheBracketHoldsBackTheEditor) {
  o.ZetEditUpdate(true);
  o.SetCells(0, 0, "a");
  o.SetCells(1, 0, "b");
  EXPECT_TRUE(getekend.empty());
  EXPECT_EQ(alles, 0);
  o.ZetEditUpdate(false);
  EXPECT_EQ(alles, 1);
  o.ZetEditUpdate(true);
  o.ZetEditUpdate(false);  // nothing written: no repaint
  EXPECT_EQ(alles, 1);
  geschreven.clear();
  // Unlike the bracket above, this one is about CelGeschreven. The write of "c" is not reported
  // afterwards either: only "d", written after EndUpdate, is counted.
  o.BeginUpdate();
  o.SetCells(0, 1, "c");
  EXPECT_TRUE(geschreven.empty());
  o.EndUpdate();
  o.SetCells(0, 1, "d");
  EXPECT_EQ(geschreven.size(), 1u);
}

TEST_F(Opslag, MovingAColumnMovesEveryRowsItem) {
  o.SetCells(0, 0, "a0");
  o.SetCells(0, 3, "a3");
  o.SetCells(2, 3, "c3");
  // Column 0 goes to place 2, and columns 1 and 2 each move one place to the left, so "c3" ends up
  // in column 1 and the empty column 1 in place 0.
  o.MoveColumn(0, 2);
  EXPECT_EQ(o.Cells(2, 0), "a0");
  EXPECT_EQ(o.Cells(2, 3), "a3");
  EXPECT_EQ(o.Cells(1, 3), "c3");
  EXPECT_EQ(o.Cells(0, 3), "");
  // Row 3 becomes row 0, and the old row 0 moves down to row 1 with its "a0".
  o.MoveRow(3, 0);
  EXPECT_EQ(o.Cells(2, 0), "a3");
  EXPECT_EQ(o.Cells(2, 1), "a0");
}
