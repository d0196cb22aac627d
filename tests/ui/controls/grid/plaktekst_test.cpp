#include "ui/controls/grid/plaktekst.h"

#include <gtest/gtest.h>

namespace {

using namespace KolSGrid;

TEST(PlakTekst, SchoonmakenEnRegeleinden) {
  struct Geval {
    std::u16string klembord;
    std::string verwacht;
  };
  const Geval gevallen[] = {
      {u"1\t2\r\n3\t4\r\n", "1\t2\r\n3\t4\r\n"},
      {u"1\t2\n3\t4\n", "1\t2\r\n3\t4\r\n"},    // Linux line ends
      {u"1\t2\r3\t4\r", "1\t2\r\n3\t4\r\n"},    // old Mac line ends
      {u"M\u00fcller \u20ac5", "M\xfcller \x80" "5"},  // Windows-1252 letters and the euro stay
      {u"a\u4e2db\u0001c", "abc"},              // no Windows-1252 form, control characters
      {u"\u0007", ""},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(PlakTekstVanKlembord(g.klembord), g.verwacht);
  EXPECT_EQ(SchoonPlakTekst("a\x01" "b\nc"), "ab\r\nc");
}

TEST(PlakTekst, StukkenEnBlok) {
  const auto s = SplitsPlakTekst("1\t2\r\n3\t4");  // the last line has no line end
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[3].kolom, 1);
  EXPECT_EQ(s[3].rij, 1);
  EXPECT_EQ(s[3].tekst, "4");
  EXPECT_EQ(SplitsPlakTekst("\t\r\n\t\r\n").size(), 4u);  // empty pieces erase
  EXPECT_EQ(SplitsPlakTekst("a\r\n").size(), 1u);

  struct Maat {
    const char* tekst;
    int breedte, hoogte;
  };
  const Maat maten[] = {{"1\t2\r\n3\t4\r\n", 2, 2}, {"1\t2\r\n3\t4", 2, 2}, {"x", 1, 1}, {"a\t\t\r\n", 3, 1}};
  for (const Maat& m : maten) {
    const TBlokMaat b = PlakBlokMaat(m.tekst);
    EXPECT_EQ(b.breedte, m.breedte) << m.tekst;
    EXPECT_EQ(b.hoogte, m.hoogte) << m.tekst;
  }
  EXPECT_EQ(MaakPlakTekst({{"a", "b"}, {"", "d"}}), "a\tb\r\n\td\r\n");
  EXPECT_TRUE(IsEnkeleWaarde("12,5"));
  EXPECT_FALSE(IsEnkeleWaarde("1\t2"));
}

TEST(PlakTekst, StukNaarRuweTekst) {
  struct Geval {
    TvalType soort;
    int decs;
    const char* stuk;
    const char* raw;
    bool geweigerd;
  };
  const Geval gevallen[] = {
      {valPosExt, 2, "1.234,567", "1234,57", false},  // rounded to the column's decimals
      {valPosExt, 2, "12,345", "12,35", false},
      {valPosInt, 0, "12a", "12", false},  // the letter is dropped
      {valPosInt, 0, "abc", "", true},      // nothing left: refused
      {valPosInt, 0, "", "", false},        // an empty piece empties the cell
      {valTekst, 0, "M\xfcller", "Muller", false},
      {valTekstMetAcc, 0, "M\xfcller", "M\xfcller", false},
  };
  for (const Geval& g : gevallen) {
    TColObject k;
    k.SetValidatie(g.soort);
    k.SetDecs(g.decs);
    const TStukInvoer r = StukNaarRuw(g.stuk, k, k.InvoerLengte());
    EXPECT_EQ(r.raw, g.raw) << g.stuk;
    EXPECT_EQ(r.geweigerd, g.geweigerd) << g.stuk;
  }
}

}  // namespace
