// The print dialog's run to PDF with the documents of the realistic return
// drawn in parts (a part of two pages and up, so that every document of
// more than three pages may be shared over the part threads): each file is
// still the reviewed one, byte for byte, and files were indeed made from
// parts.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <sstream>
#include <string>
#include <vector>

#include "erven2021_fixture.h"
#include "platform/messages.h"
#include "print/dialogs/afdrukdiensten.h"
#include "print/dialogs/afdrukomgeving.h"
#include "print/dialogs/afdrukrun.h"
#include "print/dialogs/documenttabel.h"
#include "print/documents/documentstart.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/qt/pdfreeks.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"
#include "tempdir.h"
#include "testfiles.h"

namespace {

// The digest of a file with the digits of its creation moment made zeros,
// as the reviewed digests are taken.
std::string DeelDigest(const std::string& pad) {
  QFile f(QString::fromStdString(pad));
  if (!f.open(QIODevice::ReadOnly)) return "(niet gelezen)";
  QByteArray pdf = f.readAll();
  const QByteArray sleutel = "/CreationDate (D:";
  for (qsizetype p = pdf.indexOf(sleutel); p >= 0; p = pdf.indexOf(sleutel, p + 1))
    for (qsizetype i = p + sleutel.size(); i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9'; ++i) pdf[i] = '0';
  return QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex().toStdString();
}

class DelenOmgeving : public TAfdrukOmgeving {
 public:
  std::string teksten;
  std::string TekstenMap() override { return teksten; }
};

class GeenRtf : public TRtfAflevering {
 public:
  void ToonInEditor(const std::vector<TRtfDocumentGegevens>&) override { ADD_FAILURE() << "rich text in a PDF run"; }
  void PrintAlle(const std::vector<TRtfDocumentGegevens>&) override { ADD_FAILURE() << "rich text in a PDF run"; }
};

class PdfDelenTest : public ::testing::Test {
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
    TPdfReeks::ZetPaginasPerDeel(kStandaardPaginasPerDeel);
    ZetAfdrukOmgeving(nullptr);
    ZetAangifteNaam("");
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
    StrTypes::LosVasteKlok();
    erven2021fixture::WisRekenresultaten();
  }

  platform::ScopedRecordingMessages berichten;
  TempDir dir;
};

TEST_F(PdfDelenTest, EveryDocumentDrawnInPartsIsTheReviewedFile) {
  DelenOmgeving omgeving;
  omgeving.teksten = dir.file("teksten") + "/";
  ZetAfdrukOmgeving(&omgeving);
  ZetAangifteNaam("aangifte");
  GeenRtf aflevering;
  TPrintCheckedItems run(aflevering);
  TAfdrukKeuze alle;
  for (const TDocumentRegel& regel : DocumentTabel) alle[regel.Document] = true;
  TPdfReeks::ZetPaginasPerDeel(2);
  const int gedeeld = TPdfReeks::InDelenGemaakt();
  const std::vector<TDocumentUitkomst> uitkomst = run.Voeruit(alle, true, false, false);
  ASSERT_EQ(uitkomst.size(), DocumentTabel.size());
  std::ostringstream digests;
  for (std::size_t i = 0; i < uitkomst.size(); ++i) {
    const TDocumentRegel& regel = DocumentTabel[i];
    EXPECT_TRUE(uitkomst[i].Gemaakt) << regel.Titel;
    digests << regel.Titel << ' ' << uitkomst[i].Paginas << ' ' << DeelDigest(uitkomst[i].Bestand) << '\n';
  }
  EXPECT_EQ(digests.str(), testfiles::lees(std::string(BOEDIX_TEST_DATA_DIR) + "/pdf_realistisch.sha256"));
  // The form (9 pages), the report (14) and the dispatch supplement (7)
  // are long enough; how many are shared depends on how far their own
  // threads got while the pages were laid out.
  EXPECT_GE(TPdfReeks::InDelenGemaakt() - gedeeld, 1);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls().back().text.rfind("Bestand(en) zijn geprint in ", 0), 0u);
}

}  // namespace
