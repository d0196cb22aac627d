// The series of PDF jobs: each document, drawn on a worker thread from
// the layer's recording, comes out as the file the PDF target writes alone,
// byte for byte, whatever its pages hold; an aborted job among them leaves
// no file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <functional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/qt/pdfreeks.h"
#include "print/output/regelbewerkingen.h"
#include "print/output/uitvoerdoel.h"
#include "afdrukstart.h"
#include "pdfbytes.h"
#include "tempdir.h"

namespace {

// The file's name is its title: files compared have the same name in
// folders of their own. Its bytes without the creation moment (the writer
// stamps the clock's second into the file).
QByteArray ReeksZonderMoment(const std::string& pad) { return ZonderAanmaakmoment(LeesPdfBestand(pad)); }

void Tekst(TUitvoerDoel& d, int begin, const std::string& tekst, TUitlijning uitlijning = TUitlijning::Links,
           bool grijs = false) {
  TVeld v;
  v.Begin = begin;
  v.Eind = begin + static_cast<int>(tekst.size()) - 1;
  v.Tekst = tekst;
  v.Uitlijning = uitlijning;
  v.Gemarkeerd = grijs;
  d.Veld(v);
}

// A page as the documents print them: a heading, lines of text and
// amounts, shading and rules. Each page brings characters of its own, so
// that the fonts gain glyphs page after page, and some fonts are first
// used on a later page.
void GewonePagina(TUitvoerDoel& d, int p) {
  d.Stijl(29);
  Tekst(d, 1, "Pagina " + std::to_string(p));
  d.Stijl(28);
  d.EindeRegel();
  static const char* const woorden[] = {"abc", "def", "ghij", "klm", "nop", "qrs", "tuv", "wxyz",
                                        "ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWXYZ",
                                        "\xE9\xE8", "\xEB\xEF", "\xF6\xFC", "\xDF\xE7", "\x80 5", "[]{}"};
  const std::string eigen = woorden[static_cast<std::size_t>(p) % (sizeof woorden / sizeof woorden[0])];
  for (int r = 1; r <= 12; ++r) {
    Tekst(d, 3, "Regel " + std::to_string(r) + " " + eigen);
    Tekst(d, 40, std::to_string(1000 * p + r), TUitlijning::Rechts, r % 4 == 0);
    d.EindeRegel();
  }
  if (p % 3 == 0) {
    d.Stijl(22);
    Tekst(d, 3, "Onderstreept " + eigen);
    d.Stijl(23);
    d.EindeRegel();
  }
  if (p >= 7) {
    d.Stijl(20);
    Tekst(d, 3, "Cursief vanaf pagina zeven");
    d.Stijl(21);
    d.EindeRegel();
  }
  if (p >= 11) {
    d.Stijl(6);
    Tekst(d, 3, "Kop twee vanaf pagina elf");
    d.Stijl(28);
    d.EindeRegel();
  }
  Tekst(d, 30, "----------", TUitlijning::Lijn);
  d.KleineWitregel();
  Tekst(d, 30, "==========", TUitlijning::Lijn);
  d.EindeRegel();
  Tekst(d, 30, "~~~~~~~~~~", TUitlijning::Lijn);
  d.EindeRegel();
  d.Stijl(24);
  Tekst(d, 3, "Totaal", TUitlijning::Links, true);
  d.Stijl(25);
  d.EindeRegel();
}

struct TGeval {
  const char* Naam;
  int Paginas;
  // The page; null: GewonePagina.
  std::function<void(TUitvoerDoel&, int)> Pagina;
};

class PdfReeksTest : public ::testing::Test {
 protected:
  void SetUp() override { StartAfdrukLaag(5); }
  void TearDown() override {
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
  }

  static void Druk(TUitvoerDoel& d, const TGeval& g) {
    ASSERT_TRUE(d.OpenUitvoer());
    for (int p = 1; p <= g.Paginas; ++p) {
      if (p > 1) d.NieuwePagina();
      if (g.Pagina) g.Pagina(d, p);
      else GewonePagina(d, p);
    }
    EXPECT_TRUE(d.SluitUitvoer());
  }

  platform::ScopedRecordingMessages berichten;
  TempDir dir;
};

TEST_F(PdfReeksTest, EachDocumentIsTheFileThePdfTargetWrites) {
  const auto metGrijs = [](TUitvoerDoel& d, int p) {
    // The layer's shading changes half-way: the pages after it are drawn
    // with the new grey.
    GrijsNiveau = p >= 13 ? 200 : 224;
    GewonePagina(d, p);
  };
  const auto blankAanHetEind = [](TUitvoerDoel& d, int p) {
    GewonePagina(d, p);
    // A rule of blanks: the painter shapes a text that ends in a blank
    // itself.
    if (p == 1) Tekst(d, 3, "    ", TUitlijning::Lijn);
  };
  const auto zonderTekst = [](TUitvoerDoel& d, int p) {
    // After the first page only shading and rules.
    if (p == 1) {
      GewonePagina(d, p);
      return;
    }
    Tekst(d, 3, "          ", TUitlijning::Links, true);
    d.EindeRegel();
    Tekst(d, 3, "----------", TUitlijning::Lijn);
    d.EindeRegel();
  };
  const TGeval gevallen[] = {
      {"one page", 1, nullptr},
      {"forty pages", 40, nullptr},
      {"shading changed half-way", 24, metGrijs},
      {"a text ending in a blank", 12, blankAanHetEind},
      {"pages without text", 12, zonderTekst},
  };
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.Naam);
    GrijsNiveau = 224;
    Bestandsnaam = dir.file(std::string("alleen/") + g.Naam + ".pdf");
    Druk(PdfUitvoer(), g);
    const QByteArray alleen = ReeksZonderMoment(Bestandsnaam);
    ASSERT_FALSE(alleen.isEmpty());

    GrijsNiveau = 224;
    TPdfReeks reeks;
    Bestandsnaam = dir.file(std::string("reeks/") + g.Naam + ".pdf");
    Druk(*UitvoerDoel(5), g);
    EXPECT_EQ(reeks.Wacht(), std::vector<bool>{true});
    EXPECT_TRUE(ReeksZonderMoment(Bestandsnaam) == alleen) << "the file differs from the one the target writes";
  }
  GrijsNiveau = 224;
  EXPECT_TRUE(berichten.service.calls().empty());
}

// Several documents in one series, drawn side by side, and an aborted one
// among them: each file is its own, and the aborted job leaves none.
TEST_F(PdfReeksTest, SeveralDocumentsInOneSeriesAndAnAbortedOne) {
  const TGeval g{"reeks", 30, nullptr};
  Bestandsnaam = dir.file("alleen/reeks1.pdf");
  Druk(PdfUitvoer(), g);
  const QByteArray alleen = ReeksZonderMoment(Bestandsnaam);

  TPdfReeks reeks;
  for (int k = 1; k <= 3; ++k) {
    Bestandsnaam = dir.file("reeks" + std::to_string(k) + ".pdf");
    TUitvoerDoel& d = *UitvoerDoel(5);
    if (k == 2) {
      ASSERT_TRUE(d.OpenUitvoer());
      GewonePagina(d, 1);
      d.Afbreken();
      EXPECT_FALSE(d.SluitUitvoer());
      continue;
    }
    Druk(d, g);
  }
  EXPECT_EQ(reeks.Wacht(), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(ReeksZonderMoment(dir.file("reeks1.pdf")) == alleen);
  // The file's name is its title: the third is the first but for that.
  QByteArray derde = ReeksZonderMoment(dir.file("reeks3.pdf"));
  const qsizetype titel = derde.indexOf(QByteArray("\0" "3\0.", 4));
  ASSERT_GE(titel, 0);
  derde[titel + 1] = '1';
  EXPECT_TRUE(derde == alleen);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("reeks2.pdf"))));
}

}  // namespace
