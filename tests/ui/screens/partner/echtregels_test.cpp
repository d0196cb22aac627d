// The partner dialog's rules without widgets: page 0 by settlement and legal
// division, the usufruct command's visibility, help keywords and page
// titles, and the marginal-rate text.
#include <gtest/gtest.h>

#include "returndata/calc/lifetables.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/partner/echtregels.h"

namespace {

using namespace paginatabel;
namespace K = returndata::Keuze;
namespace P = returndata::TPersoonRec;

// Clears the return before and after a test, since aangifte() is the one return the whole program
// shares and values left by one test would change the next. Declare it first in the test body. The
// reference points at that same return, so whatever is set through rd is what the rules read. The
// tax year is not part of it.
struct Leeg {
  returndata::ReturnData& rd = returndata::aangifte();
  Leeg() { returndata::WisAangifte(); }
  ~Leeg() { returndata::WisAangifte(); }
};

// Checks the rules of page 0, and the choice on page 1 that depends on the same settlement, for
// six settlement values, each without and with the legal division.
TEST(EchtRegels, PageZeroBySettlementAndLegalDivision) {
  Leeg l;
  struct Geval {
    const char* verdeling;
    bool wettelijk;
    const char* deel;   // the share caption
    const char* kop;    // the panel heading
    bool panel;         // the panel of the parental/legal division
    bool fictief;       // "Fictief vruchtgebruik"
    bool correctie;     // "Vruchtgebruik (zie F1-help)" and "+/-"
    bool berekening;    // "Vruchtgebruik over (rest=) ..."
    bool kinderen;      // "Voor" n "kinderen"
    bool betaalt;       // "Betaalt belasting van" and its choice (page 1)
  };
  // The rows follow a few rules. The panel and the fictitious usufruct show for settlement "1" or
  // under the legal division; the correction for "3" and "5"; the usufruct computation for "2";
  // the children wherever the panel or that computation shows; the tax choice for "2" and "3". So
  // "3" with the legal division shows panel, correction, children and choice, but no computation.
  const Geval gevallen[] = {
      {"1", false, "Erfdeel partner", "(Ouderlijke Boedelverdeling)", true, true, false, false, true, false},
      {"2", false, "Deel volle eigendom", "(Vruchtgebruik)", false, false, false, true, true, true},
      {"3", false, "Erfdeel partner", "", false, false, true, false, false, true},
      {"4", false, "Erfdeel partner", "", false, false, false, false, false, false},
      {"5", false, "Erfdeel partner", "", false, false, true, false, false, false},
      {"", false, "Erfdeel partner", "", false, false, false, false, false, false},
      {"1", true, "Erfdeel partner", "Geen testament (wettelijk)", true, true, false, false, true, false},
      {"2", true, "Deel volle eigendom", "(Vruchtgebruik)", true, true, false, true, true, true},
      {"3", true, "Erfdeel partner", "Geen testament (wettelijk)", true, true, true, false, true, true},
      {"4", true, "Erfdeel partner", "Testament met wettelijke verdeling", true, true, false, false, true, false},
      {"5", true, "Erfdeel partner", "Geen testament (wettelijk)", true, true, true, false, true, false},
      {"", true, "Erfdeel partner", "Geen testament (wettelijk)", true, true, false, false, true, false},
  };
  // The return is not cleared between rows, so a value added to a row must be set again on each
  // round, as the settlement is here, the empty one included.
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string("verdeling '") + g.verdeling + "' wettelijk " + (g.wettelijk ? "ja" : "nee"));
    l.rd.AangifteKeuzes.set(K::Verdelingsvorm, g.verdeling);
    // New flags on each round, so nothing carries over from the row before. The legal division
    // comes in through these flags and not through the return.
    partner::TEchtVlaggen v;
    v.erfbelastingPartner = true;
    v.wettelijkeVerdeling = g.wettelijk;
    const auto t = partner::EchtVerkrijgingRegels(l.rd, v);
    EXPECT_EQ(TekstVolgens(t, "lbErfdeel"), g.deel);
    // The heading is compared in every row, also where the panel is hidden: settlement "2" without
    // the legal division still expects "(Vruchtgebruik)".
    EXPECT_EQ(TekstVolgens(t, "lbPanelKop"), g.kop);
    // These seven controls show and hide together; the id after the check names the one that
    // differs.
    for (const char* id : {"lbPanelKop", "clWaardeVordering", "clFactorUitvBesl", "lblSamengestRent", "lblVermijd",
                           "clOverlevingsJaren_Ext", "ergVruchtgebruikNegatief"})
      EXPECT_EQ(ZichtbaarVolgens(t, id), g.panel) << id;
    EXPECT_EQ(ZichtbaarVolgens(t, "clWaardeVruchtGebrOBV"), g.fictief);
    for (const char* id : {"kgCorrTekst", "lblkgCorrTekst", "kgCorrBedrag", "lblkgCorrBedrag"})
      EXPECT_EQ(ZichtbaarVolgens(t, id), g.correctie) << id;
    for (const char* id : {"clBelastMetVrucht", "clFactorWrdByVrg", "clWaardeVruchtGebrVrg", "KgCorrVruchtgebruik"})
      EXPECT_EQ(ZichtbaarVolgens(t, id), g.berekening) << id;
    for (const char* id : {"clAantalkindLP", "lbKinderen", "clRestVoorKinderen"})
      EXPECT_EQ(ZichtbaarVolgens(t, id), g.kinderen) << id;
    // These rules take only the return and no flags, so the choice on page 1 has the same expected
    // value in both halves of the table.
    const auto legaat = partner::EchtLegaatRegels(l.rd);
    EXPECT_EQ(ZichtbaarVolgens(legaat, "ebBetaaltVruchtgebruik"), g.betaalt);
    EXPECT_EQ(ZichtbaarVolgens(legaat, "ergVruchtgebruikOptimalisatie_tv"), g.betaalt);
    // The separate function has to agree with the visibility of the two controls above, hence the
    // same expected value.
    EXPECT_EQ(partner::BetaaltBelastingMogelijk(l.rd), g.betaalt);
  }
}

// The surviving years read from a provisional life table are marked beside
// them, while the panel that shows them is shown; a published table, or a
// kind and year without a table, are not marked.
// The tax year is the program's: back as it was after the test, also after
// a failure.
class EchtRegelsTariefjaar : public ::testing::Test {
 protected:
  // Runs after the test body even when an assertion ended it early, which a restoring line at the
  // end of the body would not.
  void TearDown() override { ZetTariefjaar(vorigJaar_); }

 private:
  // Filled when the fixture is constructed, before the test body changes the year. Each test gets
  // its own fixture and so its own saved value.
  std::int32_t vorigJaar_ = Tariefjaar;
};

TEST_F(EchtRegelsTariefjaar, SurvivingYearsFromAProvisionalTableAreMarked) {
  Leeg l;
  struct Geval {
    const char* verdeling;
    const char* code;  // life-table kind
    std::int32_t jaar;
    bool merk;
  };
  // The mark needs two things at once: a provisional table for this kind and year, and a visible
  // panel. Kind "a" in 2021 is marked with settlement "1" but not with "4", where only the panel
  // is lacking.
  const Geval gevallen[] = {
      {"1", "a", 2021, true},   // GBMV 2012-2017: an estimate
      {"1", "b", 2020, true},   // tax authority 2020: a candidate
      {"1", "", 2021, false},   // tax authority 2021
      {"1", "c", 2021, false},  // statistics office 2019
      {"1", "q", 2019, false},  // AG2018 cohort 2019
      {"1", "q", 2015, false},  // no table
      {"4", "a", 2021, false},  // no panel
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << g.verdeling << " '" << g.code << "' " << g.jaar);
    // The year has to be set before the rules are asked, because the life table is chosen by kind
    // and tax year together.
    ZetTariefjaar(g.jaar);
    l.rd.AangifteKeuzes.set(K::Verdelingsvorm, g.verdeling);
    l.rd.AangifteKeuzes.set(K::LevensverwachtingCode, g.code);
    partner::TEchtVlaggen v;
    v.erfbelastingPartner = true;
    const auto t = partner::EchtVerkrijgingRegels(l.rd, v);
    EXPECT_EQ(ZichtbaarVolgens(t, "lbVoorlopigeTabel"), g.merk);
    // The text is checked only where the mark shows; what a hidden label holds is left open.
    if (g.merk) {
      EXPECT_EQ(TekstVolgens(t, "lbVoorlopigeTabel"), kVoorlopigeTabelTekst);
    }
  }
}

TEST(EchtRegels, BirthDateGivesTheAgeOrTheAttentionStyle) {
  Leeg l;
  // The age is already there, but without a birth date it must not be shown: the caption stays
  // empty and the date's label asks for attention instead.
  l.rd.AangifteTellers.set(returndata::TellerIndex{111}, 67);
  auto t = partner::EchtVerkrijgingRegels(l.rd, {});
  EXPECT_EQ(TekstVolgens(t, "lbLeeftijd"), "");
  EXPECT_EQ(StijlVolgens(t, "lblkgGebDatEcht"), loAttentie);
  l.rd.Persoon(2).set(P::Geboortedatum, "01011954");
  // The rules are asked again after the change; the earlier result still describes the return
  // without a date.
  t = partner::EchtVerkrijgingRegels(l.rd, {});
  EXPECT_EQ(TekstVolgens(t, "lbLeeftijd"), "(67 jr.)");
  EXPECT_EQ(StijlVolgens(t, "lblkgGebDatEcht"), loNormaal);
}

TEST(EchtRegels, InvalidCitizenNumberIsMarked) {
  Leeg l;
  // 9x1 + 8x1 + 7x1 + 6x2 + 5x2 + 4x2 + 3x3 + 2x3 - 1x3 = 66, a multiple of 11.
  l.rd.Persoon(2).set(P::BSN, "111222333");
  EXPECT_EQ(ZichtbaarVolgens(partner::EchtVerkrijgingRegels(l.rd, {}), "lbFoutBSN"), false);
  // Only the last digit differs. It counts negatively, so the sum drops from 66 to 65, which is 5
  // x 11 + 10 and no longer a multiple of 11.
  l.rd.Persoon(2).set(P::BSN, "111222334");
  EXPECT_EQ(ZichtbaarVolgens(partner::EchtVerkrijgingRegels(l.rd, {}), "lbFoutBSN"), true);
}

TEST(EchtRegels, HelpKeywordAndTitlePerPage) {
  const char* help[] = {"Dudidazadozaradaz__Echtgenoot__Scherm_1__Verkrijging",
                        "ErfbelastingVerkrijgers_Partn2",
                        "ErfbelastingVerkrijgers_Partn2",
                        "Dudidazadozaradaz__Echtgenoot__Scherm_2__Ficties",
                        "Dudidazadozaradaz__Echtgenoot__Scherm_2__Ficties",
                        "Dudidazadozaradaz__Echtgenoot__Scherm_3__Recht",
                        "Dudidazadozaradaz__Echtgenoot__Scherm_4__Bijzonderheden",
                        "Dudidazadozaradaz__Echtgenoot__Scherm_4__Bijzonderheden",
                        "Dudidazadozaradaz__Echtgenoot__Scherm_4__Bijzonderheden",
                        "ErfbelastingVerkrijgers_Partne"};
  const char* titel[] = {"Echtgenoot, verkrijging", "Echtgenoot, verkrijging", "Echtgenoot, verkrijging",
                         "Echtgenoot, ficties",     "Echtgenoot, ficties",     "Echtgenoot, recht",
                         "Echtgenoot, bijzonderheden", "Echtgenoot, bijzonderheden", "Echtgenoot, bijzonderheden",
                         "Echtgenoot, tax"};
  // Pages count from 0 and index both arrays, so a new page needs an entry in each and a higher
  // bound here. Titles and keywords do not change on the same pages: pages 0 to 2 share a title,
  // while page 0 has its own help keyword.
  for (int p = 0; p < 10; ++p) {
    EXPECT_EQ(partner::EchtHelpOnderwerp(p), help[p]) << p;
    EXPECT_EQ(partner::EchtPaginaTitel(p), titel[p]) << p;
  }
}

TEST(EchtRegels, MarginalRateOfTheTaxableAmount) {
  // Group 1 of 2021: 10 % up to 128,750, 20 % above.
  ::ZetTariefjaar(2021);
  // The first two amounts lie on either side of the bracket limit: 128,750 is the last at 10 % and
  // 128,751 the first at 20 %. Zero and negative amounts give an empty text instead of a rate.
  const std::pair<std::int32_t, const char*> gevallen[] = {
      {128751, "Marginaal tarief: 20%"}, {128750, "Marginaal tarief: 10%"}, {1, "Marginaal tarief: 10%"},
      {0, ""},                           {-500, ""},
  };
  for (const auto& [bedrag, tekst] : gevallen) EXPECT_EQ(partner::MarginaalTekst(bedrag), tekst) << bedrag;
}

}  // namespace
