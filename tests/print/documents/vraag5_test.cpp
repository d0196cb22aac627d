// Question 5 of the printed return.
#include "documenten_fixture.h"
#include "print/documents/vraag5.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::I32;
using returndata::RecordView;

namespace {
// Writes a code of one character at off. An empty waarde clears the field.
void ZetTekst(RecordView r, std::size_t off, const std::string& waarde) {
  r.set(returndata::ShortStr<1>{off}, waarde);
}
}  // namespace

TEST_F(DocumentTest, Question5OwnDwellingOfTheSmallReturn) {
  KleineAangifte();
  Print(PrintVraag5);
  EXPECT_TRUE(Bevat("5 Samenstelling van de erfenis"));
  EXPECT_EQ(Kolom("Straat, huisnummer en toevoeging", "Dorpsstraat 12"), 38);
  // Label and answer are matched by the end of the question, since the question itself may be
  // split over lines or shortened in the search text.
  EXPECT_EQ(Kolom("eigen (koop)woning?", "Ja"), 67);
  EXPECT_EQ(Kolom("vakantiewoning?", "Nee"), 67);
  EXPECT_EQ(Eind("WOZ-waarde", "350.000"), 77);
  EXPECT_EQ(Kolom("Ging het om een woning met erfpacht?", "Nee"), 67);
  EXPECT_FALSE(Bevat("Jaarlijkse erfpachtcanon"));
  // Bank lines: community column only (layout 6) under " _".
  EXPECT_TRUE(Bevat("Bank- en spaarrekeningen"));
  // Community amounts end at 65 and private ones at 77, so the end column shows in which of the
  // two the amount was put.
  EXPECT_EQ(Eind("NL01BANK0123456789", "12.000"), 65);
  // Business assets always, with two zeros.
  EXPECT_EQ(Aantal("Waarde ondernemingsvermogen"), 2);
  EXPECT_EQ(Eind("Waarde ondernemingsvermogen priv\xE9", "0"), 77);
  EXPECT_TRUE(Bevat("Totale waarde bezittingen"));
  EXPECT_TRUE(Bevat("Totale waarde schulden"));
}

TEST_F(DocumentTest, Question5OwnDwellingWithGroundRent) {
  KleineAangifte();
  // The ground rent amount alone turns the answer to "Ja"; no separate entry is set for it.
  EigenWoning(1).set(I32{238}, 1200);
  Print(PrintVraag5EigenWoning);
  EXPECT_EQ(Kolom("met erfpacht?", "Ja"), 67);
  EXPECT_EQ(Eind("Jaarlijkse erfpachtcanon", "1.200"), 65);
  // No end date: a blank shaded field of 11 at 55.
  const TOpgenomenRegel* r = Regel("Einddatum erfpacht");
  // The assertion protects the two lines below, which follow the pointer.
  ASSERT_NE(r, nullptr);
  // The field runs from 55 to 65, as 55 + 11 - 1 = 65. It is printed blank and shaded, not left
  // out, when there is no date.
  EXPECT_EQ(r->Velden.back().Begin, 55);
  EXPECT_TRUE(r->Velden.back().Gemarkeerd);
  EigenWoning(1).set(returndata::ShortStr<8>{327}, "31122050");
  Print(PrintVraag5EigenWoning);
  EXPECT_EQ(Kolom("Einddatum erfpacht", "31-12-2050"), 55);
}

TEST_F(DocumentTest, Question5RealEstateByKindAndLetting) {
  KleineAangifte();
  RecordView r = OnroerendeZaak(1);
  // The address is a part of the property record, starting at 400; the slice gives the helper a
  // view on just those bytes.
  Adres(r.slice(400, returndata::TAdresRec::kSize), true, "Strandweg", "1", "4321CD", "Zoutelande");
  r.set(I32{603}, 200000);
  struct Geval {
    // soort goes to 585 and verhuur to 591. The four flags are the expected answers, and
    // oppervlakte tells whether the two surface lines are printed.
    const char *soort, *verhuur;
    bool woning, vakantie, verhuurd, oppervlakte;
  };
  const Geval gevallen[] = {
      {"2", "d", true, true, false, false},  // holiday home: no letting lines
      {"1", "d", true, false, true, true},   // partly let: both surfaces
      {"1", "g", true, false, true, false},  // wholly let: no surfaces
      {"4", "", false, false, false, false},
  };
  // The surfaces are filled in before the loop and stay the same for all kinds. Where they are
  // missing on the page, the kind or the letting has suppressed them, not an empty field.
  r.set(I32{615}, 120);
  r.set(I32{619}, 45);
  for (const auto& g : gevallen) {
    ZetTekst(r, 585, g.soort);
    // The record is reused from case to case. The empty code of kind 4 is therefore written too,
    // or the "g" of the case before it would remain.
    ZetTekst(r, 591, g.verhuur);
    Print(PrintVraag5OnroerendeZaken);
    EXPECT_EQ(Kolom("een woning?", g.woning ? "Ja" : "Nee"), 67) << g.soort;
    EXPECT_EQ(Kolom("vakantiewoning?", g.vakantie ? "Ja" : "Nee"), 67) << g.soort;
    EXPECT_EQ(Kolom("verhuurd of verpacht?", g.verhuurd ? "Ja" : "Nee"), 67) << g.soort;
    EXPECT_EQ(Bevat("Jaarlijkse huur of pacht"), g.verhuurd) << g.soort;
    EXPECT_EQ(Bevat("Oppervlakte van de hele woning"), g.oppervlakte) << g.soort;
    if (g.oppervlakte) {
      EXPECT_EQ(Kolom("Oppervlakte van de hele woning", "120 m2"), 39);
      EXPECT_EQ(Kolom("Oppervlakte van het verhuurd deel", "45 m2"), 39);
    }
    EXPECT_FALSE(Bevat("Landgoederen"));
  }
}

TEST_F(DocumentTest, Question5MadeAvailableProperty) {
  KleineAangifte();
  RecordView r = OnroerendeZaak(1);
  r.set(I32{603}, 200000);
  ZetTekst(r, 585, "1");
  // The "2" at 1156 marks the property as made available to an enterprise, whose name, number and
  // value are read from the same record.
  ZetTekst(r, 1156, "2");
  r.set(returndata::ShortStr<40>{1170}, "Bakkerij BV");
  r.set(returndata::ShortStr<9>{919}, "12345678");
  r.set(I32{1162}, 150000);
  Tekst(140, "j");  // the enterprise's number is never masked
  Print(PrintVraag5OnroerendeZaken);
  EXPECT_EQ(Kolom("ter beschikking gesteld?", "Ja"), 67);
  EXPECT_EQ(Kolom("Naam onderneming", "Bakkerij BV"), 38);
  // The number has eight digits; it is filled up to nine with a leading zero and grouped by 4, 2
  // and 3: 0123 45 678.
  EXPECT_EQ(Kolom("BSN / RSIN onderneming", "0123 45 678"), 38);
  EXPECT_EQ(Begin("Liquidatiewaarde", "150.000"), 38);
}

TEST_F(DocumentTest, Question5EstateWithoutWozPrintsOnlyTheEstateBlock) {
  KleineAangifte();
  // No amount is set at 603, unlike in the two tests above. The block for an ordinary property and
  // its WOZ line must then stay away, while the estate block still appears.
  RecordView r = OnroerendeZaak(1);
  ZetTekst(r, 585, "3");
  ZetTekst(r, 685, "1");
  // The details of the estate are addressed relative to 685. The two cadastral descriptions below
  // lie outside that run, at 1034 and 1095.
  r.set(returndata::ShortStr<79>{685 + 43}, "Landgoed De Hoge Veluwe");
  r.set(returndata::ShortStr<50>{685 + 123}, "NSW-2019-17");
  r.set(returndata::ShortStr<60>{1034}, "Apeldoorn A 1234");
  r.set(returndata::ShortStr<60>{1095}, "Apeldoorn A 1235");
  r.set(I32{685 + 11}, 500000);
  r.set(I32{685 + 15}, 250000);
  // Acquirer 1 holds a third.
  RecordView v = returndata::aangifte().Verkrijger(0, 1);
  // Numerator and denominator of the share: 1 / 3 is printed as 33,33%, rounded to two decimals.
  v.set(I32{3250 + 16}, 1);
  v.set(I32{3254 + 16}, 3);
  Print(PrintVraag5OnroerendeZaken);
  EXPECT_FALSE(Bevat("a Woning of onroerende zaak"));
  EXPECT_FALSE(Bevat("WOZ-waarde"));
  EXPECT_TRUE(Bevat("e Landgoederen als bedoeld in de Natuurschoonwet"));
  EXPECT_EQ(Kolom("landgoed onder de NSW?", "Ja"), 67);
  EXPECT_EQ(Kolom("Kadastrale aanduiding", "Apeldoorn A 1234"), 38);
  // The second cadastral description has a line of its own in the same column, so it is located by
  // its own text.
  EXPECT_EQ(Kolom("Apeldoorn A 1235", "Apeldoorn A 1235"), 38);
  EXPECT_FALSE(Bevat("Straat, huisnummer"));
  EXPECT_EQ(Kolom("NSW-beschikkingsnummer", "NSW-2019-17"), 38);
  EXPECT_TRUE(Bevat("Bestemmingswaarde opstallen"));  // not open to the public
  EXPECT_EQ(Kolom("Aandeel in het landgoed", "33,33%"), 38);
  // Acquirer 1 is the one acquirer given a share, and acquirers without one get no line.
  EXPECT_EQ(Aantal("Aandeel in het landgoed"), 1);
}

TEST_F(DocumentTest, Question5ClaimsDirectlyClaimableAndInterest) {
  KleineAangifte();
  // The specification code decides the answer: a claim under 360.10 is directly claimable, one
  // under 360.20 is not. Their order in print is the order of the vector below.
  Specificatieregel("360.10", "Lening aan zoon", 10000, 10000);
  Specificatieregel("360.20", "Lening aan buurman", 5000, 5000);
  Print(PrintVraag5Vorderingen);
  EXPECT_TRUE(Bevat("j_Vorderingen") || Bevat("Vorderingen"));
  const auto regels = Regels();
  std::vector<std::string> opeisbaar;
  for (const auto& r : regels)
    if (r.find("Is vordering direct opeisbaar") != std::string::npos) opeisbaar.push_back(r);
  ASSERT_EQ(opeisbaar.size(), 2u);
  EXPECT_NE(opeisbaar[0].find("Ja"), std::string::npos);
  EXPECT_NE(opeisbaar[1].find("Nee"), std::string::npos);
  // Rate 0 without a kind: "Geen".
  EXPECT_EQ(Kolom("Enkelvoudig / samengesteld / geen", "Geen"), 67);
  // "  0,00%": the rate in a field of 6 with two decimals, at 67.
  EXPECT_EQ(Begin("Afgesproken rentepercentage", "0,00%"), 67);
}

TEST_F(DocumentTest, Question5TotalsWithAndWithoutPartner) {
  KleineAangifte();
  // Index 0 is the private column and index 1 the community column, for assets (34) and debts (35)
  // alike.
  Overzicht(0, 34, 100000);
  Overzicht(1, 34, 400000);
  Overzicht(0, 35, 2000);
  Overzicht(1, 35, 8000);
  Print(PrintVraag5);
  EXPECT_EQ(Eind("Totale waarde bezittingen", "400.000"), 65);
  EXPECT_EQ(Eind("Totale waarde bezittingen", "100.000"), 77);
  EXPECT_EQ(Eind("Totale waarde schulden", "8.000"), 65);
  EXPECT_EQ(Aantal("Gemeensch."), 2);

  // The community amounts are still in the overview. They have to disappear from the page because
  // of the flag, not because they are zero.
  PartnerVlag = false;
  Print(PrintVraag5);
  const TOpgenomenRegel* r = Regel("Totale waarde bezittingen");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Eind("Totale waarde bezittingen", "100.000"), 77);
  EXPECT_EQ(r->Tekst().find("400.000"), std::string::npos);
  EXPECT_EQ(Aantal("Gemeensch."), 0);
  // Without a partner one column is left. Its heading must move along with the amounts, so all
  // three parts of it end at 77.
  EXPECT_EQ(EindVanKop("Priv\xE9-"), 77);
  EXPECT_EQ(Aantal("vermogen"), 4);  // caption, the business heading and its two lines
  EXPECT_EQ(EindVanKop("schulden"), 77);
  EXPECT_EQ(EindVanKop("vermogen"), 77);
}

TEST_F(DocumentTest, Question5PrintsEveryBankLine) {
  KleineAangifte();
  for (int i = 3; i <= 120; ++i) Specificatieregel("340.00", "Rekening " + std::to_string(i), 100, 0, 100);
  Print(PrintVraag5Bankrekeningen);
  EXPECT_EQ(Aantal("Rekening "), 118);
  EXPECT_EQ(Aantal("NL0"), 2);
  EXPECT_TRUE(Bevat("Rekening 120"));
  // Community column only under " _": no totals line.
  EXPECT_FALSE(Bevat("27.300"));
}

TEST_F(DocumentTest, Question5CashShowsOnlyItsTotals) {
  KleineAangifte();
  Specificatieregel("340.10", "Kluis", 700, 700);
  Specificatieregel("340.10", "Portemonnee", 50, 50);
  ZonderPriveKop = true;
  Print(PrintVraag5ContantGeld);
  EXPECT_TRUE(Bevat("Contant geld"));
  EXPECT_FALSE(Bevat("Kluis"));
  EXPECT_FALSE(Bevat("NO"));
  EXPECT_EQ(Eind("Priv\xE9 deel", "Priv\xE9 deel"), 77);
  // The separate items are hidden but still counted: 700 + 50 = 750 on the last line.
  EXPECT_EQ(Regels().back().find("750") != std::string::npos, true);
}

TEST_F(DocumentTest, Question5DebtsBlocksOnlyWhenPresent) {
  KleineAangifte();
  // The small return has no mortgages, no debts from an earlier deceased partner, no gifts on
  // paper and no undivided estates. Calling all four must not leave even a heading or a blank
  // line.
  Print([] {
    PrintVraag5Hypotheken();
    PrintVraag5SchuldenEerderOverledenPartner();
    PrintVraag5SchenkingenOpPapier();
    PrintVraag5OnverdeeldeBoedels();
  });
  EXPECT_TRUE(Regels().empty());

  RecordView h = returndata::aangifte().HypotheekTabel.entry(1);
  h.set(returndata::ShortStr<34>{400}, "HYP-001");
  h.set(I32{566}, 200000);
  h.set(I32{598}, 200000);
  RecordView s = returndata::aangifte().SchenkingOpPapierTabel.entry(1);
  s.set(I32{222}, 20000);
  s.set(I32{258}, 20000);
  // A negative amount of interest still due. It is treated as 0, so the question gets "Nee" and
  // the amount line is left out.
  s.set(I32{262}, -5);
  s.set(returndata::Ext80{248}, 6.0L);
  // The "s" at 4 is the kind of interest that is printed as "Samengesteld".
  ZetTekst(s, 4, "s");
  Print([] {
    PrintVraag5Hypotheken();
    PrintVraag5SchenkingenOpPapier();
  });
  EXPECT_EQ(Kolom("Leningnummer", "HYP-001"), 38);
  EXPECT_EQ(Kolom("ORV afgesloten?", "Nee"), 67);
  // The policy number belongs to the insurance question and is dropped when that is answered with
  // "Nee".
  EXPECT_FALSE(Bevat("Polisnummer"));
  EXPECT_EQ(Eind("Hypotheekschuld gezamenlijk", "200.000"), 77);
  EXPECT_EQ(Begin("Rentepercentage", "6,00%"), 67);  // " 6,00% " in a field of 11
  EXPECT_EQ(Kolom("Enkelvoudig / samengesteld / geen", "Samengesteld"), 66);  // 12 characters, fitted to end at 77
  EXPECT_EQ(Kolom("nog rente in 2021 betalen?", "Nee"), 67);
  EXPECT_FALSE(Bevat("Dit jaar nog te betalen rente"));  // negative counts as 0
}
