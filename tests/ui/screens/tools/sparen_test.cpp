#include <gtest/gtest.h>

#include <cstdint>

#include "ui/screens/tools/calc/sparen.h"

namespace {

TSpaarGegevens Basis(std::int32_t maanden, long double rente) {
  TSpaarGegevens g;
  g.SpBeginInvoer = 10000;
  g.SpSpaarInvoer = 100;
  g.SpRente = rente;
  g.SpLooptijd = maanden;
  return g;
}

TEST(Sparen, EndCapital) {
  // q = 1.03^(1/12); 10,000 x 1.03 + 100 x (1.03 - 1) / (q - 1) = 11,516.4.
  // Over 120 months: 13,439.2 + 13,945.3 = 27,384; at 2 % inflation
  // 27,384.5 / 1.02^10 = 22,464. At 0 %: 10,000 + 12 x 100.
  struct {
    std::int32_t maanden;
    long double rente, inflatie;
    std::int32_t eind, gecorrigeerd;
  } gevallen[] = {{12, 3.0L, 0.0L, 11516, 11516},
                  {120, 3.0L, 2.0L, 27384, 22464},
                  {12, 0.0L, 0.0L, 11200, 11200}};
  for (const auto& c : gevallen) {
    TSpaarGegevens g = Basis(c.maanden, c.rente);
    g.SpInflatie = c.inflatie;
    SpKiesDoel(g, SpDoelEind);
    EXPECT_EQ(g.SpEindInvoer, c.eind) << c.maanden;
    EXPECT_EQ(g.SpEindGecorrigeerd, c.gecorrigeerd) << c.maanden;
    EXPECT_TRUE(g.DoelToontNul);
    EXPECT_FALSE(g.NietBerekendZichtbaar);
  }
}

TEST(Sparen, OtherQuantities) {
  // 20,000 after 120 months at 3 % with 100 a month: (20,000 - 13,945.3) /
  // 1.3439 = 4,505.3 -> 4,506 (halves up on the unrounded value).
  TSpaarGegevens g = Basis(120, 3.0L);
  g.SpEindInvoer = 20000;
  SpKiesDoel(g, SpDoelBegin);
  EXPECT_EQ(g.SpBeginInvoer, 4506);

  // Duration: 10,000 with 100 a month reaches 20,000 in month 74.
  g = Basis(0, 3.0L);
  g.SpEindInvoer = 20000;
  SpKiesDoel(g, SpDoelLooptijd);
  EXPECT_EQ(g.SpLooptijd, 74);
  EXPECT_TRUE(g.DoelLabelActief);

  // Deposit for 20,000 in 120 months: (20,000 - 13,439.2) / 139.45 = 47.05.
  g = Basis(120, 3.0L);
  g.SpEindInvoer = 20000;
  SpKiesDoel(g, SpDoelSpaar);
  EXPECT_EQ(g.SpSpaarInvoer, 47);
  EXPECT_FALSE(g.NietBerekendZichtbaar);

  // Rate back from the end capital of 120 months at 3 %.
  g = Basis(120, 0.0L);
  g.SpEindInvoer = 27384;
  SpKiesDoel(g, SpDoelRente);
  EXPECT_NEAR(static_cast<double>(g.SpRente), 3.0, 0.05);
  EXPECT_TRUE(g.DoelToontNul);
}

TEST(Sparen, FailuresShowTheText) {
  // Deposit 0: no duration, even though interest alone would get there.
  TSpaarGegevens g = Basis(0, 3.0L);
  g.SpSpaarInvoer = 0;
  g.SpEindInvoer = 10100;
  g.NietBerekendZichtbaar = false;
  SpKiesDoel(g, SpDoelLooptijd);
  EXPECT_EQ(g.SpLooptijd, 0);
  EXPECT_FALSE(g.DoelToontNul);
  EXPECT_FALSE(g.DoelLabelActief);
  EXPECT_TRUE(g.NietBerekendZichtbaar);

  // 1 a month at 0 % to 1,000,000 needs more than 1000 months: fails with 0.
  g = TSpaarGegevens{};
  g.SpSpaarInvoer = 1;
  g.SpEindInvoer = 1000000;
  SpKiesDoel(g, SpDoelLooptijd);
  EXPECT_EQ(g.SpLooptijd, 0);
  EXPECT_TRUE(g.NietBerekendZichtbaar);

  // A deposit with duration 0 and a target out of reach fail alike.
  g = Basis(0, 3.0L);
  g.SpEindInvoer = 20000;
  SpKiesDoel(g, SpDoelSpaar);
  EXPECT_EQ(g.SpSpaarInvoer, 0);
  EXPECT_TRUE(g.NietBerekendZichtbaar);
  g = Basis(1, 0.0L);
  g.SpEindInvoer = 2000000;
  SpKiesDoel(g, SpDoelSpaar);
  EXPECT_TRUE(g.NietBerekendZichtbaar);

  // Rate with nothing saved: 0 without a search, the text hidden.
  g = TSpaarGegevens{};
  g.SpLooptijd = 12;
  g.SpEindInvoer = 500;
  g.NietBerekendZichtbaar = true;
  SpKiesDoel(g, SpDoelRente);
  EXPECT_EQ(g.SpRente, 0.0L);
  EXPECT_FALSE(g.NietBerekendZichtbaar);
  EXPECT_FALSE(g.DoelLabelActief);
}

TEST(Sparen, ReactivationChoosesEndCapitalAgain) {
  TSpaarGegevens g = Basis(0, 3.0L);
  g.SpSpaarInvoer = 0;
  g.SpEindInvoer = 20000;
  SpKiesDoel(g, SpDoelLooptijd);
  ASSERT_TRUE(g.NietBerekendZichtbaar);
  g.SpLooptijd = 12;
  SpKiesDoel(g, SpDoelEind);
  EXPECT_EQ(g.SpDoel, SpDoelEind);
  EXPECT_FALSE(g.NietBerekendZichtbaar);
  EXPECT_TRUE(g.DoelToontNul);
  EXPECT_EQ(g.SpEindInvoer, 10300);  // 10,000 at 3 % effective for a year
}

TEST(Sparen, MonthlyFactorAndHelpers) {
  EXPECT_EQ(SpMaandfactor(0.0L), 1.0L);
  EXPECT_NEAR(static_cast<double>(SpMaandfactor(-3.0L) * SpMaandfactor(3.0L)), 1.0, 1e-15);
  EXPECT_TRUE(SpTussen(5.0L, 3.0L, 1.0L));
  EXPECT_TRUE(SpTussen(1.0L, 1.0L, 5.0L));
  EXPECT_FALSE(SpTussen(1.0L, 6.0L, 5.0L));
}

TEST(Sparen, BusyComputesNothing) {
  TSpaarGegevens g = Basis(12, 3.0L);
  g.SpBezig = 1;
  g.SpEindInvoer = 7;
  SpCalcPagina(g);
  EXPECT_EQ(g.SpEindInvoer, 7);
}

}  // namespace
