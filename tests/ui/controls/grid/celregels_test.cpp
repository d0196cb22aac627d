/*
 * Runs tables of cases through the rules for input in a grid cell, which depend on the kind of
 * column. NormaliseerGetal and StripString tidy a whole text, ControleerWaarde judges a value with
 * a code and a message, and BeoordeelTeken decides on one typed character, given the text already
 * in the cell. The rules get the column as an argument, so the cases do not influence one another.
 */
#include "ui/controls/grid/celregels.h"

#include <gtest/gtest.h>

#include "platform/codec1252.h"

namespace {

using namespace KolSGrid;
using platform::literals::operator""_w;

// Sets just the kind and the number of decimals; a test that needs a length limit sets MaxKars
// itself.
TColObject Kolom(TvalType k, int decs = 0) {
  TColObject c;
  c.SetValidatie(k);
  c.SetDecs(decs);
  return c;
}

TEST(CelRegels, GetalNormalisatie) {
  struct {
    std::string in;
    int decs;
    std::string uit;
  } const gevallen[] = {
      {"€ 1.234,567"_w, 2, "1234,56"},  // truncated, never rounded
      {"-0012", 2, "-12"},
      {",5", 2, "0,5"},
      {"0", 2, ""},
      {"EUR 12", 0, "12"},
      {"12,", 2, "12"},
      {"5 %", 0, "5"},
      {"1,2,3", 2, "1,2,3"},  // a second comma: the input comes back
      {"--5", 0, "--5"},
      {"12a", 0, "12a"},
      {"0,05", 2, "0,05"},
      {"-", 0, ""},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.in);
    // Currency marks, the per cent sign, thousands dots and leading zeros are dropped, so "-0012"
    // becomes "-12". A lone "0" becomes empty, but "0,05" keeps its zero. Text that does not form
    // a number, such as "12a", comes back unchanged.
    EXPECT_EQ(NormaliseerGetal(g.in, g.decs), g.uit);
  }
}

TEST(CelRegels, StripStringPerSoort) {
  TColObject tekst = Kolom(valTekst);
  tekst.SetMaxKars(5);
  TColObject metAcc = Kolom(valTekstMetAcc);
  metAcc.SetMaxKars(5);
  struct {
    TColObject kolom;
    std::string in, uit;
  } const gevallen[] = {
      {Kolom(valExt, 2), "€ 1.234,567"_w, "1234,56"},
      {Kolom(valExt, 2), "  -1.234,50 ", "-1234,50"},
      {Kolom(valPosInt), "1.234.567", "1234567"},
      {Kolom(valJN), " nee", "N"},
      {Kolom(val1KarStr), "x", "X"},
      {tekst, "  Café Noir "_w, "Cafe "},  // first five characters, unaccented
      {metAcc, "Café Noir"_w, "Café "_w},
      {Kolom(valPeriode), "/  -  /", ""},
      {Kolom(valDatumEE), "/  /", ""},
      {Kolom(valDatumEE), "01/05/1995", "01/05/1995"},
      {Kolom(valInt), "12\t3", "123"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.in);
    // For the text kinds the outer blanks go before the text is cut to MaxKars. "  Café Noir " is
    // thus cut to "Café ", and the blank that falls within the five characters is kept.
    EXPECT_EQ(StripString(g.in, g.kolom), g.uit);
  }
}

TEST(CelRegels, Controle) {
  std::string fout;
  const TColObject posInt = Kolom(valPosInt);
  // Code 8 stands for a value outside the range of the column: 1234567890 is above 999999999.
  EXPECT_EQ(ControleerWaarde("1234567890", posInt, fout), 8);
  EXPECT_EQ(fout, "Het getal moet vallen binnen het bereik: \r\n0 .. 999.999.999");
  EXPECT_EQ(ControleerWaarde("12a4", posInt, fout), 1);
  EXPECT_EQ(fout,
            "U heeft een of meer onacceptabele karakters ingevoerd.\r\nVerwijder het \"a\" teken uit \"12a4\"");
  EXPECT_EQ(ControleerWaarde("", posInt, fout), 0);  // an empty cell passes every check
  // An accepted value still leaves a line break in the message, so the returned code tells whether
  // the value passed, not an empty message.
  EXPECT_EQ(fout, "\r\n");
  const TColObject jaar = Kolom(valJaarInt);
  EXPECT_EQ(ControleerWaarde("95", jaar, fout), 0);  // compared as 1995
  EXPECT_EQ(ControleerWaarde("2100", jaar, fout), 8);
  EXPECT_EQ(fout, "Het getal moet vallen binnen het bereik: \r\n1.890 .. 2.090");
  // The text has the form of a date, but February has no 31st day, which gives code 9.
  EXPECT_EQ(ControleerWaarde("31/02/1995", Kolom(valDatumEE), fout), 9);
}

TEST(CelRegels, TypRegels) {
  // With two decimals the longest text is a sign, eleven digits, a comma and two decimals: 1 + 11
  // + 1 + 2 = 15 characters. That is why the fifteenth character passes below and the sixteenth is
  // refused.
  TColObject ext = Kolom(valExt, 2);
  TColObject ext0 = Kolom(valExt, 0);
  struct {
    const char* naam;
    const TColObject* kolom;
    char c;
    std::string huidig;
    TTypActie::Soort soort;
    char teken;
  } const gevallen[] = {
      {"tiende cijfer posint", nullptr, '1', "123456789", TTypActie::Weigeren, '1'},
      {"punt wordt komma", &ext, '.', "12", TTypActie::Doorlaten, ','},
      {"tweede komma stil", &ext, ',', "1,2", TTypActie::Negeren, ','},
      {"komma zonder decimalen", &ext0, ',', "1", TTypActie::Weigeren, ','},
      {"vijftiende teken ext", &ext, '1', "-12345678901,2", TTypActie::Doorlaten, '1'},
      {"zestiende teken ext", &ext, '1', "-12345678901,23", TTypActie::Weigeren, '1'},
  };
  // A null column in the table above stands for this one.
  const TColObject posInt = Kolom(valPosInt);
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const TTypActie a = BeoordeelTeken(g.c, g.kolom ? *g.kolom : posInt, g.huidig);
    EXPECT_EQ(a.soort, g.soort);
    // The character is filled in for refused and ignored keys too, after any replacement: a typed
    // point comes back as a comma.
    EXPECT_EQ(a.teken, g.teken);
  }
  // A yes/no cell holds one letter, so a new letter replaces the old one: leegmaken asks for the
  // cell to be emptied first, and the letter comes back as a capital.
  const TTypActie jn = BeoordeelTeken('n', Kolom(valJN), "J");
  EXPECT_EQ(jn.soort, TTypActie::Doorlaten);
  EXPECT_TRUE(jn.leegmaken);
  EXPECT_EQ(jn.teken, 'N');
  // Character 10 is a line feed. It gives VulJaar in a period column, but is refused in a text
  // column.
  EXPECT_EQ(BeoordeelTeken(10, Kolom(valPeriode), "").soort, TTypActie::VulJaar);
  EXPECT_EQ(BeoordeelTeken(10, Kolom(valTekst), "").soort, TTypActie::Weigeren);
  EXPECT_TRUE(BeoordeelTeken('\t', posInt, "").controleTeken);
}

}  // namespace
