// The estate screen offscreen: the rubric list, the line grid of a
// rubric by keys, the overview and the record pages' stepping.
#include "ui/screens/bezit/bezitscherm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <memory>
#include <set>

#include "foundation/gui/screen.h"
#include "foundation/strtypes.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/personalia.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/rubriclines.h"
#include "returndata/records/aangiftestand.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "recalc_fixtures.h"
#include "tests/ui/screens/bezit/bezithoofd.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zyllistbox.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/bezit/bezitpaginas.h"
#include "ui/screens/bezit/bezitrecords.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/controls/zylmemo.h"

namespace {

namespace L = returndata::TSpecRegelRec;
using paginawandeling::Wacht;

// Gives a rubric's 1-based number, the position GaNaarRubriek and HuidigeRubriek work with, by
// scanning the table in order: "340.00" sits at index 8 and gives 9. An unknown code gives 0,
// which is no rubric, so callers must pass a code that is in the table.
int NummerVan(const std::string& code) {
  for (std::size_t i = 0; i < returndata::RubriekTabel.size(); ++i)
    if (returndata::RubriekTabel[i].Code == code) return static_cast<int>(i) + 1;
  return 0;
}

// Works on the program's global return, line table and estate overview, so two of these must not
// be alive at once. The constructor brings the globals to a known state and opens the estate
// screen; the destructor takes the window down and clears up for the next test.
struct Omgeving {
  // Declared before the window so that it outlives it: messages shown while the window closes are
  // still recorded instead of opening a box.
  platform::ScopedRecordingMessages berichten;
  returndata::ReturnData& rd = returndata::aangifte();
  std::unique_ptr<BezitHoofd> hoofd;
  TfBezit* scherm = nullptr;
  // The optional filler runs after the wipe and before the window is made, so the screen opens on
  // its data. It is a plain function pointer: a lambda given here must not capture anything.
  explicit Omgeving(void (*vul)(returndata::ReturnData&) = nullptr) {
    // The globals outlive a test, so what an earlier one left would otherwise show up in this
    // one's lines and totals.
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    Boedeloverzicht.clear();
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
    rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, "4");
    if (vul) vul(rd);
    hoofd.reset(MaakForm<BezitHoofd>());
    hoofd->BouwZyl();
    hoofd->show();
    hoofd->activateWindow();
    (void)QTest::qWaitForWindowActive(hoofd.get());
    hoofd->StartSubForm("Bezit", "", 0);
    // Taken only after StartSubForm has opened the screen. The window keeps ownership, so the
    // pointer is dead once the window is reset.
    scherm = hoofd->Bezit();
    Wacht();
  }
  ~Omgeving() {
    // The window goes first, while the return it shows is still filled; the list of bound
    // variables and the data are emptied after it.
    hoofd.reset();
    wtAlg32::Varlijst->MaakLeeg();
    // Both flags are global too and would otherwise tell the next test that its untouched return
    // had been changed.
    GegevensGewijzigd = false;
    UpdateNodig = false;
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
  }
  void Naar(const std::string& code) {
    scherm->GaNaarRubriek(NummerVan(code));
    Wacht();
  }
  // Copies the texts of the messages recorded since the last clear(), in the order they came. The
  // result is a snapshot, so a test that wants later messages calls it again.
  std::vector<std::string> Teksten() const {
    std::vector<std::string> t;
    for (const auto& c : berichten.service.calls()) t.push_back(c.text);
    return t;
  }
  // Takes the 1-based rubric number and looks up the 0-based list row. The number must lie within
  // 1 to the list's count: outside it item() gives null, which is dereferenced here.
  std::string Lijst(int n) const {
    return scherm->BoxBezit()->item(n - 1)->text().toStdString();
  }
};

TEST(BezitScherm, StartsAtTheFirstRubricWithAllRubricsListed) {
  Omgeving o;
  ASSERT_EQ(o.scherm->BoxBezit()->count(), 29);
  EXPECT_EQ(o.scherm->HuidigeRubriek(), 1);
  EXPECT_EQ(o.scherm->NbBezit()->PageIndex(), bezit::kOverzicht);
  // Masks out the Tab bit: the other focus bits may be set, but Tab must not stop at the list.
  EXPECT_EQ(o.scherm->BoxBezit()->focusPolicy() & Qt::TabFocus, 0);
  EXPECT_EQ(o.Lijst(9).substr(0, 32), "340.00  Bank- en spaarrekeningen");
  // 75 characters of padded text plus the two of the data mark.
  EXPECT_EQ(o.Lijst(9).size(), 77u);
}

// The entries are padded to 75 characters and end in the data mark ("**"
// or two blanks): in the results window's fixed-pitch font every mark
// stands at the same place, whatever the rubric's title.
TEST(BezitScherm, TheRubricListsMarksStandInOneColumn) {
  Omgeving o([](returndata::ReturnData& rd) {
    auto r = rd.SpecificatieRegels.regel(1);
    r.set(L::InGebruik, 1);
    r.set(L::Rubriekcode, "340.00");
    r.set(L::Omschrijving, "Spaarrekening");
    r.set(L::Bedrag, 25000);
    rd.AantalSpecificatieregels = 2;
  });
  TZylListBox* box = o.scherm->BoxBezit();
  // Made only to read the font of its memo; it is not shown.
  const TfrmResults resultaten;
  EXPECT_EQ(box->font().family(), resultaten.Memo()->font().family());
  // QFontInfo tells which font was really found. The requested family alone could match while the
  // system puts a proportional font in its place.
  EXPECT_TRUE(QFontInfo(box->font()).fixedPitch()) << QFontInfo(box->font()).family().toStdString();
  const QFontMetrics maat(box->font());
  std::set<int> plekken;
  int gemerkt = 0;
  for (int i = 0; i < box->count(); ++i) {
    const QString tekst = box->item(i)->text();
    ASSERT_EQ(tekst.size(), 77) << tekst.toStdString();
    if (tekst.endsWith(QStringLiteral("**"))) ++gemerkt;
    // The width of the first 75 characters is where the mark starts. A set keeps equal widths
    // once, so one element left at the end means one column for the whole list.
    plekken.insert(maat.horizontalAdvance(tekst.left(75)));
  }
  EXPECT_EQ(gemerkt, 1);
  EXPECT_EQ(plekken.size(), 1u) << "the marks stand at " << plekken.size() << " places";
}

TEST(BezitScherm, TheNotebookAndTotalsTakeTheSampleLabelsColourWhenShown) {
  Omgeving o;
  // TColor has red in its lowest byte, so 0x0000FF is the same red as QColor(255, 0, 0) below.
  const TColor rood = 0x0000FF;
  auto kleur = [](const QWidget* w) { return w->palette().color(QPalette::WindowText); };
  o.scherm->Voorbeeld()->SetFontKleur(rood);
  // isVisibleTo asks whether the label itself is hidden within the screen, apart from whether the
  // window is showing. The sample has to pass on its colour while hidden.
  ASSERT_FALSE(o.scherm->Voorbeeld()->isVisibleTo(o.scherm));
  // The colour is taken over when the screen is shown, so the test goes to another screen and
  // comes back.
  o.hoofd->StartSubForm("Personalia", "", 0);
  o.hoofd->StartSubForm("Bezit", "", 0);
  Wacht();
  const QColor q(255, 0, 0);
  // The notebook's own texts take it where it stands out from the
  // notebook's background, else a colour that does.
  const TColor achter = wtAlgAll::VanQColor(o.scherm->NbBezit()->palette().color(QPalette::Active, QPalette::Window));
  EXPECT_EQ(kleur(o.scherm->NbBezit()), wtAlgAll::NaarQColor(wtAlgAll::LeesbareKleur(rood, achter)));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(kleur(o.scherm->TotaalLabel(k)), q) << k;
    EXPECT_EQ(kleur(o.scherm->LijnLabel(k)), q) << k;
  }
  auto* orz = o.scherm->Pagina(bezit::kLandgoederen)->findChild<QLabel*>("lblClOnroerZaakNr");
  ASSERT_NE(orz, nullptr);
  EXPECT_EQ(orz->text().toStdString(), "Extra info bij ORZ nr");
  EXPECT_EQ(kleur(orz), q);
  EXPECT_EQ(o.scherm->Voorbeeld()->LabelOpmaak(), loNormaal);
}

// The texts of the header grid's first row.
std::string KopRij(QTableWidget* kop) {
  std::string s;
  for (int c = 0; c < kop->columnCount(); ++c)
    s += (c ? " | " : "") + platform::cp1252ToUtf8(platform::qt::fromQString(kop->item(0, c)->text()));
  return s;
}

TEST(BezitScherm, AnEmptyRubricShowsOneRowAndTypingAddsALine) {
  Omgeving o;
  o.Naar("340.00");
  TKolomGrid* grid = o.scherm->KgCommon();
  EXPECT_EQ(o.scherm->NbBezit()->PageIndex(), bezit::kRegels);
  EXPECT_EQ(grid->KolomCount(), 4);
  EXPECT_EQ(grid->RijCount(), 1);
  EXPECT_EQ(KopRij(o.scherm->DgHeader()), "Rekeningnummer | Saldo | Dl anderen | N.v.t.");
  EXPECT_TRUE(o.scherm->DgHeader()->isRowHidden(1));
  // The number of the free line that the grid's spare row stands for. Typing in that row must
  // claim exactly this line and move the count one on.
  const int reserve = o.rd.AantalSpecificatieregels;
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 0));
  paginawandeling::TypInCel(grid, "NL01BANK", Qt::Key_Tab);
  // A view on the record's own bytes, not a copy: the amount typed further down is read through
  // the same view.
  const returndata::RecordView regel = o.rd.SpecificatieRegels.regel(reserve);
  EXPECT_TRUE(o.rd.SpecificatieRegels.inGebruik(reserve));
  EXPECT_EQ(regel.get(L::Rubriekcode), "340.00");
  EXPECT_EQ(regel.get(L::Omschrijving), "NL01BANK");
  EXPECT_EQ(o.rd.AantalSpecificatieregels, reserve + 1);
  // The line just filled and a new spare row under it.
  EXPECT_EQ(grid->RijCount(), 2);
  // The amount by keys; its total shows under the column.
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 1, 0));
  paginawandeling::TypInCel(grid, "500000", Qt::Key_Tab);
  EXPECT_EQ(regel.get(L::Bedrag), 500000);
  // The running total that belongs to rubric 340.00; the overflow test below reads the same one.
  EXPECT_EQ(o.rd.RubriekTotalen.get(returndata::TellerIndex{4}), 500000);
  EXPECT_EQ(o.Lijst(NummerVan("340.00")).substr(75), "**");
  EXPECT_EQ(Boedeloverzicht.get(TBoedelOverzicht::kPrive, 7), 500000);

  // Clearing every cell and leaving the screen takes the line out of use.
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 1, 0));
  // Typing 0 empties the amount. The description goes next, and the line is released on leaving
  // the screen, not at the moment its last cell becomes empty.
  paginawandeling::TypInCel(grid, "0", Qt::Key_Tab);
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 0));
  paginawandeling::TypInCel(grid, "", Qt::Key_Tab);
  o.scherm->Verlaatsubform();
  EXPECT_FALSE(o.rd.SpecificatieRegels.inGebruik(reserve));
  // Showing the screen refreshes the list entries, so the mark is read after it: "**" has become
  // two blanks.
  o.scherm->show();
  Wacht();
  EXPECT_EQ(o.Lijst(NummerVan("340.00")).substr(75), "  ");
}

TEST(BezitScherm, HeaderRowsOfALetterColumnRubric) {
  Omgeving o;
  o.Naar("360.10");
  // Three columns more than rubric 340.00 has: "Rente%", "BV" and "*".
  EXPECT_EQ(o.scherm->KgCommon()->KolomCount(), 7);
  EXPECT_EQ(KopRij(o.scherm->DgHeader()), "Omschrijving | Rente% | BV | Bedrag | Dl anderen | N.v.t. | *");
}

// The header grid over the line grid: one text line per shown header row,
// no empty row below them, every column in view and as wide as the line
// grid's column under it.
TEST(BezitScherm, TheHeaderGridShowsItsRowsAndColumnsWithoutEmptySpace) {
  Omgeving o;
  // Three rubrics in a row on one screen, so sizes left over from the previous rubric's header
  // would show as well.
  for (const char* rubriek : {"340.00", "360.10", "805.00"}) {
    o.Naar(rubriek);
    QTableWidget* kop = o.scherm->DgHeader();
    TKolomGrid* grid = o.scherm->KgCommon();
    int rijen = 0;
    for (int r = 0; r < kop->rowCount(); ++r)
      if (!kop->isRowHidden(r)) {
        EXPECT_GE(kop->rowHeight(r), kop->fontMetrics().height()) << rubriek;
        rijen += kop->rowHeight(r);
      }
    // Exact equality: a larger viewport would show an empty strip, a smaller one would cut off a
    // row.
    EXPECT_EQ(kop->viewport()->height(), rijen) << rubriek << ": the header grid's height holds only its rows";
    // Stops here on a mismatch, since the loop below asks the line grid for a width at each header
    // column.
    ASSERT_EQ(kop->columnCount(), grid->KolomCount()) << rubriek;
    int kolommen = 0;
    for (int c = 0; c < kop->columnCount(); ++c) {
      EXPECT_EQ(kop->columnWidth(c), grid->GetColWidths(c)) << rubriek << " column " << c;
      kolommen += kop->columnWidth(c);
    }
    // The viewport may be wider than its columns, but not narrower, or the last ones would need
    // scrolling.
    EXPECT_GE(kop->viewport()->width(), kolommen) << rubriek << ": every header column in view";
  }
}

TEST(BezitScherm, TheThousandthLineLeavesNoSpareRowAndSaysSoOnce) {
  Omgeving o;
  for (int i = 1; i <= 999; ++i) {
    const returndata::RecordView r = o.rd.SpecificatieRegels.regel(i);
    r.set(L::InGebruik, 1);
    r.set(L::Rubriekcode, i == 1 ? "370.10" : "340.00");
    r.set(L::Omschrijving, "r" + std::to_string(i));
  }
  o.rd.AantalSpecificatieregels = 1000;
  o.Naar("370.10");
  TKolomGrid* grid = o.scherm->KgCommon();
  ASSERT_EQ(grid->RijCount(), 2);
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 1));
  paginawandeling::TypInCel(grid, "de laatste", Qt::Key_Tab);
  EXPECT_TRUE(o.rd.SpecificatieRegels.inGebruik(1000));
  EXPECT_EQ(grid->RijCount(), 2) << "no spare row at 1,000 lines";
  EXPECT_THAT(o.Teksten(), ::testing::Contains(::testing::HasSubstr("niet meer dan 1.000")));
  // Remembers how many messages there were. A change to a line that already exists must not bring
  // the warning again.
  const auto aantal = o.Teksten().size();
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 0));
  paginawandeling::TypInCel(grid, "nog eens", Qt::Key_Tab);
  EXPECT_EQ(o.Teksten().size(), aantal);
}

TEST(BezitScherm, ProbingTheListKeepsTheCurrentRubricAndLine) {
  Omgeving o;
  o.Naar("350.00");
  // Marks the current line with a value that a refresh would not write by itself. Refreshing the
  // list looks into each rubric in turn, and must put the current rubric and line back afterwards.
  std::memset(o.rd.HuidigeSpecificatieregel.data(), 7, 186);
  o.scherm->show();  // refreshes every list entry
  Wacht();
  EXPECT_EQ(returndata::HuidigeRubriek.Code, "350.00");
  EXPECT_EQ(o.rd.HuidigeSpecificatieregel.data()[100], 7);
}

TEST(BezitScherm, PageKeysStepThroughTheRubricsThenToTheNeighbourScreens) {
  Omgeving o;
  // Sends the key to the widget with the focus, as the keyboard would, and to the screen when none
  // has it. The focus is looked up anew for each key because changing page moves it.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : o.scherm, Qt::Key_PageDown);
  Wacht();
  EXPECT_EQ(o.scherm->HuidigeRubriek(), 2);
  EXPECT_EQ(o.scherm->NbBezit()->PageIndex(), bezit::kEigenWoning);
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : o.scherm, Qt::Key_PageUp);
  Wacht();
  EXPECT_EQ(o.scherm->HuidigeRubriek(), 1);
  // At rubric 1 there is no earlier one, so the same key now leaves for the screen before this
  // one.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : o.scherm, Qt::Key_PageUp);
  Wacht();
  EXPECT_EQ(o.hoofd->Huidig(), "Personalia");

  o.hoofd->StartSubForm("Bezit", "", 0);
  o.Naar("840.00");
  ASSERT_EQ(o.scherm->HuidigeRubriek(), 29);
  // The other end: from rubric 29, the last, Page Down goes on to the next screen.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : o.scherm, Qt::Key_PageDown);
  Wacht();
  EXPECT_EQ(o.hoofd->Huidig(), "Totalen");
}

TEST(BezitScherm, ARubricWithDataIsChosenByItsPlainPath) {
  Omgeving o([](returndata::ReturnData& rd) {
    const returndata::RecordView r = rd.SpecificatieRegels.regel(1);
    r.set(L::InGebruik, 1);
    r.set(L::Rubriekcode, "340.00");
    r.set(L::Omschrijving, "NL01");
    r.set(L::Bedrag, 500000);
    rd.AantalSpecificatieregels = 2;
  });
  const int bank = NummerVan("340.00");
  EXPECT_EQ(o.Lijst(bank).substr(75), "**");
  // The entry's text and path stay plain.
  const TTocRec* rec = nullptr;
  // The contents entries carry the rubric's number in KeuzeNr, which ties the path to the list row
  // checked above.
  for (const TTocRec* r : o.hoofd->Toc())
    if (r->KeuzeNr == bank) rec = r;
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->Pad, "\\Bezit\\340.00  Bank- en spaarrekeningen");
  o.hoofd->ZoekTocRecMetSubstring("\\Bezit\\340.00  Bank- en spaarrekeningen");
  Wacht();
  EXPECT_EQ(o.scherm->HuidigeRubriek(), bank);
  EXPECT_EQ(o.scherm->NbBezit()->PageIndex(), bezit::kRegels);
  // Cells counts the header rows too, so the first line of data is at FixedRows(), not at 0.
  EXPECT_EQ(o.scherm->KgCommon()->Cells(0, o.scherm->KgCommon()->FixedRows()), "NL01");
  // Choosing it in the list does the same.
  o.Naar("300.00");
  // setCurrentRow takes the 0-based row, hence bank - 1. The click handler is then called
  // directly, as a mouse click would lead to it. Going to 300.00 first makes sure that the choice
  // is a real change.
  o.scherm->BoxBezit()->setCurrentRow(bank - 1);
  o.scherm->BoxBezitClick();
  Wacht();
  EXPECT_EQ(o.scherm->HuidigeRubriek(), bank);
}

TEST(BezitScherm, TheMortgageLinkOfTheOverviewOpensRubric610) {
  Omgeving o;
  TZylCustomLabel* link = nullptr;
  // Finds the label by its link target rather than by name or caption, so the test holds as long
  // as a link to 610.00 is on the page.
  for (TZylCustomLabel* l : o.scherm->Pagina(bezit::kOverzicht)->findChildren<TZylCustomLabel*>())
    if (l->Hyperlink() == "Bezit\\610.00") link = l;
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(link->HyperlinkHandler);
  // Calls the label's handler directly with the label as sender, without needing its place on the
  // page.
  link->HyperlinkHandler(link);
  Wacht();
  EXPECT_EQ(o.scherm->HuidigeRubriek(), NummerVan("610.00"));
  EXPECT_EQ(o.scherm->NbBezit()->PageIndex(), bezit::kHypotheken);
}

// Looks up the object names of the previous and next buttons for this page kind and finds the
// button on its page. The result is null when the page has no button of that name.
QToolButton* Knop(TfBezit* s, int soort, bool volgende) {
  const bezit::TRecordKnoppen k = bezit::RecordKnoppen(soort);
  return s->Pagina(soort)->findChild<QToolButton*>(volgende ? k.volgende : k.vorige);
}
// The record number as the page shows it, which can differ from the number in the return. A
// missing label gives "?", so the check on a digit fails instead of the test crashing.
std::string Nr(TfBezit* s, int soort) {
  auto* l = s->Pagina(soort)->findChild<TCalcLabel*>(bezit::RecordKnoppen(soort).nummer);
  return l ? l->Caption() : "?";
}

TEST(BezitScherm, RecordButtonsStopAtTheEnds) {
  Omgeving o;
  o.Naar("380.00");
  ASSERT_EQ(o.scherm->NbBezit()->PageIndex(), bezit::kAbZonder);
  // This page works on records 21 to 40 of its table and shows them as 1 to 20: record 21 shows
  // "1" and record 40 shows "20".
  EXPECT_EQ(o.rd.HuidigABZonderNummer, 21);
  QTest::mouseClick(Knop(o.scherm, bezit::kAbZonder, false), Qt::LeftButton);
  Wacht();
  EXPECT_EQ(o.rd.HuidigABZonderNummer, 21);
  EXPECT_THAT(Nr(o.scherm, bezit::kAbZonder), ::testing::HasSubstr("1"));
  // Jumps straight to the last record instead of clicking there, so the next click tests the upper
  // end.
  o.rd.HuidigABZonderNummer = 40;
  QTest::mouseClick(Knop(o.scherm, bezit::kAbZonder, true), Qt::LeftButton);
  Wacht();
  EXPECT_EQ(o.rd.HuidigABZonderNummer, 40);
  EXPECT_THAT(Nr(o.scherm, bezit::kAbZonder), ::testing::HasSubstr("20"));

  o.Naar("500.00");
  // Six clicks are more than the page's five records, so the last ones must have no effect. The
  // page shows the number less 5: record 10 as "5", record 9 as "4".
  for (int i = 0; i < 6; ++i) {
    QTest::mouseClick(Knop(o.scherm, bezit::kOnderneming, true), Qt::LeftButton);
    Wacht();
  }
  EXPECT_EQ(o.rd.HuidigOndernemingNummer, 10);
  EXPECT_THAT(Nr(o.scherm, bezit::kOnderneming), ::testing::HasSubstr("5"));
  QTest::mouseClick(Knop(o.scherm, bezit::kOnderneming, false), Qt::LeftButton);
  Wacht();
  EXPECT_EQ(o.rd.HuidigOndernemingNummer, 9);
  EXPECT_THAT(Nr(o.scherm, bezit::kOnderneming), ::testing::HasSubstr("4"));

  // The own-dwelling page shows no buttons and no number.
  o.Naar("300.00");
  EXPECT_FALSE(Knop(o.scherm, bezit::kEigenWoning, true)->isVisible());
  EXPECT_FALSE(Knop(o.scherm, bezit::kEigenWoning, false)->isVisible());
  EXPECT_FALSE(o.scherm->Pagina(bezit::kEigenWoning)->findChild<QWidget*>("ClEigenWOninGNr")->isVisible());
}

TEST(BezitScherm, ARefusedCellKeepsTheRecord) {
  Omgeving o;
  o.Naar("610.00");
  auto* grid = o.scherm->Pagina(bezit::kHypotheken)->findChild<TKolomGrid*>("kgHypotheekStand");
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 0));
  // No Tab follows, so the cell is still open when the button is clicked and the click itself has
  // to take the text. 30,000,000,000 lies above 2,147,483,647, the largest signed 32-bit value.
  QTest::keyClicks(QApplication::focusWidget(), "30000000000");
  QTest::mouseClick(Knop(o.scherm, bezit::kHypotheken, true), Qt::LeftButton);
  Wacht();
  // The step must not happen while the cell refuses: the text would otherwise be lost or end up
  // with the wrong record.
  EXPECT_EQ(o.rd.HuidigHypotheekNummer, 1);
  EXPECT_EQ(o.rd.HypotheekTabel.entry(1).get(returndata::THypotheekRec::Stand), 0);
  EXPECT_FALSE(o.Teksten().empty()) << "the cell says why it refuses";
  // A valid amount is taken and the buttons work again.
  paginawandeling::TypInCel(grid, "5", Qt::Key_Tab);
  EXPECT_EQ(o.rd.HypotheekTabel.entry(1).get(returndata::THypotheekRec::Stand), 5);
  QTest::mouseClick(Knop(o.scherm, bezit::kHypotheken, true), Qt::LeftButton);
  Wacht();
  EXPECT_EQ(o.rd.HuidigHypotheekNummer, 2);
}

TEST(BezitScherm, CopyingTheDeceasedsAddressCopiesAll185Bytes) {
  Omgeving o;
  const returndata::RecordView adres = o.rd.Adres(1);
  // Fills the whole record with 1 to 7 in turn, so no byte is zero and a byte left out of the copy
  // stands out against the empty target. The two readable fields are set after it, or the pattern
  // would overwrite them.
  for (std::size_t i = 0; i < adres.size(); ++i) adres.data()[i] = static_cast<std::uint8_t>(1 + i % 7);
  adres.set(returndata::TAdresRec::Straat, "Dorpsstraat");
  adres.set(returndata::TAdresRec::Landcode, "BEL");
  // Record 2, not 1, so a copy that went to the first record instead of the current one would be
  // noticed.
  o.rd.HuidigEigenWoningNummer = 2;
  o.Naar("300.00");
  // Reset after the navigation, so that the flag checked below can only come from the copy button.
  GegevensGewijzigd = false;
  auto* knop = o.scherm->Pagina(bezit::kEigenWoning)->findChild<QToolButton*>("btKopieerAdres");
  ASSERT_NE(knop, nullptr);
  QTest::mouseClick(knop, Qt::LeftButton);
  Wacht();
  const returndata::RecordView kopie = o.rd.EigenWoningTabel.entry(2).sub(returndata::TEigenWoningRec::Adres);
  EXPECT_EQ(std::memcmp(kopie.data(), adres.data(), 185), 0);
  EXPECT_TRUE(GegevensGewijzigd);
  auto* grid = o.scherm->Pagina(bezit::kEigenWoning)->findChild<TKolomGrid*>("KgAdresEW");
  EXPECT_EQ(grid->Cells(0, grid->FixedRows()), "Dorpsstraat");
}

TEST(BezitScherm, MadeAfterTheFirstPaintItsPagesFollowWhenNeededWithTheirButtons) {
  // Switches late page making on for this test and off again on each way out, also when an ASSERT
  // returns early. It stands before the window, so it is undone after the window has gone.
  struct Later {
    Later() { TZylHoofdForm::ZetSchermenNaEersteTekening(true); }
    ~Later() { TZylHoofdForm::ZetSchermenNaEersteTekening(false); }
  } later;
  {
    // Made on its own: the line page at once, the others when asked for.
    TfBezit los;
    EXPECT_TRUE(los.PaginaGemaakt(bezit::kRegels));
    EXPECT_FALSE(los.PaginaGemaakt(bezit::kEigenWoning));
    // Asking for the page is what makes it: the check before this line finds it missing, the one
    // after finds it made.
    EXPECT_NE(los.Pagina(bezit::kEigenWoning)->findChild<QToolButton*>("btKopieerAdres"), nullptr);
    EXPECT_TRUE(los.PaginaGemaakt(bezit::kEigenWoning));
    EXPECT_FALSE(los.PaginaGemaakt(bezit::kOverzicht));
    // Makes one page that is still missing and returns true; here that is the overview.
    EXPECT_TRUE(los.MaakVolgendePagina());
    EXPECT_TRUE(los.PaginaGemaakt(bezit::kOverzicht));
  }
  // In a main window that makes them after its first paint: the buttons of
  // a page made later work.
  Omgeving o;
  ASSERT_NE(o.scherm, nullptr);
  o.rd.Adres(1).set(returndata::TAdresRec::Straat, "Dorpsstraat");
  o.rd.HuidigEigenWoningNummer = 1;
  o.Naar("300.00");
  ASSERT_TRUE(o.scherm->PaginaGemaakt(bezit::kEigenWoning));
  auto* knop = o.scherm->Pagina(bezit::kEigenWoning)->findChild<QToolButton*>("btKopieerAdres");
  ASSERT_NE(knop, nullptr);
  QTest::mouseClick(knop, Qt::LeftButton);
  Wacht();
  EXPECT_EQ(o.rd.EigenWoningTabel.entry(1).sub(returndata::TEigenWoningRec::Adres).get(returndata::TAdresRec::Straat),
            "Dorpsstraat");
  // The body is empty because the call does the work. It returns false once no page is left to
  // make, which ends the loop.
  while (o.scherm->MaakVolgendePagina()) {
  }
  for (int soort = 0; soort < bezit::kAantalPaginaSoorten; ++soort) EXPECT_TRUE(o.scherm->PaginaGemaakt(soort)) << soort;
}

TEST(BezitScherm, OpeningAReturnStartsAtTheFirstRubric) {
  Omgeving o;
  o.Naar("350.00");
  ASSERT_EQ(o.scherm->HuidigeRubriek(), NummerVan("350.00"));
  // Called as after loading a return: the screen must drop the rubric it was on and set rubric,
  // list row and page back together.
  o.scherm->NaOpenen();
  Wacht();
  EXPECT_EQ(o.scherm->HuidigeRubriek(), 1);
  EXPECT_EQ(o.scherm->BoxBezit()->currentRow(), 0);
  EXPECT_EQ(o.scherm->NbBezit()->PageIndex(), bezit::kOverzicht);
}

TEST(BezitScherm, AnAmountThatOverflowsTheTotalGoesBackToItsCell) {
  Omgeving o([](returndata::ReturnData& rd) {
    const returndata::RecordView r = rd.SpecificatieRegels.regel(1);
    r.set(L::InGebruik, 1);
    r.set(L::Rubriekcode, "340.00");
    r.set(L::Omschrijving, "NL01");
    r.set(L::Bedrag, 2000000000);
    rd.AantalSpecificatieregels = 2;
  });
  o.Naar("340.00");
  TKolomGrid* grid = o.scherm->KgCommon();
  ASSERT_EQ(grid->RijCount(), 2);
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 1));
  paginawandeling::TypInCel(grid, "NL02", Qt::Key_Tab);
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 1, 1));
  // Drops the messages of the steps before, so that what is found next belongs to the amount.
  o.berichten.service.clear();
  paginawandeling::TypInCel(grid, "2000000000", Qt::Key_Tab);
  // 2,000,000,000 + 2,000,000,000 does not fit the total: the cell keeps
  // the focus with the recalculation's message and the line its old value.
  EXPECT_THAT(o.Teksten(), ::testing::Contains(::testing::HasSubstr("De herberekening is afgebroken")));
  EXPECT_EQ(o.rd.SpecificatieRegels.regel(2).get(L::Bedrag), 0);
  EXPECT_EQ(grid->Col(), 1);
  // Row counts the header rows, so they are taken off to compare with the 0-based line.
  EXPECT_EQ(grid->Row() - grid->FixedRows(), 1);
  EXPECT_EQ(o.rd.RubriekTotalen.get(returndata::TellerIndex{4}), 2000000000);
  EXPECT_TRUE(HerberekeningGeldig());
}

// The end by the system takes the cell being typed in on the estate page
// without a box. Where the page's recalculation would show one (the total
// overflowing, the lines becoming full) the value is not kept: no box, the
// return in memory byte for byte as before the take, the typed text still
// in its cell, and the take says typed text was left. A value the page
// takes without a word is stored.
TEST(BezitScherm, TheEndsSilentTakeKeepsNoValueWhoseRecalculationWouldShowABox) {
  // One case: the filler for the return, the cell as 0-based column and line without the header
  // rows, the text to type, and whether the value has to be stored.
  struct Geval {
    const char* waarom;
    void (*vul)(returndata::ReturnData&);
    const char* rubriek;
    int kolom, rij;
    const char* tekst;
    bool bewaard;
  };
  const auto tweeRekeningen = [](returndata::ReturnData& rd) {
    for (int i = 1; i <= 2; ++i) {
      const returndata::RecordView r = rd.SpecificatieRegels.regel(i);
      r.set(L::InGebruik, 1);
      r.set(L::Rubriekcode, "340.00");
      r.set(L::Omschrijving, "NL0" + std::to_string(i));
      r.set(L::Bedrag, i == 1 ? 2000000000 : 0);
    }
    rd.AantalSpecificatieregels = 3;
  };
  const auto bijnaVol = [](returndata::ReturnData& rd) {
    for (int i = 1; i <= 999; ++i) {
      const returndata::RecordView r = rd.SpecificatieRegels.regel(i);
      r.set(L::InGebruik, 1);
      r.set(L::Rubriekcode, i == 1 ? "370.10" : "340.00");
      r.set(L::Omschrijving, "r" + std::to_string(i));
    }
    rd.AantalSpecificatieregels = 1000;
  };
  const Geval gevallen[] = {
      {"an amount that overflows the rubric's total", tweeRekeningen, "340.00", 1, 1, "2000000000", false},
      {"the last of the 1,000 lines filled", bijnaVol, "370.10", 0, 1, "de laatste", false},
      {"an amount the total takes", tweeRekeningen, "340.00", 1, 1, "1000", true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // A fresh screen and return for each case, so a value stored by one cannot help the next.
    Omgeving o(g.vul);
    o.Naar(g.rubriek);
    TKolomGrid* grid = o.scherm->KgCommon();
    ASSERT_TRUE(paginawandeling::FocusCel(grid, g.kolom, g.rij));
    // Focusing the cell opens its editor, which then has the focus. The text goes straight into it
    // without Tab or Enter, so the cell is still being typed in when the take comes.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QString::fromLatin1(g.tekst));
    o.berichten.service.clear();
    GegevensGewijzigd = false;
    // A snapshot of the return taken after typing and just before the take, to compare against
    // afterwards.
    const returndata::AangifteStand voor(o.rd);
    const int rijen = grid->RijCount();

    // The result is true when typed text was left behind, so it is the opposite of whether the
    // value was stored.
    EXPECT_EQ(o.scherm->NeemOpenInvoerZonderMelding(true), !g.bewaard) << "typed text left not stored";
    Wacht();

    EXPECT_THAT(o.Teksten(), ::testing::IsEmpty());
    if (g.bewaard) {
      EXPECT_EQ(o.rd.SpecificatieRegels.regel(2).get(L::Bedrag), 1000);
      EXPECT_TRUE(GegevensGewijzigd);
      continue;
    }
    EXPECT_TRUE(returndata::AangifteStand(o.rd) == voor) << "the return is not as before the take";
    EXPECT_FALSE(GegevensGewijzigd);
    EXPECT_EQ(grid->RijCount(), rijen);
    // The cell may hold the text with padding or number formatting, so both are removed before
    // comparing with what was typed.
    EXPECT_EQ(StrTypes::Trim(grid->StripString(grid->Cells(g.kolom, g.rij + grid->FixedRows()), g.kolom)), g.tekst)
        << "what was typed stays in its cell";
    EXPECT_TRUE(grid->HeeftGetypteInvoer());
  }
}

// One bank account of 500,000, no partner, one child with the whole estate
// (the recalculation's golden case: taxable 478,718, tax 12,875 + 69,993 =
// 82,868). Raised to 600,000 by keys: taxable 578,718, tax 12,875 +
// 89,993 (449,967 x 20 %) = 102,868.
TEST(BezitScherm, EndToEndOneLineChangedByKeys) {
  // The parameter is unused because the fixtures work on the same global return. The recalculation
  // runs here, so the tax is already known when the screen opens.
  Omgeving o([](returndata::ReturnData&) {
    recalcfix::LegeAangifte();
    recalcfix::Bankrekening(1, 500000);
    recalcfix::Verkrijger(1, "b", 1, 1);
    HerberekenAangifte();
  });
  const returndata::TellerIndex belasting{182};
  EXPECT_EQ(o.rd.AangifteTellers.get(belasting), 82868);
  o.Naar("340.00");
  TKolomGrid* grid = o.scherm->KgCommon();
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 1, 0));
  paginawandeling::TypInCel(grid, "600000", Qt::Key_Tab);
  EXPECT_EQ(o.rd.SpecificatieRegels.regel(1).get(L::Bedrag), 600000);
  // The extra 100,000 falls wholly in the 20 % part, so the tax rises by 20,000: 82,868 becomes
  // 102,868.
  EXPECT_EQ(o.rd.AangifteTellers.get(belasting), 102868);

  o.Naar("200.00");
  auto* overzicht = o.scherm->Pagina(bezit::kOverzicht)->findChild<TKolomGrid*>("KgBEzit");
  ASSERT_NE(overzicht, nullptr);
  // "Bank- en spaarrekeningen" is row 3: "Privé" and "Erfenis".
  EXPECT_THAT(overzicht->Cells(0, 3 + overzicht->FixedRows()), ::testing::HasSubstr("600.000"));
  EXPECT_THAT(overzicht->Cells(2, 3 + overzicht->FixedRows()), ::testing::HasSubstr("600.000"));

  // Saved, read back and saved again: the same bytes.
  const std::string eerste = returndata::AangifteNaarBytes(o.rd);
  returndata::AangifteUitBytes(eerste, false, o.rd);
  // Recalculated before the second save, so the comparison also shows whether calculating again
  // changes a value that is saved.
  HerberekenAangifte();
  EXPECT_EQ(returndata::AangifteNaarBytes(o.rd), eerste);
  EXPECT_EQ(o.rd.SpecificatieRegels.regel(1).get(L::Bedrag), 600000);
}

}  // namespace
