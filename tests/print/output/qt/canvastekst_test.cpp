// The canvas shapes each text once per font and draws its glyphs from then
// on: the PDF file must be the one that drawText makes, byte for byte, for
// every character of Windows-1252 and every kind of text a document prints.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QHashSeed>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <string>
#include <vector>

#include "platform/codec1252.h"
#include "print/output/afdruklaag.h"
#include "print/output/qt/canvas.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/qt/printerkeuze.h"
#include "pdfbytes.h"

namespace {

std::vector<std::string> Teksten() {
  std::string alle;  // every printable character of Windows-1252
  for (int c = 33; c < 256; ++c)
    if (c != 127) alle += static_cast<char>(c);
  return {
      alle,
      "Aangifte erfbelasting 2021",
      platform::W("Af: In te brengen € -2.000"),
      "1.234.567",
      "0,00%",
      "fi fl ffi ffl Th",  // ligature pairs
      "  twee blanco's ervoor",
      "eindigt op een blanco ",
      " ",
      platform::W("Café Noël, Ærø, Œuvre, Straße"),
      "~~~~~~~~~~~~~~~~~~~~",
      "-",
      "a",
  };
}

const std::vector<TLettertype>& Fonts() {
  static const std::vector<TLettertype> fonts = {
      {"Arial", 10, false, false, false}, {"Arial", 10, true, false, false},
      {"Arial", 10, false, true, false},  {"Arial", 14, true, true, false},
      {"Arial", 10, false, true, true},   {"Times New Roman", 12, false, false, false},
      {"Courier New", 10, false, false, false},
  };
  return fonts;
}

// All texts in all fonts, each twice (the second time from what was
// shaped the first time), on pages of their own per font.
QByteArray Teken(bool vormEenmaal) {
  QHashSeed::setDeterministicGlobalSeed();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    std::unique_ptr<QPdfWriter> writer = MaakPdfWriter(&buffer, "/tmp/tekst.pdf");
    QPainter painter(writer.get());
    TCanvas canvas;
    canvas.ZetPainter(&painter);
    canvas.VormEenmaal = vormEenmaal;
    bool eerste = true;
    for (const TLettertype& f : Fonts()) {
      if (!eerste) writer->newPage();
      eerste = false;
      canvas.ZetFont(MaakFont(f, f.Grootte));
      int y = 0;
      for (int keer = 0; keer < 2; ++keer)
        for (const std::string& t : Teksten()) {
          canvas.TextOut(37 + keer, y, t);
          y += 110;
        }
    }
    canvas.ZetPainter(nullptr);
  }
  QHashSeed::resetRandomGlobalSeed();
  return ZonderAanmaakmoment(buffer.data());
}

TEST(CanvasTekstTest, ShapedOnceDrawsTheFileDrawTextDraws) {
  const QByteArray eenmaal = Teken(true);
  const QByteArray telkens = Teken(false);
  ASSERT_GT(telkens.size(), 1000);
  EXPECT_EQ(eenmaal.size(), telkens.size());
  EXPECT_TRUE(eenmaal == telkens) << "the glyphs drawn differ from drawText's";
}

// On an image at screen resolution (raster painting, where glyphs take
// another way through the painter than in a PDF file) the same pixels
// either way.
TEST(CanvasTekstTest, ShapedOnceShowsThePixelsDrawTextShows) {
  const auto beeld = [](bool vormEenmaal) {
    QImage b(900, 1400, QImage::Format_RGB32);
    b.setDotsPerMeterX(3780);  // 96 dpi
    b.setDotsPerMeterY(3780);
    b.fill(Qt::white);
    QPainter painter(&b);
    TCanvas canvas;
    canvas.ZetPainter(&painter);
    canvas.VormEenmaal = vormEenmaal;
    int y = 0;
    for (const TLettertype& f : Fonts()) {
      QFont font = MaakFont(f, f.Grootte);
      font.setPixelSize(f.Grootte * 96 / 72);
      canvas.ZetFont(font);
      for (const std::string& t : Teksten()) {
        canvas.TextOut(3, y, t);
        y += 15;
      }
    }
    canvas.ZetPainter(nullptr);
    return b;
  };
  const QImage eenmaal = beeld(true);
  const QImage telkens = beeld(false);
  int inkt = 0;
  for (int y = 0; y < telkens.height(); ++y)
    for (int x = 0; x < telkens.width(); ++x) inkt += qGray(telkens.pixel(x, y)) < 128;
  ASSERT_GT(inkt, 5000) << "text was drawn";
  EXPECT_TRUE(eenmaal == telkens);
}

}  // namespace
