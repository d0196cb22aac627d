#include <gtest/gtest.h>

#include <cstdint>

#include "platform/errors.h"
#include "returndata/calc/valuation.h"

namespace {

void Invoer(const char* vruchtgebruik, std::int32_t bedrag, const char* afhankelijkheid,
            std::int32_t leeftijd, long double looptijd) {
  KapitalisatieVruchtgebruik = vruchtgebruik;
  KapitalisatieBedrag = bedrag;
  KapitalisatieAfhankelijkheid = afhankelijkheid;
  KapitalisatieLeeftijd = leeftijd;
  KapitalisatieLooptijd = looptijd;
  KapitalisatieJaarbedrag = KapitalisatieFactor = KapitalisatieWaarde = -1;
  KapitalisatieBlootEigendom = -1;
}

TEST(LeeftijdsFactor, TableAndItsEnds) {
  struct Geval { std::int32_t leeftijd, factor; };
  const Geval gevallen[] = {
      {-3, 0}, {0, 0}, {1, 16}, {19, 16}, {20, 15}, {29, 15}, {30, 14}, {39, 14}, {40, 13},
      {49, 13}, {50, 12}, {54, 12}, {55, 11}, {59, 11}, {60, 10}, {64, 10}, {65, 8}, {69, 8},
      {70, 7}, {74, 7}, {75, 5}, {79, 5}, {80, 4}, {84, 4}, {85, 3}, {89, 3}, {90, 2},
      {119, 2}, {120, 2}, {121, 2}, {150, 2},  // the last row has no upper limit
  };
  for (const Geval& g : gevallen) EXPECT_EQ(LeeftijdsFactor(g.leeftijd), g.factor) << g.leeftijd;
}

TEST(Kapitalisatie, ForLife) {
  EXPECT_EQ(KapitaliseerLevenslang(1000, 64), 10000);
  EXPECT_EQ(KapitalisatieFactor, 10);
  EXPECT_EQ(KapitaliseerLevenslang(1000, 65), 8000);
  EXPECT_EQ(KapitalisatieFactor, 8);
  EXPECT_EQ(KapitaliseerLevenslang(1000, 0), 0);
  EXPECT_EQ(KapitalisatieFactor, 0);
  EXPECT_THROW(KapitaliseerLevenslang(200000000, 30), platform::EIntOverflow);
}

TEST(Kapitalisatie, ForATerm) {
  struct Geval {
    std::int32_t bedrag, leeftijd;
    const char* levens;
    long double looptijd;
    std::int32_t waarde, klasse, factor;
  };
  const Geval gevallen[] = {
      // Not life-dependent: Trunc(0.85 x 5 x 1000) + Trunc(0.64 x 2.5 x 1000).
      {1000, 50, "n", 7.5L, 5850, 4, 0},
      // 60 years: 18,300 capped at 17 x 1,000, which then shows factor 17.
      {1000, 50, "", 60.0L, 17000, 4, 17},
      // Life-dependent, age 45: 4,150 + 3,000, below 13 x 1,000.
      {1000, 45, "j", 10.0L, 7150, 2, 13},
      // Age 39 is still class 1: 0.84 x 5 x 1000 + 0.62 x 1000.
      {1000, 39, "j", 6.0L, 4820, 1, 14},
      // Age 70, 30 years: 3,750 + 2,000 + 750 + 200 + 100 + 0.
      {1000, 70, "j", 30.0L, 6800, 3, 7},
      // Long term at 85: capped by the life value 3 x 1,000.
      {1000, 85, "j", 40.0L, 3000, 3, 3},
      // Age 0 (no birth date): class 4, capped at the life value 0.
      {1000, 0, "j", 10.0L, 0, 4, 0},
      // 120 and older: the oldest class and factor 2.
      {1000, 125, "j", 10.0L, 2000, 3, 2},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << g.leeftijd << " " << g.levens << " " << (double)g.looptijd);
    KapitalisatieFactor = 0;
    std::int32_t klasse = -1;
    EXPECT_EQ(KapitaliseerTijdelijk(g.bedrag, g.leeftijd, g.levens, g.looptijd, klasse), g.waarde);
    EXPECT_EQ(klasse, g.klasse);
    EXPECT_EQ(KapitalisatieFactor, g.factor);
  }
}

TEST(Kapitalisatie, UsufructForLife) {
  Invoer("j", 100000, "1", 67, 0.0L);
  BerekenKapitalisatie();
  EXPECT_EQ(KapitalisatieJaarbedrag, 6000);
  EXPECT_EQ(KapitalisatieFactor, 8);
  EXPECT_EQ(KapitalisatieWaarde, 48000);
  EXPECT_EQ(KapitalisatieBlootEigendom, 52000);

  Invoer("j", 100000, "", 45, 0.0L);  // the empty dependence becomes "1"
  BerekenKapitalisatie();
  EXPECT_EQ(KapitalisatieAfhankelijkheid, "1");
  EXPECT_EQ(KapitalisatieJaarbedrag, 6000);
  EXPECT_EQ(KapitalisatieFactor, 13);
  EXPECT_EQ(KapitalisatieWaarde, 78000);
  EXPECT_EQ(KapitalisatieBlootEigendom, 22000);
}

TEST(Kapitalisatie, UsufructWithATermAndNoDependenceUsesTheNonLifeClass) {
  Invoer("j", 100000, "", 45, 10.0L);
  BerekenKapitalisatie();
  EXPECT_EQ(KapitalisatieAfhankelijkheid, "1");
  EXPECT_EQ(KapitalisatieWaarde, 44700);  // 25,500 + 19,200
  EXPECT_EQ(KapitalisatieFactor, 0);
  EXPECT_EQ(KapitalisatieBlootEigendom, 55300);
}

TEST(Kapitalisatie, NotLifeDependentWithoutTerm) {
  Invoer("n", 1000, "", 50, 0.00009L);  // below 0.0001 is no term
  BerekenKapitalisatie();
  EXPECT_EQ(KapitalisatieJaarbedrag, 1000);
  EXPECT_EQ(KapitalisatieWaarde, 17000);
  EXPECT_EQ(KapitalisatieFactor, 0);
  EXPECT_EQ(KapitalisatieBlootEigendom, 0);
  EXPECT_EQ(KapitalisatieAfhankelijkheid, "");
}

TEST(Kapitalisatie, SeveralLivesShiftTheAge) {
  struct Geval { const char* soort; std::int32_t leeftijd, factor, waarde; };
  const Geval gevallen[] = {
      {"2", 25, 15, 15000},  // the youngest, 5 years younger
      {"2", 6, 16, 16000},
      {"2", 4, 16, 16000},   // shifted below 1: still a young person's factor
      {"2", 1, 16, 16000},
      {"2", 0, 0, 0},        // no birth date entered
      {"3", 60, 8, 8000},    // the oldest, 5 years older
      {"3", 116, 2, 2000},   // shifted to 121
      {"3", 0, 16, 16000},   // 0 + 5
      {"4", 50, 0, 0},       // any other character
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << g.soort << " " << g.leeftijd);
    Invoer("n", 1000, g.soort, g.leeftijd, 0.0L);
    BerekenKapitalisatie();
    EXPECT_EQ(KapitalisatieFactor, g.factor);
    EXPECT_EQ(KapitalisatieWaarde, g.waarde);
  }
  // With a term the shifted age also picks the class: "2" at 4 counts as 1.
  Invoer("n", 1000, "2", 4, 5.0L);
  BerekenKapitalisatie();
  EXPECT_EQ(KapitalisatieWaarde, 4200);  // 0.84 x 5 x 1000, below 16 x 1000
}

}  // namespace
