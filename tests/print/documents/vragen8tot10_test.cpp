// Questions 8 (with the insurance payouts), 9 and 10 of the printed return.
#include "documenten_fixture.h"
#include "print/documents/vragen8tot10.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::Answer;
using returndata::Ext80;
using returndata::I32;
using returndata::ShortStr;

namespace {
// Returns a reference, so what a test sets through it lands in the same return that the print
// functions read.
returndata::ReturnData& rd() { return returndata::aangifte(); }

// The lines that carry text.
std::vector<std::string> Gevuld(const std::vector<std::string>& regels) {
  // find_first_not_of gives npos for an empty line as well as for one of blanks, so both are
  // dropped. The order of the other lines is kept, which lets the tests address them by index.
  std::vector<std::string> uit;
  for (const auto& r : regels)
    if (r.find_first_not_of(' ') != std::string::npos) uit.push_back(r);
  return uit;
}

// Fills insurance i, counted from 1, in the record of an acquirer: institution, policy number,
// amount and percentage.
void Verzekering(returndata::RecordView v, int i, const char* instantie, int bedrag, long double percentage) {
  // Entries are 90 bytes long and the first starts at 4657, so entry 2 is at 4747 and entry 3 at
  // 4837. The last field starts at 80 and takes 10 bytes, which fills the entry exactly.
  const std::size_t b = 4657 + 90 * static_cast<std::size_t>(i - 1);
  v.set(ShortStr<35>{b}, instantie);
  v.set(ShortStr<35>{b + 36}, "POL-" + std::to_string(i));
  v.set(I32{b + 72}, bedrag);
  v.set(Ext80{b + 80}, percentage);
}
}  // namespace

// ---- 8a / 8b ----

TEST_F(DocumentTest, Question8aWithoutPayoutsPrintsOnlyTheQuestion) {
  KleineAangifte();
  // Answer 25 decides what happens to additional questions that do not apply: "j" leaves out what
  // can be skipped, "n" prints them with their "Nee" and the routing notes.
  Keuze(25, "j");
  Print(PrintVraag8Verzekeringen);
  const auto regels = Gevuld(Regels());
  ASSERT_EQ(regels.size(), 4u);  // the heading and the three question lines
  EXPECT_NE(regels[0].find("Verzekeringen"), std::string::npos);
  EXPECT_EQ(Kolom("aan iemand uitbetaald?", "Nee"), 67);
  EXPECT_EQ(Aantal("Nee"), 1);
  // Printing all additional questions: routed on to 8c.
  Keuze(25, "n");
  Print(PrintVraag8Verzekeringen);
  EXPECT_EQ(Kolom("Ga naar 8c", "Ga naar 8c"), 67);
}

TEST_F(DocumentTest, Question8bPrintsEachPayoutWithAnAmount) {
  KleineAangifte();
  // The total equals the payouts below: 0 + 2500 + 1000 = 3500. The same total goes into the
  // acquirer's own record.
  FictieTellers[1] = 3500;
  auto v = rd().Verkrijger(0, 1);
  v.set(I32{4348}, 3500);
  Verzekering(v, 1, "Verzekeraar A", 0, 10.0L);  // no amount: nothing, even with an institution
  Verzekering(v, 2, "Verzekeraar B", 2500, 37.5L);
  Verzekering(v, 3, "Verzekeraar C", 1000, 0.0L);
  Print(PrintVraag8Verzekeringen);
  EXPECT_EQ(Kolom("Wordt de overledene genoemd als verzekerde?", "Ja"), 67);
  EXPECT_FALSE(Bevat("Verzekeraar A"));
  EXPECT_EQ(Aantal("Naam uitkeringsinstantie"), 2);
  EXPECT_EQ(Kolom("Verzekeraar B", "Verzekeraar B"), 38);
  EXPECT_EQ(Begin("Bedrag van de uitkering", "2.500"), 38);
  EXPECT_TRUE(Gemarkeerd("Bedrag van de uitkering", "2.500"));
  EXPECT_EQ(Kolom("Wie heeft de uitkering gekregen", "P. de Vries"), 38);
  // 37.5: four decimals and a percent sign, no leading blanks.
  const TOpgenomenVeld* pct = Veld("Voor welk percentage in IB belast", "37,5000%");
  ASSERT_NE(pct, nullptr);
  // The text "37,5000%" is eight characters long. Comparing just the first eight allows blanks
  // after the value but none before it.
  EXPECT_EQ(pct->Tekst.substr(0, 8), "37,5000%");
  EXPECT_EQ(pct->Begin, 38);
  // A percentage of 0: no income-tax line for that payout.
  EXPECT_EQ(Aantal("Voor welk percentage in IB belast"), 1);
}

TEST_F(DocumentTest, Question8bPartnerAndSecondListPayouts) {
  KleineAangifte();
  // Here 1 is enough to open the section; it is not the sum of the 700 and 900 below.
  FictieTellers[1] = 1;
  Teller(828, 700);
  // The partner's entry uses the same offsets as Verzekering, institution at 0 and amount at 72,
  // but counted from the start of the entry instead of the start of the acquirer's record.
  auto p = rd().LevensverzekeringenPartner.entry(1);
  p.set(ShortStr<35>{0}, "Partnerverzekeraar");
  p.set(I32{72}, 700);
  // A second-list record, in use only by the mark of its first-list record.
  auto w = Verkrijger(1, 2, "Z. Zwart", "555444333", "01011981");
  w.set(I32{4348}, 900);
  Verzekering(w, 1, "Tweede lijst", 900, 0.0L);
  Print(PrintVraag8Verzekeringen);
  EXPECT_EQ(Kolom("Partnerverzekeraar", "Partnerverzekeraar"), 38);
  EXPECT_FALSE(Bevat("Tweede lijst"));
  // The mark goes into record 2 of the first list, and it is record 2 of the second list that then
  // appears: the two belong together by index.
  rd().Verkrijger(0, 2).set(I32{9680}, 1);
  Print(PrintVraag8Verzekeringen);
  EXPECT_TRUE(Bevat("Tweede lijst"));
  EXPECT_TRUE(Bevat("Z. Zwart"));
  // Without the partner as acquirer, the partner's payouts are not printed.
  PartnerVerkrijgerVlag = false;
  Print(PrintVraag8Verzekeringen);
  EXPECT_FALSE(Bevat("Partnerverzekeraar"));
}

// ---- 8 ----

TEST_F(DocumentTest, Question8WithoutArrangementsSkippingPrintsOneLine) {
  KleineAangifte();
  Keuze(25, "j");
  Print(PrintVraag8);
  const auto regels = Gevuld(Regels());
  // Blank lines are not counted, so this is the heading and the two lines of the question. ASSERT
  // stops the test before regels[0] is read from an empty list.
  ASSERT_EQ(regels.size(), 3u);
  EXPECT_NE(regels[0].find("8 Aanvullende vragen"), std::string::npos);
  EXPECT_EQ(Kolom("instellingen na zijn dood vermogensbestanddelen van hem krijgen?", "Nee"), 67);
  EXPECT_EQ(Aantal("Nee"), 1);
  EXPECT_FALSE(Bevat("Zie hierna"));
}

TEST_F(DocumentTest, Question8PrintingAllShowsEverySubQuestionWithNee) {
  KleineAangifte();
  Keuze(25, "n");
  Print(PrintVraag8);
  // Each text comes from the line of its question that also carries the answer, because Kolom
  // looks for both on one line. When a question is wrapped differently, its text here has to
  // follow.
  const char* vragen[] = {"aan iemand uitbetaald?",
                          "een schenking gedaan binnen 180 dagen",
                          "en mocht hij toch in deze woning blijven wonen?",
                          "of geschonken en ontving hij daarvan toch de opbrengsten?",
                          "die dit pas na het overlijden krijgt?",
                          "bezit van de ander komen?",
                          "gesloten met verblijvings-, toedelings- of overnemingsbeding?",
                          "tegenover hem had?",
                          "in of een recht op een afgezonderd particulier vermogen (APV)?",
                          "had aan de erfgenamen?"};
  for (const char* v : vragen) EXPECT_EQ(Kolom(v, "Nee"), 67) << v;
  EXPECT_EQ(Kolom("Ga naar 8c", "Ga naar 8c"), 67);
  EXPECT_EQ(Kolom("Ga naar 8k", "Ga naar 8k"), 67);
  EXPECT_EQ(Kolom("Ga naar vraag 9", "Ga naar vraag 9"), 63);  // fitted: ends at the line width
  EXPECT_TRUE(Bevat("Het gaat hier niet om ondernemingsvermogen."));
  EXPECT_TRUE(Bevat("Schenkingen en voordelen uit verkoop of schenking"));
  EXPECT_TRUE(Bevat("Overeenkomsten"));
  EXPECT_FALSE(Bevat("Zie hierna"));
  // The blank after "Ja" keeps words that merely begin with it, such as "Jaarlijks", out of the
  // search.
  EXPECT_FALSE(Bevat("Ja "));
}

TEST_F(DocumentTest, Question8cListsOnlyAcquirersInThisReturn) {
  KleineAangifte();
  Keuze(25, "j");
  FictieAanwezig[4] = true;
  // The total covers both gifts, 1000 + 2000, although one of them is not to be listed.
  FictieTellers[4] = 3000;
  auto a = rd().Verkrijger(0, 1);
  a.set(ShortStr<8>{5467}, "01032021");
  a.set(I32{5485}, 1000);
  auto b = rd().Verkrijger(0, 2);
  b.set(ShortStr<8>{5467}, "02032021");
  b.set(I32{5485}, 2000);
  // This mark takes acquirer 2 out of the list, so the name, the date and the 2.000 must be
  // missing below while acquirer 1 is printed in full.
  b.set(Answer{548}, "j");
  Print(PrintVraag8);
  EXPECT_EQ(Kolom("instellingen na zijn dood vermogensbestanddelen van hem krijgen?", "Ja"), 67);
  EXPECT_EQ(Kolom("Zie hierna", "Zie hierna"), 67);
  EXPECT_EQ(Kolom("een schenking gedaan binnen 180 dagen", "Ja"), 67);
  EXPECT_EQ(Kolom("Verkrijger", "P. de Vries"), 38);
  EXPECT_EQ(Kolom("Datum schenking", "01-03-2021"), 38);
  EXPECT_EQ(Eind("Bedrag schenking", "1.000"), 77);
  EXPECT_FALSE(Bevat("M. de Vries"));
  EXPECT_FALSE(Bevat("2.000"));
  // Only the sub-questions that apply: no insurance and no 8d.
  EXPECT_FALSE(Bevat("Verzekeringen"));
  EXPECT_FALSE(Bevat("blijven wonen?"));
}

TEST_F(DocumentTest, Question8dWozValueOf2010OnlyForAnOldDeed) {
  // (deed date) -> the line " WOZ-waarde in 2010".
  const std::pair<const char*, bool> gevallen[] = {
      {"31122009", true}, {"01012010", false}, {"15062015", false}};
  // The first two deeds are one day apart, on either side of the turn of 2010, and so pin down the
  // limit: 31-12-2009 still gets the line, 01-01-2010 does not.
  for (const auto& [akte, regel2010] : gevallen) {
    KleineAangifte();
    Keuze(25, "j");
    FictieAanwezig[5] = true;
    auto w = rd().WoningOverdracht.view();
    w.set(ShortStr<8>{0}, akte);
    w.set(I32{9}, 300000);
    // The 2010 value is filled in for each of the deeds, so where the line is missing the date is
    // the reason and not an empty amount.
    w.set(I32{17}, 250000);
    w.set(I32{25}, 400000);
    // The items are four bytes each and item 1 is at 9684, so item 5 is 4 x 4 = 16 further on, at
    // 9700.
    rd().Verkrijger(0, 1).set(I32{9684 + 16}, 1);  // fictitious item 5 of acquirer 1
    Print(PrintVraag8);
    EXPECT_EQ(Kolom("en mocht hij toch in deze woning blijven wonen?", "Ja"), 67);
    EXPECT_EQ(Eind("WOZ-waarde woning op moment van overlijden", "400.000"), 77);
    EXPECT_EQ(Bevat("WOZ-waarde in 2010"), regel2010) << akte;
    // The braces are needed because EXPECT_EQ itself expands to an if with an else, which could
    // otherwise be read as belonging to this if.
    if (regel2010) { EXPECT_EQ(Eind("WOZ-waarde in 2010", "250.000"), 77); }
    EXPECT_EQ(Eind("Marktwaarde op moment van overdracht", "300.000"), 77);
    // Nobody else may keep living there.
    EXPECT_EQ(Kolom("Mag iemand anders na het overlijden in de woning blijven wonen?", "Nee"), 67);
  }
}

// Checks the lookup alone, so no return is filled and nothing is printed. The numbers sit at the
// edges: 16 is the last of the fictitious-acquisition flags, 17 and 19 lie in the gap before 20,
// and 0 and 21 fall outside on either side and must give false.
TEST_F(DocumentTest, AdditionalQuestionFlags) {
  FictieAanwezig[16] = true;
  OndernemingsbedingAanwezig = true;
  // (k) -> flag: 1..16 the fictitious-acquisition flags, 20 the business agreements.
  const std::pair<int, bool> gevallen[] = {{1, false}, {16, true}, {17, false}, {19, false},
                                           {20, true}, {0, false}, {21, false}};
  for (const auto& [k, vlag] : gevallen) EXPECT_EQ(AanvullendeVraagVlag(k), vlag) << k;
  OndernemingsbedingAanwezig = false;
  EXPECT_FALSE(AanvullendeVraagVlag(20));
}

TEST_F(DocumentTest, Question8hFollowsTheBusinessAgreements) {
  KleineAangifte();
  Keuze(25, "j");
  // This flag is set without an entry in FictieAanwezig, and the main question must still be
  // answered "Ja".
  OndernemingsbedingAanwezig = true;
  auto o = rd().OndernemingTabel.entry(6);
  o.set(I32{8}, 1);
  o.set(ShortStr<40>{843}, "Bakkerij De Vries");
  o.set(I32{32}, 80000);
  auto v = rd().Verkrijger(0, 1);
  // For entry 6 both forms give 8219: 7973 + 246 and 8014 + 205. Writing 7973, one entry length
  // before the first entry, allows multiplying by the entry number itself.
  const std::size_t item = 7973 + 41 * 6;  // business entry 6 = 8014 + 41 x 5
  v.set(I32{item}, 80000);
  v.set(I32{item + 4}, 10000);
  v.set(I32{item + 12}, 1);
  Print(PrintVraag8);
  EXPECT_EQ(Kolom("instellingen na zijn dood vermogensbestanddelen van hem krijgen?", "Ja"), 67);
  EXPECT_EQ(Kolom("gesloten met verblijvings-, toedelings- of overnemingsbeding?", "Ja"), 67);
  EXPECT_EQ(Kolom("Naam onderneming", "Bakkerij De Vries"), 38);
  EXPECT_EQ(Kolom("Overeenkomst gesloten met familielid overledene/partner", "Ja"), 67);
  EXPECT_EQ(Eind("Overgenomen deel", "80.000"), 77);
  EXPECT_EQ(Eind("Eventueel betaalde vergoeding", "10.000"), 77);
  EXPECT_EQ(Kolom("Verkrijger (deel) onderneming", "P. de Vries"), 38);
  EXPECT_TRUE(Bevat("Burgerservicenummer (BSN)"));
  // Other sub-questions do not apply.
  EXPECT_FALSE(Bevat("bezit van de ander komen?"));
}

// ---- 9 ----

TEST_F(DocumentTest, Question9TwoStepWill) {
  KleineAangifte();
  // An empty answer is printed as "Nee", just like a real no.
  Keuze(30, "");
  Keuze(25, "n");
  Print(PrintVraag9);
  EXPECT_EQ(Kolom("tweetrapstestament?", "Nee"), 67);
  // One character longer than the note to question 9, so it starts one column earlier: 62 + 16 - 1
  // = 77.
  EXPECT_EQ(Kolom("Ga naar vraag 10", "Ga naar vraag 10"), 62);  // fitted: ends at the line width
  Keuze(30, "j");
  Persoon(5, "G.", "Ouder", "", "").set(returndata::TPersoonRec::Overlijdensdatum, "01012015");
  Teller(1296, 120000);
  // Just acquirer 2 gets an amount, which is why a single expectant is counted below although the
  // return has more acquirers.
  rd().Verkrijger(0, 2).set(I32{9728}, 30000);
  Print(PrintVraag9);
  EXPECT_EQ(Kolom("tweetrapstestament?", "Ja"), 67);
  EXPECT_EQ(Kolom("Insteller", "G."), 38);
  // The settlor without a fiscal number: only the expectant's number line.
  EXPECT_EQ(Aantal("Burgerservicenummer"), 1);
  EXPECT_EQ(Kolom("Datum overlijden insteller", "01-01-2015"), 38);
  EXPECT_EQ(Begin("Waarde bij overlijden bezwaarde", "120.000"), 38);
  EXPECT_EQ(Aantal("Naam verwachter"), 1);
  EXPECT_EQ(Eind("Waarde die nu overgaat naar verwachter", "30.000"), 77);
}

// ---- 10 ----

namespace {
// Fills payment i, counted from 1, of an acquirer. Kind "l" is an annuity and "p" a pension. The
// manner selects the line that shows the amount: "v" the increase, an empty one the yearly gross
// amount.
void Uitkering(returndata::RecordView v, int i, const char* soort, int bedrag, const char* wijze) {
  // Entries are 337 bytes long from 9748, so entry 2 starts at 10085 and entry 3 at 10422.
  const std::size_t b = 9748 + 337 * static_cast<std::size_t>(i - 1);
  v.set(I32{b + 76}, bedrag);
  v.set(Answer{b + 108}, soort);
  v.set(Answer{b + 110}, wijze);
  v.set(ShortStr<8>{b + 114}, "01072021");
}
}  // namespace

TEST_F(DocumentTest, Question10AnnuitiesOnlyWithTheirFlagPensionsAlways) {
  // (flag 3) -> annuity block printed; the pension block always.
  for (const bool vlag3 : {false, true}) {
    KleineAangifte();
    // Without the partner as acquirer, the counts below concern the payments of acquirer 1.
    PartnerVerkrijgerVlag = false;
    FictieAanwezig[2] = true;
    FictieAanwezig[3] = vlag3;
    auto v = rd().Verkrijger(0, 1);
    v.set(I32{11441}, 1);
    Uitkering(v, 1, "l", 1200, "");
    Uitkering(v, 2, "p", 2400, "v");
    Uitkering(v, 3, "p", 0, "");  // no amount: nothing
    Print(PrintVraag10);
    EXPECT_EQ(Kolom("of is deze uitkering door het overlijden verhoogd?", "Ja"), 67);
    EXPECT_EQ(Bevat("b Gegevens ontvanger lijfrente-uitkering"), vlag3);
    EXPECT_EQ(Aantal("c Gegevens ontvanger pensioen-uitkering"), 1);
    EXPECT_EQ(Eind("Als de uitkering omhoog gaat, met welk bedrag?", "2.400"), 77);
    // The pension has manner "v" and prints its 2.400 as an increase, so this line can come from
    // the annuity alone and follows flag 3.
    EXPECT_EQ(Bevat("Jaarlijks brutobedrag van de uitkering"), vlag3);
    // The date of first payment filled, no end date: "Bij overlijden".
    EXPECT_EQ(Kolom("De uitkering eindigt", "Bij overlijden"), 38);
  }
}

TEST_F(DocumentTest, Question10PartnerBoughtOffAnnuity) {
  KleineAangifte();
  Teller(552, 50000);
  // The partner's entries have a layout of their own: the amount is at 76 as for acquirers, but
  // the kind is at 94 instead of 108 and the manner at 96 instead of 110.
  auto u = rd().PeriodiekeUitkeringenPartner.entry(1);
  u.set(ShortStr<35>{36}, "LR-77");
  u.set(I32{76}, 50000);
  u.set(Answer{92}, "j");   // also ends at the partner's death
  u.set(Answer{94}, "l");
  u.set(Answer{96}, "a");   // bought off
  u.set(ShortStr<8>{98}, "01072021");
  u.set(ShortStr<8>{107}, "01072031");
  auto p = rd().PeriodiekeUitkeringenPartner.entry(2);
  p.set(I32{76}, 6000);
  // No manner is set for this entry, so its 6.000 is expected as a yearly amount, next to the
  // bought-off sum of the first entry.
  p.set(Answer{94}, "p");
  Print(PrintVraag10);
  EXPECT_EQ(Eind("Als de uitkering is afgekocht, voor welk bedrag?", "50.000"), 77);
  // With an end date the label itself changes to "eindigt op datum"; without one the previous test
  // finds "Bij overlijden" after the shorter label.
  EXPECT_EQ(Kolom("De uitkering eindigt op datum", "01-07-2031"), 38);
  EXPECT_TRUE(Bevat("dan wel bij overlijden van de partner"));
  EXPECT_EQ(Kolom("Polisnummer", "LR-77"), 38);
  // The partner's pension: printed as a pension, yearly.
  EXPECT_TRUE(Bevat("c Gegevens ontvanger pensioen-uitkering"));
  EXPECT_EQ(Eind("Jaarlijks brutobedrag van de uitkering", "6.000"), 77);
  // The annuity comes before the pension.
  const std::string alles = Alles();
  // A missing annuity text fails here too, because find then returns npos, the largest possible
  // value.
  EXPECT_LT(alles.find("lijfrente-uitkering"), alles.find("pensioen-uitkering"));
}

TEST_F(DocumentTest, Question10NotApplyingIsRoutedOn) {
  KleineAangifte();
  Keuze(25, "n");
  Print(PrintVraag10);
  EXPECT_EQ(Kolom("of is deze uitkering door het overlijden verhoogd?", "Nee"), 67);
  EXPECT_EQ(Kolom("Ga naar vraag 11", "Ga naar vraag 11"), 62);  // fitted: ends at the line width
  Keuze(25, "j");
  Print(PrintVraag10);
  // The answer is still no, but with "j" in answer 25 the routing note is left out. The check sees
  // the second Print, not the first.
  EXPECT_FALSE(Bevat("Ga naar vraag 11"));
}
