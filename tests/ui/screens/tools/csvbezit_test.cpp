// The import of estate items: checking the rubrics and amounts, and
// planning the new estate lines (specificatieregels).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "returndata/records/rubrics.h"
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/tools/csvimport_support.h"
#include "ui/screens/tools/csv/csvbezit.h"

namespace {

using namespace csvimport;
using csvtest::Beeld;
using csvtest::LegeAangifte;
namespace S = returndata::TSpecRegelRec;

// Splits the text on semicolons and keeps the estate columns. The warnings that reading yields are
// dropped here, so tests see only the preview that validation and planning work on.
TVoorbeeld Lees(const std::string& tekst) { return csvtest::Voorbeeld(tekst, BezitKolommen()); }

// Looks for a fragment within the report lines, so the general lead lines before the errors do not
// matter. A problem that stops the whole file sits in melding instead and is not found here.
bool Bevat(const TValidatie& v, const std::string& tekst) {
  return std::any_of(v.regels.begin(), v.regels.end(),
                     [&](const std::string& r) { return r.find(tekst) != std::string::npos; });
}

// n lines of rubric code in use (lines 1..n) and the count after them.
void VulRegels(returndata::ReturnData& rd, int n, const char* code) {
  // Line numbers start at 1. The description and the amount both carry the old line number, so a
  // test can tell which line survived after lines have moved.
  for (int i = 1; i <= n; ++i) {
    auto r = rd.SpecificatieRegels.regel(i);
    r.set(S::InGebruik, 1);
    r.set(S::Rubriekcode, code);
    r.set(S::Omschrijving, "oud " + std::to_string(i));
    r.set(S::Bedrag, i);
  }
  // The count points one past the last line in use: two filled lines give 3, and an import of one
  // line into an empty return gives 2.
  rd.AantalSpecificatieregels = n + 1;
}

// Rijen(2, "340.00") gives the heading plus "340.00;rekening 1;1" and "340.00;rekening 2;2". The
// number in the description shows which source row ended up in a line.
std::string Rijen(int n, const char* code) {
  std::string t = "rubriek;omschrijving;waarde\n";
  for (int i = 1; i <= n; ++i) t += std::string(code) + ";rekening " + std::to_string(i) + ";" + std::to_string(i) + "\n";
  return t;
}

// Validation works on the preview itself: an unknown rubric comes back with "? " in front, while a
// refused amount or share stays as it was typed.
TEST(CsvBezitValidatie, Cells) {
  struct Geval {
    const char* kolom;
    const char* cel;
    const char* fout;
    const char* daarna;
  };
  // An amount may have a decimal comma (1500,99 passes) but no point, whereas a share must be a
  // whole number (12,5 fails). 99999999999 is well formed but lies far beyond the 2,147,483,647 of
  // a signed 32-bit number.
  const Geval gevallen[] = {
      {"rubriek", "350.00", "Regel 2: Rubriek 350.00 onbekend", "? 350.00"},
      {"rubriek", "340.00", "", "340.00"},
      {"rubriek", "300.00", "", "300.00"},
      {"waarde", "1.500", "Regel 2: bedrag (1.500) is geen geheel getal; schrijf het zonder punten", "1.500"},
      {"waarde", "1500,99", "", "1500,99"},
      {"waarde", "99999999999", "Regel 2: bedrag 99999999999 is te groot", "99999999999"},
      {"deelsamen", "50%", "Regel 2: deelsamen (50%) is geen geheel getal", "50%"},
      {"deelprive", "12,5", "Regel 2: deelprive (12,5) is geen geheel getal", "12,5"},
      {"deelanderen", "50", "", "50"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.kolom) + " " + g.cel);
    // A rubric is tested in column 0. Another column comes third, behind a valid rubric and
    // description, so that an error can only come from the cell under test.
    const bool rubriek = std::string(g.kolom) == "rubriek";
    TVoorbeeld v = Lees(rubriek ? std::string("rubriek;omschrijving\n") + g.cel + ";x\n"
                                : std::string("rubriek;omschrijving;") + g.kolom + "\n340.00;x;" + g.cel + "\n");
    const TValidatie u = ValideerBezit(v);
    // Read after validation, because that call may have rewritten the cell.
    EXPECT_EQ(v.rijen[0].cellen[rubriek ? 0 : 2], g.daarna);
    if (*g.fout)
      EXPECT_TRUE(Bevat(u, g.fout)) << (u.regels.empty() ? u.melding : u.regels.back());
    else
      EXPECT_TRUE(u.ok);
  }
  // A missing column or a file without rows is reported through melding, not as an error on a row.
  TVoorbeeld zonder = Lees("rubriek;waarde\n340.00;1\n");
  EXPECT_EQ(ValideerBezit(zonder).melding, "Kan kolom \"omschrijving\" niet vinden");
  TVoorbeeld leeg = Lees("rubriek;omschrijving\n");
  EXPECT_EQ(ValideerBezit(leeg).melding, "Geen data records gevonden");
}

TEST(CsvBezitImport, OneBankAccount) {
  returndata::ReturnData& rd = LegeAangifte();
  TVoorbeeld v = Lees("rubriek;omschrijving;waarde\n340.00;NL01BANK0123456789;1500\n");
  ASSERT_TRUE(ValideerBezit(v).ok);
  // The second argument is the number of rows to take from the top. The third chooses between
  // adding (false) and replacing the lines of the same rubrics (true).
  const TPlan plan = MaakPlanBezit(v, v.rijen.size(), false, rd);
  ASSERT_TRUE(plan.ok) << plan.weigering;
  PasToe(plan, rd);
  EXPECT_EQ(rd.AantalSpecificatieregels, 2);
  const auto l = rd.SpecificatieRegels.regel(1);
  EXPECT_EQ(l.get(S::InGebruik), 1);
  EXPECT_EQ(l.get(S::Rubriekcode), "340.00");
  EXPECT_EQ(l.get(S::Omschrijving), "NL01BANK0123456789");
  EXPECT_EQ(l.get(S::Bedrag), 1500);
  EXPECT_EQ(l.get(S::DeelAnderen), 0);
  EXPECT_EQ(l.get(S::IngevuldDeel), 0);
  EXPECT_EQ(l.get(S::RestDeel), 0);
  // A remark does not mean that the row was refused: this one was imported, and the remark only
  // points out that it went to the standard rubric.
  ASSERT_EQ(plan.opmerkingen.size(), 1u);
  EXPECT_EQ(plan.opmerkingen[0], "Regel 2: standaardrubriek 340.00 ge\xEFmporteerd");
}

TEST(CsvBezitImport, SharesWithAndWithoutCommunity) {
  // deelsamen 30, deelprive 20: without a community the private share is
  // 20 (deelprive comes last) and the common 0; with one, 30 and 20.
  const char* tekst = "rubriek;omschrijving;waarde;deelsamen;deelprive\n330.00;Auto;100;30;20\n";
  struct Geval {
    const char* situatie;
    const char* voorwaarden;
    std::int32_t prive, samen;
  };
  // Situation "1" has a community unless the conditions answer is "j". With "2" an empty answer
  // gives the same result as "n" does with "1". Situation "4" gives no community.
  const Geval gevallen[] = {{"4", "", 20, 0}, {"1", "j", 20, 0}, {"1", "n", 20, 30}, {"2", "", 20, 30}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.situatie) + g.voorwaarden);
    // The return is one shared object that is emptied for each case. The situation and conditions
    // therefore have to be set after this call, and before the plan is made from them.
    returndata::ReturnData& rd = LegeAangifte();
    rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, g.situatie);
    rd.AangifteKeuzes.set(returndata::Keuze::Huwelijksvoorwaarden, g.voorwaarden);
    TVoorbeeld v = Lees(tekst);
    ASSERT_TRUE(ValideerBezit(v).ok);
    const TPlan plan = MaakPlanBezit(v, 1, false, rd);
    ASSERT_TRUE(plan.ok);
    PasToe(plan, rd);
    EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(S::IngevuldDeel), g.prive);
    EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(S::RestDeel), g.samen);
  }
}

TEST(CsvBezitImport, RowsNotImportedAreListed) {
  returndata::ReturnData& rd = LegeAangifte();
  TVoorbeeld v = Lees("rubriek;omschrijving\n300.00;Huis\n305.00;x\n325.00;y\n340.10;Kas\n");
  // These rubrics are known, so validation passes. It is the plan that leaves three of the four
  // rows out.
  ASSERT_TRUE(ValideerBezit(v).ok);
  const TPlan plan = MaakPlanBezit(v, v.rijen.size(), false, rd);
  ASSERT_TRUE(plan.ok);
  PasToe(plan, rd);
  EXPECT_EQ(rd.AantalSpecificatieregels, 2);
  EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(S::Rubriekcode), "340.10");
  ASSERT_EQ(plan.opmerkingen.size(), 4u);
  EXPECT_NE(plan.opmerkingen[0].find("Regel 2: woning (300.00)"), std::string::npos);
  EXPECT_EQ(plan.opmerkingen[1], "Regel 3: rubriek 305.00 wordt niet ge\xEFmporteerd");
  EXPECT_EQ(plan.opmerkingen[2], "Regel 4: rubriek 325.00 wordt niet ge\xEFmporteerd");
}

TEST(CsvBezitImport, AppendsAfterTheLinesInUse) {
  returndata::ReturnData& rd = LegeAangifte();
  VulRegels(rd, 2, "330.00");
  // The line at the count holds data already: it is taken as in use.
  rd.SpecificatieRegels.regel(3).set(S::Omschrijving, "half ingevuld");
  TVoorbeeld v = Lees(Rijen(1, "340.00"));
  const TPlan plan = MaakPlanBezit(v, 1, false, rd);
  ASSERT_TRUE(plan.ok);
  PasToe(plan, rd);
  EXPECT_EQ(rd.AantalSpecificatieregels, 5);
  EXPECT_EQ(rd.SpecificatieRegels.regel(3).get(S::InGebruik), 1);
  EXPECT_EQ(rd.SpecificatieRegels.regel(3).get(S::Omschrijving), "half ingevuld");
  EXPECT_EQ(rd.SpecificatieRegels.regel(4).get(S::Omschrijving), "rekening 1");
}

TEST(CsvBezitImport, TooFewFreeLinesWritesNothing) {
  returndata::ReturnData& rd = LegeAangifte();
  VulRegels(rd, 995, "330.00");
  // Taken after the filling, so that the comparison shows changes made by the planning or the
  // import alone.
  const auto voor = Beeld(rd);
  TVoorbeeld v = Lees(Rijen(10, "340.00"));
  const TPlan plan = MaakPlanBezit(v, 10, false, rd);
  EXPECT_FALSE(plan.ok);
  EXPECT_EQ(plan.weigering,
            "Er is plaats voor nog 5 specificatieregels; het bestand bevat er 10. Er is niets ge\xEFmporteerd.");
  // Applied on purpose although the plan was refused: a refused plan must leave the return byte
  // for byte as it was.
  PasToe(plan, rd);
  EXPECT_TRUE(Beeld(rd) == voor);
  // Five fit exactly.
  TVoorbeeld vijf = Lees(Rijen(5, "340.00"));
  const TPlan past = MaakPlanBezit(vijf, 5, false, rd);
  ASSERT_TRUE(past.ok);
  PasToe(past, rd);
  EXPECT_EQ(rd.AantalSpecificatieregels, 1001);
  EXPECT_EQ(rd.SpecificatieRegels.regel(1000).get(S::Omschrijving), "rekening 5");
}

TEST(CsvBezitImport, OverwriteRemovesOnlyTheImportedRubrics) {
  returndata::ReturnData& rd = LegeAangifte();
  VulRegels(rd, 4, "340.00");
  rd.SpecificatieRegels.regel(2).set(S::Rubriekcode, "330.10");  // lines 1, 3, 4: 340.00
  TVoorbeeld v = Lees(Rijen(2, "340.00"));
  // Both rows have the same rubric, and it is listed once.
  EXPECT_EQ(TeImporterenRubrieken(v, 2), (std::vector<std::string>{"340.00"}));
  const TPlan plan = MaakPlanBezit(v, 2, true, rd);
  ASSERT_TRUE(plan.ok);
  PasToe(plan, rd);
  EXPECT_EQ(rd.AantalSpecificatieregels, 4);
  EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(S::Rubriekcode), "330.10");
  EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(S::Omschrijving), "oud 2");
  EXPECT_EQ(rd.SpecificatieRegels.regel(2).get(S::Omschrijving), "rekening 1");
  EXPECT_EQ(rd.SpecificatieRegels.regel(3).get(S::Omschrijving), "rekening 2");
  EXPECT_EQ(rd.SpecificatieRegels.regel(4).get(S::InGebruik), 0);
  EXPECT_EQ(rd.SpecificatieRegels.regel(4).get(S::Omschrijving), "");
}

TEST(CsvBezitImport, FirstRowsOnly) {
  // 250 rows, the first 199 taken (the wizard asks first).
  returndata::ReturnData& rd = LegeAangifte();
  TVoorbeeld v = Lees(Rijen(250, "340.00"));
  ASSERT_TRUE(ValideerBezit(v).ok);
  const TPlan plan = MaakPlanBezit(v, 199, false, rd);
  ASSERT_TRUE(plan.ok);
  PasToe(plan, rd);
  EXPECT_EQ(rd.AantalSpecificatieregels, 200);
  EXPECT_EQ(rd.SpecificatieRegels.regel(199).get(S::Omschrijving), "rekening 199");
  EXPECT_EQ(rd.SpecificatieRegels.regel(200).get(S::InGebruik), 0);
}

// The row has two fields under three headings. The missing last cell counts as empty and does not
// make the row invalid, and the amount is still found by its heading, not by a fixed position.
TEST(CsvBezitImport, ShortRowKeepsTheDescriptionEmpty) {
  returndata::ReturnData& rd = LegeAangifte();
  TVoorbeeld v = Lees("rubriek;waarde;omschrijving\n340.00;10\n");
  ASSERT_TRUE(ValideerBezit(v).ok);
  const TPlan plan = MaakPlanBezit(v, 1, false, rd);
  ASSERT_TRUE(plan.ok);
  PasToe(plan, rd);
  EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(S::Omschrijving), "");
  EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(S::Bedrag), 10);
}

}  // namespace
