// The two CSV import wizards, driven through their buttons with a scripted
// file dialog, scripted boxes and a recorder for the warnings list.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <deque>
#include <fstream>
#include <memory>

#include "platform/messages.h"
#include "platform/systemerrors.h"
#include "returndata/records/rubrics.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/collegamap.h"
#include "tests/support/ingangen.h"
#include "tests/support/tempdir.h"
#include "tests/ui/screens/tools/csvimport_support.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/tools/gui/csvbezitdlg.h"
#include "ui/screens/tools/gui/csvimportdialogen.h"
#include "ui/screens/tools/gui/csvpersonaliadlg.h"
#include "ui/screens/tools/gui/opmerkdlg.h"

namespace {

namespace V = returndata::TVerkrijgerRec;
namespace S = returndata::TSpecRegelRec;
using platform::mrCancel;
using platform::mrOk;

// Stands in for the file dialog. Each question takes the next path from the front of the queue; an
// empty queue acts as a user who cancels, and the caller's path is then left as it was.
class Bestanden : public ZylForms::IBestandsDialoog {
 public:
  std::deque<std::string> antwoorden;
  bool Kies(const ZylForms::TBestandsDialoogVraag& v, std::string& gekozen) override {
    // Stored before the queue is looked at, so a cancelled question can be examined too.
    vraag = v;
    if (antwoorden.empty()) return false;
    gekozen = antwoorden.front();
    antwoorden.pop_front();
    return true;
  }
  ZylForms::TBestandsDialoogVraag vraag;
};

// The world of one wizard: boxes, file dialog, warnings lists, a file.
class CsvWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    ZylForms::ZetBestandsDialoog(&bestanden);
    // The callback holds this fixture's address, as the file dialog hook holds that of a member.
    // Both are global and must be taken away in TearDown, before the fixture is destroyed.
    ZetOpmerkingenToner([this](const std::vector<std::string>& r) { lijsten.push_back(r); });
    rd = &csvtest::LegeAangifte();
  }
  void TearDown() override {
    ZylForms::ZetBestandsDialoog(nullptr);
    ZetOpmerkingenToner({});
  }
  std::string Bestand(const std::string& inhoud) {
    const std::string pad = tmp.file("import.csv");
    // Binary mode keeps zero bytes and line ends exactly as given. The temporary stream is closed
    // at the end of this statement, so the file is complete when its path is returned. A second
    // call in the same test overwrites the file.
    std::ofstream(pad, std::ios::binary) << inhoud;
    return pad;
  }
  // Builds a wizard and has it read a file with this content. The path must be queued before the
  // click, because the click asks for a file at once. The caller owns the wizard, which is not run
  // modally.
  template <class D>
  std::unique_ptr<D> Open(const std::string& inhoud) {
    auto d = std::make_unique<D>(nullptr);
    d->Bouw();
    bestanden.antwoorden.push_back(Bestand(inhoud));
    d->sbInlezenClick();
    return d;
  }
  // Collects the texts of all boxes recorded since the test began, oldest first.
  std::vector<std::string> Teksten() const {
    std::vector<std::string> t;
    for (const auto& c : boxen.service.calls()) t.push_back(c.text);
    return t;
  }
  // Looks for part of a text in any box so far. It tells that a box was shown, not when or how
  // often, so an earlier box with the same text also counts.
  bool Gemeld(const std::string& tekst) const {
    for (const auto& t : Teksten())
      if (t.find(tekst) != std::string::npos) return true;
    return false;
  }

  TempDir tmp;
  platform::ScopedRecordingMessages boxen;
  Bestanden bestanden;
  // One entry for each time the warnings list was shown, so the size counts the showings and
  // back() is the latest.
  std::vector<std::vector<std::string>> lijsten;
  returndata::ReturnData* rd = nullptr;
};

// Two good rows, with one column the personal data import does not know ("naam") and without its
// "bsn_rsin" column, which gives two warnings on reading.
const char* const kTwee =
    "relatie;achternaam;voorletters;naam\n"
    "kind;Jansen;A.;x\n"
    "kind;Smit;C.;y\n";

TEST_F(CsvWizard, PersonalDataPageFlowAndImport) {
  auto d = Open<TCSVParser_Personalia_Dlg>(kTwee);
  EXPECT_EQ(bestanden.vraag.FilterNaam, "Import bestand (*.csv *.txt)");
  EXPECT_TRUE(bestanden.vraag.BestandMoetBestaan);
  // Read at once: separator, preview, the warnings of the columns.
  EXPECT_EQ(d->Scheidingsteken(), ';');
  EXPECT_TRUE(d->findChild<QRadioButton*>("Radiopuntkomma")->isChecked());
  EXPECT_TRUE(d->findChild<QWidget*>("pScheidingtekens")->isEnabled());
  EXPECT_EQ(d->Voorbeeld().rijen.size(), 2u);
  EXPECT_EQ(d->StatusTekst(0), "2 records gelezen");
  ASSERT_EQ(lijsten.size(), 1u);
  EXPECT_EQ(lijsten[0].size(), 2u);  // "naam" dropped, "bsn_rsin" missing
  auto* volgende = d->findChild<QPushButton*>("bVolgende");
  auto* vorige = d->findChild<QPushButton*>("bVorige");
  EXPECT_TRUE(volgende->isEnabled());
  EXPECT_FALSE(vorige->isEnabled());
  auto* lijst = d->findChild<QTableView*>("ListView1");
  EXPECT_EQ(lijst->model()->columnCount(), 4);  // "x", relatie, achternaam, voorletters
  EXPECT_EQ(lijst->model()->headerData(0, Qt::Horizontal).toString(), "x");

  volgende->click();
  EXPECT_EQ(d->Pagina(), 1);
  // Personal data has two pages, so the button already finishes on the second; the estate wizard
  // below needs one page more.
  EXPECT_EQ(volgende->text(), "Voltooien");
  EXPECT_TRUE(vorige->isEnabled());
  vorige->click();
  EXPECT_EQ(d->Pagina(), 0);
  EXPECT_EQ(volgende->text(), "Volgende");
  EXPECT_EQ(d->Voorbeeld().rijen.size(), 2u);  // read once, unchanged
  volgende->click();

  // "Voltooien": checked, asked, written; the wizard closes.
  volgende->click();
  EXPECT_TRUE(d->Geimporteerd());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_TRUE(Gemeld("Importeren van gegevens (2 regels). Doorgaan?"));
  EXPECT_TRUE(Gemeld("Importeren van Personalia-gegevens uit CSV voltooid"));
  // Initials and surname come from separate columns and are joined into one name.
  EXPECT_EQ(rd->Verkrijger(0, 1).get(V::Naam), "A. Jansen");
  EXPECT_EQ(rd->Verkrijger(0, 2).get(V::Naam), "C. Smit");
}

TEST_F(CsvWizard, RemovingMarkedRowsThenImporting) {
  auto d = Open<TCSVParser_Personalia_Dlg>("relatie;achternaam\nkind;A\noom;B\nkind;C\n");
  d->findChild<QPushButton*>("bVolgende")->click();
  d->sbValiderenClick();
  ASSERT_EQ(lijsten.size(), 2u);  // after reading: "Kolom bsn_rsin is niet gevonden"
  EXPECT_EQ(lijsten[1].back(), "Regel 3: Relatie oom onbekend");
  auto* lijst = d->findChild<QTableView*>("ListView1");
  // Validation has ticked the faulty row itself: the mark column shows "x" and reports the checked
  // state.
  EXPECT_EQ(lijst->model()->data(lijst->model()->index(1, 0)).toString(), "x");
  EXPECT_EQ(lijst->model()->data(lijst->model()->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
  // The user ticks row 3 too, then removes both.
  lijst->model()->setData(lijst->model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
  d->sbVerwijderenClick();
  EXPECT_TRUE(Gemeld("Verwijderen van 2 geselecteerde regels?"));
  ASSERT_EQ(d->Voorbeeld().rijen.size(), 1u);
  EXPECT_EQ(d->StatusTekst(0), "1 record gelezen");
  // The ticked rows are gone, so a second removal has nothing to work on and only says so.
  d->sbVerwijderenClick();
  EXPECT_TRUE(Gemeld("Geen geselecteerde regel gevonden"));
  d->sbValiderenClick();
  EXPECT_TRUE(Gemeld("Personalia-gegevens zijn klaar om te importeren"));
  d->sbImportClick();
  EXPECT_TRUE(d->Geimporteerd());
  EXPECT_EQ(rd->Verkrijger(0, 1).get(V::Naam), "A");
  // "C" was a valid row, but the user removed it, so it must not reach the return.
  EXPECT_EQ(rd->Verkrijger(0, 2).get(V::Naam), "");
}

TEST_F(CsvWizard, CancelWritesNothing) {
  // A picture of the return before the import, compared after the refusal and again after closing
  // the wizard.
  const auto voor = csvtest::Beeld(*rd);
  auto d = Open<TCSVParser_Personalia_Dlg>(kTwee);
  auto* volgende = d->findChild<QPushButton*>("bVolgende");
  volgende->click();
  // Set just before the click that brings up the question: a scripted answer serves one box only.
  boxen.service.answer(mrCancel);  // "Importeren van gegevens (2 regels). Doorgaan?"
  volgende->click();
  EXPECT_FALSE(d->Geimporteerd());
  EXPECT_TRUE(csvtest::Beeld(*rd) == voor);
  d->findChild<QPushButton*>("BitBtn1")->click();
  EXPECT_EQ(d->result(), QDialog::Rejected);
  EXPECT_FALSE(d->Geimporteerd());
  EXPECT_TRUE(csvtest::Beeld(*rd) == voor);
}

TEST_F(CsvWizard, RefusedFileLeavesTheTextEmpty) {
  // The length is given because the text contains zero bytes; without it the string would end
  // after the "r". FF FE is the byte order mark of little-endian UTF-16.
  auto d = Open<TCSVParser_Personalia_Dlg>(std::string("\xFF\xFEr\0;\0", 6));
  EXPECT_TRUE(Gemeld("is in UTF-16 opgeslagen"));
  EXPECT_TRUE(d->findChild<QPlainTextEdit*>("Memo1")->toPlainText().isEmpty());
  // With nothing read there is no way on to the next page.
  EXPECT_FALSE(d->findChild<QPushButton*>("bVolgende")->isEnabled());
}

TEST_F(CsvWizard, EditingTheTextReadsItAgain) {
  auto d = Open<TCSVParser_Personalia_Dlg>(kTwee);
  auto* memo = d->findChild<QPlainTextEdit*>("Memo1");
  memo->setPlainText("relatie,achternaam\nkind,Jansen\n");
  // A change in the text makes the earlier reading out of date; "Volgende" then reads again. One
  // row instead of two shows that the preview comes from the new text.
  EXPECT_FALSE(d->Ingelezen());
  // The semicolon was found in the first text and does not fit the new one, so the comma is chosen
  // by hand.
  d->findChild<QRadioButton*>("radioKomma")->click();
  EXPECT_EQ(d->Scheidingsteken(), ',');
  d->findChild<QPushButton*>("bVolgende")->click();
  EXPECT_EQ(d->Pagina(), 1);
  EXPECT_EQ(d->Voorbeeld().rijen.size(), 1u);
}

TEST_F(CsvWizard, EstatePageFlowOverwriteAndList) {
  rd->SpecificatieRegels.regel(1).set(S::InGebruik, 1);
  rd->SpecificatieRegels.regel(1).set(S::Rubriekcode, "340.00");
  rd->SpecificatieRegels.regel(1).set(S::Omschrijving, "oud");
  // The count is one more than the rows in use: 2 for this single row, 1 for an empty return, and
  // 200 after 199 imported rows.
  rd->AantalSpecificatieregels = 2;
  auto d = Open<TCSVParser_Bezit_Dlg>("rubriek;omschrijving;waarde\n340.00;NL01;1500\n300.00;Huis;1\n");
  auto* volgende = d->findChild<QPushButton*>("bVolgende");
  volgende->click();
  EXPECT_EQ(d->Pagina(), 1);
  EXPECT_EQ(volgende->text(), "Volgende");
  volgende->click();
  EXPECT_EQ(d->Pagina(), 2);
  EXPECT_EQ(volgende->text(), "Voltooien");
  d->ZetOverschrijven(true);
  volgende->click();
  // The question counts both rows of the file but names only 340.00 as the rubric to be emptied,
  // since the row of 300.00 is not imported.
  EXPECT_TRUE(Gemeld("Importeren van gegevens (2 regels) via \"Overschrijven gegevens (alle ingevulde gegevens gaan "
                     "verloren)\". De bestaande regels van rubriek 340.00 worden eerst verwijderd. Doorgaan?"));
  EXPECT_TRUE(d->Geimporteerd());
  EXPECT_EQ(rd->AantalSpecificatieregels, 2);
  // The old row 1 made room for the imported one; had the row been added instead, "oud" would
  // still stand here.
  EXPECT_EQ(rd->SpecificatieRegels.regel(1).get(S::Omschrijving), "NL01");
  ASSERT_FALSE(lijsten.empty());
  EXPECT_EQ(lijsten.back().size(), 2u);  // 340.00 imported, 300.00 not
  EXPECT_TRUE(Gemeld("Importeren van Bezit-gegevens uit CSV voltooid"));
}

TEST_F(CsvWizard, EstateOver199RowsAsksFirst) {
  std::string t = "rubriek;omschrijving\n";
  for (int i = 0; i < 250; ++i) t += "340.00;r" + std::to_string(i) + "\n";
  auto d = Open<TCSVParser_Bezit_Dlg>(t);
  auto* volgende = d->findChild<QPushButton*>("bVolgende");
  // Two clicks lead to the last page; the third starts the import and so brings up the question.
  volgende->click();
  volgende->click();
  boxen.service.answer(mrCancel);
  volgende->click();
  EXPECT_TRUE(Gemeld("Omdat het maximum aantal regels 199 is, kunnen slechts 199 van de 250 regels worden ingelezen. "
                     "Doorgaan?"));
  EXPECT_FALSE(d->Geimporteerd());
  // Still the count of an empty return: the refusal came before anything was written.
  EXPECT_EQ(rd->AantalSpecificatieregels, 1);
  // The refusal left the wizard open on its last page. The scripted cancel is used up, so this
  // time the question is accepted.
  volgende->click();
  EXPECT_TRUE(d->Geimporteerd());
  EXPECT_EQ(rd->AantalSpecificatieregels, 200);
}

TEST_F(CsvWizard, RegisteredByClassName) {
  std::map<std::string, TZylHoofdForm::DialoogMaker> tabel;
  // The registration hands each name with its maker to this callback, so the table holds just what
  // was registered.
  RegistreerCsvImport([&](const std::string& naam, TZylHoofdForm::DialoogMaker m) { tabel[naam] = m; });
  for (const char* naam : {"TCSVParser_Personalia_Dlg", "TCSVParser_Bezit_Dlg"}) {
    SCOPED_TRACE(naam);
    ASSERT_TRUE(tabel.count(naam));
    // Made without a parent, so no Qt parent deletes the dialog and the unique_ptr may own it.
    std::unique_ptr<TZylDlgForm> d(tabel[naam](nullptr));
    EXPECT_EQ(d->objectName().toStdString(), naam);
    // The import interface is reached from the dialog base by a cast at run time, which gives null
    // if the class does not implement it.
    EXPECT_NE(dynamic_cast<ErfDialogen::IErfImport*>(d.get()), nullptr);
  }
}

TEST(OpmerkDlg, ShowsTheLinesReadOnly) {
  TOpmerkDlg d(nullptr);
  // The byte EF is "ï" in Latin-1, while the expected text below is UTF-8. The dialog must convert
  // it, turn CR LF into single line ends and drop the last one.
  d.VoegToe({"Er zijn 1 fouten gevonden", "", "Kolom naam wordt niet ge\xEFmporteerd\r\n\r\nTip\r\n"});
  EXPECT_EQ(d.windowTitle(), "Waarschuwingen");
  EXPECT_TRUE(d.Memo()->isReadOnly());
  EXPECT_EQ(d.Memo()->toPlainText(), QString::fromUtf8("Er zijn 1 fouten gevonden\n\nKolom naam wordt niet geïmporteerd\n\nTip"));
}

// A CSV file chosen through the user's own link into a colleague's folder
// that the colleague then closed to the user: the box names that folder,
// its owner and whom to ask; a file the user may not read names its owner
// and rights; one that is gone since it was chosen says so. Nothing is
// read. As the ordinary user (bxlid1), in a forked child.
TEST_F(CsvWizard, AFileThatCannotBeReadIsNamedWithWhoseItIs) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  openForOtherUsers(dir.path());
  const collegamap::TScene s =
      collegamap::Maak(std::filesystem::canonical(dir.path()), collegamap::Weg::Koppeling, {"import.csv"});
  if (!s.overslaan.empty()) GTEST_SKIP() << s.overslaan;
  // Closed only after the scene with its link and file has been made, so the path was good when it
  // was chosen.
  s.Sluit(collegamap::Dicht::AclWeg);
  const std::string geheim = (s.werk / "geheim.csv").string();
  std::ofstream(geheim, std::ios::binary) << kTwee;
  // 0200 leaves the owner only the right to write. Root reads regardless of these bits, so the
  // refusal shows only when the child runs as the ordinary user.
  ASSERT_EQ(::chmod(geheim.c_str(), 0200), 0);
  // One way in which reading fails: a name for the trace, the path to choose, and the full text of
  // the box expected.
  struct Geval {
    const char* waarom;
    std::string pad;
    std::string box;
  };
  const Geval gevallen[] = {
      {"behind the closed folder", s.gebruikt + "/import.csv",
       "Het bestand " + s.gebruikt + "/import.csv kan niet worden bereikt: " +
           s.MapWeigert(collegamap::Dicht::AclWeg)},
      {"no right to read", geheim,
       "Het bestand " + geheim + " kan niet worden gelezen: het is van gebruiker root, groep root, rechten 0200, en "
       "deze gebruiker (" + kGewoneGebruikerNaam + ") mag het niet lezen. Vraag de eigenaar of de beheerder om "
       "leesrechten."},
      {"gone", (s.werk / "weg.csv").string(), "Het bestand weg.csv kan niet worden geopend: " +
                                                  platform::systeemFoutTekst(ENOENT)},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // Each case works on the child's own copy of the fixture, so queued paths and recorded boxes
    // do not pile up from case to case.
    const TKindUitkomst kind = InKind(
        [&] {
          auto d = std::make_unique<TCSVParser_Personalia_Dlg>(nullptr);
          d->Bouw();
          bestanden.antwoorden.push_back(g.pad);
          d->sbInlezenClick();
          // The parent cannot see the child's memory, so the row count and all box texts come back
          // as one string.
          std::string uit = "gelezen " + std::to_string(d->Voorbeeld().rijen.size()) + "\n";
          for (const auto& t : Teksten()) uit += "box: " + t + "\n";
          return uit;
        },
        60, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    // Comparing the whole output also proves that exactly one box appeared and that no row was
    // read.
    EXPECT_EQ(kind.tekst, "gelezen 0\nbox: " + g.box + "\n");
  }
}

}  // namespace
