/*
 * Drives the interest conversion dialog with key presses and compares the stored variables, the
 * result and its label. Typ leaves the cell with Enter and lets events run, so each check sees the
 * outcome of the values typed before it.
 */
#include "ui/screens/tools/gui/renteomrekeningdialoog.h"

#include <gtest/gtest.h>

#include "tests/ui/screens/tools/gui/rekenhulpdialoog_support.h"
#include "ui/screens/tools/calc/renteomrekening.h"

namespace {

using rekenhulptest::OpenDialoog;

class RenteOmrekeningDialoog : public ::testing::Test {
 protected:
  // The dialog works on shared data that outlives it, so each test starts from fresh values.
  void SetUp() override { RenteOmrekeningGegevens() = TRenteOmrekeningGegevens{}; }
};

TEST_F(RenteOmrekeningDialoog, BothWays) {
  OpenDialoog<TfRenteEnkelvSameng> o;
  const TRenteOmrekeningGegevens& g = RenteOmrekeningGegevens();
  o.Typ("kgEnkelvSameng", "s");
  o.Typ("kgRentePerc", "6");
  o.Typ("kgLooptijd", "10");
  EXPECT_EQ(g.RsSoort, "S");  // a code column keeps upper case
  EXPECT_EQ(g.RsRente, 6.0L);
  EXPECT_EQ(g.RsLooptijd, 10.0L);
  // (1.06^10 − 1) / 10 = 7.908 %.
  EXPECT_EQ(o.Toon("clRenteresult"), "7,908");
  EXPECT_EQ(o.LabelTekst("lblRenteResult"), "Enkelvoudig rentepercentage");
  // (1 + 10 x 8 %)^(1/10) − 1 = 6.054 %.
  o.Typ("kgEnkelvSameng", "e");
  // The term of 10 typed earlier still counts here.
  o.Typ("kgRentePerc", "8");
  EXPECT_EQ(o.Toon("clRenteresult"), "6,054");
  EXPECT_EQ(o.LabelTekst("lblRenteResult"), "Samengesteld rentepercentage");
  // A term below a year gives the rate itself, both ways.
  o.Typ("kgRentePerc", "6");
  o.Typ("kgLooptijd", "0,5");
  EXPECT_EQ(o.Toon("clRenteresult"), "6,000");
  o.Typ("kgEnkelvSameng", "s");
  EXPECT_EQ(o.Toon("clRenteresult"), "6,000");
}

TEST_F(RenteOmrekeningDialoog, TwoValidDatesReplaceTheTerm) {
  OpenDialoog<TfRenteEnkelvSameng> o;
  o.Typ("kgLooptijd", "3");
  o.Typ("kgStartDatum", "01012011");
  o.Typ("kgEinddatum", "01012021");
  EXPECT_EQ(o.Toon("kgLooptijd"), "10,0000");
  // An invalid date keeps the typed term.
  o.Typ("kgEinddatum", "");
  // The end date is emptied first; with two valid dates still present the term would go back to
  // 10.
  o.Typ("kgLooptijd", "3");
  EXPECT_EQ(o.Toon("kgLooptijd"), "3,0000");
}

}  // namespace
