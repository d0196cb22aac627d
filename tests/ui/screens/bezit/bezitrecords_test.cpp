/*
 * Checks how the estate screen walks through numbered records, keeps the numbers within range and
 * finds the record that belongs to a page. For each kind of page the return holds a current
 * number, which StapRecord moves, BegrensNummers clamps and HuidigRecord uses as an index. The
 * number shown can differ from the stored one, as some ranges do not begin at 1.
 */
#include "ui/screens/bezit/bezitrecords.h"

#include <gtest/gtest.h>

#include "returndata/records/returndata.h"

namespace {

class BezitRecords : public ::testing::Test {
 protected:
  // All tests work on the one shared return, so it is cleared before and after each of them.
  void SetUp() override { rd.WisAangifte(); }
  void TearDown() override { rd.WisAangifte(); }
  returndata::ReturnData& rd = returndata::aangifte();
};

TEST_F(BezitRecords, StepsStopAtTheEndsOfEachRange) {
  struct Geval {
    const char* waarom;
    int soort, start, richting, verwacht, getoond;
  };
  // Shown numbers are stored numbers less the entries before the range. Page 6 uses 21..40 and
  // subtracts 20, so 40 shows as 20; page 8 uses 6..10 and subtracts 5, so 8 shows as 3.
  const Geval gevallen[] = {
      {"page 6: previous at 21 stays 21", bezit::kAbZonder, 21, -1, 21, 1},
      {"page 6: next at 40 stays 40", bezit::kAbZonder, 40, +1, 40, 20},
      {"page 6: a number below 21 becomes 21", bezit::kAbZonder, 3, -1, 21, 1},
      {"page 6: next from 21", bezit::kAbZonder, 21, +1, 22, 2},
      {"page 8: first shows 1", bezit::kOnderneming, 6, -1, 6, 1},
      {"page 8: last shows 5", bezit::kOnderneming, 10, +1, 10, 5},
      {"page 8: 7 up to 8 shows 3", bezit::kOnderneming, 7, +1, 8, 3},
      {"own dwellings 1..3", bezit::kEigenWoning, 3, +1, 3, 3},
      {"real estate down from 1", bezit::kOnroer, 1, -1, 1, 1},
      {"country estates share the real-estate number", bezit::kLandgoederen, 50, +1, 50, 50},
      {"holdings with the facility 1..5", bezit::kAbNieuw, 5, +1, 5, 5},
      {"mortgages", bezit::kHypotheken, 9, +1, 10, 10},
      {"debts to heirs, period page", bezit::kSchulden, 10, +1, 10, 10},
      {"gifts on paper", bezit::kSchenking, 39, +1, 40, 40},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    *bezit::HuidigNummer(rd, g.soort) = g.start;
    bezit::StapRecord(rd, g.soort, g.richting);
    EXPECT_EQ(*bezit::HuidigNummer(rd, g.soort), g.verwacht);
    EXPECT_EQ(bezit::ToonNummer(rd, g.soort), g.getoond);
  }
}

TEST_F(BezitRecords, NumbersOutOfRangeAreClampedBeforeUse) {
  rd.HuidigOnroerendeZaakNummer = 77;
  rd.HuidigEigenWoningNummer = -4;
  rd.HuidigOndernemingNummer = 40;
  rd.HuidigSchuldErfgenaamNummer = 0;
  // Clamping goes to the nearest end: 77 becomes 50 and -4 becomes 1. The shown number is updated
  // along with it, so 40 becomes 10 and shows as 5.
  bezit::BegrensNummers(rd);
  EXPECT_EQ(rd.HuidigOnroerendeZaakNummer, 50);
  EXPECT_EQ(rd.HuidigEigenWoningNummer, 1);
  EXPECT_EQ(rd.HuidigOndernemingNummer, 10);
  EXPECT_EQ(rd.OndernemingToonNummer, 5);
  EXPECT_EQ(rd.HuidigSchuldErfgenaamNummer, 1);
  // The record of page 3 is entry 50 of the real-estate table.
  EXPECT_EQ(bezit::HuidigRecord(rd, bezit::kOnroer).data(), rd.OnroerendeZaakTabel.entry(50).data());
  // Compares addresses, not contents: the page must work in the table itself and not on a copy.
  EXPECT_EQ(bezit::HuidigRecord(rd, bezit::kOnderneming).data(), rd.OndernemingTabel.entry(10).data());
}

TEST_F(BezitRecords, ClearingTheReturnStartsEachRangeAtItsFirstEntry) {
  rd.HuidigABZonderNummer = 33;
  rd.HuidigOndernemingNummer = 9;
  rd.WisAangifte();
  EXPECT_EQ(rd.HuidigABZonderNummer, 21);
  EXPECT_EQ(rd.ABZonderToonNummer, 1);
  EXPECT_EQ(rd.HuidigOndernemingNummer, 6);
  EXPECT_EQ(rd.OndernemingToonNummer, 1);
  EXPECT_STREQ(bezit::PaginaNaam(bezit::kOnderneming), "OndernemingInput");
  EXPECT_STREQ(bezit::PaginaNaam(0), "kaartenbakafhandeling");
}

}  // namespace
