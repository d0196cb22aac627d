// Document 2: the estate overview, the net estate and the detail blocks.
#include "documenten_fixture.h"
#include "print/documents/nalatenschap.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::Answer;
using returndata::Ext80;
using returndata::I32;
using returndata::ShortStr;

namespace {
// Gives the one global return as a writable reference. The tests fill records through it, and the
// print routines then read them from that same return.
returndata::ReturnData& rd() { return returndata::aangifte(); }
// Estate-overview row r (1-based) of column c (1-based).
void Rij(int kolom, int rij, std::int32_t bedrag) { Overzicht(kolom - 1, rij - 1, bedrag); }
}  // namespace

TEST_F(DocumentTest, EstateOverviewColumnsFollowThePartner) {
  KleineAangifte();
  // Column 1 holds the private amounts and column 2 the community amounts. Row 8 is the bank row
  // and row 35 the total of the assets, both written here by hand; nothing adds them up.
  Rij(1, 8, 2000);
  Rij(2, 8, 15500);
  Rij(1, 35, 2000);
  Rij(2, 35, 365500);
  Print(PrintBoedelOverzicht);
  // Community at 55..65, private at 67..77.
  EXPECT_EQ(Eind("Bank- en spaarrekeningen", "15.500"), 65);
  EXPECT_EQ(Eind("Bank- en spaarrekeningen", "2.000"), 77);
  EXPECT_EQ(Eind("Totale waarde bezittingen", "365.500"), 65);
  EXPECT_EQ(Eind("Totale waarde bezittingen", "2.000"), 77);
  EXPECT_TRUE(Bevat("Gemeensch."));
  // A row with only a community amount is printed too; an empty row is not.
  EXPECT_FALSE(Bevat("Contant geld"));
  EXPECT_FALSE(Bevat("Eigen woning in Nederland"));

  // The overview itself stays as it was, with 15500 still in column 2. Without a partner the print
  // leaves out that column and its heading, and the private 2.000 is the last field of the line.
  PartnerVlag = false;
  Print(PrintBoedelOverzicht);
  const TOpgenomenRegel* r = Regel("Bank- en spaarrekeningen");
  // Ends the test when the line was not found, because the checks below read through r.
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Velden.back().Eind, 77);
  EXPECT_NE(r->Tekst().find("2.000"), std::string::npos);
  EXPECT_EQ(r->Tekst().find("15.500"), std::string::npos);
  EXPECT_FALSE(Bevat("Gemeensch."));
}

TEST_F(DocumentTest, EstateOverviewDebtBlockByColumnThreeRow36) {
  KleineAangifte();
  // Column 1 already holds a mortgage debt (row 31), a debt total (row 36) and a negative balance
  // (row 37), yet the debt block stays away while row 36 of column 3 is not filled. Setting that
  // one cell further down brings out the whole block.
  Rij(1, 31, 100000);
  Rij(1, 36, 100000);
  Rij(1, 37, -98000);
  Print(PrintBoedelOverzicht);
  EXPECT_FALSE(Bevat("Waarde van de schulden"));
  EXPECT_FALSE(Bevat("Hypotheekschulden"));
  Rij(3, 36, 100000);
  Print(PrintBoedelOverzicht);
  EXPECT_TRUE(Bevat("Waarde van de schulden"));
  EXPECT_EQ(Eind("Hypotheekschulden", "100.000"), 77);
  EXPECT_EQ(Eind("Totale waarde schulden", "100.000"), 77);
  EXPECT_EQ(Eind("Bezittingen minus schulden", "-98.000"), 77);
}

TEST_F(DocumentTest, ClaimsQuestionFollowsColumnThree) {
  KleineAangifte();
  Print(PrintVorderingenVraag);
  EXPECT_FALSE(Bevat("direct opeisbaar"));
  // Row 11 of column 3 brings out the question on claims due at once, without the question on a
  // rate below 6%. That one is tested after row 20 and the value at 108 are both set, so this test
  // does not tell which of the two its printing depends on.
  Rij(3, 11, 5000);
  Print(PrintVorderingenVraag);
  EXPECT_EQ(Kolom("Horen bij de vorderingen leningen die direct opeisbaar zijn?", "Nee"), 67);
  EXPECT_FALSE(Bevat("lager is dan 6%"));
  Rij(3, 20, 5000);
  BedragKort(108, 1);
  Print(PrintVorderingenVraag);
  EXPECT_EQ(Kolom("die lager is dan 6% per jaar?", "Ja"), 67);
}

TEST_F(DocumentTest, NetEstateComputation) {
  KleineAangifte();
  Keuze(2, "a");
  // The amounts are results the test stores itself, chosen to fit together: half of 300000 is
  // 150000, and with 10000 that makes 160000. Funeral costs of 9000 less 2500 leave 6500, and
  // 160000 - 6500 gives the net estate of 153500.
  Teller(272, 10000);
  Teller(268, 300000);
  Teller(276, 150000);
  Teller(280, 160000);
  BedragKort(212, 9000);
  BedragKort(216, 2500);
  Teller(72, 6500);
  BedragKort(208, 0);
  Teller(284, 153500);
  Print(PrintZuiverSaldo);
  EXPECT_EQ(Eind("Saldo vermogen onder finaal verrekenbeding", "300.000"), 65);
  EXPECT_EQ(Eind("Waarvan de helft is", "150.000"), 77);
  EXPECT_EQ(Eind("Begrafenis- of crematiekosten", "9.000"), 65);
  EXPECT_FALSE(Gemarkeerd("Begrafenis- of crematiekosten", "9.000"));
  EXPECT_EQ(Eind("Uitvaartkosten", "6.500"), 77);
  // A stored amount of 0 keeps its line here and prints as the word NIHIL instead of a figure.
  EXPECT_EQ(Eind("Overige kosten op nalatenschap", "NIHIL"), 77);
  EXPECT_EQ(Eind("Zuiver saldo van de nalatenschap", "153.500"), 77);
  // Without the lines that are not sent; without a partner no own/community lines.
  Keuze(27, "j");
  PartnerVlag = false;
  Print(PrintZuiverSaldo);
  EXPECT_FALSE(Bevat("Begrafenis- of crematiekosten"));
  EXPECT_FALSE(Bevat("Saldo eigen vermogen"));
  EXPECT_TRUE(Bevat("Uitvaartkosten"));
}

TEST_F(DocumentTest, CashBlockOnlyFromTwoLines) {
  // (cash lines) -> the "Contant geld" block.
  for (const int n : {1, 2}) {
    KleineAangifte();
    // For n = 2 this gives "Kas 1" of 100 and "Kas 2" of 200. With a single cash line neither the
    // heading nor the line itself is printed, while the bank block is there in both rounds.
    for (int i = 1; i <= n; ++i) Specificatieregel("340.10", "Kas " + std::to_string(i), 100 * i, 0, 100 * i);
    Print(PrintRubriekSpecificatie);
    EXPECT_EQ(Bevat("Contant geld"), n == 2) << n;
    EXPECT_EQ(Bevat("Kas 1"), n == 2) << n;
    EXPECT_TRUE(Bevat("Bank- en spaarrekeningen"));
  }
}

TEST_F(DocumentTest, RealEstateAfterAnEmptyRecordIsPrinted) {
  KleineAangifte();
  auto eerste = OnroerendeZaak(1);
  // The slice is a view into the entry, so the address is written straight into the record at
  // offset 400 and needs no copying back.
  Adres(eerste.slice(400, returndata::TAdresRec::kSize), true, "Eerste Straat", "1", "1000AA", "Utrecht");
  eerste.set(I32{603}, 100000);
  // Entry 2 is left alone on purpose: a print loop that stopped at the first empty entry would
  // lose entry 3. The caption must therefore come twice, once for each filled entry.
  auto derde = OnroerendeZaak(3);
  Adres(derde.slice(400, returndata::TAdresRec::kSize), true, "Derde Laan", "3", "1000CC", "Utrecht");
  derde.set(I32{603}, 200000);
  Print(PrintAndereOnroerendeZaken);
  EXPECT_EQ(Aantal("Andere onroerende zaken"), 2);
  EXPECT_TRUE(Bevat("Eerste Straat"));
  EXPECT_TRUE(Bevat("Derde Laan"));
}

TEST_F(DocumentTest, BusinessBlocksFollowTheBusinessOption) {
  // (option 139) -> the business blocks.
  const std::pair<const char*, bool> gevallen[] = {{"a", false}, {"n", true}, {"b", true}, {"", true}};
  // Only "a" suppresses the blocks; an option that was left empty prints them just as "n" and "b"
  // do.
  for (const auto& [optie, gedrukt] : gevallen) {
    KleineAangifte();
    Tekst(139, optie);
    auto o = rd().OndernemingTabel.entry(6);
    o.set(I32{8}, 1);
    o.set(ShortStr<40>{843}, "Winkel Zes");
    o.set(I32{0}, 250000);
    o.set(I32{20}, 250000);
    // Entry 21 lies in the range of the holdings, entry 6 among the enterprises. Although 6 is the
    // lower number, the holding has to be printed ahead of it.
    auto ab = rd().OndernemingTabel.entry(21);
    ab.set(I32{8}, 1);
    ab.set(ShortStr<40>{843}, "Holding Eenentwintig");
    Print(PrintRubriekSpecificatie);
    EXPECT_EQ(Bevat("Waarde ondernemingsvermogen erflater"), gedrukt) << optie;
    EXPECT_EQ(Bevat("Winkel Zes"), gedrukt) << optie;
    EXPECT_EQ(Bevat("Aanmerkelijk belangaandelen"), gedrukt) << optie;
    // With option "a" neither name is in the output, so both searches would give npos and the
    // order check would fail. Order and amount are therefore checked only when the blocks are
    // printed.
    if (gedrukt) {
      // Holdings 21..40 before the enterprises.
      EXPECT_LT(Alles().find("Holding Eenentwintig"), Alles().find("Winkel Zes"));
      EXPECT_EQ(Eind("Waarde ondernemingsvermogen erflater", "250.000"), 77);
    }
  }
}

TEST_F(DocumentTest, WhollyLetDwellingWithGroundRent) {
  KleineAangifte();
  auto r = OnroerendeZaak(1);
  r.set(I32{603}, 300000);
  r.set(Answer{585}, "1");
  // This answer picks the layout: "g" prints the dwelling as wholly let, "d" in the test of the
  // partly let dwelling prints it in two parts. The deduction is 20 x 1000 = 20000, which leaves
  // 300000 - 20000 = 280000.
  r.set(Answer{591}, "g");
  r.set(I32{607}, 1000);
  r.set(I32{635}, 20000);   // 20 x 1.000
  r.set(I32{639}, 280000);
  r.set(I32{647}, 280000);
  Print(PrintAndereOnroerendeZaken);
  EXPECT_EQ(Kolom("Deze woning is geheel verhuurd", "Deze woning is geheel verhuurd"), 38);
  EXPECT_EQ(Eind("Waarde van de woning", "300.000"), 53);
  EXPECT_EQ(Eind("Jaarlijkse erfpacht", "1.000"), 41);
  EXPECT_EQ(Eind("Af: (x 20) wegens erfpacht", "20.000"), 53);
  EXPECT_EQ(Eind("Netto waarde woning", "280.000"), 53);
  EXPECT_EQ(Eind("Waardeberekening via leegwaarderatio", "280.000"), 65);
  EXPECT_FALSE(Bevat("jaarcanon"));
}

TEST_F(DocumentTest, OtherRealEstateWithGroundRent) {
  KleineAangifte();
  auto r = OnroerendeZaak(2);
  // No letting answers are set for this entry, so it prints as plain real estate with its value at
  // the right edge 65 and the factor 17: 17 x 1250 = 21250.
  r.set(I32{603}, 150000);
  r.set(I32{607}, 1250);
  r.set(I32{631}, 21250);   // 17 x 1.250
  Print(PrintAndereOnroerendeZaken);
  EXPECT_EQ(Eind("Waarde van de onroerende zaak", "150.000"), 65);
  EXPECT_EQ(Eind("Af: wegens erfpacht", "21.250"), 65);
  // \x80 is the euro sign in the Windows-1252 code page. The space behind it also ends the hex
  // escape; a digit directly after it would be read as part of the character code.
  EXPECT_TRUE(Bevat("(17 x  jaarcanon van \x80 1.250)"));
  EXPECT_FALSE(Bevat("(x 20)"));
}

TEST_F(DocumentTest, PartlyLetDwellingShowsItsFactors) {
  KleineAangifte();
  auto r = OnroerendeZaak(1);
  r.set(I32{603}, 400000);
  r.set(Answer{585}, "1");
  r.set(Answer{591}, "d");
  r.set(Answer{589}, "n");
  // The let factor is 30 of 120 square metres, so 0.25, and the rest is 0.75. Of the 400000 that
  // makes 100000 let and 300000 not let, the amounts stored at 627 and 623. The factors print with
  // four decimals.
  r.set(Ext80{593}, 0.25L);
  r.set(I32{615}, 120);
  r.set(I32{619}, 30);
  r.set(I32{607}, 2000);
  r.set(I32{712}, 20);
  r.set(I32{627}, 100000);
  r.set(I32{635}, 10000);   // 20 x 0,25 x 2.000
  r.set(I32{623}, 300000);
  r.set(I32{631}, 25500);   // 17 x 0,75 x 2.000
  Print(PrintAndereOnroerendeZaken);
  EXPECT_TRUE(Bevat("Deze woning is gedeeltelijk verhuurd:"));
  EXPECT_EQ(Kolom("Aantal vierkante meters verhuurd", "30"), 38);
  EXPECT_EQ(Kolom("Factor verhuurde deel", "0,2500"), 39);
  EXPECT_TRUE(Bevat("Waarde x factor verhuurd  (0,2500)"));
  EXPECT_TRUE(Bevat("(20 x 0,2500 x jaarcanon van \x80 2.000)"));
  EXPECT_TRUE(Bevat(" Waarde x factor niet verhuurd  (0,7500)"));
  EXPECT_TRUE(Bevat("(17 x 0,7500 x jaarcanon van \x80 2.000)"));
  EXPECT_TRUE(Bevat("Waardeberekening op grond van onzakelijke huur (62%)"));
}

TEST_F(DocumentTest, DebtsToHeirsOfAnEarlierPartnerWithoutDetailsStillListEveryDebt) {
  KleineAangifte();
  for (int n : {1, 2}) {
    auto s = rd().SchuldEerderOverledenPartnerTabel.entry(n);
    s.set(ShortStr<40>{4 + 55}, n == 1 ? "Eerste" : "Tweede");
    s.set(I32{160}, 10000 * n);
    s.set(Ext80{164}, 4.0L);
    s.set(I32{1058}, 1);
    s.set(ShortStr<40>{178}, "Periode");
    // A short string takes one length byte and then its text, so a name of 40 fills 41 bytes and
    // the start date of the period follows at 178 + 41.
    s.set(ShortStr<8>{178 + 41}, "01012010");
    s.set(I32{178 + 52}, 10000);
  }
  Keuze(27, "j");
  Print(PrintSchuldenEerderOverledenPartner);
  // With choice 27 on "j" the calculation under each debt is dropped, but both debts must still be
  // listed. With "n" the calculation appears once per debt.
  EXPECT_EQ(Aantal("Rentedragende schuld eerder overleden partner"), 2);
  EXPECT_TRUE(Bevat("Tweede"));
  EXPECT_FALSE(Bevat("Berekening schuld bij overbedeling"));
  Keuze(27, "n");
  Print(PrintSchuldenEerderOverledenPartner);
  EXPECT_EQ(Aantal("Berekening schuld bij overbedeling"), 2);
  EXPECT_EQ(Kolom("Rentepercentage", "4,00%  ER"), 38);
  // The debt record holds only the start date. The end of the period is the 15-06-2021 of the
  // small return, the date that also stands in the head of document 2.
  EXPECT_TRUE(Bevat("01-01-2010 - 15-06-2021 ="));
}

TEST_F(DocumentTest, ClosingBlockOnlyWhenTheRestDiffers) {
  KleineAangifte();
  Teller(284, 100000);
  Teller(328, 100000);
  Print(PrintSamenstellingNalatenschap);
  EXPECT_FALSE(Bevat("Nalatenschap na inbreng, legaten en kosten"));
  // Together these explain the difference: 100000 + 5000 - 20000 - 10000 = 75000, the rest stored
  // at 328. Legacies and the primary right are stored as positive amounts and get their minus sign
  // in print. In the first print 284 and 328 are equal, so there is nothing to explain.
  Teller(872, 5000);
  Teller(884, 20000);
  Teller(332, 10000);
  Teller(328, 75000);
  Print(PrintSamenstellingNalatenschap);
  EXPECT_TRUE(Bevat("Nalatenschap na inbreng, legaten en kosten"));
  EXPECT_EQ(Eind("Legaten ten laste van erfenis", "-20.000"), 53);
  EXPECT_EQ(Eind("Primair recht", "-10.000"), 53);
  EXPECT_EQ(Eind("Resteert", "75.000"), 53);
}

TEST_F(DocumentTest, DocumentTwoIsOneJobWithItsHead) {
  KleineAangifte();
  // The recording is emptied and its page length set before the document opens the target. The
  // counts of openings and closings below would otherwise include earlier jobs.
  opname.Wis();
  opname.PaginaLengteBijOpenen = 64;
  Doel = 2;
  EXPECT_EQ(AfdrukDocNalatenschap(), 0);
  EXPECT_EQ(opname.AantalGeopend, 1);
  EXPECT_EQ(opname.AantalGesloten, 1);
  EXPECT_EQ(DocumentSoort, 'h');
  const std::string eerste = opname.PaginaTekst(1);
  EXPECT_NE(eerste.find("NALATENSCHAP"), std::string::npos);
  EXPECT_NE(eerste.find("Verzendverslag"), std::string::npos);
  EXPECT_NE(eerste.find("Betreft de nalatenschap van"), std::string::npos);
  EXPECT_NE(eerste.find("15-06-2021"), std::string::npos);
  EXPECT_NE(eerste.find("Waarde van de bezittingen"), std::string::npos);
  // The year in its field of 6, the titles 6 columns further (the print
  // settings put the document's margin before both).
  EXPECT_EQ(Kolom("NALATENSCHAP", "NALATENSCHAP") - Kolom("2021", "2021"), 6);
  EXPECT_EQ(Kolom("ERFBELASTING", "ERFBELASTING"), Kolom("NALATENSCHAP", "NALATENSCHAP"));
}
