/*
 * Checks the window sizes, font, small layout and warning worked out from a screen's width, height
 * and pixels per inch. The calculation is called with plain numbers, so no real screen is needed.
 */
#include "ui/framework/forms/venstermaten.h"

#include <gtest/gtest.h>

TEST(Venstermaten, ByScreenSizeAndResolution) {
  struct Geval {
    int b, h, ppi;
    int minB, minH, schermB, schermH, boom, font;
    const char* fontNaam;
    bool klein, waarschuwing;
  };
  // The last two rows stand on either side of the small layout's limit: 800 wide is not small, 799
  // is. At 120 ppi that changes the font name and the flag, while the sizes stay those of the
  // higher resolution.
  const Geval gevallen[] = {
      {1920, 1080, 96, 760, 586, 660, 426, 90, 9, "Arial", false, false},
      {640, 480, 96, 640, 480, 554, 354, 64, 8, "MS Sans Serif", true, false},
      {1920, 1080, 120, 865, 660, 825, 490, 105, 9, "Arial", false, false},
      // Above 96 ppi wins over the small layout; 800 < 865 warns.
      {800, 600, 120, 865, 660, 825, 490, 105, 9, "Arial", false, true},
      {799, 600, 120, 865, 660, 825, 490, 105, 9, "MS Sans Serif", true, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::to_string(g.b) + "x" + std::to_string(g.h) + "@" + std::to_string(g.ppi));
    const TVenstermaatUitkomst u = BerekenVenstermaten(g.b, g.h, g.ppi);
    EXPECT_EQ(u.Maten.MinVensterBreedte, g.minB);
    EXPECT_EQ(u.Maten.MinVensterHoogte, g.minH);
    EXPECT_EQ(u.Maten.SchermBreedte, g.schermB);
    EXPECT_EQ(u.Maten.SchermHoogte, g.schermH);
    EXPECT_EQ(u.Maten.BoomBreedte, g.boom);
    EXPECT_EQ(u.Maten.FontGrootte, g.font);
    EXPECT_EQ(u.Maten.FontNaam, g.fontNaam);
    EXPECT_EQ(u.KleineIndeling, g.klein);
    EXPECT_EQ(u.Waarschuwing, g.waarschuwing);
  }
}

// At 120 ppi the table above gives a tree width of 105; a starting width of 0 must not be raised
// to that.
TEST(Venstermaten, ATreeWidthOfZeroStaysZero) {
  TVenstermaten start;
  start.BoomBreedte = 0;
  EXPECT_EQ(BerekenVenstermaten(640, 480, 120, start).Maten.BoomBreedte, 0);
}
