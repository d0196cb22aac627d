// The acquirer dialog's page rules as tables of cases, read off the rule
// descriptions of the pages.
#include <gtest/gtest.h>

#include <memory>

#include "returndata/records/acquirer.h"
#include "returndata/records/blocks.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/verkrijgers/verkrijgerregels.h"
#include "ui/screens/verkrijgers/verkrijgertabel.h"

namespace {

using namespace verkrijgers;
using paginatabel::IngeschakeldVolgens;
using paginatabel::StijlVolgens;
using paginatabel::TekstVolgens;
using paginatabel::ZichtbaarVolgens;
namespace V = returndata::TVerkrijgerRec;
namespace K = returndata::Keuze;
namespace Tl = returndata::Teller;

// MaakVerkrijgers runs in the constructor, so the acquirer records exist before R hands out a
// view. In R, g = 0 is the acquirer and g = 1 that acquirer's partner, while n counts the
// acquirers from 1.
struct Aangifte {
  std::unique_ptr<returndata::ReturnData> rd = returndata::ReturnData::create();
  Aangifte() { rd->MaakVerkrijgers(); }
  returndata::RecordView R(int g, int n) { return rd->Verkrijger(g, n); }
};

TEST(VerkrijgerRegels, UsufructLinesOverPartnerCategorySettlementAndLegalDivision) {
  struct Geval {
    bool partner;
    const char* categorie;
    const char* verdeling;
    bool wettelijk;
    bool vordering, vruchtgebruik;
  };
  // The claim lines show when the partner counts, the category is in "b".."g" and the settlement
  // is "1", or when the legal division applies. The usufruct lines need settlement "2" with the
  // partner counting. The two are not exclusive: the last row, "f" with "2" and the legal
  // division, shows both.
  const Geval gevallen[] = {
      {true, "b", "1", false, true, false},   // a child under the parental division
      {false, "b", "1", false, false, false}, // only with the partner counting
      {true, "h", "1", false, false, false},  // an institution never
      {true, "h", "2", false, false, false},
      {true, "g", "", true, true, false},     // the legal division applies
      {true, "a", "1", false, false, false},  // a parent is not "b".."g"
      {true, "", "1", false, false, false},
      {true, "c", "2", false, false, true},   // the survivor's usufruct
      {false, "c", "2", false, false, false},
      {true, "f", "2", true, true, true},
  };
  for (const Geval& g : gevallen) {
    // Names the failing row in the test output: the first row reads "Pb1", the row with the empty
    // settlement "PgW" and the last one "Pf2W".
    SCOPED_TRACE(std::string(g.partner ? "P" : "-") + g.categorie + g.verdeling + (g.wettelijk ? "W" : ""));
    Aangifte a;
    a.R(0, 2).set(V::Categorie, g.categorie);
    a.rd->AangifteKeuzes.set(K::Verdelingsvorm, g.verdeling);
    // The rules take their input from two places: category and settlement come from the return,
    // the partner and legal division conditions from these flags. Both must be filled before
    // VerkrijgingRegels is called.
    TDialoogVlaggen v;
    v.erfbelastingPartner = g.partner;
    v.wettelijkeVerdeling = g.wettelijk;
    const auto t = VerkrijgingRegels(*a.rd, 0, 2, v);
    EXPECT_EQ(ZichtbaarVolgens(t, "kgVruchtBreukLinks"), g.vordering);
    EXPECT_EQ(ZichtbaarVolgens(t, "clAf"), g.vordering);
    EXPECT_EQ(ZichtbaarVolgens(t, "KgOverruleVruchtgebruikAf"), g.vruchtgebruik);
    EXPECT_EQ(ZichtbaarVolgens(t, "clBij"), g.vruchtgebruik);
  }
}

TEST(VerkrijgerRegels, LegacyAboveTheEstateMarksTheShareRed) {
  struct Geval {
    int erfenis, resteert;
    bool sterren;
  };
  // The alarm needs an estate above zero and a remainder below zero. With 1000 and 0 the estate is
  // exactly used up, which is still allowed; with 0 and -5 there is no estate to exceed, so the
  // shortage raises no alarm.
  for (const Geval& g : {Geval{1000, -1, true}, Geval{1000, 0, false}, Geval{0, -5, false}}) {
    Aangifte a;
    a.rd->AangifteTellers.set(Tl::Erfenis, g.erfenis);
    a.rd->AangifteTellers.set(Tl::Resteert, g.resteert);
    const auto t = VerkrijgingRegels(*a.rd, 0, 1, {});
    EXPECT_EQ(ZichtbaarVolgens(t, "pnlSterSter"), g.sterren);
    // The stars and the red style hang on the same condition, so the page cannot show one without
    // the other.
    EXPECT_EQ(StijlVolgens(t, "clWaardeTotVerk2"), g.sterren ? loAlarm : loNormaal);
  }
}

TEST(VerkrijgerRegels, PartnerRecordHidesTheTaxLinesAndTheCorrectionFollowsTheSettlement) {
  Aangifte a;
  a.R(0, 1).set(V::Vrijstelling, 21282);
  a.rd->AangifteKeuzes.set(K::Verdelingsvorm, "3");
  const auto acquirer = VerkrijgingRegels(*a.rd, 0, 1, {});
  EXPECT_EQ(ZichtbaarVolgens(acquirer, "clSaldo_Belasting"), true);
  EXPECT_EQ(ZichtbaarVolgens(acquirer, "lbZieVerkrijger"), false);
  EXPECT_EQ(ZichtbaarVolgens(acquirer, "KgCorrectieVG"), true);
  EXPECT_EQ(ZichtbaarVolgens(acquirer, "clVerkrEcht"), false);  // the partner acquires nothing
  // Padded as the computed amounts beside it: 11 digits with their points.
  EXPECT_EQ(TekstVolgens(acquirer, "lblToonVrijstel"), std::string("         21.282"));
  // One amount on the partner's record is enough to show clVerkrEcht on the acquirer's own page:
  // the rules for group 0 also read group 1.
  a.R(1, 1).set(V::Verkrijging, 5);
  // Settlement "3" showed the correction and "4" hides it. The rules are asked for again because
  // the earlier table was made before this change.
  a.rd->AangifteKeuzes.set(K::Verdelingsvorm, "4");
  EXPECT_EQ(ZichtbaarVolgens(VerkrijgingRegels(*a.rd, 0, 1, {}), "clVerkrEcht"), true);
  EXPECT_EQ(ZichtbaarVolgens(VerkrijgingRegels(*a.rd, 0, 1, {}), "KgCorrectieVG"), false);
  // The same function serves the partner's record through g = 1. There the tax lines give way to
  // the label that refers to the acquirer, the reverse of what was checked for g = 0.
  const auto partner = VerkrijgingRegels(*a.rd, 1, 1, {});
  EXPECT_EQ(ZichtbaarVolgens(partner, "clSaldo_Belasting"), false);
  EXPECT_EQ(ZichtbaarVolgens(partner, "clBelastbaar"), false);
  EXPECT_EQ(ZichtbaarVolgens(partner, "lbZieVerkrijger"), true);
}

TEST(VerkrijgerRegels, DwellingChoiceOnPage5) {
  struct Geval {
    const char* keuze;
    bool koopAan, koopZichtbaar, woning, vol, aanmerking;
  };
  // Enabled and visible are separate columns because "n" keeps the purchase price in sight but
  // disabled. "j" hides it and shows ClInAanmerkingVol in place of ClInAanmerkingWoning. The
  // caption lbInAanmerking is enabled when either of those two amounts shows, so it is disabled
  // only for "n".
  const Geval gevallen[] = {
      {"e", true, true, true, false, true},
      {"j", false, false, false, true, true},
      {"n", false, true, false, false, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.keuze);
    Aangifte a;
    // The choice is stored as a numbered answer in the acquirer's record, not under a field name
    // as the category is.
    a.R(0, 1).set(returndata::Answer{5547}, g.keuze);
    const auto t = FictieRegels(*a.rd, 0, 1, {});
    EXPECT_EQ(IngeschakeldVolgens(t, "KgkoopsomWOning"), g.koopAan);
    EXPECT_EQ(ZichtbaarVolgens(t, "KgkoopsomWOning"), g.koopZichtbaar);
    EXPECT_EQ(ZichtbaarVolgens(t, "ClInAanmerkingWoning"), g.woning);
    EXPECT_EQ(ZichtbaarVolgens(t, "ClInAanmerkingVol"), g.vol);
    EXPECT_EQ(IngeschakeldVolgens(t, "lbInAanmerking"), g.aanmerking);
  }
  Aangifte a;
  a.R(0, 1).set(returndata::Answer{5547}, "e");
  TDialoogVlaggen v;
  EXPECT_EQ(ZichtbaarVolgens(FictieRegels(*a.rd, 0, 1, v), "lbHalfMin"), false);
  // The return stays as it was and only this flag changes between the two calls, so lbHalfMin
  // appears because of the flag and not because of the choice "e" alone.
  v.inGemeenschap = true;
  EXPECT_EQ(ZichtbaarVolgens(FictieRegels(*a.rd, 0, 1, v), "lbHalfMin"), true);
  // The earlier inheritance belongs to the acquirer only.
  EXPECT_EQ(ZichtbaarVolgens(FictieRegels(*a.rd, 1, 1, v), "KgEerderErven"), false);
  EXPECT_EQ(ZichtbaarVolgens(FictieRegels(*a.rd, 0, 1, v), "KgEerderErven"), true);
}

TEST(VerkrijgerRegels, BusinessAndTaxPagesEmptyOnThePartnerRecord) {
  const auto paginas = DialoogPaginas();
  struct Geval {
    int pagina;
    const char* notitie;
    const char* control;
  };
  // The page numbers are indexes into DialoogPaginas and count from 0, so reordering the pages
  // there means changing these rows too.
  for (const Geval& g : {Geval{8, "lbVulInBijVerkrijgerAB", "KgVerkrijgingAB"},
                         Geval{9, "lbVulInBijVerkrijgerOnd", "KgVerkrijgingOnd"},
                         Geval{10, "lbVulInBijVerkrijgerTax", "kgElders"}}) {
    SCOPED_TRACE(g.pagina);
    // BorRegels gets the rows of one page, the group and the name of the note. For group 1 the
    // note is the control that stays and the page's own fields go; for group 0 it is the other way
    // round.
    const auto partner = BorRegels(paginas[static_cast<std::size_t>(g.pagina)].rijen, 1, g.notitie);
    EXPECT_EQ(ZichtbaarVolgens(partner, g.notitie), true);
    EXPECT_EQ(ZichtbaarVolgens(partner, g.control), false);
    const auto acquirer = BorRegels(paginas[static_cast<std::size_t>(g.pagina)].rijen, 0, g.notitie);
    EXPECT_EQ(ZichtbaarVolgens(acquirer, g.notitie), false);
    EXPECT_EQ(ZichtbaarVolgens(acquirer, g.control), true);
  }
  EXPECT_EQ(ZichtbaarVolgens(Legaat2Regels(1), "KgVerkrijgerLandgoed"), false);
  EXPECT_EQ(ZichtbaarVolgens(Legaat2Regels(0), "KgVerkrijgerLandgoed"), true);
}

TEST(VerkrijgerRegels, PersonPageAgeAndIdentification) {
  Aangifte a;
  a.R(0, 1).set(V::kgGebDatVerk1, "01011951");
  // Birth date and age are separate fields, and the test fills both. The caption puts the age in
  // brackets, so 70 becomes "(70 jr.)".
  a.R(0, 1).set(V::Leeftijd, 70);
  auto t = PersoonRegels(*a.rd, 0, 1);
  EXPECT_EQ(TekstVolgens(t, "lbLeeftijd"), std::string("(70 jr.)"));
  EXPECT_EQ(TekstVolgens(t, "lbBSN"), std::string("BSN"));
  EXPECT_EQ(ZichtbaarVolgens(t, "lbFoutBSN"), true);  // an empty BSN fails the test
  // Weights 9 down to 2 and then -1 give 9+8+7 + 12+10+8 + 9+6-3 = 66, which is 6 times 11, so the
  // error label disappears.
  a.R(0, 1).set(V::kgSofiVerk1, "111222333");          // 11-proof
  EXPECT_EQ(ZichtbaarVolgens(PersoonRegels(*a.rd, 0, 1), "lbFoutBSN"), false);
  // The status is set on record 2 alone, so record 1 must keep the field hidden: the rule looks at
  // the record asked for.
  a.R(0, 2).set(V::PartnerStatus, 2);
  EXPECT_EQ(ZichtbaarVolgens(PersoonRegels(*a.rd, 0, 2), "kgGehuwdMetVerk1"), true);
  EXPECT_EQ(ZichtbaarVolgens(PersoonRegels(*a.rd, 0, 1), "kgGehuwdMetVerk1"), false);
  // Record 2 has no birth date, age or number and gets the wider caption, where record 1, with a
  // birth date and an age, got plain "BSN".
  EXPECT_EQ(TekstVolgens(PersoonRegels(*a.rd, 0, 2), "lbBSN"), std::string("BSN/RSIN"));
  EXPECT_EQ(GemarkeerdeCategorie("b"), 'b');
  EXPECT_EQ(GemarkeerdeCategorie("l"), 'l');
  // An empty or unknown category falls back to 'l', so a caller gets a letter to mark for these
  // inputs too.
  EXPECT_EQ(GemarkeerdeCategorie(""), 'l');
  EXPECT_EQ(GemarkeerdeCategorie("z"), 'l');
}

}  // namespace
