// The demonstration return printed to PDF: a return built with the document
// builder, recalculated as the print command does, and every document of the
// print dialog written to its own PDF file through the canvas target and
// read back.
#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "aangiftebouwer.h"
#include "platform/messages.h"
#include "print/documents/aangifteformulier.h"
#include "print/documents/brieven.h"
#include "print/documents/controle.h"
#include "print/documents/documentstart.h"
#include "print/documents/nalatenschap.h"
#include "print/documents/situatie.h"
#include "print/documents/verkrijgersdocument.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"
#include "tempdir.h"

using namespace afdruktest;
using returndata::I32;
using returndata::RecordView;

namespace {

// J. de Vries (111222333) died 15-03-2021, married, with a will; the partner
// (123456782) acquires; three children inherit a quarter each. The estate:
// a dwelling with WOZ 400.000, bank accounts of 250.000 and 50.000,
// securities 100.000, household effects 20.000, another debt 15.000 and
// funeral costs 10.000.
void DemonstratieAangifte() {
  Wis();
  Persoon(returndata::PersoonNr::Overledene, "J.", "Vries", "111222333", "01021950")
      .set(returndata::TPersoonRec::Tussenvoegsel, "de");
  Adres(AdresTabel(returndata::AdresNr::Overledene), true, "Dorpsstraat", "12", "1234AB", "Amsterdam");
  Tekst(4, "15032021");
  Tekst(136, "m");
  Keuze(25, "j");
  // Married (partner situation "1") under a marriage contract: no community.
  returndata::aangifte().AangifteTeksten.set(returndata::Tekst::Partnersituatie, "1");
  returndata::aangifte().AangifteKeuzes.set(returndata::Keuze::Huwelijksvoorwaarden, "j");
  Persoon(returndata::PersoonNr::Langstlevende, "A.", "Jansen", "123456782", "03041952");
  const char* namen[] = {"P. de Vries", "M. de Vries", "K. de Vries"};
  const char* bsn[] = {"249566758", "100000009", "111111110"};
  for (int k = 1; k <= 3; ++k) {
    RecordView v = Verkrijger(0, k, namen[k - 1], bsn[k - 1], "05061980");
    v.set(returndata::TVerkrijgerRec::ErfdeelTeller, 1);
    v.set(returndata::TVerkrijgerRec::ErfdeelNoemer, 4);
    v.set(returndata::TVerkrijgerRec::Categorie, "b");
  }
  Persoon(returndata::PersoonNr::Contactpersoon, "K.", "Bakker", "555666777");
  Adres(AdresTabel(returndata::AdresNr::Contactpersoon), true, "Kerkweg", "3", "5611AA", "Eindhoven");
  RecordView w = EigenWoning(1);
  Adres(w.slice(41, returndata::TAdresRec::kSize), true, "Dorpsstraat", "12", "1234AB", "Amsterdam");
  w.set(returndata::TEigenWoningRec::WozJaarOverlijden, 400000);
  w.set(returndata::TEigenWoningRec::GemeenschapDeel, 400000);
  Specificatieregel("340.00", "NL01BANK0123456789", 250000, 0, 250000);
  Specificatieregel("340.00", "NL02BANK9876543210", 50000, 0, 50000);
  Specificatieregel("350.00", "Effecten", 100000, 0, 100000);
  Specificatieregel("330.10", "Inboedel", 20000, 0, 20000);
  Specificatieregel("630.20", "Schuld", 15000, 0, 15000);
  Specificatieregel("805.00", "Begrafenis", 10000, 10000, 0);
  // A will of 10-10-2010.
  Keuze(9, "j");
  Tekst(18, "10102010");
  // An enterprise (entry 6), going concern 10.000, liquidation 8.000; the
  // first child acquires it and claims the business-succession exemption.
  // His quarter of 735.000, 183.750, less the child's exemption 21.282 and
  // the exempt 10.000 leaves 152.468: still above the first bracket.
  RecordView o = returndata::aangifte().OndernemingTabel.entry(6);
  o.set(returndata::TOndernemingRec::Naam, "Bakkerij De Vries");
  o.set(returndata::TOndernemingRec::Rsin, "123456782");
  o.set(returndata::TOndernemingRec::KgGoingOND, 10000);
  o.set(returndata::TOndernemingRec::KgLiquidatieOND, 8000);
  RecordView s = returndata::aangifte().Verkrijger(0, 1).sub(returndata::TVerkrijgerRec::Bedrijfsopvolging, 6);
  s.set(returndata::TBedrijfsopvolgingRec::Verkregen, 10000);
  s.set(returndata::TBedrijfsopvolgingRec::VerzoektVrijstelling, "j");
}

class DemonstratiePdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HerstelAfdrukLaag();
    HerstelRegelBewerkingen();
    ZetDocumentKolommen();
    ZetStandaardPrinterInstellingen();
    InstalleerAfdrukUitvoer();
    ZetBerichtenVerwerker(nullptr);
    DemonstratieAangifte();
    ZetTariefjaar(2021);
    HerberekenAangifte();
  }
  void TearDown() override {
    if (AfdrukOpen) SluitAfdruk();
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
    Wis();
  }

  // Prints one document to <naam>.pdf and returns the text of all pages;
  // the page count in `paginas`.
  QString NaarPdf(const std::string& naam, const std::function<void()>& afdruk, int& paginas) {
    Doel = 5;
    Bestandsnaam = dir.file(naam + ".pdf");
    afdruk();
    EXPECT_TRUE(std::filesystem::exists(Bestandsnaam)) << naam;
    QPdfDocument doc;
    paginas = 0;
    if (doc.load(QString::fromStdString(Bestandsnaam)) != QPdfDocument::Error::None) return {};
    paginas = doc.pageCount();
    QString alles;
    for (int p = 0; p < paginas; ++p) alles += doc.getAllText(p).text() + QLatin1Char('\n');
    return alles;
  }
  static void Taak(void (*routine)()) {
    AfdrukTaak([routine](int) { routine(); });
  }

  platform::ScopedRecordingMessages berichten;
  TempDir dir;
};

TEST_F(DemonstratiePdfTest, EveryDocumentReachesItsFileWithItsPageCount) {
  ASSERT_TRUE(HerberekeningGeldig());
  // The page counts read back from the files. They agree with each other
  // as the documents are made: the report (7) is documents 1, 2 and 3 in
  // one (7 + 2 + 2 = 11), the attachment (8) is a one-page letter, then
  // documents 2 and 3 (1 + 2 + 2 = 5).
  struct Document {
    const char* naam;
    std::function<void()> afdruk;
    int paginas;
  };
  const Document documenten[] = {
      {"aangifte", [] { AfdrukDocAangifte(); }, 7},
      {"nalatenschap", [] { AfdrukDocNalatenschap(); }, 2},
      {"verkrijgers", [] { AfdrukDocVerkrijgers(); }, 2},
      {"overig", [] { AfdrukDocOverig(); }, 1},
      {"controle", [] { AfdrukDocControle(); }, 1},
      {"va", [] { Taak(PrintDocVA); }, 2},  // the signature block on a page of its own
      {"rapport", [] { AfdrukDocRapport(); }, 11},
      {"verzendaanvulling", [] { Taak(PrintDocVerzendaanvulling); }, 5},
  };
  for (const Document& d : documenten) {
    SCOPED_TRACE(d.naam);
    int paginas = 0;
    const QString tekst = NaarPdf(d.naam, d.afdruk, paginas);
    EXPECT_EQ(paginas, d.paginas);
    EXPECT_FALSE(tekst.trimmed().isEmpty());
  }
  EXPECT_TRUE(berichten.service.calls().empty());
}

TEST_F(DemonstratiePdfTest, AmountsAndNumbersInTheDocuments) {
  int paginas = 0;
  const QString nalatenschap = NaarPdf("nalatenschap", [] { AfdrukDocNalatenschap(); }, paginas);
  EXPECT_TRUE(nalatenschap.contains(QStringLiteral("250.000")));
  EXPECT_TRUE(nalatenschap.contains(QStringLiteral("50.000")));
  const QString aangifte = NaarPdf("aangifte", [] { AfdrukDocAangifte(); }, paginas);
  EXPECT_TRUE(aangifte.contains(QStringLiteral("400.000")));
  EXPECT_TRUE(aangifte.contains(QStringLiteral("250.000")));
  EXPECT_TRUE(aangifte.contains(QStringLiteral("1112 22 333")));
  const QString bijlage = NaarPdf("verzendaanvulling", [] { Taak(PrintDocVerzendaanvulling); }, paginas);
  EXPECT_TRUE(bijlage.contains(QStringLiteral("1112 22 333")));
}

TEST_F(DemonstratiePdfTest, HiddenNumbersInTheFormWhileTheAttachmentStaysReadable) {
  Tekst(140, "j");
  int paginas = 0;
  const QString aangifte = NaarPdf("aangifte", [] { AfdrukDocAangifte(); }, paginas);
  EXPECT_TRUE(aangifte.contains(QStringLiteral("......333")));
  EXPECT_FALSE(aangifte.contains(QStringLiteral("1112 22 333")));
  const QString bijlage = NaarPdf("verzendaanvulling", [] { Taak(PrintDocVerzendaanvulling); }, paginas);
  EXPECT_TRUE(bijlage.contains(QStringLiteral("1112 22 333")));
  EXPECT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::TekstNr{140}), "j");
}

TEST_F(DemonstratiePdfTest, AWillAndAnEnterpriseWhoseSuccessionTheFirstChildClaims) {
  int paginas = 0;
  const QString aangifte = NaarPdf("aangifte", [] { AfdrukDocAangifte(); }, paginas);
  EXPECT_TRUE(aangifte.contains(QStringLiteral("Had de overledene een testament? Ja")));
  EXPECT_TRUE(aangifte.contains(QStringLiteral("Datum testament / laatste wijziging 10-10-2010")));
  EXPECT_TRUE(aangifte.contains(QStringLiteral("Naam van de onderneming Bakkerij De Vries")));
  EXPECT_TRUE(aangifte.contains(QStringLiteral("Aanvrager bedrijfsopvolgingsregeling")));
  // Document 3 with the business computation aids: the enterprise, then
  // the first child as the one applicant.
  Keuze(35, "j");
  PrintRekenhulpen = true;
  const QString verkrijgers = NaarPdf("verkrijgers", [] { AfdrukDocVerkrijgers(); }, paginas);
  PrintRekenhulpen = false;
  EXPECT_TRUE(verkrijgers.contains(QStringLiteral("Naam onderneming Bakkerij De Vries")));
  EXPECT_TRUE(verkrijgers.contains(QStringLiteral("Aanvrager P. de Vries")));
  EXPECT_FALSE(verkrijgers.contains(QStringLiteral("Aanvrager M. de Vries")));
  for (const char* hulp : {"Rekenhulp C", "Rekenhulp E", "Rekenhulp F", "Rekenhulp G"})
    EXPECT_TRUE(verkrijgers.contains(QLatin1String(hulp))) << hulp;
  EXPECT_TRUE(berichten.service.calls().empty());
}
}  // namespace
namespace {
// A quarter of an estate above 4 x (128.751 + 21.559) = 601.240 leaves each
// child a taxable sum above the first bracket, so every child's statement
// shows the first bracket with its limit; the partner's statement comes
// first, on a page of its own.
TEST_F(DemonstratiePdfTest, EachChildsStatementOnItsOwnPageWithTheFirstBracket) {
  Keuze(35, "j");
  int paginas = 0;
  const QString tekst = NaarPdf("verkrijgers", [] { AfdrukDocVerkrijgers(); }, paginas);
  EXPECT_EQ(paginas, 4);  // the partner's statement, then one per child
  EXPECT_EQ(tekst.count(QStringLiteral("Erfbelasting over schijf 1 (\u20AC 128.751)")), 3);
  EXPECT_EQ(tekst.count(QStringLiteral("Berekening verschuldigde erfbelasting")), 4);
  for (const char* bsn : {"1234 56 782", "2495 66 758", "1000 00 009", "1111 11 110"}) EXPECT_TRUE(tekst.contains(QLatin1String(bsn))) << bsn;
}
}  // namespace
