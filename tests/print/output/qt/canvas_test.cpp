// The canvas draws a Windows colour as the screen shows it: a plain colour
// as its red, green and blue, a system colour (0x80000000 | index) as the
// desktop's colour of that role.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "foundation/tcolor.h"
#include "print/output/qt/canvas.h"

namespace {

TEST(CanvasTest, PlainAndSystemColours) {
  const QPalette palet = QGuiApplication::palette();
  struct Geval {
    const char* waarom;
    TColor kleur;
    QColor verwacht;
  };
  const Geval gevallen[] = {
      {"red (0x0000FF: red in the lowest byte)", 0x0000FF, QColor(255, 0, 0)},
      {"a blue-green", 0x804020, QColor(0x20, 0x40, 0x80)},
      {"white", clWhite, QColor(255, 255, 255)},
      {"system colour 15: button face", 0x8000000Fu, palet.color(QPalette::Button)},
      {"system colour 5: window background", 0x80000005u, palet.color(QPalette::Base)},
      {"system colour 8: window text", 0x80000008u, palet.color(QPalette::Text)},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QImage beeld(40, 20, QImage::Format_RGB32);
    beeld.fill(Qt::black);
    {
      QPainter painter(&beeld);
      TCanvas canvas;
      canvas.ZetPainter(&painter);
      canvas.ZetBrush(g.kleur);
      canvas.FillRect(0, 0, 19, 19);
      canvas.ZetPen(g.kleur, 3);
      canvas.MoveTo(30, 0);
      canvas.LineTo(30, 20);
      canvas.ZetPainter(nullptr);
    }
    EXPECT_EQ(beeld.pixelColor(10, 10).rgb(), g.verwacht.rgb());  // the brush
    EXPECT_EQ(beeld.pixelColor(30, 10).rgb(), g.verwacht.rgb());  // the pen
  }
}

}  // namespace
