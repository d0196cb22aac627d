// The eight documents of the realistic return, recalculated and printed to
// PDF files as the print dialog's run prints them. Every file is the same,
// byte for byte, each time the same return is printed, and the same as the
// reviewed digest in data/: nothing in the drawing may change a page without
// this test saying so (BOEDIX_WRITE_GOLDEN=1 writes the digests anew after a
// reviewed change). The only bytes left out of the comparison are the
// digits of the creation moment that the PDF writer stamps into the file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "erven2021_fixture.h"
#include "platform/messages.h"
#include "print/dialogs/documenttabel.h"
#include "print/documents/documentstart.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"
#include "tempdir.h"
#include "testfiles.h"

namespace {

// The file's bytes with the digits of "/CreationDate (D:...)" made zeros;
// the length and so every offset in the file stays as written.
QByteArray ZonderAanmaakmoment(QByteArray pdf) {
  const QByteArray sleutel = "/CreationDate (D:";
  for (qsizetype p = pdf.indexOf(sleutel); p >= 0; p = pdf.indexOf(sleutel, p + 1))
    for (qsizetype i = p + sleutel.size(); i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9'; ++i) pdf[i] = '0';
  return pdf;
}

QByteArray LeesBestand(const std::string& pad) {
  QFile f(QString::fromStdString(pad));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

class PdfByteStabielTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HerstelAfdrukLaag();
    HerstelRegelBewerkingen();
    HerstelDocumentRoutines();
    ZetDocumentKolommen();
    ZetStandaardPrinterInstellingen();
    InstalleerAfdrukUitvoer();
    ZetBerichtenVerwerker(nullptr);
    erven2021fixture::PinKlokEnVersie();
    auto bron = erven2021fixture::RealistischeAangifte();
    returndata::KopieerOpgeslagenAangifte(*bron, returndata::aangifte());
    HerberekenAangifte();
    ASSERT_TRUE(HerberekeningGeldig());
  }
  void TearDown() override {
    if (AfdrukOpen) SluitAfdruk();
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
    StrTypes::LosVasteKlok();
    erven2021fixture::WisRekenresultaten();
  }

  struct Uitkomst {
    int Paginas = 0;
    QByteArray Bytes;
  };
  // Every document of the print dialog to its own file in the run's folder.
  std::map<std::string, Uitkomst> DrukAlles(const std::string& run) {
    std::map<std::string, Uitkomst> uit;
    const std::string map = dir.file(run);
    std::filesystem::create_directories(map);
    for (const TDocumentRegel& regel : DocumentTabel) {
      const std::string pad = map + "/aangifte" + regel.PdfAchtervoegsel;
      Doel = 5;
      Bestandsnaam = pad;
      LeegPaginaBuffer();
      EXPECT_TRUE(DrukDocument(regel.Document)) << regel.Titel;
      uit[regel.Titel] = {AantalPaginas, ZonderAanmaakmoment(LeesBestand(pad))};
    }
    return uit;
  }

  platform::ScopedRecordingMessages berichten;
  TempDir dir;
};

TEST_F(PdfByteStabielTest, EveryDocumentIsTheSameFileEachTimeAndMatchesTheReviewedDigest) {
  const auto eerste = DrukAlles("eerste");
  const auto tweede = DrukAlles("tweede");
  EXPECT_TRUE(berichten.service.calls().empty()) << berichten.service.calls().front().text;
  std::ostringstream digests;
  for (const TDocumentRegel& regel : DocumentTabel) {
    const Uitkomst& a = eerste.at(regel.Titel);
    const Uitkomst& b = tweede.at(regel.Titel);
    ASSERT_FALSE(a.Bytes.isEmpty()) << regel.Titel;
    EXPECT_TRUE(a.Bytes == b.Bytes) << regel.Titel << ": two prints of the same return differ";
    digests << regel.Titel << ' ' << a.Paginas << ' '
            << QCryptographicHash::hash(a.Bytes, QCryptographicHash::Sha256).toHex().toStdString() << '\n';
  }
  const std::string pad = std::string(BOEDIX_TEST_DATA_DIR) + "/pdf_realistisch.sha256";
  if (std::getenv("BOEDIX_WRITE_GOLDEN")) testfiles::schrijf(pad, digests.str());
  EXPECT_EQ(digests.str(), testfiles::lees(pad));
}

}  // namespace
