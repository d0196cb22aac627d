/*
 * Follows a screen image to paper: the scale that fits it to the page, the drawing of a bitmap at
 * a given scale, the error for a painter or image that cannot be used, and a whole screen printed
 * to a PDF file. The last test is about the styling function, which is installed for all forms at
 * once and stays so until it is replaced, so the test has to take it out again.
 */
#include "ui/framework/forms/screenprint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "foundation/zylfouten.h"
#include "tempdir.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"

namespace {

TEST(SchermAfdruk, TheImageFillsEightyPercentOfThePageOnItsTighterSide) {
  // 1000 x 800 page, 500 x 200 image: min(800/500, 640/200) = 1.6.
  EXPECT_DOUBLE_EQ(ZylForms::SchaalNaarPagina(1000, 800, 500, 200, 100), 1.6);
  // A tall image: min(800/100, 640/400) = 1.6; at 400 % times sqrt(4) = 2.
  EXPECT_DOUBLE_EQ(ZylForms::SchaalNaarPagina(1000, 800, 100, 400, 400), 3.2);
}

TEST(SchermAfdruk, PrintedSidesAreRoundedHalvesToEven) {
  QImage doel(50, 50, QImage::Format_RGB32);
  QPainter p(&doel);
  struct Geval {
    int breedte, verwacht;
  };
  // 2 x 1.25 = 2.5 -> 2, 6 x 1.25 = 7.5 -> 8, 4 x 1.25 = 5.
  for (const Geval g : {Geval{2, 2}, Geval{6, 8}, Geval{4, 5}}) {
    QImage beeld(g.breedte, 4, QImage::Format_RGB32);
    beeld.fill(Qt::black);
    // The height is 4 x 1.25 = 5 exactly in each row, so only the width depends on the rounding.
    // The position 3, 7 must come back unscaled.
    const QRect r = ZylForms::DrukBitmap(p, beeld, 3, 7, 1.25);
    EXPECT_EQ(r.width(), g.verwacht) << g.breedte;
    EXPECT_EQ(r.height(), 5);
    EXPECT_EQ(r.topLeft(), QPoint(3, 7));
  }
}

TEST(SchermAfdruk, NothingToPrintOnIsAnError) {
  QImage beeld(4, 4, QImage::Format_RGB32);
  // Never begun on a device, so it is inactive. The image is valid, which leaves the painter as
  // the only cause of the error.
  QPainter nietActief;
  try {
    ZylForms::DrukBitmap(nietActief, beeld, 0, 0, 1.0);
    FAIL() << "no exception";
  } catch (const EZylFouten& e) {
    EXPECT_STREQ(e.what(), "Fout bij Afdrukken");
  }
  QImage doel(10, 10, QImage::Format_RGB32);
  QPainter p(&doel);
  // The reverse case: the painter is active and the image is null.
  EXPECT_THROW(ZylForms::DrukBitmap(p, QImage(), 0, 0, 1.0), EZylFouten);
}

TEST(SchermAfdruk, TheScreenImagePrintsToAPdfFile) {
  fakes::Omgeving omgeving;
  std::unique_ptr<fakes::FakeB> scherm(MaakForm<fakes::FakeB>(&omgeving.lijst));
  auto* l = new QVBoxLayout(scherm.get());
  l->addWidget(new QLabel("Overledene", scherm.get()));
  scherm->InitSubForm(nullptr);
  scherm->StartOpPagina(0);

  TempDir tmp;
  const std::string pad = tmp.file("scherm.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pad));
  scherm->AfdrukSchermbeeld(printer);
  // Stops the test here, because file_size throws when the path does not exist.
  ASSERT_TRUE(std::filesystem::exists(pad));
  EXPECT_GT(std::filesystem::file_size(pad), 0u);
}

TEST(SchermOpmaak, TheInstalledStylingGetsTheParentSizeAndName) {
  QWidget w;
  std::vector<std::string> gezien;
  ZylForms::ZetOpmaak(&w, 9, "Arial");  // nothing installed: nothing happens
  ZylForms::ZetOpmaker([&](QWidget* p, int g, const std::string& n) {
    gezien.push_back((p == &w ? "w " : "? ") + n + " " + std::to_string(g));
  });
  ZylForms::ZetOpmaak(&w, 8, "MS Sans Serif");
  // A null parent must not reach the installed function: it would add a second entry, starting
  // with "? ".
  ZylForms::ZetOpmaak(nullptr, 8, "MS Sans Serif");
  // The function holds references to w and gezien, which end with this test, so it may not stay
  // installed.
  ZylForms::ZetOpmaker(nullptr);
  EXPECT_EQ(gezien, (std::vector<std::string>{"w MS Sans Serif 8"}));
}

}  // namespace
