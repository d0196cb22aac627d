/*
 * Checks the sizes and shapes of the label, arrow, line and plane controls. Much of the geometry
 * comes from free functions in ZylEtiketten, ZylPijlen and ZylLijnen, which are tested with plain
 * numbers and no painting; the widget tests then check how a control fits its own size and place.
 * Expected text sizes are computed from the label's own font, so they hold whichever font is
 * installed.
 */
#include "ui/controls/zylgraphics.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "ui/controls/zyletiket.h"

namespace {

// The spacing is multiplied by size / 9, and then by 2 if that ratio is above 1, otherwise by 1.4.
// Rounding goes to the nearest whole number on both sides of zero, so -2.8 and -2.67 both give -3.
TEST(ZylEtiket, SpacingIsScaledByTheFontSizeAndRounded) {
  struct Geval {
    int spacing, grootte, verwacht;
    const char* waarom;
  } gevallen[] = {
      {2, 9, 3, "2 x 1.4 = 2.8"},
      {2, 12, 5, "2 x 12/9 x 2 = 5.33"},
      {-2, 9, -3, "-2.8"},
      {1, 9, 1, "1.4"},
      {-1, 12, -3, "-2.67"},
      {5, 9, 7, "7.0"},
      {15, 9, 21, "9/9 = 1 is not above 1: x 1.4"},
      {3, 6, 3, "6/9 x 1.4 x 3 = 2.8"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(ZylEtiketten::GeschaaldeRegelafstand(g.spacing, g.grootte), g.verwacht);
  }
  // With whole point sizes the product is never an exact half, so the
  // rounding rule shows only in the rounding itself.
}

TEST(ZylEtiket, ThreeLinesAreThreeLineHeightsAndTwoSpacingsHigh) {
  TZylEtiket etiket;
  QFont f = etiket.font();
  f.setPointSize(9);
  etiket.setFont(f);
  etiket.SetLines({"Eerste regel", "Tweede, langere regel", "Derde"});
  const QFontMetrics fm(etiket.font());
  const int regel = fm.height() + fm.leading();
  EXPECT_EQ(etiket.RegelHoogte(), regel);
  // Three lines have two gaps between them, each 3 pixels at 9 points; at 12 points below the gap
  // is 5. Both fit a spacing of 2 in the table above.
  EXPECT_EQ(etiket.height(), 3 * regel + 2 * 3);
  EXPECT_EQ(etiket.width(), fm.horizontalAdvance("Tweede, langere regel"));
  f.setPointSize(12);
  etiket.setFont(f);
  // Works as a command and not as a lasting setting: the label is fitted and BestFit reads false
  // afterwards.
  etiket.SetBestFit(true);
  const QFontMetrics fm12(etiket.font());
  EXPECT_EQ(etiket.height(), 3 * (fm12.height() + fm12.leading()) + 2 * 5);
  EXPECT_EQ(etiket.TekstHoogte(), 0);
  EXPECT_FALSE(etiket.BestFit());
}

TEST(ZylEtiket, ARightAlignedLabelKeepsItsRightEdge) {
  TZylEtiket etiket;
  etiket.setAlignment(Qt::AlignRight);
  etiket.setGeometry(100, 10, 50, 20);
  etiket.SetLines({"Een veel langere regel dan vijftig pixels"});
  // The right edge was 100 + 50 = 150. The longer text widens the label, so its left side has to
  // move instead.
  EXPECT_EQ(etiket.Eind(), 150);
}

TEST(TZylArrow, HeadAndLineSizeRules) {
  TZylArrow pijl;
  // Sizes that are too small are raised: a line size of 1 becomes 2, and head sizes of 3 and 0
  // become 4.
  pijl.SetLineSize(1);
  EXPECT_EQ(pijl.LineSize(), 2);
  pijl.SetHeadSize(3);
  EXPECT_EQ(pijl.HeadSize(), 4);
  pijl.SetHeadSize(0);
  EXPECT_EQ(pijl.HeadSize(), 4);
  pijl.SetHeadSize(6);
  EXPECT_EQ(pijl.HeadSize(), 6);
  // Fitting: an up arrow becomes 2 x HeadSize wide.
  pijl.resize(30, 5);
  pijl.SetArrowStyle(arUp);
  EXPECT_EQ(pijl.width(), 12);
  // The height of 5 has no room for a head of 2 x 6, so it grows to 12.
  EXPECT_EQ(pijl.height(), 12);
}

TEST(TZylArrow, AnUpArrowEightByThirtySevenDrawsItsShaftAndHead) {
  // Eight wide gives a centre at x = 4. The shaft starts at the bottom, y = 37, and ends at twice
  // the head size, y = 8.
  const ZylPijlen::PijlVorm v = ZylPijlen::Vorm(arUp, 8, 37, 4);
  ASSERT_EQ(v.schacht.size(), 2u);
  EXPECT_EQ(v.schacht[0], QPoint(4, 37));
  EXPECT_EQ(v.schacht[1], QPoint(4, 8));
  // Head in (1, 1)-(7, 7): (left, bottom), (centre, top), (right, bottom).
  EXPECT_EQ(v.kop[0], QPoint(1, 7));
  EXPECT_EQ(v.kop[1], QPoint(4, 1));
  EXPECT_EQ(v.kop[2], QPoint(7, 7));
  // A down arrow's head stands in the bottom-left corner, pointing down.
  const ZylPijlen::PijlVorm n = ZylPijlen::Vorm(arDown, 8, 37, 4);
  // Mirrored in the height of 37: the shaft ends at 37 - 8 = 29, and the head runs from 37 - 7 =
  // 30 to 37 - 1 = 36.
  EXPECT_EQ(n.schacht[1], QPoint(4, 29));
  EXPECT_EQ(n.kop[0], QPoint(7, 30));
  EXPECT_EQ(n.kop[1], QPoint(4, 36));
  EXPECT_EQ(n.kop[2], QPoint(1, 30));
}

TEST(TZylLijn, SevenOrEightHighAndVetDoublesTheStrokesButNotTheDiagonals) {
  TZylLijn lijn;
  lijn.resize(60, 20);
  // The height asked for, 20, is not kept: the line is 7 high, or 8 when vet is set.
  EXPECT_EQ(lijn.GetHoogte(), 7);
  lijn.SetVet(true);
  EXPECT_EQ(lijn.height(), 8);
  struct Geval {
    TStreepStyle stijl;
    std::size_t dun, vet;
  } gevallen[] = {{ssGeen, 1, 2}, {ssPlus, 3, 6}, {ssMin, 2, 4}, {ssMaal, 3, 4}, {ssDeel, 2, 4}};
  // Diagonals stay single: ssMaal goes from 3 strokes to 4, its rule doubled and its two diagonals
  // kept, while the 3 of ssPlus become 6.
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.stijl);
    EXPECT_EQ(ZylLijnen::Vorm(g.stijl, false, 60).streken.size(), g.dun);
    EXPECT_EQ(ZylLijnen::Vorm(g.stijl, true, 60).streken.size(), g.vet);
  }
  const ZylLijnen::LijnVorm rule = ZylLijnen::Vorm(ssPlus, false, 60);
  EXPECT_EQ(rule.streken[0].van, QPoint(12, 3));  // h + 5
  EXPECT_EQ(rule.streken[0].naar, QPoint(60, 3));
  const ZylLijnen::LijnVorm deel = ZylLijnen::Vorm(ssDeel, true, 60);
  EXPECT_EQ(deel.punten, (std::vector<QPoint>{{3, 1}, {3, 6}}));
}

TEST(TZylLijn, AdjustSnapsTheLineUnderItsGrid) {
  // Declared first, so that the children on the stack are destroyed, and leave their parent,
  // before the parent would delete them.
  QWidget ouder;
  QWidget grid(&ouder);
  grid.setGeometry(0, 0, 100, 50);
  TZylLijn lijn(&ouder);
  lijn.SetKolomGrid(&grid);
  lijn.SetKolomNr(7);
  lijn.move(0, 60);  // 10 below the bottom
  lijn.Adjust(3);
  // Adjust is given 3 columns, so column 7 is brought back to the last one, index 2.
  EXPECT_EQ(lijn.KolomNr(), 2);
  EXPECT_EQ(lijn.y(), 50);
  lijn.move(0, 70);  // 20 below: too far
  lijn.Adjust(3);
  EXPECT_EQ(lijn.y(), 70);
  lijn.SetKolomGrid(nullptr);
  // Without a grid there is no column to belong to.
  EXPECT_EQ(lijn.KolomNr(), -1);
}

TEST(TZylVlak, StartsLightGreyWithAutoColor) {
  TZylVlak vlak;
  EXPECT_EQ(vlak.Color(), MaakRGB(224, 224, 224));
  EXPECT_TRUE(vlak.AutoColor());
  EXPECT_EQ(vlak.focusPolicy(), Qt::NoFocus);
}

}  // namespace
