/*
 * Tests the conversion between simple and compound interest without a dialog. Each case fills its
 * own record, and RsCalcPagina writes the result, and a term derived from dates, back into it.
 */
#include <gtest/gtest.h>

#include "ui/screens/tools/calc/renteomrekening.h"

namespace {

TEST(RenteOmrekening, BothDirections) {
  // (1.06^10 - 1) / 10 = 7.908 simple; (1 + 10 x 0.08)^(1/10) - 1 = 6.054
  // compound; a term under a year leaves the rate as it is.
  struct {
    const char* soort;
    long double rente, jaren, resultaat;
    const char* label;
  } gevallen[] = {{"s", 6.0L, 10.0L, 7.908L, "Enkelvoudig rentepercentage"},
                  {"E", 8.0L, 10.0L, 6.054L, "Samengesteld rentepercentage"},
                  {"", 8.0L, 10.0L, 6.054L, "Samengesteld rentepercentage"},
                  {"S", 6.0L, 0.5L, 6.0L, "Enkelvoudig rentepercentage"},
                  {"e", 6.0L, 0.5L, 6.0L, "Samengesteld rentepercentage"},
                  {"s", 0.0L, 10.0L, 0.0L, "Enkelvoudig rentepercentage"}};
  // The kind is read in either case, and an empty kind counts as compound.
  for (const auto& c : gevallen) {
    TRenteOmrekeningGegevens g;
    g.RsSoort = c.soort;
    g.RsRente = c.rente;
    g.RsLooptijd = c.jaren;
    ASSERT_TRUE(RsCalcPagina(g));
    // The expected rates are written with three decimals, so half of the last decimal is allowed.
    EXPECT_NEAR(static_cast<double>(g.RsResultaat), static_cast<double>(c.resultaat), 0.0005)
        << c.soort << " " << static_cast<double>(c.jaren);
    EXPECT_EQ(RsResultaatLabel(g), c.label);
  }
}

TEST(RenteOmrekening, DatesReplaceTheTypedTerm) {
  TRenteOmrekeningGegevens g;
  g.RsSoort = "s";
  g.RsRente = 6.0L;
  g.RsLooptijd = 3.0L;
  g.RsStartdatum = "01012011";
  g.RsEinddatum = "01012021";
  RsCalcPagina(g);
  EXPECT_NEAR(static_cast<double>(g.RsLooptijd), 10.0, 0.00005);

  // The first run replaced the term with about 10, so 3 is set again. Day 32 makes the end date
  // invalid, and the 3 then stays.
  g.RsLooptijd = 3.0L;
  g.RsEinddatum = "32012021";
  RsCalcPagina(g);
  EXPECT_EQ(g.RsLooptijd, 3.0L);
}

}  // namespace
