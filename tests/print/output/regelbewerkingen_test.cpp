// The line operations: the fields they build and what reaches the page.
#include "afdruk_fixture.h"
#include "foundation/strtypes.h"

namespace {

// Each test prints through the line operations into the recording `opname` and then checks the
// recorded fields: begin and end column, alignment, shading and padded text. Columns count from 1
// and both ends are inclusive, so a field from 30 to 40 is eleven wide.
class RegelBewerkingenTest : public AfdrukTest {
 protected:
  // The fields of the one body line a call prints (no top lines).
  std::vector<TOpgenomenVeld> EenRegel(const std::function<void()>& print) {
    // Clearing first lets one test call this helper several times. The top lines are set to 0
    // before anything is printed; otherwise they would be recorded too, as in HeadingsAndSubKop,
    // and the check for a single line would fail.
    opname.Wis();
    StartOpname(63);
    BovenRegels = 0;
    print();
    // A printed line waits in the buffer, so it has to be flushed before the job is closed and the
    // recording is read.
    PrintBuffer();
    SluitAfdruk();
    if (opname.Paginas.size() != 1 || opname.Paginas[0].Regels.size() != 1) {
      // The fatal ASSERT macros need a void function. This one returns a value, so it records the
      // failure with a dump and hands back an empty list.
      ADD_FAILURE() << opname.Dump();
      return {};
    }
    return opname.Paginas[0].Regels[0].Velden;
  }
  std::string EenRegelTekst(const std::function<void()>& print) {
    opname.Wis();
    StartOpname(63);
    BovenRegels = 0;
    print();
    PrintBuffer();
    SluitAfdruk();
    // The marker turns an empty recording into a readable mismatch instead of an index past the
    // end. Unlike EenRegel, this does not check that only one line was recorded.
    return opname.Regels().empty() ? std::string("<geen>") : opname.Regels()[0];
  }
};

TEST_F(RegelBewerkingenTest, ZeroAmounts) {
  struct Geval {
    const char* waarom;
    bool nulBlanco;
    bool ofNihil;
    std::string nihil;
    std::string veld;  // the amount field, columns 30-40
  };
  const Geval gevallen[] = {
      {"zero amounts not printed: 11 blanks", true, false, "NIHIL", "           "},
      {"zero amounts printed: 0", false, false, "NIHIL", "          0"},
      {"OfNihil: NIHIL right-aligned", false, true, "NIHIL", "      NIHIL"},
      {"OfNihil, Nihilprint off: 0", true, true, "0", "          0"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // Both settings are globals, so every row sets them again. The last row has blanking on and
    // still expects a 0, because the OfNihil call prints NihilTekst.
    NulBlanco = g.nulBlanco;
    NihilTekst = g.nihil;
    const auto velden = EenRegel([&] {
      if (g.ofNihil)
        PrintTekstBedragOfNihil("Bedrag", 30, 0);
      else
        PrintTekstBedrag("Bedrag", 30, 0);
    });
    ASSERT_EQ(velden.size(), 2u);
    EXPECT_EQ(velden[1].Begin, 30);
    EXPECT_EQ(velden[1].Eind, 40);
    EXPECT_EQ(velden[1].Uitlijning, TUitlijning::Rechts);
    EXPECT_EQ(velden[1].Tekst, g.veld);
  }
}

TEST_F(RegelBewerkingenTest, CurrencySignInTheFirstColumn) {
  ValSym = true;
  // 1.234.567 is nine characters: the sign in column 55, the amount right
  // in the ten columns 56-65.
  const auto velden = EenRegel([] { PrintTekstBedrag("Totaal", 55, 1234567); });
  ASSERT_EQ(velden.size(), 3u);
  EXPECT_EQ(velden[1].Begin, 55);
  EXPECT_EQ(velden[1].Eind, 55);
  // The euro sign is the single byte 0x80, as in Windows-1252, so it fits a field of one column.
  EXPECT_EQ(velden[1].Tekst, "\x80");
  EXPECT_EQ(velden[2].Begin, 56);
  EXPECT_EQ(velden[2].Eind, 65);
  EXPECT_EQ(velden[2].Uitlijning, TUitlijning::Rechts);
  EXPECT_EQ(velden[2].Tekst, " 1.234.567");

  // Ten characters leave one blank only: no room for the sign.
  const auto groot = EenRegel([] { PrintTekstBedrag("Totaal", 55, -12345678); });
  // This text has eleven characters and fills columns 55-65 by itself, so only the label and the
  // amount are recorded.
  ASSERT_EQ(groot.size(), 2u);
  EXPECT_EQ(groot[1].Tekst, "-12.345.678");
  EXPECT_EQ(BedragTekst(1234567), "\x80 1.234.567");
}

TEST_F(RegelBewerkingenTest, OverLongNumberTextEndsInTheSameColumn) {
  const auto velden = EenRegel([] { PrintTekstGetal("Nummer", "1234567890123", 30); });
  // 13 characters: 2 more than the field, the text field is 2 shorter.
  ASSERT_EQ(velden.size(), 2u);
  // The end column stays 30 + 11 - 1 = 40. Thirteen characters therefore begin at 40 - 13 + 1 =
  // 28, and the label gives way up to column 27.
  EXPECT_EQ(velden[0].Eind, 27);
  EXPECT_EQ(velden[1].Begin, 28);
  EXPECT_EQ(velden[1].Eind, 40);
  EXPECT_EQ(velden[1].Tekst, "1234567890123");
  const auto kort = EenRegel([] { PrintTekstGetal("Nummer", "12", 30); });
  ASSERT_EQ(kort.size(), 2u);
  EXPECT_EQ(kort[1].Begin, 30);
  EXPECT_EQ(kort[1].Tekst, "         12");
}

TEST_F(RegelBewerkingenTest, TotalLines) {
  // Columns 29 and 55, the 0 left out: sign and blank, then 9 dashes.
  const auto velden = EenRegel([] { PrintTotaalStrepen(29, 0, 55, 0, '+', 'x', '-', ' '); });
  // Blank filler fields are skipped. The second sign, 'x', belongs to a column given as 0 and so
  // must not appear.
  std::vector<std::pair<int, std::string>> gezien;
  for (const auto& v : velden)
    if (!StrTypes::Trim(v.Tekst).empty()) gezien.emplace_back(v.Begin, v.Tekst);
  EXPECT_EQ(gezien, (std::vector<std::pair<int, std::string>>{
                        {29, "+ "}, {31, "---------"}, {55, "- "}, {57, "---------"}}));
  EXPECT_EQ(velden.back().Uitlijning, TUitlijning::Lijn);
  // Only the fourth column is given: two blanks, the sign in column 3, a blank, and the dashes
  // from column 5.
  EXPECT_EQ(EenRegelTekst([] { PrintTotaalStrepen(0, 0, 0, 3, ' ', ' ', ' ', 'x'); }),
            "  x ---------");
}

TEST_F(RegelBewerkingenTest, ValueFields) {
  struct Geval {
    int lengte, decimalen;
    bool nulBlanco;
    long double waarde;
    bool valSym;
    std::string tekst;  // the visible text
  };
  const Geval gevallen[] = {
      {11, 2, false, 1234.5L, false, "   1.234,50"},
      {11, 0, false, 1234567.0L, false, "  1.234.567"},
      {11, 0, false, -1234.0L, false, "     -1.234"},
      {11, 0, false, -123.0L, false, "       -123"},
      {11, 2, true, 0.0L, false, "           "},
      {11, 2, false, 0.0L, false, "       0,00"},
      {11, 2, false, 1234.5L, true, "\x80  1.234,50"},
      {6, 2, false, 1234.5L, false, "1234,50"},  // no room: no separator, field overflows
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.tekst);
    ValSym = g.valSym;
    std::string zicht;
    for (char c : WaardeVeld(g.lengte, g.decimalen, g.nulBlanco, g.waarde))
      if (static_cast<unsigned char>(c) >= 32) zicht += c;
    EXPECT_EQ(zicht, g.tekst);
  }
}

TEST_F(RegelBewerkingenTest, HeadingsAndSubKop) {
  // PrintKop: two small lines, the heading in Kop1's style, one small line.
  StartOpname(63);
  PrintRegel("weg");
  PrintKop1("Vraag 1");
  PrintBuffer();
  SubKopInKapitaal = "j";
  SubKopRechtsPlaatsen = "j";
  PrintRegel("vervalt");
  PrintSubKop("Nalatenschap");  // drops the buffered line
  PrintBuffer();
  SluitAfdruk();
  const auto& r = opname.Paginas.at(0).Regels;
  // 2 top, "weg", empty, small, small, heading, small, empty, empty, title
  ASSERT_EQ(r.size(), 11u) << opname.Dump();
  EXPECT_TRUE(r[4].Klein && r[5].Klein && r[7].Klein);
  ASSERT_EQ(r[6].Velden.size(), 1u);
  EXPECT_EQ(r[6].Velden[0].Stijlen, std::string(1, Opmaak::Kop1));
  EXPECT_EQ(r[6].StijlenNa, std::string(1, Opmaak::Standaard));
  const auto& titel = r[10].Velden.back();
  EXPECT_EQ(titel.Tekst, "NALATENSCHAP");
  EXPECT_EQ(titel.Eind, 77);
  EXPECT_EQ(titel.Uitlijning, TUitlijning::Rechts);
  EXPECT_EQ(titel.Stijlen, std::string(1, Opmaak::SubKop));
  // "vervalt" was still in the buffer when the sub-heading came, so it is counted here and is
  // missing from the eleven lines above.
  EXPECT_EQ(opname.VervallenRegels, 1);
}

TEST_F(RegelBewerkingenTest, ShadedAmountsAtColumns) {
  const auto velden = EenRegel([] { PrintTekstGemarkeerdeBedragenOpKolommen("Saldo", 43, 67, 5, 7); });
  std::vector<std::tuple<int, int, bool, std::string>> gezien;
  for (const auto& v : velden)
    if (!StrTypes::Trim(v.Tekst).empty()) gezien.emplace_back(v.Begin, v.Eind, v.Gemarkeerd, StrTypes::Trim(v.Tekst));
  // The label runs up to the column before the first amount and is not shaded. Each amount takes
  // eleven shaded columns: 43 + 10 = 53 and 67 + 10 = 77.
  EXPECT_EQ(gezien, (std::vector<std::tuple<int, int, bool, std::string>>{
                        {1, 42, false, "Saldo"}, {43, 53, true, "5"}, {67, 77, true, "7"}}));
}

}  // namespace
