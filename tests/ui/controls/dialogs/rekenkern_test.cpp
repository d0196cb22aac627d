#include "ui/controls/dialogs/rekenkern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using KolSGrid::TRekenKern;

struct Som {
  const char* toetsen;
  bool wetenschappelijk;
  const char* scherm;
};

// Types the keys one by one; a space is no key.
std::string Typ(TRekenKern& k, const std::string& toetsen) {
  for (char c : toetsen)
    if (c != ' ') k.Toets(c);
  return k.Scherm();
}

TEST(RekenKern, Sommen) {
  const Som sommen[] = {
      {"7 / 2 =", false, "3,5"},  // not even: computed with decimals
      {"8 / 2 =", false, "4"},
      {"100 + 10 %", false, "110"},
      {"100 - 10 %", false, "90"},
      {"50 x 10 %", false, "5"},
      {"50 / 200 %", false, "25"},
      {"2 + 3 x 4 =", true, "14"},
      {"2 + 3 x 4 =", false, "20"},
      {"2 + 3 * 4 * 5 =", true, "62"},
      {"2 * 3 + 4 =", true, "10"},
      {"2 + 3 * 4 + 1 =", true, "15"},
      {"5 / 0 =", false, "Deling door nul"},
      {"99999 x 99999 =", false, "Getal te groot"},
      {"100 F", false, "220,371"},  // 100 x 2,20371
      {"100 G", false, "220,371"},
      {"220,371 E", false, "100"},
      {"2,3 H", false, "3"},
      {"2,00001 H", false, "2"},  // 2,00001 + 0,9999 stays below 3
      {"2,7 L", false, "2"},
      // Negative values mirror the positive rule.
      {"2,3 M H", false, "-2"},
      {"2,0 M H", false, "-2"},
      {"2,3 M L", false, "-3"},
      {"7 : 2 =", false, "3,5"},
      {"7 \\ 2 =", false, "3,5"},
      {"1,5 + 1,5 =", false, "3"},
      {"10 - 12 =", false, "-2"},
      {"1 2 3 B", false, "12"},
      {"1 2 3 C", false, "0"},
      {"12 + 5 D 3 =", false, "15"},  // clear entry drops the 5
      {"7 = 5", false, "5"},  // a digit after a result starts anew
  };
  for (const Som& s : sommen) {
    TRekenKern k;
    k.ZetWetenschappelijk(s.wetenschappelijk);
    EXPECT_EQ(Typ(k, s.toetsen), s.scherm) << s.toetsen << (s.wetenschappelijk ? " (wetenschappelijk)" : "");
  }
}

TEST(RekenKern, GeweigerdeToetsen) {
  TRekenKern k;
  EXPECT_EQ(Typ(k, "123456789"), "123456789");
  EXPECT_FALSE(k.Toets('0'));  // a tenth digit of a positive number
  EXPECT_EQ(k.Scherm(), "123456789");
  TRekenKern n;
  EXPECT_EQ(Typ(n, "123456789M"), "-123456789");
  EXPECT_FALSE(n.Toets('1'));
  TRekenKern d;
  EXPECT_EQ(Typ(d, "1,5"), "1,5");
  EXPECT_FALSE(d.Toets(','));
  EXPECT_EQ(Typ(d, "."), "1,5");
  TRekenKern z;
  EXPECT_EQ(Typ(z, ","), "0,");
  EXPECT_FALSE(z.Toets('Q'));
}

TEST(RekenKern, StartGeheugenEnResultaat) {
  EXPECT_EQ(TRekenKern::KoersTekst(), "2,20371");

  TRekenKern k;
  k.Start('x', " 12 ");  // the cell's text and the typed operator
  EXPECT_EQ(k.Scherm(), "12");
  EXPECT_EQ(k.GedrukteOperator(), '*');
  Typ(k, "3");
  std::string r;
  ASSERT_TRUE(k.GeefResultaat(r));  // the pending operator is computed first
  EXPECT_EQ(r, "36");
  EXPECT_EQ(k.GedrukteOperator(), 0);

  TRekenKern leeg;
  leeg.Start('-', "");
  EXPECT_EQ(leeg.Scherm(), "0");

  TRekenKern m;
  Typ(m, "5");
  m.GeheugenBewaren();
  EXPECT_EQ(m.Geheugen(), "5");
  Typ(m, "C 3 +");
  m.GeheugenLezen();
  EXPECT_EQ(Typ(m, "="), "8");
  m.GeheugenPlus();  // 5 + 8
  EXPECT_EQ(m.Geheugen(), "13");
  EXPECT_EQ(m.Scherm(), "8");
  m.GeheugenWissen();
  EXPECT_FALSE(m.HeeftGeheugen());

  TRekenKern fout;
  Typ(fout, "5 / 0 =");
  EXPECT_FALSE(fout.GeefResultaat(r));
  EXPECT_EQ(Typ(fout, "4"), "4");  // the next digit starts again
}

}  // namespace
