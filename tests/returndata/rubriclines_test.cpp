/*
 * Exercises how specification lines turn into rubric totals, and how lines are added, emptied and
 * moved up. Each test writes lines into the return `rd` through `Regel`, runs one rubric with
 * `BerekenRubriek` or the estate step with `BerekenBezit`, and reads the result back from
 * `RubriekTotalen` and the lines themselves. Rubrics are picked by their 1-based number in the
 * global `RubriekTabel`, which some tests alter to reach special cases. The table must therefore
 * be built before a test and built again after it. The line count points one past the highest
 * line, at the spare line where new input goes.
 */
#include "returndata/calc/rubriclines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "estate_fixture.h"
#include "platform/errors.h"
#include "returndata/calc/estate.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/records/rubrictotals.h"

namespace L = returndata::TSpecRegelRec;
namespace RT = returndata::Rubriektotaal;
using returndata::RecordView;
using returndata::TellerIndex;

namespace {

// Rubric numbers start at 1 while the table index starts at 0, so the entry at index 8 gives 9. An
// unknown code records a failure without ending the test and yields 0, which is no valid rubric
// number.
int NummerVan(const std::string& code) {
  for (std::size_t i = 0; i < returndata::RubriekTabel.size(); ++i)
    if (returndata::RubriekTabel[i].Code == code) return static_cast<int>(i) + 1;
  ADD_FAILURE() << "no rubric " << code;
  return 0;
}

// Fixture with an empty return, a fresh rubric table and a date of death. It depends on global
// state, so set-up and tear-down both rebuild the table.
class RubriekRegels : public OpLegeAangifte {
 protected:
  void SetUp() override {
    OpLegeAangifte::SetUp();
    returndata::BouwRubriektabel();
    Boedeloverzicht.clear();
    // The text is day, month, year: 15 June 2021.
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
  }
  void TearDown() override {
    // Tests overwrite `Totalen` and `OmschrijvingLengteGezet` in the global table. Without this
    // rebuild the changes would reach whatever test runs next in the same process.
    returndata::BouwRubriektabel();
    OpLegeAangifte::TearDown();
  }
  // A line in use; the count follows the highest line.
  RecordView Regel(int i, const char* rubriek, const char* omschrijving, std::int32_t bedrag,
                   std::int32_t anderen = 0) {
    // The view refers to the line inside `rd`, so the sets below change the return itself and the
    // caller can go on editing through the returned view.
    const RecordView r = rd.SpecificatieRegels.regel(i);
    r.set(L::InGebruik, 1);
    r.set(L::Rubriekcode, rubriek);
    r.set(L::Omschrijving, omschrijving);
    r.set(L::Bedrag, bedrag);
    r.set(L::DeelAnderen, anderen);
    rd.AantalSpecificatieregels = std::max(rd.AantalSpecificatieregels, i + 1);
    return r;
  }
  std::int32_t Totaal(int k) { return rd.RubriekTotalen.get(TellerIndex{k}); }
};

// Emptiness depends on what a user can enter. The rubric code and the derived amounts don't count,
// and a text of blanks counts as no text.
TEST_F(RubriekRegels, EmptyLine) {
  struct Geval {
    const char* waarom;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*vul)(RecordView);
    bool leeg;
  };
  const Geval gevallen[] = {
      {"a blank line", [](RecordView) {}, true},
      {"blanks only", [](RecordView r) {
         r.set(L::Omschrijving, "   ");
         r.set(L::Kolom1Tekst, " ");
         r.set(L::Letterkolom, " ");
       }, true},
      {"the code alone", [](RecordView r) { r.set(L::Rubriekcode, "340.00"); }, true},
      {"derived amounts alone", [](RecordView r) {
         // These two fields are results of the line's computation. If they counted as content, a
         // line emptied by the user would stay in use because of its old results.
         r.set(L::PriveDeel, 5);
         r.set(L::Netto, 5);
       }, true},
      {"description", [](RecordView r) { r.set(L::Omschrijving, "x"); }, false},
      {"letter column", [](RecordView r) { r.set(L::Letterkolom, "e"); }, false},
      {"second text column", [](RecordView r) { r.set(L::Kolom1Tekst, "1"); }, false},
      {"third text column", [](RecordView r) { r.set(L::Kolom2Tekst, "1"); }, false},
      {"first date", [](RecordView r) { r.set(L::Tekst1, "01012021"); }, false},
      {"second date", [](RecordView r) { r.set(L::Tekst2, "01012021"); }, false},
      {"amount", [](RecordView r) { r.set(L::Bedrag, -1); }, false},
      {"share of others", [](RecordView r) { r.set(L::DeelAnderen, 1); }, false},
      {"entered part", [](RecordView r) { r.set(L::IngevuldDeel, 1); }, false},
      {"remainder part", [](RecordView r) { r.set(L::RestDeel, 1); }, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const RecordView r = rd.SpecificatieRegels.regel(7);
    r.clear();
    g.vul(r);
    EXPECT_EQ(returndata::RegelLeeg(r), g.leeg);
  }
}

// Two routes lead to the totals: the estate step over the whole return and the screen's call per
// rubric. The test runs the first, spoils its results, runs the second and compares bytes.
TEST_F(RubriekRegels, ScreenAndEstateStepComputeTheSameTotals) {
  GehuwdMetGemeenschap();
  Regel(1, "340.00", "NL01", 500000, 100000);
  Regel(2, "350.00", "effect", 1000);
  Regel(3, "340.00", "NL02", 2500);
  Regel(5, "340.00", "NL03", 7);
  rd.SpecificatieRegels.regel(5).set(L::InGebruik, 0);  // out of use: not counted
  BerekenBezit();
  // The amounts of lines 1 and 3: 500,000 + 2,500.
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), 502500);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankDeelAnderen), 100000);
  // Raw bytes are compared so that a change in a total not named in this test is noticed too.
  std::uint8_t naStap[604];
  std::memcpy(naStap, rd.RubriekTotalen.data(), sizeof naStap);
  std::uint8_t regelsNaStap[3 * 186];
  std::memcpy(regelsNaStap, rd.SpecificatieRegels.regel(1).data(), sizeof regelsNaStap);

  // The screen's computation of each rubric gives the same bytes.
  for (const auto& rubriek : returndata::RubriekTabel)
    if (rubriek.Pagina == 0)
      for (std::uint16_t k : rubriek.Totalen)
        if (k != 0) rd.RubriekTotalen.set(TellerIndex{k}, 77);
  // The derived fields are zeroed so that equality below proves they were computed again and not
  // merely left standing.
  for (int i = 1; i <= 3; ++i) {
    rd.SpecificatieRegels.regel(i).set(L::PriveDeel, 0);
    rd.SpecificatieRegels.regel(i).set(L::Netto, 0);
  }
  for (int n = 1; n <= returndata::AantalRubrieken; ++n)
    if (returndata::RubriekTabel[static_cast<std::size_t>(n - 1)].Pagina == 0) returndata::BerekenRubriek(rd, n);
  // The loop above put 77 in the totals of the line rubrics. A match shows that `BerekenRubriek`
  // resets totals before adding; otherwise the bank total would be 502,577.
  EXPECT_EQ(std::memcmp(rd.RubriekTotalen.data(), naStap, sizeof naStap), 0);
  EXPECT_EQ(std::memcmp(rd.SpecificatieRegels.regel(1).data(), regelsNaStap, sizeof regelsNaStap), 0);
  // Computing a rubric makes it the current one, so after the loop the table's last entry is
  // current.
  EXPECT_EQ(returndata::HuidigeRubriek.Code, returndata::RubriekTabel.back().Code);
}

// An index beyond the last total makes `BerekenRubriek` return without an exception and before it
// changes anything, while the estate step raises a range error for the same table.
TEST_F(RubriekRegels, TotalIndexAbove150StopsTheRubric) {
  const int bank = NummerVan("340.00");
  Regel(1, "340.00", "NL01", 500);
  rd.RubriekTotalen.set(RT::Bank, 123);
  returndata::RubriekTabel[static_cast<std::size_t>(bank - 1)].Totalen[6] = 151;
  returndata::BerekenRubriek(rd, bank);
  // The old 123 survives although the first total number is valid: the indexes are checked before
  // any total is reset.
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), 123);
  EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(L::Netto), 0);
  // The estate step reports it to the recalculation driver.
  EXPECT_THROW(BerekenBezit(), platform::ERangeError);
}

// Totals are reset together before the lines are added, so two entries with the same number
// accumulate instead of one wiping out the other.
TEST_F(RubriekRegels, TwoEntriesOfOneRubricShareATotal) {
  const int bank = NummerVan("340.00");
  Regel(1, "340.00", "NL01", 500, 100);
  Regel(2, "340.00", "NL02", 70, 20);
  // The share of others is summed into the amount's total as well.
  auto& totalen = returndata::RubriekTabel[static_cast<std::size_t>(bank - 1)].Totalen;
  // Entry 0 receives the amounts and entry 1 the shares of others; from here both point at the
  // bank total.
  totalen[1] = totalen[0];
  returndata::BerekenRubriek(rd, bank);
  // 500 + 100 + 70 + 20.
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), 690);
  // The net amounts: 400 + 50.
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankPrive), 450);
}

// Two amounts of 2,000,000,000 make 4,000,000,000, above the 32-bit maximum of 2,147,483,647. The
// exception leaves the work done so far in place; nothing is rolled back.
TEST_F(RubriekRegels, AnOverflowingTotalStopsAtItsLine) {
  const int bank = NummerVan("340.00");
  Regel(1, "340.00", "NL01", 2000000000);
  Regel(2, "340.00", "NL02", 2000000000);
  Regel(3, "340.00", "NL03", 5);
  EXPECT_THROW(returndata::BerekenRubriek(rd, bank), platform::EIntOverflow);
  // Line 1 was added; line 2 was computed and copied back, then its amount
  // overflowed the first total; line 3 was not reached.
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), 2000000000);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankPrive), 2000000000);
  EXPECT_EQ(rd.SpecificatieRegels.regel(2).get(L::Netto), 2000000000);
  EXPECT_EQ(rd.SpecificatieRegels.regel(3).get(L::Netto), 0);
  // The current line is a separate buffer, and after the exception it still holds the line that
  // failed.
  EXPECT_EQ(rd.HuidigeSpecificatieregel.view().get(L::Omschrijving), "NL02");
}

// The line at the count is the spare line. Once it has content the computation marks it in use and
// adds it, but only `NieuweRegel` raises the count.
TEST_F(RubriekRegels, FilledSpareLineIsTakenIntoUseByTheComputation) {
  const int bank = NummerVan("340.00");
  rd.AantalSpecificatieregels = 4;
  const RecordView reserve = rd.SpecificatieRegels.regel(4);
  // The in-use flag is left out on purpose; setting it is the computation's task here.
  reserve.set(L::Rubriekcode, "340.00");
  reserve.set(L::Bedrag, 800);
  returndata::BerekenRubriek(rd, bank);
  EXPECT_TRUE(rd.SpecificatieRegels.inGebruik(4));
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), 800);
  // The count grows only with the new line.
  EXPECT_EQ(rd.AantalSpecificatieregels, 4);
  const auto nieuw = returndata::NieuweRegel(rd);
  EXPECT_TRUE(nieuw.toegevoegd);
  EXPECT_FALSE(nieuw.volGeworden);
  EXPECT_EQ(rd.AantalSpecificatieregels, 5);
  EXPECT_EQ(returndata::ReserveRegel(rd), 5);
  // An empty spare line adds nothing.
  EXPECT_FALSE(returndata::NieuweRegel(rd).toegevoegd);
  EXPECT_EQ(rd.AantalSpecificatieregels, 5);
}

// Covers the ways a rubric can have data: computed totals for line rubrics, a stored total for
// record rubrics, and filled lines when the flag is off.
TEST_F(RubriekRegels, HasData) {
  const int bank = NummerVan("340.00");
  const int hypotheek = NummerVan("610.00");
  // Numbers outside 1 to the number of rubrics answer false instead of raising.
  EXPECT_FALSE(returndata::RubriekHeeftGegevens(rd, 0));
  EXPECT_FALSE(returndata::RubriekHeeftGegevens(rd, returndata::AantalRubrieken + 1));
  EXPECT_FALSE(returndata::RubriekHeeftGegevens(rd, bank));
  // The rubrics judge by their totals: a description alone is no data.
  Regel(1, "340.00", "NL01", 0);
  EXPECT_FALSE(returndata::RubriekHeeftGegevens(rd, bank));
  rd.SpecificatieRegels.regel(1).set(L::Bedrag, 5);
  // No `BerekenRubriek` call comes in between, so the probe itself recomputes the line rubric.
  EXPECT_TRUE(returndata::RubriekHeeftGegevens(rd, bank));
  // A record rubric reads the total its calculation stored.
  EXPECT_FALSE(returndata::RubriekHeeftGegevens(rd, hypotheek));
  rd.RubriekTotalen.set(RT::Hypotheken, 1);
  EXPECT_TRUE(returndata::RubriekHeeftGegevens(rd, hypotheek));
  // A rubric that judges by its lines: a line with a description.
  returndata::RubriekTabel[static_cast<std::size_t>(bank - 1)].OmschrijvingLengteGezet = 0;
  // With the amount back at 0 only the description "NL01" is left, and that is enough under this
  // setting.
  rd.SpecificatieRegels.regel(1).set(L::Bedrag, 0);
  EXPECT_TRUE(returndata::RubriekHeeftGegevens(rd, bank));
  rd.SpecificatieRegels.regel(1).set(L::Omschrijving, "  ");
  EXPECT_FALSE(returndata::RubriekHeeftGegevens(rd, bank));
}

// Probing recomputes rubrics, which uses the current rubric and line as working space. The
// caller's values have to be back afterwards, or a screen that only asks for marks would lose its
// place.
TEST_F(RubriekRegels, ProbingKeepsTheCurrentRubricAndLine) {
  const int effecten = NummerVan("350.00");
  Regel(1, "340.00", "NL01", 10);
  returndata::HuidigeRubriek = returndata::RubriekTabel[static_cast<std::size_t>(effecten - 1)];
  returndata::HuidigRubrieknummer = effecten;
  // Each byte gets its own value, so a partial overwrite or a cleared stretch can't go unnoticed.
  for (std::size_t i = 0; i < 186; ++i) rd.HuidigeSpecificatieregel.data()[i] = static_cast<std::uint8_t>(i);
  std::uint8_t regel[186];
  std::memcpy(regel, rd.HuidigeSpecificatieregel.data(), sizeof regel);
  for (int n = 1; n <= returndata::AantalRubrieken; ++n) returndata::RubriekHeeftGegevens(rd, n);
  EXPECT_EQ(returndata::HuidigeRubriek.Code, "350.00");
  EXPECT_EQ(returndata::HuidigRubrieknummer, effecten);
  EXPECT_EQ(std::memcmp(rd.HuidigeSpecificatieregel.data(), regel, sizeof regel), 0);
}

// Follows the table of lines to its end: filled up completely, then emptied in two places and
// closed up.
TEST_F(RubriekRegels, TheLastOfTheThousandLines) {
  for (int i = 1; i <= 999; ++i) Regel(i, "370.10", ("r" + std::to_string(i)).c_str(), i);
  ASSERT_EQ(rd.AantalSpecificatieregels, 1000);
  EXPECT_EQ(returndata::ReserveRegel(rd), 1000);
  // Filling line 1,000 uses the last line: no spare line remains.
  rd.SpecificatieRegels.regel(1000).set(L::Omschrijving, "r1000");
  const auto nieuw = returndata::NieuweRegel(rd);
  EXPECT_TRUE(nieuw.toegevoegd);
  EXPECT_TRUE(nieuw.volGeworden);
  EXPECT_EQ(returndata::ReserveRegel(rd), 0);
  EXPECT_FALSE(returndata::NieuweRegel(rd).volGeworden);  // said once

  // Emptying two lines and leaving the screen frees them; the next spare
  // line comes from closing the gaps, the order kept.
  rd.SpecificatieRegels.regel(10).set(L::Omschrijving, "");
  // Description and amount both have to go, since either one alone keeps a line filled.
  rd.SpecificatieRegels.regel(10).set(L::Bedrag, 0);
  rd.SpecificatieRegels.regel(500).set(L::Omschrijving, "");
  rd.SpecificatieRegels.regel(500).set(L::Bedrag, 0);
  EXPECT_EQ(returndata::OpschonenRegels(rd), 2);
  // Two of the 1,000 lines were freed, so 998 remain and the spare line is 999.
  EXPECT_EQ(returndata::ReserveRegel(rd), 999);
  EXPECT_EQ(rd.SpecificatieRegels.regel(9).get(L::Omschrijving), "r9");
  EXPECT_EQ(rd.SpecificatieRegels.regel(10).get(L::Omschrijving), "r11");
  EXPECT_EQ(rd.SpecificatieRegels.regel(498).get(L::Omschrijving), "r499");
  EXPECT_EQ(rd.SpecificatieRegels.regel(499).get(L::Omschrijving), "r501");
  EXPECT_EQ(rd.SpecificatieRegels.regel(998).get(L::Omschrijving), "r1000");
  EXPECT_FALSE(rd.SpecificatieRegels.inGebruik(999));
  EXPECT_TRUE(returndata::RegelLeeg(rd.SpecificatieRegels.regel(999)));
  EXPECT_TRUE(returndata::RegelLeeg(rd.SpecificatieRegels.regel(1000)));
}

// The count can't pass 1,000. When the last line is filled while a gap exists, the gap is closed,
// so the return isn't reported as full.
TEST_F(RubriekRegels, GapsCloseWhenTheCountWouldPassTheLastLine) {
  for (int i = 1; i <= 999; ++i) Regel(i, "370.10", "r", 1);
  // Clearing also resets the in-use flag, while the count stays at 1,000.
  rd.SpecificatieRegels.regel(3).clear();  // taken out of use earlier
  rd.SpecificatieRegels.regel(1000).set(L::Omschrijving, "laatste");
  const auto nieuw = returndata::NieuweRegel(rd);
  EXPECT_TRUE(nieuw.toegevoegd);
  EXPECT_FALSE(nieuw.volGeworden);
  EXPECT_EQ(rd.AantalSpecificatieregels, 1000);
  EXPECT_EQ(rd.SpecificatieRegels.regel(999).get(L::Omschrijving), "laatste");
  EXPECT_EQ(returndata::ReserveRegel(rd), 1000);
}

// Cleaning works on lines that are in use but empty, and wipes their rubric code so that they no
// longer turn up under the rubric.
TEST_F(RubriekRegels, CleaningTakesEmptyLinesOutOfUse) {
  Regel(1, "340.00", "NL01", 10);
  Regel(2, "340.00", "", 0);
  // A leftover derived amount must not save the line from being cleaned.
  rd.SpecificatieRegels.regel(2).set(L::PriveDeel, 4);
  EXPECT_EQ(returndata::OpschonenRegels(rd), 1);
  EXPECT_TRUE(rd.SpecificatieRegels.inGebruik(1));
  EXPECT_FALSE(rd.SpecificatieRegels.inGebruik(2));
  EXPECT_EQ(rd.SpecificatieRegels.regel(2).get(L::Rubriekcode), "");
  EXPECT_EQ(returndata::RegelsVanRubriek(rd, "340.00"), std::vector<int>{1});
}

}  // namespace
