// The partner dialog with real keys: its frame and page stepping, page 0
// on the running dialog, Shift+F2, the earlier-inheritance category and the
// two optimisation commands of the legacy page.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/gui/screen.h"
#include "returndata/calc/optimisation.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/recalc_fixtures.h"
#include "tests/ui/screens/partner/echtomgeving.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/screens/partner/echtregels.h"

namespace {

using echttest::Omgeving;
namespace K = returndata::Keuze;
namespace L = returndata::TLegaatRec;
namespace A = returndata::TAdresRec;

TEST(EchtDlg, TenTabsWalkedWithPgDnAndPgUp) {
  Omgeving o;
  o.Open();
  EXPECT_EQ(o.dlg->windowTitle().toStdString(), "Partner voor erfbelasting van de overledene");
  const QStringList tabs = o.dlg->TabSet()->Tabs().Strings();
  ASSERT_EQ(tabs.size(), 10);
  const char* namen[] = {"Verkr.", "Legaat", "Leg 2", "Ficties 1", "F2", "Recht", "F3", "BOR", "BOR 2", "Tax"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tabs[i].toStdString(), namen[i]);
  EXPECT_FALSE(o.Control<QPushButton>("spbVorigePag")->isEnabled());
  // No acquirer stepping, no switch to a partner.
  EXPECT_EQ(o.Control("bVorige"), nullptr);
  EXPECT_EQ(o.Control("bVerkEcht"), nullptr);
  // Nine steps lead from page 0 to page 9. The global help topic is compared after each one, since
  // it has to follow the page and not only the first opening.
  for (int p = 1; p < 10; ++p) {
    o.Toets(Qt::Key_PageDown);
    EXPECT_EQ(o.dlg->Pagina(), p);
    EXPECT_EQ(::HelpOnderwerp, partner::EchtHelpOnderwerp(p));
  }
  EXPECT_FALSE(o.Control<QPushButton>("spbVolgendePag")->isEnabled());
  // On the last page the key has no further effect: the page stays 9 and does not wrap to 0.
  o.Toets(Qt::Key_PageDown);
  EXPECT_EQ(o.dlg->Pagina(), 9);
  o.Toets(Qt::Key_PageUp);
  EXPECT_EQ(o.dlg->Pagina(), 8);
  EXPECT_TRUE(o.Control<QPushButton>("spbVolgendePag")->isEnabled());
  // F4 does nothing here.
  o.Toets(Qt::Key_F4);
  EXPECT_EQ(o.dlg->Pagina(), 8);
  // The key was not passed on to the main window either, where it would have changed this count.
  EXPECT_EQ(o.hoofd.groep, 0);
}

TEST(EchtDlg, TheTabSetTakesTheSchemesColoursAndThePagesColourForTheSelectedTab) {
  Omgeving o;
  o.Open();
  TNbTabset* t = o.dlg->TabSet();
  EXPECT_EQ(t->UnselectedColor(), wtAlgAll::NaarQColor(KleurKnop));
  EXPECT_EQ(t->BackgroundColor(), wtAlgAll::NaarQColor(KleurPaneel));
  EXPECT_EQ(t->SelectedTextcolor(), wtAlgAll::NaarQColor(KleurTekst));
  // Compares on pages 0, 1 and 2, because the colour of the selected tab has to be taken again
  // from each page that comes to the front.
  for (int i = 0; i < 3; ++i) {
    QWidget* pagina = o.dlg->PaginaWidget(o.dlg->Pagina());
    EXPECT_EQ(t->SelectedColor(), pagina->palette().color(pagina->backgroundRole())) << "page " << o.dlg->Pagina();
    o.Toets(Qt::Key_PageDown);
  }
}

TEST(EchtDlg, FictionsLabelJumpsToTheFictionsPage) {
  Omgeving o;
  o.Open();
  QWidget* l = o.Control("lblFicties");
  ASSERT_NE(l, nullptr);
  QTest::mouseClick(l, Qt::LeftButton);
  paginawandeling::Wacht();
  EXPECT_EQ(o.dlg->Pagina(), 3);
  // The jump starts at a label and not at the tabs, so the selected tab is checked separately from
  // the page.
  EXPECT_EQ(o.dlg->TabSet()->TabIndex(), 3);
}

TEST(EchtDlg, PageZeroOnTheRunningDialog) {
  Omgeving o;
  recalcfix::VruchtgebruikTestament();
  // Emptied before the dialog opens, so that it starts without an age and with the date's caption
  // in the attention style; typing the date below must change both.
  o.rd.Persoon(2).set(returndata::TPersoonRec::Geboortedatum, "");
  o.Open();
  // Settlement "2" (a will with the usufruct for the partner).
  EXPECT_EQ(o.rd.AangifteKeuzes.get(K::Verdelingsvorm), "2");
  EXPECT_EQ(o.Tekst("lbErfdeel"), "Deel volle eigendom");
  EXPECT_EQ(o.Tekst("lbPanelKop"), "(Vruchtgebruik)");
  EXPECT_TRUE(o.Zichtbaar("clBelastMetVrucht"));
  EXPECT_FALSE(o.Zichtbaar("kgCorrTekst"));
  EXPECT_EQ(o.Tekst("lbLeeftijd"), "");
  EXPECT_EQ(o.Control<TZylCustomLabel>("lblkgGebDatEcht")->LabelOpmaak(), loAttentie);
  o.Typ("kgGebDatEcht", "01011954");
  EXPECT_EQ(o.rd.Persoon(2).get(returndata::TPersoonRec::Geboortedatum), "01011954");
  // Someone born on 1 January 1954 is 67 throughout 2021, so the age is counted to a date in that
  // year and not to today.
  EXPECT_EQ(o.Tekst("lbLeeftijd"), "(67 jr.)");
  EXPECT_EQ(o.Control<TZylCustomLabel>("lblkgGebDatEcht")->LabelOpmaak(), loNormaal);
  EXPECT_EQ(::PaginaTitel, "Echtgenoot, verkrijging");
}

TEST(EchtDlg, ShiftF2CopiesTheDeceasedsAddressOnPageZeroOnly) {
  Omgeving o;
  returndata::RecordView overledene = o.rd.Adres(1);
  overledene.set(A::Straat, "Kerkstraat");
  overledene.set(A::Huisnummer, "12");
  overledene.set(A::Postcode, "3811CV");
  overledene.set(A::Woonplaats, "Amersfoort");
  overledene.set(A::Landcode, "NL");
  overledene.set(A::Melding, "melding");
  // A different street, so that it shows whether the copy took place: it must survive the key on
  // page 1 and be gone after the key on page 0.
  o.rd.Adres(2).set(A::Straat, "Oud");
  o.Open();
  o.Toets(Qt::Key_PageDown);
  ASSERT_EQ(o.dlg->Pagina(), 1);
  // Cleared after opening and paging, so that the check below concerns the key alone.
  GegevensGewijzigd = false;
  o.Toets(Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(o.rd.Adres(2).get(A::Straat), "Oud");
  EXPECT_FALSE(GegevensGewijzigd);
  o.Toets(Qt::Key_PageUp);
  ASSERT_EQ(o.dlg->Pagina(), 0);
  o.Toets(Qt::Key_F2, Qt::ShiftModifier);
  // All 185 bytes, the derived ones included.
  EXPECT_EQ(std::memcmp(o.rd.Adres(2).data(), o.rd.Adres(1).data(), 185), 0);
  EXPECT_TRUE(GegevensGewijzigd);
  // The fixed rows come first in a grid, so FixedRows() is the index of the first data row. The
  // grid must show the copied street without being opened again.
  EXPECT_EQ(o.Control<paginatabel::TSchermGrid>("kgStraatEcht")->Cells(0, o.Control<paginatabel::TSchermGrid>("kgStraatEcht")->FixedRows()),
            "Kerkstraat");
}

TEST(EchtDlg, EarlierInheritanceCategoryTakesAToLInBothCases) {
  Omgeving o;
  o.Open();
  o.NaarPagina(4);
  ASSERT_EQ(o.dlg->Pagina(), 4);
  // The refused inputs m and 1 come after accepted ones, so the field must really become empty:
  // after "L" has stored "l", typing "m" leaves "" and not the old letter.
  const std::pair<const char*, const char*> gevallen[] = {{"K", "k"}, {"a", "a"}, {"L", "l"}, {"m", ""}, {"B", "b"}, {"1", ""}};
  // A letter outside a..l (or a digit) is refused: the cell stays empty.
  for (const auto& [getypt, opgeslagen] : gevallen) {
    o.Typ("KGeerderTarief", getypt);
    EXPECT_EQ(o.rd.AangifteKeuzes.get(K::CategorieEerderPartner), opgeslagen) << getypt;
  }
}

// The legacy page with a will that leaves the partner the usufruct: two
// children each half the bare ownership of 500,000, each paying tax.
struct Vruchtgebruik : ::testing::Test {
  Omgeving o;
  // The will is set up before the dialog opens, so that page 1 is built up from it. A failed
  // ASSERT here makes googletest skip the test body.
  void SetUp() override {
    recalcfix::VruchtgebruikTestament();
    o.Open();
    o.NaarPagina(1);
    ASSERT_EQ(o.dlg->Pagina(), 1);
  }
  // Returns a view on the return itself: a set through it changes the line the dialog works with.
  // Lines count from 1.
  returndata::RecordView Regel(int k) { return o.rd.LegatenPartner.entry(k); }
  // Copies the recorded messages of one kind in the order in which they came, so the result stays
  // usable after the recorder is cleared.
  std::vector<platform::RecordingMessageService::Call> Berichten(platform::MsgKind soort) const {
    std::vector<platform::RecordingMessageService::Call> r;
    for (const auto& c : o.berichten.service.calls())
      if (c.kind == soort) r.push_back(c);
    return r;
  }
};

TEST_F(Vruchtgebruik, TaxOfTheBareOwnersBookedInLineTen) {
  ASSERT_TRUE(o.Zichtbaar("ebBetaaltVruchtgebruik"));
  ASSERT_TRUE(o.Zichtbaar("ergVruchtgebruikOptimalisatie_tv"));
  paginawandeling::KiesRadio(o.Control("ergVruchtgebruikOptimalisatie_tv"), 'k');
  ASSERT_EQ(o.rd.AangifteKeuzes.get(K::VruchtgebruikOptimalisatie), "k");
  // The radio choice above changes the return as well; with the flag cleared, it shows below that
  // the command itself reports a change.
  GegevensGewijzigd = false;
  o.Klik("ebBetaaltVruchtgebruik");
  EXPECT_EQ(Regel(10).get(L::Omschrijving), "Ivm betaling belasting blote eigenaren");
  EXPECT_GT(Regel(10).get(L::Waarde), 0);
  EXPECT_TRUE(GegevensGewijzigd);
  // The row shows the booked line at once.
  auto* g = o.Control<paginatabel::TSchermGrid>("KgVruchtOptimum");
  EXPECT_EQ(g->Cells(0, g->FixedRows()), "Ivm betaling belasting blote eigenaren");
  EXPECT_TRUE(Berichten(platform::MsgKind::Error).empty());

  paginawandeling::KiesRadio(o.Control("ergVruchtgebruikOptimalisatie_tv"), 'z');
  o.Klik("ebBetaaltVruchtgebruik");
  EXPECT_EQ(Regel(10).get(L::Omschrijving), "Ivm betaling belasting vruchtgebruiker");
}

TEST_F(Vruchtgebruik, NoFillUpChoiceEmptiesLineNine) {
  // The line is filled first with a text, an amount and "j", so that each of the three fields
  // shows that it was reset. The last one goes back to "n" and not to an empty text.
  Regel(9).set(L::Omschrijving, "Eigen regel");
  Regel(9).set(L::Waarde, 12345);
  Regel(9).set(L::VrijVanRechten, "j");
  paginawandeling::KiesRadio(o.Control("ergAfvullegaatOptimalisatie_tv"), 'n');
  ASSERT_EQ(o.rd.AangifteKeuzes.get(K::AfvullegaatOptimalisatie), "n");
  o.Klik("ebCalcAfvullegaat");
  EXPECT_EQ(Regel(9).get(L::Omschrijving), "");
  EXPECT_EQ(Regel(9).get(L::Waarde), 0);
  EXPECT_EQ(Regel(9).get(L::VrijVanRechten), "n");
  auto* g = o.Control<paginatabel::TSchermGrid>("KgAfVulLegaat");
  EXPECT_EQ(g->Cells(0, g->FixedRows()), "");
}

TEST_F(Vruchtgebruik, WarningsOfTheCommandShownOnceInAnInformationBox) {
  // A charged legacy of the partner on an acquirer that does not exist: a
  // warning of every recalculation the command runs.
  returndata::RecordView last = o.rd.LegatenAnderenLangstlevende.entry(1);
  last.set(returndata::TLegaatLastRec::Omschrijving, "Last");
  last.set(returndata::TLegaatLastRec::Waarde, 1000);
  last.set(returndata::TLegaatLastRec::NummerVerkrijger, 500);
  o.rd.AangifteKeuzes.set(K::VruchtgebruikOptimalisatie, "k");
  // Drops what was recorded while the dialog was opened, so that the count below covers this
  // command only.
  o.berichten.service.clear();
  o.Klik("ebBetaaltVruchtgebruik");
  const auto info = Berichten(platform::MsgKind::Information);
  // An ASSERT, because the next lines read info[0].
  ASSERT_EQ(info.size(), 1u);
  EXPECT_NE(info[0].text.find("hoort bij geen verkrijger"), std::string::npos);
  // Once: the text is not repeated inside the box.
  EXPECT_EQ(info[0].text.find("hoort bij geen verkrijger"), info[0].text.rfind("hoort bij geen verkrijger"));
  // Without a warning no box.
  last.set(returndata::TLegaatLastRec::Waarde, 0);
  last.set(returndata::TLegaatLastRec::NummerVerkrijger, 0);
  last.set(returndata::TLegaatLastRec::Omschrijving, "");
  o.berichten.service.clear();
  // The cause was removed from the record above, so this command recalculates without a warning
  // and must not show an empty box.
  o.Klik("ebCalcAfvullegaat");
  EXPECT_TRUE(Berichten(platform::MsgKind::Information).empty());
}

TEST_F(Vruchtgebruik, AFailedRecalculationIsReportedAndTheDialogStays) {
  // Two lines whose total leaves the 32-bit range.
  recalcfix::Bankrekening(2, 2000000000);
  // Each amount fits by itself, but together they make 4,000,000,000, above the limit of
  // 2,147,483,647.
  recalcfix::Bankrekening(3, 2000000000);
  o.berichten.service.clear();
  o.Klik("ebCalcAfvullegaat");
  const auto fouten = Berichten(platform::MsgKind::Error);
  ASSERT_EQ(fouten.size(), 1u);
  // The message names the command that failed, so the user can tell which action was not carried
  // out.
  EXPECT_NE(fouten[0].text.find("Bereken afvullegaat"), std::string::npos);
  EXPECT_TRUE(o.dlg->isVisible());
  // After a failed recalculation the figures must not pass for current ones.
  EXPECT_FALSE(HerberekeningGeldig());
}

TEST(EchtDlg, WithSettlementOneTheUsufructCommandIsHiddenAndUnavailable) {
  Omgeving o;
  // A will that leaves the whole estate to the partner with the children's
  // claims: the parental estate division, settlement "1".
  recalcfix::WettelijkeVerdeling();
  o.rd.AangifteKeuzes.set(K::TestamentJN, "j");
  o.rd.AangifteKeuzes.set(K::HeelVermogenEen, "j");
  o.rd.AangifteKeuzes.set(K::Vordering, "j");
  // The choice that the command needs is present, so only the settlement can be what keeps it from
  // working.
  o.rd.AangifteKeuzes.set(K::VruchtgebruikOptimalisatie, "k");
  o.Open();
  // Checked first, because under another settlement the hidden controls below would prove nothing
  // about this one.
  ASSERT_EQ(o.rd.AangifteKeuzes.get(K::Verdelingsvorm), "1");
  o.NaarPagina(1);
  EXPECT_FALSE(o.Zichtbaar("ebBetaaltVruchtgebruik"));
  EXPECT_FALSE(o.Zichtbaar("ergVruchtgebruikOptimalisatie_tv"));
  o.rd.LegatenPartner.entry(10).set(L::Omschrijving, "Blijft");
  o.dlg->ebBetaaltVruchtgebruikClick();
  EXPECT_EQ(o.rd.LegatenPartner.entry(10).get(L::Omschrijving), "Blijft");
}

TEST(EchtDlg, MarginalRateShownOnTheTaxPage) {
  Omgeving o;
  recalcfix::PartnerLegaat();
  o.Open();
  o.NaarPagina(5);
  ASSERT_EQ(o.dlg->Pagina(), 5);
  // Read after opening, and the expected text is made from it with the same function the rules
  // offer, so the test checks the link between counter and label without fixing a rate.
  const std::int32_t belastbaar = o.rd.AangifteTellers.get(returndata::TellerIndex{172});
  EXPECT_EQ(o.Tekst("lblMarginaal"), partner::MarginaalTekst(belastbaar));
  // Without this check two empty texts would count as equal and the comparison above would pass.
  EXPECT_FALSE(o.Tekst("lblMarginaal").empty());
  EXPECT_EQ(::PaginaTitel, "Echtgenoot, recht");
}

TEST(EchtDlg, ShiftF1AndAltKGoToTheMainWindow) {
  Omgeving o;
  o.Open();
  o.Toets(Qt::Key_F1, Qt::ShiftModifier);
  // Exactly 1: the key reaches the main window, and does so once, although the dialog has the
  // focus.
  EXPECT_EQ(o.hoofd.naslag, 1);
  o.Toets(Qt::Key_K, Qt::AltModifier);
  EXPECT_EQ(o.hoofd.kapitaliseren, 1);
}

}  // namespace
