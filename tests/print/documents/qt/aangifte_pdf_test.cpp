// Document 1 of the small return written to a PDF file and read back: the
// cover and question 1 on page 1, values and answers in their columns.
#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QRectF>
#include <cmath>
#include <filesystem>
#include <vector>

#include "aangiftebouwer.h"
#include "platform/messages.h"
#include "print/documents/aangifteformulier.h"
#include "print/documents/documentstart.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "tempdir.h"

namespace {

class AangiftePdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HerstelAfdrukLaag();
    HerstelRegelBewerkingen();
    ZetDocumentKolommen();
    ZetStandaardPrinterInstellingen();
    PrinterInstellingen.LinkerM = 0;  // line columns are the columns on paper
    InstalleerAfdrukUitvoer();
    ZetBerichtenVerwerker(nullptr);
    Doel = 5;
    Bestandsnaam = dir.file("aangifte.pdf");
    afdruktest::KleineAangifte();
  }
  void TearDown() override {
    if (AfdrukOpen) SluitAfdruk();
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
    afdruktest::Wis();
  }

  // x in points of a dot on the 600-dpi canvas (origin at 100 dots).
  static double Punten(double dots) { return (100.0 + dots) * 72.0 / 600.0; }
  // Column c starts at dot Round((c-1) x w) + 1.
  static double KolomX(int c, long double w) {
    return Punten(static_cast<double>(std::nearbyint((c - 1) * w)) + 1.0);
  }
  // The boxes of every occurrence of the text on the page.
  static std::vector<QRectF> Overal(QPdfDocument& doc, int pagina, const QString& tekst) {
    std::vector<QRectF> boxen;
    const QString alles = doc.getAllText(pagina).text();
    for (int i = alles.indexOf(tekst); i >= 0; i = alles.indexOf(tekst, i + 1))
      boxen.push_back(doc.getSelectionAtIndex(pagina, i, static_cast<int>(tekst.size())).boundingRectangle());
    return boxen;
  }
  // Whether one occurrence starts at column c (within a point).
  static bool OpKolom(const std::vector<QRectF>& boxen, int c, long double w) {
    for (const QRectF& r : boxen)
      if (std::abs(r.left() - KolomX(c, w)) <= 1.0) return true;
    return false;
  }

  platform::ScopedRecordingMessages berichten;
  TempDir dir;
};

TEST_F(AangiftePdfTest, CoverAndQuestion1OnPageOne) {
  EXPECT_EQ(AfdrukDocAangifte(), 0);
  ASSERT_TRUE(std::filesystem::exists(Bestandsnaam));
  const long double w = PrinterGegevens.PrinterKarWijdte;
  ASSERT_GT(w, 0.0L);
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(Bestandsnaam)), QPdfDocument::Error::None);
  ASSERT_GE(doc.pageCount(), 1);
  const QString eerste = doc.getAllText(0).text();
  EXPECT_TRUE(eerste.contains(QStringLiteral("ERFBELASTING")));
  EXPECT_TRUE(eerste.contains(QStringLiteral("AANGIFTE")));
  EXPECT_TRUE(eerste.contains(QStringLiteral("Antwoordnummer 14660")));
  EXPECT_TRUE(eerste.contains(QStringLiteral("1 Gegevens van de overledene")));

  const auto bsn = Overal(doc, 0, QStringLiteral("1112 22 333"));
  ASSERT_FALSE(bsn.empty());
  EXPECT_TRUE(OpKolom(bsn, 38, w));
  const auto antwoordNummer = Overal(doc, 0, QStringLiteral("Antwoordnummer"));
  ASSERT_FALSE(antwoordNummer.empty());
  EXPECT_TRUE(OpKolom(antwoordNummer, 38, w));
  // Question 1 of the small return: married "Ja", no deed "Nee".
  const auto ja = Overal(doc, 0, QStringLiteral("Ja"));
  const auto nee = Overal(doc, 0, QStringLiteral("Nee"));
  ASSERT_FALSE(ja.empty());
  ASSERT_FALSE(nee.empty());
  EXPECT_TRUE(OpKolom(ja, 67, w));
  for (const QRectF& r : nee) EXPECT_NEAR(r.left(), KolomX(67, w), 1.0);
}

}  // namespace
