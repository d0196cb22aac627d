/*
 * Runs the recalculation on small returns built in memory and compares what it leaves with amounts
 * worked out by hand. The tests work on the one return that aangifte() gives: the recalcfix
 * builders fill it, HerberekenAangifte() writes results back into its counters and acquirer
 * records, and T and A read them. State left by an earlier case would therefore change a later
 * one, so the fixture clears the return around each test and the golden, position, name and
 * edge-case tables clear it again per row. Where no amount is at stake, the whole return is turned
 * into bytes and compared, to show that a further call, a comparison run or a trip through the
 * file changes nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "recalc_fixtures.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/textblocks.h"

namespace herberekeningtest {
using namespace returndata;
using namespace recalcfix;

namespace {

// Reads counter k of the return. The comments below write such a counter as [k], so T(182) is
// [182], the total tax.
std::int32_t T(int k) { return aangifte().AangifteTellers.get(k); }
// Reads amount f of record n in list g. List 0 holds the acquirers; list 1 holds, under the same
// number, the partner who acquires jointly with acquirer n.
std::int32_t A(int n, I32 f, int g = 0) { return aangifte().Verkrijger(g, n).get(f); }

// The return outlives a test, so it is cleared on both sides. TearDown also runs after a failed
// ASSERT has left the test body early, which a reset at the end of the body would not.
class Herberekening : public ::testing::Test {
 protected:
  void SetUp() override { LegeAangifte(); }
  void TearDown() override { LegeAangifte(); }
  // The same object that T, A and the builders reach through aangifte(). Tests keep using this
  // reference after LegeAangifte(), so a reset has to clear the return in place.
  ReturnData& rd = aangifte();
};

// One acquirer with the whole estate of a single bank account.
struct Golden {
  const char* waarom;
  const char* code;
  // The estate is the input, the other two are expected results. With one heir and no credits a
  // single tax figure must appear as the heir's tax, the amount payable and the return's total.
  std::int32_t nalatenschap, belastbaar, belasting;
};

TEST_F(Herberekening, GoldenTableOneAcquirer) {
  // Hand calculation: taxable = estate - exemption of the code; group 1 at
  // 10 % up to 128,751 and 20 % above, group 2 at 30 % / 40 %, group 3 the
  // group-1 tax x 1.8; each bracket part truncated.
  const Golden gevallen[] = {
      {"G1 child, both brackets", "b", 500000, 478718, 82868},
      {"G3 parent, group 2 first bracket", "a", 60000, 9603, 2880},
      {"G3 other, group 2 both brackets: 38,625 + 27,602", "l", 200000, 197756, 66227},
      {"G4 other, 2 euros over the bound: 0.8 truncated", "l", 130997, 128753, 38625},
      {"G5 grandchild: 7,871 x 1.8", "f", 100000, 78718, 14167},
      {"G5 great-grandchild: small exemption, 9,775 x 1.8", "g", 100000, 97756, 17595},
      {"exempt institution: group 0, no exemption, no tax", "h", 100000, 100000, 0},
  };
  for (const Golden& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // SetUp runs once per test, not per row. Without this reset the fields that the previous row
    // filled would still stand when this row is calculated.
    LegeAangifte();
    Bankrekening(1, g.nalatenschap);
    // The last two arguments are the share as numerator and denominator: 1, 1 is the whole estate,
    // 1, 2 a half.
    Verkrijger(1, g.code, 1, 1);
    HerberekenAangifte();
    EXPECT_TRUE(HerberekeningGeldig());
    EXPECT_EQ(A(1, V::BelastbaarVoorVrijstelling), g.belastbaar);
    // Example for code "l" with 200,000: less 2,244 leaves 197,756; 128,751 x 30 % is 38,625 and
    // 69,005 x 40 % is 27,602, together 66,227. For code "f" the factor comes after the truncated
    // group-1 tax: 7,871 x 1.8 = 14,167.8, so 14,167.
    EXPECT_EQ(A(1, V::BelastingMetVrijstelling), g.belasting);
    EXPECT_EQ(A(1, V::Verschuldigd), g.belasting);
    EXPECT_EQ(T(182), g.belasting);
  }
}

// The first row of the golden table again, now with the steps in between, so that a wrong total
// can be traced to the exemption, to one bracket or to the sum.
TEST_F(Herberekening, GoldenChildDetail) {
  Bankrekening(1, 500000);
  Verkrijger(1, "b", 1, 1);
  HerberekenAangifte();
  EXPECT_EQ(A(1, V::clVrijstIncCorr), 21282);
  EXPECT_EQ(A(1, V::BelastbaarVoorVrijstelling), 478718);
  EXPECT_EQ(A(1, V::BelastingSchijf1), 12875);   // 128,751 x 10 % = 12,875.1
  EXPECT_EQ(A(1, V::BelastingSchijf2), 69993);   // 349,967 x 20 % = 69,993.4
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 82868);
  EXPECT_EQ(A(1, V::Verschuldigd), 82868);
  EXPECT_EQ(T(182), 82868);
  // The rate of the bracket in which the last euro falls: 478,718 lies above 128,751, hence 20. In
  // the next test 128,718 stays 33 below that bound, hence 10.
  EXPECT_EQ(A(1, V::Marginaaltarief), 20);
  // [86] is what the shares and legacies leave undivided of the balance; a single heir with the
  // whole share leaves no rounding.
  EXPECT_EQ(T(86), 0);
}

// Truncation is per heir, before adding up. Each owes 12,871.8, cut to 12,871, so the total is
// 25,742 and not the 25,743 that truncating the sum would give.
TEST_F(Herberekening, GoldenTwoChildren) {
  Bankrekening(1, 300000);
  Verkrijger(1, "b", 1, 2);
  Verkrijger(2, "b", 1, 2);
  HerberekenAangifte();
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(A(n, V::BelastbaarVoorVrijstelling), 128718);  // 150,000 - 21,282
    EXPECT_EQ(A(n, V::BelastingMetVrijstelling), 12871);
    EXPECT_EQ(A(n, V::Marginaaltarief), 10);
  }
  EXPECT_EQ(T(182), 25742);
}

// The estate bears the tax on this legacy, and that tax counts as a further benefit to the
// legatee, which raises the tax again. It also lowers the balance left for acquirer 1, so the two
// heirs cannot be calculated independently.
TEST_F(Herberekening, GoldenTaxFreeLegacyWithPrimaryRight) {
  LegaatVrijVanRecht();
  HerberekenAangifte();
  // Primary right PR = 30 % x (50,000 + PR - 2,244): PR = 20,466.86, the
  // iteration settles on 20,466.
  EXPECT_EQ(A(2, V::clPrimRecht), 20466);
  // The legacy plus the primary right: 50,000 + 20,466. Less the exemption of 2,244 this gives
  // 68,222, and 30 % of that is 20,466.6, which truncates back to the same primary right.
  EXPECT_EQ(A(2, V::Verkrijging), 70466);
  EXPECT_EQ(A(2, V::BelastbaarVoorVrijstelling), 68222);
  EXPECT_EQ(A(2, V::BelastingMetVrijstelling), 20466);
  EXPECT_EQ(T(83), 20466);
  EXPECT_EQ(T(82), 229534);  // 300,000 - 50,000 - 20,466
  // Acquirer 1 gets the whole remaining balance: 229,534 - 21,282 = 208,252. The tax is 12,875
  // plus 20 % of 79,501, which is 15,900, so 28,775.
  EXPECT_EQ(A(1, V::BelastbaarVoorVrijstelling), 208252);
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 28775);
  EXPECT_EQ(T(182), 49241);
  // A single pass would stop at 14,326 / 32,868 (primary right still 0).
  EXPECT_GE(HerberekeningsRondes(), 2);
}

TEST_F(Herberekening, StatutoryDivision) {
  WettelijkeVerdeling();
  HerberekenAangifte();
  // Half of the community 800,000 is the estate; the partner's quarter is
  // 100,000; the children's claim 300,000 with a usufruct of
  // 10 % x 6 % x 300,000 (claim rate 0 %).
  EXPECT_EQ(T(82), 400000);
  EXPECT_EQ(T(118), 100000);
  EXPECT_EQ(T(124), 300000);
  EXPECT_EQ(T(126), 180000);
  // The partner's own quarter of 100,000 plus the usufruct of 180,000 on the children's claim.
  EXPECT_EQ(T(150), 280000);
  EXPECT_EQ(T(156), 0);  // under the partner's exemption
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(A(n, V::clAf), 60000);  // a third of 180,000
    // A child's quarter of 100,000 less its 60,000 part of the usufruct. The exemption of 21,282
    // then leaves the 18,718 that is taxed.
    EXPECT_EQ(A(n, V::Verkrijging), 40000);
    EXPECT_EQ(A(n, V::BelastingMetVrijstelling), 1871);  // 10 % of 18,718
  }
  EXPECT_EQ(T(182), 5613);
  EXPECT_EQ(T(86), 0);
}

TEST_F(Herberekening, WillUsufruct) {
  VruchtgebruikTestament();
  HerberekenAangifte();
  // Age 67: factor 8; 8 % x 6 % x 500,000.
  EXPECT_EQ(T(127), 240000);
  EXPECT_EQ(T(148), 260000);
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    // Half of the partner's 240,000. It comes off the child's half of the 500,000: 250,000 -
    // 120,000 = 130,000, and after the exemption 108,718 is taxed at 10 %.
    EXPECT_EQ(A(n, V::clBij), 120000);
    EXPECT_EQ(A(n, V::Verkrijging), 130000);
    EXPECT_EQ(A(n, V::BelastingMetVrijstelling), 10871);
  }
}

TEST_F(Herberekening, PartnersTaxFreeLegacy) {
  PartnerLegaat();
  HerberekenAangifte();
  // PR = tax(328,090 + PR) in group 1: 0.8 PR = 52,742.8, PR = 65,928.
  EXPECT_EQ(T(115), 65928);
  // The balance loses the primary right as well as the legacy: 1,500,000 - 1,000,000 - 65,928.
  EXPECT_EQ(T(82), 434072);
  // The taxable amount includes the primary right itself: 328,090 + 65,928 = 394,018. Its tax,
  // 12,875 + 53,053, is again 65,928, so the iteration has settled.
  EXPECT_EQ(T(151), 394018);
  EXPECT_EQ(T(156), 65928);
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 69682);
  EXPECT_EQ(T(182), 135610);
}

// The couple is taxed as one acquirer on the joint 300,000, with one exemption: 278,718 taxable
// gives 42,868. That full tax stands on both records; only the amount payable is split by share.
TEST_F(Herberekening, JointAcquisition) {
  GezamenlijkeVerkrijging();
  HerberekenAangifte();
  EXPECT_EQ(A(1, V::Belastbaar), 300000);
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 42868);
  // Both parts are truncated separately, so 28,578 + 14,289 is 42,867, one less than the joint
  // tax.
  EXPECT_EQ(A(1, V::Verschuldigd), 28578);       // two thirds, truncated
  EXPECT_EQ(A(1, V::Verschuldigd, 1), 14289);    // one third
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling, 1), 42868);
}

// A gift on paper to an acquirer who acquires jointly with its partner: the
// credit for its gift tax stands on both records and on the gift.
TEST_F(Herberekening, JointAcquirersShareTheGiftOnPaperCredit) {
  namespace G = TSchenkingOpPapierRec;
  GezamenlijkeVerkrijging();
  RecordView a = rd.Verkrijger(0, 1);
  // The same number is put on the gift's person below, so that the gift can be linked to acquirer
  // 1.
  a.set(V::kgSofiVerk1, "111222333");
  a.set(V::SchenkingOpPapierF3, 1);
  RecordView gift = rd.SchenkingOpPapierTabel.entry(1);
  gift.set(G::Bedrag, 10000);
  gift.set(G::KgDatumAKteSchenking, "01012011");
  gift.set(G::kgDatumBetaald, "01012011");
  gift.set(G::kgSchenkbelasting, 3000);
  gift.sub(G::Persoon).set(TPersoonRec::BSN, "111222333");
  HerberekenAangifte();
  ASSERT_TRUE(HerberekeningGeldig());
  // Preconditions of the comparison: the gift must be linked to acquirer 1 and the acquirer must
  // count as acquiring jointly. Without either, the equalities below would not test the sharing of
  // the credit.
  ASSERT_EQ(gift.get(G::GekoppeldeVerkrijger), 1);
  ASSERT_EQ(a.get(V::PartnerStatus), 2);
  // Needed because the two equalities that follow would also hold if no credit were calculated and
  // all three fields were 0.
  EXPECT_GT(gift.get(G::kgVerrekSRSB), 0);
  EXPECT_EQ(A(1, V::VerrekeningSchenkingOpPapier), gift.get(G::kgVerrekSRSB));
  EXPECT_EQ(A(1, V::VerrekeningSchenkingOpPapier, 1), gift.get(G::kgVerrekSRSB));
}

TEST_F(Herberekening, ForeignTaxCredit) {
  // Chosen to make the tax round: 141,282 - 21,282 = 120,000, which stays in the 10 % bracket.
  Bankrekening(1, 141282);
  RecordView r = Verkrijger(1, "b", 1, 1);
  RecordView e = r.sub(V::Elders, 1);
  e.set(TEldersRec::Tax, 5000);
  e.set(TEldersRec::Teller, 1);
  e.set(TEldersRec::Noemer, 4);
  HerberekenAangifte();
  // Tax 12,000; a quarter of it, 3,000, is below the 5,000 paid.
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 12000);
  // The credit is the lower of the foreign tax paid and the fraction Teller / Noemer of the tax
  // here: 1/4 of 12,000 against 5,000.
  EXPECT_EQ(A(1, V::ClEldersAftrek), 3000);
  EXPECT_EQ(A(1, V::Verschuldigd), 9000);
}

TEST_F(Herberekening, ChargedLegacyIsChargedOnceWhateverTheCalls) {
  LegaatTenLasteVanAnder();
  // The charge is booked on the burdened heir's record, which is kept between calls. A call that
  // added to the old value instead of starting again would show 20,000 in the second round.
  for (int keer = 1; keer <= 3; ++keer) {
    SCOPED_TRACE(keer);
    HerberekenAangifte();
    EXPECT_EQ(A(1, V::ClLegatenNaarAnderen), 10000);
    EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 11871);  // 140,000 - 21,282
    // Each heir starts from 150,000. The 10,000 comes off acquirer 1 and goes to acquirer 2, so
    // the total acquired stays 300,000.
    EXPECT_EQ(A(2, V::BelastingMetVrijstelling), 14868);  // 160,000 - 21,282
    EXPECT_EQ(T(86), 0);
  }
}

TEST_F(Herberekening, ChargedLegacyPositions) {
  // Position -> which record is burdened, with and without the partner.
  struct Geval {
    const char* waarom;
    bool partner;
    // The position as entered on the legacy line. When the partner counts it takes position 1 and
    // acquirer n moves to n + 1; otherwise position n is acquirer n. The highest valid position is
    // therefore 200 with the partner and 199 without.
    std::int32_t positie;
    int belast;  // 0: the partner ([141]), -1: nobody
  };
  const Geval gevallen[] = {
      {"no partner: position 3 is acquirer 3", false, 3, 3},
      {"partner counts: position 3 is acquirer 2", true, 3, 2},
      {"partner counts: position 1 is the partner", true, 1, 0},
      {"partner counts: position 198 burdens acquirer 197", true, 198, 197},
      {"partner counts: position 200 is acquirer 199", true, 200, 199},
      {"no partner: position 199", false, 199, 199},
      {"no partner: position 200 points at nobody", false, 200, -1},
      {"no partner: position 0 points at nobody", false, 0, -1},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    LegeAangifte();
    if (g.partner) Partner("01011960", 0, 1);
    Bankrekening(1, 100000);
    LegaatLast(Verkrijger(1, "b", 1, 1), 1, 7000, g.positie);
    HerberekenAangifte();
    // Adds the partner's charge and that of each of the 199 acquirers, so a charge booked twice,
    // or also on a wrong record, shows up even where the expected record is right.
    std::int32_t totaal = T(141);
    for (int n = 1; n <= 199; ++n) totaal += A(n, V::ClLegatenNaarAnderen);
    if (g.belast == -1) {
      EXPECT_EQ(totaal, 0);
      // A position that points at nobody does not stop the recalculation: the charge is dropped
      // and a warning is left.
      EXPECT_FALSE(HerberekeningWaarschuwingen().empty());
    } else if (g.belast == 0) {
      EXPECT_EQ(T(141), 7000);
      EXPECT_EQ(totaal, 7000);
    } else {
      // The burdened record need not be filled in: acquirers 2, 3, 197 and 199 are empty here and
      // still receive the charge.
      EXPECT_EQ(A(g.belast, V::ClLegatenNaarAnderen), 7000);
      EXPECT_EQ(totaal, 7000);
    }
  }
}

TEST_F(Herberekening, PartnersChargedLegacyBurdensTheAcquirerOnce) {
  Partner("01011960", 0, 1);
  Bankrekening(1, 100000);
  Verkrijger(1, "b", 1, 1);
  RecordView l = rd.LegatenLastLangstlevende.entry(1);
  l.set(TLegaatLastRec::Waarde, 4000);
  l.set(TLegaatLastRec::NummerVerkrijger, 2);  // the partner is 1: acquirer 1
  HerberekenAangifte();
  // The second call is deliberate: a charge that piled up would make the 4,000 below 8,000.
  HerberekenAangifte();
  EXPECT_EQ(A(1, V::ClLegatenNaarAnderen), 4000);
  EXPECT_EQ(T(136), 4000);
  // The name is not entered by this test. The recalculation looks it up from the position and
  // writes it on the line.
  EXPECT_EQ(l.get(TLegaatLastRec::NaamVerkrijger), "A. Erfgenaam1");
}

// The burdened heir's name on a charged-legacy line: initials, prefix and
// surname joined by one blank each, blanks around the whole trimmed, at
// most 40 characters.
TEST_F(Herberekening, ChargedLegacyLineNamesTheBurdenedHeir) {
  struct Geval {
    const char* waarom;
    std::string voorletters, tussenvoegsel, achternaam;
    const char* naam;
  };
  // Fills the maximum on its own, so in the last row the untrimmed name would be 59 characters
  // long.
  const std::string veertig(40, 'X');
  const Geval gevallen[] = {
      {"all three parts", "A.B.", "van der", "Berg", "A.B. van der Berg"},
      {"no prefix: one blank", "J.", "", "Jansen", "J. Jansen"},
      {"no initials: the leading blank goes", "", "", "Berg", "Berg"},
      {"blanks around go, blanks inside stay", " J. ", "de", "Vries  ", "J.  de Vries"},
      {"no name at all", "", "", "", ""},
      // 10 + 1 + 7 + 1 = 19 characters before the surname: 21 of its 40 fit.
      {"cut at 40", "ABCDEFGHIJ", "van den", veertig, "ABCDEFGHIJ van den XXXXXXXXXXXXXXXXXXXXX"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    LegeAangifte();
    Bankrekening(1, 100000);
    Verkrijger(1, "b", 1, 2);
    RecordView belast = Verkrijger(2, "b", 1, 2);
    // Replaces the name parts that the builder gave acquirer 2, so that the row alone decides the
    // name.
    belast.set(V::kgVoorlettersVerk, g.voorletters);
    belast.set(V::kgTussenvVerk, g.tussenvoegsel);
    belast.set(V::kgAchternaamVerk, g.achternaam);
    LegaatLast(rd.Verkrijger(0, 1), 1, 1000, 2);
    HerberekenAangifte();
    EXPECT_EQ(rd.Verkrijger(0, 1).sub(V::LegatenAnderen, 1).get(TLegaatLastRec::NaamVerkrijger), g.naam);
    // The charge does not depend on the name: it is booked in the row without any name too.
    EXPECT_EQ(A(2, V::ClLegatenNaarAnderen), 1000);
  }
}

// Damaged text fields read as their text reads: a length above the room
// counts as the room, a 0 byte ends the text.
TEST_F(Herberekening, DamagedMarksAndNamesReadAsTheirText) {
  Bankrekening(1, 100000);
  Verkrijger(1, "b", 1, 2);
  RecordView belast = Verkrijger(2, "b", 1, 2);
  // Prefix "d", 0, "e" (length 3): read as "d".
  std::uint8_t* prefix = belast.ptr(V::kgTussenvVerk);
  // The bytes are written directly because the first one is the length and the text follows it;
  // this builds a length and a text that do not agree.
  prefix[0] = 3;
  prefix[1] = 'd';
  prefix[2] = 0;
  prefix[3] = 'e';
  RecordView a = rd.Verkrijger(0, 1);
  LegaatLast(a, 1, 1000, 2);
  // A refusal mark of length 2 ("x" then "x"): read as "x", the mark.
  Legaat(a, 1, 5000, "n");
  std::uint8_t* merk = a.sub(V::Legaten, 1).ptr(TLegaatRec::Geweigerd);
  merk[0] = 2;
  merk[1] = 'x';
  HerberekenAangifte();
  EXPECT_EQ(a.sub(V::LegatenAnderen, 1).get(TLegaatLastRec::NaamVerkrijger), "A. d Erfgenaam2");
  // A marked legacy is summed here instead of in Legaten1. If the damaged mark were not
  // recognised, the 5,000 would move to the other field.
  EXPECT_EQ(A(1, V::GemarkeerdeLegaten), 5000);
  EXPECT_EQ(A(1, V::Legaten1), 0);
  EXPECT_EQ(a.get(V::HeeftGemarkeerdeLegaten), "j");
}

// BerekenKeuzeverschil() compares the tax with the marks in force, [320], with the tax without
// them, [315]. The difference is 49,241 - 42,868 = 6,373.
TEST_F(Herberekening, MarkedLegacyDifference) {
  LegaatVrijVanRecht("x");
  HerberekenAangifte();
  BerekenKeuzeverschil();
  // Marked: acquirer 2 has nothing, acquirer 1 pays on 300,000 - 21,282.
  EXPECT_EQ(T(320), 42868);
  EXPECT_EQ(T(315), 49241);  // unmarked: the golden legacy case
  EXPECT_EQ(T(322), 6373);
  EXPECT_EQ(T(323), 6373);
  // From here on the checks are about the state left behind: the mark letter is in place and the
  // results are those of the marked return, not of the comparison without marks.
  EXPECT_EQ(rd.WeigeringsLetter, "x");
  EXPECT_EQ(T(182), 42868);
  EXPECT_EQ(A(2, V::clPrimRecht), 0);
  EXPECT_EQ(A(2, V::GemarkeerdeLegaten), 50000);
  EXPECT_EQ(rd.Verkrijger(0, 2).get(V::HeeftGemarkeerdeLegaten), "j");
}

TEST_F(Herberekening, MarkedLegacyDifferenceEqualsAPlainRecalculation) {
  LegaatVrijVanRecht("x");
  HerberekenAangifte();
  const std::string gewoon = AangifteNaarBytes(rd);
  BerekenKeuzeverschil();
  // These four counters hold the comparison's own results. Once they are set to 0 the bytes can
  // match only if nothing else differs and the plain call had left these four at 0.
  for (int k : {315, 320, 322, 323}) rd.AangifteTellers.set(k, 0);
  EXPECT_EQ(AangifteNaarBytes(rd), gewoon);
}

TEST_F(Herberekening, MarkIsRestoredWhenTheRecalculationFails) {
  // Each account fits in 32 bits, but their sum of 4,000,000,000 passes the maximum of
  // 2,147,483,647, so the recalculation inside the comparison throws.
  Bankrekening(1, 2000000000);
  Bankrekening(2, 2000000000);
  EXPECT_THROW(BerekenKeuzeverschil(), EHerberekeningFout);
  EXPECT_EQ(rd.WeigeringsLetter, "x");
}

TEST_F(Herberekening, OverflowMakesTheResultsInvalidUntilACompleteCall) {
  Bankrekening(1, 2000000000);
  Bankrekening(2, 2000000000);
  try {
    HerberekenAangifte();
    FAIL() << "no error";
  } catch (const EHerberekeningFout& e) {
    const std::string tekst = e.what();
    // The wording is checked up to the opening bracket and again from the closing sentence; what
    // stands between the brackets is left free. The step is checked through Stap().
    EXPECT_NE(tekst.find("De herberekening is afgebroken: een bedrag valt buiten het toegestane bereik ("),
              std::string::npos);
    EXPECT_NE(tekst.find("De uitkomsten zijn niet geldig; controleer de ingevoerde bedragen."), std::string::npos);
    EXPECT_FALSE(e.Stap().empty());
  }
  EXPECT_FALSE(HerberekeningGeldig());
  // Replaces the second account, so the sum of 2,000,001,000 fits again. Correcting the input is
  // not enough by itself: the results become valid through the complete call that follows.
  Bankrekening(2, 1000);
  HerberekenAangifte();
  EXPECT_TRUE(HerberekeningGeldig());
}

// The tax due now is the current amount's part of the current and earlier amounts together. Here
// these add up to 50,000 - 50,000 = 0, so there is no whole to take a part of, and that must end
// as the recalculation's own error.
TEST_F(Herberekening, TwoStageWithCancellingEarlierAcquisitionIsARangeError) {
  Bankrekening(1, 100000);
  RecordView r = Verkrijger(1, "b", 1, 1);
  r.set(V::TweetrapsVerkrijging, 50000);
  r.set(V::TweetrapsTotaal, -50000);
  EXPECT_THROW(HerberekenAangifte(), EHerberekeningFout);
  EXPECT_FALSE(HerberekeningGeldig());
}

TEST_F(Herberekening, TwoStageQuarterIsDueNow) {
  // 50,000 now and 150,000 earlier from the same earlier deceased, code b:
  // tax on 200,000 - 21,282 = 178,718 is 12,875 + 9,993 = 22,868; a quarter
  // of it (5,717) is due now.
  Bankrekening(1, 100000);
  RecordView r = Verkrijger(1, "b", 1, 1);
  r.set(V::TweetrapsVerkrijging, 50000);
  // Holds the earlier acquisitions only, without the 50,000 of now; the two are added to reach the
  // 200,000.
  r.set(V::TweetrapsTotaal, 150000);
  r.set(V::CategorieEerder, "b");
  HerberekenAangifte();
  EXPECT_EQ(A(1, V::TweetrapsBelastbaar), 178718);
  EXPECT_EQ(A(1, V::TweetrapsBelastingKopie), 22868);
  // 50,000 of 200,000 is a quarter: 22,868 / 4 = 5,717.
  EXPECT_EQ(A(1, V::ClTariefEERder), 5717);
}

// The driver's and the totals' edge cases.
TEST_F(Herberekening, DriverAndTotalsEdgeCases) {
  struct Geval {
    const char* waarom;
    // Plain function pointers, so the lambdas cannot capture anything. The return is passed in,
    // and T, A and the builders reach the same object by themselves.
    void (*bouw)(ReturnData&);
    void (*controle)(ReturnData&);
  };
  const Geval gevallen[] = {
      {"no acquirers, no partner: nothing counted",
       [](ReturnData&) {},
       [](ReturnData&) {
         EXPECT_EQ(AantalVerkrijgers(), 0);
         EXPECT_EQ(T(182), 0);
         EXPECT_EQ(T(103), 0);
       }},
      {"only acquirer 5 named: 5 acquirers",
       [](ReturnData& rd) { rd.Verkrijger(0, 5).set(V::Naam, "Vijf"); },
       [](ReturnData&) {
         // The number of acquirers is the highest number with a name, so the empty records 1 to 4
         // are included. [103] counts the persons really there, hence 1.
         EXPECT_EQ(AantalVerkrijgers(), 5);
         EXPECT_EQ(T(103), 1);
       }},
      {"only acquirer 5 named and the partner counts: 6",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 5).set(V::Naam, "Vijf");
         // Situation "3" makes the partner count, which adds one to both the number of acquirers
         // and the persons in [103]. No partner data is needed for that.
         rd.AangifteTeksten.set(Tekst::Partnersituatie, "3");
       },
       [](ReturnData&) {
         EXPECT_EQ(AantalVerkrijgers(), 6);
         EXPECT_EQ(T(103), 2);
       }},
      {"a name of blanks and control characters is no name",
       [](ReturnData& rd) { rd.Verkrijger(0, 7).set(V::Naam, " \t  "); },
       [](ReturnData&) {
         EXPECT_EQ(AantalVerkrijgers(), 0);
         EXPECT_EQ(T(103), 0);
       }},
      {"skipped acquirer counts in [104] only, even with legacies",
       [](ReturnData&) {
         Bankrekening(1, 100000);
         RecordView r = Verkrijger(1, "b", 1, 1);
         r.set(V::Overslaan, "j");
         Legaat(r, 1, 1000, "n");
       },
       [](ReturnData&) {
         EXPECT_EQ(T(104), 1);
         EXPECT_EQ(T(103), 0);
         EXPECT_EQ(T(105), 0);
         // The skipped acquirer's legacy is still counted here, although the acquirer is left out
         // of [103].
         EXPECT_EQ(T(106), 1);
       }},
      {"a list-1 record counts only with partner link 2 and a name",
       [](ReturnData& rd) {
         Bankrekening(1, 100000);
         Verkrijger(1, "b", 1, 1);
         rd.Verkrijger(1, 2).set(V::Naam, "Zonder verkrijger");
       },
       [](ReturnData&) { EXPECT_EQ(T(103), 1); }},
      {"joint acquirer and named partner: two persons",
       [](ReturnData&) { GezamenlijkeVerkrijging(); },
       [](ReturnData&) { EXPECT_EQ(T(103), 2); }},
      {"negative legacy is set to 0 and ignored",
       [](ReturnData&) {
         Bankrekening(1, 100000);
         Legaat(Verkrijger(1, "b", 1, 1), 1, -500, "j");
       },
       [](ReturnData& rd) {
         // The recalculation corrects the entered field itself, not just its own sum. The legacy
         // is marked tax-free, so this also keeps a negative amount out of the primary right.
         EXPECT_EQ(rd.Verkrijger(0, 1).sub(V::Legaten, 1).get(TLegaatRec::Waarde), 0);
         EXPECT_EQ(A(1, V::clTotLegaat), 0);
         EXPECT_EQ(T(106), 0);
       }},
      {"business entries after the shares (here 30 and 40) keep their counts at 200 and 204",
       [](ReturnData& rd) {
         rd.OndernemingTabel.entry(30).set(TOndernemingRec::AantalVrijstelling, 3);
         rd.OndernemingTabel.entry(40).set(TOndernemingRec::AantalConserverend, 4);
       },
       [](ReturnData& rd) {
         EXPECT_EQ(rd.OndernemingTabel.entry(30).get(TOndernemingRec::AantalVrijstelling), 3);
         EXPECT_EQ(rd.OndernemingTabel.entry(40).get(TOndernemingRec::AantalConserverend), 4);
       }},
      {"text block with one blank line is filled, empty lines are not",
       [](ReturnData& rd) {
         rd.AangifteTekstRegels.set(2, 5, " ");
         rd.AangifteTekstRegels.set(3, 1, "");
       },
       [](ReturnData&) {
         // Unlike a name, where blanks count as empty, a text line with a single blank counts as
         // content.
         EXPECT_TRUE(TekstblokGevuld(2));
         EXPECT_FALSE(TekstblokGevuld(3));
       }},
      {"[92] is children plus predeceased children",
       [](ReturnData& rd) {
         rd.AangifteTellers.set(Teller::AantalKinderen, 2);
         rd.AangifteTellers.set(Teller::AantalVooroverledenKinderen, 1);
       },
       [](ReturnData&) { EXPECT_EQ(T(92), 3); }},
      {"fictitious item 15 alone: present, but not counted in 16",
       [](ReturnData& rd) {
         Bankrekening(1, 100000);
         Verkrijger(1, "b", 1, 1);
         rd.AangifteTeksten.set(Tekst::Partnersituatie, "3");
         rd.AangifteTellers.set(Teller::OVernameBedingOV1, 5000);
       },
       [](ReturnData&) {
         EXPECT_EQ(FictieveTotalen[15], 5000);
         EXPECT_TRUE(FictieveAanwezig[15]);
         // The flag and the amount of 16 differ on purpose: item 15 does not set the flag of 16,
         // but its 5,000 is part of the total of 16.
         EXPECT_FALSE(FictieveAanwezig[16]);
         EXPECT_EQ(FictieveTotalen[16], 5000);
       }},
      {"earlier inheritance answered: item 12 present with total 0",
       [](ReturnData& rd) { rd.AangifteTellers.set(Teller::WaardeEerdereErfenis, 1); },
       [](ReturnData&) {
         EXPECT_EQ(FictieveTotalen[12], 0);
         // Presence follows from the question being answered, not from the amount, and unlike item
         // 15 this item does set the flag of 16.
         EXPECT_TRUE(FictieveAanwezig[12]);
         EXPECT_TRUE(FictieveAanwezig[16]);
       }},
      {"heirs' shares and legacies add up to the balance: [86] 0",
       [](ReturnData&) { LegaatVrijVanRecht(); },
       [](ReturnData&) {
         EXPECT_EQ(T(86), 0);
         EXPECT_EQ(T(85), T(82));
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    LegeAangifte();
    g.bouw(rd);
    HerberekenAangifte();
    g.controle(rd);
    // A second call changes nothing.
    const std::string eerst = AangifteNaarBytes(rd);
    // The first call may have corrected input, such as the negative legacy, so the comparison
    // starts after it. From then on a call must reproduce each byte.
    HerberekenAangifte();
    EXPECT_EQ(AangifteNaarBytes(rd), eerst);
  }
}

// Only a tax-free legacy ("j") leads to a primary right. This one is marked "n", so it ends in
// Legaten1 and the legatee bears the tax.
TEST_F(Herberekening, PrimaryRightWithoutTaxFreeLegaciesStaysZero) {
  Bankrekening(1, 300000);
  Legaat(Verkrijger(1, "b", 1, 1), 1, 20000, "n");
  HerberekenAangifte();
  EXPECT_EQ(A(1, V::clPrimRecht), 0);
  EXPECT_EQ(A(1, V::Legaten1), 20000);
  EXPECT_EQ(T(83), 0);
}

// Over every fixture: a second call changes no byte; the return's total
// tax is the partner's plus every acquirer's tax after credits; a saved,
// reset, read and recalculated return has the same blocks.
TEST_F(Herberekening, EveryFixtureIsStableAndSurvivesTheFile) {
  for (const Scenario& sc : AlleScenarios()) {
    SCOPED_TRACE(sc.naam);
    sc.bouw();
    HerberekenAangifte();
    ASSERT_TRUE(HerberekeningGeldig());
    const std::string eerst = AangifteNaarBytes(rd);
    HerberekenAangifte();
    EXPECT_EQ(AangifteNaarBytes(rd), eerst);

    // Starts with the partner's tax and runs over all 199 numbers, since empty records between
    // acquirers are allowed and add 0.
    std::int32_t som = T(156);
    for (int n = 1; n <= 199; ++n) som += A(n, V::TweetrapsNaVerrekening);
    EXPECT_EQ(T(182), som);

    // The return and its specification lines are cleared by separate calls, and both are needed. A
    // value that the bytes did not carry would otherwise survive in memory and the comparison
    // would pass wrongly.
    WisAangifte();
    WisSpecificatieregels();
    AangifteUitBytes(eerst, false, rd);
    HerberekenAangifte();
    EXPECT_EQ(AangifteNaarBytes(rd), eerst);
  }
}

TEST_F(Herberekening, EveryMainPathGivesResults) {
  // This fixture combines the paths in one return. Most checks only ask for an amount above 0,
  // because a 0 would show that its path was not taken; the exact amounts are tested one path at a
  // time elsewhere.
  AlleWegen();
  HerberekenAangifte();
  EXPECT_TRUE(HerberekeningGeldig());
  EXPECT_GT(T(71), 0);
  EXPECT_GT(T(182), 0);
  EXPECT_GT(T(127), 0);                 // the partner's usufruct under the will
  EXPECT_GT(A(2, V::ClTariefEERder), 0);  // two-stage tax
  EXPECT_EQ(A(1, V::ClLegatenNaarAnderen), 5000);
  EXPECT_GT(A(3, V::Verkrijging, 1), 0);  // the named partner of acquirer 3
  // Only the roundings of the four quarters and the three truncated thirds
  // of the usufruct stay apart.
  EXPECT_LE(std::abs(T(86)), 5);
  EXPECT_LE(HerberekeningsRondes(), kMaxHerberekeningsrondes);
}

TEST_F(Herberekening, PrimaryRightOfAChildWithAShare) {
  // Child b with the whole estate of 200,000 and a tax-free legacy of
  // 50,000 out of it: its joint balance stays 200,000, tax on 178,718 is
  // 22,868, and PR = Trunc((50,000 + PR) / 200,000 x 22,868) =
  // Trunc(5,717 + 0.11434 PR). Each pass starts the iteration at 0 and
  // climbs, so it stops at the lowest whole PR that this maps onto itself:
  // 6,453 -> 6,454.84 -> 6,454 -> 6,454.95 -> 6,454 (6,455 would also map
  // onto itself, but is never reached from below).
  Bankrekening(1, 200000);
  Legaat(Verkrijger(1, "b", 1, 1), 1, 50000, "j");
  HerberekenAangifte();
  EXPECT_EQ(A(1, V::clPrimRecht), 6454);
  // The balance gives up the legacy and the primary right: 200,000 - 50,000 - 6,454 = 143,546.
  EXPECT_EQ(T(83), 6454);
  EXPECT_EQ(T(82), 143546);
  // The child gets back as heir and legatee all that left the balance: 143,546 + 50,000 + 6,454.
  // That is why its tax does not move while the primary right is being iterated.
  EXPECT_EQ(A(1, V::Verkrijging), 200000);
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 22868);
  EXPECT_EQ(A(1, V::SaldoMinPrimairRecht), 193546);
  EXPECT_TRUE(HerberekeningWaarschuwingen().empty());
}

TEST_F(Herberekening, UsufructDeductionsAndOverrides) {
  struct Geval {
    const char* waarom;
    void (*bouw)(ReturnData&);
    std::int32_t verkrijging, belasting;
  };
  const Geval gevallen[] = {
      // Settlement "3": the entered usufruct correction is added:
      // 220,000 - 21,282 = 198,718 -> 12,875 + 13,993.
      {"other settlement: correction 5501 added",
       [](ReturnData& rd) {
         rd.AangifteKeuzes.set(Keuze::TestamentJN, "j");
         rd.AangifteKeuzes.set(Keuze::HeelVermogenEen, "n");
         rd.AangifteKeuzes.set(Keuze::AndereVorm, "a");
         Bankrekening(1, 200000);
         Verkrijger(1, "b", 1, 1).set(V::KgCorrectieVG, 20000);
       },
       220000, 26868},
      // Will usufruct with the partner's deduction overridden by 100,000:
      // 250,000 - 100,000 = 150,000 -> 128,718 -> 12,871.
      {"will usufruct, deduction overridden",
       [](ReturnData& rd) {
         VruchtgebruikTestament();
         // The entered amount replaces the calculated deduction of 120,000; it is not added to it.
         rd.Verkrijger(0, 1).set(V::AfwijkendVruchtgebruik, 100000);
       },
       150000, 12871},
      // Statutory division with the claim usufruct overridden by 10,000:
      // 100,000 - 10,000 = 90,000 -> 68,718 -> 6,871.
      {"statutory division, claim usufruct overridden",
       [](ReturnData& rd) {
         WettelijkeVerdeling();
         // Replaces the calculated 60,000, a third of the usufruct on the claim.
         rd.Verkrijger(0, 1).set(V::KgOverruleVorderingAf, 10000);
       },
       90000, 6871},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    LegeAangifte();
    g.bouw(rd);
    HerberekenAangifte();
    EXPECT_EQ(A(1, V::Verkrijging), g.verkrijging);
    EXPECT_EQ(A(1, V::BelastingMetVrijstelling), g.belasting);
  }
  // Stands after the loop, so it looks at the last row only: the statutory division, whose return
  // has not been cleared yet.
  EXPECT_EQ(A(1, V::VruchtgebruikAftrekVlag), 0);
}

TEST_F(Herberekening, PaymentDeferralForTheDwelling) {
  Bankrekening(1, 500000);
  RecordView r = Verkrijger(1, "b", 1, 1);
  r.set(V::UitstelBetaling, "j");
  // Element 1 is taken off the taxable amount before the tax is calculated again. Elements 2 and 4
  // are taken off the resulting difference in tax.
  r.set(V::KgUitstelWoning.at(1), 300000);
  r.set(V::KgUitstelWoning.at(2), 10000);
  r.set(V::KgUitstelWoning.at(4), 5000);
  HerberekenAangifte();
  // 478,718 taxable; less 300,000: 178,718. Taxes 82,868 and 22,868;
  // difference 60,000, less 10,000 and 5,000.
  EXPECT_EQ(A(1, V::UitstelResultaten.at(1)), 478718);
  EXPECT_EQ(A(1, V::UitstelResultaten.at(2)), 178718);
  EXPECT_EQ(A(1, V::UitstelResultaten.at(3)), 82868);
  EXPECT_EQ(A(1, V::UitstelResultaten.at(4)), 22868);
  // Results 5 to 7 form a chain: 82,868 - 22,868 = 60,000, less 10,000 is 50,000, less 5,000 is
  // 45,000.
  EXPECT_EQ(A(1, V::UitstelResultaten.at(5)), 60000);
  EXPECT_EQ(A(1, V::UitstelResultaten.at(6)), 50000);
  EXPECT_EQ(A(1, V::UitstelResultaten.at(7)), 45000);
  // The entered amounts stay in place, so the zeros below show that the answer alone switches the
  // calculation off and that the earlier results are cleared.
  r.set(V::UitstelBetaling, "n");
  HerberekenAangifte();
  EXPECT_EQ(A(1, V::UitstelResultaten.at(3)), 0);
  EXPECT_EQ(A(1, V::UitstelResultaten.at(7)), 0);
}

TEST_F(Herberekening, PartnerEdgeCases) {
  struct Geval {
    const char* waarom;
    void (*bouw)(ReturnData&);
    void (*controle)(ReturnData&);
  };
  const Geval gevallen[] = {
      {"partner not counting: legacies, credits and shares are not summed",
       [](ReturnData& rd) {
         PartnerLegaat();
         // Overrides the situation that the builder set: with "4" the partner does not count,
         // while its legacy and the tax paid stay filled in. The zeros below therefore come from
         // the situation, not from missing input.
         rd.AangifteTeksten.set(Tekst::Partnersituatie, "4");
         rd.AangifteTellers.set(272, 10000);
         rd.AangifteTeksten.set(130, "15062019");
       },
       [](ReturnData&) {
         EXPECT_EQ(T(112), 0);
         EXPECT_EQ(T(115), 0);
         EXPECT_EQ(T(118), 0);
         EXPECT_EQ(T(150), 0);
         EXPECT_EQ(T(156), 0);
         EXPECT_EQ(T(280), 0);
         EXPECT_EQ(T(82), 1500000);  // the legacy line is the partner's own
       }},
      {"tax-free legacy of 100,000 under the exemption: no primary right",
       [](ReturnData& rd) {
         PartnerLegaat();
         rd.LegatenLangstlevende.entry(1).set(TLegaatRec::Waarde, 100000);
       },
       [](ReturnData&) {
         EXPECT_EQ(T(112), 100000);
         // 100,000 is far below the partner's exemption of 671,910, so there is no tax for the
         // estate to bear and only the legacy itself leaves the balance.
         EXPECT_EQ(T(115), 0);
         EXPECT_EQ(T(82), 1400000);
       }},
      {"transfer tax 10,000 paid two years before the death: 1,200 interest",
       [](ReturnData& rd) {
         PartnerLegaat();
         rd.AangifteTellers.set(272, 10000);
         rd.AangifteTeksten.set(130, "15062019");
       },
       [](ReturnData&) {
         // Simple interest of 6 % a year over two years: 10,000 x 6 % x 2.
         EXPECT_EQ(T(275), 1200);
         EXPECT_EQ(T(280), 11200);
         EXPECT_EQ(T(155), 11200);
         // The credit of 11,200, tax paid plus interest, comes off the partner's tax of 65,928 and
         // leaves 54,728.
         EXPECT_EQ(T(156), 65928 - 11200);
       }},
      {"marked partner's legacy: counted in [101] and the mark answer",
       [](ReturnData& rd) {
         PartnerLegaat();
         rd.LegatenLangstlevende.entry(1).set(TLegaatRec::Geweigerd, "x");
       },
       [](ReturnData& rd) {
         // The marked legacy of 1,000,000 moves from the tax-free sum [112] to [101].
         EXPECT_EQ(T(101), 1000000);
         EXPECT_EQ(T(112), 0);
         EXPECT_EQ(rd.AangifteKeuzes.get(Keuze::Keuze15), "j");
         EXPECT_EQ(T(107), 1);
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    LegeAangifte();
    g.bouw(rd);
    HerberekenAangifte();
    g.controle(rd);
  }
}

}  // namespace
}  // namespace herberekeningtest
