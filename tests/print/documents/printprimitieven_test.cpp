// The print primitives shared by the return documents.
#include <tuple>

#include "documenten_fixture.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/sendlists.h"

using namespace afdruktest;

namespace {
// A collected line in the global list.
void Lijnregel(const std::string& omschrijving, std::int32_t w, std::int32_t d, std::int32_t p, std::int32_t g) {
  // The new line is filled through a reference into the global list, which the specification print
  // reads. A test that prints a second set of lines has to empty the list in between.
  auto& r = returndata::VerzameldeRegels.VoegToe();
  r.Omschrijving = omschrijving;
  r.Waarde = w;
  r.DeelAnderen = d;
  r.PriveDeel = p;
  r.GemeenschapDeel = g;
}
}  // namespace

// Eight digits are filled up to nine with a zero in front and then grouped: 12345678 becomes 0123
// 45 678. Option "j" replaces all but the last three digits with dots, and a text that is not a
// number becomes dots altogether.
TEST_F(DocumentTest, FiscalNumbersReadableAndMasked) {
  const std::tuple<const char*, const char*, const char*> gevallen[] = {
      // option 140, number, printed
      {"", "12345678", "0123 45 678"},
      {"", "", "           "},
      {"n", "111222333", "1112 22 333"},
      {"j", "111222333", "......333"},
      {"j", "abc", "........."},
  };
  for (const auto& [optie, nummer, verwacht] : gevallen) {
    Tekst(140, optie);
    EXPECT_EQ(FiscaalNummerAfdruk(nummer), verwacht) << optie << " " << nummer;
  }
}

TEST_F(DocumentTest, PercentagesKeepTwoDecimalsAtLeast) {
  // Decimals beyond the second stay when they carry a value, as in 3,1416, while 6 and 12.5 are
  // filled up with zeros to 6,00 and 12,50.
  const std::pair<long double, const char*> gevallen[] = {
      {6.25L, "6,25"}, {6.0L, "6,00"}, {12.5L, "12,50"}, {3.1416L, "3,1416"}, {0.125L, "0,125"}};
  for (const auto& [waarde, verwacht] : gevallen) EXPECT_EQ(PercentageTekst(waarde), verwacht) << verwacht;
}

TEST_F(DocumentTest, InterestDescriptionOfACollectedLine) {
  // Here the rate always has three decimals, unlike PercentageTekst. The two leading blanks belong
  // to the text, because it is put directly behind a line's description; with false as first
  // argument the result is empty.
  EXPECT_EQ(RenteOmschrijving(true, "s", 6.0L), "  (6,000%  SR)");
  EXPECT_EQ(RenteOmschrijving(true, "e", 4.5L), "  (4,500%  ER)");
  EXPECT_EQ(RenteOmschrijving(false, "s", 6.0L), "");
  EXPECT_EQ(RenteSoortTekst("S"), "Samengesteld");
  EXPECT_EQ(RenteSoortTekst(""), "Enkelvoudig");
}

TEST_F(DocumentTest, RelationTexts) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"m", ""}, {"n", ""}, {"o", ""}, {"", "Anders "}, {"c", "Kind met een beperking "}, {"p", "Partner "},
      {"l", "Anders "}, {"z", ""}, {"j", "Anders (aanst./voorm. partner) "}};
  for (const auto& [code, tekst] : gevallen) EXPECT_EQ(RelatieCodeTekst(code), tekst) << code;
  // A relation written out in words goes before the text of its code. Without one the code "b"
  // falls back to "Kind ", and a description of 50 characters is cut to 40.
  EXPECT_EQ(RelatieTekst("b", "Neef"), "Neef");
  EXPECT_EQ(RelatieTekst("b", ""), "Kind ");
  EXPECT_EQ(RelatieTekst("b", std::string(50, 'x')).size(), 40u);
  EXPECT_EQ(AanhefTekst(""), "Naam");
  EXPECT_EQ(AanhefTekst("v"), "Mevrouw");
  EXPECT_EQ(GeslachtTekst("m"), "Man");
}

TEST_F(DocumentTest, PostcodeAndPlaceLines) {
  returndata::RecordView a = AdresTabel(1);
  Adres(a, true, "Dorpsstraat", "1", "1234ab", "Amsterdam");
  // A Dutch postcode gets capitals and a space between digits and letters. The foreign addresses
  // below keep their postcode as entered and end in the country code; an empty postcode leaves no
  // blank in front of the place.
  EXPECT_EQ(PostcodePlaatsRegel(a), "1234AB Amsterdam");
  Adres(a, true, "Dorpsstraat", "1", "", "Amsterdam");
  EXPECT_EQ(PostcodePlaatsRegel(a), "Amsterdam");
  Adres(a, false, "Hauptstrasse", "1", "", "Berlin", "DEU");
  EXPECT_EQ(PostcodePlaatsRegel(a), "Berlin DEU");
  Adres(a, false, "Hauptstrasse", "1", "10115", "Berlin", "DEU");
  EXPECT_EQ(PostcodePlaatsRegel(a), "10115 Berlin DEU");
}

TEST_F(DocumentTest, AddressBlockCaptionFollowsTheCountry) {
  returndata::RecordView a = AdresTabel(1);
  Adres(a, false, "Hauptstrasse", "5", "", "Berlin", "DEU");
  Print([&] { PrintAdresBlok(a, true); });
  EXPECT_TRUE(Bevat("Zipcode, plaats en land"));
  EXPECT_EQ(Kolom("Zipcode", "Berlin DEU"), 38);
  EXPECT_TRUE(Gemarkeerd("Zipcode", "Berlin DEU"));
}

TEST_F(DocumentTest, LabelTextsStartInOneColumnWhateverTheLetter) {
  Print([] {
    // The underscore parts the question letter from the label and is not printed. A label without
    // a letter has a blank in its place, so that both texts start in column 3.
    PrintTweeKolommen("a_Naam", GemarkeerdVeld("Jan", 40), 38);
    PrintTweeKolommen(" _Telefoonnummer", GemarkeerdVeld("0401234567", 20), 38);
  });
  EXPECT_EQ(Kolom("Naam", "Naam"), Kolom("Telefoonnummer", "Telefoonnummer"));
  EXPECT_EQ(Kolom("Naam", "Naam"), 3);
  EXPECT_EQ(Kolom("Naam", "Jan"), 38);
}

TEST_F(DocumentTest, SpecificationLayoutsByTheirTotals) {
  struct Geval {
    std::int32_t d, p, g;
    int indeling;
    std::vector<std::pair<const char*, int>> koppen;  // caption and its right edge
  };
  // Right edges: a field at column c of 11 ends at c + 10.
  const Geval gevallen[] = {
      {1, 2, 3, 1, {{"Totaal", 53}, {"Gem.deel", 65}, {"Priv\xE9-deel", 77}}},
      {1, 2, 0, 2, {{"Totaal", 65}, {"Priv\xE9-deel", 77}}},
      {1, 0, 3, 3, {{"Totaal", 53}, {"Gem.deel", 77}}},
      {0, 2, 3, 4, {{"Gem.deel", 65}, {"Priv\xE9-deel", 77}}},
      {0, 2, 0, 5, {{"Priv\xE9-deel", 77}}},
      {0, 0, 3, 6, {{"Gem.deel", 65}}},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(SpecificatieIndeling(g.d, g.p, g.g), g.indeling);
    // The list outlives a round of the loop. Without this the two lines of the previous case would
    // still stand in front, with amounts that belong to another layout.
    returndata::WisSpecificatielijst();
    Lijnregel("Een", 100 + g.d, g.d, g.p, g.g);
    Lijnregel("Twee", 100 + g.d, g.d, g.p, g.g);
    Print([] { PrintSpecificatieregels(2, false, "Omschrijving", false, false); });
    for (const auto& [kop, rechts] : g.koppen) {
      const TOpgenomenVeld* v = Veld("Omschrijving", kop);
      ASSERT_NE(v, nullptr) << g.indeling << " " << kop;
      EXPECT_EQ(v->Eind, rechts) << g.indeling << " " << kop;
    }
    // Two lines and, not under a continuation label, a totals line.
    EXPECT_EQ(Aantal("Een"), 1);
    // The plus sign marks the totals line, so finding it shows that the two lines were added up.
    EXPECT_TRUE(Regel("+") != nullptr) << g.indeling;
  }
}

TEST_F(DocumentTest, SpecificationAmountsStandInTheirColumns) {
  Lijnregel("Rekening 1", 600, 0, 100, 500);
  Lijnregel("Rekening 2", 400, 0, 300, 100);
  Print([] { PrintSpecificatieregels(2, false, "Omschrijving", false, false); });
  // Layout 4: community at 55, private at 67; totals 600 and 400.
  const TOpgenomenRegel* r = Regel("Rekening 1");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Eind("Rekening 1", "500"), 65);
  EXPECT_EQ(Eind("Rekening 1", "100"), 77);
  EXPECT_TRUE(Gemarkeerd("Rekening 1", "Rekening 1"));
  const std::vector<std::string> regels = Regels();
  // The totals stand on the last printed line: community 500 + 100 = 600, private 100 + 300 = 400.
  EXPECT_NE(regels.back().find("600"), std::string::npos);
  EXPECT_NE(regels.back().find("400"), std::string::npos);
}

TEST_F(DocumentTest, ContinuationLabelKeepsTotalsOnlyInLayoutOne) {
  // Layout 1 keeps its totals under " _".
  Lijnregel("Een", 100, 10, 40, 50);
  Lijnregel("Twee", 200, 20, 80, 100);
  // The second argument puts the lines under the continuation label. All three shares are filled,
  // so this is layout 1 and its total of 100 + 200 = 300 still closes the list.
  Print([] { PrintSpecificatieregels(2, true, "Omschrijving", false, false); });
  EXPECT_EQ(Aantal("+"), 1);
  EXPECT_NE(Regels().back().find("300"), std::string::npos);

  // Layout 5 under " _": one private column at 67, no totals, the text
  // not shaded.
  returndata::WisSpecificatielijst();
  Lijnregel("Een", 100, 0, 100, 0);
  Lijnregel("Twee", 200, 0, 200, 0);
  Print([] { PrintSpecificatieregels(2, true, "Omschrijving", false, false); });
  EXPECT_EQ(Aantal("+"), 0);
  // The sum 100 + 200 must not show up anywhere, with or without its plus sign.
  EXPECT_EQ(Aantal("300"), 0);
  EXPECT_EQ(Eind("Twee", "200"), 77);
  EXPECT_FALSE(Gemarkeerd("Twee", "Twee"));
  EXPECT_EQ(Kolom("Twee", "Twee"), 3);
}

TEST_F(DocumentTest, OneLineHasNoTotalsAndNoLinesOnlyTheCaption) {
  Lijnregel("Alleen", 100, 0, 100, 0);
  Print([] { PrintSpecificatieregels(1, false, "Omschrijving", false, false); });
  // A totals line would repeat the amount, so finding 100 a single time shows that there is none.
  EXPECT_EQ(Aantal("100"), 1);
  returndata::WisSpecificatielijst();
  Print([] { PrintSpecificatieregels(0, false, "Omschrijving", false, false); });
  ASSERT_EQ(Regels().size(), 1u);
  EXPECT_NE(Regels()[0].find("Omschrijving"), std::string::npos);
}

TEST_F(DocumentTest, InterestAndInterestPaidLines) {
  Lijnregel("Lening", 1000, 0, 1000, 0);
  // The list counts from 1. Lijnregel does not set the interest members, so they are filled in
  // afterwards.
  returndata::VerzameldeRegels[1].RenteSoort = "S";
  returndata::VerzameldeRegels[1].RentePercentage = 6.0L;
  // "B" stands for interest that was paid and "V" for a variable rate. With the text empty, the
  // line says that the interest was not paid and leaves out the rate remark.
  returndata::VerzameldeRegels[1].RenteKenmerken = "BV";
  Print([] { PrintSpecificatieregels(1, false, "Omschrijving", true, true); });
  EXPECT_TRUE(Bevat("Lening  (6,000%  SR)"));
  EXPECT_TRUE(Bevat("Rente is betaald Variabele rente"));
  returndata::VerzameldeRegels[1].RenteKenmerken = "";
  Print([] { PrintSpecificatieregels(1, false, "Omschrijving", true, true); });
  EXPECT_TRUE(Bevat("Rente is niet betaald"));
  EXPECT_FALSE(Bevat("Variabele"));
}

TEST_F(DocumentTest, ValueSplitLinesFollowTheFlags) {
  std::array<std::uint8_t, 34> buf{};
  // The view does not own its bytes, so buf has to live as long as s is used. The last amount
  // written is the four bytes from offset 24, well within the 34.
  returndata::RecordView s(buf.data(), buf.size());
  s.set(returndata::I32{8}, 1000);
  s.set(returndata::I32{12}, 0);
  s.set(returndata::I32{16}, 1000);
  s.set(returndata::I32{20}, 0);
  s.set(returndata::I32{24}, 1000);
  struct Geval {
    bool partner, gemeenschap;
    std::int32_t anderen;
    bool saldo, delen;
  };
  const Geval gevallen[] = {
      {false, false, 0, false, false},  // no partner: value only
      {true, true, 0, false, false},    // community, private share 0
      {true, false, 0, false, true},    // settlement: community share 1000 shown
      {true, false, 250, true, true},   // other parties' share gives the balance
  };
  for (const auto& g : gevallen) {
    PartnerVlag = g.partner;
    GemeenschapPriveVlag = g.gemeenschap;
    // Only the others' share changes between the cases; the value stays 1000 even with a share of
    // 250. The captions follow from the two flags and this amount, and the value for the estate is
    // printed in each case.
    s.set(returndata::I32{12}, g.anderen);
    Print([&] { PrintWaardeSplitsing(s, true); });
    EXPECT_EQ(Kolom("Waarde voor nalatenschap", "1.000"), 61);
    EXPECT_EQ(Bevat("Saldo"), g.saldo);
    EXPECT_EQ(Bevat("Aandeel anderen hierin"), g.saldo);
    EXPECT_EQ(Bevat("Deel gemeenschap"), g.delen);
    if (g.delen) { EXPECT_TRUE(Bevat("NIHIL")); }  // the private share of 0
  }
}

TEST_F(DocumentTest, RemarkLinesSilentWhenUnsentItemsAreSkipped) {
  Print([] { PrintToelichtingRegels("Eerste", "", "Derde_regel", "", ""); });
  // Three lines are one blank line followed by the two texts that are filled; the empty ones leave
  // no gap. When unsent items are skipped, the blank line goes as well.
  ASSERT_EQ(Regels().size(), 3u);
  EXPECT_EQ(Regels()[0], "");
  EXPECT_TRUE(Bevat("Derde_regel"));  // record text keeps its underscore
  Keuze(27, "j");
  Print([] { PrintToelichtingRegels("Eerste", "Tweede", "", "", ""); });
  EXPECT_TRUE(Regels().empty());
}

TEST_F(DocumentTest, DocumentHeaderOfTheReturnForm) {
  Persoon(returndata::PersoonNr::Overledene, "J.", "Vries", "111222333");
  DocumentSoort = 'g';
  Doel = 2;
  StartDocumentKop();
  // Stops the test if the header has another number of lines, before the entries 1, 3 and 5 are
  // read.
  ASSERT_EQ(AantalKop, 6);
  EXPECT_NE(KopArray[1].find("Vadavizu ridaderorive "), std::string::npos);
  EXPECT_NE(KopArray[3].find("1112 22 333"), std::string::npos);
  EXPECT_NE(KopArray[5].find("###"), std::string::npos);
  DocumentSoort = 'b';
  StartDocumentKop();
  // The second call builds the header anew: the count is 5 for this document kind, not added to
  // the 6 from before.
  EXPECT_EQ(AantalKop, 5);
}
