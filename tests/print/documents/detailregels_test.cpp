// The detail blocks of the acquisition statements: benefits, agreement
// items, pension-company acquisitions, other fictitious acquisitions,
// fictitious income and legacy lines.
#include <array>
#include <cstdint>

#include "documenten_fixture.h"
#include "print/documents/detailregels.h"
#include "returndata/records/fields.h"

using returndata::Answer;
using returndata::I32;
using returndata::RecordView;
using returndata::ShortStr;

namespace {
// Supplies zero-filled raw records for the detail routines: a test writes fields at fixed byte
// offsets, passes a view to a print routine and searches the recorded lines. A view works on the
// buffer's own bytes, so a later set shows in the next print, and the buffer must outlive its
// views.
struct Buffer {
  std::array<std::uint8_t, 337> bytes{};
  RecordView view() { return RecordView(bytes.data(), bytes.size()); }
};

// The rows are filled by position, so the order of these members matters. The name serves only as
// a label in failure messages and never reaches the record.
struct UitkeringGeval {
  const char* naam;
  std::int32_t perJaar, looptijd, kapitaal, kolom;
  const char *soort, *betaalwijze, *start, *einde, *merk;
};

// Each short string takes one length byte plus its maximum: ShortStr<35> at 0 fills 0 to 35, so
// the next starts at 36. The returned buffer needs a fresh view, as the one used here refers to
// the local.
Buffer Uitkering(const UitkeringGeval& g) {
  Buffer b;
  auto v = b.view();
  v.set(ShortStr<35>{0}, "Pensioenfonds Zorg");
  v.set(ShortStr<39>{36}, "PF-77");
  v.set(I32{76}, g.perJaar);
  v.set(I32{80}, g.looptijd);
  v.set(I32{84}, g.kapitaal);
  v.set(I32{92}, g.kolom);
  v.set(Answer{108}, g.soort);
  v.set(Answer{110}, g.betaalwijze);
  v.set(ShortStr<8>{114}, g.start);
  v.set(ShortStr<8>{123}, g.einde);
  v.set(Answer{132}, g.merk);
  return b;
}
}  // namespace

TEST_F(DocumentTest, BenefitWithoutYearlyAmountPrintsNothing) {
  // Everything but the yearly amount is filled, so that 0 alone must suppress the whole block.
  Buffer b = Uitkering({"", 0, 125000, 40000, 3, "l", "", "01042021", "01102033", ""});
  Print([&] { PrintUitkeringSpecificatie(b.view(), 1); });
  // Empty lines are allowed; Alles itself adds a line end after each line.
  EXPECT_TRUE(Alles().find_first_not_of(" \n") == std::string::npos) << Alles();
}

TEST_F(DocumentTest, BenefitTermAndEndLines) {
  struct Geval {
    UitkeringGeval u;
    const char* verwacht;    // a line that must be there
    const char* afwezig;     // a text that must not be there
  };
  // The first two rows have a term and differ in column and death mark; the last two have none and
  // differ in whether the end date equals the start date. The term is stored in ten-thousandths of
  // a year.
  const Geval gevallen[] = {
      // 125,000 / 10,000 = 12.5 years, four decimals with a decimal comma.
      {{"term", 1200, 125000, 14000, 3, "l", "", "01042021", "01102033", ""},
       "Eindigt na 12,5000 jaren op", "of bij overlijden"},
      {{"term, also at death", 1200, 125000, 14000, 4, "l", "", "01042021", "01102033", "j"},
       "of bij overlijden (art. 6 UBSW 4e kolom)", "en eindigt op dezelfde dag."},
      {{"no term", 1200, 0, 14000, 3, "l", "", "01042021", "01042021", ""},
       "en eindigt op dezelfde dag.", "Eindigt na"},
      {{"no term, other end", 1200, 0, 14000, 3, "l", "", "01042021", "01052021", ""},
       "Lijfrente gaat in op", "dezelfde dag"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.u.naam);
    Buffer b = Uitkering(g.u);
    Print([&] { PrintUitkeringSpecificatie(b.view(), 1); });
    EXPECT_TRUE(Bevat(g.verwacht)) << Alles();
    EXPECT_FALSE(Bevat(g.afwezig)) << Alles();
  }
  // The second row again, as it has a term, the death mark and column 4 together.
  Buffer b = Uitkering(gevallen[1].u);
  Print([&] { PrintUitkeringSpecificatie(b.view(), 1); });
  EXPECT_EQ(Kolom("Eindigt na 12,5000 jaren op", "01-10-2033"), 43);
  EXPECT_EQ(Kolom("Uitkerende instantie", "Pensioenfonds Zorg"), 43);
  EXPECT_EQ(Kolom("Polisnummer", "PF-77"), 43);
  EXPECT_TRUE(Bevat("(art. 6 UBSW 4e kolom)"));
  // Yearly amount and capitalised value on one line.
  const TOpgenomenRegel* r = Regel("Uitkering per jaar en gekapit.waarde");
  // The pointer leads into the recording, which the next Print wipes, so it has to be used before
  // then.
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->Tekst().find("1.200"), std::string::npos);
  EXPECT_NE(r->Tekst().find("14.000"), std::string::npos);
}

TEST_F(DocumentTest, BoughtOffPensionShowsTheLumpSumAndNoEndDate) {
  // The yearly amount of 900 is not checked below but must not be 0, or nothing would print. Kind
  // "p" with payment mode "a" gives the buy-off, and the capitalised value of 22,000 becomes the
  // lump sum.
  Buffer b = Uitkering({"", 900, 0, 22000, 3, "p", "a", "15062021", "", ""});
  Print([&] { PrintUitkeringSpecificatie(b.view(), 1); });
  EXPECT_EQ(Kolom("Pensioen afkoop op", "15-06-2021"), 43);
  EXPECT_NE(Veld("Bedrag afgekochte uitkering", "22.000"), nullptr);
  EXPECT_FALSE(Bevat("Eindigt na"));
  EXPECT_FALSE(Bevat("dezelfde dag"));
  // An increase instead of a payment.
  Buffer v = Uitkering({"", 900, 0, 22000, 3, "l", "v", "15062021", "", ""});
  Print([&] { PrintUitkeringSpecificatie(v.view(), 2); });
  // Payment mode "v" only swaps the word "Uitkering" for "Verhoging" in this label.
  EXPECT_TRUE(Bevat("Verhoging per jaar en gekapit.waarde"));
  EXPECT_FALSE(Bevat("Uitkering per jaar"));
  // The second benefit starts with a small empty line.
  ASSERT_FALSE(opname.Paginas.empty());
  ASSERT_FALSE(opname.Paginas[0].Regels.empty());
  EXPECT_TRUE(opname.Paginas[0].Regels[0].Klein);
}

TEST_F(DocumentTest, AgreementItemLines) {
  Buffer b;
  auto v = b.view();
  v.set(ShortStr<40>{0}, "Aandelen Holding BV");
  Print([&] { PrintFictieveVerkrijgingItem(b.view()); });
  EXPECT_FALSE(Bevat("Aandelen Holding BV"));  // value 0: nothing
  v.set(I32{41}, 80000);
  Print([&] { PrintFictieveVerkrijgingItem(b.view()); });
  EXPECT_NE(Veld("Aandelen Holding BV", "80.000"), nullptr);
  EXPECT_FALSE(Bevat("Betaalde vergoeding"));
  v.set(I32{45}, 30000);
  // The difference is a stored field of its own; it has to be set along with the payment.
  v.set(I32{49}, 50000);  // 80,000 - 30,000
  Print([&] { PrintFictieveVerkrijgingItem(b.view()); });
  EXPECT_NE(Veld("Betaalde vergoeding", "30.000"), nullptr);
  EXPECT_NE(Veld("Fictieve verkrijging", "50.000"), nullptr);
}

TEST_F(DocumentTest, PensionCompanyAcquisitionByPaymentAnswer) {
  // A share value of 0 suppresses the block even though all the other amounts are filled.
  Print([] { PrintPensioenBVVerkrijging("Pensioen BV", "001122334", 0, "n", 1, 2, 3, 4); });
  EXPECT_FALSE(Bevat("Pensioen BV"));
  // Payment above the value: the difference stays 0.
  Print([] { PrintPensioenBVVerkrijging("Pensioen BV", "001122334", 50000, "n", 7000, 5000, 12000, 60000); });
  EXPECT_EQ(Kolom("Naam van de bv of nv", "Pensioen BV"), 38);
  EXPECT_EQ(Kolom("RSIN pensioen bv/nv", "001122334"), 38);
  EXPECT_NE(Veld("Vergoeding voor de aandelen", "60.000"), nullptr);
  // 50,000 - 60,000 would be -10,000; the line shows 0 instead. The acquisition of 7,000 is
  // printed as passed in, not derived from this difference.
  EXPECT_NE(Veld("Verschil", "0"), nullptr);
  EXPECT_NE(Veld("Latente belastingschuld over verschil", "5.000"), nullptr);
  EXPECT_NE(Veld("Fictieve verkrijging", "7.000"), nullptr);
  // Answer "j" leaves out the share value and shows the rise in value, 12,000; the latent tax
  // keeps its amount but is labelled after that rise.
  Print([] { PrintPensioenBVVerkrijging("Pensioen BV", "001122334", 50000, "j", 7000, 5000, 12000, 0); });
  EXPECT_NE(Veld("Latente belastingschuld over waardestijging", "5.000"), nullptr);
  EXPECT_FALSE(Bevat("Waarde van de aandelen"));
  EXPECT_NE(Veld("Waardestijging door vrijval van pensioenrechten", "12.000"), nullptr);
}

TEST_F(DocumentTest, OtherFictitiousAcquisitionsOnlyWhenNotZero) {
  // The 999 goes with the first amount: as that is 0, neither its line nor the 999 may appear. The
  // 4,500 is printed on its own.
  Print([] { PrintOverigeFictieveVerkrijgingen(0, 999, 4500, 0); });
  EXPECT_TRUE(Bevat("Overige fictieve verkrijgingen"));
  EXPECT_FALSE(Bevat("overnamebeding"));
  EXPECT_NE(Veld("renteloze/laagrenderende lening (artikel 15)", "4.500"), nullptr);
  EXPECT_FALSE(Bevat("schenkingen op papier"));
  EXPECT_FALSE(Bevat("999"));
}

TEST_F(DocumentTest, FictitiousIncomeAndFactor) {
  // Years and factor are separate arguments: the 10 appears inside the brackets, the 8 after the
  // colon.
  Print([] { PrintFictieveInkomsten(3000, 10, 8.0L); });
  EXPECT_NE(Veld("Fictieve inkomsten per jaar a 6%", "3.000"), nullptr);
  EXPECT_TRUE(Bevat("Vermenigvuldigingsfactor (bij 10 jaar) : 8"));
}

TEST_F(DocumentTest, LegacyLines) {
  struct Geval {
    const char* tekst;
    std::int32_t verkrijging, volleWaarde;
    const char* code;
    int regels;             // printed lines with text
    const char* opmerking;  // "" when no remark
  };
  // The remark names the part that the acquirer does not get, full value less acquisition: 100,000
  // - 70,000 = 30,000 usufruct for code "b", 100,000 - 40,000 = 60,000 bare ownership for code
  // "v". Equal amounts give no remark, even with a code.
  const Geval gevallen[] = {
      {"Schilderij", 5000, 5000, "b", 1, ""},  // full value equal: one line
      {"Woonhuis Dorpsstraat", 70000, 100000, "b", 2, "Bloot eigendom-legaat; vruchtgebruik = 30.000"},
      {"Effectenportefeuille", 40000, 100000, "v", 2, "Vruchtgebruik-legaat; bloot eigendom = 60.000"},
      {"Boeken", 0, 0, "", 1, ""},  // text alone
      {"", 0, 0, "", 0, ""},        // nothing
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.tekst);
    // A new buffer for each case, so that no field of the previous one lingers.
    Buffer b;
    auto v = b.view();
    v.set(ShortStr<40>{0}, g.tekst);
    v.set(I32{41}, g.verkrijging);
    v.set(I32{49}, g.volleWaarde);
    v.set(Answer{63}, g.code);
    Print([&] { PrintLegaatRegel(b.view()); });
    int gevuld = 0;
    for (const auto& r : Regels())
      if (r.find_first_not_of(' ') != std::string::npos) ++gevuld;
    EXPECT_EQ(gevuld, g.regels) << Alles();
    if (*g.opmerking) { EXPECT_TRUE(Bevat(g.opmerking)) << Alles(); }
    // Both remarks contain "legaat;", so this one search rules out either of them.
    if (!*g.opmerking) { EXPECT_FALSE(Bevat("legaat;")) << Alles(); }
  }
  // One amount at the third column; two amounts start at the second.
  Buffer b;
  auto v = b.view();
  v.set(ShortStr<40>{0}, "Schilderij");
  v.set(I32{41}, 5000);
  v.set(I32{49}, 5000);
  Print([&] { PrintLegaatRegel(b.view()); });
  EXPECT_EQ(Begin("Schilderij", "5.000"), 55);
  v.set(I32{49}, 9000);
  Print([&] { PrintLegaatRegel(b.view()); });
  // The acquisition is still 5,000, so the amounts now differ and the full value takes the second
  // column.
  EXPECT_EQ(Begin("Schilderij", "9.000"), 43);
}
