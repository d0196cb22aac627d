/*
 * Checks the colours of a gradient, how it is painted into a rectangle, and the single colour a
 * panel derives from its high and low colours. The colours come from a function that needs no
 * painter, so rounding is tested apart from drawing.
 */
#include "ui/controls/zylpanel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "foundation/gui/screen.h"

namespace {

TEST(TekenVerloop, AHundredLinesFromWhiteToBlackEndBlack) {
  const std::vector<TColor> lijnen = ZylComps::VerloopKleuren(100, clWhite, clBlack);
  ASSERT_EQ(lijnen.size(), 100u);
  EXPECT_EQ(lijnen.back(), clBlack);
  // Line 1: 255 - 1 x 255 / 100 = 252.45, MulDiv rounds 2.55 to 3: 252.
  EXPECT_EQ(lijnen.front(), MaakRGB(252, 252, 252));
  // Line 50: 255 - 127.5 rounded up (128) = 127.
  EXPECT_EQ(lijnen[49], MaakRGB(127, 127, 127));
  EXPECT_TRUE(ZylComps::VerloopKleuren(0, clWhite, clBlack).empty());
  // Red to blue: each component on its own.
  const std::vector<TColor> rb = ZylComps::VerloopKleuren(4, MaakRGB(200, 0, 0), MaakRGB(0, 0, 200));
  EXPECT_EQ(rb.back(), MaakRGB(0, 0, 200));
  EXPECT_EQ(rb[1], MaakRGB(100, 0, 100));
}

TEST(TekenVerloop, DrawsTheLinesBelowTheTopToRightMinusOne) {
  // One row higher than the rectangle, because the last line falls at y = 0 + 4. The green fill
  // shows which pixels were left alone.
  QImage beeld(10, 5, QImage::Format_RGB32);
  beeld.fill(Qt::green);
  QPainter p(&beeld);
  ZylComps::TekenVerloop(p, QRect(0, 0, 10, 4), clWhite, clBlack);
  p.end();
  EXPECT_EQ(beeld.pixelColor(0, 0), QColor(Qt::green));  // y = top + i, i from 1
  EXPECT_EQ(beeld.pixelColor(0, 4), QColor(Qt::black));
  EXPECT_EQ(beeld.pixelColor(8, 4), QColor(Qt::black));
  EXPECT_EQ(beeld.pixelColor(9, 4), QColor(Qt::green));  // right - 1
}

TEST(TZylPanel, ItsColourIsTheMixOfHighAndLow) {
  TZylPanel paneel;
  EXPECT_FALSE(paneel.Gradient());
  EXPECT_EQ(paneel.ColorHigh(), 0xC0C0C0u);
  EXPECT_EQ(paneel.ColorLow(), 0x808080u);
  paneel.SetColorHigh(MaakRGB(200, 100, 0));
  paneel.SetColorLow(MaakRGB(0, 51, 255));
  // Halves are rounded down: (100 + 51) / 2 = 75.5 gives 75, and 255 / 2 = 127.5 gives 127.
  EXPECT_EQ(paneel.Kleur(), MaakRGB(100, 75, 127));
}

}  // namespace
