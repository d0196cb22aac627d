// The screen target and the fonts that can be printed.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/codec1252.h"
#include "print/output/winrtf.h"

#include "platform/messages.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/qt/printerkeuze.h"

namespace {

// Fixture for tests that run whole jobs through the print layer. Target, page shown, settings and
// installed outputs are globals, so each test starts from a reset layer and leaves one behind.
class SchermUitvoerTest : public ::testing::Test {
 protected:
  // The left margin is zeroed between loading the defaults and applying them, since a change made
  // after PasPrinterInstellingenToe would not be part of what was applied. Doel 0 is the screen;
  // tests for another target set Doel themselves.
  void SetUp() override {
    HerstelAfdrukLaag();
    ZetStandaardPrinterInstellingen();
    PrinterInstellingen.LinkerM = 0;
    PasPrinterInstellingenToe();
    InstalleerAfdrukUitvoer();
    ZetBerichtenVerwerker(nullptr);
    Doel = 0;
  }
  // Runs after the test body has returned, when an image declared there is already destroyed, so
  // the screen output must let go of its pointer first.
  void TearDown() override {
    SchermUitvoer().ZetApparaat(nullptr);
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
  }
  // Counts pixels with a grey value below 128 in rows y0 up to but not including y1, cut off at
  // the image's bottom edge.
  static int DonkerePixels(const QImage& beeld, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1 && y < beeld.height(); ++y)
      for (int x = 0; x < beeld.width(); ++x)
        if (qGray(beeld.pixel(x, y)) < 128) ++n;
    return n;
  }
  platform::ScopedRecordingMessages berichten;
};

TEST_F(SchermUitvoerTest, NoDevice) {
  EXPECT_FALSE(AfdrukTaak([](int) {}));
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text, "Het afdrukvoorbeeld kan niet worden getoond: er is geen venster voor.");
}

TEST_F(SchermUitvoerTest, DrawsOnlyThePageShown) {
  QImage beeld(800, 1100, QImage::Format_RGB32);
  beeld.setDotsPerMeterX(3780);  // 96 dpi
  beeld.setDotsPerMeterY(3780);
  SchermUitvoer().ZetApparaat(&beeld);
  // The job prints all three pages regardless of ToonPagina; the page count of 3 shows that pages
  // left undrawn are still counted.
  auto taak = [](int) {
    for (int p = 1; p <= 3; ++p) {
      // page 2 has its text far down, the others at the top
      if (p == 2)
        for (int i = 0; i < 30; ++i) PrintLegeRegel();
      PrintRegel("Pagina met veel tekst erop");
      PrintBufferEnSluitPagina();
    }
  };
  ToonPagina = 2;
  ASSERT_TRUE(AfdrukTaak(taak));
  EXPECT_EQ(AantalPaginas, 3);
  const int regel = PrinterGegevens.SchermRegelHoogte;
  ASSERT_GT(regel, 0);
  EXPECT_EQ(DonkerePixels(beeld, 0, 10 * regel), 0);  // page 1's line is not drawn
  EXPECT_GT(DonkerePixels(beeld, 30 * regel, 36 * regel), 0);
}

TEST_F(SchermUitvoerTest, DefaultFontsRaiseNoQuestion) {
  const std::vector<std::string> fonts = BeschikbareLettertypen();
  for (const char* naam : {"Arial", "Times New Roman", "Courier New"})
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), naam), fonts.end()) << naam;
  // Plain std::string order, by byte value: capitals sort before small letters.
  EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end()));
}

TEST_F(SchermUitvoerTest, ColumnsToDeviceX) {
  TPdfUitvoer& u = PdfUitvoer();
  u.KarWijdte = 46.5L;
  // column 1: 0 + 1 .. Round(46.5) = 46 (half to even); column 2: 47 .. 93
  EXPECT_EQ(u.KolomBegin(1), 1);
  EXPECT_EQ(u.KolomEind(1), 46);
  // A column begins one dot past the end of the one before, so neighbours neither overlap nor
  // leave a gap.
  EXPECT_EQ(u.KolomBegin(2), 47);
  EXPECT_EQ(u.KolomEind(2), 93);
  // With 46.5 rounding down and 139.5 rounding up, the two ties together rule out both always-up
  // and always-down rounding.
  EXPECT_EQ(u.KolomEind(3), 140);  // 139.5 -> 140
}

TEST_F(SchermUitvoerTest, RichTextFileMeasuresSilentlyWithoutAPrinter) {
  if (PrinterAanwezig()) GTEST_SKIP() << "a printer is installed here";
  const std::string pad = std::string(std::getenv("HOME") ? std::getenv("HOME") : "/tmp") + "/meten.rtf";
  std::remove(pad.c_str());
  Doel = 4;
  Bestandsnaam = pad;
  ASSERT_TRUE(AfdrukTaak([](int) {
    PrintRegel("x");
    PrintBuffer();
  }));
  EXPECT_TRUE(berichten.service.calls().empty());
  // 100 / 600 inch times 1440 twips per inch gives 240.
  EXPECT_EQ(WinRtf().LinkerOffset, 240);  // the PDF device: 100 dots at 600 dpi
  EXPECT_EQ(PrinterGegevens.Apparaat.Xres, 600);
  std::remove(pad.c_str());
}

TEST_F(SchermUitvoerTest, PrinterTargetWithoutAPrinter) {
  if (PrinterAanwezig()) GTEST_SKIP() << "a printer is installed here";
  Doel = 2;
  EXPECT_FALSE(AfdrukTaak([](int) { PrintRegel("x"); }));
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text, platform::W("Er is geen printer geïnstalleerd"));
  EXPECT_EQ(GetPrinterNaam(), "");
}

}  // namespace
