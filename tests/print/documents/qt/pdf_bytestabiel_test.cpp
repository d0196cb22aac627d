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
#include "print/dialogs/afdrukdiensten.h"
#include "print/dialogs/afdrukomgeving.h"
#include "print/dialogs/afdrukrun.h"
#include "print/dialogs/documenttabel.h"
#include "print/documents/documentstart.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"
#include "tempdir.h"
#include "pdfbytes.h"
#include "testfiles.h"

namespace {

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
    ASSERT_TRUE(erven2021fixture::OpenRealistischeAangifte());
  }
  void TearDown() override {
    if (AfdrukOpen) SluitAfdruk();
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
    erven2021fixture::SluitRealistischeAangifte();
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
      uit[regel.Titel] = {AantalPaginas, ZonderAanmaakmoment(LeesPdfBestand(pad))};
    }
    return uit;
  }

  // The digest lines of the reviewed file for these outcomes.
  static std::string Digests(const std::map<std::string, Uitkomst>& uit) {
    std::ostringstream digests;
    for (const TDocumentRegel& regel : DocumentTabel) {
      const Uitkomst& a = uit.at(regel.Titel);
      digests << regel.Titel << ' ' << a.Paginas << ' '
              << QCryptographicHash::hash(a.Bytes, QCryptographicHash::Sha256).toHex().toStdString() << '\n';
    }
    return digests.str();
  }
  static std::string DigestBestand() { return std::string(BOEDIX_TEST_DATA_DIR) + "/pdf_realistisch.sha256"; }

  platform::ScopedRecordingMessages berichten;
  TempDir dir;
};

// The print dialog's environment: the texts area is a folder of the test.
class TekstenOmgeving : public TAfdrukOmgeving {
 public:
  std::string teksten;
  std::string TekstenMap() override { return teksten; }
};

class GeenAflevering : public TRtfAflevering {
 public:
  void ToonInEditor(const std::vector<TRtfDocumentGegevens>&) override { ADD_FAILURE() << "rich text in a PDF run"; }
  void PrintAlle(const std::vector<TRtfDocumentGegevens>&) override { ADD_FAILURE() << "rich text in a PDF run"; }
};

// The print dialog's run with every document ticked, to PDF files in the
// texts area; the environment is put back when it ends.
struct DialoogRun {
  TekstenOmgeving omgeving;
  GeenAflevering aflevering;
  TPrintCheckedItems run{aflevering};
  TAfdrukKeuze alle;
  explicit DialoogRun(const std::string& teksten) {
    omgeving.teksten = teksten;
    ZetAfdrukOmgeving(&omgeving);
    ZetAangifteNaam("aangifte");
    for (const TDocumentRegel& regel : DocumentTabel) alle[regel.Document] = true;
  }
  ~DialoogRun() {
    ZetAfdrukOmgeving(nullptr);
    ZetAangifteNaam("");
  }
};

TEST_F(PdfByteStabielTest, EveryDocumentIsTheSameFileEachTimeAndMatchesTheReviewedDigest) {
  const auto eerste = DrukAlles("eerste");
  const auto tweede = DrukAlles("tweede");
  EXPECT_TRUE(berichten.service.calls().empty()) << berichten.service.calls().front().text;
  for (const TDocumentRegel& regel : DocumentTabel) {
    const Uitkomst& a = eerste.at(regel.Titel);
    const Uitkomst& b = tweede.at(regel.Titel);
    ASSERT_FALSE(a.Bytes.isEmpty()) << regel.Titel;
    EXPECT_TRUE(a.Bytes == b.Bytes) << regel.Titel << ": two prints of the same return differ";
  }
  const std::string pad = DigestBestand();
  if (std::getenv("BOEDIX_WRITE_GOLDEN")) testfiles::schrijf(pad, Digests(eerste));
  EXPECT_EQ(Digests(eerste), testfiles::lees(pad));
}

// The print dialog's own run with every document ticked, to PDF: each file
// is the one the document prints alone (the reviewed digest), with its page
// count, and the run reports them all as made. Run twice, so that a second
// run over the files of the first (each replaced after the question) comes
// out the same.
TEST_F(PdfByteStabielTest, ThePrintDialogsRunToPdfWritesTheReviewedFiles) {
  DialoogRun d(dir.file("teksten") + "/");
  for (const int ronde : {1, 2}) {
    SCOPED_TRACE(ronde);
    berichten.service.clear();
    const std::vector<TDocumentUitkomst> uitkomst = d.run.Voeruit(d.alle, true, false, false);
    ASSERT_EQ(uitkomst.size(), DocumentTabel.size());
    std::map<std::string, Uitkomst> uit;
    for (std::size_t i = 0; i < uitkomst.size(); ++i) {
      const TDocumentRegel& regel = DocumentTabel[i];
      EXPECT_EQ(uitkomst[i].Document, regel.Document);
      EXPECT_TRUE(uitkomst[i].Gemaakt) << regel.Titel;
      EXPECT_EQ(uitkomst[i].Bestand, d.omgeving.teksten + "aangifte" + regel.PdfAchtervoegsel);
      uit[regel.Titel] = {uitkomst[i].Paginas, ZonderAanmaakmoment(LeesPdfBestand(uitkomst[i].Bestand))};
    }
    EXPECT_EQ(Digests(uit), testfiles::lees(DigestBestand()));
    // The second run asks before each file it replaces (Yes by default).
    const auto b = berichten.service.calls();
    const std::size_t vragen = ronde == 1 ? 0 : DocumentTabel.size();
    ASSERT_EQ(b.size(), vragen + 1);
    for (std::size_t i = 0; i < vragen; ++i)
      EXPECT_EQ(b[i].text.rfind("Het Pdf-bestand is al aanwezig", 0), 0u) << b[i].text;
    EXPECT_EQ(b.back().text,
              "Bestand(en) zijn geprint in " + d.omgeving.teksten + "\r\nonder de naam aangifte*.pdf");
  }
}

}  // namespace
