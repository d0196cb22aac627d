/*
 * Checks how the setters of the column definition TColObject influence one another, and how the
 * list TColData owns and numbers its columns. The table applies the setters of a case to a new
 * column and then compares kind, length and bounds. The order of the calls matters, because a
 * change of kind sets the bounds anew and can drop the length. The last test follows the report of
 * a changed read-only flag from a column to its owner.
 */
#include "ui/controls/grid/coldata.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/controls/grid/cellstore.h"

namespace {

// maak applies the setters in order, and the other fields hold the expected end state. The numeric
// bounds are whole numbers and are compared exactly; those of eleven digits would not fit in 32
// bits.
struct Geval {
  const char* naam;
  std::function<void(TColObject&)> maak;
  TvalType validatie;
  int maxKars;
  long double min, max;
  const char* minStr;
  const char* maxStr;
};

// The definitions a stored form or a screen ends with, each from a column
// created by the grid (valInt, -2147483647 .. 2147483647).
TEST(ColData, RandgevallenVanDeSetters) {
  const Geval gevallen[] = {
      {"nieuw", [](TColObject&) {}, valInt, 0, -2147483647.0L, 2147483647.0L, "", ""},
      {"posint zonder grenzen", [](TColObject& k) { k.SetValidatie(valPosInt); }, valPosInt, 0, 0,
       999999999.0L, "", ""},
      {"posint met MaxKars 5",
       [](TColObject& k) {
         k.SetValidatie(valPosInt);
         // The length limits the upper bound as well: five characters give five nines, 99999.
         k.SetMaxKars(5);
       },
       valPosInt, 5, 0, 99999.0L, "", ""},
      {"int standaard", [](TColObject& k) { k.SetValidatie(valPosInt), k.SetValidatie(valInt); }, valInt, 0,
       -999999999.0L, 999999999.0L, "", ""},
      {"ext standaard: elf negens", [](TColObject& k) { k.SetValidatie(valExt); }, valExt, 0, -99999999999.0L,
       99999999999.0L, "", ""},
      {"perc standaard", [](TColObject& k) { k.SetValidatie(valPercExt); }, valPercExt, 0, 0, 100, "", ""},
      {"jaar", [](TColObject& k) { k.SetValidatie(valJaarInt); }, valJaarInt, 0, 1890, 2090, "", ""},
      {"MaxKars op JN blijft 0",
       [](TColObject& k) {
         k.SetValidatie(valJN);
         k.SetMaxKars(12);
       },
       valJN, 0, 0, 0, "", ""},
      {"tekst 25 naar MetAcc houdt 25",
       [](TColObject& k) {
         k.SetValidatie(valTekst);
         k.SetMaxKars(25);
         // Both kinds are text, so the length of 25 survives the change. In the next case the new
         // kind is a number, and the length goes back to 0.
         k.SetValidatie(valTekstMetAcc);
       },
       valTekstMetAcc, 25, 0, 0, "", ""},
      {"tekst 25 naar PosInt wordt 0",
       [](TColObject& k) {
         k.SetValidatie(valTekst);
         k.SetMaxKars(25);
         k.SetValidatie(valPosInt);
       },
       valPosInt, 0, 0, 999999999.0L, "", ""},
      {"MinValueStr -5 op PosInt: ondergrens 0, tekst blijft",
       [](TColObject& k) {
         k.SetValidatie(valPosInt);
         // The text is stored without its blanks as "-5", but the numeric lower bound of this kind
         // does not go below 0. Text and number can therefore differ.
         k.SetMinValueStr(" -5 ");
       },
       valPosInt, 0, 0, 999999999.0L, "-5", ""},
      {"MaxValueStr geen getal laat de vorige",
       [](TColObject& k) {
         k.SetValidatie(valPosInt);
         k.SetMaxValueStr("500");
         // "vijf" cannot be read as a number, so both the bound of 500 and its text stay as they
         // were.
         k.SetMaxValueStr("vijf");
       },
       valPosInt, 0, 0, 500, "", "500"},
      {"MaxValueStr boven het plafond", [](TColObject& k) { k.SetMaxValueStr("5000000000"); }, valInt, 0,
       -2147483647.0L, 2147483647.0L, "", "5000000000"},
      {"grenzen vervallen bij tekst",
       [](TColObject& k) {
         k.SetMaxValueStr("50");
         k.SetValidatie(valTekst);
       },
       valTekst, 0, 0, 0, "", ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TColObject k;
    g.maak(k);
    EXPECT_EQ(k.Validatie(), g.validatie);
    EXPECT_EQ(k.MaxKars(), g.maxKars);
    EXPECT_EQ(k.MinValue(), g.min);
    EXPECT_EQ(k.MaxValue(), g.max);
    EXPECT_EQ(k.MinValueStr(), g.minStr);
    EXPECT_EQ(k.MaxValueStr(), g.maxStr);
  }
}

TEST(ColData, TekstEnLengteSetters) {
  TColObject k;
  k.SetValutaDisp(vdSpeciaal);
  // The blanks go first and then the text is cut to three characters: "  EURO  " becomes "EURO"
  // and then "EUR".
  k.SetValutaStr("  EURO  ");
  EXPECT_EQ(k.EigenValutaStr(), "EUR");
  EXPECT_EQ(k.ValutaStr(), "EUR");

  TColObject p;
  p.SetValidatie(valPosInt);
  // This kind takes no set of allowed characters of its own, so the text stays empty.
  p.SetSpecStr("0123");
  EXPECT_EQ(p.SpecStr(), "");
  TColObject e;
  e.SetValidatie(val1KarStr);
  e.SetSpecStr("EeSs");
  EXPECT_EQ(e.SpecStr(), "EeSs");
  e.SetValidatie(valJaarInt);  // from valJaarInt on the allowed characters go
  EXPECT_EQ(e.SpecStr(), "");

  TColObject t;
  t.SetValidatie(valTekst);
  t.SetMaxKars(40);
  // A typing length counts only when it is larger than MaxKars. With 40 characters, 30 is stored
  // as 0, while 60 is kept and also becomes InvoerLengte.
  t.SetMaxIntikLengte(30);
  EXPECT_EQ(t.MaxIntikLengte(), 0);
  t.SetMaxIntikLengte(60);
  EXPECT_EQ(t.MaxIntikLengte(), 60);
  EXPECT_EQ(t.InvoerLengte(), 60);
  t.SetMaxKars(80);  // the own maximum now covers the typing length
  EXPECT_EQ(t.MaxIntikLengte(), 0);

  TColObject kop;
  kop.SetValidatie(valTekst);
  kop.SetMaxKars(10);
  // The header of 25 characters gives a width of 24 on a column of 10 characters, so here the
  // header decides the width and not MaxKars.
  kop.SetKopRegel(std::string(25, 'K'));
  EXPECT_EQ(kop.TekenKars(), 24);
  kop.SetTekenKars(3);  // computed: no effect
  EXPECT_EQ(kop.TekenKars(), 24);
  EXPECT_EQ(kop.WeergaveWijdte(), 24);
}

// Stands in for the grid as the owner of the columns and counts their reports.
struct Teller : TKolomEigenaar {
  int meldingen = 0;
  void KolomReadonlyGewijzigd(const TColObject&) override { ++meldingen; }
};

TEST(ColData, ReadonlyMeldtGridEnLijstBezitKolommen) {
  Teller grid;
  TColData lijst;
  // The list takes over ownership through the unique_ptr. The column gets its own index and its
  // owner when it is created, not from the list.
  lijst.Add(std::make_unique<TColObject>(0, &grid));
  lijst.Add(std::make_unique<TColObject>(1, &grid));
  lijst.GetColObject(1).SetReadonly(true);
  lijst.GetColObject(1).SetReadonly(true);  // unchanged: nothing
  EXPECT_EQ(grid.meldingen, 1);
  EXPECT_THROW(lijst.GetColObject(2), KolBGrid32::EListError);
  EXPECT_THROW(lijst.GetColObject(-1), KolBGrid32::EListError);
  try {
    lijst.GetColObject(5);
  } catch (const KolBGrid32::EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds");
  }
  lijst.Delete(0);
  EXPECT_EQ(lijst.Count(), 1);
  // The second column has moved to place 0 but keeps the index 1 it was created with, so a place
  // in the list and Index() must not be used for one another.
  EXPECT_EQ(lijst.GetColObject(0).Index(), 1);
}

}  // namespace
