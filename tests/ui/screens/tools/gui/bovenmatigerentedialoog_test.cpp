/*
 * Drives the excess interest calculator by typing into its cells and reading back what it shows.
 * Typed values land in the global BovenmatigeRenteGegevens() record, and the results on screen
 * follow after each entry. The tests cover a typed rate, a rate derived from life expectancy, and
 * dates taken over from the tax return. Record and return are both global, so the fixture resets
 * them around each test.
 */
#include "ui/screens/tools/gui/bovenmatigerentedialoog.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/tools/gui/rekenhulpdialoog_support.h"
#include "ui/screens/tools/calc/bovenmatigerente.h"

namespace {

using rekenhulptest::OpenDialoog;

class BovenmatigeRenteDialoog : public ::testing::Test {
 protected:
  void SetUp() override {
    BovenmatigeRenteGegevens() = TBovenmatigeRenteGegevens{};
    returndata::WisAangifte();
    GegevensGewijzigd = false;
  }
  void TearDown() override { returndata::WisAangifte(); }
};

TEST_F(BovenmatigeRenteDialoog, ATypedRate) {
  OpenDialoog<TfBovenmatigeRente> o;
  // A reference to the global record, so it shows each typed value without being fetched again.
  const TBovenmatigeRenteGegevens& g = BovenmatigeRenteGegevens();
  o.Typ("kgVordering", "100000");
  o.Typ("kgRentePerc", "8");
  o.Typ("kgOverlijdensdatumES", "01012011");
  o.Typ("kgGeboortedatumLL", "01011950");
  o.Typ("kgGeslachtLL", "m");
  o.Typ("kgOverlijdensdatumLL", "01012021");
  EXPECT_EQ(g.BrVordering, 100000);
  EXPECT_EQ(g.BrEersteOverlijden, "01012011");
  EXPECT_EQ(g.BrGeboortedatumLL, "01011950");
  EXPECT_EQ(g.BrGeslacht, "M");  // a code column keeps upper case
  EXPECT_EQ(g.BrOverlijdenLL, "01012021");
  // 10 years at 8 % simple: 180,000; 1.06^10 x 100,000 = 179,084.77.
  EXPECT_EQ(o.Toon("clWaardeVorderingER"), "180.000");
  EXPECT_EQ(o.Toon("clWaardeVorderingSR6"), "179.084");
  // The excess is the difference of the whole amounts shown, 180,000 − 179,084; from the unrounded
  // 179,084.77 it would be 915.
  EXPECT_EQ(o.Toon("clBovenmRente"), "916");
  EXPECT_EQ(o.Toon("kgRentePerc"), "8,000");
  // A second death before the first: no values.
  o.Typ("kgOverlijdensdatumLL", "01012010");
  EXPECT_EQ(o.Toon("clWaardeVorderingER"), "0");
  EXPECT_EQ(o.Toon("clBovenmRente"), "0");
}

TEST_F(BovenmatigeRenteDialoog, ADerivedRateFollowsTheBirthDate) {
  OpenDialoog<TfBovenmatigeRente> o;
  o.Typ("kgVordering", "100000");
  o.Typ("kgGeslachtLL", "v");
  o.Typ("kgGeboortedatumLL", "01011955");
  o.Typ("kgOverlijdensdatumES", "01032020");
  o.Typ("kgOverlijdensdatumLL", "01032030");
  // Life expectancy 20.995 years: (1.06^20.995 − 1) / 20.995 = 11.424 %.
  EXPECT_EQ(o.Toon("kgRentePerc"), "11,424");
  EXPECT_EQ(o.Toon("clWaardeVorderingER"), "214.218");
  // Slightly below the 179,084 of exactly ten years, so the term between these two dates counts as
  // just under ten.
  EXPECT_EQ(o.Toon("clWaardeVorderingSR6"), "179.060");
  EXPECT_EQ(o.Toon("clBovenmRente"), "35.158");
  // Kept to show that another birth date alone, with no rate typed, changes the derived rate.
  const std::string eerst = o.Toon("kgRentePerc");
  o.Typ("kgGeboortedatumLL", "01011945");
  EXPECT_NE(o.Toon("kgRentePerc"), eerst);
  // A typed rate stays when the dates change; emptying it derives again.
  o.Typ("kgRentePerc", "5");
  o.Typ("kgGeboortedatumLL", "01011955");
  EXPECT_EQ(o.Toon("kgRentePerc"), "5,000");
  o.Typ("kgRentePerc", "");
  EXPECT_EQ(o.Toon("kgRentePerc"), "11,424");
  // A first death on or before 31-12-1991: rate 0, no excess.
  o.Typ("kgOverlijdensdatumES", "31121991");
  EXPECT_EQ(o.Toon("kgRentePerc"), "");
  // At rate 0 the claim stays at its principal, although more than 38 years lie between the
  // deaths; the rate cell shows a zero as empty.
  EXPECT_EQ(o.Toon("clWaardeVorderingER"), "100.000");
  EXPECT_EQ(o.Toon("clBovenmRente"), "0");
}

TEST_F(BovenmatigeRenteDialoog, LinkedToTheReturn) {
  auto& rd = returndata::aangifte();
  rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "01012021");
  rd.Persoon(1).set(returndata::TPersoonRec::Geboortedatum, "01011950");
  OpenDialoog<TfBovenmatigeRente> o;
  // Before linking, the date cells are open for typing; "j" below fills them from the return and
  // locks them, and "n" opens them again.
  EXPECT_TRUE(o.Grid("kgGeboortedatumLL")->Actief());
  o.Typ("kgVordering", "100000");
  // No sex is entered in this test: a typed rate needs no life expectancy.
  o.Typ("kgRentePerc", "8");
  o.Typ("kgOverlijdensdatumES", "01012011");
  o.Typ("kgKoppelenAangifteJN", "j");
  EXPECT_EQ(BovenmatigeRenteGegevens().BrOverlijdenLL, "01012021");
  EXPECT_EQ(BovenmatigeRenteGegevens().BrGeboortedatumLL, "01011950");
  EXPECT_EQ(o.Toon("kgOverlijdensdatumLL"), "01/01/2021");
  EXPECT_FALSE(o.Grid("kgGeboortedatumLL")->Actief());
  EXPECT_FALSE(o.Grid("kgOverlijdensdatumLL")->Actief());
  EXPECT_EQ(o.Toon("clBovenmRente"), "916");
  o.Typ("kgKoppelenAangifteJN", "n");
  EXPECT_TRUE(o.Grid("kgOverlijdensdatumLL")->Actief());
}

}  // namespace
