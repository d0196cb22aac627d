/*
 * Pins down the rubric table, the search for the current rubric, the reading of typed numbers and
 * the computation of a single specification line. `BouwRubriektabel` has to run before anything
 * uses the table, and `ZoekRubriek` before `VolgendeSpecificatieregel`, which looks for lines of
 * the current rubric. The line computation takes the line kind, whether there is a partner and
 * whether there is community property. It works either on a passed view or on the current line of
 * the program's global return.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

#include "platform/errors.h"
#include "returndata/records/rubrics.h"

using namespace returndata;

// Guards rules other code builds on: fixed text limits, total numbers up to 150, and no total
// shared by two table entries.
TEST(Rubriektabel, TwentyNineRubricsWithUniqueTotals) {
  BouwRubriektabel();
  ASSERT_EQ(AantalRubrieken, 29);
  ASSERT_EQ(RubriekTabel.size(), 29u);
  // The set drops duplicates while the counter doesn't, so the two differ as soon as one number is
  // used twice.
  std::set<int> totalen;
  int aantalTotalen = 0;
  for (const TRubriekRec& r : RubriekTabel) {
    EXPECT_EQ(r.Code.size(), 6u);
    EXPECT_EQ(r.WeergaveCode, r.Code);
    EXPECT_LE(r.Titel.size(), 79u);
    EXPECT_LE(r.Kop.size(), 80u);
    EXPECT_LE(r.Hint1.size(), 79u);
    EXPECT_EQ(r.OmschrijvingLengteGezet, 1);
    EXPECT_LE(r.Regelsoort, 5);
    // A rubric has either lines or a page of its own.
    EXPECT_TRUE((r.Regelsoort == 0) != (r.Pagina == 0)) << r.Code;
    for (int t : r.Totalen) {
      // 0 means that the rubric has no total in this place, so it may occur often and is left out
      // of the uniqueness check.
      if (t == 0) continue;
      ++aantalTotalen;
      EXPECT_LE(t, 150);
      totalen.insert(t);
    }
  }
  EXPECT_EQ(static_cast<int>(totalen.size()), aantalTotalen);  // no total number twice

  // Index 10 is rubric number 11; the table counts from 0.
  const TRubriekRec& effecten = RubriekTabel[10];
  EXPECT_EQ(effecten.Code, "350.00");
  EXPECT_EQ(effecten.OmschrijvingLengte, 25);
  EXPECT_EQ(effecten.Kolom1Lengte, 10);
  EXPECT_EQ(effecten.Kolom2Lengte, 10);
  EXPECT_EQ(effecten.Regelsoort, 1);
  EXPECT_EQ(RubriekTabel[12].Letters, "EeSs ");
  EXPECT_EQ(RubriekTabel[12].Totalen[6], 27);
  // Titles hold one byte per character, with \xE9 as the accented e of Windows-1252. The hyphen
  // after it ends the hex escape; a following hex digit would have been read as part of it.
  EXPECT_EQ(RubriekTabel[25].Titel, "Andere schulden: Priv\xE9-belastingschulden");
  EXPECT_EQ(RubriekTabel[0].Kop.size(), 76u);
  // The header is 76 characters, so the last 7 are the mark "#" and the heading "Waarde".
  EXPECT_EQ(RubriekTabel[0].Kop.substr(69), "#Waarde");
  EXPECT_EQ(RubriekTabel[28].Hint2, "Zie F1-help. In verzending alleen totaalbedrag.");
  // These constants are 1-based rubric numbers, which is why the table lookup below subtracts 1.
  EXPECT_EQ(RubriekBank, 9);
  EXPECT_EQ(RubriekAndereSchulden, 25);
  EXPECT_EQ(RubriekTabel[static_cast<std::size_t>(RubriekAndereBezittingen - 1)].Code, "370.10");
}

// A hit replaces the current rubric and its number; a miss leaves both as they were. The line
// cursor goes back to 0 in either case.
TEST(Rubriektabel, ZoekRubriek) {
  BouwRubriektabel();
  // A value other than 0 makes the reset visible; it is set again before the failing search for
  // the same reason.
  RubriekRegelCursor = 7;
  ASSERT_TRUE(ZoekRubriek("340.00"));
  EXPECT_EQ(HuidigRubrieknummer, 9);
  EXPECT_EQ(HuidigeRubriek.Titel, "Bank- en spaarrekeningen");
  EXPECT_EQ(RubriekRegelCursor, 0);
  RubriekRegelCursor = 7;
  EXPECT_FALSE(ZoekRubriek("999.99"));
  EXPECT_EQ(HuidigRubrieknummer, 9);
  EXPECT_EQ(HuidigeRubriek.Code, "340.00");
  EXPECT_EQ(RubriekRegelCursor, 0);
}

// The function returns the number and also rewrites the field it was given: letters and blanks
// dropped, the decimal sign as a comma. Invalid input gives 0 and an empty field.
TEST(LeesGetalTekst, Table) {
  struct Geval {
    const char* in;
    long double getal;
    const char* uit;
  };
  const Geval gevallen[] = {
      {"12,50", 12.5L, "12,50"},
      {"1.234,56", 0.0L, ""},  // a thousands separator makes it invalid
      {"abc", 0.0L, ""},
      {"1234567,891", 1234567.8L, "1234567,8"},  // only the first nine characters
      {".5", 0.5L, ",5"},
      {"-", 0.0L, ""},
      {"", 0.0L, ""},
      {"-12,5", -12.5L, "-12,5"},
      {"5,", 5.0L, "5,"},
      {"EUR 1 000", 1000.0L, "1000"},
      {"1,2,3", 0.0L, ""},
      {"1-2", 0.0L, ""},
      {"0,1", 0.1L, "0,1"},
  };
  for (const Geval& g : gevallen) {
    std::string veld = g.in;
    // The values are compared exactly, without a tolerance, so the parser must yield the very long
    // double nearest to the decimal text.
    EXPECT_EQ(LeesGetalTekst(veld), g.getal) << g.in;
    // The call above has already rewritten `veld`, so this checks the text the user would see
    // next.
    EXPECT_EQ(veld, g.uit) << g.in;
  }
}

namespace {

// Owns the zeroed bytes of one line. The view only points into them, so the struct has to outlive
// each view taken from it.
struct Regel {
  std::array<std::uint8_t, kSpecRegelGrootte> bytes{};
  RecordView view() { return RecordView(bytes.data(), bytes.size()); }
};

}  // namespace

// Kind 1 derives the amount as first column times second column. A tie goes to the even neighbour,
// and a product outside 32 bits becomes 0, not the largest value.
TEST(BerekenSpecificatieregel, KindOneRoundsHalfToEvenAndCapsAtTheIntegerRange) {
  using namespace TSpecRegelRec;
  using TSpecRegelRec::Bedrag;
  struct Geval {
    const char* aantal;
    const char* koers;
    std::int32_t bedrag;
  };
  const Geval gevallen[] = {
      {"5", "0,5", 2},  // 2.5 rounds to the even 2
      {"3", "0,5", 2},  // 1.5 rounds to 2
      {"7", "0,5", 4},  // 3.5 rounds to 4
      {"10", "12,34", 123},
      {"-3", "0,5", -2},
      {"46341", "46341", 0},  // 2,147,488,281: beyond the 32-bit range
      {"-46341", "46341", 0},
      {"46340", "46340", 2147395600},
      {"2147483", "1000", 2147483000},
      {"abc", "5", 0},
  };
  for (const Geval& g : gevallen) {
    Regel r;
    r.view().set(Kolom1Tekst, g.aantal);
    r.view().set(Kolom2Tekst, g.koers);
    // The 99 shows that the amount is overwritten even when the result is 0, as with "abc".
    r.view().set(Bedrag, 99);
    BerekenSpecificatieregel(r.view(), 1, false, false);
    EXPECT_EQ(r.view().get(Bedrag), g.bedrag) << g.aantal << " x " << g.koers;
    // With no share of others and no partner, the net amount and the private part both equal the
    // amount.
    EXPECT_EQ(r.view().get(Netto), g.bedrag);
    EXPECT_EQ(r.view().get(PriveDeel), g.bedrag);
  }
  Regel r;
  // The point is the decimal point of the text: "1.000" is one, shown "1,000".
  r.view().set(Kolom1Tekst, "1.000");
  r.view().set(Kolom2Tekst, "2,5");
  BerekenSpecificatieregel(r.view(), 1, false, false);
  EXPECT_EQ(r.view().get(Kolom1Tekst), "1,000");
  EXPECT_EQ(r.view().get(Kolom1Waarde), 1.0L);
  EXPECT_EQ(r.view().get(Kolom2Waarde), 2.5L);
}

// The mark is set for a positive amount with a rate below 6; 6 itself doesn't count. An empty rate
// reads as 0 and so counts as low.
TEST(BerekenSpecificatieregel, KindTwoMarksLowInterest) {
  using namespace TSpecRegelRec;
  using TSpecRegelRec::Bedrag;
  struct Geval {
    std::int32_t bedrag;
    const char* rente;
    std::int32_t merk;
  };
  const Geval gevallen[] = {{1000, "5,5", 1}, {1000, "6", 0}, {0, "5,5", 0}, {-10, "1", 0}, {1000, "", 1}};
  for (const Geval& g : gevallen) {
    Regel r;
    r.view().set(Bedrag, g.bedrag);
    r.view().set(Kolom1Tekst, g.rente);
    r.view().set(Kolom2Tekst, "bxv-B");
    BerekenSpecificatieregel(r.view(), 2, false, false);
    EXPECT_EQ(r.view().get(LageRente), g.merk) << g.bedrag << " " << g.rente;
    // The marks are put in capitals, and the "x" and the hyphen disappear.
    EXPECT_EQ(r.view().get(Kolom2Tekst), "BVB");
  }
}

// Net is the amount minus the share of others, and the entered part splits the net between the
// partners. The blocks take one rule each on a fresh line.
TEST(BerekenSpecificatieregel, SplitByPartnerSituation) {
  using namespace TSpecRegelRec;
  using TSpecRegelRec::Bedrag;
  {
    Regel r;  // share of others above the amount is cut back
    r.view().set(Bedrag, 1000);
    r.view().set(DeelAnderen, 1500);
    BerekenSpecificatieregel(r.view(), 3, false, false);
    // The share can't exceed a positive amount: 1,500 is cut to 1,000, which leaves a net of 0.
    EXPECT_EQ(r.view().get(DeelAnderen), 1000);
    EXPECT_EQ(r.view().get(Netto), 0);
  }
  {
    Regel r;  // a negative amount keeps its share of others
    r.view().set(Bedrag, -1000);
    r.view().set(DeelAnderen, 1500);
    BerekenSpecificatieregel(r.view(), 4, false, false);
    EXPECT_EQ(r.view().get(DeelAnderen), 1500);
    // There is no cut for a negative amount: -1,000 - 1,500 = -2,500.
    EXPECT_EQ(r.view().get(Netto), -2500);
  }
  struct Geval {
    bool partner, gemeenschap;
    std::int32_t prive, gemeen, rest;
  };
  // The net is 1,000 - 200 = 800. With community property the entered 300 is private and the
  // remaining 500 common; without it the two change places. Without a partner the whole 800 is
  // private.
  const Geval gevallen[] = {{true, true, 300, 500, 500}, {true, false, 500, 300, 500}, {false, false, 800, 0, 800}};
  for (const Geval& g : gevallen) {
    Regel r;
    r.view().set(Bedrag, 1000);
    r.view().set(DeelAnderen, 200);
    r.view().set(IngevuldDeel, 300);
    BerekenSpecificatieregel(r.view(), 4, g.partner, g.gemeenschap);
    EXPECT_EQ(r.view().get(Netto), 800);
    // The entered part survives even where it isn't used, so it is still there if the partner
    // situation changes.
    EXPECT_EQ(r.view().get(IngevuldDeel), 300);
    EXPECT_EQ(r.view().get(PriveDeel), g.prive);
    EXPECT_EQ(r.view().get(GemeenschapDeel), g.gemeen);
    EXPECT_EQ(r.view().get(RestDeel), g.rest);
  }
  {
    Regel r;
    r.view().set(Bedrag, -2147483647);
    r.view().set(DeelAnderen, 10);
    // -2,147,483,647 - 10 falls below the 32-bit minimum, and the subtraction raises instead of
    // wrapping round.
    EXPECT_THROW(BerekenSpecificatieregel(r.view(), 3, false, false), platform::EIntOverflow);
  }
  {
    Regel r;  // kind 5: no split
    r.view().set(Bedrag, 700);
    r.view().set(DeelAnderen, 10);
    r.view().set(IngevuldDeel, 20);
    BerekenSpecificatieregel(r.view(), 5, true, true);
    EXPECT_EQ(r.view().get(DeelAnderen), 0);
    // Kind 5 clears the entered parts as well, so old input can't linger; the partner flags passed
    // here make no difference.
    EXPECT_EQ(r.view().get(IngevuldDeel), 0);
    EXPECT_EQ(r.view().get(Netto), 700);
    EXPECT_EQ(r.view().get(PriveDeel), 700);
  }
  {
    Regel r;  // kind 0 and 6 change nothing
    r.view().set(Bedrag, 700);
    const auto voor = r.bytes;
    BerekenSpecificatieregel(r.view(), 0, false, false);
    BerekenSpecificatieregel(r.view(), 6, false, false);
    // Comparing the whole buffer shows that not a single field was touched for kinds outside 1 to
    // 5.
    EXPECT_EQ(r.bytes, voor);
  }
}

// The search starts behind the given line. Its last argument selects lines with a certain column
// filled, 0 meaning no such demand.
TEST(VolgendeSpecificatieregel, FindsTheLinesOfTheCurrentRubric) {
  using namespace TSpecRegelRec;
  using TSpecRegelRec::Bedrag;
  std::unique_ptr<ReturnData> d = ReturnData::create();
  BouwRubriektabel();
  ASSERT_TRUE(ZoekRubriek("340.00"));
  EXPECT_EQ(VolgendeSpecificatieregel(*d, 0, 0), 1);  // no lines: the line count
  const char* codes[] = {"330.00", "340.00", "330.00", "340.00"};
  for (int i = 1; i <= 4; ++i) {
    RecordView r = d->SpecificatieRegels.regel(i);
    r.set(InGebruik, 1);
    r.set(Rubriekcode, codes[i - 1]);
  }
  d->SpecificatieRegels.regel(4).set(DeelAnderen, 5);
  d->AantalSpecificatieregels = 5;
  EXPECT_EQ(VolgendeSpecificatieregel(*d, 0, 0), 2);
  EXPECT_EQ(VolgendeSpecificatieregel(*d, 2, 0), 4);
  EXPECT_EQ(VolgendeSpecificatieregel(*d, 4, 0), 5);
  EXPECT_EQ(VolgendeSpecificatieregel(*d, 0, 1), 4);
  EXPECT_EQ(VolgendeSpecificatieregel(*d, 0, 2), 5);
  // A start beyond the count returns the start plus one, so a caller's loop has to stop at or
  // above the count, not only at it.
  EXPECT_EQ(VolgendeSpecificatieregel(*d, 9, 0), 10);

  EXPECT_TRUE(SpecificatieregelKolomGevuld(*d, 4, 1));
  // Column 4 is the letter column, still empty here; column 1 above was the share of others.
  EXPECT_FALSE(SpecificatieregelKolomGevuld(*d, 4, 4));
  d->SpecificatieRegels.regel(4).set(Letterkolom, "E");
  EXPECT_TRUE(SpecificatieregelKolomGevuld(*d, 4, 4));
  EXPECT_FALSE(SpecificatieregelKolomGevuld(*d, 4, 5));
  // Line numbers run from 1 to 1,000, and both sides of that range raise.
  EXPECT_THROW(SpecificatieregelKolomGevuld(*d, 1001, 1), std::exception);
  EXPECT_THROW(SpecificatieregelKolomGevuld(*d, 0, 1), std::exception);
}

TEST(BerekenSpecificatieregel, OnTheCurrentLine) {
  using TSpecRegelRec::Bedrag;
  RecordView r = aangifte().HuidigeSpecificatieregel.view();
  // The current line belongs to the global return and may hold values from an earlier test.
  r.clear();
  r.set(Bedrag, 300);
  r.set(TSpecRegelRec::DeelAnderen, 100);
  // This overload takes no view and works on the current line: 300 - 100 = 200.
  BerekenSpecificatieregel(3, false, false);
  EXPECT_EQ(r.get(TSpecRegelRec::Netto), 200);
  EXPECT_EQ(r.get(TSpecRegelRec::PriveDeel), 200);
  r.clear();
}
