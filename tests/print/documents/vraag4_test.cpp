// Question 4 of the printed return: the heirs and acquirers.
#include "documenten_fixture.h"
#include "print/documents/vraag4.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::Answer;
using returndata::I32;
using returndata::ShortStr;

namespace {
returndata::ReturnData& rd() { return returndata::aangifte(); }
}  // namespace

TEST_F(DocumentTest, Question4SkipsAnAcquirerWithoutReturnAndKeepsTheNumbering) {
  KleineAangifte();
  // The "j" at 548 leaves out acquirer 1 of the first list, P. de Vries. He must not use up a
  // number either, or M. de Vries would be headed 3.
  rd().Verkrijger(0, 1).set(Answer{548}, "j");
  Print(PrintVraag4);
  EXPECT_FALSE(Bevat("P. de Vries"));
  // The partner is block 1, the second child takes number 2.
  EXPECT_TRUE(Bevat("Gegevens erfgenaam / verkrijger 1"));
  const auto regels = Regels();
  // Zero stands for "not found" in both. The loop keeps the last heading 2 but the first line with
  // the name, because naam is set just while it is still 0.
  std::size_t kop2 = 0, naam = 0;
  for (std::size_t i = 0; i < regels.size(); ++i) {
    if (regels[i].find("Gegevens erfgenaam / verkrijger 2") != std::string::npos) kop2 = i;
    if (regels[i].find("M. de Vries") != std::string::npos && naam == 0) naam = i;
  }
  ASSERT_GT(kop2, 0u);
  // The name must stand directly under the heading, which ties M. de Vries to number 2 and not
  // merely to the same page.
  EXPECT_EQ(naam, kop2 + 1);
  EXPECT_FALSE(Bevat("Gegevens erfgenaam / verkrijger 3"));
  // The global counter ends on the last number given out: 1 for the partner and 2 for the child.
  EXPECT_EQ(ErfgenaamNummer, 2);
}

TEST_F(DocumentTest, Question4ShareOfTheEstate) {
  // (numerator, denominator) -> the shaded text at 67.
  const struct {
    // The numerator is held between 0 and the denominator: 5/3 becomes 3/3 and -2/4 becomes 0/4. A
    // numerator of 0 is shown over 1, so 0/5 and 0/0 both become 0 / 1.
    int teller, noemer;
    const char* tekst;
  } gevallen[] = {
      {0, 5, "  0 / 1"}, {1, 3, "  1 / 3"}, {5, 3, "  3 / 3"}, {-2, 4, "  0 / 4"}, {0, 0, "  0 / 1"},
  };
  for (const auto& g : gevallen) {
    Print([&] { PrintErfdeel(g.teller, g.noemer, 0, 0, "n", false); });
    const TOpgenomenRegel* r = Regel("Erfdeel van deze erfgenaam/verkrijger");
    ASSERT_NE(r, nullptr);
    const TOpgenomenVeld& v = r->Velden.back();
    // The fraction takes the first 7 characters, including the leading spaces: "  1 / 3". What
    // follows in the shaded field may be nothing but padding, which the next check makes sure of.
    EXPECT_EQ(v.Tekst.substr(0, 7), g.tekst) << g.teller << "/" << g.noemer;
    EXPECT_EQ(v.Tekst.find_first_not_of(' ', 7), std::string::npos) << v.Tekst;
    EXPECT_EQ(v.Begin, 67);
    EXPECT_TRUE(v.Gemarkeerd);
  }
}

TEST_F(DocumentTest, Question4UsufructLines) {
  // Kind 1 with 45000 gives the usufruct question and its value. The "j" and the true at the end
  // answer the two questions about the legitimate portion and the whole estate.
  Print([] { PrintErfdeel(1, 2, 1, 45000, "j", true); });
  EXPECT_EQ(Kolom("Is er sprake van vruchtgebruik?", "Ja"), 67);
  EXPECT_EQ(Eind("Waarde vruchtgebruik", "45.000"), 77);
  EXPECT_EQ(Kolom("Doet erfgenaam beroep op haar/zijn legitieme?", "Ja"), 67);
  EXPECT_EQ(Kolom("Krijgt deze erfgenaam het hele vermogen?", "Ja"), 67);
  // Another kind with a negative value: the value and the italic note.
  Print([] { PrintErfdeel(1, 2, 0, -3000, "n", false); });
  EXPECT_FALSE(Bevat("Is er sprake van vruchtgebruik?"));
  EXPECT_TRUE(Bevat("Verkrijgingswaarde i.v.m. vruchtgebruik"));
  EXPECT_TRUE(Bevat("Bij verzending gesaldeerd met verkrijging uit breukdeel."));
}

TEST_F(DocumentTest, Question4SecondListRecordNeedsTheMarkAndAmounts) {
  // (mark at 9680 of the first-list record, amount at 4174 of the second) -> printed.
  const struct {
    // Both values must be non-zero: mark 1 with amount 0 prints nothing, and neither does amount
    // 1000 with mark 0. Mark 2 works like mark 1.
    int merk, bedrag;
    bool gedrukt;
  } gevallen[] = {{0, 1000, false}, {1, 1000, true}, {1, 0, false}, {2, 500, true}};
  for (const auto& g : gevallen) {
    KleineAangifte();
    // Without the partner as acquirer the first list starts at number 1. Z. Zwart then takes 2 and
    // pushes M. de Vries to 3; when Z. Zwart is left out, M. de Vries is 2 and there is no 3.
    PartnerVerkrijgerVlag = false;
    Verkrijger(1, 1, "Z. Zwart", "555444333", "01011981");
    rd().Verkrijger(0, 1).set(I32{9680}, g.merk);
    rd().Verkrijger(1, 1).set(I32{4174}, g.bedrag);
    Print(PrintVraag4);
    // Its own block comes right after its first-list partner, before acquirer 2.
    EXPECT_EQ(Bevat("Gegevens erfgenaam / verkrijger 3"), g.gedrukt) << g.merk << " " << g.bedrag;
    const TOpgenomenRegel* kop = Regel("Gegevens erfgenaam / verkrijger 2");
    ASSERT_NE(kop, nullptr);
    EXPECT_EQ(RegelTekst("a Naam").find("Z. Zwart") != std::string::npos, false);
    const auto regels = Regels();
    // The bound is written as i + 1 < size() because regels[i + 1] is read below. Subtracting 1
    // from size() instead would wrap around for an empty list, as the type is unsigned.
    for (std::size_t i = 0; i + 1 < regels.size(); ++i)
      if (regels[i].find("Gegevens erfgenaam / verkrijger 2") != std::string::npos) {
        // The heading with number 2 is there in all cases, so the line under it tells whose block
        // it is.
        EXPECT_EQ(regels[i + 1].find("Z. Zwart") != std::string::npos, g.gedrukt);
      }
  }
}

TEST_F(DocumentTest, Question4PartnerQuestionNamesTheOtherList) {
  KleineAangifte();
  PartnerVerkrijgerVlag = false;
  // Position 1 in the second list is the partner of position 1 in the first. The initials are set
  // separately at 125, and together with the surname field "Z. Zwart" they give "Z. Z. Zwart".
  Verkrijger(1, 1, "Z. Zwart", "555444333", "01011981").set(ShortStr<10>{125}, "Z.");
  Print([] { PrintErfgenaam(0, 1); });
  EXPECT_EQ(Kolom("Heeft deze verkrijger een partner die ook verkrijger is?", "Ja"), 67);
  // The name joined from initials, prefix and surname.
  EXPECT_EQ(Kolom("Z. Z. Zwart", "Z. Z. Zwart"), 38);
  // One citizen service number belongs to the acquirer and one to the partner named in the same
  // block.
  EXPECT_EQ(Aantal("Burgerservicenummer"), 2);
  // Acquirer 2 has no counterpart in the second list, so the same question is answered with "Nee".
  Print([] { PrintErfgenaam(0, 2); });
  EXPECT_EQ(Kolom("Heeft deze verkrijger een partner die ook verkrijger is?", "Nee"), 67);
}

TEST_F(DocumentTest, Question4PageOptionPutsEveryBlockOnItsOwnPage) {
  KleineAangifte();
  // Entry 35 is the option for a page per block. The small return has three blocks, the partner
  // and two children, so three pages are expected with "j" and one with "n".
  Keuze(35, "j");
  Print(PrintVraag4);
  ASSERT_EQ(opname.Paginas.size(), 3u);
  for (int p = 1; p <= 3; ++p) {
    const std::string tekst = opname.PaginaTekst(p);
    EXPECT_NE(tekst.find("Gegevens erfgenaam / verkrijger " + std::to_string(p)), std::string::npos) << p;
    // Heading p + 1 on page p would mean that the break came too late. On page 3 this also shows
    // that there is no fourth block.
    EXPECT_EQ(tekst.find("Gegevens erfgenaam / verkrijger " + std::to_string(p + 1)), std::string::npos) << p;
  }
  Keuze(35, "n");
  Print(PrintVraag4);
  EXPECT_EQ(opname.Paginas.size(), 1u);
}

TEST_F(DocumentTest, Question4PartnerBlockShortBelowTheExemption) {
  // (balance at tellers 600, entry 71) -> the block goes on after the identity lines.
  const struct {
    // The block is cut short for "j" with a balance up to 2244; 2245 is the first amount at which
    // it goes on. With "n" the balance does not matter, so 1000 still prints the full block.
    int saldo;
    const char* keuze;
    bool verder;
  } gevallen[] = {{2244, "j", false}, {0, "j", false}, {2245, "j", true}, {1000, "n", true}};
  for (const auto& g : gevallen) {
    KleineAangifte();
    Teller(600, g.saldo);
    Tekst(71, g.keuze);
    // The partner block is printed here without the rest of question 4. The counter has to be 0
    // for its heading to get number 1, whatever an earlier print left behind.
    ErfgenaamNummer = 0;
    Print(PrintErfgenaamLangstlevende);
    EXPECT_TRUE(Bevat("Gegevens erfgenaam / verkrijger 1"));
    EXPECT_TRUE(Bevat("Geslacht"));
    EXPECT_EQ(Bevat("Relatie met de overledene"), g.verder) << g.saldo << g.keuze;
    EXPECT_EQ(Bevat("Erfdeel van deze erfgenaam/verkrijger"), g.verder) << g.saldo << g.keuze;
  }
}

TEST_F(DocumentTest, Question4PartnerRelation) {
  // (married, entry 12, entry 26) -> relation text and the extra lines.
  const struct {
    // A partner who is married gets the first text whatever the other entries say. Otherwise entry
    // 12 is "3" and entry 26 picks the text: "1" with a deed, "2" without, "3" for the carer.
    bool gehuwd;
    const char* soort;
    const char* akte;
    const char* tekst;
    const char* extra;
  } gevallen[] = {
      {true, "", "", "Echtgenoot / geregistreerd partner", nullptr},
      {false, "3", "1", "Samenwoner met notari\xEBle akte", "Datum notari\xEBle akte"},
      {false, "3", "3", "?? Samenwonende mantelzorger ??",
       "zorgverplichting tussen de mantelzorger en de zorgvrager?"},
      {false, "3", "2", "Samenwoner zonder notari\xEBle akte", nullptr},
  };
  for (const auto& g : gevallen) {
    KleineAangifte();
    PartnerVlag = g.gehuwd;
    Tekst(12, g.soort);
    Keuze(26, g.akte);
    // The date is filled in for all cases, yet its line may appear just for "1". The deed entry
    // decides, not whether a date is present.
    Tekst(9, "01022010");
    Print(PrintErfgenaamLangstlevende);
    // \xEB is the e with diaeresis in Latin-1. A hex escape takes in all hex digits that follow
    // it; it ends here because "l" is not one, whereas a letter from a to f would become part of
    // it.
    EXPECT_EQ(Kolom("De relatie met de overledene", g.tekst), 38) << g.tekst;
    EXPECT_TRUE(Gemarkeerd("De relatie met de overledene", g.tekst));
    EXPECT_EQ(Bevat("Datum notari\xEBle akte"), std::string(g.akte) == "1");
    EXPECT_EQ(Bevat("mantelzorger en de zorgvrager"), std::string(g.akte) == "3");
    // g.extra is a null pointer for two of the cases, so it is tested before it is used as a
    // label. The two extra lines also differ in place: the answer stands at 67, the date at 38.
    if (g.extra && std::string(g.akte) == "3") { EXPECT_EQ(Kolom(g.extra, "Ja"), 67); }
    if (g.extra && std::string(g.akte) == "1") { EXPECT_EQ(Kolom(g.extra, "01-02-2010"), 38); }
  }
}

TEST_F(DocumentTest, Question4PartnerLegacyMarks) {
  KleineAangifte();
  // Fills legacy i: description at 0, amount at 41, free of tax at 61 and the refusal letter at
  // 65. The view returned by entry() writes straight into the return.
  auto legaat = [](int i, const char* tekst, int bedrag, const char* vrij, const char* weigering) {
    auto l = rd().LegatenNalatenschapTabel.entry(i);
    l.set(ShortStr<40>{0}, tekst);
    l.set(I32{41}, bedrag);
    l.set(Answer{61}, vrij);
    l.set(Answer{65}, weigering);
  };
  legaat(1, "Auto", 5000, "j", "");
  legaat(2, "Schilderij", 2000, "n", "x");
  legaat(3, "Horloge", 0, "j", "");  // no amount: not printed
  // The totals are stored by hand and must agree with the entries above: 7000 is 5000 for the car
  // plus 2000 for the painting.
  Teller(876, 7000);
  Teller(448, 5000);
  Teller(452, 2000);
  Teller(404, 2000);
  Print(PrintLegatenLangstlevende);
  const TOpgenomenRegel* auto_ = Regel("Auto");
  ASSERT_NE(auto_, nullptr);
  // The mark follows directly after the description. Looking for the blanks around it keeps a star
  // or an X elsewhere in the text from counting.
  EXPECT_NE(auto_->Tekst().find("Auto * "), std::string::npos);
  EXPECT_EQ(auto_->Tekst().find(" X "), std::string::npos);
  EXPECT_EQ(Eind("Auto", "5.000"), 65);
  const TOpgenomenRegel* schilderij = Regel("Schilderij");
  ASSERT_NE(schilderij, nullptr);
  EXPECT_NE(schilderij->Tekst().find(" X "), std::string::npos);
  EXPECT_EQ(schilderij->Tekst().find(" * "), std::string::npos);
  EXPECT_FALSE(Bevat("Horloge"));
  EXPECT_EQ(Eind("Totaalbedrag legaten vrij van recht *", "5.000"), 77);
  // The refused total ends in the column of the single amounts at 65, while the total free of tax
  // ends at 77.
  EXPECT_EQ(Eind("Totaalbedrag geweigerde legaten X", "2.000"), 65);

  // The refusal letter of the return decides, not a fixed "x".
  rd().WeigeringsLetter = "y";
  Print(PrintLegatenLangstlevende);
  EXPECT_EQ(Regel("Schilderij")->Tekst().find(" X "), std::string::npos);
  EXPECT_EQ(LegaatGeweigerdMerk("y"), " X ");
  EXPECT_EQ(LegaatGeweigerdMerk("x"), "");
  EXPECT_EQ(LegaatVrijMerk("j"), " * ");
  EXPECT_EQ(LegaatVrijMerk("n"), "");
}

TEST_F(DocumentTest, Question4PartnerWithoutLegaciesIsSentOn) {
  KleineAangifte();
  Print(PrintLegatenLangstlevende);
  EXPECT_EQ(Kolom("gekregen van de overledene?", "Nee"), 67);
  EXPECT_EQ(Kolom("Ga naar 4g/4h", "Ga naar 4g/4h"), 65);  // fitted: ends at the line width
  EXPECT_FALSE(Bevat("Totaalbedrag"));
}

TEST_F(DocumentTest, Question4AcquirerLegaciesAndContributions) {
  KleineAangifte();
  auto v = rd().Verkrijger(0, 1);
  // Legacy 1 charged to the estate, legacy 1 charged to another acquirer.
  v.set(ShortStr<40>{566}, "Boot");
  // Legacies charged to the estate use the same layout as LegatenNalatenschapTabel: amount at +41,
  // free of tax at +61. Those charged to another acquirer start at 1586 and have their own
  // offsets.
  v.set(I32{566 + 41}, 8000);
  v.set(Answer{566 + 61}, "j");
  v.set(ShortStr<40>{1586}, "Piano");
  v.set(ShortStr<10>{1586 + 82}, "444555666");
  v.set(I32{1586 + 93}, 3000);
  v.set(Answer{1586 + 111}, "x");
  // Totals that go with the entries above: 8000 for the boat, free of tax, and 3000 for the piano,
  // which is not.
  v.set(I32{4106}, 8000);
  v.set(I32{4114}, 8000);
  v.set(I32{4070}, 3000);
  // A contribution.
  v.set(ShortStr<40>{2716}, "Schenking 2019");
  v.set(I32{2716 + 49}, 4000);
  v.set(I32{5896}, 4000);
  Print([] { PrintErfgenaam(0, 1); });
  EXPECT_EQ(Kolom("gekregen van de overledene?", "Ja"), 67);
  EXPECT_EQ(Kolom("Omschrijving", "Boot"), 38);
  EXPECT_TRUE(Bevat("Piano"));
  EXPECT_EQ(Aantal("Tlv andere verkrijger?"), 2);
  // Just the first three digits are looked for, so the check does not depend on how the number is
  // grouped.
  EXPECT_EQ(Kolom("BSN andere verkrijger", "444"), 38);
  EXPECT_EQ(Aantal("Aanvaard?"), 2);
  EXPECT_EQ(Eind("Totaalbedrag legaten vrij van recht", "8.000"), 77);
  EXPECT_EQ(Eind("Totaalbedrag legaten niet vrij van recht", "3.000"), 77);
  EXPECT_TRUE(Bevat("Inbreng schenkingen / legaten in de nalatenschap"));
  EXPECT_EQ(Eind("Waarde inbreng", "4.000"), 77);
  // The refused legacy: not accepted; the other one accepted.
  const auto regels = Regels();
  // The label occurs once per legacy, so the lines are collected in print order: [0] is the boat,
  // [1] the piano.
  std::vector<std::string> aanvaard;
  for (const auto& r : regels)
    if (r.find("Aanvaard?") != std::string::npos) aanvaard.push_back(r);
  // The count is asserted because the next two lines index the vector; with fewer lines they would
  // read past its end.
  ASSERT_EQ(aanvaard.size(), 2u);
  EXPECT_NE(aanvaard[0].find("Ja"), std::string::npos);
  EXPECT_NE(aanvaard[1].find("Nee"), std::string::npos);
}

TEST_F(DocumentTest, Question4WholeEstateByTheListPosition) {
  // (will, distribution, position 1256, partner acquires) -> acquirer 2 gets all.
  const struct {
    const char* testament;
    const char* verdeling;
    // The position counts the partner when the partner acquires. Acquirer 2 is then number 1 + 2 =
    // 3, and without the partner number 2. Position 2 with an acquiring partner therefore means
    // acquirer 1, and acquirer 2 gets "Nee".
    int positie;
    bool partner;
    bool alles;
  } gevallen[] = {{"j", "a", 3, true, true},  {"j", "a", 2, false, true}, {"j", "a", 2, true, false},
                  {"j", "j", 3, true, false}, {"n", "a", 3, true, false}};
  for (const auto& g : gevallen) {
    KleineAangifte();
    PartnerVerkrijgerVlag = g.partner;
    // Both the will "j" and the distribution "a" are needed. The last two cases have the right
    // position but miss one of them.
    Keuze(9, g.testament);
    Keuze(20, g.verdeling);
    Teller(1256, g.positie);
    Print([] { PrintErfgenaam(0, 2); });
    EXPECT_EQ(Kolom("Krijgt deze erfgenaam het hele vermogen?", g.alles ? "Ja" : "Nee"), 67)
        << g.testament << g.verdeling << g.positie << g.partner;
  }
}
