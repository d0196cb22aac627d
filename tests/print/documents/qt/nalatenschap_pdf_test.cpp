// Document 2 of the small return written to a PDF file and read back: the
// overview labels on the page, the totals' amounts ending at their columns.
#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QRectF>
#include <cmath>
#include <filesystem>
#include <vector>

#include "aangiftebouwer.h"
#include "platform/messages.h"
#include "print/documents/documentstart.h"
#include "print/documents/nalatenschap.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/partnerflags.h"
#include "tempdir.h"

namespace {

// Points the global print settings at a PDF file in a temporary folder, so that each test only has
// to call the print routine and open the result. The helpers then find a label or an amount by
// searching the page text and take its box in points. The tests compare the right edge of that box
// with the column edge worked out from the printer's character width. Because the print state is
// global, SetUp resets it before a test and TearDown clears it again afterwards.
class NalatenschapPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HerstelAfdrukLaag();
    HerstelRegelBewerkingen();
    ZetDocumentKolommen();
    ZetStandaardPrinterInstellingen();
    PrinterInstellingen.LinkerM = 0;  // line columns are the columns on paper
    InstalleerAfdrukUitvoer();
    ZetBerichtenVerwerker(nullptr);
    // The print routine takes no arguments: target and file name must be in these globals before
    // it is called.
    Doel = 5;
    Bestandsnaam = dir.file("nalatenschap.pdf");
    afdruktest::KleineAangifte();
    afdruktest::OverzichtKleineAangifte();
  }
  void TearDown() override {
    // A test that stops halfway can leave a print job open; it is closed while its output target
    // is still installed.
    if (AfdrukOpen) SluitAfdruk();
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
    afdruktest::Wis();
  }

  // 600 dots make an inch of 72 points, so dot 0 lies at 12 points and dot 500 at 72.
  static double Punten(double dots) { return (100.0 + dots) * 72.0 / 600.0; }
  // The right edge of column c: dot Round(c x w).
  static double EindX(int c, long double w) { return Punten(static_cast<double>(std::nearbyint(c * w))); }
  static std::vector<QRectF> Overal(QPdfDocument& doc, int pagina, const QString& tekst) {
    std::vector<QRectF> boxen;
    const QString alles = doc.getAllText(pagina).text();
    // The position in the page text is also the index for the selection, so the string must be
    // searched unaltered.
    for (int i = alles.indexOf(tekst); i >= 0; i = alles.indexOf(tekst, i + 1))
      boxen.push_back(doc.getSelectionAtIndex(pagina, i, static_cast<int>(tekst.size())).boundingRectangle());
    return boxen;
  }
  // The box of the text on the same line as the label.
  static QRectF OpRegel(QPdfDocument& doc, int pagina, const QString& label, const QString& tekst) {
    const auto labels = Overal(doc, pagina, label);
    if (labels.empty()) return {};
    // Two boxes share a line when their vertical centres differ by less than 3 points. The first
    // label found sets the line; a null rectangle means that label or text is missing there.
    for (const QRectF& r : Overal(doc, pagina, tekst))
      if (std::abs(r.center().y() - labels.front().center().y()) < 3.0) return r;
    return {};
  }
  // The page that holds the text; -1 when none.
  static int Pagina(QPdfDocument& doc, const QString& tekst) {
    for (int p = 0; p < doc.pageCount(); ++p)
      if (doc.getAllText(p).text().contains(tekst)) return p;
    return -1;
  }

  platform::ScopedRecordingMessages berichten;
  TempDir dir;
};

TEST_F(NalatenschapPdfTest, OverviewLabelsAndTotalsInTheirColumns) {
  EXPECT_EQ(AfdrukDocNalatenschap(), 0);
  ASSERT_TRUE(std::filesystem::exists(Bestandsnaam));
  // A width of zero would put every column edge at 12 points, hence the check below.
  const long double w = PrinterGegevens.PrinterKarWijdte;
  ASSERT_GT(w, 0.0L);
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(Bestandsnaam)), QPdfDocument::Error::None);
  ASSERT_GE(doc.pageCount(), 1);
  const int p = Pagina(doc, QStringLiteral("Totale waarde bezittingen"));
  ASSERT_GE(p, 0);
  const QString tekst = doc.getAllText(p).text();
  for (const char* label : {"Waarde van de bezittingen", "Eigen woning in Nederland", "Bank- en spaarrekeningen",
                            "Andere bezittingen", "Totale waarde bezittingen"})
    EXPECT_TRUE(tekst.contains(QString::fromLatin1(label))) << label;
  EXPECT_FALSE(tekst.contains(QStringLiteral("Contant geld")));
  const QRectF prive = OpRegel(doc, p, QStringLiteral("Totale waarde bezittingen"), QStringLiteral("2.000"));
  const QRectF gemeenschap = OpRegel(doc, p, QStringLiteral("Totale waarde bezittingen"), QStringLiteral("365.500"));
  ASSERT_FALSE(prive.isNull());
  ASSERT_FALSE(gemeenschap.isNull());
  // Amounts are aligned on their last digit, so the right edge is what identifies the column.
  EXPECT_NEAR(prive.right(), EindX(77, w), 1.5);
  EXPECT_NEAR(gemeenschap.right(), EindX(65, w), 1.5);
}

TEST_F(NalatenschapPdfTest, WithoutPartnerOneAmountColumn) {
  // Changed after SetUp has built the return and before printing, so the same figures are printed
  // without a partner.
  PartnerVlag = false;
  EXPECT_EQ(AfdrukDocNalatenschap(), 0);
  const long double w = PrinterGegevens.PrinterKarWijdte;
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(Bestandsnaam)), QPdfDocument::Error::None);
  const int p = Pagina(doc, QStringLiteral("Totale waarde bezittingen"));
  ASSERT_GE(p, 0);
  const QRectF prive = OpRegel(doc, p, QStringLiteral("Totale waarde bezittingen"), QStringLiteral("2.000"));
  ASSERT_FALSE(prive.isNull());
  // The remaining amount keeps column 77 and does not move to 65.
  EXPECT_NEAR(prive.right(), EindX(77, w), 1.5);
  EXPECT_TRUE(OpRegel(doc, p, QStringLiteral("Totale waarde bezittingen"), QStringLiteral("365.500")).isNull());
  EXPECT_FALSE(doc.getAllText(p).text().contains(QStringLiteral("Gemeensch.")));
}

}  // namespace
