// Questions 1 to 3 of the printed return.
#include <algorithm>

#include "documenten_fixture.h"
#include "print/documents/vragen1tot3.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"

using namespace afdruktest;
namespace PN = returndata::PersoonNr;

// The baseline for question 1: KleineAangifte fills the return, Print runs one question and the
// expectations compare columns. The first argument of Kolom picks the line, the second the text
// whose column is wanted, so passing a label twice gives the column of the label itself. Here
// labels stand at 3, values at 38 and yes/no answers at 67.
TEST_F(DocumentTest, Question1OfTheSmallReturn) {
  KleineAangifte();
  Print(PrintVraag1);
  EXPECT_TRUE(Bevat("1 Gegevens van de overledene"));
  EXPECT_EQ(Kolom("De heer", "De heer"), 3);
  EXPECT_EQ(Kolom("Burgerservicenummer", "1112 22 333"), 38);
  EXPECT_EQ(Kolom("Overlijdensdatum", "15-06-2021"), 38);
  EXPECT_EQ(Kolom("getrouwd of geregistreerd", "Ja"), 67);
  EXPECT_TRUE(Gemarkeerd("getrouwd of geregistreerd", "Ja"));
  // The escape is the single byte 0xEB, the e with diaeresis in Latin-1. It ends before the l
  // because l is not a hexadecimal digit; a letter from a to f in that place would be read as part
  // of it.
  EXPECT_EQ(Kolom("notari\xEBle akte?", "Nee"), 67);
  // Two children, none predeceased.
  EXPECT_EQ(Kolom("Had de overledene kinderen?", "Ja"), 67);
  EXPECT_EQ(Kolom("al eerder overleden?", "Nee"), 67);
  EXPECT_FALSE(Bevat("Had dit overleden kind zelf kinderen?"));
  EXPECT_EQ(Kolom("een testament?", "Nee"), 67);
  EXPECT_FALSE(Bevat("Naam notaris"));
}

TEST_F(DocumentTest, Question1WithoutSexCodeOrChildren) {
  KleineAangifte();
  Tekst(136, "");
  Teller(396, 0);
  Teller(388, 3);  // not asked without children
  Print(PrintVraag1);
  EXPECT_TRUE(Regel("Naam") != nullptr);
  EXPECT_EQ(Kolom("Naam", "Naam"), 3);
  EXPECT_FALSE(Bevat("De heer"));
  EXPECT_EQ(Kolom("Had de overledene kinderen?", "Nee"), 67);
  EXPECT_EQ(Kolom("Ga naar 1d", "Ga naar 1d"), 67);
  // Counter 388 holds 3, yet the question is missing: the count in 396 decides whether it is
  // asked.
  EXPECT_FALSE(Bevat("al eerder overleden"));
}

TEST_F(DocumentTest, Question1SettlementWithoutPartner) {
  KleineAangifte();
  PartnerVlag = false;
  Keuze(2, "a");
  // Dates are stored as eight digits with the day first and printed with dashes, so 01021975
  // becomes 01-02-1975.
  Tekst(141, "01021975");
  Print(PrintVraag1);
  EXPECT_EQ(Kolom("getrouwd of geregistreerd", "Nee"), 67);
  // The question about the deed goes away together with the partner, while the one about the
  // settlement clause is still printed and answered.
  EXPECT_FALSE(Bevat("notari\xEBle akte?"));
  EXPECT_EQ(Kolom("finaal verrekenbeding", "Ja"), 67);
  EXPECT_EQ(Kolom("Datum akte huwelijkse", "01-02-1975"), 67);
}

TEST_F(DocumentTest, Question1PredeceasedChildAndWill) {
  KleineAangifte();
  Teller(388, 1);
  Teller(364, 2);
  // With "j" here the notary and will lines appear that the small return leaves out.
  Keuze(9, "j");
  Persoon(PN::Notaris, "N.", "Notaris");
  Adres(AdresTabel(returndata::AdresNr::Notaris), true, "Markt", "1", "5611AB", "Eindhoven");
  Tekst(8, "2020/123");
  Tekst(18, "01012015");
  Print(PrintVraag1);
  EXPECT_EQ(Kolom("Had dit overleden kind zelf kinderen?", "Ja"), 67);
  EXPECT_EQ(Kolom("Vestigingsplaats", "Eindhoven"), 38);
  EXPECT_EQ(Kolom("Protocolnummer notaris", "2020/123"), 38);
  EXPECT_EQ(Kolom("Datum testament", "01-01-2015"), 38);
}

TEST_F(DocumentTest, Question2IdentificationLine) {
  KleineAangifte();
  struct Geval {
    const char *becon, *protocol, *label, *waarde;
  };
  // The rows go down the order of preference: the Beconnummer wins over the protocol number, and
  // the personal number is left when both are empty.
  const Geval gevallen[] = {
      {"123456", "P-1", "Beconnummer", "123456"},
      {"", "P-1", "Protocolnummer notaris", "P-1"},
      {"", "", "Burgerservicenummer", "5556 66 777"},
  };
  for (const auto& g : gevallen) {
    // Both texts are set on each pass, empty ones included, so a row does not inherit a value from
    // the row before it.
    Tekst(60, g.becon);
    Tekst(58, g.protocol);
    // The lambda is needed because Print takes a function without arguments, while
    // PrintContactpersoon wants the text that goes before its heading.
    Print([] { PrintContactpersoon("2 "); });
    EXPECT_TRUE(Bevat("2 Contactpersoon"));
    EXPECT_EQ(Kolom(g.label, g.waarde), 38) << g.label;
    EXPECT_EQ(Kolom(g.label, g.label), 3);
    EXPECT_EQ(Kolom("Telefoonnummer", "040-1234567"), 38);
    EXPECT_EQ(Kolom("Postcode en plaats", "5611AA Eindhoven"), 38);
  }
  // The e-mail address keeps its underscore from the record.
  Tekst(56, "k_bakker@voorbeeld.nl");
  Print([] { PrintContactpersoon(""); });
  EXPECT_EQ(Kolom("E-mailadres", "k_bakker@voorbeeld.nl"), 38);
}

TEST_F(DocumentTest, Question3ExecutorIdentifiedByRsin) {
  KleineAangifte();
  Keuze(19, "j");
  // The personal name stays empty and the number goes in as for a person. The two fields set on
  // the returned view make the record an institution, and its name is then expected from
  // NaamInstelling.
  returndata::RecordView ex = Persoon(PN::Executeur, "", "", "815993113");
  ex.set(returndata::TPersoonRec::IsInstelling, 1);
  ex.set(returndata::TPersoonRec::NaamInstelling, "Stichting Afwikkeling");
  // The postcode goes in as 3511aa and is expected as 3511AA, so the printing changes the case.
  Adres(AdresTabel(returndata::AdresNr::Executeur), true, "Laan", "7", "3511aa", "Utrecht");
  Print(PrintVraag3);
  EXPECT_EQ(Kolom("om de erfenis af te handelen?", "Ja"), 67);
  // Nine digits are printed in groups of four, two and three: 815993113 becomes 8159 93 113.
  EXPECT_EQ(Kolom("RSIN", "8159 93 113"), 38);
  EXPECT_EQ(Kolom("Postcode en plaats", "3511AA Utrecht"), 38);
  EXPECT_FALSE(Gemarkeerd("Postcode en plaats", "3511AA Utrecht"));
  EXPECT_EQ(Kolom("Ga naar 3c", "Ga naar 3c"), 67);
  EXPECT_FALSE(Bevat("Ik ben erfgenaam"));
  // The executor signs.
  EXPECT_EQ(Kolom("Bent u executeur of gemachtigde?", "Ja"), 67);
  EXPECT_EQ(Aantal("Stichting Afwikkeling"), 2);  // name under 3a and under 3e
  EXPECT_TRUE(Bevat("Handtekening"));
}

TEST_F(DocumentTest, Question3WithoutExecutorOrRepresentative) {
  KleineAangifte();
  Print(PrintVraag3);
  EXPECT_TRUE(Bevat("Ik ben erfgenaam en gemachtigd."));
  EXPECT_EQ(Kolom("En doe aangifte voor het volgend", "[..]"), 67);
  EXPECT_EQ(Kolom("Zijn er verkrijgers voor wie u geen aangifte doet?", "Nee"), 67);
  EXPECT_EQ(Kolom("Stuur de belastingaanslag", "De opgegeven contactpersoon"), 38);
  EXPECT_EQ(Kolom("Bent u executeur of gemachtigde?", "Nee"), 67);
  // The note has 15 characters. From column 67, where the shorter notes start, it would run to 81;
  // from 63 it ends at 77.
  EXPECT_EQ(Kolom("Ga naar vraag 4", "Ga naar vraag 4"), 63);  // fitted: ends at the line width
  EXPECT_TRUE(VeldOfLeeg("Ga naar vraag 4", "Ga naar vraag 4").Stijlen.find(Opmaak::CursiefAan) != std::string::npos);
  // Nothing after the routing note.
  EXPECT_NE(Regels().back().find("Ga naar vraag 4"), std::string::npos);
  EXPECT_FALSE(Bevat("Handtekening"));
}

TEST_F(DocumentTest, Question3RepresentativeSigns) {
  KleineAangifte();
  Persoon(PN::Verzender, "R.", "Adviseur", "123456782");
  // Text 26 is emptied so that the line falls to the protocol number in text 27, although the
  // person has a number too.
  Tekst(26, "");
  Tekst(27, "PR-9");
  Print(PrintOndertekeningVraag3);
  EXPECT_EQ(Kolom("Bent u executeur of gemachtigde?", "Ja"), 67);
  EXPECT_EQ(Kolom("Protocolnummer notaris", "PR-9"), 38);
  EXPECT_TRUE(Bevat("Datum"));
  EXPECT_EQ(Aantal("Handtekening"), 1);
}

TEST_F(DocumentTest, Question3bAcquirersWithoutReturnInIndexOrder) {
  KleineAangifte();
  Teller(416, 4);
  Keuze(9, "j");
  Keuze(20, "a");
  Teller(1256, 3);  // with the partner counted: acquirer 2 receives all
  for (int i = 1; i <= 4; ++i) {
    returndata::RecordView v = Verkrijger(0, i, "Verkrijger " + std::to_string(i), "10000000" + std::to_string(i));
    v.set(returndata::TVerkrijgerRec::Overslaan, "j");
  }
  Verkrijger(0, 3, "Verkrijger 3").set(returndata::TVerkrijgerRec::LegitiemePortie, "j");
  Print(PrintVraag3);
  const auto regels = Regels();
  // Starting at -1 makes a missing name fail as well: pos then stays -1, which is not greater than
  // vorige.
  int vorige = -1;
  // The inner loop has no break, so pos ends at the last line with the name. The search is by
  // substring and suits single digits: from ten entries on, "Verkrijger 1" would also match
  // "Verkrijger 10".
  for (int i = 1; i <= 4; ++i) {
    int pos = -1;
    for (int j = 0; j < static_cast<int>(regels.size()); ++j)
      if (regels[j].find("Verkrijger " + std::to_string(i)) != std::string::npos) pos = j;
    ASSERT_GT(pos, vorige) << i;
    vorige = pos;
    // Receives all: only acquirer 2 (position 3 minus the partner).
    EXPECT_NE(regels[pos + 3].find(i == 2 ? "Ja" : "Nee"), std::string::npos) << i;
    // Answers are found by their distance from the name: three lines below it for receiving
    // everything, four for the legitimate portion. An extra line in the printed entry shifts these
    // offsets.
    EXPECT_NE(regels[pos + 4].find(i == 3 ? "Ja" : "Nee"), std::string::npos) << i;
  }
  EXPECT_EQ(Kolom("Verkrijger 1", "Verkrijger 1"), 38);
}

TEST_F(DocumentTest, Question3bFlushesAfterTheIndexThatPassesTwoEntries) {
  KleineAangifte();
  Teller(416, 4);
  for (int i = 1; i <= 4; ++i)
    Verkrijger(0, i, "Verkrijger " + std::to_string(i)).set(returndata::TVerkrijgerRec::Overslaan, "j");
  // Prints question 3 afresh at the given page length. The recording and the print globals are
  // reset so that one attempt does not affect the next. The length must be set before OpenAfdruk,
  // and PrintBuffer must run before SluitAfdruk so that the last block is recorded. The lambda
  // returns nothing because ASSERT_TRUE needs a void function.
  auto druk = [&](int paginaLengte) {
    opname.Wis();
    Kantlijn.clear();
    BovenRegels = 0;
    OnderRegels = 0;
    opname.PaginaLengteBijOpenen = paginaLengte;
    Doel = 2;
    ASSERT_TRUE(OpenAfdruk());
    PrintVraag3();
    PrintBuffer();
    ASSERT_TRUE(SluitAfdruk());
  };
  // The shortest page that takes question 3 up to the end of entry 3: the
  // first three entries are one block with what precedes them, so entry 4
  // (a block of its own) must start the next page.
  int lengte = 20;
  // Searching for the length keeps the test independent of how many lines come before entry 3. If
  // no length from 20 to 79 fits, lengte ends at 80 and the assertion after the loop stops the
  // test.
  for (; lengte < 80; ++lengte) {
    druk(lengte);
    const std::string eerste = opname.PaginaTekst(1);
    if (eerste.find("Verkrijger 3") != std::string::npos) break;
  }
  ASSERT_LT(lengte, 80);
  // The recording still holds the run that ended the loop, because break comes before another call
  // of druk. The count further down is of capital letters D on this page, so new text with a
  // capital D before entry 4 changes it.
  const std::string eerste = opname.PaginaTekst(1);
  EXPECT_EQ(eerste.find("Verkrijger 4"), std::string::npos);
  // Entry 3 is whole on page 1.
  EXPECT_EQ(std::count(eerste.begin(), eerste.end(), 'D'), 3) << opname.Dump();  // "Doet beroep ..." x 3
  ASSERT_GE(opname.Paginas.size(), 2u);
  EXPECT_NE(opname.PaginaTekst(2).find("Verkrijger 4"), std::string::npos);
}

TEST_F(DocumentTest, Question3bPartnerReceivesAllByTheDistributionAnswer) {
  KleineAangifte();
  Teller(416, 1);
  Keuze(56, "j");
  Keuze(9, "j");
  Keuze(20, "j");
  Print(PrintVraag3);
  EXPECT_EQ(Kolom("BSN", "2223 33 444"), 38);
  EXPECT_EQ(Kolom("Geboortedatum", "03-04-1952"), 38);
  EXPECT_EQ(Kolom("Krijgt erfgenaam het hele vermogen?", "Ja"), 67);
  EXPECT_EQ(Kolom("legitieme portie", "Nee"), 67);
  // "a" is the acquirers' answer: not the partner's.
  Keuze(20, "a");
  // Counted as in the index-order test, position 1 is the partner, yet the partner's answer is
  // still expected to be "Nee".
  Teller(1256, 1);
  Print(PrintVraag3);
  EXPECT_EQ(Kolom("Krijgt erfgenaam het hele vermogen?", "Nee"), 67);
}
