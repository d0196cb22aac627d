/*
 * Exercises the undo list as a bounded stack: the oldest record falls off when it is full, and a
 * record watches its grid without owning it.
 */
#include "ui/controls/undolist.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

using ZylControls::TUndoInfo;
using ZylControls::TUndoList;

TEST(TUndoList, KeepsTheLastTwentyAndPopsNewestFirst) {
  TUndoList lijst;
  for (int i = 1; i <= 21; ++i) lijst.Push(TUndoInfo{nullptr, i, 0, "t" + std::to_string(i)});
  EXPECT_EQ(lijst.Count(), 20);
  EXPECT_EQ(lijst.Peek()->kolom, 21);
  EXPECT_EQ(lijst.Count(), 20);  // peek keeps it
  for (int i = 21; i >= 2; --i) {
    auto r = lijst.Pop();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kolom, i);
    EXPECT_EQ(r->tekst, "t" + std::to_string(i));
  }
  // The first change was dropped.
  EXPECT_FALSE(lijst.Pop());
  EXPECT_FALSE(lijst.Peek());
}

TEST(TUndoList, LeegmakenEmptiesAndARecordForgetsItsDestroyedGrid) {
  TUndoList lijst;
  auto* grid = new QWidget;
  lijst.Push(TUndoInfo{grid, 1, 2, "a\tb\r\n"});
  EXPECT_EQ(lijst.Peek()->grid, grid);
  delete grid;
  // The grid member turns null when the widget is destroyed, while the record itself stays on the
  // list until Leegmaken.
  EXPECT_TRUE(lijst.Peek()->grid.isNull());
  lijst.Leegmaken();
  EXPECT_TRUE(lijst.Leeg());
}

}  // namespace
