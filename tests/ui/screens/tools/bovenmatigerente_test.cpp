#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/screens/tools/calc/bovenmatigerente.h"

namespace {

TBovenmatigeRenteGegevens Vordering(const char* eerste, const char* tweede, const char* geboren) {
  TBovenmatigeRenteGegevens g;
  g.BrVordering = 100000;
  g.BrEersteOverlijden = eerste;
  g.BrOverlijdenLL = tweede;
  g.BrGeboortedatumLL = geboren;
  return g;
}

TEST(BovenmatigeRente, EnteredRate) {
  // 10 years at 8 % simple: 180,000; 1.06^10 x 100,000 = 179,084.77.
  auto g = Vordering("01012011", "01012021", "01011950");
  BrZetRente(g, 8.0L);
  ASSERT_TRUE(BrBereken(g));
  EXPECT_EQ(g.BrWaardeEnkelvoudig, 180000);
  EXPECT_EQ(g.BrWaardeSamengesteld, 179084);
  EXPECT_EQ(g.BrBovenmatigeRente, 916);
  EXPECT_EQ(g.BrRente, 8.0L);
}

TEST(BovenmatigeRente, RateDerivedFromTheLifeExpectancy) {
  // A woman of 65 in 2020 expects 20.995 years: (1.06^20.995 - 1) / 20.995
  // = 11.424 % simple. Ten years: 214,2xx simple, 1.06^10 compound.
  auto g = Vordering("01032020", "01032030", "01011955");
  g.BrGeslacht = "v";
  ASSERT_TRUE(BrBereken(g));
  EXPECT_NEAR(static_cast<double>(g.BrLevensverwachting), 20.995, 0.0005);
  EXPECT_NEAR(static_cast<double>(g.BrRente), 11.424, 0.0005);
  EXPECT_EQ(g.BrWaardeEnkelvoudig, 214218);
  EXPECT_EQ(g.BrWaardeSamengesteld, 179060);
  EXPECT_EQ(g.BrBovenmatigeRente, 35158);

  // The derived rate follows a new birth date instead of staying: ten
  // years older, a shorter expectation and so a lower simple rate.
  const long double eerder = g.BrRente;
  g.BrGeboortedatumLL = "01011945";
  BrBereken(g);
  EXPECT_LT(g.BrRente, eerder - 1.0L);

  // A typed rate stays; emptying the field derives again.
  BrZetRente(g, 7.0L);
  BrBereken(g);
  EXPECT_EQ(g.BrRente, 7.0L);
  BrZetRente(g, 0.0L);
  BrBereken(g);
  EXPECT_NE(g.BrRente, 7.0L);
  EXPECT_TRUE(g.BrRenteAfgeleid);
}

TEST(BovenmatigeRente, EdgeCases) {
  // First death on 31-12-1991: no rate, simple value = claim, excess 0.
  auto g = Vordering("31121991", "31122001", "01011930");
  BrBereken(g);
  EXPECT_EQ(g.BrRente, 0.0L);
  EXPECT_EQ(g.BrWaardeEnkelvoudig, 100000);
  EXPECT_EQ(g.BrBovenmatigeRente, 0);

  // Second death before the first: nothing.
  g = Vordering("01012021", "01012011", "01011950");
  BrZetRente(g, 8.0L);
  BrBereken(g);
  EXPECT_EQ(g.BrWaardeEnkelvoudig, 0);
  EXPECT_EQ(g.BrWaardeSamengesteld, 0);
  EXPECT_EQ(g.BrBovenmatigeRente, 0);

  // No birth date: nothing either.
  g = Vordering("01012011", "01012021", "");
  BrZetRente(g, 8.0L);
  BrBereken(g);
  EXPECT_EQ(g.BrWaardeEnkelvoudig, 0);
}

TEST(BovenmatigeRente, LinkedTakesTheReturnsDates) {
  auto g = Vordering("01012011", "01012000", "01011900");
  BrZetRente(g, 8.0L);
  g.BrKoppelen = "J";
  BrBerekenAlles(g, "01012021", "01011950");
  EXPECT_EQ(g.BrOverlijdenLL, "01012021");
  EXPECT_EQ(g.BrGeboortedatumLL, "01011950");
  EXPECT_EQ(g.BrWaardeEnkelvoudig, 180000);

  g.BrKoppelen = "n";
  g.BrOverlijdenLL = "01012016";
  BrBerekenAlles(g, "01012021", "01011950");
  EXPECT_EQ(g.BrOverlijdenLL, "01012016");
}

TEST(BovenmatigeRente, ProvisionalTableIsMarked) {
  // The actuarial period table of 2021 is held as a provisional table.
  auto g = Vordering("01032021", "01032031", "01011955");
  BrBereken(g);
  ASSERT_GT(g.BrRente, 0.0L);
  EXPECT_TRUE(g.BrVoorlopigeTabel);
  EXPECT_FALSE(g.BrBron.empty());
  EXPECT_EQ(BrVoorlopigMelding(g).rfind("Levensverwachting uit voorlopige tabel (" + g.BrBron + ")", 0), 0u);

  // A typed rate uses no table: no mark.
  BrZetRente(g, 5.0L);
  BrBereken(g);
  EXPECT_FALSE(g.BrVoorlopigeTabel);
}

// The mark follows the table the year of the first death selects.
TEST(BovenmatigeRente, TheMarkFollowsTheTableOfTheFirstDeath) {
  struct Geval {
    const char* eersteOverlijden;
    bool voorlopig;
  };
  const Geval gevallen[] = {
      {"01032021", true},   // GBMV 2012-2017: an estimate
      {"01032017", false},  // AG2014 period 2016
      {"01032010", true},   // GBM/GBV 2000-2005: a candidate
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.eersteOverlijden);
    auto v = Vordering(g.eersteOverlijden, "01032031", "01011955");
    BrBereken(v);
    ASSERT_GT(v.BrRente, 0.0L);
    EXPECT_EQ(v.BrVoorlopigeTabel, g.voorlopig);
    EXPECT_EQ(BrVoorlopigMelding(v).empty(), !g.voorlopig);
  }
}

TEST(BovenmatigeRente, ProvisionalTableMessage) {
  TBovenmatigeRenteGegevens g;
  EXPECT_EQ(BrVoorlopigMelding(g), "");
  g.BrVoorlopigeTabel = true;
  g.BrBron = "AG2020";
  EXPECT_EQ(BrVoorlopigMelding(g),
            "Levensverwachting uit voorlopige tabel (AG2020); niet gebruiken voor de aangifte");
}

}  // namespace
