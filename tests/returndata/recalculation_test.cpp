#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "recalc_fixtures.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/textblocks.h"

using namespace returndata;
using namespace recalcfix;

namespace {

std::int32_t T(int k) { return aangifte().AangifteTellers.get(k); }
std::int32_t A(int n, I32 f, int g = 0) { return aangifte().Verkrijger(g, n).get(f); }
std::int32_t A(int n, std::size_t off, int g = 0) { return A(n, I32{off}, g); }

class Herberekening : public ::testing::Test {
 protected:
  void SetUp() override { LegeAangifte(); }
  void TearDown() override { LegeAangifte(); }
  ReturnData& rd = aangifte();
};

// One acquirer with the whole estate of a single bank account.
struct Golden {
  const char* waarom;
  const char* code;
  std::int32_t nalatenschap, belastbaar, belasting;
};

TEST_F(Herberekening, GoldenTableOneAcquirer) {
  // Hand calculation: taxable = estate - exemption of the code; group 1 at
  // 10 % up to 128,751 and 20 % above, group 2 at 30 % / 40 %, group 3 the
  // group-1 tax x 1.8; each bracket part truncated.
  const Golden gevallen[] = {
      {"G1 child, both brackets", "b", 500000, 478718, 82868},
      {"G3 parent, group 2 first bracket", "a", 60000, 9603, 2880},
      {"G3 other, group 2 both brackets: 38,625 + 27,602", "l", 200000, 197756, 66227},
      {"G4 other, 2 euros over the bound: 0.8 truncated", "l", 130997, 128753, 38625},
      {"G5 grandchild: 7,871 x 1.8", "f", 100000, 78718, 14167},
      {"G5 great-grandchild: small exemption, 9,775 x 1.8", "g", 100000, 97756, 17595},
  };
  for (const Golden& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    LegeAangifte();
    Bankrekening(1, g.nalatenschap);
    Verkrijger(1, g.code, 1, 1);
    HerberekenAangifte();
    EXPECT_TRUE(HerberekeningGeldig());
    EXPECT_EQ(A(1, V::BelastbaarVoorVrijstelling), g.belastbaar);
    EXPECT_EQ(A(1, V::BelastingMetVrijstelling), g.belasting);
    EXPECT_EQ(A(1, V::Verschuldigd), g.belasting);
    EXPECT_EQ(T(182), g.belasting);
  }
}

TEST_F(Herberekening, GoldenChildDetail) {
  Bankrekening(1, 500000);
  Verkrijger(1, "b", 1, 1);
  HerberekenAangifte();
  EXPECT_EQ(A(1, V::clVrijstIncCorr), 21282);
  EXPECT_EQ(A(1, V::BelastbaarVoorVrijstelling), 478718);
  EXPECT_EQ(A(1, V::BelastingSchijf1), 12875);   // 128,751 x 10 % = 12,875.1
  EXPECT_EQ(A(1, V::BelastingSchijf2), 69993);   // 349,967 x 20 % = 69,993.4
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 82868);
  EXPECT_EQ(A(1, V::Verschuldigd), 82868);
  EXPECT_EQ(T(182), 82868);
  EXPECT_EQ(A(1, V::Marginaaltarief), 20);
  EXPECT_EQ(T(86), 0);
}

TEST_F(Herberekening, GoldenTwoChildren) {
  Bankrekening(1, 300000);
  Verkrijger(1, "b", 1, 2);
  Verkrijger(2, "b", 1, 2);
  HerberekenAangifte();
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(A(n, V::BelastbaarVoorVrijstelling), 128718);  // 150,000 - 21,282
    EXPECT_EQ(A(n, V::BelastingMetVrijstelling), 12871);
    EXPECT_EQ(A(n, V::Marginaaltarief), 10);
  }
  EXPECT_EQ(T(182), 25742);
}

TEST_F(Herberekening, GoldenTaxFreeLegacyWithPrimaryRight) {
  LegaatVrijVanRecht();
  HerberekenAangifte();
  // Primary right PR = 30 % x (50,000 + PR - 2,244): PR = 20,466.86, the
  // iteration settles on 20,466.
  EXPECT_EQ(A(2, V::clPrimRecht), 20466);
  EXPECT_EQ(A(2, V::Verkrijging), 70466);
  EXPECT_EQ(A(2, V::BelastbaarVoorVrijstelling), 68222);
  EXPECT_EQ(A(2, V::BelastingMetVrijstelling), 20466);
  EXPECT_EQ(T(83), 20466);
  EXPECT_EQ(T(82), 229534);  // 300,000 - 50,000 - 20,466
  EXPECT_EQ(A(1, V::BelastbaarVoorVrijstelling), 208252);
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 28775);
  EXPECT_EQ(T(182), 49241);
  // A single pass would stop at 14,326 / 32,868 (primary right still 0).
  EXPECT_GE(HerberekeningsRondes(), 2);
}

}  // namespace
