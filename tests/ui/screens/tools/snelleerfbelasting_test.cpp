/*
 * Tests the quick inheritance tax calculation: exemption, taxable amount, tax per bracket and
 * total for a relation and an acquisition. EbInitialiseer prepares a record, the test sets its
 * inputs, and EbCalcPagina fills in the results. The calculation switches the global tariff year
 * to the record's year, so that year has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "returndata/calc/tariff.h"
#include "ui/screens/tools/calc/snelleerfbelasting.h"

namespace {

class SnelleErfbelasting : public ::testing::Test {
 protected:
  // The tariff year is global, so it is set before and after each test.
  void SetUp() override { ZetTariefjaar(2021, false); }
  void TearDown() override { ZetTariefjaar(2021, false); }
};

TEST_F(SnelleErfbelasting, RelationsOf2021) {
  // 2021: bracket limit 128,751; child 21,282; partner 671,910; parent
  // 50,397; others 2,244. Parent 200,000: 38,625 + 20,852 x 40 % = 46,965. Child 200,000: 128,751 x 10 % = 12,875 and
  // 49,967 x 20 % = 9,993. Group 1a: 1.8 x the group-1 tax.
  struct {
    std::int32_t relatie, verkrijging;
    const char* groep;
    // In these columns -1 means that the amount is not compared.
    std::int32_t vrijstelling, schijf1, schijf2, totaal;
  } gevallen[] = {{2, 200000, "1", 21282, 12875, 9993, 22868},
                  {5, 200000, "1a", 21282, 0, 0, 41162},
                  {6, 200000, "1a", 2244, 0, 0, 48016},
                  {7, 200000, "2", 50397, -1, -1, 46965},
                  {8, 200000, "2", 2244, -1, -1, 66227},
                  {1, 1000000, "1", 671910, -1, -1, 52742},
                  {4, 200000, "1", 2244, -1, -1, -1},
                  {8, 10000, "2", 2244, -1, -1, 2326}};
  // Fractions are dropped at each step. For relation 5 the group-1 tax is 12,875 + 9,993 = 22,868,
  // and 1.8 times that is 41,162.4, so 41,162. For group 1a the bracket amounts stay 0 and their
  // lines are hidden.
  for (const auto& c : gevallen) {
    SCOPED_TRACE(EbRelaties[c.relatie].tekst);
    TErfbelastingGegevens g;
    EbInitialiseer(g);
    g.EbRelatie = c.relatie;
    g.EbVerkrijging = c.verkrijging;
    ASSERT_TRUE(EbCalcPagina(g));
    EXPECT_EQ(g.EbTariefgroep, c.groep);
    EXPECT_EQ(g.EbVrijstelling, c.vrijstelling);
    EXPECT_EQ(g.EbBelastbaar, c.verkrijging - c.vrijstelling);
    if (c.schijf1 >= 0) {
      EXPECT_EQ(g.EbSchijf1, c.schijf1);
      EXPECT_EQ(g.EbSchijf2, c.schijf2);
    }
    if (c.totaal >= 0) {
      EXPECT_EQ(g.EbTotaal, c.totaal);
    }
    EXPECT_EQ(EbSchijvenZichtbaar(g), std::string(c.groep) != "1a");
  }
}

TEST_F(SnelleErfbelasting, BracketLabels) {
  TErfbelastingGegevens g;
  EbInitialiseer(g);
  g.EbRelatie = 2;
  g.EbVerkrijging = 200000;
  EbCalcPagina(g);
  // Amounts are padded on the left to a fixed width, so the figures of both lines end in the same
  // column.
  EXPECT_EQ(EbLabelSchijf1(g), "Belasting schijf 1: 10% over    128.751");
  EXPECT_EQ(EbLabelSchijf2(g), "Belasting schijf 2: 20% over     49.967");

  g.EbRelatie = 8;
  g.EbVerkrijging = 10000;
  EbCalcPagina(g);
  EXPECT_EQ(g.EbTotaal, 2326);  // 7,756 x 30 %
  EXPECT_EQ(EbLabelSchijf1(g), "Belasting schijf 1: 30% over      7.756");
  // The taxable 7,756 stays within the first bracket, which leaves nothing for the second.
  EXPECT_EQ(EbLabelSchijf2(g), "Belasting schijf 2: n.v.t.");
}

TEST_F(SnelleErfbelasting, AnotherYearAndBackToNone) {
  TErfbelastingGegevens g;
  EbInitialiseer(g);
  g.EbJaar = 2020;
  g.EbRelatie = 2;
  g.EbVerkrijging = 200000;
  EbCalcPagina(g);
  EXPECT_EQ(g.EbVrijstelling, 20946);
  EXPECT_EQ(g.EbTotaal, 23138);
  EXPECT_EQ(Tariefjaar, 2020);

  // Relation 0 clears the group and the tax, but the exemption of the relation chosen before stays
  // and is still deducted.
  g.EbRelatie = 0;
  EbCalcPagina(g);
  EXPECT_EQ(g.EbTariefgroep, "");
  EXPECT_EQ(g.EbTotaal, 0);
  EXPECT_EQ(g.EbSchijf1, 0);
  EXPECT_EQ(g.EbVrijstelling, 20946);
  EXPECT_EQ(g.EbBelastbaar, 200000 - 20946);

  // Goes back to 2021, the year in force when the record was initialised.
  EbHerstelTariefjaar(g);
  EXPECT_EQ(Tariefjaar, 2021);
}

TEST_F(SnelleErfbelasting, BelowTheExemption) {
  TErfbelastingGegevens g;
  EbInitialiseer(g);
  g.EbRelatie = 2;
  g.EbVerkrijging = 20000;
  EbCalcPagina(g);
  // 20,000 - 21,282 would be negative; the taxable amount stops at 0.
  EXPECT_EQ(g.EbBelastbaar, 0);
  EXPECT_EQ(g.EbTotaal, 0);
}

TEST_F(SnelleErfbelasting, GuardRestoresTheYearOnEveryWayOut) {
  ZetTariefjaar(2019, false);
  try {
    // Remembers 2019 and restores it in its destructor, which also runs when the exception leaves
    // the block.
    TTariefjaarBewaarder bewaarder;
    ZetTariefjaar(2015, false);
    throw std::runtime_error("cycle failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Tariefjaar, 2019);
}

TEST(SnelleErfbelastingLijst, NineRelations) {
  // EbRelatie is an index into this list, so the order matters: moving an entry would give a
  // stored number another relation.
  ASSERT_EQ(EbRelaties.size(), 9u);
  EXPECT_STREQ(EbRelaties[0].tekst, "(geen) ");
  EXPECT_STREQ(EbRelaties[5].tekst, "kleinkind");
  EXPECT_STREQ(EbRelaties[6].tekst, "achterkleinkind");
  EXPECT_STREQ(EbRelaties[8].tekst, "overig");
}

}  // namespace
