#include "ui/screens/tools/gui/kapitaliserendialoog.h"

#include <gtest/gtest.h>

#include "returndata/calc/valuation.h"
#include "tests/ui/screens/tools/gui/rekenhulpdialoog_support.h"
#include "ui/screens/tools/calc/kapitaliseren.h"

namespace {

using rekenhulptest::OpenDialoog;

class KapitaliserenDialoog : public ::testing::Test {
 protected:
  void SetUp() override {
    KapitalisatieVruchtgebruik.clear();
    KapitalisatieBedrag = 0;
    KapitalisatieAfhankelijkheid.clear();
    KapitalisatieLeeftijd = 0;
    KapitalisatieLooptijd = 0.0L;
    GegevensGewijzigd = false;
  }
};

TEST_F(KapitaliserenDialoog, UsufructTypedWithKeys) {
  OpenDialoog<TfKapitaliseren> o;
  o.Typ("kgVruchtgebruikJN", "j");
  EXPECT_EQ(KapitalisatieVruchtgebruik, "j");
  EXPECT_TRUE(o.Zichtbaar("kgWaardeVerm"));
  EXPECT_FALSE(o.Zichtbaar("kgWaardeUitk"));
  o.Typ("kgWaardeVerm", "100000");
  EXPECT_EQ(KapitalisatieBedrag, 100000);
  o.Typ("kgLeeftijd", "67");
  EXPECT_EQ(KapitalisatieLeeftijd, 67);
  // 100,000 x 6 % = 6,000 a year; age 67: factor 8, 48,000; bare 52,000.
  EXPECT_EQ(o.Toon("clWaardeVr"), "6.000");
  EXPECT_EQ(o.Toon("clFactor"), "8");
  EXPECT_EQ(o.Toon("clWaardeVrucht"), "48.000");
  EXPECT_EQ(o.Toon("clWaardeBloot"), "52.000");
  // No dependency chosen with "j": one person.
  EXPECT_EQ(o.Toon("kgAfhankelijk"), "1");
  EXPECT_EQ(o.LabelTekst("lLeeftijd"), "Leeftijd");
}

}  // namespace
