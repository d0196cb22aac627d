/*
 * Checks how a label style turns into font size, font name, colour and weight, and how a label
 * behaves when its caption grows, when it is clicked and when the mouse passes over it. The rules
 * for size and name are tested as plain functions first. The tests that expect fixed point sizes
 * or edges install a fake screen of 96 dots per inch, so the result does not depend on the
 * machine's own screen.
 */
#include "ui/controls/zyllabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include "foundation/formservices.h"
#include "foundation/gui/screen.h"

namespace {

struct Scherm96 : wtAlgAll::SchermInfo {
  int Breedte() const override { return 1280; }
  int Hoogte() const override { return 1024; }
  int BitsPerPixel() const override { return 32; }
  int PixelsPerInch() const override { return 96; }
};

// Installs the fake screen for one scope. It hands out a pointer to its own member, so it is
// declared before the labels and outlives them.
struct MetScherm96 {
  Scherm96 scherm;
  MetScherm96() { wtAlgAll::ZetSchermInfo(&scherm); }
  ~MetScherm96() { wtAlgAll::ZetSchermInfo(nullptr); }
};

// A heading grows by a step that depends on its size, with limits at 10 and 16: loGroteKop adds 2,
// 3 or 4, so 12 becomes 15 and 18 becomes 22. For loKolomKop both rows give the smaller of its own
// and the scaled size.
TEST(ZylLabels, FontSizeByStyle) {
  struct Geval {
    const char* waarom;
    TLabelOpmaak stijl;
    int grootte, geschaald, verwacht;
  } gevallen[] = {
      {"small label, 9 above the scaled 8", loKlein, 9, 8, 8},
      {"small label from 10 on loses 2", loKlein, 10, 8, 8},
      {"small label at the scaled size stays", loKlein, 8, 8, 8},
      {"large heading up to 10: +2", loGroteKop, 9, 8, 11},
      {"large heading above 10: +3", loGroteKop, 12, 8, 15},
      {"large heading above 16: +4", loGroteKop, 18, 8, 22},
      {"small heading up to 10 keeps", loKleineKop, 9, 8, 9},
      {"small heading above 10: +1", loKleineKop, 11, 8, 12},
      {"small heading above 16: +2", loKleineKop, 17, 8, 19},
      {"column head above the scaled size", loKolomKop, 9, 8, 8},
      {"column head at a larger scaled size", loKolomKop, 9, 10, 9},
      {"other styles keep", loInfo, 9, 8, 9},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(ZylLabels::FontGrootte(g.stijl, g.grootte, g.geschaald), g.verwacht);
  }
  EXPECT_EQ(ZylLabels::FontNaam(loGetal, 8, "Arial"), "MS Sans Serif");
  EXPECT_EQ(ZylLabels::FontNaam(loLijn, 9, "Arial"), "Courier New");
  // Other styles keep the name passed in.
  EXPECT_EQ(ZylLabels::FontNaam(loInfo, 8, "Arial"), "Arial");
}

TEST(TZylCustomLabel, StylesOnA96DpiScreenSetSizeColourAndWeight) {
  MetScherm96 scherm;
  TNewLabel klein, kop, alarm, info;
  klein.SetLabelOpmaak(loKlein);
  kop.SetLabelOpmaak(loGroteKop);
  alarm.SetLabelOpmaak(loAlarm);
  info.SetLabelOpmaak(loInfo);
  EXPECT_EQ(klein.font().pointSize(), 8);
  // The large heading adds 2 up to size 10, so 11 means that the label started from 9.
  EXPECT_EQ(kop.font().pointSize(), 11);
  EXPECT_TRUE(kop.font().bold());
  EXPECT_EQ(kop.FontKleur(), ZylForms::HuidigeLabelKleuren().Kop);
  // The alarm style paints its own background, which a transparent label would not show.
  EXPECT_FALSE(alarm.Transparent());
  // On its red, white stands only 4.0:1 out: black (5.3:1) is written.
  EXPECT_EQ(wtAlgAll::VanQColor(alarm.palette().color(QPalette::Window)), 0x0000FFu);
  EXPECT_EQ(alarm.FontKleur(), clBlack);
  EXPECT_TRUE(info.font().italic());
  EXPECT_TRUE(klein.Transparent());
}

TEST(TZylCustomLabel, ARightAlignedLabelKeepsItsRightEdgeWhenItGrows) {
  MetScherm96 scherm;
  QWidget ouder;
  TNewLabel label(&ouder);
  label.SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label.SetCaption("Totaal");
  // Fixes the right edge at 200. From here on a wider caption or a larger font has to move x to
  // the left.
  label.SetEind(200);
  const int breedte = label.width();
  label.SetCaption("Totaal van alle verkrijgers");
  EXPECT_EQ(label.Eind(), 200);
  label.SetLabelOpmaak(loGroteKop);
  EXPECT_EQ(label.Eind(), 200);
  EXPECT_GT(label.width(), breedte);
  EXPECT_EQ(label.x() + label.width(), 200);
}

TEST(TZylCustomLabel, WithoutCanChangeColorsTheStyleIsNoneAndTheFontStays) {
  TNewLabel label;
  label.SetLabelOpmaak(loSubKop);
  EXPECT_TRUE(label.font().bold());
  label.SetCanChangeColors(false);
  // Switching the colours off also drops the style that was set.
  EXPECT_EQ(label.LabelOpmaak(), loGeen);
  const QFont voor = label.font();
  // Refused: both the style and the font stay as they were. Of the two styles tried here, only
  // loCustom is still accepted.
  label.SetLabelOpmaak(loInfo);
  EXPECT_EQ(label.LabelOpmaak(), loGeen);
  EXPECT_EQ(label.font(), voor);
  label.SetLabelOpmaak(loCustom);
  EXPECT_EQ(label.LabelOpmaak(), loCustom);
}

TEST(TZylCustomLabel, AClickFollowsTheHyperlinkWhenAHandlerIsSet) {
  TNewLabel label;
  label.SetCaption("Rubriek B");
  label.resize(100, 20);
  int klik = 0, link = 0;
  label.OnClick = [&] { ++klik; };
  QTest::mouseClick(&label, Qt::LeftButton);
  label.SetHyperlink("Rubriek B");
  QTest::mouseClick(&label, Qt::LeftButton);  // no handler yet: a plain click
  label.HyperlinkHandler = [&](TZylCustomLabel* l) {
    EXPECT_EQ(l, &label);
    ++link;
  };
  QTest::mouseClick(&label, Qt::LeftButton);
  // The first two clicks were plain ones. The third went to the handler instead of OnClick, so
  // klik stays at 2.
  EXPECT_EQ(klik, 2);
  EXPECT_EQ(link, 1);
}

}  // namespace

namespace {

TEST(TZylCustomLabel, AHyperlinkStyleHighlightsUnderTheMouseAndRestoresAfterwards) {
  TNewLabel label;
  label.SetLabelOpmaak(loHtml);
  // Kept to compare with after the mouse has left.
  const TColor kleur = label.FontKleur();
  EXPECT_EQ(kleur, ZylForms::HuidigeLabelKleuren().Hyperlink);
  label.SetMouseOverColor(0x00FF00);
  // Enter and leave events are built and sent by hand, so the test needs neither a visible window
  // nor a real mouse position.
  QEnterEvent binnen(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&label, &binnen);
  EXPECT_EQ(label.FontKleur(), 0x00FF00u);
  EXPECT_TRUE(label.font().underline());
  QEvent buiten(QEvent::Leave);
  QApplication::sendEvent(&label, &buiten);
  EXPECT_EQ(label.FontKleur(), kleur);
  EXPECT_FALSE(label.font().underline());
}

}  // namespace
