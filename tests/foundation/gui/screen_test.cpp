/*
 * Checks the screen helpers: size class, scaled font, redraw lock, colour arithmetic, readable
 * text colours, control search and text measuring. Colours are TColor values laid out as
 * 0x00BBGGRR, the reverse of QColor's order, so many expectations look swapped at first sight. The
 * injected screen and the redraw lock are state of the whole program: a test that sets them has to
 * give them back, or a later test starts from the wrong screen or with a window still locked.
 */
#include "foundation/gui/screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <utility>

#include "foundation/valuekinds.h"
#include "platform/codec1252.h"

using namespace wtAlgAll;

namespace {

// A screen with fixed measures, so that expectations do not depend on the machine. The defaults of
// 32 bits and 96 dpi let a test name only what it varies.
class VasteSchermInfo : public SchermInfo {
 public:
  VasteSchermInfo(int w, int h, int bits = 32, int dpi = 96) : w_(w), h_(h), bits_(bits), dpi_(dpi) {}
  int Breedte() const override { return w_; }
  int Hoogte() const override { return h_; }
  int BitsPerPixel() const override { return bits_; }
  int PixelsPerInch() const override { return dpi_; }

 private:
  int w_, h_, bits_, dpi_;
};

// Injects a screen for the length of a scope; the null at the end brings the Qt screen back.
// Declare it after the screen it points at, so that it is destroyed first and no pointer to a gone
// object stays behind.
struct SchermGuard {
  explicit SchermGuard(const SchermInfo* s) { ZetSchermInfo(s); }
  ~SchermGuard() { ZetSchermInfo(nullptr); }
};

}  // namespace

TEST(Screen, ClassBySize) {
  struct Case { int w, h, klasse; };
  // Width and height must both reach a class's bound: 1024x600 stays in class 1 for its height,
  // and 799x1200 falls to 0 because it is one pixel too narrow for 800x600.
  for (const Case& c : {Case{640, 480, 0}, Case{800, 600, 1}, Case{1024, 600, 1},
                        Case{1024, 768, 2}, Case{1152, 864, 3}, Case{1280, 1024, 4},
                        Case{1920, 1080, 4}, Case{1920, 1200, 5}, Case{2560, 1440, 5},
                        Case{799, 1200, 0}}) {
    EXPECT_EQ(SchermKlasseVoor(c.w, c.h), c.klasse) << c.w << "x" << c.h;
  }
}

TEST(Screen, InjectedScreenDecidesClassSizeTextAndColours) {
  // 8 bits per pixel gives exactly 256 colours, which is not yet more than 256.
  VasteSchermInfo hd(1920, 1080, 8, 96);
  SchermGuard guard(&hd);
  // The class is returned and also kept in the global SchermKlasse, which the next line reads.
  EXPECT_EQ(BepaalSchermKlasse(), 4);
  EXPECT_EQ(SchermKlasse, 4);
  std::string t;
  GeefSchermAfmeting(t);
  EXPECT_EQ(t, "1920x1080");
  EXPECT_TRUE(IsZelfdeSchermAfmeting("1920x1080"));
  EXPECT_FALSE(IsZelfdeSchermAfmeting("1280x1024"));
  EXPECT_FALSE(MeerDan256Kleuren());
}

TEST(Screen, QtScreenIsUsedWithoutInjection) {
  ZetSchermInfo(nullptr);
  const int k = BepaalSchermKlasse();
  // The size of the real screen is unknown here, so only the range of classes and the form of the
  // text can be checked.
  EXPECT_GE(k, 0);
  EXPECT_LE(k, 5);
  std::string t;
  GeefSchermAfmeting(t);
  EXPECT_NE(t.find('x'), std::string::npos);
}

TEST(Screen, ScaledFontSize) {
  struct Case { int dpi, grootte; };
  // The size is 8 * 96 / dpi, rounded to the nearest: 120 gives 6.4, so 6, and 72 gives 10.67, so
  // 11. A dpi of 0 cannot be divided by and keeps the 8.
  for (const Case& c : {Case{96, 8}, Case{120, 6}, Case{144, 5}, Case{72, 11}, Case{192, 4},
                        Case{0, 8}}) {
    VasteSchermInfo s(1920, 1080, 32, c.dpi);
    SchermGuard guard(&s);
    EXPECT_EQ(GeschaaldeFontGrootte(), c.grootte) << c.dpi;
  }
}

// One window at a time holds the lock, with a count of how often it was taken. Painting resumes
// when the count is back at 0, so each lock needs its own unlock on the same window.
TEST(Screen, RedrawLockNestsForOneWindowOnly) {
  QWidget a, b;
  ASSERT_EQ(SchermBlokkadeTeller(), 0);
  BlokkeerSchermUpdate(&a);
  BlokkeerSchermUpdate(&a);
  BlokkeerSchermUpdate(&b);  // another window is ignored
  EXPECT_FALSE(a.updatesEnabled());
  EXPECT_TRUE(b.updatesEnabled());
  // Two for a; the attempt on b did not count.
  EXPECT_EQ(SchermBlokkadeTeller(), 2);

  DeblokkeerSchermUpdate(&b);  // not the locked window: nothing
  EXPECT_EQ(SchermBlokkadeTeller(), 2);
  DeblokkeerSchermUpdate(&a);
  EXPECT_FALSE(a.updatesEnabled());
  EXPECT_EQ(SchermBlokkadeTeller(), 1);
  DeblokkeerSchermUpdate(&a);  // the second unlock releases
  EXPECT_TRUE(a.updatesEnabled());
  EXPECT_EQ(SchermBlokkadeTeller(), 0);
  DeblokkeerSchermUpdate(&a);  // too many unlocks do nothing
  EXPECT_EQ(SchermBlokkadeTeller(), 0);

  // now b can lock
  BlokkeerSchermUpdate(&b);
  // The lock was free again, so the window ignored before can take it now.
  EXPECT_FALSE(b.updatesEnabled());
  DeblokkeerSchermUpdate(&b);
  EXPECT_TRUE(b.updatesEnabled());
}

TEST(Screen, LockOfADestroyedWindowIsReleased) {
  auto a = std::make_unique<QWidget>();
  BlokkeerSchermUpdate(a.get());
  // Destroying the locked window has to clear the count as well. Otherwise the lock would stay
  // with a window nobody can unlock any more, and b below would be ignored.
  a.reset();
  EXPECT_EQ(SchermBlokkadeTeller(), 0);
  QWidget b;
  BlokkeerSchermUpdate(&b);
  EXPECT_FALSE(b.updatesEnabled());
  DeblokkeerSchermUpdate(&b);
  EXPECT_TRUE(b.updatesEnabled());
}

TEST(Screen, ColourComponentsAndArithmetic) {
  int c1, c2, c3;
  // The first component handed back is the highest byte, blue, and not red as the order of the
  // letters in the function's name suggests.
  KleurNaarRGB(0x00112233, c1, c2, c3);
  EXPECT_EQ(c1, 0x11);  // blue
  EXPECT_EQ(c2, 0x22);  // green
  EXPECT_EQ(c3, 0x33);  // red

  EXPECT_EQ(VerschuifKleur(clWhite, 10), clWhite);
  EXPECT_EQ(VerschuifKleur(clBlack, -10), clBlack);
  // Each component is shifted on its own and stops at its bounds: F0 is 240 + 20 = 260, held at
  // FF; 10 is 16 + 20 = 36, or 24 in hex; 05 becomes 25, or 19 in hex.
  EXPECT_EQ(VerschuifKleur(0x00F01005, 20), 0x00FF2419u);
  // Downwards 240 - 20 is 220, or DC, and the other two components stop at 0 instead of borrowing
  // from their neighbour.
  EXPECT_EQ(VerschuifKleur(0x00F01005, -20), 0x00DC0000u);
  // The mean of each component, rounded down: (255 + 0) / 2 is 127, or 7F, and (1 + 2) / 2 is 1.
  EXPECT_EQ(MengKleuren(0x00FF0001, 0x00000002), 0x007F0001u);
  EXPECT_EQ(MengKleuren(clWhite, clBlack), 0x007F7F7Fu);

  // Dark asks that all three components are at most 128, light that all three are above it. One
  // strong component among weak ones therefore makes a colour neither, and code may not take "not
  // dark" to mean light.
  EXPECT_TRUE(IsDonkereKleur(0x00808080));   // 128: dark
  EXPECT_FALSE(IsLichteKleur(0x00808080));
  EXPECT_TRUE(IsLichteKleur(0x00818181));    // 129: light
  EXPECT_FALSE(IsDonkereKleur(0x00818181));
  EXPECT_FALSE(IsDonkereKleur(0x00FF0000));  // mixed: neither
  EXPECT_FALSE(IsLichteKleur(0x00FF0000));

  // Blue sits in the high byte of a TColor, so 0x00FF0000 is pure blue to Qt.
  EXPECT_EQ(NaarQColor(0x00FF0000), QColor(0, 0, 255));
  EXPECT_EQ(VanQColor(QColor(255, 0, 0)), 0x000000FFu);
}

TEST(Screen, ContrastAndTheReadableTextColour) {
  // Ratios by hand from the relative luminances (sRGB, linearised).
  EXPECT_NEAR(ContrastVerhouding(clBlack, clWhite), 21.0, 1e-9);
  // The order of the two colours does not matter: the lighter one always goes on top of the
  // fraction, (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_NEAR(ContrastVerhouding(clWhite, clBlack), 21.0, 1e-9);
  EXPECT_NEAR(ContrastVerhouding(0x00800000, 0x00800000), 1.0, 1e-9);
  EXPECT_NEAR(ContrastVerhouding(0x00777777, clWhite), 4.48, 0.01);
  EXPECT_NEAR(ContrastVerhouding(0x00800000, clBlack), 1.31, 0.01);  // navy: hardly darker than black

  // The choice goes in steps: the wanted colour if it reaches the bound on the ground, else the
  // reserve if that does, else black or white. The last step cannot fail, since the contrasts of
  // black and white with one ground multiply to 21, so the better of the two is at least 4.58.
  struct Geval {
    const char* waarom;
    TColor gewenst, achter, reserve, uitkomst;
  };
  const Geval gevallen[] = {
      {"white on navy stands out: kept", clWhite, 0x00800000, clBlack, clWhite},
      {"white on the input fields' white: the reserve", clWhite, clWhite, 0x00333333, 0x00333333},
      {"reserve no better either: black on a light ground", clWhite, 0x00E0E0E0, 0x00F6F6F6, clBlack},
      {"black on navy, reserve black too: white", clBlack, 0x00800000, clBlack, clWhite},
      {"a light heading on a light scheme ground: the text colour", clWhite, 0x00AAE0FF, clBlack, clBlack},
      // The bound is 4.5:1.
      {"a grey of 4.54:1 on white: kept", 0x00767676, clWhite, clBlack, 0x00767676},
      {"a grey of 4.48:1 on white: the reserve", 0x00777777, clWhite, clBlack, clBlack},
      {"white on the platform's highlight blue (3.7:1): black", clWhite, 0x00C68C30, clWhite, clBlack},
      {"white on red (4.0:1): black", clWhite, 0x000000FF, clWhite, clBlack},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(LeesbareKleur(g.gewenst, g.achter, g.reserve), g.uitkomst);
  }
}

// A switched-off text is plainly fainter than the same text switched on
// (at most 0.7 times its contrast) and still readable (at least 2:1), and
// of the same hue: a mix of the text and its background. The palette
// keeps the readable colour switched on and that form in its Disabled
// group.
TEST(Screen, TheSwitchedOffTextColourIsFainterAndStillReadable) {
  struct Geval {
    const char* waarom;
    TColor gewenst, achter;
  };
  const Geval gevallen[] = {
      {"black on the input fields' white", clBlack, clWhite},
      {"black on Creme's background", clBlack, 0x00F0FBFF},
      {"white on Blauw's navy", clWhite, 0x00800000},
      {"Zwart's light grey on its dark grey", 0x00F6F6F6, 0x00505050},
      {"white on a teal button face", clWhite, 0x00808000},
      {"black on a light orange", clBlack, 0x00AAE0FF},
      {"a grey just readable on white (4.5:1)", 0x00767676, clWhite},
      {"a light text on a light ground: black is drawn", 0x00F6F6F6, 0x00E0E0E0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QPalette p;
    // Sets all three groups of the palette in one call: the readable colour for Active and
    // Inactive, its fainter form for Disabled.
    ZetLeesbareKleur(p, QPalette::WindowText, g.gewenst, g.achter);
    // Without a reserve the choice falls straight to black or white. In the last row the wanted
    // F6F6F6 is dropped for black.
    const TColor aan = LeesbareKleur(g.gewenst, g.achter);
    for (auto groep : {QPalette::Active, QPalette::Inactive})
      EXPECT_EQ(VanQColor(p.color(groep, QPalette::WindowText)), aan);
    const TColor uit = VanQColor(p.color(QPalette::Disabled, QPalette::WindowText));
    // The faint form is made from the colour really drawn, not from the wanted one, which may have
    // been replaced.
    EXPECT_EQ(uit, UitgeschakeldeKleur(aan, g.achter));
    const double c = ContrastVerhouding(uit, g.achter);
    EXPECT_GE(c, 2.0) << std::hex << uit;
    // The two bounds leave room even for the weakest text let through: at 4.5:1 the faint form may
    // lie between 2.0 and 3.15.
    EXPECT_LE(c, 0.7 * ContrastVerhouding(aan, g.achter)) << std::hex << uit;
    // Each component lies between the background's and the text's.
    for (int schuif : {0, 8, 16}) {
      // The shifts 0, 8 and 16 take red, green and blue in turn.
      const int a = (aan >> schuif) & 0xFF, b = (g.achter >> schuif) & 0xFF, u = (uit >> schuif) & 0xFF;
      EXPECT_GE(u, std::min(a, b));
      EXPECT_LE(u, std::max(a, b));
    }
  }
}

// The current item of a list or tree: its text stands out from the
// highlight at least 4.5:1, whether its window is active or not; a
// highlight the platform's text already stands out from keeps it.
TEST(Screen, TheCurrentItemsTextStandsOutFromTheHighlight) {
  struct Geval {
    const char* waarom;
    QColor markering, tekst, uitkomst;
  };
  // In the first row white reaches only 3.7:1 on the blue, which leaves black about 21 / 3.7 =
  // 5.7:1.
  const Geval gevallen[] = {
      {"the platform's middle blue with white: black", QColor(0x30, 0x8c, 0xc6), Qt::white, Qt::black},
      {"a navy highlight with white: kept", QColor(0x00, 0x00, 0x80), Qt::white, Qt::white},
      {"a light highlight with black: kept", QColor(0xc0, 0xdc, 0xf0), Qt::black, Qt::black},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QPalette p;
    for (auto groep : {QPalette::Active, QPalette::Inactive}) {
      // Both groups are filled by hand, because a highlight may differ between an active and an
      // inactive window and each must be judged on its own.
      p.setColor(groep, QPalette::Highlight, g.markering);
      p.setColor(groep, QPalette::HighlightedText, g.tekst);
    }
    ZetLeesbareMarkering(p);
    for (auto groep : {QPalette::Active, QPalette::Inactive}) {
      EXPECT_EQ(p.color(groep, QPalette::HighlightedText), g.uitkomst) << groep;
      EXPECT_GE(ContrastVerhouding(VanQColor(p.color(groep, QPalette::HighlightedText)), VanQColor(g.markering)), 4.5);
    }
  }
}

// A platform palette (as a desktop without a theme gives it: a light grey
// for switched-off texts) keeps its switched-on colours; each text role's
// switched-off form stands out from its own background (a menu's white
// field, a button's face) between 2:1 and 0.7 times the switched-on text.
TEST(Screen, ThePlatformsSwitchedOffTextsTakeTheFainterReadableForm) {
  // setColor without a group fills all three groups, so the Disabled texts have to be set after
  // this loop, not before it.
  QPalette p;
  for (auto [rol, kleur] : {std::pair{QPalette::Window, QColor(0xef, 0xef, 0xef)}, {QPalette::Base, QColor(Qt::white)},
                            {QPalette::Button, QColor(0xef, 0xef, 0xef)}, {QPalette::WindowText, QColor(Qt::black)},
                            {QPalette::Text, QColor(Qt::black)}, {QPalette::ButtonText, QColor(Qt::black)}})
    p.setColor(rol, kleur);
  for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, rol, QColor(0xbe, 0xbe, 0xbe));  // 1.6:1 to 1.9:1
  ZetUitgeschakeldeTeksten(p);
  // Each text role with the background it is drawn on. Measuring them all against Window would
  // misjudge Text, which stands on the white Base.
  const std::pair<QPalette::ColorRole, QPalette::ColorRole> paren[] = {
      {QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base}, {QPalette::ButtonText, QPalette::Button}};
  for (auto [tekst, achter] : paren) {
    SCOPED_TRACE(tekst);
    EXPECT_EQ(p.color(QPalette::Active, tekst), QColor(Qt::black));
    EXPECT_EQ(p.color(QPalette::Inactive, tekst), QColor(Qt::black));
    const TColor bg = VanQColor(p.color(QPalette::Active, achter));
    const double uit = ContrastVerhouding(VanQColor(p.color(QPalette::Disabled, tekst)), bg);
    EXPECT_GE(uit, 2.0);
    EXPECT_LE(uit, 0.7 * ContrastVerhouding(clBlack, bg));
  }
}

// A widget's text set on what its own palette puts behind that text.
TEST(Screen, AWidgetsTextIsSetReadableOnItsOwnBackground) {
  QWidget w;
  QPalette p = w.palette();
  // Two different grounds in one palette show that the background is looked up by role: WindowText
  // is judged against Window, Text against Base.
  p.setColor(QPalette::Window, QColor(0, 0, 128));  // navy
  p.setColor(QPalette::Base, Qt::white);
  w.setPalette(p);
  ZetLeesbareKleur(&w, QPalette::WindowText, 0x800000);  // navy on navy: white is drawn
  ZetLeesbareKleur(&w, QPalette::Text, 0x800000);        // navy on white stays
  EXPECT_EQ(VanQColor(w.palette().color(QPalette::Active, QPalette::WindowText)), clWhite);
  EXPECT_EQ(VanQColor(w.palette().color(QPalette::Active, QPalette::Text)), 0x800000u);
  // The Disabled form is mixed with the same ground, here the white of Base.
  EXPECT_EQ(VanQColor(w.palette().color(QPalette::Disabled, QPalette::Text)), UitgeschakeldeKleur(0x800000, clWhite));
}

TEST(Screen, SystemColoursComeFromThePalette) {
  QPalette p;
  p.setColor(QPalette::Base, QColor(1, 2, 3));
  p.setColor(QPalette::Button, QColor(4, 5, 6));
  p.setColor(QPalette::Highlight, QColor(7, 8, 9));
  // A value with the top bit set names a system colour by its low byte and is looked up in the
  // palette; a value without that bit is already a colour and comes back unchanged.
  EXPECT_EQ(KleurNaarRGBWaarde(0x80000005u, p), MaakRGB(1, 2, 3));   // window
  EXPECT_EQ(KleurNaarRGBWaarde(0x8000000Fu, p), MaakRGB(4, 5, 6));   // button face
  EXPECT_EQ(KleurNaarRGBWaarde(0x8000000Du, p), MaakRGB(7, 8, 9));   // highlight
  EXPECT_EQ(KleurNaarRGBWaarde(0x00123456u, p), 0x00123456u);

  // with the application's palette
  const QPalette app = QGuiApplication::palette();
  // Without a palette argument the application's own is used.
  EXPECT_EQ(KleurNaarRGBWaarde(0x80000008u), VanQColor(app.color(QPalette::Text)));
}

TEST(Screen, DrawsALine) {
  QImage img(10, 10, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setPen(Qt::black);
    TekenLijn(p, QPoint(0, 5), QPoint(9, 5));
  }
  EXPECT_EQ(img.pixelColor(4, 5), QColor(Qt::black));
  // A pixel three rows above the line, to show that nothing else was painted.
  EXPECT_EQ(img.pixelColor(4, 2), QColor(Qt::white));
}

TEST(Screen, FindsTheFirstChildOfAClassDepthFirst) {
  QWidget vorm;
  auto* groep = new QGroupBox(&vorm);
  auto* label = new QLabel(groep);
  auto* knop1 = new QPushButton(groep);
  auto* knop2 = new QPushButton(&vorm);
  (void)label;
  (void)knop2;
  // The group box was added before knop2, and its children are searched before its next sibling. A
  // search level by level would have found knop2 first.
  EXPECT_EQ(ZoekControlVanKlasse<QPushButton>(&vorm), knop1);
  EXPECT_EQ(ZoekControlVanKlasse<QGroupBox>(&vorm), groep);
  EXPECT_EQ(ZoekControlVanKlasse<QLineEdit>(&vorm), nullptr);
  // Searching from no widget at all finds nothing and does not crash.
  EXPECT_EQ(ZoekControlVanKlasse<QPushButton>(nullptr), nullptr);
}

TEST(Screen, TextWidths) {
  QFont font("Liberation Sans", 10);
  const QFontMetrics fm(font);
  const std::vector<std::string> regels = {"kort", "een veel langere regel", platform::W("één")};
  EXPECT_EQ(MaxTekstWijdte(regels, font), fm.horizontalAdvance("een veel langere regel"));
  EXPECT_EQ(MaxTekstWijdte({}, font), 0);

  QFont cursief = font;
  cursief.setItalic(true);
  const QFontMetrics fmc(cursief);
  // Slanted letters lean out past their own advance, so for an italic font a blank is counted
  // along with the text.
  EXPECT_EQ(MaxTekstWijdte({"abc"}, cursief), fmc.horizontalAdvance("abc "));

  int dh = 0, dw = 0;
  BerekenTekstVerschil(dh, dw, {"a"}, 15, font, {"a", "een veel langere regel"});
  // One line more than before, times the line height of 15.
  EXPECT_EQ(dh, 15);
  // The width grows by the difference between the widest lines of both lists.
  EXPECT_EQ(dw, fm.horizontalAdvance("een veel langere regel") - fm.horizontalAdvance("a"));
}

#include "foundation/gui/tekenwaarde.h"

namespace {
// The columns of the image that hold a dark pixel.
std::vector<int> inktKolommen(const QImage& img) {
  // The break after the first dark pixel lists a column once, and the columns come in rising
  // order, so front and back are the outer edges of the ink. Pale pixels from smoothed letters,
  // 128 and up, do not count.
  std::vector<int> k;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (qGray(img.pixel(x, y)) < 128) {
        k.push_back(x);
        break;
      }
  return k;
}
}  // namespace

TEST(Screen, DrawsANumberRightAlignedWithTheCurrencyLeft) {
  QImage img(200, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  QFont font("Liberation Sans", 10);
  {
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    TekenWaarde("EUR 1.234", QRect(0, 0, 200, 20), p, 2, 0, valInt, vdSpeciaal, "EUR");
  }
  const auto k = inktKolommen(img);
  // The checks below use front and back, which an empty list does not have, so the test must stop
  // here if nothing was drawn.
  ASSERT_FALSE(k.empty());
  EXPECT_LE(k.front(), 4) << "the currency starts at the left margin";
  EXPECT_GE(k.back(), 190) << "the number ends at the right margin";
  // nothing in the middle: the two parts are apart
  int leeg = 0;
  // The widest step between neighbouring ink columns. Steps inside a word are a few pixels, so one
  // above 80 can only be the space between currency and number.
  for (std::size_t i = 1; i < k.size(); ++i) leeg = std::max(leeg, k[i] - k[i - 1]);
  EXPECT_GT(leeg, 80);
}
