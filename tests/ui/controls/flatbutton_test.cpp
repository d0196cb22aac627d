/*
 * Exercises the TSpecBtn button: how its group decides whether it can stay down, when a mouse
 * press counts as a click, when its strip of pictures is rebuilt and which colours end up in it.
 * The group and mouse tests put the buttons on a parent widget and send events through QTest,
 * while the picture tests use a lone button and read its strip as an image. The strip stacks five
 * pictures of one button height, and a state's value is also the index of its picture.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "tests/support/kleurmeting.h"
#include "ui/controls/flatbutton.h"

TEST(SpecBtn, WithoutGroupNeverStaysDown) {
  TSpecBtn b;
  b.SetDown(true);
  EXPECT_FALSE(b.Down());
  EXPECT_EQ(b.State(), TSpecBtn::stUp);
}

TEST(SpecBtn, GroupWithoutAllowAllUp) {
  QWidget ouder;
  auto* a = new TSpecBtn(&ouder);
  auto* b = new TSpecBtn(&ouder);
  b->move(30, 0);
  a->SetGroupIndex(1);
  // Both buttons share the parent and the group number, so a press on one of them releases the
  // other.
  b->SetGroupIndex(1);
  ouder.resize(100, 40);
  ouder.show();
  a->SetDown(true);
  EXPECT_EQ(a->State(), TSpecBtn::stDown);
  a->SetDown(false);  // refused
  EXPECT_TRUE(a->Down());
  int klik = 0;
  QObject::connect(a, &QAbstractButton::clicked, [&] { ++klik; });
  // A click on the button that is already down must neither lift it nor emit clicked, since this
  // group has to keep one button down.
  QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(klik, 0);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
}

TEST(SpecBtn, DownEnablesAndReleaseOutsideFiresNoClick) {
  QWidget ouder;
  auto* b = new TSpecBtn(&ouder);
  b->SetGroupIndex(2);
  // Disabled first, so that the check below shows SetDown(true) itself enabling the button.
  b->setEnabled(false);
  b->SetDown(true);
  EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(b->Down());

  auto* c = new TSpecBtn(&ouder);
  c->move(0, 30);
  ouder.resize(100, 80);
  ouder.show();
  int klik = 0;
  QObject::connect(c, &QAbstractButton::clicked, [&] { ++klik; });
  QTest::mousePress(c, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(c->State(), TSpecBtn::stPressed);
  // The release at x = 40 falls outside the button, which abandons the press without a click.
  QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(40, 5));
  EXPECT_EQ(klik, 0);
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(klik, 1);
}

TEST(SpecBtn, CaptionRebuildsTheStripResizeDoesNot) {
  TSpecBtn b;
  // The count so far is taken as the base, so the test does not depend on how often construction
  // builds the strip.
  const int n = b.StripBouwTeller();
  b.resize(80, 20);
  EXPECT_EQ(b.StripBouwTeller(), n);
  b.SetCaption("Bezit");
  EXPECT_EQ(b.StripBouwTeller(), n + 1);
  EXPECT_EQ(b.Strip().height(), 5 * b.height());
  b.SetCaption("Bezit");
  EXPECT_EQ(b.StripBouwTeller(), n + 1);
}

TEST(SpecBtn, NoBorderAndSquareCorners) {
  TSpecBtn b;
  b.resize(80, 24);
  b.SetTightness(-2);  // the rectangle reaches close to the edges
  b.SetButtoncolor(QColor(0, 200, 0));
  b.SetTextColor(QColor(200, 0, 0));
  b.SetBorderSize(0);
  const QImage beeld = b.Strip().toImage();
  // No border: no red pixel outside the caption area of the up picture.
  const int t = (24 - QFontMetrics(b.font()).boundingRect(QString::fromUtf8("\u00c5p)j")).height()) / 2 + 2;
  // With a text rectangle 14 pixels high, t is (24 - 14) / 2 + 2 = 7, so the pixels looked at are
  // (8, 8) and (7, 7) in the up picture, which lies at the top of the strip.
  EXPECT_NE(beeld.pixelColor(t + 1, t + 1), QColor(200, 0, 0));
  EXPECT_EQ(beeld.pixelColor(t, t), QColor(0, 200, 0));  // square corner filled
}

// Each of the five pictures writes its caption so that it stands out from
// the face it is drawn on, with the colours of the schemes the styling
// gives; the switched-off picture plainly fainter than the switched-on one
// and still readable (the scheme's grey text hardly showed on Blauw's teal).
TEST(SpecBtn, EveryCaptionStandsOutFromItsFaceAndFadesReadablyWhenSwitchedOff) {
  struct Geval {
    const char* waarom;
    QColor vlak, neer, tekst, muis;
  };
  const Geval gevallen[] = {
      {"Blauw", QColor(0, 128, 128), QColor(0, 0, 128), Qt::white, QColor(255, 0, 0)},
      {"Zwart", QColor(0, 0, 128), Qt::black, QColor(246, 246, 246), QColor(0, 255, 0)},
      {"Creme", QColor(192, 192, 192), QColor(240, 240, 224), Qt::black, QColor(0, 0, 255)},
      {"Aqua: mouse-over red on white and aqua", Qt::white, QColor(0, 255, 255), Qt::black, QColor(255, 0, 0)},
  };
  const char* const staten[5] = {"up", "switched off", "pressed", "down", "mouse over"};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TSpecBtn b;
    b.resize(80, 24);
    b.SetButtoncolor(g.vlak);
    b.SetButtonDownColor(g.neer);
    b.SetTextColor(g.tekst);
    b.SetMoveOverTextColor(g.muis);
    b.SetBorderSize(0);
    b.SetCaption("Verkrijgers");
    const QImage beeld = b.Strip().toImage().convertToFormat(QImage::Format_RGB32);
    double contrast[5];
    for (int k = 0; k < 5; ++k) {
      // Picture k starts at y = k * 24, and a margin of 4 pixels is left out on all sides. For k =
      // 3 the measured area runs from y = 76 up to and including 91.
      contrast[k] = kleurmeting::TekstContrast(beeld, QRect(4, k * 24 + 4, 72, 16));
      if (k != TSpecBtn::stDisabled) {
        EXPECT_GE(contrast[k], 3.0) << staten[k];
      }
    }
    EXPECT_GE(contrast[TSpecBtn::stDisabled], 2.0);
    // The limit is relative to the up picture: if that has a contrast of 5, the switched-off one
    // must lie between 2.0 and 3.5.
    EXPECT_LE(contrast[TSpecBtn::stDisabled], 0.7 * contrast[TSpecBtn::stUp]);
  }
}
