/*
 * Tests the capitalisation of a usufruct or a periodic benefit. The amounts, age, term and results
 * are global variables, while the two dates travel in a separate record passed to KapCalcPagina. A
 * test fills the globals with Zet, runs the calculation and reads the results from the globals
 * again. The calculation also writes back to inputs such as the age and the dependency, so a
 * second run needs them set again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "returndata/calc/valuation.h"
#include "ui/screens/tools/calc/kapitaliseren.h"

namespace {

struct KapGeval {
  const char* vruchtgebruik;
  std::int32_t bedrag;
  const char* afhankelijk;
  std::int32_t leeftijd;
  long double looptijd;
  // Expected results. Bare ownership is what the usufruct leaves of the capital, 100,000 - 48,000
  // = 52,000, and 0 for a benefit.
  std::int32_t jaarbedrag, factor, waarde, bloot;
};

// Sets the inputs alone; the expected columns are not used here, and results of an earlier run
// stay until the next calculation.
void Zet(const KapGeval& c) {
  KapitalisatieVruchtgebruik = c.vruchtgebruik;
  KapitalisatieBedrag = c.bedrag;
  KapitalisatieAfhankelijkheid = c.afhankelijk;
  KapitalisatieLeeftijd = c.leeftijd;
  KapitalisatieLooptijd = c.looptijd;
}

TEST(Kapitaliseren, ValuesByTheDecreeFactors) {
  // Hand figures: usufruct of 100,000 yields 6,000 a year; age 67 -> factor 8.
  // Benefit 12,000 for the longest of several at 62: age 57 -> 11; for the
  // first death at 62: age 67 -> 8; no life and no term: 17 x.
  const KapGeval gevallen[] = {
      {"j", 100000, "", 67, 0.0L, 6000, 8, 48000, 52000},
      {"n", 12000, "2", 62, 0.0L, 12000, 11, 132000, 0},
      {"n", 12000, "3", 62, 0.0L, 12000, 8, 96000, 0},
      {"n", 12000, "", 0, 0.0L, 12000, 0, 204000, 0},
      {"n", 10000, "", 0, 10.0L, 10000, 0, 74500, 0},
      {"n", 10000, "1", 45, 10.0L, 10000, 0, 71500, 0},
  };
  for (const auto& c : gevallen) {
    SCOPED_TRACE(std::string(c.vruchtgebruik) + c.afhankelijk + " " + std::to_string(c.bedrag));
    Zet(c);
    TKapitaliserenGegevens g;
    ASSERT_TRUE(KapCalcPagina(g));
    EXPECT_EQ(KapitalisatieJaarbedrag, c.jaarbedrag);
    EXPECT_EQ(KapitalisatieWaarde, c.waarde);
    EXPECT_EQ(KapitalisatieBlootEigendom, c.bloot);
    // With a term the value follows from the years instead: 10,000 a year for ten years gives 7.45
    // times the amount, or 7.15 times when it also depends on a life aged 45. The factor column is
    // not compared then.
    if (c.looptijd == 0.0L) {
      EXPECT_EQ(KapitalisatieFactor, c.factor);
    }
  }
}

TEST(Kapitaliseren, UsufructWithoutDependencyBecomesOneLife) {
  Zet({"j", 100000, "", 67, 0.0L, 0, 0, 0, 0});
  TKapitaliserenGegevens g;
  KapCalcPagina(g);
  EXPECT_EQ(KapitalisatieAfhankelijkheid, "1");
}

TEST(Kapitaliseren, DatesReplaceTheTypedAge) {
  Zet({"j", 100000, "1", 30, 0.0L, 0, 0, 0, 0});
  // The calculation date falls exactly on the birthday, and that day already counts: age 67,
  // factor 8, 8 x 6,000 = 48,000.
  TKapitaliserenGegevens g{"15062021", "15061954"};
  KapCalcPagina(g);
  EXPECT_EQ(KapitalisatieLeeftijd, 67);
  EXPECT_EQ(KapitalisatieWaarde, 48000);

  // One date filled only: the typed age stays.
  KapitalisatieLeeftijd = 30;
  TKapitaliserenGegevens half{"15062021", ""};
  KapCalcPagina(half);
  EXPECT_EQ(KapitalisatieLeeftijd, 30);

  // An invalid date gives age 0 (no factor).
  TKapitaliserenGegevens fout{"15062021", "31021954"};
  KapCalcPagina(fout);
  EXPECT_EQ(KapitalisatieLeeftijd, 0);
  EXPECT_EQ(KapitalisatieWaarde, 0);
}

TEST(Kapitaliseren, TakeOverFromTheReturn) {
  Zet({"j", 100000, "1", 0, 0.0L, 0, 0, 0, 0});
  TKapitaliserenGegevens g;
  // Copies both dates into the record and calculates in the same call, so no KapCalcPagina
  // follows.
  KapOvernemenUitAangifte(g, "15062021", "15061954");
  EXPECT_EQ(g.DatumBerekening, "15062021");
  EXPECT_EQ(g.GeboortedatumLL, "15061954");
  EXPECT_EQ(KapitalisatieLeeftijd, 67);
  EXPECT_EQ(KapitalisatieWaarde, 48000);
}

TEST(Kapitaliseren, OverflowGivesZeroResults) {
  // 17 x 2,000,000,000 = 34,000,000,000 does not fit in 32 bits. The yearly amount would fit by
  // itself but is zeroed too.
  Zet({"n", 2000000000, "", 0, 0.0L, 0, 0, 0, 0});
  TKapitaliserenGegevens g;
  EXPECT_FALSE(KapCalcPagina(g));
  EXPECT_EQ(KapitalisatieWaarde, 0);
  EXPECT_EQ(KapitalisatieJaarbedrag, 0);
}

TEST(Kapitaliseren, AgeLabelFollowsTheDependency) {
  EXPECT_EQ(KapLeeftijdLabel("1", "x"), "Leeftijd");
  EXPECT_EQ(KapLeeftijdLabel("2", "x"), "Leeftijd van de jongste");
  EXPECT_EQ(KapLeeftijdLabel("3", "x"), "Leeftijd van de oudste");
  // Without a dependency the label passed in comes back unchanged; the other cases ignore it.
  EXPECT_EQ(KapLeeftijdLabel("", "Leeftijd van de oudste"), "Leeftijd van de oudste");
}

}  // namespace
