// Questions 11 to 14 of the printed return and the business computation aids.
#include "documenten_fixture.h"
#include "print/documents/vragen11tot14.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::Answer;
using returndata::Ext80;
using returndata::I32;
using returndata::ShortStr;

namespace {
returndata::ReturnData& rd() { return returndata::aangifte(); }
returndata::RecordView Onderneming(int k) { return rd().OndernemingTabel.entry(k); }
// Acquirer 1's business-succession record for entry k.
returndata::RecordView Opvolging(int k) { return rd().Verkrijger(0, 1).slice(6494 + 80 * k, 80); }
// Counts the lines with something other than blanks. Empty and blank lines do not count, so a
// question that is skipped may still have moved the print position.
std::size_t Gevuld(const std::vector<std::string>& regels) {
  std::size_t n = 0;
  for (const auto& r : regels)
    if (r.find_first_not_of(' ') != std::string::npos) ++n;
  return n;
}
}  // namespace

TEST_F(DocumentTest, Question11OnlyWithBusinessTotals) {
  // (tellers 60, entry 17 +200, entry 17 +204) -> question 11 printed.
  const struct {
    // The three amounts are added and the sum must differ from 0. In the last case 700 and -700
    // cancel out, so nothing is printed although two amounts are filled in.
    int t60, a200, a204;
    bool gedrukt;
  } gevallen[] = {{0, 0, 0, false}, {1000, 0, 0, true}, {0, 500, 0, true}, {0, 0, 500, true}, {700, -700, 0, false}};
  for (const auto& g : gevallen) {
    KleineAangifte();
    Teller(60, g.t60);
    Onderneming(17).set(I32{200}, g.a200);
    Onderneming(17).set(I32{204}, g.a204);
    Print(PrintVraag11);
    EXPECT_EQ(Bevat("11 Ondernemingsvermogen"), g.gedrukt) << g.t60 << " " << g.a200 << " " << g.a204;
    if (!g.gedrukt) { EXPECT_EQ(Gevuld(Regels()), 0u); }
  }
}

TEST_F(DocumentTest, Question11EntriesInTheFormsOrder) {
  KleineAangifte();
  // The smallest amount that lets question 11 through; without it none of the entries below would
  // be printed.
  Teller(60, 1);
  // The entries are filled in the order in which they should appear. The form puts 22 before 6 and
  // 6 before 11, so the printing cannot simply follow the entry numbers.
  auto ab = Onderneming(22);
  ab.set(I32{8}, 1);
  ab.set(ShortStr<40>{843}, "Holding Twee");
  ab.set(ShortStr<40>{925}, "bv");
  // 48 is the private value and 52 the joint one. They differ on purpose, so that exchanged lines
  // would show up.
  ab.set(I32{48}, 40000);
  ab.set(I32{52}, 80000);
  auto ond = Onderneming(6);
  ond.set(I32{8}, 1);
  ond.set(ShortStr<40>{843}, "Winkel Zes");
  ond.set(Answer{1338}, "j");
  auto apv = Onderneming(11);
  apv.set(ShortStr<40>{843}, "Stichting Elf");
  apv.set(I32{200}, 5000);
  apv.set(I32{48}, 5000);
  Print(PrintVraag11);
  const std::string alles = Alles();
  // The positions in the joined text are compared below, which says something about the order just
  // when the name has been found.
  ASSERT_NE(alles.find("Holding Twee"), std::string::npos);
  EXPECT_LT(alles.find("Holding Twee"), alles.find("Winkel Zes"));
  EXPECT_LT(alles.find("Winkel Zes"), alles.find("Stichting Elf"));
  EXPECT_EQ(Eind("Waarde AB-aandelen (incl. beleggingsvermogen), gezamenlijk", "80.000"), 77);
  EXPECT_EQ(Eind("Waarde AB-aandelen (incl. beleggingsvermogen), priv\xE9", "40.000"), 77);
  EXPECT_TRUE(Bevat("Waarde ondernemingsvermogen (incl. beleg.vermogen), gezamenlijk"));
  EXPECT_TRUE(Bevat("c Waarde ondernemingsvermogen i.v.m. BOR"));
  EXPECT_EQ(Eind("Aandeel overledene", "5.000"), 77);
  // One line for each of the three entries, also where its answer was not filled in.
  EXPECT_EQ(Aantal("Doorschuifregeling toegepast in IB?"), 3);
  EXPECT_EQ(Aantal("Komt ondernemingsvermogen uit APV"), 3);
}

TEST_F(DocumentTest, Question12OnlyWithItsTotals) {
  // (tellers 744, 748) -> question 12 printed.
  const std::pair<int, int> gevallen[] = {{0, 0}, {5, -5}, {100, 0}, {0, 100}};
  // As with question 11 the sum counts: 5 and -5 give 0 and leave the question out.
  for (const auto& [a, b] : gevallen) {
    KleineAangifte();
    Teller(744, a);
    Teller(748, b);
    // Entry 6 has a value in all four cases. When the question is missing, it is therefore because
    // of the totals and not for lack of an entry.
    Onderneming(6).set(I32{256}, 1000);
    Print(PrintVraag12);
    EXPECT_EQ(Bevat("12 Aanvraag toepassing van de bedrijfsopvolgingsregeling"), a + b != 0) << a << " " << b;
  }
}

TEST_F(DocumentTest, Question12TransferredValueLineByTheHundredPercentExcess) {
  // (entry +84) -> the transferred value stands on line i or on line j.
  for (const int verschil : {0, 1}) {
    KleineAangifte();
    Onderneming(6).set(I32{84}, verschil);
    auto b = Opvolging(6);
    b.set(I32{8}, 120000);
    b.set(Ext80{56}, 0.5L);
    Print([] {
      // The applicant's item for entry 6 has 41 bytes and starts at 7973 + 41 * 6 = 8219.
      PrintVraag12Aanvrager(6, "P. de Vries", "333444555", rd().Verkrijger(0, 1).slice(7973 + 41 * 6, 41),
                            Opvolging(6));
    });
    const char* i = "Liquidatiewaarde overgedragen deel objectieve onderneming";
    const char* j = "Goingconcernwaarde overgedragen deel objectieve onderneming";
    // Eind is expected to give 0 for the line that does not hold the amount, so the two checks
    // together show that it is printed on one line and not on both.
    EXPECT_EQ(Eind(j, "120.000"), verschil < 1 ? 77 : 0);
    EXPECT_EQ(Eind(i, "120.000"), verschil < 1 ? 0 : 77);
    EXPECT_EQ(Regel(verschil < 1 ? i : j)->Velden.size(), 2u);  // the letter and the label only
    // The share has a decimal comma and five decimals. Its 7 characters from 71 end at 77.
    EXPECT_EQ(Kolom("Overgedragen deel van de objectieve onderneming", "0,50000"), 71);
  }
}

TEST_F(DocumentTest, Question12EntryWithOneApplicantLeavesNoEmptyPage) {
  KleineAangifte();
  // Without the partner, acquirer 1 is the one applicant for entry 6.
  PartnerVerkrijgerVlag = false;
  Teller(744, 100000);
  auto o = Onderneming(6);
  o.set(ShortStr<40>{843}, "Winkel Zes");
  o.set(I32{248}, 100000);
  o.set(I32{256}, 100000);
  Opvolging(6).set(I32{36}, 100000);
  // Both questions go into one print run. A needless page break at the end of question 12 shows
  // itself by what question 13 does next, not in question 12 alone.
  Print([] {
    PrintVraag12();
    PrintVraag13();
  });
  // Entry 6 with its applicant on page 1; the page break after the applicant
  // and the breaks before the empty entries 7 to 13 make one new page only.
  ASSERT_EQ(opname.Paginas.size(), 2u);
  EXPECT_NE(opname.PaginaTekst(1).find("Winkel Zes"), std::string::npos);
  EXPECT_NE(opname.PaginaTekst(1).find("Handtekening"), std::string::npos);
  EXPECT_NE(opname.PaginaTekst(2).find("13 Met de aanslag te verrekenen belastingen"), std::string::npos);
  // Paginas is indexed from 0 and PaginaTekst from 1, which is why the message adds 1.
  for (std::size_t p = 0; p < opname.Paginas.size(); ++p) {
    bool tekst = false;
    for (const auto& r : opname.Paginas[p].Regels)
      if (r.Tekst().find_first_not_of(' ') != std::string::npos) tekst = true;
    EXPECT_TRUE(tekst) << "page " << p + 1;
  }
}

TEST_F(DocumentTest, Question12ApplicantsAndMadeAvailablePremises) {
  KleineAangifte();
  Teller(744, 1);
  Teller(684, 1);
  auto o = Onderneming(7);
  o.set(I32{256}, 90000);
  o.set(I32{244}, 30000);
  auto pand = OnroerendeZaak(4);
  Adres(pand.slice(400, returndata::TAdresRec::kSize), true, "Fabrieksweg", "9", "5611ZZ", "Eindhoven");
  // The "2" at 1156 makes the number at 1158 count from 5, while the "1" of the other property
  // leaves it as it is. Both hold 2, yet they point to entries 7 and 2.
  pand.set(Answer{1156}, "2");
  pand.set(I32{1158}, 2);  // entry 2 + 5 = 7
  auto ander = OnroerendeZaak(5);
  Adres(ander.slice(400, returndata::TAdresRec::kSize), true, "Molenweg", "1", "5611AB", "Eindhoven");
  ander.set(Answer{1156}, "1");
  ander.set(I32{1158}, 2);  // entry 2: not this one
  Opvolging(7).set(I32{40}, 20000);
  // The entry is printed directly, so the order of the entries and the page breaks between them
  // play no part here.
  Print([] { PrintVraag12Onderneming(7); });
  EXPECT_EQ(Kolom("Horen 1 of meer TBS-panden bij ondernemingsvermogen", "Ja"), 67);
  EXPECT_TRUE(Bevat("Fabrieksweg"));
  EXPECT_FALSE(Bevat("Molenweg"));
  EXPECT_EQ(Aantal("Aanvrager bedrijfsopvolgingsregeling"), 2);  // the partner and acquirer 1
  EXPECT_EQ(Kolom("Naam aanvrager", "A. Jansen"), 38);
  EXPECT_TRUE(Bevat("P. de Vries"));
  // The acquirer's conserved value (the partner's block comes first, with 0).
  EXPECT_EQ(Aantal("Geconserveerde waarde voor overgedragen deel onderneming"), 2);
  // Both applicants have the line, but the amount may be on that of acquirer 1 alone.
  EXPECT_EQ(Aantal("20.000"), 1);
  EXPECT_EQ(Kolom("Had overledene onderneming langer dan 1 jaar in bezit?", "Ja"), 67);
}

TEST_F(DocumentTest, Question13ForeignTaxes) {
  KleineAangifte();
  Print(PrintVraag13);
  EXPECT_EQ(Kolom("verrekend met de aanslag erfbelasting?", "Nee"), 67);
  EXPECT_EQ(Kolom("betaald die te vergelijken is met de Nederlandse erfbelasting?", "Nee"), 67);
  EXPECT_EQ(Kolom("Ga naar vraag 14", "Ga naar vraag 14"), 62);  // fitted: ends at the line width
  // Total 14 answers the first question about taxes to be settled. The second one, about foreign
  // tax, depends on total 13, as the next test shows.
  FictieTellers[14] = 1;
  Print(PrintVraag13);
  EXPECT_EQ(Kolom("verrekend met de aanslag erfbelasting?", "Ja"), 67);
}

TEST_F(DocumentTest, Question13ListsTheForeignTaxPerCountry) {
  KleineAangifte();
  FictieTellers[13] = 1800;
  // Acquirers 1 and 2 with foreign tax (their item 13 marks it), BE twice.
  auto belasting = [](int n, int i, const char* land, int bedrag) {
    // Writes item i for acquirer n. The items have 61 bytes each, so i = 2 starts at 4352 + 61 =
    // 4413, with the amount at the start and the country code 16 further on.
    auto v = rd().Verkrijger(0, n);
    v.set(I32{9684 + 48}, 1);
    const std::size_t b = 4352 + 61 * static_cast<std::size_t>(i - 1);
    v.set(I32{b}, bedrag);
    v.set(ShortStr<3>{b + 16}, land);
  };
  belasting(1, 1, "BE", 1000);
  belasting(1, 2, "DE", 300);
  belasting(2, 1, "BE", 500);
  Print(PrintVraag13);
  EXPECT_EQ(Kolom("betaald die te vergelijken is met de Nederlandse erfbelasting?", "Ja"), 67);
  EXPECT_EQ(Kolom("Land(code)", "Betaald"), 38);
  // 1.000 + 500 for BE in one line; the amounts from column 38.
  EXPECT_EQ(Eind("BE", "1.500"), 48);
  EXPECT_TRUE(Gemarkeerd("BE", "BE"));
  EXPECT_EQ(Eind("DE", "300"), 48);
  // The reference to question 14 is meant for a return without foreign tax, so it goes away once
  // the table is printed.
  EXPECT_FALSE(Bevat("Ga naar vraag 14"));
}

TEST_F(DocumentTest, Question14MarksEachSituation) {
  KleineAangifte();
  Print(PrintVraag14);
  // All seven situations are listed even if none applies; the box is then shown as [..].
  EXPECT_EQ(Aantal("[..]"), 7);
  EXPECT_EQ(Aantal("[X]"), 0);
  EXPECT_EQ(Kolom("Een turboverdeling", "[..]"), 67);
  // The situations have different sources: the turbo distribution comes from an entry, the
  // fictitious acquisition from a total. Two marks leave 7 - 2 = 5 open boxes.
  Keuze(63, "j");
  FictieTellers[15] = 100;
  Print(PrintVraag14);
  EXPECT_EQ(Kolom("Een turboverdeling", "[X]"), 67);
  EXPECT_EQ(Kolom("Een fictieve verkrijging", "[X]"), 67);
  EXPECT_EQ(Aantal("[..]"), 5);
}

TEST_F(DocumentTest, AidEWithoutAHigherLiquidationValue) {
  // (liquidation +252, going concern +248) -> the italic line, else the difference lines.
  const struct {
    // Equal values and a lower liquidation value are treated alike; just a higher one, 600000
    // against 500000, gives the difference lines.
    int liq, gc;
    bool gelijk;
  } gevallen[] = {{500000, 500000, true}, {400000, 500000, true}, {600000, 500000, false}};
  for (const auto& g : gevallen) {
    KleineAangifte();
    auto o = Onderneming(6);
    o.set(I32{252}, g.liq);
    o.set(I32{248}, g.gc);
    // The excess is stored separately and has to match the two values: 600000 - 500000 = 100000,
    // and 0 when the liquidation value is not higher.
    o.set(I32{84}, g.liq > g.gc ? g.liq - g.gc : 0);
    o.set(I32{228}, 1104000);
    o.set(I32{308}, 1204000);
    Print([&] { PrintRekenhulpE(o); });
    EXPECT_TRUE(Bevat("Rekenhulp E"));
    EXPECT_EQ(Bevat("Liquidatiewaarde niet hoger dan goingconcernwaarde"), g.gelijk) << g.liq;
    EXPECT_EQ(Bevat("Verschil 100% voorwaardelijk vrij"), !g.gelijk) << g.liq;
    if (!g.gelijk) { EXPECT_EQ(Eind("Verschil 100% voorwaardelijk vrij", "100.000"), 77); }
    EXPECT_FALSE(Bevat("Factor van 83%"));  // no remaining going-concern value
    // The total is taken from 308 as stored. It reads 1.204.000 in all three cases, although the
    // excess is 0 in the first two.
    EXPECT_EQ(Eind("Voorwaardelijke vrijstelling gehele objectieve onderneming", "1.204.000"), 77);
  }
}

TEST_F(DocumentTest, AidsAToGComputeFromTheirRecords) {
  KleineAangifte();
  auto o = Onderneming(1);
  o.set(I32{0}, 1000000);    // going concern
  o.set(I32{260}, 200000);   // investment assets
  o.set(I32{264}, 40000);    // 5 % attributed
  o.set(I32{244}, 60000);    // premises
  o.set(I32{248}, 900000);
  o.set(I32{256}, 900000);
  o.set(I32{308}, 800000);
  o.set(I32{96}, 50000);
  // The figures of the transferred part fit a share of one half: 450000 is half of 900000, and
  // 10000 at 52 is half of 20000 at 28.
  auto b = Opvolging(1);
  b.set(I32{0}, 450000);
  b.set(I32{8}, 450000);
  b.set(I32{28}, 20000);
  b.set(I32{36}, 300000);
  b.set(I32{44}, 400000);
  b.set(I32{52}, 10000);
  b.set(Ext80{56}, 0.5L);
  b.set(Answer{78}, "j");
  // The item of entry 1, with the same 41-byte step as in question 12: 7973 + 41 * 1.
  auto item = rd().Verkrijger(0, 1).slice(7973 + 41, 41);
  item.set(I32{16}, 225000);
  // The four aids are printed in one run, so the count of "Rekenhulp" at the end covers them
  // together.
  Print([&] {
    PrintRekenhulpA(o);
    PrintRekenhulpE(o);
    PrintRekenhulpF(o, b);
    PrintRekenhulpG(o, b, item);
  });
  // A: 1.000.000 - 200.000 = 800.000 (excluding investment assets).
  EXPECT_EQ(Eind("Goingconcernwaarde gehele onderneming (excl. beleggingsvermogen)", "800.000"), 77);
  // The two blanks at the end are part of the label, so a line on which the text runs on does not
  // match.
  EXPECT_EQ(Eind("Goingconcernwaarde gehele objectieve onderneming  ", "900.000"), 77);
  // E with a remaining going-concern value: the 83 % lines.
  EXPECT_EQ(Eind("Factor van 83%", "0,83"), 65);
  // F: the share with six decimals; the exemption capped at the acquired part.
  EXPECT_NE(RegelTekst("Overgedragen deel ").find("0,500000"), std::string::npos);
  // Half of the 800000 at 308 is 400000, more than the acquired 300000 at 36, so the lower amount
  // is printed.
  EXPECT_EQ(Eind("Na maximering op verkregen deel", "300.000"), 77);
  // G: 225.000 / 450.000 = 0,500000.
  EXPECT_NE(RegelTekst("Ratio belaste waarde / totale waarde").find("0,500000"), std::string::npos);
  // The ratio of 0,5 applied to the deferred tax of 20.000 gives 10.000.
  EXPECT_EQ(Eind("Evenredig deel IB latentie overgedragen deel", "10.000"), 77);
  EXPECT_EQ(Aantal("Rekenhulp"), 4);
}
