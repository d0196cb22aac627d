// Questions 6 and 7 of the printed return.
#include "documenten_fixture.h"
#include "print/documents/vragen6en7.h"
#include "returndata/calc/partnerflags.h"

using namespace afdruktest;

TEST_F(DocumentTest, Question6PartnerLineOnlyForAPartnerAcquirer) {
  KleineAangifte();
  Teller(72, 6500);
  BedragKort(208, 1250);
  Tekst(7, "j");
  Print(PrintVraag6);
  // Amounts are aligned on the right, so the check is on the column where the number ends, not
  // where it starts.
  EXPECT_EQ(Eind("van de uitvaartverzekering", "6.500"), 77);
  EXPECT_EQ(Kolom("Betaalt de partner de uitvaartkosten?", "Ja"), 67);
  EXPECT_EQ(Eind("Overige kosten", "1.250"), 77);
  // Text 7 still holds "j", so the line disappears because of the flag alone. The second Print
  // replaces the recorded lines; otherwise the first run would still match.
  PartnerVerkrijgerVlag = false;
  Print(PrintVraag6);
  EXPECT_FALSE(Bevat("Betaalt de partner"));
}

TEST_F(DocumentTest, Question7WithoutWillOrPartnerCarriesTheLetterC) {
  KleineAangifte();
  PartnerVlag = false;
  Keuze(5, "j");
  Tekst(84, "01032021");
  // The rates lie 10 apart, entry n at 10 x (n - 1): 30 is entry 4, and 80 and 90 in the test with
  // a will are entries 9 and 10.
  Bedrag(30, 6.0L);  // entry 4
  Keuze(7, "s");
  Print(PrintVraag7);
  EXPECT_FALSE(Bevat("wettelijke"));
  const TOpgenomenRegel* r = Regel("Hebben 1 of meer erfgenamen afspraken");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Velden[0].Tekst, "c ");
  EXPECT_EQ(Kolom("Hebben 1 of meer", "Ja"), 67);
  EXPECT_EQ(Kolom("Wanneer is dit afgesproken?", "01-03-2021"), 43);
  // The label runs past column 43: the value follows it on the line.
  EXPECT_NE(Regel("Percentage dat persoon die alles krijgt")->Tekst().find(" 6,00%"), std::string::npos);
  EXPECT_EQ(Kolom("Enkelvoudig/samengesteld", "Samengesteld"), 43);
}

TEST_F(DocumentTest, Question7WithoutWillWithPartner) {
  KleineAangifte();
  Keuze(4, "j");
  Tekst(10, "01092021");
  Print(PrintVraag7);
  EXPECT_EQ(Kolom("verdeling ongedaan gemaakt?", "Ja"), 67);
  EXPECT_EQ(Kolom("Verdeling ongedaan gemaakt op", "01-09-2021"), 43);
  const TOpgenomenRegel* r = Regel("Hebben 1 of meer erfgenamen afspraken");
  ASSERT_NE(r, nullptr);
  // With a partner the question about undoing the distribution is printed as well, and this one
  // has two blanks where the test without a partner finds "c ". The width is the same, so the text
  // keeps its column.
  EXPECT_EQ(r->Velden[0].Tekst, "  ");
  EXPECT_FALSE(Bevat("Wanneer is dit afgesproken?"));
}

TEST_F(DocumentTest, Question7WithWillReadsTheRatesByEntry) {
  KleineAangifte();
  Keuze(9, "j");
  Print(PrintVraag7);
  // Answer 33 not "j": only the three lines of the claim question.
  auto regels = Regels();
  while (!regels.empty() && regels.back().empty()) regels.pop_back();
  // back() needs at least one line, and the loop above may have removed blank lines until none was
  // left.
  ASSERT_FALSE(regels.empty());
  EXPECT_NE(regels.back().find("vordering op degene die alle"), std::string::npos);
  EXPECT_FALSE(Bevat("Rentepercentage in het testament"));

  Keuze(33, "j");
  Keuze(14, "j");
  // The two rates differ, so reading the wrong entry would show in the expectations.
  Bedrag(90, 8.0L);   // entry 10: the will
  Bedrag(80, 4.5L);   // entry 9: the later agreement
  // With a will the choice comes from answer 6 and the values stand at column 51; without one it
  // is answer 7 and column 43.
  Keuze(6, "s");
  Tekst(88, "");
  Print(PrintVraag7);
  EXPECT_EQ(Begin("Rentepercentage in het testament", "8,00%"), 51);
  EXPECT_EQ(Begin("Percentage te betalen", "4,50%"), 51);
  EXPECT_EQ(Kolom("Enkelvoudig/samengesteld", "Samengesteld"), 51);
  // An empty date: an empty shaded field.
  const TOpgenomenRegel* r = Regel("Wanneer is dit afgesproken?");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Velden.back().Gemarkeerd);
  EXPECT_EQ(r->Velden.back().Begin, 51);
}
