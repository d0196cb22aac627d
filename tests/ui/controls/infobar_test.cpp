/*
 * Builds a fresh TInfoBar per test, drives it through its setters and checks what follows from
 * them: panel widths, painted pixels and label positions. The bar has no layout around it, so the
 * size given by resize is what the expected widths and label steps are worked out from.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "ui/controls/infobar.h"

TEST(InfoBar, APanelFillsTheBarOnlyWhileItHasText) {
  TInfoBar bar;
  bar.resize(300, 16);
  bar.show();
  bar.SetMelding("Bezig met rekenen");
  EXPECT_EQ(bar.MeldingPanel()->width(), 300);
  EXPECT_TRUE(bar.MeldingPanel()->font().bold());
  bar.SetMelding("");
  EXPECT_EQ(bar.MeldingPanel()->width(), 0);
  EXPECT_EQ(bar.Melding(), "");
}

TEST(InfoBar, WithBothTextsTheMessageIsSeen) {
  TInfoBar bar;
  bar.resize(300, 16);
  bar.SetSpeciaalKleur(QColor(255, 0, 0));
  bar.SetMeldingKleur(QColor(0, 0, 255));
  bar.show();
  bar.SetSpeciaal("Esc - sluit venster");
  bar.SetMelding("XXXXXXXXXXXXXXXXXXXX");
  const QImage beeld = bar.grab().toImage();
  bool blauw = false, rood = false;
  for (int x = 0; x < beeld.width(); ++x)
    for (int y = 0; y < beeld.height(); ++y) {
      const QColor c = beeld.pixelColor(x, y);
      // Wide thresholds instead of the exact colours, so that blended pixels at the letters' edges
      // still count as blue or red.
      if (c.blue() > 150 && c.red() < 100) blauw = true;
      if (c.red() > 150 && c.blue() < 100 && c.green() < 100) rood = true;
    }
  EXPECT_TRUE(blauw);
  EXPECT_FALSE(rood);
  bar.SetMelding("");
  EXPECT_EQ(bar.SpeciaalPanel()->width(), 300);
}

TEST(InfoBar, LabelsAreEquallySpacedAndReplacedOnANewCount) {
  TInfoBar bar;
  bar.resize(405, 16);
  bar.SetAantal(4);
  // step = (405 - 5) div 4 = 100
  const int verwacht[] = {5, 105, 205, 305};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar.Label(i)->x(), verwacht[i]);
    EXPECT_EQ(bar.Label(i)->y(), -2);
    EXPECT_EQ(bar.Label(i)->objectName(), QStringLiteral("List%1").arg(i));
  }
  bar.SetAantal(2);
  // findChildren also returns hidden children, so a count of 2 means no surplus label of the
  // earlier four is still attached to the bar.
  EXPECT_EQ(bar.findChildren<TInfoLabel*>().size(), 2);
  bar.SetLabelTop(3);
  EXPECT_EQ(bar.Label(1)->y(), 3);
}
