// The PDF target: the file read back with Qt PDF for its text, the place
// of fields and the shading; the file questions and messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSearchModel>
#include <QRegularExpression>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/messages.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "keergenoemd.h"
#include "tests/support/bijmelding.h"
#include "tests/support/restjes.h"
#include "tests/support/rivaal.h"
#include "tempdir.h"
#include "tests/print/output/uitvoerbestand.h"
#include "tests/support/rootmacht.h"

namespace {

class PdfUitvoerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HerstelAfdrukLaag();
    HerstelRegelBewerkingen();
    ZetStandaardPrinterInstellingen();
    PrinterInstellingen.LinkerM = 0;  // line columns are the columns on paper
    PasPrinterInstellingenToe();      // RasterZ 2: grey 224; 2 top lines
    InstalleerAfdrukUitvoer();
    ZetBerichtenVerwerker(nullptr);
    Doel = 5;
    Bestandsnaam = dir.file("uit/document.pdf");
  }
  void TearDown() override {
    if (AfdrukOpen) SluitAfdruk();
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
  }

  static QString Samengevat(const QString& tekst) {
    return tekst.simplified();
  }
  // x on the PDF page in points of a dot on the 600-dpi canvas (origin at
  // 100 dots).
  static double Punten(double dots) { return (100.0 + dots) * 72.0 / 600.0; }
  // The column arithmetic: column c from Round((c-1) x w) + 1 to Round(c x w).
  static int Begin(int c, long double w) { return static_cast<int>(std::nearbyint((c - 1) * w)) + 1; }
  static int Eind(int c, long double w) { return static_cast<int>(std::nearbyint(c * w)); }

  QRectF Zoek(QPdfDocument& doc, int pagina, const QString& tekst) {
    QPdfSearchModel model;
    model.setDocument(&doc);
    model.setSearchString(tekst);
    const QList<QPdfLink> gevonden = model.resultsOnPage(pagina);
    if (!gevonden.isEmpty() && !gevonden.front().rectangles().isEmpty()) {
      // one rectangle per glyph: their union is the word's box
      QRectF r;
      for (const QRectF& deel : gevonden.front().rectangles()) r = r.united(deel);
      return r;
    }
    // The model may search lazily: the selection gives the same box.
    const QString alles = doc.getAllText(pagina).text();
    const int i = alles.indexOf(tekst);
    if (i < 0) return {};
    return doc.getSelectionAtIndex(pagina, i, static_cast<int>(tekst.size())).boundingRectangle();
  }

  platform::ScopedRecordingMessages berichten;
  TempDir dir;
};

TEST_F(PdfUitvoerTest, TextPerPage) {
  WisKopRegels();
  VoegKopRegelToe("Aangifte erfbelasting_Blad ###");
  ASSERT_TRUE(AfdrukTaak([](int) {
    PrintRegel("Eerste blad");
    PrintTekstBedrag("Saldo", 55, 1234567);
    PrintBufferEnSluitPagina();
    PrintRegel("Tweede blad");
    PrintBuffer();
  }));
  ASSERT_TRUE(std::filesystem::exists(Bestandsnaam));
  EXPECT_TRUE(berichten.service.calls().empty());
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(Bestandsnaam)), QPdfDocument::Error::None);
  ASSERT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(Samengevat(doc.getAllText(0).text()),
            QStringLiteral("Aangifte erfbelasting Blad 1 Eerste blad Saldo \u20AC 1.234.567"));
  EXPECT_EQ(Samengevat(doc.getAllText(1).text()), QStringLiteral("Aangifte erfbelasting Blad 2 Tweede blad"));
  EXPECT_EQ(AantalPaginas, 2);
}

TEST_F(PdfUitvoerTest, FieldsLandAtTheirColumns) {
  PrinterInstellingen.ValSymAfdruk = 0;
  PasPrinterInstellingenToe();
  ASSERT_TRUE(AfdrukTaak([](int) {
    PrintTweeKolommen("Naam", "Waarde", 38);  // "Waarde" from column 38
    PrintTekstBedrag("Bedrag", 67, 7654321);  // the amount ends at column 77
    PrintBuffer();
  }));
  const long double w = PrinterGegevens.PrinterKarWijdte;
  ASSERT_GT(w, 0.0L);
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(Bestandsnaam)), QPdfDocument::Error::None);
  const QRectF waarde = Zoek(doc, 0, QStringLiteral("Waarde"));
  const QRectF bedrag = Zoek(doc, 0, QStringLiteral("7.654.321"));
  ASSERT_FALSE(waarde.isNull());
  ASSERT_FALSE(bedrag.isNull());
  EXPECT_NEAR(waarde.left(), Punten(Begin(38, w)), 1.0);
  EXPECT_NEAR(bedrag.right(), Punten(Eind(77, w)), 1.0);
  // Both stand on the lines after the 2 top lines: line 4 is one line
  // below line 3.
  EXPECT_GT(bedrag.top(), waarde.top());
}

TEST_F(PdfUitvoerTest, ShadedFieldIsGrey224) {
  ASSERT_EQ(GrijsNiveau, 224);
  ASSERT_TRUE(AfdrukTaak([](int) {
    PrintRegel(LinksVeld("Ja", 10) + GemarkeerdVeld("x", 30));  // shaded columns 11-40
    PrintBuffer();
  }));
  const long double w = PrinterGegevens.PrinterKarWijdte;
  const int h = PrinterGegevens.PrinterRegelHoogte;
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(Bestandsnaam)), QPdfDocument::Error::None);
  const QSizeF pagina = doc.pagePointSize(0);
  // 144 pixels per inch, on white paper (the page itself is transparent)
  const QImage gerenderd = doc.render(0, (pagina * 2).toSize());
  QImage beeld(gerenderd.size(), QImage::Format_RGB32);
  beeld.fill(Qt::white);
  {
    QPainter p(&beeld);
    p.drawImage(0, 0, gerenderd);
  }
  auto pixel = [&](double xDots, double yDots) {
    return beeld.pixelColor(static_cast<int>((100.0 + xDots) * 144.0 / 600.0),
                            static_cast<int>((100.0 + yDots) * 144.0 / 600.0));
  };
  // The third line (after 2 top lines) from y = 2h to 3h; column 35 is
  // inside the shading and far from the "x" at column 11.
  const QColor grijs = pixel(Begin(35, w) + w / 2, 2.5 * h);
  EXPECT_NEAR(grijs.red(), 224, 2);
  EXPECT_NEAR(grijs.green(), 224, 2);
  EXPECT_NEAR(grijs.blue(), 224, 2);
  const QColor wit = pixel(Begin(45, w) + w / 2, 2.5 * h);  // after the field
  EXPECT_EQ(wit.red(), 255);
}

TEST_F(PdfUitvoerTest, RulesAreDrawnAsLines) {
  ASSERT_EQ(LijnChar, '-');
  ASSERT_EQ(LijnOnderTotaal, 1);
  ASSERT_TRUE(AfdrukTaak([](int) {
    PrintRegel(LijnRegel());  // third line: a thin line half a line down
    PrintLijnOpKolom(67);     // fourth line: two thin lines at its top, columns 67-77
    PrintBuffer();
  }));
  const long double w = PrinterGegevens.PrinterKarWijdte;
  const int h = PrinterGegevens.PrinterRegelHoogte;
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(Bestandsnaam)), QPdfDocument::Error::None);
  const QImage gerenderd = doc.render(0, (doc.pagePointSize(0) * 2).toSize());
  QImage beeld(gerenderd.size(), QImage::Format_RGB32);
  beeld.fill(Qt::white);
  {
    QPainter p(&beeld);
    p.drawImage(0, 0, gerenderd);
  }
  // Darkest grey within a few pixels around a point on the canvas (dots).
  auto donker = [&](double xDots, double yDots) {
    const int x = static_cast<int>((100.0 + xDots) * 144.0 / 600.0);
    const int y0 = static_cast<int>((100.0 + yDots) * 144.0 / 600.0);
    int minimum = 255;
    for (int y = y0 - 3; y <= y0 + 3; ++y) minimum = std::min(minimum, qGray(beeld.pixel(x, y)));
    return minimum;
  };
  EXPECT_LT(donker(Begin(40, w), 2.5 * h), 160);  // the rule across the line
  EXPECT_LT(donker(Begin(72, w), 3.0 * h), 160);  // the line under the number
  EXPECT_EQ(donker(Begin(20, w), 3.0 * h), 255);  // nothing before column 67
  EXPECT_EQ(Samengevat(doc.getAllText(0).text()), QString());  // no text for line fields
}

TEST_F(PdfUitvoerTest, ExistingFileAndNoWritesNothing) {
  std::filesystem::create_directories(dir.file("uit"));
  { std::ofstream(Bestandsnaam) << "oud"; }
  berichten.service.answer(platform::mrNo);
  bool gelopen = false;
  EXPECT_FALSE(AfdrukTaak([&](int) { gelopen = true; }));
  EXPECT_FALSE(gelopen);
  std::ifstream in(Bestandsnaam);
  std::string inhoud;
  std::getline(in, inhoud);
  EXPECT_EQ(inhoud, "oud");
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text,
            "Het Pdf-bestand is al aanwezig: \r\n" + Bestandsnaam + "\r\nWilt u dit bestand overschrijven? ");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("uit")), {}), 1);
}

TEST_F(PdfUitvoerTest, ExistingFileAndYesIsReplaced) {
  std::filesystem::create_directories(dir.file("uit"));
  { std::ofstream(Bestandsnaam) << "oud"; }
  berichten.service.answer(platform::mrYes);
  EXPECT_TRUE(AfdrukTaak([](int) {
    PrintRegel("Nieuw");
    PrintBuffer();
  }));
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(Bestandsnaam)), QPdfDocument::Error::None);
  EXPECT_EQ(Samengevat(doc.getAllText(0).text()), QStringLiteral("Nieuw"));
}

// The PDF replaces only what was looked at when the job opened (and asked
// about): another program's file renamed onto the name, or bytes written
// into it (also bytes of its own length, its time put back, as a copy tool
// that keeps times writes), while the question is up or while the pages are
// drawn, stay as they are, and one box names the file and says that
// nothing was written there and no PDF was made; a file that comes where
// there was nothing is kept too. Without that, Ja replaces, also where a
// PDF made before was killed right after it gave the file a second, hidden
// name (the clean-up that removes it moves the file's change time): nothing
// of the program's is left then.
TEST_F(PdfUitvoerTest, OnlyTheFileAskedAboutIsReplaced) {
  enum class Moment { BijVraag, InTaak };
  const struct {
    const char* waarom;
    bool bestaand;  // a file lies there when the job opens
    TRivaal rivaal;
    Moment wanneer;
    bool restje = false;  // a killed PDF's leftovers lie beside it then
  } gevallen[] = {
      {"a file there, no other program: Ja replaces it", true, TRivaal::Geen, Moment::BijVraag},
      {"a file there with a killed PDF's leftovers: Ja replaces it", true, TRivaal::Geen, Moment::BijVraag, true},
      {"another file renamed onto the name while asked", true, TRivaal::Hernoemd, Moment::BijVraag},
      {"bytes written into the file while asked", true, TRivaal::InPlaats, Moment::BijVraag},
      {"bytes of its length written into it, its time put back, while asked", true, TRivaal::InPlaatsTijdTerug,
       Moment::BijVraag},
      {"the same beside a killed PDF's leftovers", true, TRivaal::InPlaatsTijdTerug, Moment::BijVraag, true},
      {"another file renamed onto the name while drawn", true, TRivaal::Hernoemd, Moment::InTaak},
      {"a file put where there was nothing while drawn", false, TRivaal::Hernoemd, Moment::InTaak},
  };
  std::filesystem::create_directories(dir.file("uit"));
  int nummer = 0;
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Bestandsnaam = dir.file("uit/document" + std::to_string(++nummer) + ".pdf");
    // As long as what the other program writes.
    if (g.bestaand) std::ofstream(Bestandsnaam) << "oud, van deze gebruiker";
    if (g.restje) {
      ASSERT_TRUE(restjes::LaatGedoodeSchrijfAchter(Bestandsnaam, "%PDF-1.4 half"));
    }
    BijMelding boxen;
    boxen.answer(platform::mrYes);
    if (g.wanneer == Moment::BijVraag) {
      boxen.tekst = "al aanwezig";
      boxen.stap = [&] { LegRivaalNeer(Bestandsnaam, g.rivaal, "van een ander programma"); };
    }
    platform::setMessageService(&boxen);
    const bool gemaakt = AfdrukTaak([&](int) {
      PrintRegel("Nieuw");
      PrintBuffer();
      if (g.wanneer == Moment::InTaak) LegRivaalNeer(Bestandsnaam, g.rivaal, "van een ander programma");
    });
    platform::setMessageService(&berichten.service);
    std::vector<std::string> b;
    for (const auto& c : boxen.calls()) b.push_back(c.text);
    if (g.bestaand) {
      ASSERT_FALSE(b.empty());
      EXPECT_EQ(b.front(), "Het Pdf-bestand is al aanwezig: \r\n" + Bestandsnaam + "\r\nWilt u dit bestand overschrijven? ");
      b.erase(b.begin());
    }
    if (g.rivaal == TRivaal::Geen) {
      EXPECT_TRUE(gemaakt);
      EXPECT_TRUE(b.empty());
      QPdfDocument doc;
      ASSERT_EQ(doc.load(QString::fromStdString(Bestandsnaam)), QPdfDocument::Error::None);
      EXPECT_EQ(Samengevat(doc.getAllText(0).text()), QStringLiteral("Nieuw"));
      continue;
    }
    EXPECT_FALSE(gemaakt);
    std::ifstream in(Bestandsnaam, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "van een ander programma");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].rfind("Bestand niet aangemaakt: \r\n" + Bestandsnaam + "\r\nOnder deze naam is een ander bestand", 0),
              0u)
        << b[0];
    EXPECT_NE(b[0].find("Dat bestand is niet overschreven; er is niets in geschreven."), std::string::npos) << b[0];
    EXPECT_NE(b[0].find("Er is geen Pdf-bestand gemaakt"), std::string::npos) << b[0];
    EXPECT_EQ(KeerGenoemd(b[0], Bestandsnaam), 1u) << b[0];
  }
  for (const auto& e : std::filesystem::directory_iterator(dir.file("uit")))
    EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary file was left: " << e.path();
}

// A link put under the name while the question whether to replace the
// file is up (one the rule follows: the user's own, to a file in another
// folder): the file asked about is gone, and where the link leads is no
// file asked about. Nothing is written, the link stays with the file it
// leads to as it was, and the box says that a link stands under the name,
// not that the folder was replaced.
TEST_F(PdfUitvoerTest, ALinkPutUnderTheNameWhileAskedIsNamedAndKept) {
  std::filesystem::create_directories(dir.file("uit"));
  std::filesystem::create_directories(dir.file("elders"));
  Bestandsnaam = dir.file("uit/document.pdf");
  const std::string elders = dir.file("elders/ander.pdf");
  std::ofstream(Bestandsnaam) << "oud";
  std::ofstream(elders) << "van elders";
  BijMelding boxen;
  boxen.answer(platform::mrYes);
  boxen.tekst = "al aanwezig";
  boxen.stap = [&] {
    std::filesystem::remove(Bestandsnaam);
    std::filesystem::create_symlink(elders, Bestandsnaam);
  };
  platform::setMessageService(&boxen);
  const bool gemaakt = AfdrukTaak([](int) {
    PrintRegel("Nieuw");
    PrintBuffer();
  });
  platform::setMessageService(&berichten.service);
  EXPECT_FALSE(gemaakt);
  std::vector<std::string> b;
  for (const auto& c : boxen.calls()) b.push_back(c.text);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1], "Bestand niet aangemaakt: \r\n" + Bestandsnaam +
                      "\r\nOnder deze naam staat een koppeling (symbolische link) naar " + elders +
                      "; die wordt niet gevolgd. Verwijder de koppeling. Er is niets geschreven, ook niet waar de "
                      "koppeling naar wijst.\r\nEr is geen Pdf-bestand gemaakt; maak het zo nodig opnieuw.");
  EXPECT_TRUE(std::filesystem::is_symlink(Bestandsnaam));
  EXPECT_EQ(std::filesystem::read_symlink(Bestandsnaam).string(), elders);
  std::ifstream in(elders, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "van elders");
  for (const char* map : {"uit", "elders"})
    for (const auto& e : std::filesystem::directory_iterator(dir.file(map)))
      EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary file was left: " << e.path();
}

TEST_F(PdfUitvoerTest, UnusableFolderAndMissingName) {
  { std::ofstream(dir.file("bestand")) << "geen map"; }
  Bestandsnaam = dir.file("bestand/sub/document.pdf");
  EXPECT_FALSE(AfdrukTaak([](int) { PrintRegel("x"); }));
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  // the storage-area check's own message, naming the folder
  EXPECT_NE(berichten.service.calls()[0].text.find("bestand/sub"), std::string::npos)
      << berichten.service.calls()[0].text;
  EXPECT_FALSE(std::filesystem::exists(Bestandsnaam));

  berichten.service.clear();
  Bestandsnaam = "  ";
  EXPECT_FALSE(AfdrukTaak([](int) { PrintRegel("x"); }));
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text, "filenaam niet opgegeven");
}

// The texts area a colleague made in the office folder (2775, the office's
// group): the user's PDF is made there, in a new folder of the office's,
// without a word, and is the office's too (its group may read and write
// it, no one else).
TEST_F(PdfUitvoerTest, APdfIsMadeInTheTextsAreaAColleagueMade) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can set the scene for the ordinary user: " << WhyNoRootPowers();
  namespace k = koppelingen;
  k::Scene s(02775);
  const std::filesystem::path gebied = s.kantoor / "Teksten";
  k::Map(gebied, k::kCollega, k::kKantoorGroep, 02775);
  const std::filesystem::path pdf = gebied / "2021" / "Jansen Aangiftebiljet.pdf";
  const TKindUitkomst kind = InKind(
      [&] {
        Bestandsnaam = pdf.string();
        const bool gemaakt = AfdrukTaak([](int) {
          PrintRegel("Aangifte erfbelasting");
          PrintBuffer();
        });
        std::string uit = gemaakt ? "gemaakt\n" : "niet gemaakt\n";
        for (const auto& c : berichten.service.calls()) uit += c.text + "\n";
        return uit;
      },
      30, true);
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  EXPECT_EQ(kind.tekst, "gemaakt\n");
  struct stat st {};
  ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, k::kGebruiker);
  EXPECT_EQ(st.st_gid, k::kKantoorGroep);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  ASSERT_EQ(::stat((gebied / "2021").c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, k::kKantoorGroep);
  EXPECT_EQ(st.st_mode & 07777, 02770u);
}

TEST_F(PdfUitvoerTest, FailedJobLeavesNoFile) {
  EXPECT_FALSE(AfdrukTaak([&](int) {
    PrintRegel("eerste regel");
    PrintBuffer();
    for (int i = 1; i <= 8; ++i) VoegKopRegelToe("kop");  // the eighth ends the job
  }));
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Bestandsnaam));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("uit")), {}), 0);
}

TEST_F(PdfUitvoerTest, PdfDeviceMetrics) {
  TPdfApparaatMeter meter;
  const TPrinterGegevens g = LeesPrinterGegevens(&meter, true, StandaardFont);
  EXPECT_EQ(g.Apparaat.Xres, 600);
  EXPECT_EQ(g.Apparaat.Yres, 600);
  EXPECT_EQ(g.LinkerOffset, 240);  // 100 x 1440 div 600
  EXPECT_EQ(g.BovenOffset, 240);
  // A4 is 595 x 842 points: 4958 x 7016 dots at 600 dpi, less twice the
  // offsets.
  EXPECT_NEAR(g.Apparaat.PaginaWijdte, 4758, 1);
  EXPECT_NEAR(g.Apparaat.PaginaHoogte, 6816, 1);
  // Arial 10 pt at 600 dpi: a digit is 0.556 em = 46.3 dots.
  EXPECT_NEAR(static_cast<double>(g.PrinterKarWijdte), 46.3, 1.0);
  EXPECT_TRUE(berichten.service.calls().empty());
}

// The file names persons and their citizen service numbers: written like
// the return file, under umask 022 as a desktop session has it; the folder
// the job makes for it is private too. A link at its name is not followed
// (see the table below).
TEST_F(PdfUitvoerTest, TheFileIsPrivateAndASharedOneKeepsItsMode) {
  using uitvoertest::Begin;
  uitvoertest::LinkEnModus(
      [](const TempDir& map) {
        return uitvoertest::Plek{map.file("nieuw/uitvoer/aangifte.pdf"), map.file("echt.pdf")};
      },
      [this](const std::string& naam) {
        Bestandsnaam = naam;
        berichten.service.answer(platform::mrYes);
        return AfdrukTaak([](int) {
          PrintRegel("Burgerservicenummer 123456782");
          PrintBuffer();
        });
      },
      [](const std::string& bestand) {
        QPdfDocument doc;
        if (doc.load(QString::fromStdString(bestand)) != QPdfDocument::Error::None) {
          ADD_FAILURE() << "no PDF: " << bestand;
          return std::string();
        }
        return doc.getAllText(0).text().toStdString();
      },
      // The folders the job makes for a new file are private too.
      [](const uitvoertest::Geval& g, const TempDir& map, const uitvoertest::Plek&) {
        if (g.begin != Begin::Geen) return;
        for (const std::string& m : {map.file("nieuw/uitvoer"), map.file("nieuw")}) {
          struct stat st {};
          ASSERT_EQ(::stat(m.c_str(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, 0700u) << m;
        }
      },
      false);
}

// The PDF's name lies in the texts storage area, which an office may share:
// only nothing or a file of the user's own is replaced. Anything else is
// named before a page is drawn, without a question a "Ja" could answer,
// and left as it is.
TEST_F(PdfUitvoerTest, OnlyNothingOrAFileOfTheUsersOwnIsReplaced) {
  const std::filesystem::path map = dir.file("teksten");
  const std::filesystem::path naam = map / "Jansen Aangiftebiljet.pdf";
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    MaakMapVoorAnderen(map);
    const TIngangOpstelling ingang(naam, dir.file("buiten"), geval.soort);
    if (ingang.Overslaan(overgeslagen, geval.waarom)) continue;
    Bestandsnaam = naam.string();
    berichten.service.clear();
    berichten.service.answer(platform::mrYes);
    bool getekend = false;
    const bool gemaakt = AfdrukTaak([&](int) {
      getekend = true;
      PrintRegel("Burgerservicenummer 123456782");
      PrintBuffer();
    });
    ingang.ControleerOngemoeid();
    const auto calls = berichten.service.calls();
    if (IsVreemd(geval.soort)) {
      ingang.ControleerZelfdeIngang();
      EXPECT_FALSE(gemaakt);
      EXPECT_FALSE(getekend);
      ASSERT_EQ(calls.size(), 1u);
      // The box names the file once; the reason says what lies there.
      // A link, in the folder others may write in, in the words of the
      // program's one rule for links.
      const std::string reden = IsKoppeling(geval.soort) ? "Deze koppeling (symbolische link) (eigenaar: "
                                                         : "Onder deze naam staat ";
      EXPECT_EQ(calls[0].text.rfind("Bestand niet aangemaakt: \r\n" + naam.string() + "\r\n" + reden, 0), 0u)
          << calls[0].text;
      EXPECT_EQ(KeerGenoemd(calls[0].text, naam.string()), 1u) << calls[0].text;
    } else {
      EXPECT_TRUE(gemaakt);
      QPdfDocument doc;
      ASSERT_EQ(doc.load(QString::fromStdString(naam.string())), QPdfDocument::Error::None);
      EXPECT_NE(doc.getAllText(0).text().toStdString().find("123456782"), std::string::npos);
      // Only the user's own file is asked about.
      ASSERT_EQ(calls.size(), geval.soort == TIngangSoort::Rommel ? 1u : 0u);
      for (const auto& c : calls) EXPECT_EQ(c.text.rfind("Het Pdf-bestand is al aanwezig", 0), 0u) << c.text;
    }
  }
}

}  // namespace
