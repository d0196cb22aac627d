// The acquirers list as plain functions: the exact lines, the line/record
// mapping, the will caption and the compaction with its references.
#include <gtest/gtest.h>

#include <memory>

#include "returndata/records/acquirer.h"
#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/verkrijgers/verkrijgerslijst.h"

namespace {

using namespace verkrijgers;
namespace V = returndata::TVerkrijgerRec;
namespace LL = returndata::TLegaatLastRec;
namespace P = returndata::TPersoonRec;
namespace K = returndata::Keuze;
namespace Tl = returndata::Teller;

// A name alone is enough to put a record in use, so Naam is the short way to occupy a place in the
// list.
struct Aangifte {
  std::unique_ptr<returndata::ReturnData> rd = returndata::ReturnData::create();
  Aangifte() { rd->MaakVerkrijgers(); }
  returndata::RecordView R(int g, int n) { return rd->Verkrijger(g, n); }
  void Naam(int g, int n, const std::string& naam) { R(g, n).set(V::Naam, naam); }
};

TEST(VerkrijgersLijst, VulKolomCutsAndPads) {
  EXPECT_EQ(VulKolom("abc", 5, false), "abc  ");
  EXPECT_EQ(VulKolom("abc", 5, true), "  abc");
  // Cutting keeps the left part even when the column is right-aligned. A number put in a column
  // that is too narrow would therefore lose its last digits, which is why the width of the amount
  // columns matters.
  EXPECT_EQ(VulKolom("abcdefg", 4, true), "abcd");
  EXPECT_EQ(VulKolom("", 3, false), "   ");
}

TEST(VerkrijgersLijst, EmptyReturnWithoutPartnerHasOneNumberLineOpeningRecord1) {
  Aangifte a;
  const auto regels = LijstRegels(*a.rd, false);
  ASSERT_EQ(regels.size(), 1u);
  EXPECT_EQ(regels[0], "  1. ");
  const int sel = SelectieNaBouwen(-1, 1, false, 1);
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(RegelNaarNummer(sel, false), 1);
}

TEST(VerkrijgersLijst, PartnerAndThreeAcquirers) {
  Aangifte a;
  a.rd->Persoon(returndata::PersoonNr::Langstlevende).set(P::Achternaam, "Jansen");
  a.rd->Persoon(returndata::PersoonNr::Langstlevende).set(P::Voorletters, "M.");
  a.rd->AangifteTellers.set(Tl::VerkregenLangstlevende, 1000);
  a.rd->AangifteTellers.set(Tl::VerschuldigdLangstlevende, 0);
  // Skipping puts the star in the mark column, for the surviving partner here and for acquirer 2
  // below.
  a.rd->AangifteKeuzes.set(K::OverslaanLangstlevende, "j");
  a.Naam(0, 1, "A. Eerste");
  a.Naam(0, 2, "B. Tweede met een heel lange naam");
  a.R(0, 2).set(V::Overslaan, "j");
  a.Naam(1, 2, "Partner van B");
  a.Naam(0, 3, "C. Derde");
  a.R(0, 3).set(V::Verkregen, 1234567);
  a.R(0, 3).set(V::Verschuldigd, -5);
  const auto regels = LijstRegels(*a.rd, true);
  ASSERT_EQ(regels.size(), 5u);
  // "  1P " + name in 20 + mark in 8 + two amounts right-aligned in 14.
  EXPECT_EQ(regels[0], "  1P M. Jansen            *      " + std::string(9, ' ') + "1.000" + std::string(13, ' ') + "0");
  EXPECT_EQ(regels[1], "  2. A. Eerste              Nee  " + std::string(13, ' ') + "0" + std::string(13, ' ') + "0");
  // The name is cut after 20 characters, at "B. Tweede met een he", so the mark and the amounts
  // stay in their columns.
  EXPECT_EQ(regels[2], "  3. B. Tweede met een he * Ja   " + std::string(13, ' ') + "0" + std::string(13, ' ') + "0");
  // 1.234.567 takes 9 characters and gets 5 blanks, -5 takes 2 and gets 12: each amount fills its
  // 14.
  EXPECT_EQ(regels[3], "  4. C. Derde               Nee  " + std::string(5, ' ') + "1.234.567" + std::string(12, ' ') + "-5");
  EXPECT_EQ(regels[4], "  5. ");
  // Line 4 (number 5) opens the empty record 4; line 0 the partner.
  EXPECT_EQ(RegelNaarNummer(4, true), 4);
  EXPECT_EQ(RegelNaarNummer(0, true), 0);
  EXPECT_EQ(RegelNaarNummer(2, true), 2);
  EXPECT_EQ(RegelNaarNummer(-1, true), -1);
}

TEST(VerkrijgersLijst, AmountsOfTenDigitsAreNotCut) {
  Aangifte a;
  a.Naam(0, 1, "X");
  a.R(0, 1).set(V::Verkregen, 1000000000);
  // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
  // written as one int literal.
  a.R(0, 1).set(V::Verschuldigd, -2147483647 - 1);
  const auto regels = LijstRegels(*a.rd, false);
  // The amounts start at 5 + 20 + 8 = 33. The smallest int takes exactly 14 characters with its
  // sign and points, so it touches the amount before it without losing a digit.
  EXPECT_EQ(regels[0].substr(33), " 1.000.000.000-2.147.483.648");
  // The header puts the captions' ends over the amounts' ends.
  const std::string kop = KopRegel();
  EXPECT_EQ(kop.size(), regels[0].size());
  EXPECT_EQ(kop.substr(5, 4), "Naam");
  // 38 + 9 = 47 is the end of the first amount (33 + 14), and 55 + 6 = 61 the end of the second
  // (47 + 14).
  EXPECT_EQ(kop.substr(38, 9), "Verkregen");
  EXPECT_EQ(kop.substr(55, 6), "Tarief");
}

TEST(VerkrijgersLijst, FullListGetsNoEmptyLine) {
  Aangifte a;
  for (int n = 1; n <= 199; ++n) a.Naam(0, n, "V" + std::to_string(n));
  EXPECT_EQ(LijstRegels(*a.rd, false).size(), 199u);
  const auto metPartner = LijstRegels(*a.rd, true);
  EXPECT_EQ(metPartner.size(), 200u);
  // The last record, 199, is printed as 200 because the partner takes number 1. The list can thus
  // be one line longer than there are acquirer records.
  EXPECT_EQ(metPartner[199].substr(0, 5), "200. ");
  // Emptying the last name frees its record, so the line for a new acquirer comes back and takes
  // number 199.
  a.Naam(0, 199, "");
  EXPECT_EQ(LijstRegels(*a.rd, false).size(), 199u);  // 198 acquirers and the new line
  EXPECT_EQ(LijstRegels(*a.rd, false).back(), "199. ");
}

TEST(VerkrijgersLijst, RecordInUseByTaxableAmountOnly) {
  Aangifte a;
  a.R(0, 3).set(V::Belastbaar, 100);
  // A name of blanks alone does not put a record in use.
  a.Naam(0, 1, "   ");
  EXPECT_FALSE(VerkrijgerInGebruik(*a.rd, 1));
  EXPECT_TRUE(VerkrijgerInGebruik(*a.rd, 3));
  EXPECT_EQ(HoogsteVerkrijger(*a.rd), 3);
  // The list runs to the highest record in use and adds the new line: 3 + 1 = 4. The unused
  // records 1 and 2 keep their lines, so a line still maps to its record by position.
  EXPECT_EQ(LijstRegels(*a.rd, false).size(), 4u);
}

TEST(VerkrijgersLijst, SelectionAfterRebuild) {
  struct Geval {
    int vorige, nummer;
    bool partner;
    int regels, verwacht;
  };
  const Geval gevallen[] = {
      {0, 3, true, 5, 0},    // the partner line stays selected
      {2, 2, true, 5, 2},    // record 2 is line 2 with the partner
      {1, 2, false, 5, 1},   // and line 1 without
      {3, 9, false, 5, 0},   // beyond the list: line 0
      {-1, 0, false, 1, 0},  // no number yet
      {-1, 4, true, 5, 4},   // the empty line after three acquirers
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::to_string(g.vorige) + "/" + std::to_string(g.nummer));
    const int sel = SelectieNaBouwen(g.vorige, g.nummer, g.partner, g.regels);
    EXPECT_EQ(sel, g.verwacht);
  }
  // Line and record agree both ways.
  for (int n = 1; n <= 199; ++n) {
    EXPECT_EQ(RegelNaarNummer(NummerNaarRegel(n, true), true), n);
    EXPECT_EQ(RegelNaarNummer(NummerNaarRegel(n, false), false), n);
  }
}

TEST(VerkrijgersLijst, WillCaption) {
  using Paar = std::pair<std::string, std::string>;
  EXPECT_EQ(TestamentTekst("n", true, "1"), Paar("Geen Testament", ""));
  // An unanswered will question counts as no will.
  EXPECT_EQ(TestamentTekst("", false, ""), Paar("Geen Testament", ""));
  EXPECT_EQ(TestamentTekst("j", true, "1"), Paar("Testament ouderlijke", "boedelverdeling"));
  EXPECT_EQ(TestamentTekst("j", true, "2"), Paar("Vruchtgebruik testament", ""));
  EXPECT_EQ(TestamentTekst("j", true, "3"), Paar("Testament", ""));
  // Settlement "1" gives the parental caption only when the second argument is true; otherwise the
  // plain caption remains.
  EXPECT_EQ(TestamentTekst("j", false, "1"), Paar("Testament", ""));
  // With a will but no settlement the result holds no value, which is different from a pair of
  // empty captions. A caller has to test for it before using the pair.
  EXPECT_FALSE(TestamentTekst("j", true, "").has_value());
}

TEST(VerkrijgersLijst, CompactionMovesAcquirersWithPartnersAndKeepsReferences) {
  Aangifte a;
  a.Naam(0, 1, "A");
  a.Naam(0, 3, "C");
  a.Naam(1, 3, "Partner C");
  // Record 4 has no name and counts only through this amount. It must move like the others, so the
  // places become 1 to 1, 3 to 2, 4 to 3 and 5 to 4.
  a.R(0, 4).set(V::Belastbaar, 100);
  a.Naam(0, 5, "E");
  // A charges a legacy to E (5); a second line to the empty place 2.
  a.R(0, 1).sub(V::LegatenAnderen, 1).set(LL::NummerVerkrijger, 5);
  a.R(0, 1).sub(V::LegatenAnderen, 2).set(LL::NummerVerkrijger, 2);
  // C's partner charges one to C; the surviving partner's line to "4" = C
  // (the partner's lines count the partner as 1).
  a.R(1, 3).sub(V::LegatenAnderen, 1).set(LL::NummerVerkrijger, 3);
  a.rd->LegatenAnderenLangstlevende.entry(1).set(LL::NummerVerkrijger, 4);
  a.rd->AangifteTellers.set(Tl::AllesVerkrijgernr, 3);
  // Each record also stores its own group and number. Filling them beforehand shows whether a move
  // drags the old values along.
  for (int g = 0; g < 2; ++g)
    for (int n = 1; n <= 199; ++n) {
      a.R(g, n).set(V::Groep, static_cast<std::uint8_t>(g));
      a.R(g, n).set(V::Nummer, static_cast<std::uint8_t>(n));
    }

  // The result is indexed by the old number and gives the new one, with 0 for a place that was
  // empty. The flag false means that the acquirers' legacy lines use plain record numbers; the
  // surviving partner's lines count the partner regardless.
  const auto naar = CompacteerVerkrijgers(*a.rd, false);

  EXPECT_EQ(a.R(0, 1).get(V::Naam), "A");
  EXPECT_EQ(a.R(0, 2).get(V::Naam), "C");
  EXPECT_EQ(a.R(1, 2).get(V::Naam), "Partner C");
  EXPECT_EQ(a.R(0, 3).get(V::Naam), "");
  EXPECT_EQ(a.R(0, 3).get(V::Belastbaar), 100);
  EXPECT_EQ(a.R(0, 4).get(V::Naam), "E");
  EXPECT_FALSE(VerkrijgerInGebruik(*a.rd, 5));
  // Place 3 now belongs to the former record 4, which had no partner. "Partner C" must be gone
  // from here, or it would be attached to the wrong acquirer.
  EXPECT_EQ(a.R(1, 3).get(V::Naam), "");
  EXPECT_EQ(a.R(0, 1).sub(V::LegatenAnderen, 1).get(LL::NummerVerkrijger), 4);
  // A line that pointed to the empty place 2 is set to 0; left at 2 it would now point to C.
  EXPECT_EQ(a.R(0, 1).sub(V::LegatenAnderen, 2).get(LL::NummerVerkrijger), 0);
  EXPECT_EQ(a.R(1, 2).sub(V::LegatenAnderen, 1).get(LL::NummerVerkrijger), 2);
  // 4 meant record 3, which moved to 2, and counting the partner again gives 3.
  EXPECT_EQ(a.rd->LegatenAnderenLangstlevende.entry(1).get(LL::NummerVerkrijger), 3);
  EXPECT_EQ(a.rd->AangifteTellers.get(Tl::AllesVerkrijgernr), 2);
  // Group and number describe the place and not the person, so they must match the position after
  // the move. Running to 6 includes place 5, which has just been vacated.
  for (int g = 0; g < 2; ++g)
    for (int n = 1; n <= 6; ++n) {
      EXPECT_EQ(a.R(g, n).get(V::Groep), g);
      EXPECT_EQ(a.R(g, n).get(V::Nummer), n);
    }
  EXPECT_EQ(naar[1], 1);
  EXPECT_EQ(naar[2], 0);
  EXPECT_EQ(naar[3], 2);
  EXPECT_EQ(naar[5], 4);
}

TEST(VerkrijgersLijst, CompactionWithPartnerCountingShiftsPositions) {
  Aangifte a;
  a.Naam(0, 2, "B");
  a.Naam(0, 3, "C");
  // With the partner counting, position 1 is the partner, position 4 is C.
  a.R(0, 2).sub(V::LegatenAnderen, 1).set(LL::NummerVerkrijger, 1);
  a.R(0, 2).sub(V::LegatenAnderen, 2).set(LL::NummerVerkrijger, 4);
  a.rd->AangifteTellers.set(Tl::AllesVerkrijgernr, 3);  // B
  CompacteerVerkrijgers(*a.rd, true);
  EXPECT_EQ(a.R(0, 1).get(V::Naam), "B");
  EXPECT_EQ(a.R(0, 2).get(V::Naam), "C");
  // Position 1 is the partner, who does not move, so it stays 1. Position 4 is record 3, which
  // moves to 2 and is position 3 again with the partner counted.
  EXPECT_EQ(a.R(0, 1).sub(V::LegatenAnderen, 1).get(LL::NummerVerkrijger), 1);
  EXPECT_EQ(a.R(0, 1).sub(V::LegatenAnderen, 2).get(LL::NummerVerkrijger), 3);
  // The counter follows the same count: 3 was record 2, which is now record 1 and so position 2.
  EXPECT_EQ(a.rd->AangifteTellers.get(Tl::AllesVerkrijgernr), 2);
}

TEST(VerkrijgersLijst, CompactionOfAGaplessListChangesNoByte) {
  Aangifte a;
  a.Naam(0, 1, "A");
  a.Naam(0, 2, "B");
  a.R(0, 1).sub(V::LegatenAnderen, 1).set(LL::NummerVerkrijger, 150);  // beyond the list: left alone
  // The bytes are copied because compaction works on the records themselves, so a pointer kept
  // from before would show the state afterwards. Comparing raw bytes also notices changes in
  // fields that the test does not name.
  std::vector<std::uint8_t> voor(a.R(0, 1).data(), a.R(0, 1).data() + 13330);
  CompacteerVerkrijgers(*a.rd, false);
  EXPECT_EQ(std::vector<std::uint8_t>(a.R(0, 1).data(), a.R(0, 1).data() + 13330), voor);
}

}  // namespace
