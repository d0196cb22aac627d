// The grid's picture read back from grab(): cell colours per kind, text
// colours, grid lines in the colours of the cells beside them, fill strips.
// Columns are 92 + 1 and rows 17 + 1 pixels: column c spans x 93c .. 93c+91
// with its line at 93c+92; data row r spans y 18r .. 18r+16, line at 18r+17.
#include <gtest/gtest.h>

#include <QImage>

#include "testgrid.h"

using wtAlgAll::KleurNaarRGBWaarde;
using wtAlgAll::VanQColor;

namespace {

constexpr TColor kForm = 0x996633;  // the form's colour, TColor BGR

struct Tekenen : ::testing::Test {
  QWidget w;
  TTestGrid* g;
  void SetUp() override {
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, wtAlgAll::NaarQColor(kForm));
    w.setPalette(pal);
    w.setAutoFillBackground(true);
    w.resize(400, 120);
    g = new TTestGrid(&w);
    g->SetKolomCount(3);
    g->SetRijCount(2);
    g->setGeometry(10, 10, 300, 60);
  }
  QImage Beeld() {
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    return g->grab().toImage();
  }
  static TColor Px(const QImage& img, int x, int y) { return VanQColor(img.pixelColor(x, y)); }
  TColor Systeem(TColor k) { return KleurNaarRGBWaarde(k, g->palette()); }
  TColor Venster() { return Systeem(TZylCustomGrid::clWindow); }
  TColor VensterTekst() { return Systeem(0x80000008u); }
  // Background well inside data cell (c, r) and its text-colour swatch.
  static TColor Cel(const QImage& img, int c, int r, int rij0 = 0) {
    return Px(img, 93 * c + 50, rij0 + 18 * r + 12);
  }
  static TColor Tekst(const QImage& img, int c, int r, int rij0 = 0) {
    return Px(img, 93 * c + 4, rij0 + 18 * r + 4);
  }
};

}  // namespace

TEST_F(Tekenen, NormalCellsInTheWindowColourWithWindowText) {
  const QImage img = Beeld();
  EXPECT_EQ(Cel(img, 1, 1), Venster());
  EXPECT_EQ(Tekst(img, 1, 1), VensterTekst());
  // Lines between normal cells take the border colour E.
  EXPECT_EQ(Px(img, 40, 17), 0xC0C0C0u);
  EXPECT_EQ(Px(img, 92, 8), 0xC0C0C0u);
}

TEST_F(Tekenen, AnInactiveGridIsReadOnlyColouredWithGreyText) {
  g->SetFixedRows(1);  // one header row above the two data rows
  g->SetActief(false);
  const QImage img = Beeld();
  // Grey, yet still readable on the cell: the platform's own grey text is
  // as pale as the read-only colour.
  auto grijsEnLeesbaar = [](TColor tekst, TColor cel) {
    int b, gr, r;
    wtAlgAll::KleurNaarRGB(tekst, b, gr, r);
    return b == gr && gr == r && b > 0 && b < 0xC0 && wtAlgAll::ContrastVerhouding(tekst, cel) >= 3.0;
  };
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(Cel(img, c, r, 18), 0xF6F6F6u) << c << r;
      EXPECT_TRUE(grijsEnLeesbaar(Tekst(img, c, r, 18), 0xF6F6F6u)) << c << r << std::hex << " " << Tekst(img, c, r, 18);
    }
  // Fixed cells keep their colour but get grey text as well.
  EXPECT_EQ(Cel(img, 1, 0), 0xE0E0E0u);
  EXPECT_TRUE(grijsEnLeesbaar(Tekst(img, 1, 0), 0xE0E0E0u)) << std::hex << Tekst(img, 1, 0);
}

// A text colour that would vanish on its cell gives way: the light text
// of a dark scheme on the light read-only colour, a dark one on a black
// grid.
TEST_F(Tekenen, ATextColourThatWouldVanishOnItsCellGivesWayToOneThatStandsOut) {
  struct Geval {
    const char* waarom;
    TColor tekst, gridKleur;
    bool alleenLezen;
  };
  const Geval gevallen[] = {
      {"white text on the read-only colour", 0xFFFFFF, 0xFFFFFF, true},
      {"white text on a white grid", 0xFFFFFF, 0xFFFFFF, false},
      {"pale grey text on the read-only colour", 0xE0E0E0, 0xFFFFFF, true},
      {"dark text on a black grid", 0x202020, 0x000000, false},
  };
  for (const Geval& geval : gevallen) {
    SCOPED_TRACE(geval.waarom);
    QPalette pal = g->palette();
    pal.setColor(QPalette::Text, wtAlgAll::NaarQColor(geval.tekst));
    pal.setColor(QPalette::WindowText, wtAlgAll::NaarQColor(geval.tekst));
    g->setPalette(pal);
    g->SetColor(geval.gridKleur);
    g->readonly = geval.alleenLezen ? std::set<int>{1} : std::set<int>{};
    const QImage img = Beeld();
    const TColor cel = Cel(img, 1, 0);
    EXPECT_GE(wtAlgAll::ContrastVerhouding(Tekst(img, 1, 0), cel), 3.0)
        << std::hex << Tekst(img, 1, 0) << " on " << cel;
  }
}

TEST_F(Tekenen, AReadOnlyColumnAndTheLinesInsideIt) {
  g->readonly = {1};
  const QImage img = Beeld();
  EXPECT_EQ(Cel(img, 1, 0), 0xF6F6F6u);
  EXPECT_EQ(Cel(img, 0, 0), Venster());
  // The line under a row inside the read-only column takes its colour.
  EXPECT_EQ(Px(img, 130, 17), 0xF6F6F6u);
  EXPECT_EQ(Px(img, 130, 35), 0xF6F6F6u);
  // A line between a read-only and a normal column takes E, either side.
  EXPECT_EQ(Px(img, 92, 8), 0xC0C0C0u);
  EXPECT_EQ(Px(img, 185, 8), 0xC0C0C0u);
  EXPECT_EQ(Px(img, 185, 26), 0xC0C0C0u);
}

TEST_F(Tekenen, ALineBetweenTwoReadOnlyColumnsTakesTheirColour) {
  g->readonly = {1, 2};
  const QImage img = Beeld();
  EXPECT_EQ(Px(img, 185, 8), 0xF6F6F6u);
  EXPECT_EQ(Px(img, 92, 8), 0xC0C0C0u);  // beside the normal column 0
  // The line right of the last column stays in the column's colour.
  EXPECT_EQ(Px(img, 278, 8), 0xF6F6F6u);
}

TEST_F(Tekenen, WithoutBorderTheLinesBesideNormalCellsTakeTheFormsColour) {
  g->SetBorderVisible(false);
  const QImage img = Beeld();
  EXPECT_EQ(Px(img, 40, 17), kForm);
  EXPECT_EQ(Px(img, 92, 8), kForm);
  EXPECT_EQ(Cel(img, 0, 0), Venster());
}

TEST_F(Tekenen, ASingleBorderStyleDrawsTheLinesInWindowText) {
  g->SetBorderVisible(false);
  g->SetBorderStyle(1);
  const QImage img = Beeld();
  // The frame takes one pixel: everything moves by one.
  EXPECT_EQ(Px(img, 41, 18), VensterTekst());
}

TEST_F(Tekenen, TextColourFollowsTheCellColour) {
  g->SetColor(0x800000);  // navy (blue 0x80)
  QImage img = Beeld();
  EXPECT_EQ(Cel(img, 1, 0), 0x800000u);
  EXPECT_EQ(Tekst(img, 1, 0), clWhite);
  g->SetColor(clWhite);
  img = g->grab().toImage();
  EXPECT_EQ(Tekst(img, 1, 0), VensterTekst());
}

TEST_F(Tekenen, AWideGridShowsTheFormsColourRightOfTheLastColumn) {
  QImage img = Beeld();
  EXPECT_EQ(Px(img, 290, 8), kForm);  // 300 wide, the columns end at 279
  EXPECT_EQ(Px(img, 40, 50), kForm);  // below the rows (they end at 36)
  // A narrower grid shows no strip: the last column runs to the edge.
  g->resize(250, 30);
  QApplication::processEvents();
  img = g->grab().toImage();
  EXPECT_EQ(Px(img, 249, 8), Venster());
}

TEST_F(Tekenen, OneFixedRowTheLineUnderItInEachColumnsColour) {
  g->readonly = {2};
  g->SetFixedRows(1);
  const QImage img = Beeld();
  EXPECT_EQ(Cel(img, 0, 0), 0xE0E0E0u);
  EXPECT_EQ(Px(img, 40, 17), 0xC0C0C0u);   // column 0 normal: E
  EXPECT_EQ(Px(img, 220, 17), 0xF6F6F6u);  // column 2 read-only
  EXPECT_EQ(Px(img, 92, 8), 0xE0E0E0u);    // vertical lines through the header
  EXPECT_EQ(Px(img, 185, 8), 0xE0E0E0u);
  EXPECT_EQ(Px(img, 40, 35), 0xC0C0C0u);   // under the first data row
}

TEST_F(Tekenen, AFixedColumnIsPaintedInTheVerticalHeader) {
  g->SetFixedCols(1);
  const QImage img = Beeld();
  EXPECT_EQ(Cel(img, 0, 0), 0xE0E0E0u);
  EXPECT_EQ(Cel(img, 1, 0), Venster());
  EXPECT_EQ(Px(img, 40, 17), 0xE0E0E0u);  // lines inside a fixed column
  EXPECT_EQ(Px(img, 92, 8), 0xC0C0C0u);   // beside the first normal column: E
}

TEST_F(Tekenen, TheBorderStripDrawsTheOuterLeftAndTopEdges) {
  g->readonly = {0};
  w.show();
  (void)QTest::qWaitForWindowExposed(&w);
  const QImage form = w.grab().toImage();
  // Left edge beside a read-only first column; top edge per column.
  EXPECT_EQ(Px(form, 9, 20), 0xF6F6F6u);
  EXPECT_EQ(Px(form, 50, 9), 0xF6F6F6u);
  EXPECT_EQ(Px(form, 150, 9), 0xC0C0C0u);
}

TEST_F(Tekenen, FixedCellsGetARaisedInnerEdgeWithThe3DLook) {
  g->SetFixedRows(1);
  QImage img = Beeld();
  const TColor licht = Systeem(0x80000014u), schaduw = Systeem(0x80000010u);
  EXPECT_EQ(Px(img, 40, 0), licht);    // top
  EXPECT_EQ(Px(img, 0, 8), licht);     // left
  EXPECT_EQ(Px(img, 40, 16), schaduw); // bottom
  EXPECT_EQ(Px(img, 91, 8), schaduw);  // right
  g->SetCtl3D(false);
  img = g->grab().toImage();
  EXPECT_EQ(Px(img, 40, 0), 0xE0E0E0u);
  EXPECT_EQ(Px(img, 91, 8), 0xE0E0E0u);
}
