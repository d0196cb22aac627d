// Measuring the page: defaults, the device's values, and the fallbacks.
#include "afdruk_fixture.h"

namespace {

using MetriekenTest = AfdrukTest;

TEST_F(MetriekenTest, WysiwygOffUsesTheDefaults) {
  // 600 dpi and 100-dot offsets: 100 x 1440 div 600 = 240 twips.
  meter.font = {16, 0, 96, 96, 50.0L};
  // With false the fixture's 1440 dpi device is left out and the default one is used, while the
  // font sizes still come from the meter.
  const TPrinterGegevens g = LeesPrinterGegevens(&meter, false, StandaardFont);
  EXPECT_EQ(g.Apparaat.Xres, 600);
  EXPECT_EQ(g.LinkerOffset, 240);
  EXPECT_EQ(g.BovenOffset, 240);
  EXPECT_EQ(g.TwipsPerKolom, 120);  // 50 x 1440 / 600
  EXPECT_EQ(g.TwipsPerRegel, 240);  // 16 x 1440 div 96
  // 6831 x 96 div 600 = 1092 pixels, 68 lines of 16.
  EXPECT_EQ(g.SchermPaginaHoogte, 1092);
  EXPECT_EQ(g.PaginaLengte, 68);
  EXPECT_EQ(g.PrinterRegelHoogte, 100);  // 16 x 600 div 96
  EXPECT_TRUE(berichten.service.calls().empty());
}

// Each row spoils one value of an otherwise usable device. The reader must then drop the whole
// device record, not just the bad value, and name the value in one box.
TEST_F(MetriekenTest, BadDeviceValuesFallBackToTheDefaults) {
  struct Geval {
    TApparaatGegevens apparaat;
    const char* melding;
  };
  const Geval gevallen[] = {
      {{600, 60, 100, 100, false, 4000, 6000}, "De printer geeft een onbruikbare verticale resolutie: 60"},
      {{20000, 600, 100, 100, false, 4000, 6000}, "De printer geeft een onbruikbare horizontale resolutie: 20000"},
      {{600, 600, -3, 100, false, 4000, 6000}, "De printer geeft een onbruikbare linkermarge: -3"},
      {{600, 600, 100, -1, false, 4000, 6000}, "De printer geeft een onbruikbare bovenmarge: -1"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.melding);
    // The recorder keeps its calls between rows, so without this the count of one below would fail
    // from the second row on.
    berichten.service.clear();
    meter.apparaat = g.apparaat;
    const TPrinterGegevens r = LeesPrinterGegevens(&meter, true, StandaardFont);
    EXPECT_EQ(r.Apparaat.Yres, 600);
    EXPECT_EQ(r.Apparaat.Xmarge, 100);
    // Every row passes a height of 6000, which is not itself at fault; 6831 shows that the good
    // values are replaced too.
    EXPECT_EQ(r.Apparaat.PaginaHoogte, 6831);
    ASSERT_EQ(berichten.service.calls().size(), 1u);
    EXPECT_EQ(berichten.service.calls()[0].text,
              std::string("Fout bij ophalen gegevens printer:\r\n") + g.melding +
                  "\r\n\r\nGa naar in menu Bestand naar Afdrukinstellingen, \r\n"
                  "en verwijder het vinkje bij \r\n\"De papierafmetingen van de printer gebruiken\"");
  }
}

class KapotteFont : public VasteMeter {
 public:
  TFontMaten Font(const TLettertype&, int) override { throw EAfdrukFout("geen lettertype"); }
};

// The second read fails just like the first, yet the count stays at one. That memory outlasts a
// call, so the test leans on SetUp resetting it; otherwise an earlier test could have used up the
// warning.
TEST_F(MetriekenTest, FontThatCannotBeMeasuredWarnsOnce) {
  KapotteFont kapot;
  TPrinterGegevens g = LeesPrinterGegevens(&kapot, false, StandaardFont);
  // The first test gets 68 lines from a measured height of 16 pixels. After a failed measurement
  // 63 is expected, although the line height is 16 here as well.
  EXPECT_EQ(g.PaginaLengte, 63);
  EXPECT_EQ(g.SchermRegelHoogte, 16);
  EXPECT_EQ(g.PrinterKarWijdte, 46.0L);
  g = LeesPrinterGegevens(&kapot, false, StandaardFont);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_NE(berichten.service.calls()[0].text.find("Foutmelding: geen lettertype"), std::string::npos);
}

TEST_F(MetriekenTest, HalvesRoundToEven) {
  EXPECT_EQ(RondHalfEven(2.5L), 2);
  EXPECT_EQ(RondHalfEven(3.5L), 4);
  EXPECT_EQ(RondHalfEven(-2.5L), -2);
  meter.font.PrinterKarWijdte = 50.3125L;  // x 1440 / 1440: 50.3125 -> 50
  // Passing true keeps the fixture's 1440 dpi, so the character width reaches the rounding
  // unscaled.
  EXPECT_EQ(LeesPrinterGegevens(&meter, true, StandaardFont).TwipsPerKolom, 50);
}

// The zoomed size is held between 5 and 16 points, and scale and zoom are then worked out again
// from the held size. For 9 points at 33 percent, about 3 points becomes 5, the scale is 500 / 9 =
// 55.56 and the zoom is cut to 55, not rounded to 56.
TEST_F(MetriekenTest, PreviewFontZoom) {
  struct Geval {
    int grootte, zoom;
    int verwachtGrootte;
    long double schaal;
    int verwachtZoom;
  };
  const Geval gevallen[] = {
      {10, 100, 10, 100.0L, 100},
      {10, 150, 15, 150.0L, 150},
      {10, 40, 5, 50.0L, 50},     // 4 points is below 5: held at 5
      {10, 200, 16, 160.0L, 160}, // 20 points above 16
      {12, 75, 9, 75.0L, 75},
      {9, 33, 5, 500.0L / 9.0L, 55},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.zoom);
    const TSchaalFont r = ZetCanvasFontSchaal(g.grootte, g.zoom);
    EXPECT_EQ(r.Grootte, g.verwachtGrootte);
    EXPECT_NEAR(static_cast<double>(r.Schaal), static_cast<double>(g.schaal), 1e-9);
    EXPECT_EQ(r.ZoomPercentage, g.verwachtZoom);
  }
}

TEST_F(MetriekenTest, FontCheck) {
  std::vector<std::string> fonts = {"Arial", "Courier New"};
  std::string naam = "Arial";
  EXPECT_TRUE(ControleerLettertype(fonts, naam, "Arial"));
  EXPECT_EQ(naam, "Arial");
  EXPECT_TRUE(berichten.service.calls().empty());

  fonts = {"DejaVu Sans", "Liberation Serif"};
  naam = "Arial";
  berichten.service.answer(platform::mrCancel);
  EXPECT_FALSE(ControleerLettertype(fonts, naam, "Arial"));
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text,
            "Het gekozen lettertype Arial is niet beschikbaar. \r\nAls lettertype wordt gebruikt DejaVu Sans");
  // Set again so that the second call also starts from a font that is not in the list, whatever
  // the refused call left in the name.
  naam = "Arial";
  EXPECT_TRUE(ControleerLettertype(fonts, naam, "Arial"));
  // Arial is missing both as choice and as third argument, so the first font in the list is
  // written back into the caller's string.
  EXPECT_EQ(naam, "DejaVu Sans");
}

}  // namespace
