/*
 * Checks the sums behind a gift that stays owed on paper: the fictitious acquisition at death, the
 * gift tax offset with its interest, and the labels. FsCalcPagina reads its input from one
 * TFictieGegevens and writes the results back into it, so steps within a test build on what the
 * earlier ones left there.
 */
#include <gtest/gtest.h>

#include "ui/screens/tools/calc/fictieschuldigerkenning.h"

namespace {

TFictieGegevens Schenking() {
  TFictieGegevens g;
  g.FsBedrag = 100000;
  g.FsSchenkingsdatum = "01012016";
  g.FsOverlijdensdatum = "01012021";
  return g;
}

TEST(FictieSchuldigErkenning, FictitiousAcquisitionAndOffset) {
  // 5 years of 6 % on 100,000: 130,000.
  TFictieGegevens g = Schenking();
  ASSERT_TRUE(FsCalcPagina(g));
  EXPECT_EQ(g.FsFictieveVerkrijging, 130000);

  // 130,000 / 500,000 x 50,000 = 13,000, capped at the 10,000 paid;
  // interest from 01-02-2016: 4.915 years x 6 % x 10,000 = 2,949.
  g.FsVerkrijging = 500000;
  g.FsErfbelasting = 50000;
  g.FsSchenkbelasting = 10000;
  g.FsDatumBetaald = "01022016";
  FsCalcPagina(g);
  EXPECT_EQ(g.FsTeVerrekenen, 10000);
  EXPECT_EQ(g.FsRenteTeVerrekenen, 2949);
  EXPECT_EQ(g.FsVerrekening, 12949);

  // 4,000 paid on the gift date: 5 years of interest, 1,200.
  g.FsSchenkbelasting = 4000;
  g.FsDatumBetaald = "01012016";
  FsCalcPagina(g);
  EXPECT_EQ(g.FsTeVerrekenen, 4000);
  EXPECT_EQ(g.FsVerrekening, 5200);

  // No acquisition: everything 0, the rows too.
  g.FsVerkrijging = 0;
  // The record still holds 4,000 and 5,200 from the previous call, so the zeros show that old
  // results are cleared, not just left alone.
  FsCalcPagina(g);
  EXPECT_EQ(g.FsVerrekening, 0);
  EXPECT_EQ(g.FsTeVerrekenen, 0);
  EXPECT_EQ(g.FsRenteTeVerrekenen, 0);
}

TEST(FictieSchuldigErkenning, TypedTermWithoutValidDates) {
  TFictieGegevens g = Schenking();
  g.FsOverlijdensdatum = "";
  // Without a date of death the dates give no term, so the typed 2.5 years count: 100,000 x 6 % x
  // 2.5 = 15,000 on top of the amount.
  g.FsLooptijd = 2.5L;
  FsCalcPagina(g);
  EXPECT_EQ(g.FsLooptijd, 2.5L);
  EXPECT_EQ(g.FsFictieveVerkrijging, 115000);
}

TEST(FictieSchuldigErkenning, LabelsByGiftDate) {
  TFictieGegevens g;
  EXPECT_EQ(FsLabels(g).SchenkBelastingRecht, "Betaalde schenkbelasting/schenkingsrecht");
  // The names change between this day and the next, 01-01-2010; without a date the first label
  // names both taxes.
  g.FsSchenkingsdatum = "31122009";
  TFsLabels oud = FsLabels(g);
  EXPECT_EQ(oud.SchenkBelastingRecht, "Betaald schenkingsrecht");
  EXPECT_EQ(oud.MaxVerrekSB, "Te verrekenen schenkingsrecht");
  EXPECT_EQ(oud.RenteSB, "Rente over te verrekenen schenkingsrecht");
  g.FsSchenkingsdatum = "01012010";
  TFsLabels nieuw = FsLabels(g);
  EXPECT_EQ(nieuw.SchenkBelastingRecht, "Betaalde schenkbelasting");
  EXPECT_EQ(nieuw.MaxVerrekSB, "Te verrekenen schenkbelasting");
  EXPECT_EQ(nieuw.RenteSB, "Rente over te verrekenen schenkbelasting");
}

TEST(FictieSchuldigErkenning, OverflowGivesZero) {
  TFictieGegevens g = Schenking();
  g.FsBedrag = 2000000000;
  // 2,000,000,000 plus 100 years of 6 % is 14,000,000,000, more than 32 bits hold.
  g.FsLooptijd = 100.0L;
  g.FsOverlijdensdatum = "";
  EXPECT_FALSE(FsCalcPagina(g));
  EXPECT_EQ(g.FsFictieveVerkrijging, 0);
}

}  // namespace
