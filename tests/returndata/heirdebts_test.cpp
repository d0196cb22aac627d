/*
 * Checks the interest on debts to heirs, for fixed-rate lines and for schedules with changing
 * rates, against 6 percent compound interest over the same time. The tests fill one debt record,
 * run BerekenSchuldenEerderOverledenPartner for the whole table or BerekenVariabeleRente for one
 * entry, and read the results back from that record. Interest above the 6 percent amount is
 * reported separately as excess. The date of death ends the periods, so it has to be set before a
 * run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "estate_fixture.h"
#include "platform/errors.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/heirdebts.h"
#include "returndata/records/rubrictotals.h"

namespace S = returndata::TSchuldErfgenamenRec;
namespace L = returndata::TSchuldRenteRegel;
namespace V = returndata::TVariabeleRenteRec;
namespace P = returndata::TRentePeriode;
namespace W = returndata::TWaardeSplitsing;
namespace RT = returndata::Rubriektotaal;
using returndata::RecordView;

namespace {

// The fixed date of death, 1 January 2021, makes the start dates used below come out at whole
// years. The overview is cleared because it is not part of the return.
class SchuldenErfgenamen : public OpLegeAangifte {
 protected:
  void SetUp() override {
    OpLegeAangifte::SetUp();
    Boedeloverzicht.clear();
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "01012021");
  }
  RecordView Schuld(int n) { return rd.SchuldErfgenamenTabel.entry(n); }
  RecordView Periode(int n, int i) { return Schuld(n).sub(S::Schema).sub(V::Perioden, i); }
  // Writes only the inputs of a period. The end date is left to the calculation, which takes it
  // from the next period or from the date of death.
  void ZetPeriode(int n, int i, const char* start, long double percentage, const char* soort) {
    Periode(n, i).set(P::Startdatum, start);
    Periode(n, i).set(P::Percentage, percentage);
    Periode(n, i).set(P::Enkelvoudig, soort);
  }
};

TEST_F(SchuldenErfgenamen, FixedRateLineAgainstSixPercentCompound) {
  const RecordView regel = Schuld(2).sub(S::KGOVerbedeling, 3);
  regel.set(L::Startdatum, "01012011");
  regel.set(L::Enkelvoudig, "e");
  regel.set(L::Hoofdsom, 10000);
  regel.set(L::Percentage, 8.0L);
  // A second line below 6 %: no excess.
  const RecordView laag = Schuld(2).sub(S::KGOVerbedeling, 4);
  laag.set(L::Startdatum, "01012011");
  laag.set(L::Enkelvoudig, "e");
  laag.set(L::Hoofdsom, 1000);
  laag.set(L::Percentage, 5.0L);
  BerekenSchuldenEerderOverledenPartner();
  // Ten years: 8 % simple = 8,000; 6 % compound = 10,000 x (1.06^10 - 1)
  // = 7,908.48; excess 92.
  EXPECT_NEAR(static_cast<double>(regel.get(L::Jaren)), 10.0, 1e-9);
  EXPECT_EQ(regel.get(L::Rente), 8000);
  EXPECT_EQ(regel.get(L::ZesProcent), 7908);
  EXPECT_EQ(regel.get(L::Bovenmatig), 92);
  EXPECT_EQ(laag.get(L::Rente), 500);
  EXPECT_EQ(laag.get(L::Bovenmatig), 0);  // 500 < 790
  // The sums cover both lines: 10,000 + 1,000 principal and 8,000 + 500 interest. The second
  // line's shortfall against 6 percent counts as 0 and does not reduce the excess of the first.
  EXPECT_EQ(Schuld(2).get(S::SomHoofdsommen), 11000);
  EXPECT_EQ(Schuld(2).get(S::SomRente), 8500);
  EXPECT_EQ(Schuld(2).get(S::SomTotaal), 19500);
  EXPECT_EQ(Schuld(2).get(S::SomBovenmatig), 92);
}

// The value is the debt plus the interest entered with it, 50,000 + 1,000. The interest computed
// from the line and the schedule is checked to be above 0, so that leaving it out of the value
// really shows. Entry 7 adds 300, which makes the total 51,300.
TEST_F(SchuldenErfgenamen, InterestNeverEntersTheDebtsValue) {
  Schuld(1).set(S::KgSchuldBedragErfgenamen, 50000);
  Schuld(1).set(S::kgOpgebouwdeRenteErfgenaam, 1000);
  const RecordView regel = Schuld(1).sub(S::KGOVerbedeling, 1);
  regel.set(L::Startdatum, "01012011");
  regel.set(L::Hoofdsom, 50000);
  regel.set(L::Percentage, 8.0L);
  Schuld(1).sub(S::Schema).set(V::Hoofdsom, 20000);
  ZetPeriode(1, 1, "01012015", 9.0L, "e");
  Schuld(7).set(S::KgSchuldBedragErfgenamen, 300);
  Boedeloverzicht.set(0, 31, 999);  // an earlier run's line is cleared
  BerekenSchuldenEerderOverledenPartner();
  EXPECT_GT(Schuld(1).get(S::SomRente), 0);
  EXPECT_GT(Schuld(1).get(S::SchemaRente), 0);
  EXPECT_EQ(Schuld(1).get(S::Waarde), 51000);
  EXPECT_EQ(Schuld(1).sub(S::Waardesplitsing).get(W::PriveDeel), 51000);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::SchuldenErfgenamen), 51300);
  EXPECT_EQ(Boedeloverzicht.get(0, 31), 51300);
  EXPECT_EQ(Boedeloverzicht.get(1, 31), 0);
  // A second run has to give the same total and overview line, not double them.
  BerekenSchuldenEerderOverledenPartner();
  EXPECT_EQ(rd.RubriekTotalen.get(RT::SchuldenErfgenamen), 51300);
  EXPECT_EQ(Boedeloverzicht.get(0, 31), 51300);
}

TEST_F(SchuldenErfgenamen, VariableScheduleOfTwoPeriods) {
  Schuld(4).sub(S::Schema).set(V::Hoofdsom, 10001);
  ZetPeriode(4, 1, "01012015", 5.0L, "e");
  ZetPeriode(4, 2, "01012018", 9.0L, "e");
  BerekenVariabeleRente(4);
  const RecordView schema = Schuld(4).sub(S::Schema);
  // A period ends where the next one starts, and the last one ends on the date of death.
  EXPECT_EQ(Periode(4, 1).get(P::Einddatum), "01012018");
  EXPECT_EQ(Periode(4, 2).get(P::Einddatum), "01012021");
  EXPECT_EQ(schema.get(V::EersteStartdatum), "01012015");
  EXPECT_EQ(schema.get(V::Einddatum), "01012021");
  // 10,001 x 5 % x 3 = 1,500.15 plus 10,001 x 9 % x 3 = 2,700.27: 4,200.
  EXPECT_EQ(schema.get(V::TotaleRente), 4200);
  // 6 % compound over six years: 10,001 x 0.418519... = 4,185.6.
  EXPECT_EQ(schema.get(V::ZesProcentRente), 4185);
  // The excess is the difference of the two whole amounts, 4,200 - 4,185. Subtracting first and
  // cutting afterwards would give 14.
  EXPECT_EQ(schema.get(V::BovenmatigeRente), 15);
  EXPECT_EQ(Schuld(4).get(S::SchemaHoofdsom), 10001);
  EXPECT_EQ(Schuld(4).get(S::SchemaRente), 4200);
  EXPECT_EQ(Schuld(4).get(S::SchemaTotaal), 14201);
  EXPECT_EQ(Schuld(4).get(S::SchemaBovenmatig), 15);
}

// A period without a rate earns nothing and keeps its old end date, but its start date still
// closes the period before it. The 6 percent comparison does run on to the date of death, over six
// years, so 1,500 stays far below 4,185 and the excess is 0, not negative.
TEST_F(SchuldenErfgenamen, ZeroRatePeriodIsSkippedButEndsThePreviousOne) {
  Schuld(5).sub(S::Schema).set(V::Hoofdsom, 10001);
  ZetPeriode(5, 1, "01012015", 5.0L, "e");
  ZetPeriode(5, 2, "01012018", 0.0L, "e");
  Periode(5, 2).set(P::Einddatum, "oud");
  BerekenVariabeleRente(5);
  EXPECT_EQ(Periode(5, 1).get(P::Einddatum), "01012018");
  EXPECT_EQ(Periode(5, 2).get(P::Einddatum), "oud");
  EXPECT_EQ(Schuld(5).sub(S::Schema).get(V::TotaleRente), 1500);
  EXPECT_EQ(Schuld(5).sub(S::Schema).get(V::ZesProcentRente), 4185);
  EXPECT_EQ(Schuld(5).sub(S::Schema).get(V::BovenmatigeRente), 0);
}

TEST_F(SchuldenErfgenamen, NoQualifyingPeriodComparesWithNothing) {
  const RecordView schema = Schuld(6).sub(S::Schema);
  schema.set(V::Hoofdsom, 10000);
  schema.set(V::EersteStartdatum, "01012000");  // left by an earlier run
  // Neither period qualifies: the first has no start date and the second has no rate. The old
  // first start date must be cleared, or 6 percent would be computed from the year 2000.
  ZetPeriode(6, 1, "", 5.0L, "e");
  ZetPeriode(6, 2, "01012015", 0.0L, "e");
  BerekenVariabeleRente(6);
  EXPECT_EQ(schema.get(V::EersteStartdatum), "");
  EXPECT_EQ(schema.get(V::TotaleRente), 0);
  EXPECT_EQ(schema.get(V::ZesProcentRente), 0);
  EXPECT_EQ(Schuld(6).get(S::SchemaTotaal), 10000);
}

// An entry number passed as an argument must lie in 1 to 10 and throws otherwise, whereas the
// number of the entry on screen is pulled back to 10.
TEST_F(SchuldenErfgenamen, RangesAndScreenNumber) {
  EXPECT_THROW(BerekenVariabeleRente(0), platform::ERangeError);
  EXPECT_THROW(BerekenVariabeleRente(11), platform::ERangeError);
  rd.HuidigSchuldErfgenaamNummer = 12;
  BerekenSchuldenEerderOverledenPartner();
  EXPECT_EQ(rd.HuidigSchuldErfgenaamNummer, 10);
}

}  // namespace
