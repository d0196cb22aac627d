/*
 * Drives the calculator for a gift owed on paper through its cells, from the gift and the two
 * dates to the tax offset with interest. Entries go into the global FictieGegevens() record, and
 * term, results and labels on screen follow from it, so the fixture empties that record before
 * each test.
 */
#include "ui/screens/tools/gui/fictiedialoog.h"

#include <gtest/gtest.h>

#include "tests/ui/screens/tools/gui/rekenhulpdialoog_support.h"
#include "ui/screens/tools/calc/fictieschuldigerkenning.h"

namespace {

using rekenhulptest::OpenDialoog;

class FictieDialoog : public ::testing::Test {
 protected:
  void SetUp() override { FictieGegevens() = TFictieGegevens{}; }
};

TEST_F(FictieDialoog, GiftOnPaperAndTheOffset) {
  OpenDialoog<TfFictieSchuldigErkenning> o;
  const TFictieGegevens& g = FictieGegevens();
  EXPECT_EQ(o.LabelTekst("lblSchenkBelastingRecht"), "Betaalde schenkbelasting/schenkingsrecht");
  o.Typ("kgSchenkingsbedrag", "100000");
  o.Typ("kgSchenkingsDatum", "01012016");
  o.Typ("kgOverlijdensdatum", "01012021");
  // Five years of 6 % on 100,000: 30,000.
  EXPECT_EQ(o.Toon("kgLooptijd"), "5,0000");
  EXPECT_EQ(o.Toon("clFictieveVerkrijging"), "130.000");
  // The last argument picks a cell in the same grid: 0 holds the total acquisition, 1 the
  // inheritance tax on it.
  o.Typ("kgErfbelasting", "500000", 0);
  o.Typ("kgErfbelasting", "50000", 1);
  o.Typ("kgSchenkbelasting", "10000");
  o.Typ("kgDatumBetaald", "01022016");
  EXPECT_EQ(g.FsVerkrijging, 500000);
  // Read from the record to show that the two cells of one grid end up in different fields.
  EXPECT_EQ(g.FsErfbelasting, 50000);
  EXPECT_EQ(g.FsSchenkbelasting, 10000);
  EXPECT_EQ(g.FsDatumBetaald, "01022016");
  // 130,000 / 500,000 x 50,000 = 13,000, at most the 10,000 paid; interest
  // over 4.9151 years at 6 %: 2,949.
  EXPECT_EQ(o.Toon("kgVerrekenenSB", 0), "10.000");
  EXPECT_EQ(o.Toon("kgVerrekenenSB", 1), "2.949");
  EXPECT_EQ(o.Toon("clVerrekening"), "12.949");
  // The double name shown at opening has given way to the new one, because the gift date typed is
  // after 2009.
  EXPECT_EQ(o.LabelTekst("lblSchenkBelastingRecht"), "Betaalde schenkbelasting");
  // 4,000 paid on the day of the gift: five years of 6 % interest, 1,200.
  o.Typ("kgSchenkbelasting", "4000");
  o.Typ("kgDatumBetaald", "01012016");
  // 4,000 is below the 13,000 limit, so it counts in full: 4,000 + 1,200.
  EXPECT_EQ(o.Toon("clVerrekening"), "5.200");
  // Without a total acquisition: no offset, the rows cleared.
  o.Typ("kgErfbelasting", "0", 0);
  EXPECT_EQ(o.Toon("clVerrekening"), "0");
  // Both rows held amounts from the entries before, so they must be emptied along with the total.
  EXPECT_EQ(o.Toon("kgVerrekenenSB", 0), "0");
  EXPECT_EQ(o.Toon("kgVerrekenenSB", 1), "0");
}

TEST_F(FictieDialoog, TheTaxNameFollowsTheGiftDate) {
  OpenDialoog<TfFictieSchuldigErkenning> o;
  o.Typ("kgSchenkingsDatum", "31122009");
  EXPECT_EQ(o.LabelTekst("lblSchenkBelastingRecht"), "Betaald schenkingsrecht");
  EXPECT_EQ(o.LabelTekst("lblMaxVerrekSB"), "Te verrekenen schenkingsrecht");
  EXPECT_EQ(o.LabelTekst("lblRenteSB"), "Rente over te verrekenen schenkingsrecht");
  // One day later in the same open dialog: all three labels have to change back with the date.
  o.Typ("kgSchenkingsDatum", "01012010");
  EXPECT_EQ(o.LabelTekst("lblSchenkBelastingRecht"), "Betaalde schenkbelasting");
  EXPECT_EQ(o.LabelTekst("lblMaxVerrekSB"), "Te verrekenen schenkbelasting");
  EXPECT_EQ(o.LabelTekst("lblRenteSB"), "Rente over te verrekenen schenkbelasting");
}

}  // namespace
