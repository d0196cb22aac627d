// The print-settings dialog: hidden groups, the currency question, the
// storage area and reading another settings file.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "dialogen_fixture.h"
#include "foundation/inifiles.h"
#include "foundation/texts.h"
#include "print/dialogs/dialooggrid.h"
#include "print/dialogs/prins.h"
#include "print/output/afdruklaag.h"
#include "print/output/qt/printerkeuze.h"
#include "ui/controls/varlist.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/keergenoemd.h"
#include "tests/support/test_accounts.h"

namespace fs = std::filesystem;

namespace {

// A file's bytes; '' where there is none.
std::string Inhoud(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PrInsTest : public DialoogTest {
 protected:
  void SetUp() override {
    DialoogTest::SetUp();
    fs::create_directories(dir.file("instellingen"));
    PrinterInstellingen.HetFont = "Arial";
  }
  std::unique_ptr<TfrmPrIns> Open() {
    std::unique_ptr<TfrmPrIns> d(MaakForm<TfrmPrIns>(nullptr));
    berichten.service.clear();
    return d;
  }
  void Schrijf(const std::string& pad, const std::string& inhoud) {
    fs::create_directories(fs::path(pad).parent_path());
    std::ofstream(pad) << inhoud;
  }
};

TEST_F(PrInsTest, OfficeNameAndHeaderTextGroupsHidden) {
  WisAfdrukRunVlaggen();
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), "Afdrukinstellingen");
  EXPECT_TRUE(d->Groep(TInstellingGroep::KantoorNaam)->isHidden());
  EXPECT_TRUE(d->Groep(TInstellingGroep::KopTeksten)->isHidden());
  for (TInstellingGroep g : {TInstellingGroep::Lettertype, TInstellingGroep::Valuta,
                             TInstellingGroep::LinkerMarge, TInstellingGroep::PaginaKop})
    EXPECT_FALSE(d->Groep(g)->isHidden());
  // Closing with a setting changed writes the file without the hidden
  // groups' keys.
  Toon(d.get());
  Typ(d->kgLinkerM, 0, "3", Qt::Key_Return);
  QTest::mouseClick(d->bbClose, Qt::LeftButton);
  std::ifstream in(PrinterMap + PrinterBestandsnaam);
  const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(inhoud.find("LinkerM="), std::string::npos);
  EXPECT_EQ(inhoud.find("KantNaamErboven"), std::string::npos);
  EXPECT_EQ(inhoud.find("RKopIB"), std::string::npos);
}

TEST_F(PrInsTest, ChangesApplyToTheLayerAtOnce) {
  auto d = Open();
  Toon(d.get());
  Typ(d->kgLinkerM, 0, "12", Qt::Key_Return);
  EXPECT_EQ(PrinterInstellingen.LinkerM, 12);
  EXPECT_EQ(Kantlijn, std::string(12, ' '));
  d->findChild<QAbstractButton*>("ergRaster_3")->click();
  EXPECT_EQ(PrinterInstellingen.RasterZ, 3);
  EXPECT_EQ(GrijsNiveau, 192);
  EXPECT_EQ(d->LKopOpslaggebied->text(), "Bestand afdrukinstellingen (Boedix2021.prs)");
}

TEST_F(PrInsTest, CurrencySignAsksAboutTheScreens) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    int knop;
    bool eenvoudigVooraf;
    int antwoord;
    std::vector<bool> gezet;
    const char* vraag;  // '' : no question
  };
  const Geval gevallen[] = {
      {"Letter, option off, Ja", 1, false, platform::mrYes, {true},
       "Ook voor de schermweergave en aanbiedingsbrieven \r\nhet gekozen valutateken gebruiken?"},
      {"Symbool, option off, Nee", 2, false, platform::mrNo, {}, "Ook voor de schermweergave"},
      {"Letter, option on: no question", 1, true, platform::mrYes, {}, ""},
      {"Niet, option on, Ja", 0, true, platform::mrYes, {false},
       "Ook voor de schermweergave en aanbiedingsbrieven \r\ngeen valutateken meer gebruiken?"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    PrinterInstellingen.ValSymAfdruk = g.knop == 0 ? 2 : 0;
    WinPrinterSchrijf(termijn);
    auto d = Open();
    omgeving.eenvoudig = g.eenvoudigVooraf;
    omgeving.eenvoudigGezet.clear();
    berichten.service.answer(g.antwoord);
    d->findChild<QAbstractButton*>(QString("ergValuta_%1").arg(g.knop))->click();
    EXPECT_EQ(PrinterInstellingen.ValSymAfdruk, g.knop);
    EXPECT_EQ(omgeving.eenvoudigGezet, g.gezet);
    const auto b = Berichten();
    if (std::string(g.vraag).empty()) {
      EXPECT_TRUE(b.empty());
    } else {
      ASSERT_EQ(b.size(), 1u);
      EXPECT_EQ(b[0].rfind(g.vraag, 0), 0u) << b[0];
    }
  }
}

// "Opslaggebied wijzigen...": nothing is written while a question is
// open, nor when the folder question or the choice about the file there is
// cancelled, the user's setting of the area included (it names the new
// area only once the last question is answered); once another area is taken,
// what was set goes to the old area's file first, only the keys set since
// the read (a colleague's key there stays), and then the choice is made:
// the new area's file read, or written with every key, or (none there)
// written with every key when the dialog ends.
TEST_F(PrInsTest, TheStorageAreaButtonWritesOnlyAfterAChoiceAndOnlyWhatWasSet) {
  const std::string oud = PrinterMap;
  const std::string oudBestand = oud + "Boedix2021.prs";
  const std::string nieuw = dir.file("gedeeld") + "/";
  const std::string nieuwBestand = nieuw + "Boedix2021.prs";
  const std::string oudeInhoud = "[Printer]\r\nRasterZ=3\r\n";  // a colleague's, no other key
  const std::string nieuweInhoud = "[Printer]\r\nBovenM=7\r\n";
  struct Geval {
    const char* waarom;
    bool typen;           // LinkerM 12 typed before the button
    std::string map;      // the folder chosen ('' cancelled, "oud": the same)
    bool bestandDaar;     // the new area holds a settings file
    int keuze;            // -1 Annuleren, 0 open, 1 overwrite
    bool oudGeschreven;   // the old file got LinkerM at the choice
    std::string nieuwNa;  // the new file after the click: "" none, "=" as it was, "alle" every key
    std::string mapNa;    // PrinterMap after the click
    std::string nieuwBijEinde;  // the new file after the dialog ends
  };
  const Geval gevallen[] = {
      {"the folder question cancelled", true, "", false, -1, false, "", oud, ""},
      {"the same folder chosen", true, "oud", false, -1, false, "", oud, ""},
      {"a folder holding a file, Annuleren", true, nieuw, true, -1, false, "=", oud, "="},
      {"a folder holding a file, opened", true, nieuw, true, 0, true, "=", nieuw, "="},
      {"a folder holding a file, overwritten", true, nieuw, true, 1, true, "alle", nieuw, "alle"},
      {"a folder without a file", true, nieuw, false, -1, true, "", nieuw, "alle"},
      {"a folder holding a file, opened, nothing set", false, nieuw, true, 0, false, "=", nieuw, "="},
      {"a folder without a file, nothing set", false, nieuw, false, -1, false, "", nieuw, "alle"},
  };
  const auto sleutels = [](const std::string& pad) {
    std::vector<std::string> uit;
    TIniFile(pad).ReadSection("Printer", uit);
    return uit.size();
  };
  const auto nieuwStaat = [&]() -> std::string {
    if (!fs::exists(nieuwBestand)) return "";
    const std::string inhoud = Inhoud(nieuwBestand);
    if (inhoud == nieuweInhoud) return "=";
    return sleutels(nieuwBestand) == PrinterSleutels().size() ? "alle" : inhoud;
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    PrinterMap = oud;
    fs::remove_all(nieuw);
    Schrijf(oudBestand, oudeInhoud);
    if (g.bestandDaar) Schrijf(nieuwBestand, nieuweInhoud);
    omgeving.nieuweMap = g.map == "oud" ? oud : g.map;
    omgeving.keuze = g.keuze;
    omgeving.opgeslagen.clear();
    omgeving.keuzeKoppen.clear();
    std::vector<std::string> bijVragen;
    omgeving.bijVraag = [&](const char* vraag) {
      bijVragen.push_back(std::string(vraag) + ": " + Inhoud(oudBestand));
      EXPECT_TRUE(omgeving.opgeslagen.empty()) << "the user's setting changed at the question " << vraag;
    };
    auto d = Open();
    Toon(d.get());
    if (g.typen) Typ(d->kgLinkerM, 0, "12", Qt::Key_Return);
    d->bbWijzigAanmaakdirClick();
    omgeving.bijVraag = nullptr;
    // Nothing written while a question was open.
    for (const std::string& v : bijVragen) EXPECT_EQ(v.substr(v.find(": ") + 2), oudeInhoud) << v;
    EXPECT_EQ(PrinterMap, g.mapNa);
    EXPECT_EQ(omgeving.keuzeKoppen.size(), g.bestandDaar ? 1u : 0u) << "asked about a file there";
    const std::string oudNa = Inhoud(oudBestand);
    if (g.oudGeschreven) {
      TIniFile ini(oudBestand);
      EXPECT_EQ(ini.ReadInteger("Printer", "LinkerM", 0), 12);
      EXPECT_EQ(ini.ReadInteger("Printer", "RasterZ", 0), 3);
      EXPECT_EQ(sleutels(oudBestand), 2u) << oudNa;
    } else {
      EXPECT_EQ(oudNa, oudeInhoud);
    }
    EXPECT_EQ(nieuwStaat(), g.nieuwNa);
    // The user's setting: the new area once the last question is answered,
    // else untouched.
    const std::vector<std::pair<std::string, std::string>> opgeslagen =
        g.mapNa == oud ? std::vector<std::pair<std::string, std::string>>{}
                       : std::vector<std::pair<std::string, std::string>>{{"Afdrukinstellingen", nieuw}};
    EXPECT_EQ(omgeving.opgeslagen, opgeslagen);
    if (g.keuze == 0) {
      EXPECT_EQ(PrinterInstellingen.BovenM, 7);
      EXPECT_EQ(d->kgBovenM->Tekst(0), "7");
    }
    QTest::mouseClick(d->bbClose, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(nieuwStaat(), g.nieuwBijEinde);
    if (g.mapNa == oud && g.typen) {
      EXPECT_EQ(TIniFile(oudBestand).ReadInteger("Printer", "LinkerM", 0), 12) << "written as the dialog ended";
    }
    EXPECT_TRUE(Berichten().empty()) << Berichten().front();
  }
}

// A font this machine lacks, named in the office's settings file by a
// colleague whose machine has it: the open says which font is used
// instead, and the dialog uses and shows that one; the file keeps the
// colleague's font after a look and after a change of another setting, and
// gets a font only where the user chooses one (another, or the stand-in
// itself from the list). A check box's value the box cannot show as the
// file holds it (a 2 for "on") likewise stays when the controls are read
// back.
TEST_F(PrInsTest, AFontThisMachineLacksIsUsedAndShownButWrittenOnlyWhenTheUserChoosesOne) {
  const std::string naam = PrinterMap + PrinterBestandsnaam;
  const std::string ontbreekt = "Verdwenen Grotesk";
  const std::vector<std::string> fonts = BeschikbareLettertypen();
  ASSERT_GE(fonts.size(), 2u) << "a choice of fonts";
  ASSERT_EQ(std::find(fonts.begin(), fonts.end(), ontbreekt), fonts.end());
  const std::string inhoud = "[Printer]\r\nHetFont=" + ontbreekt + "\r\nNulAfdruk=2\r\nLinkerM=8\r\n";
  // The font the list goes to from the one shown, by the arrow keys.
  const auto anderFont = [](QComboBox* c) {
    c->setFocus();
    QTest::keyClick(c, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
    return c->currentText().toStdString();
  };
  struct Geval {
    const char* waarom;
    // What the user does; gives the font the user chose ('' none).
    std::function<std::string(TfrmPrIns*)> doe;
    const char* regel;  // a line the file holds after it ('' the file as it was)
  };
  std::string invulling;
  const Geval gevallen[] = {
      {"a look", [](TfrmPrIns*) { return std::string(); }, ""},
      {"Linkermarge 5 set",
       [](TfrmPrIns* d) {
         Typ(d->kgLinkerM, 0, "5", Qt::Key_Return);
         return std::string();
       },
       "LinkerM=5"},
      {"Lijnen Vet chosen (the controls read back)",
       [](TfrmPrIns* d) {
         d->findChild<QAbstractButton*>("ergLijnen_2")->click();
         return std::string();
       },
       "LijnSoort=2"},
      {"another font chosen from the list", [&](TfrmPrIns* d) { return anderFont(d->cmBxLettertype); }, ""},
      {"the stand-in chosen from the list",
       [&](TfrmPrIns* d) {
         Q_EMIT d->cmBxLettertype->activated(d->cmBxLettertype->currentIndex());
         return invulling;
       },
       ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Schrijf(naam, inhoud);
    PrinterInstellingen.HetFont = "Arial";
    berichten.service.clear();
    std::unique_ptr<TfrmPrIns> d(MaakForm<TfrmPrIns>(nullptr));
    ASSERT_FALSE(d->StartMislukt());
    // Said at the open, and used and shown from then on.
    const auto b = Berichten();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NE(b[0].find("lettertype " + ontbreekt + " is niet beschikbaar"), std::string::npos) << b[0];
    invulling = PrinterInstellingen.HetFont;
    EXPECT_NE(invulling, ontbreekt);
    EXPECT_NE(b[0].find("Als lettertype wordt gebruikt " + invulling), std::string::npos) << b[0];
    EXPECT_EQ(d->cmBxLettertype->currentText().toStdString(), invulling);
    EXPECT_EQ(StandaardFont.Naam, invulling);
    berichten.service.clear();
    Toon(d.get());
    const std::string gekozen = g.doe(d.get());
    if (!gekozen.empty()) {
      EXPECT_EQ(PrinterInstellingen.HetFont, gekozen);
    }
    QTest::mouseClick(d->bbClose, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(Berichten().empty()) << Berichten().front();
    const std::string na = Inhoud(naam);
    if (std::string(g.regel).empty() && gekozen.empty()) {
      EXPECT_EQ(na, inhoud);
      continue;
    }
    TIniFile ini(naam);
    EXPECT_EQ(ini.ReadString("Printer", "HetFont", ""), gekozen.empty() ? ontbreekt : gekozen) << na;
    EXPECT_EQ(ini.ReadInteger("Printer", "NulAfdruk", 0), 2) << na;
    if (!std::string(g.regel).empty()) {
      EXPECT_NE(na.find(g.regel), std::string::npos) << na;
    }
  }
}

// "Opslaggebied wijzigen..." to a folder holding a settings file of zeros
// (a power loss): Openen says it is no settings file, Overschrijven that it
// cannot be written, each naming it; the dialog's end writes nothing onto
// it either way (after Openen nothing was set since; after Overschrijven
// the end's write is refused again).
TEST_F(PrInsTest, ANewAreasFileOfZerosIsSaidAndNeverWrittenOnto) {
  const std::string nieuw = dir.file("gedeeld") + "/";
  const std::string bestand = nieuw + "Boedix2021.prs";
  const std::string nullen(8192, '\0');
  const std::string oud = PrinterMap;
  for (const int keuze : {0, 1}) {
    SCOPED_TRACE(keuze == 0 ? "Openen" : "Overschrijven");
    PrinterMap = oud;
    Schrijf(bestand, nullen);
    omgeving.nieuweMap = nieuw;
    omgeving.keuze = keuze;
    auto d = Open();
    Toon(d.get());
    Typ(d->kgLinkerM, 0, "12", Qt::Key_Return);
    d->bbWijzigAanmaakdirClick();
    EXPECT_EQ(PrinterMap, nieuw);
    const auto b = Berichten();
    ASSERT_EQ(b.size(), 1u) << ::testing::PrintToString(b);
    EXPECT_EQ(b[0].rfind(keuze == 0 ? "Fout bij inlezen afdrukinstellingen:\r\n" : "Fout bij opslag afdrukinstellingen:\r\n", 0),
              0u)
        << b[0];
    EXPECT_NE(b[0].find(GeenInstellingenMelding(bestand)), std::string::npos) << b[0];
    berichten.service.clear();
    // Opened, nothing was set since: closed without a word; overwritten,
    // the end tries again and is refused (closed anyway).
    QTest::mouseClick(d->bbClose, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Berichten().size(), keuze == 0 ? 0u : 1u) << ::testing::PrintToString(Berichten());
    EXPECT_EQ(Inhoud(bestand), nullen) << "written onto";
  }
}

TEST_F(PrInsTest, NewFolderHoldingAFileAndOpen) {
  const std::string nieuw = dir.file("gedeeld") + "/";
  Schrijf(nieuw + "Boedix2021.prs", "[Printer]\r\nLinkerM=3\r\n");
  omgeving.nieuweMap = nieuw;
  omgeving.keuze = 0;
  auto d = Open();
  d->bbWijzigAanmaakdirClick();
  EXPECT_EQ(PrinterMap, nieuw);
  EXPECT_EQ(PrinterInstellingen.LinkerM, 3);
  EXPECT_EQ(d->kgLinkerM->Tekst(0), "3");
  EXPECT_EQ(d->Lopslaggebied->text().toStdString(), nieuw);
}

// "Ophalen uit ander bestand" takes that file's settings; the dialog's end
// writes, in the settings' own file, only the keys that differ from what
// was read from it (a key the office's file leaves out stays out).
TEST_F(PrInsTest, AnotherSettingsFileNeverMarksTheReturnChanged) {
  const std::string ander = dir.file("elders/ander.prs");
  Schrijf(ander, "[Printer]\r\nLinkerM=12\r\nKop1Gr=14\r\n");
  const std::string eigen = PrinterMap + PrinterBestandsnaam;
  Schrijf(eigen, "[Printer]\r\nRasterZ=2\r\n");
  omgeving.gekozenBestand = ander;
  const std::string map = PrinterMap;
  auto d = Open();
  Toon(d.get());
  d->bbOpenClick();
  EXPECT_EQ(PrinterInstellingen.LinkerM, 12);
  EXPECT_EQ(PrinterInstellingen.Kop1Gr, 14);
  EXPECT_EQ(d->kgLinkerM->Tekst(0), "12");
  EXPECT_EQ(PrinterMap, map);
  EXPECT_EQ(PrinterBestandsnaam, "Boedix2021.prs");
  EXPECT_EQ(omgeving.gewijzigdGezet, 0);
  QTest::mouseClick(d->bbClose, Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(Inhoud(eigen), "[Printer]\r\nRasterZ=2\r\nLinkerM=12\r\nKop1Gr=14\r\n");
}

TEST_F(PrInsTest, TheGridsAreTheControlsOfTheirNames) {
  auto d = Open();
  for (const char* naam : {"kgLinkerM", "kgBovenM", "kgOnderM", "kgKopjeRappIB", "kgStandaardGrootte",
                           "kgKop1Grootte", "kgKop2Grootte", "kgSubKopGrootte", "kgPaginaKopGrootte"})
    EXPECT_NE(d->findChild<TKolomGrid*>(naam), nullptr) << naam;
  EXPECT_EQ(d->kgKopjeRappIB->RijCount(), 2);
  EXPECT_EQ(d->kgKopjeRappIB->Kolom(0).MaxKars(), 40);
  EXPECT_EQ(d->GrootteGrid(TInstellingGroep::Kop1), d->findChild<TKolomGrid*>("kgKop1Grootte"));
}

// Typed into the cells by keys: each cell stores into the settings through
// its binding once it is left, and the layer and the samples follow.
TEST_F(PrInsTest, TypingIntoTheCells) {
  PrinterInstellingen.LinkerM = 8;
  PrinterInstellingen.Kop1Gr = 10;
  auto d = Open();
  Toon(d.get());
  ASSERT_GT(wtAlg32::Varlijst->Count(), 1) << "the dialog bound its cells when it was shown";

  Typ(d->GrootteGrid(TInstellingGroep::Kop1), 0, "14", Qt::Key_Tab);
  EXPECT_EQ(PrinterInstellingen.Kop1Gr, 14);
  EXPECT_EQ(d->LKop1VB->font().pointSize(), Kop1Font.Grootte);

  Typ(d->kgKopjeRappIB, 0, "Kantoor Jansen", Qt::Key_Return);
  Typ(d->kgKopjeRappIB, 1, "Jaarrekening 2021", Qt::Key_Return);
  EXPECT_EQ(PrinterInstellingen.RKopIB, "Kantoor Jansen");
  EXPECT_EQ(PrinterInstellingen.RKopVB, "Jaarrekening 2021");

  // Past the range 0..15: one warning, the value stays, back in the cell.
  berichten.service.clear();
  Typ(d->kgLinkerM, 0, "20", Qt::Key_Return);
  EXPECT_EQ(PrinterInstellingen.LinkerM, 8);
  EXPECT_EQ(Berichten().size(), 1u);
  EXPECT_TRUE(DialoogTest::HeeftFocus(d->kgLinkerM));

  // Two digits at most: a third is not taken.
  berichten.service.clear();
  Typ(d->kgLinkerM, 0, "123", Qt::Key_Return);
  EXPECT_EQ(PrinterInstellingen.LinkerM, 12);
  EXPECT_TRUE(Berichten().empty());
}

// The check boxes store into the settings through their binding; the
// layer's fonts and the samples follow at once.
TEST_F(PrInsTest, CheckBoxesStoreThroughTheirBinding) {
  PrinterInstellingen.Kop1Vet = 1;
  PrinterInstellingen.SubKopKapitaal = 0;
  auto d = Open();
  Toon(d.get());
  auto* vet = d->findChild<QAbstractButton*>("cbKop1Vet");
  ASSERT_NE(vet, nullptr);
  ASSERT_TRUE(vet->isChecked());
  // A click on the box itself (the widget is wider than its caption).
  const auto klik = [](QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    Wacht();
  };
  klik(vet);
  EXPECT_EQ(PrinterInstellingen.Kop1Vet, 0);
  EXPECT_FALSE(Kop1Font.Vet);
  EXPECT_FALSE(d->LKop1VB->font().bold());
  vet->setFocus();
  QTest::keyClick(vet, Qt::Key_J);
  Wacht();
  EXPECT_EQ(PrinterInstellingen.Kop1Vet, 1);
  EXPECT_TRUE(d->LKop1VB->font().bold());

  klik(d->findChild<QAbstractButton*>("cbSubKopKapitaal"));
  EXPECT_EQ(PrinterInstellingen.SubKopKapitaal, 1);
  EXPECT_EQ(d->LSubKopVB->text(), "\"VOORBEELD\" ");
}

// Esc while a typed value is still in its cell: the cell is finished first,
// then the dialog closes and writes the file with the value.
TEST_F(PrInsTest, EscapeFinishesTheCellBeforeTheFileIsWritten) {
  auto d = Open();
  Toon(d.get());
  Typ(d->kgBovenM, 0, "7", Qt::Key_unknown);
  QTest::keyClick(d->kgBovenM->InplaceEditor(), Qt::Key_Escape);
  Wacht();
  EXPECT_EQ(PrinterInstellingen.BovenM, 7);
  EXPECT_FALSE(d->isVisible());
  std::ifstream in(PrinterMap + PrinterBestandsnaam);
  const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(inhoud.find("BovenM=7"), std::string::npos) << inhoud;
}

// Ended by a call of its own (as a routine that ends the open dialogs may
// end it) while a typed value is still in its cell: the file is written
// with the value.
TEST_F(PrInsTest, AnEndWithoutTheCloseQueryWritesTheCellBeingTypedIn) {
  struct Einde {
    const char* naam;
    std::function<void(TfrmPrIns*)> doe;
  };
  const Einde eindes[] = {
      {"done", [](TfrmPrIns* d) { d->done(1); }},
      {"accept", [](TfrmPrIns* d) { d->accept(); }},
      {"reject", [](TfrmPrIns* d) { d->reject(); }},
  };
  int marge = 4;  // what the settings hold; the top margin takes 0 to 10
  for (const Einde& e : eindes) {
    SCOPED_TRACE(e.naam);
    auto d = Open();
    Toon(d.get());
    ++marge;
    Typ(d->kgBovenM, 0, QString::number(marge), Qt::Key_unknown);
    ASSERT_TRUE(DialoogTest::HeeftFocus(d->kgBovenM));
    e.doe(d.get());
    Wacht();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(PrinterInstellingen.BovenM, marge);
    std::ifstream in(PrinterMap + PrinterBestandsnaam);
    const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string regel = "BovenM=" + std::to_string(marge);
    const std::size_t p = inhoud.find(regel);
    ASSERT_NE(p, std::string::npos) << inhoud;
    EXPECT_TRUE(p + regel.size() == inhoud.size() || !std::isdigit(static_cast<unsigned char>(inhoud[p + regel.size()])))
        << inhoud;
  }
}

}  // namespace

namespace {

// Closing writes the print settings: a refused write keeps the dialog open
// with what was set and says why; the user may close it anyway.
TEST_F(PrInsTest, ARefusedWriteKeepsTheDialogOpen) {
  auto d = Open();
  Toon(d.get());
  Typ(d->kgLinkerM, 0, "12", Qt::Key_Return);
  // A FIFO under the settings file's name: never written through.
  const std::string naam = PrinterMap + PrinterBestandsnaam;
  fs::remove(naam);
  ASSERT_EQ(::mkfifo(naam.c_str(), 0600), 0);
  berichten.service.answer(platform::mrNo);
  QTest::mouseClick(d->bbClose, Qt::LeftButton);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(PrinterInstellingen.LinkerM, 12);
  auto b = Berichten();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].rfind("Fout bij opslag afdrukinstellingen:\r\n", 0), 0u) << b[0];
  EXPECT_NE(b[0].find(naam), std::string::npos) << b[0];
  EXPECT_NE(b[0].find("Toch sluiten zonder op te slaan?"), std::string::npos) << b[0];

  // What lay there is gone: closing writes.
  fs::remove(naam);
  berichten.service.clear();
  QTest::mouseClick(d->bbClose, Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(Berichten().empty());
  std::ifstream in(naam);
  const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(inhoud.find("LinkerM=12"), std::string::npos) << inhoud;

  // Set again, refused again and closed anyway: closed, and nothing more
  // is said. (Closed without a change, nothing is written at all.)
  auto e = Open();
  Toon(e.get());
  Typ(e->kgLinkerM, 0, "13", Qt::Key_Return);
  fs::remove(naam);
  ASSERT_EQ(::mkfifo(naam.c_str(), 0600), 0);
  berichten.service.answer(platform::mrYes);
  QTest::mouseClick(e->bbClose, Qt::LeftButton);
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(Berichten().size(), 1u);
  EXPECT_TRUE(fs::is_fifo(naam));
}

}  // namespace

namespace {

// A look changes nothing: opened and closed with every setting as shown,
// however it is closed, the dialog writes no settings file (the office
// may share it): the file keeps its bytes, inode and time, and where
// there is none, none is made. A setting changed is written.
TEST_F(PrInsTest, ALookWritesNothing) {
  const std::string naam = PrinterMap + PrinterBestandsnaam;
  const auto staat = [&] {
    struct stat st {};
    if (::lstat(naam.c_str(), &st) != 0) return std::string("geen");
    std::ifstream in(naam);
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + " " +
           std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  struct Einde {
    const char* naam;
    std::function<void(TfrmPrIns*)> doe;
  };
  const Einde eindes[] = {
      {"Sluiten", [](TfrmPrIns* d) { QTest::mouseClick(d->bbClose, Qt::LeftButton); }},
      {"Escape", [](TfrmPrIns* d) { QTest::keyClick(d, Qt::Key_Escape); }},
      {"reject", [](TfrmPrIns* d) { d->reject(); }},
  };
  for (const bool metBestand : {false, true}) {
    fs::remove(naam);
    if (metBestand) {
      // Written by a close with a setting changed.
      auto d = Open();
      Toon(d.get());
      Typ(d->kgLinkerM, 0, "9", Qt::Key_Return);
      QTest::mouseClick(d->bbClose, Qt::LeftButton);
      ASSERT_FALSE(d->isVisible());
      ASSERT_NE(staat().find("LinkerM=9"), std::string::npos) << staat();
    }
    for (const Einde& e : eindes) {
      SCOPED_TRACE(std::string(metBestand ? "a settings file, " : "no settings file, ") + e.naam);
      const std::string voor = staat();
      auto d = Open();
      Toon(d.get());
      e.doe(d.get());
      Wacht();
      EXPECT_FALSE(d->isVisible());
      EXPECT_EQ(staat(), voor);
      EXPECT_TRUE(Berichten().empty());
    }
  }
}

}  // namespace

namespace {

// A settings file that lies there but cannot be read by the user (root's
// 0600, as a restore by root leaves it; the user's own 0000; a folder in
// its place; a colleague's 0640; a link), or is no settings file (10 MB of
// NUL bytes, as a power loss can leave): opening the dialog says so in
// exactly one box naming it and why;
// what is set after it is never written over it: closing says so and the
// file stays as it was. Run as the test user in a forked child.
TEST_F(PrInsTest, AFileThatCouldNotBeReadIsSaidAtTheOpenAndNeverReplaced) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const std::string naam = PrinterMap + PrinterBestandsnaam;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
  ASSERT_EQ(::chown(PrinterMap.c_str(), testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid), 0);
  struct Geval {
    const char* waarom;
    std::function<void()> maak;
    const char* reden;  // what the box at the open says after the file's name
  };
  const auto bestand = [&](uid_t eigenaar, mode_t modus) {
    return [&, eigenaar, modus] {
      Schrijf(naam, "[Printer]\r\nLinkerM=3\r\n");
      ASSERT_EQ(::chown(naam.c_str(), eigenaar, eigenaar == 0 ? 0 : testaccounts::kGebruiker.gid), 0);
      ASSERT_EQ(::chmod(naam.c_str(), modus), 0);
    };
  };
  const Geval gevallen[] = {
      {"root's file, 0600", bestand(0, 0600), "kan niet worden gelezen"},
      {"the user's own file, 0000", bestand(testaccounts::kGebruiker.uid, 0000), "kan niet worden gelezen"},
      {"a folder in its place", [&] { fs::create_directory(naam); }, "staat een map"},
      {"a colleague's file, 0640",
       [&] {
         Schrijf(naam, "[Printer]\r\nLinkerM=3\r\n");
         ASSERT_EQ(::chown(naam.c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.gid), 0);
         ASSERT_EQ(::chmod(naam.c_str(), 0640), 0);
       },
       "kan niet worden gelezen"},
      {"a link to a settings file elsewhere",
       [&] {
         const std::string doel = dir.file("elders.prs");
         Schrijf(doel, "[Printer]\r\nLinkerM=3\r\n");
         ASSERT_EQ(::chmod(doel.c_str(), 0644), 0);
         fs::create_symlink(doel, naam);
         ASSERT_EQ(::lchown(naam.c_str(), testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid), 0);
       },
       "koppeling"},
      {"10 MB of NUL bytes, the user's own",
       [&] {
         Schrijf(naam, std::string(10u << 20, '\0'));
         ASSERT_EQ(::chown(naam.c_str(), testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid), 0);
         ASSERT_EQ(::chmod(naam.c_str(), 0600), 0);
       },
       "is geen instellingenbestand: het bevat nultekens"},
  };
  const auto staat = [&] {
    struct stat st {};
    if (::lstat(naam.c_str(), &st) != 0) return std::string("geen");
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " " +
           std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + " " + (S_ISREG(st.st_mode) ? Inhoud(naam) : std::string("geen bestand"));
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(naam);
    g.maak();
    const std::string voor = staat();
    const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [&] {
      PrinterInstellingen.LinkerM = 9;  // the value the run had
      berichten.service.clear();
      std::unique_ptr<TfrmPrIns> d(MaakForm<TfrmPrIns>(nullptr));
      std::string uit = "bij openen:";
      for (const std::string& b : Berichten()) uit += "\n" + b;
      berichten.service.clear();
      Toon(d.get());
      Typ(d->kgLinkerM, 0, "12", Qt::Key_Return);
      berichten.service.answer(platform::mrNo);
      QTest::mouseClick(d->bbClose, Qt::LeftButton);
      uit += std::string("\n") + (d->isVisible() ? "open" : "gesloten");
      berichten.service.answer(platform::mrYes);
      QTest::mouseClick(d->bbClose, Qt::LeftButton);
      uit += std::string("\n") + (d->isVisible() ? "open" : "gesloten") + "\nbij sluiten:";
      for (const std::string& b : Berichten()) uit += "\n" + b;
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    const std::string open = "bij openen:\nFout bij inlezen afdrukinstellingen:\r\n";
    ASSERT_EQ(kind.tekst.rfind(open, 0), 0u) << kind.tekst;
    const std::size_t sluiten = kind.tekst.find("\nopen\ngesloten\nbij sluiten:\n");
    ASSERT_NE(sluiten, std::string::npos) << "one box at the open, kept open once, then closed: " << kind.tekst;
    const std::string bijOpenen = kind.tekst.substr(open.size(), sluiten - open.size());
    EXPECT_NE(bijOpenen.find(naam), std::string::npos) << bijOpenen;
    EXPECT_NE(bijOpenen.find(g.reden), std::string::npos) << bijOpenen;
    EXPECT_EQ(KeerGenoemd(bijOpenen, "Fout bij"), 0u) << "one box at the open: " << bijOpenen;
    const std::string weigering = "Fout bij opslag afdrukinstellingen:\r\nHet bestand " + naam +
                                  " kon niet worden gelezen toen dit venster werd geopend; het wordt niet vervangen "
                                  "door wat het venster toont.\r\n\r\nHet venster blijft open";
    EXPECT_EQ(KeerGenoemd(kind.tekst.substr(sluiten), weigering), 2u) << kind.tekst;
    EXPECT_EQ(staat(), voor);
  }
}

}  // namespace
