/*
 * Checks the estate overview as a table and the calculation that fills it, together with the
 * legitimate portion. The tests put rubric totals and business shares straight into the return,
 * run BerekenBoedeloverzicht or BerekenLegitiemePortie and read the overview and the counters.
 * Column 0 holds the private amounts, column 1 the community, column 2 the share of the deceased
 * and column 3 their sum. Community property is halved in two ways, per line and on the final
 * balance, so the two can differ by 1.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "estate_fixture.h"
#include "platform/errors.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/records/rubrictotals.h"

namespace O = returndata::TOndernemingRec;
namespace RT = returndata::Rubriektotaal;
namespace T = returndata::Teller;
namespace K = returndata::Keuze;
using returndata::TellerIndex;

namespace {

// Rubric totals are written by hand here, without BerekenBezit, so a total that a test does not
// set counts as 0.
class Overzicht : public OpLegeAangifte {
 protected:
  void SetUp() override {
    OpLegeAangifte::SetUp();
    Boedeloverzicht.clear();
  }
  void Totaal(TellerIndex k, std::int32_t v) { rd.RubriekTotalen.set(k, v); }
  std::int32_t Tel(TellerIndex k) { return rd.AangifteTellers.get(k); }
};

TEST(BoedelOverzichtTabel, CheckedAccessColumnMajor) {
  TBoedelOverzicht t;
  t.set(1, 0, 5);
  t.set(3, 44, 6);
  EXPECT_EQ(t.waarden()[45], 5);   // column 1, line 0 at 180 bytes
  EXPECT_EQ(t.waarden()[179], 6);
  // Both names must refer to one and the same table, so comparing the contents would not be
  // enough.
  EXPECT_EQ(&BoedelOverzichtTabel, &Boedeloverzicht);
  EXPECT_THROW(t.get(4, 0), platform::ERangeError);
  EXPECT_THROW(t.get(-1, 0), platform::ERangeError);
  EXPECT_THROW(t.set(0, 45, 1), platform::ERangeError);
  EXPECT_THROW(t.get(0, -1), platform::ERangeError);
  // Adding to the largest 32-bit value must throw instead of wrapping round to a negative amount.
  t.set(0, 7, 2147483647);
  EXPECT_THROW(t.tel(0, 7, 1), platform::EIntOverflow);
}

TEST_F(Overzicht, HalvesOfTheCommunity) {
  struct Geval { std::int32_t gemeenschap, aandeel, helft; };
  const Geval gevallen[] = {
      {3, 2, 1},     // line: Trunc(1.5 + 0.5); balance: Trunc(1.5 + 1e-7)
      {-3, -1, -1},  // line: Trunc(-1.5 + 0.5); balance: Trunc(-1.5 - 1e-7)
      {4, 2, 2},
      {-4, -1, -2},  // Trunc(-2 + 0.5) = -1 on the line
      {0, 0, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.gemeenschap);
    Totaal(RT::BankGemeenschap, g.gemeenschap);
    BerekenBoedeloverzicht();
    EXPECT_EQ(Boedeloverzicht.get(1, 7), g.gemeenschap);
    EXPECT_EQ(Boedeloverzicht.get(2, 7), g.aandeel);
    EXPECT_EQ(Tel(T::HuwGoedGem), g.gemeenschap);
    EXPECT_EQ(Tel(T::HuwGoedGemHelft), g.helft);
    EXPECT_EQ(Tel(T::Erfenis), g.helft);
  }
}

TEST_F(Overzicht, LinesSubtotalsAndNetEstate) {
  Totaal(RT::BankPrive, 1000);
  Totaal(RT::BankGemeenschap, 3);
  Totaal(RT::AndereSchuldenPrive, 200);
  Totaal(RT::Belastingschulden, 50);
  Totaal(RT::AndereSchuldenGemeenschap, 100);
  Totaal(RT::Begrafeniskosten, 5000);
  Totaal(RT::Uitkeringen, 1000);
  Totaal(RT::OverigeKosten, 300);
  Totaal(RT::VerderBedrag, 7);
  Totaal(RT::VoertuigenPrive, 10);
  Totaal(RT::RoerendOverigPrive, 1);
  // The community total of this rubric has the number directly after its private total.
  Totaal(TellerIndex{RT::RoerendOverigPrive.k + 1}, 40);
  rd.OndernemingTabel.entry(14).set(O::PriveDeel, 10);
  rd.OndernemingTabel.entry(14).set(O::GemeenschapDeel, 20);
  rd.OndernemingTabel.entry(19).set(O::PriveDeel, 1);
  rd.OndernemingTabel.entry(19).set(O::GemeenschapDeel, 2);
  rd.OndernemingTabel.entry(15).set(O::PriveDeel, 100);
  rd.OndernemingTabel.entry(15).set(O::GemeenschapDeel, 200);
  rd.AangifteKeuzes.set(K::FictiesOverslaan, "");
  BerekenBoedeloverzicht();

  // Line 6 (movable property): 10 + 1 private, 40 community, share 31.
  EXPECT_EQ(Boedeloverzicht.get(0, 6), 11);
  EXPECT_EQ(Boedeloverzicht.get(1, 6), 40);
  EXPECT_EQ(Boedeloverzicht.get(2, 6), 31);
  // Line 7 (bank): share 1,000 + 2; column 3 the sum.
  EXPECT_EQ(Boedeloverzicht.get(2, 7), 1002);
  EXPECT_EQ(Boedeloverzicht.get(3, 7), 1003);
  // Business lines.
  EXPECT_EQ(Boedeloverzicht.get(0, 11), 11);
  EXPECT_EQ(Boedeloverzicht.get(1, 11), 22);
  EXPECT_EQ(Boedeloverzicht.get(0, 12), 100);
  EXPECT_EQ(Boedeloverzicht.get(1, 37), 2);
  EXPECT_EQ(Boedeloverzicht.get(0, 38), 10);
  EXPECT_EQ(Boedeloverzicht.get(0, 25), 111);
  EXPECT_EQ(Boedeloverzicht.get(2, 25), 222);  // (11 + 11) + (100 + 100)
  // Debts: 200 + 50 private, 100 community; share 250 + 50.
  EXPECT_EQ(Boedeloverzicht.get(0, 33), 250);
  EXPECT_EQ(Boedeloverzicht.get(2, 35), 300);
  // Totals of assets: private 11 + 1,000 + 111, community 40 + 3 + 222.
  EXPECT_EQ(Boedeloverzicht.get(0, 34), 1122);
  EXPECT_EQ(Boedeloverzicht.get(1, 34), 265);
  EXPECT_EQ(Boedeloverzicht.get(2, 34), 31 + 1002 + 222);
  EXPECT_EQ(Boedeloverzicht.get(0, 36), 872);
  EXPECT_EQ(Boedeloverzicht.get(1, 36), 165);
  EXPECT_EQ(Boedeloverzicht.get(2, 36), 1255 - 300);

  EXPECT_EQ(Tel(T::PriveVerm), 872);
  EXPECT_EQ(Tel(T::HuwGoedGem), 165);
  EXPECT_EQ(Tel(T::HuwGoedGemHelft), 82);
  EXPECT_EQ(Tel(T::Nalatenschap), 954);
  // The payout of 1,000 is taken off the funeral costs of 5,000. The net estate then falls below
  // 0, to -3,346, and is not cut off there.
  EXPECT_EQ(Tel(T::CremKost), 4000);
  EXPECT_EQ(Tel(T::Erfenis), 954 - 4000 - 300);
  EXPECT_EQ(Tel(T::AandelenTotaal), 0);
  EXPECT_EQ(Tel(T::AandelenBedrag), 7);
  EXPECT_EQ(Tel(T::AandelenVerschil), -7);
  // An empty choice is filled in with "j"; an answer already given, such as the "n" below, is left
  // as it is.
  EXPECT_EQ(rd.AangifteKeuzes.get(K::FictiesOverslaan), "j");
  rd.AangifteKeuzes.set(K::FictiesOverslaan, "n");
  BerekenBoedeloverzicht();
  EXPECT_EQ(rd.AangifteKeuzes.get(K::FictiesOverslaan), "n");
}

// The portion is the fraction for the children x the statutory share x (net estate + addition),
// cut to a whole amount. For one child that is 1/2 x 1/3 x 360,000 = 60,000. A represented child
// counts as a child, and a share of 0/0 or above 1 gives a portion of 0.
TEST_F(Overzicht, LegitimatePortion) {
  struct Geval {
    const char* waarom;
    const char* oudRecht;
    std::int32_t kinderen, vooroverleden, links, rechts, erfenis, toevoeging;
    std::int32_t factLinks, factRechts, portie;
  };
  const Geval gevallen[] = {
      // 2/3 x 1/3 x 300,000 = 66,666.67.
      {"two children, old law, 1/3", "j", 2, 0, 1, 3, 300000, 0, 2, 3, 66666},
      {"one child and one represented", "j", 1, 1, 1, 3, 300000, 0, 2, 3, 66666},
      {"three children, old law: 3/4", "j", 3, 0, 1, 3, 300000, 0, 3, 4, 75000},
      {"one child, old law: 1/2", "j", 1, 0, 1, 3, 300000, 60000, 1, 2, 60000},
      {"three children without the old law: 1/2", "", 3, 0, 1, 3, 300000, 0, 1, 2, 50000},
      {"statutory share 0/0", "j", 2, 0, 0, 0, 300000, 0, 2, 3, 0},
      {"statutory share 3/2", "j", 2, 0, 3, 2, 300000, 0, 2, 3, 0},
  };
  // The calculation writes into the counters, WELinks among them, so each case sets its inputs
  // anew.
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    auto& t = rd.AangifteTellers;
    rd.AangifteKeuzes.set(K::OudRecht, g.oudRecht);
    t.set(T::AantalKinderen, g.kinderen);
    t.set(T::AantalVooroverledenKinderen, g.vooroverleden);
    t.set(T::WELinks, g.links);
    t.set(T::WERechts, g.rechts);
    t.set(T::Erfenis, g.erfenis);
    t.set(T::Toevoeging, g.toevoeging);
    BerekenLegitiemePortie();
    EXPECT_EQ(Tel(T::LegitNalatensTot), g.erfenis + g.toevoeging);
    EXPECT_EQ(Tel(T::KinderenEnVooroverleden), g.kinderen + g.vooroverleden);
    EXPECT_EQ(Tel(T::FactLinks), g.factLinks);
    EXPECT_EQ(Tel(T::FactRechts), g.factRechts);
    EXPECT_EQ(Tel(T::LegitOuders), g.portie);
    // A left part of 0 is replaced by 1 in the return itself, even though the portion stays 0.
    EXPECT_EQ(Tel(T::WELinks), g.links == 0 ? 1 : g.links);
  }
}

TEST_F(Overzicht, OverflowThrows) {
  // Each total fits by itself, but their sum of 2,147,484,000 is above the 32-bit limit of
  // 2,147,483,647.
  Totaal(RT::BankPrive, 2147483000);
  Totaal(RT::EffectenPrive, 1000);
  EXPECT_THROW(BerekenBoedeloverzicht(), platform::EIntOverflow);
}

}  // namespace
