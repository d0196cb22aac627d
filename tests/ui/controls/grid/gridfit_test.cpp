#include "ui/controls/grid/gridfit.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

using namespace KolBGrid32;

TEST(PasKolommenAan, ThreeColumnsAt120PpiFillTheClientExactly) {
  // Widths with their lines 3 x 80 = 240 for a client of 300: factor 1.25,
  // 79 x 1.25 = 98.75 -> 98; 3 x 99 = 297 leaves 3 (> 2): the two columns
  // before the last gain 1 each, the last gets the remaining 1.
  TKolomFitInvoer in;
  in.breedtes = {79, 79, 79};
  in.kolomCountShow = 3;
  in.breedte = 300;
  EXPECT_EQ(PasKolommenAan(in), (std::vector<int>{99, 99, 99}));
}

TEST(PasKolommenAan, Cases) {
  struct Geval {
    const char* waarom;
    std::vector<int> breedtes;
    int fixed, show;
    bool balk;
    int breedte;
    std::vector<int> verwacht;
  };
  const Geval gevallen[] = {
      // 2 x 51 = 102 -> factor 150/102; 50 x 1.4706 = 73.53 -> 73; 2 x 74 =
      // 148, D = 2: not above 2, so the last column takes it: 75.
      {"remainder of 2 goes to the last column", {50, 50}, 0, 2, false, 150, {73, 75}},
      // S = 363, factor 242/363 = 2/3; 120 x 2/3 = 80 each (a hair below
      // 80 in binary still gives 80). 81 + 81 + 81 = 243 crosses 242: the
      // boundary is cut at the client, nothing is left to spread.
      {"cells cut at the client leave nothing", {120, 120, 120}, 0, 3, false, 242, {80, 80, 80}},
      // A fixed column counts in the sum and is scaled too: S = 2 x 41 = 82
      // for 164, factor 2; 80 each, boundary 162, D = 2 to the last: 82.
      {"fixed column", {40, 40}, 1, 2, false, 164, {80, 82}},
      // Vertical bar of 16: S = 2 x 51 + 16 = 118 for 236: factor 2; 100
      // each, boundary 202, D = 236 - 202 - 16 = 18: columns 0 and ... only
      // two shown, so the last takes all 18.
      {"vertical bar", {50, 50}, 0, 2, true, 236, {100, 118}},
      {"nothing to measure", {0}, 0, 0, false, 100, {0}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TKolomFitInvoer in;
    in.breedtes = g.breedtes;
    in.fixedCols = g.fixed;
    in.linkerKolom = g.fixed;
    in.kolomCountShow = g.show;
    in.vertBalk = g.balk;
    in.balkBreedte = 16;
    in.breedte = g.breedte;
    EXPECT_EQ(PasKolommenAan(in), g.verwacht);
  }
}

TEST(PasRijenAan, HeightsRoundHalvesUpAndTheControlFollows) {
  // Two shown rows of 17 + 1 = 36 scaled to 45: factor 1.25, 17 x 1.25 =
  // 21.25 -> 21. Boundary 2 x 22 = 44, extent 45, control height 46.
  TRijFitInvoer in;
  in.hoogtes = {17, 17, 17};
  in.rijCountShow = 2;
  in.hoogte = 45;
  const TRijFit fit = PasRijenAan(in);
  EXPECT_EQ(fit.hoogtes, (std::vector<int>{21, 21, 21}));
  EXPECT_EQ(fit.controlHoogte, 46);
  // A horizontal bar of 16 adds its height to the control.
  in.hoogtes = {18, 18};
  in.hoogte = 47;  // S = 38: factor 47/38
  in.horzBalk = true;
  in.balkHoogte = 16;
  const TRijFit fit2 = PasRijenAan(in);
  // 18 x 47/38 = 22.26 -> 22; boundary 46, extent 47 + 16 = 63, height 64.
  EXPECT_EQ(fit2.hoogtes, (std::vector<int>{22, 22}));
  EXPECT_EQ(fit2.controlHoogte, 64);
}

TEST(BerekenAs, CutsAtTheExtent) {
  // Columns 92 + 1: 93, 186, 279 fit in 200? 279 crosses: boundary 200.
  const TAsInfo a = BerekenAs({92, 92, 92}, 1, 0, 0, 200);
  EXPECT_EQ(a.GridGrens, 200);
  EXPECT_EQ(a.LaatsteVolledig, 1);
  EXPECT_EQ(a.LaatsteGrens, 186);
  const TAsInfo b = BerekenAs({92, 92}, 1, 1, 1, 400);
  EXPECT_EQ(b.FixedGrens, 93);
  EXPECT_EQ(b.GridGrens, 186);
}

TEST(GridFit, SumsBeyond32BitsRaiseTheOverflowError) {
  TKolomFitInvoer kol;
  kol.breedtes = {2000000000, 2000000000};
  kol.kolomCountShow = 2;
  kol.breedte = 300;
  EXPECT_THROW(PasKolommenAan(kol), platform::EIntOverflow);
  // A factor that takes a width beyond 32 bits: the shown column sums to 11
  // for a client of 300, so the hidden one of 1,500,000,000 grows 27-fold.
  kol.breedtes = {10, 1500000000};
  kol.kolomCountShow = 1;
  kol.breedte = 300;
  EXPECT_THROW(PasKolommenAan(kol), platform::EIntOverflow);
  TRijFitInvoer rij;
  rij.hoogtes = {1500000000, 1500000000};
  rij.rijCountShow = 2;
  rij.hoogte = 100;
  EXPECT_THROW(PasRijenAan(rij), platform::EIntOverflow);
  EXPECT_THROW(BerekenAs({2000000000, 2000000000}, 1, 2, 2, 100), platform::EIntOverflow);
}
