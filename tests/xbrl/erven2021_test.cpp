// The 2021 return writer: the realistic return as a whole instance, and the
// sections' rules case by case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "erven2021_fixture.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "source_paths.h"
#include "tempdir.h"

using namespace returndata;
using namespace erven2021fixture;

namespace {

// Opened in binary so the golden comparison sees the bytes as stored, without newline translation.
// A file that can't be opened gives an empty string, not an exception, so a missing golden shows
// up as a mismatch.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes the text to a file because xmllint is run on a path; the local TempDir stays alive until
// the command has returned. Success is exit status 0, so a machine without xmllint also gives
// false. No schema is passed: this checks XML syntax, not the taxonomy's rules.
bool wellFormed(const std::string& text) {
  TempDir dir;
  const std::string file = dir.file("instance.xbrl");
  platform::writeFileAtomic(file, text);
  const std::string command = "xmllint --noout '" + file + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// The search resumes one character after the last hit's start, so overlapping hits count too: "aa"
// occurs twice in "aaa". The tests pass whole tags or delimited values, which can't overlap.
std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Each test starts from the realistic return with the clock and version
// pinned; it changes what its case needs.
class Erven2021 : public ::testing::Test {
 protected:
  void SetUp() override {
    PinKlokEnVersie();
    rd = RealistischeAangifte();
  }
  // The pinned clock is released through a static call and the calculation results are not held in
  // rd, so destroying the fixture would not undo them. Both must be reset here, or one test's
  // state would carry into the next.
  void TearDown() override {
    StrTypes::LosVasteKlok();
    WisRekenresultaten();
  }
  // Builds from the current contents of rd at every call, so a test can change a field and ask for
  // a new instance. EXPECT is used because ASSERT can't stand in a function that returns a value;
  // after a failed build the test therefore goes on with whatever text there is.
  std::string Instance() {
    auto built = BouwInstantie(*rd);
    EXPECT_TRUE(built.ok);
    return built.tekst();
  }
  // Owned by the fixture and replaced by some tests. The record views the tests take write through
  // to the return they came from, so take them again after assigning a new return here.
  std::unique_ptr<ReturnData> rd;
};

}  // namespace

TEST_F(Erven2021, RealisticReturnMatchesReviewedGolden) {
  const auto built = BouwInstantie(*rd);
  ASSERT_TRUE(built.ok);
  // The message after << is evaluated only when the expectation fails, so front() is never called
  // on an empty list. The same form is used for the maximal return.
  EXPECT_TRUE(built.meldingen.empty()) << built.meldingen.front().Text;
  const std::string text = built.tekst();
  const std::string path = std::string(BOEDIX_TEST_DATA_DIR) + "/erven2021_realistic.xbrl";
  // With this variable set the golden is overwritten first and then compared with itself, so the
  // comparison below proves nothing in that run. Read the difference in the data file before
  // keeping it.
  if (std::getenv("XBRL_WRITE_GOLDEN")) platform::writeFileAtomic(path, text);
  EXPECT_EQ(text, readFile(path));
  EXPECT_TRUE(wellFormed(text));
}

namespace {

// The element occurs (as an item with attributes or as a tuple).
bool Has(const std::string& text, const std::string& element) {
  // The colon before the name and the space or > after it force a match on the whole local name,
  // whatever the namespace prefix: a search for "X" finds neither "AX" nor "XB". A bare find would
  // confuse the many element names that begin or end alike.
  return text.find(":" + element + " ") != std::string::npos || text.find(":" + element + ">") != std::string::npos;
}
// The number of items of that element.
std::size_t Items(const std::string& text, const std::string& element) { return countOf(text, ":" + element + " "); }
// The value of the first item of the element, "<absent>" without one.
std::string Val(const std::string& text, const std::string& element) {
  // The space after the name selects an opening tag with attributes; a closing tag has > there and
  // is passed over. The value runs from the tag's > to the next <, so <p:X contextRef="c">12</p:X>
  // gives "12". Entities are not decoded.
  const auto p = text.find(":" + element + " ");
  if (p == std::string::npos) return "<absent>";
  const auto start = text.find('>', p) + 1;
  return text.substr(start, text.find('<', start) - start);
}
// All values of the element, in the instance's order.
std::vector<std::string> Vals(const std::string& text, const std::string& element) {
  // Document order matters to the callers: for the declarations, place 0 is the partner and place
  // 1 the son when the partner acquires. An absent element gives an empty list, on which at()
  // throws and fails the test.
  std::vector<std::string> out;
  for (auto p = text.find(":" + element + " "); p != std::string::npos; p = text.find(":" + element + " ", p + 1)) {
    const auto start = text.find('>', p) + 1;
    out.push_back(text.substr(start, text.find('<', start) - start));
  }
  return out;
}

}  // namespace

TEST_F(Erven2021, WithoutPartnerNoPartnerTupleNoCommunityTotalsAndIndicationFalse) {
  // These three flags live outside rd, while Partnersituatie is a text inside it. The case sets
  // all four so that they describe the same situation; replacing rd alone would not bring the
  // flags back.
  PartnerGehuwdOfGeregistreerd = false;
  PartnerIsVerkrijger = false;
  GemeenschapVanGoederen = false;
  rd->AangifteTeksten.set(Tekst::Partnersituatie, "4");
  const std::string t = Instance();
  // The indication must still be written, with the value "false", while the elements checked below
  // must be missing altogether. Val tells the two apart, since an absent element would give
  // "<absent>".
  EXPECT_EQ(Val(t, "DeceasedMarriedRegisteredPartnershipDayOfDeathIndication"), "false");
  EXPECT_FALSE(Has(t, "DeceasedMarriedClausePartnershipClauseIndication"));
  EXPECT_FALSE(Has(t, "AssetsCommonValueTotal"));
  EXPECT_FALSE(Has(t, "CommonDebtsValueTotal"));
  EXPECT_FALSE(Has(t, "CashDeceasedPartnerCommonShare"));
  EXPECT_FALSE(Has(t, "SettlementChargeFinalIndication"));
  // Only the three acquirers' declarations: none carries the partner's number.
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationIdenficationNumber"),
            (std::vector<std::string>{"500000001", "700000008", "812345678"}));
  // Without the flag only movable property and bank balances keep a community share.
  EXPECT_TRUE(Has(t, "MovablePropertyDeceasedPartnerCommonShare"));
  EXPECT_TRUE(Has(t, "BankBalancesDeceasedPartnerCommonShare"));
  for (const char* e : {"InheritanceStockAccountsDeceasedPartnerCommonShare", "ReceivablesDeceasedPartnerCommonShare",
                        "InheritanceDebtsOtherDeceasedPartnerCommonShare"})
    EXPECT_FALSE(Has(t, e)) << e;
}

TEST_F(Erven2021, AcquirersInterleavedByIndexThenList) {
  // A fourth acquirer at index 2 of list 1: index 1 list 0, 1/1, 2/0, 2/1.
  ZetPersoon(rd->Verkrijger(1, 2).sub(TVerkrijgerRec::Persoon), "T.", "", "100000009", "05051990", "Kok");
  // And one without a return now: it goes before every declaration.
  ZetPersoon(rd->Verkrijger(0, 3).sub(TVerkrijgerRec::Persoon), "R.", "", "200000007", "06061991", "Smit");
  // Overslaan "j" moves the acquirer from the declarations to the separate group: 200000007 is
  // missing from the first list below and is the sole number in the second.
  rd->Verkrijger(0, 3).set(TVerkrijgerRec::Overslaan, "j");
  const std::string t = Instance();
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationIdenficationNumber"),
            (std::vector<std::string>{"123456782", "500000001", "700000008", "812345678", "100000009"}));
  EXPECT_EQ(Vals(t, "TransfereeNoTaxDeclarationMadeForIdentificationNumber"), (std::vector<std::string>{"200000007"}));
  // Compares positions in the text. The two lists above have already shown that both groups are
  // present, so neither find can return npos here and make the comparison meaningless.
  EXPECT_LT(t.find("TransfereeNoTaxDeclarationMadeForSpecification"), t.find("TransfereeTaxDeclarationSpecification"));
}

// Tests one below, at and one above the required length. A number of the wrong length is left out
// without failing the build, since Instance() still expects ok. Each case uses another digit, so a
// value kept from an earlier pass would be noticed.
TEST_F(Erven2021, CentralRegisterNumberOnlyWithNineteenCharacters) {
  struct Case {
    std::string nummer;
    bool geschreven;
  } cases[] = {{std::string(18, '1'), false}, {std::string(19, '2'), true}, {std::string(20, '3'), false}};
  for (const auto& c : cases) {
    rd->AangifteTeksten.set(Tekst::CDRnummer, c.nummer);
    const std::string t = Instance();
    EXPECT_EQ(Has(t, "CentralDigitalRepertoryNumber"), c.geschreven) << c.nummer.size();
    if (c.geschreven) { EXPECT_EQ(Val(t, "CentralDigitalRepertoryNumber"), c.nummer); }
  }
}

// The rows stand in the order in which acquirers are walked, index before list: 0/1, 1/1, 0/2.
// They differ in percentage, and the first also in type and letter, so the checks show that the
// values come from the first acquirer: 7.5 becomes "007.5000", with three digits before the point
// and four after.
TEST_F(Erven2021, ExcessInterestWritesOnlyTheFirstOfThree) {
  struct {
    int g, i;
    std::int32_t waarde;
    long double perc;
    const char* soort;
    const char* variabel;
  } acquirers[] = {{0, 1, 1000, 7.5L, "s", "j"}, {1, 1, 2000, 8.0L, "e", "n"}, {0, 2, 3000, 9.0L, "e", "n"}};
  for (const auto& a : acquirers) {
    RecordView v = rd->Verkrijger(a.g, a.i);
    v.set(TVerkrijgerRec::kgWaardeBovenRente, a.waarde);
    v.set(TVerkrijgerRec::kgRentepercBovenRente, a.perc);
    v.set(TVerkrijgerRec::kgEnkelSamenBovenRente, a.soort);
    v.set(TVerkrijgerRec::ErgVariabelBovenRente, a.variabel);
  }
  const std::string t = Instance();
  EXPECT_EQ(Items(t, "ExcessiveInterestInterestPercentage"), 1u);
  EXPECT_EQ(Val(t, "ExcessiveInterestInterestPercentage"), "007.5000");
  EXPECT_EQ(Val(t, "ExcessiveInterestInterestType"), "SR");
  // The variable-interest letter "j" means variable interest.
  EXPECT_EQ(Val(t, "ExcessiveInterestVariableInterestIndication"), "true");
  // Changes just the letter and builds again, so the switch from "true" to "false" can have no
  // other cause.
  rd->Verkrijger(0, 1).set(TVerkrijgerRec::ErgVariabelBovenRente, "n");
  EXPECT_EQ(Val(Instance(), "ExcessiveInterestVariableInterestIndication"), "false");
}

TEST_F(Erven2021, CohabitantCodeByCohabitationKind) {
  PartnerGehuwdOfGeregistreerd = false;
  PartnerIsVerkrijger = true;
  rd->AangifteTeksten.set(Tekst::Partnersituatie, "3");
  rd->AangifteTeksten.set(Tekst::DatumAkte, "01012015");
  struct Case {
    const char* soort;
    const char* code;
    bool maanden, jaren;
  } cases[] = {{"1", "065H", true, false}, {"2", "065", false, true}};
  // Kind 1 gives code 065H with the months indication and the agreement date; kind 2 gives 065
  // with the years indication. DatumAkte is filled in both passes, so its absence for kind 2 is
  // the writer's choice and not a missing input. front() is the partner, whose declaration comes
  // first.
  for (const auto& c : cases) {
    rd->AangifteKeuzes.set(Keuze::Samenwoon, c.soort);
    const std::string t = Instance();
    EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationDeceasedRelationCode").front(), c.code);
    EXPECT_EQ(Has(t, "TransfereeTaxDeclarationRegistrationSameAdressInMonthsIndication"), c.maanden);
    EXPECT_EQ(Has(t, "TransfereeTaxDeclarationCohabitationAgreementDate"), c.maanden);
    EXPECT_EQ(Has(t, "TransfereeTaxDeclarationRegistrationSameAdressInYearsIndication"), c.jaren);
    EXPECT_FALSE(Has(t, "TransfereeTaxDeclarationMarriedOrPartnershipClauseDate"));
  }
}

// The numerator is held between 0 and the denominator: 5/3 becomes 3/3 and -2/5 becomes 0/5. A
// stored numerator of 0 or a denominator of 0 gives the neutral 0/1, so 0/7 loses its 7 and 3/0
// never sends a zero denominator. 2/9 passes unchanged.
TEST_F(Erven2021, HeirFractionOfAnAcquirer) {
  struct Case {
    std::int32_t teller, noemer;
    const char* uitTeller;
    const char* uitNoemer;
  } cases[] = {{0, 0, "0", "1"}, {5, 3, "3", "3"}, {-2, 5, "0", "5"}, {0, 7, "0", "1"}, {3, 0, "0", "1"}, {2, 9, "2", "9"}};
  for (const auto& c : cases) {
    RecordView zoon = rd->Verkrijger(0, 1);
    zoon.set(TVerkrijgerRec::ErfdeelTeller, c.teller);
    zoon.set(TVerkrijgerRec::ErfdeelNoemer, c.noemer);
    const std::string t = Instance();
    // at(1) is the son; at(0) belongs to the partner, who is written first and whose fraction this
    // test leaves alone.
    EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationInheritancePercentageHeirNumerator").at(1), c.uitTeller)
        << c.teller << "/" << c.noemer;
    EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationInheritancePercentageHeirDenominator").at(1), c.uitNoemer)
        << c.teller << "/" << c.noemer;
  }
}

TEST_F(Erven2021, NegativeUsufructOfAcquirerAndPartner) {
  RecordView zoon = rd->Verkrijger(0, 1);
  zoon.set(TVerkrijgerRec::ClWaardeVruchtVerzend, -500);
  zoon.set(TVerkrijgerRec::clWaardeTotVerk2, 1000);
  zoon.set(TVerkrijgerRec::VruchtgebruikAftrekVlag, 1);
  rd->AangifteTellers.set(Teller::WaardeVruchtVerzend, -300);  // +516
  rd->AangifteTellers.set(Teller::RekenWaarde, 700);           // +472
  rd->AangifteTellers.set(TellerIndex{120}, 1);                // +480: usufruct
  std::string t = Instance();
  // The share netted with the negative value, in place of the fraction.
  // Partner first: 700 + -300 = 400, numerator 0, its stored flag kept.
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationUsufructValue").at(0), "400");
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationUsufructIndication").at(0), "true");
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationInheritancePercentageHeirNumerator").at(0), "0");
  // The son: 1000 + -500 = 500, numerator 0, indication false.
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationUsufructValue").at(1), "500");
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationUsufructIndication").at(1), "false");
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationInheritancePercentageHeirNumerator").at(1), "0");

  // A deduction above the share sends nothing: the value 0 is left out and
  // the numerator 0 kept; never a negative amount.
  zoon.set(TVerkrijgerRec::ClWaardeVruchtVerzend, -1200);
  // 700 + -701 = -1, the smallest step below zero, while the son goes to 1000 + -1200 = -200. Both
  // amounts have to disappear; the numerators keep their places, so at(0) and at(1) still mean
  // partner and son.
  rd->AangifteTellers.set(Teller::WaardeVruchtVerzend, -701);
  t = Instance();
  EXPECT_TRUE(Vals(t, "TransfereeTaxDeclarationUsufructValue").empty()) << t;
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationInheritancePercentageHeirNumerator").at(0), "0");
  EXPECT_EQ(Vals(t, "TransfereeTaxDeclarationInheritancePercentageHeirNumerator").at(1), "0");
}

TEST_F(Erven2021, RealEstateKinds) {
  // Entry 1 is the partly let dwelling; entry 2 an unlet dwelling; entry 3 a
  // holiday home; entry 4 has value 0.
  RecordView woning = rd->OnroerendeZaakTabel.entry(2);
  woning.set(TOnroerendeZaakRec::ErgTypeOnroer, "1");
  woning.set(TOnroerendeZaakRec::ErgVerhuurd, "n");
  woning.set(TOnroerendeZaakRec::WozWaarde, 200000);
  // Filled on purpose although the dwelling is not let: the check on square metres expects just
  // the 45 of entry 1, so this 30 must not come through.
  woning.set(TOnroerendeZaakRec::KgVierkantMeters, 30);
  RecordView vakantie = rd->OnroerendeZaakTabel.entry(3);
  vakantie.set(TOnroerendeZaakRec::ErgTypeOnroer, "2");
  vakantie.set(TOnroerendeZaakRec::ErgVerhuurd, "g");
  vakantie.set(TOnroerendeZaakRec::WozWaarde, 150000);
  // A rent on a holiday home is likewise not to be sent. The expected rents are 9600 and 0, both
  // from dwellings, without this 5000.
  vakantie.set(TOnroerendeZaakRec::KgHuurbedragOnroer, 5000);
  RecordView nul = rd->OnroerendeZaakTabel.entry(4);
  nul.set(TOnroerendeZaakRec::ErgTypeOnroer, "1");
  // The odd amount serves as a marker. The entry gets no WozWaarde, so it must be skipped whole,
  // and the last line of the test searches for 777 anywhere in the instance.
  nul.set(TOnroerendeZaakRec::KgHuurbedragOnroer, 777);
  const std::string t = Instance();
  // Own dwelling, entry 1, 2 and 3: four tuples.
  EXPECT_EQ(Vals(t, "ImmovablePropertyImmovablePropertyLawValue"),
            (std::vector<std::string>{"350000", "300000", "200000", "150000"}));
  EXPECT_EQ(Vals(t, "ImmovablePropertyHolidayHomeHiredOutTemporarilyIndication"),
            (std::vector<std::string>{"false", "false", "false", "true"}));
  EXPECT_EQ(Vals(t, "ImmovablePropertyHouseIndication"), (std::vector<std::string>{"true", "true", "true", "true"}));
  // Rent and market rent for the two dwellings only (the unlet one with rent 0).
  EXPECT_EQ(Vals(t, "ImmovablePropertyRentAmount"), (std::vector<std::string>{"9600", "0"}));
  EXPECT_EQ(Items(t, "ImmovablePropertyRentGroundLeaseMarketCompliantIndication"), 2u);
  // Rental indication and square metres for the partly let dwelling only.
  EXPECT_EQ(Items(t, "ImmovablePropertyHiredOutEntirelyIndication"), 1u);
  EXPECT_EQ(Vals(t, "ImmovablePropertySquareMetersHiredOut"), (std::vector<std::string>{"45"}));
  EXPECT_EQ(t.find(">777<"), std::string::npos);
}

TEST_F(Erven2021, SceneryEstateRequestedWithApplicantsInOrder) {
  RecordView oz = rd->OnroerendeZaakTabel.entry(5);
  oz.set(TOnroerendeZaakRec::ErgTypeOnroer, "3");
  oz.set(TOnroerendeZaakRec::ErgLandgoederen, "2");
  oz.set(TOnroerendeZaakRec::KGDatumAanvraag, "01022021");
  // The number is stored, yet with ErgLandgoederen "2" the writer must send the request date and
  // leave the number out.
  oz.set(TOnroerendeZaakRec::KgBeschikkingsnummer, "NSW-1");
  oz.set(TOnroerendeZaakRec::KgNaamLandGoed, "De Hoge Veluwe");
  // An acquirer's share in an estate sits in a sub-record with the same number as the estate's
  // entry in the real estate table, here 5.
  auto deel = [&](int g, int i, std::int32_t teller, std::int32_t noemer) {
    RecordView d = rd->Verkrijger(g, i).sub(TVerkrijgerRec::Landgoederen, 5);
    d.set(TLandgoedDeelRec::Teller, teller);
    d.set(TLandgoedDeelRec::Noemer, noemer);
  };
  // The shares are stored out of order to show that the output follows the walk over the
  // acquirers: son 2/4, his wife 1/4, foundation 1/4. The acquirer with denominator 0 drops out,
  // which leaves three applicants.
  deel(0, 2, 1, 4);   // the foundation
  deel(1, 1, 1, 4);   // the son's wife
  deel(0, 1, 2, 4);   // the son
  deel(1, 2, 1, 0);   // no share: a denominator of 0
  const std::string t = Instance();
  EXPECT_EQ(Val(t, "EstateRankingRequestDate"), "2021-02-01");
  EXPECT_FALSE(Has(t, "SceneryLawNumber"));
  EXPECT_EQ(Val(t, "EstateRankedUnderSceneryLawIndication"), "false");
  EXPECT_EQ(Vals(t, "EstateSceneryLawApplicantShareNumerator"), (std::vector<std::string>{"2", "1", "1"}));
  // The institution name appears once, for the foundation, while the identification numbers below
  // appear for all three applicants.
  EXPECT_EQ(Vals(t, "EstateSceneryLawApplicantInstitutionName"), (std::vector<std::string>{"Stichting Hulp  Zorg"}));
  EXPECT_EQ(Vals(t, "EstateSceneryLawApplicantIdentificationNumber"),
            (std::vector<std::string>{"500000001", "700000008", "812345678"}));
}

TEST_F(Erven2021, LiquidationValuesOfEnterpriseAndHolding) {
  RecordView holding = rd->OndernemingTabel.entry(21);
  ZetOndBedrag(holding, 0, 100000);
  ZetOndBedrag(holding, 1, 50000);
  ZetOndBedrag(holding, 2, 100000);
  struct Case {
    std::int32_t liquidatie;
    bool ondernemingSchrijft;
  } cases[] = {{240000, false}, {200000, false}, {240001, true}};
  // The enterprise writes its liquidation value when that is above 240000: 240000 itself is left
  // out and 240001 is written. The holding has no such comparison: its 50000 is sent although its
  // going concern value is 100000.
  for (const auto& c : cases) {
    ZetOndBedrag(rd->OndernemingTabel.entry(6), 1, c.liquidatie);
    const std::string t = Instance();
    EXPECT_EQ(Has(t, "BusinessCapitalOtherBusinessLiquidationValue"), c.ondernemingSchrijft) << c.liquidatie;
    // The holding writes both values, whatever they are.
    EXPECT_EQ(Val(t, "SubstantialInterestBusinessSharesLiquidationValue"), "50000");
    EXPECT_EQ(Val(t, "SubstantialInterestBusinessSharesGoingConcernValue"), "100000");
  }
}

TEST_F(Erven2021, SeparatedPrivateAssetsOnlyWithTheirTwoAmounts) {
  struct Case {
    std::int32_t a50, a51;
    bool geschreven;
  } cases[] = {{0, 0, false}, {1, 0, true}, {0, 2, true}, {5, -5, false}, {-1, 0, false}};
  // The sum of amounts 50 and 51 decides, and it must be above 0: 1 + 0 and 0 + 2 are written, 5 +
  // -5 = 0 and -1 + 0 are not. The return already writes this indication once elsewhere, so the
  // count goes from 1 to 2.
  for (const auto& c : cases) {
    RecordView apv = rd->OndernemingTabel.entry(12);
    ZetOndBedrag(apv, 2, 40000);
    apv.set(TOndernemingRec::Naam, "Trust Alpha");
    ZetOndBedrag(apv, 50, c.a50);
    ZetOndBedrag(apv, 51, c.a51);
    const std::string t = Instance();
    EXPECT_EQ(Vals(t, "BusinessCapitalResultsFromTrustCapitalIndication").size(), c.geschreven ? 2u : 1u)
        << c.a50 << "+" << c.a51;
  }
}

TEST_F(Erven2021, NineInsurancesOfOneAcquirer) {
  RecordView dochter = rd->Verkrijger(1, 1);
  // Sub-records are numbered from 1. Amount and policy number follow k, so "P9" in last place
  // shows that all nine keep their order.
  for (int k = 1; k <= 9; ++k) {
    RecordView v = dochter.sub(TVerkrijgerRec::Uitkeringen, static_cast<std::size_t>(k));
    v.set(TVerzekeringRec::Uitkering, 1000 * k);
    v.set(TVerzekeringRec::Polisnummer, "P" + std::to_string(k));
  }
  const std::string t = Instance();
  // The partner's one insurance first, then the nine.
  EXPECT_EQ(Items(t, "LifeAccidentInsuranceBenefitInsuranceAmount"), 10u);
  EXPECT_EQ(Vals(t, "LifeAccidentInsuranceLifeInsurancePolicyNumber").back(), "P9");
  EXPECT_EQ(countOf(t, ">Visser<"), 11u);  // 9 insurances, the declaration, the gift
}

TEST_F(Erven2021, BenefitTerminationCodes) {
  struct Case {
    const char* uitbetaling;
    const char* eind;
    const char* eindLetter;
    const char* code;
    const char* element;
  } cases[] = {
      {"", "", "", "1", "RetirementBenefitsBenefitPerYearAmount"},
      {"v", "01012030", "n", "2", "RetirementBenefitsIncreaseInsuranceValueAmount"},
      {"a", "", "j", "3", "RetirementBenefitsRedemption"},
      {"", "01012030", "j", "4", "RetirementBenefitsBenefitPerYearAmount"},
  };
  // The stored amount stays the same, 12000, but moves to another element: "v" sends it as an
  // increase in value, "a" as a redemption, and an empty letter as a yearly benefit. The end date
  // is written whenever it is filled, whatever the code.
  for (const auto& c : cases) {
    RecordView p = rd->Verkrijger(0, 1).sub(TVerkrijgerRec::Pensioenen, 1);
    p.set(TVerkrijgerRec::Pensioen::AOfV, c.uitbetaling);
    p.set(TVerkrijgerRec::Pensioen::EindigtOp, c.eind);
    p.set(TVerkrijgerRec::Pensioen::J, c.eindLetter);
    const std::string t = Instance();
    EXPECT_EQ(Val(t, "RetirementBenefitsBenefitTermination"), c.code);
    EXPECT_EQ(Val(t, c.element), "12000") << c.code;
    EXPECT_EQ(Has(t, "RetirementBenefitsBenefitTerminationDate"), std::string(c.eind).size() == 8) << c.code;
  }
}

TEST_F(Erven2021, BusinessClausesNeverForEntries11To20AndOnlyForListZero) {
  OndernemingsbedingAanwezig = true;
  // The amount is 1000 times the entry number, so the result shows which entries came through:
  // 6000 and 25000. Entries 12 and 15 have the same name, amount and receiver set, and are left
  // out for their number alone.
  for (int n : {6, 12, 15, 25}) {
    RecordView ond = rd->OndernemingTabel.entry(n);
    ond.set(TOndernemingRec::Naam, "Bedrijf " + std::to_string(n));
    ZetOndBedrag(ond, 8, 1000 * n);
    rd->Verkrijger(0, 1).sub(TVerkrijgerRec::Overnames, static_cast<std::size_t>(n)).set(TOvernameRec::Overname, 1);
  }
  // Entry 30 with a receiver in list 1 only.
  ZetOndBedrag(rd->OndernemingTabel.entry(30), 8, 500);
  rd->Verkrijger(1, 1).sub(TVerkrijgerRec::Overnames, 30).set(TOvernameRec::Overname, 1);
  const std::string t = Instance();
  EXPECT_EQ(Vals(t, "BusinessClauseValue"), (std::vector<std::string>{"6000", "25000"}));
  EXPECT_EQ(Vals(t, "BusinessClauseReceiverIdentificationnumber"), (std::vector<std::string>{"500000001", "500000001"}));
}

TEST_F(Erven2021, BusinessSuccessionApplicants) {
  struct Case {
    const char* naam;
    std::function<void(ReturnData&)> zet;
    std::size_t verzoekers;
  } cases[] = {
      {"as in the return", [](ReturnData&) {}, 2},
      {"son transfers 0", [](ReturnData& r) {
         r.Verkrijger(0, 1).sub(TVerkrijgerRec::Bedrijfsopvolging, 6).set(TBedrijfsopvolgingRec::Totaal, 0);
       }, 1},
      {"partner asks nothing", [](ReturnData& r) {
         r.BedrijfsopvolgingPartner.entry(6).set(TBedrijfsopvolgingRec::VerzoektVrijstelling, "n");
       }, 1},
      {"[50] + [51] = 0", [](ReturnData& r) {
         ZetOndBedrag(r.OndernemingTabel.entry(6), 50, 0);
         ZetOndBedrag(r.OndernemingTabel.entry(6), 51, 0);
       }, 0},
  };
  // Every case starts from a new return, because the changes are made in the return itself and
  // would otherwise add up. Even with no applicants left, the facility's own tuple must still be
  // written.
  for (const auto& c : cases) {
    PinKlokEnVersie();
    rd = RealistischeAangifte();
    c.zet(*rd);
    const std::string t = Instance();
    EXPECT_TRUE(Has(t, "BusinessSuccessionFacilitiesSpecification")) << c.naam;
    EXPECT_EQ(countOf(t, "<bd-t-ext1:BusinessSuccessionFacilitiesApplicantSpecification>"), c.verzoekers) << c.naam;
  }
  // [21] >= 1: the liquidation part carries the value.
  ZetOndBedrag(rd->OndernemingTabel.entry(6), 50, 1);
  ZetOndBedrag(rd->OndernemingTabel.entry(6), 21, 1);
  std::string t = Instance();
  EXPECT_EQ(Vals(t, "BusinessSuccessionFacilitiesObjectiveBusinessLiquidationValueTransferredPart"),
            (std::vector<std::string>{"83333", "166667"}));
  EXPECT_FALSE(Has(t, "BusinessSuccessionFacilitiesObjectiveBusinessGoingConcernTransferredPartValue"));
  // The original acquisition value only for entries 1..5.
  ZetOndBedrag(rd->OndernemingTabel.entry(6), 16, 1234);
  EXPECT_FALSE(Has(Instance(), "BusinessSuccessionFacilitiesOriginalAcquisitionValue"));
  RecordView ab = rd->OndernemingTabel.entry(3);
  ZetOndBedrag(ab, 2, 5000);
  ZetOndBedrag(ab, 16, 4321);
  // Entry 3 needs an applicant before its facility can show the amount: here a total above 0
  // together with Conserverend "j". Entry 6 still holds its 1234, so the single 4321 also confirms
  // that it stays out.
  rd->Verkrijger(0, 1).sub(TVerkrijgerRec::Bedrijfsopvolging, 3).set(TBedrijfsopvolgingRec::Totaal, 10);
  rd->Verkrijger(0, 1).sub(TVerkrijgerRec::Bedrijfsopvolging, 3).set(TBedrijfsopvolgingRec::Conserverend, "j");
  EXPECT_EQ(Vals(Instance(), "BusinessSuccessionFacilitiesOriginalAcquisitionValue"), (std::vector<std::string>{"4321"}));
}

// The fraction is scaled to 100000 and rounded in two ways: the partner's to the nearest, the
// acquirer's downwards. For 2/3, 66666.67 becomes 66667 and 66666; for 0.123456, 12345.6 becomes
// 12346 and 12345. Using one rule for both would change amounts by one unit.
TEST_F(Erven2021, BorFractionRoundingOfPartnerAndAcquirer) {
  struct Case {
    long double breuk;
    std::int32_t partner, verkrijger;
  } cases[] = {{1.0L / 3.0L, 33333, 33333}, {2.0L / 3.0L, 66667, 66666}, {0.5L, 50000, 50000}, {0.123456L, 12346, 12345}};
  Terven2021 w(*rd);
  for (const auto& c : cases) {
    rd->BedrijfsopvolgingPartner.entry(6).set(TBedrijfsopvolgingRec::Verhouding1, c.breuk);
    rd->Verkrijger(0, 1).sub(TVerkrijgerRec::Bedrijfsopvolging, 6).set(TBedrijfsopvolgingRec::Verhouding1, c.breuk);
    // Refills the work records from the current return and gives their number, so one writer
    // serves all cases. Record 1 is the partner and 2 the son. ASSERT stops the test before a
    // record is read that was not filled.
    ASSERT_EQ(w.VulBorWerkrecords(6), 2);
    EXPECT_EQ(w.BorWerkrecord(1).Teller, c.partner);
    EXPECT_EQ(w.BorWerkrecord(2).Teller, c.verkrijger);
    EXPECT_EQ(w.BorWerkrecord(2).Noemer, 100000);
  }
}

TEST_F(Erven2021, DutchHouseNumberTakesLeadingDigits) {
  struct Case {
    const char* tekst;
    std::int64_t nummer;
  } cases[] = {{"12a", 12}, {"12-14", 12}, {" 7 ", 7}, {"", 0}, {"bis", 0}, {"00012", 12}};
  // Surrounding spaces and leading zeros are dropped and reading stops at the first character that
  // isn't a digit, so "12-14" gives 12. Without a leading digit the result is 0. These helpers are
  // static and need no return.
  for (const auto& c : cases) EXPECT_EQ(Terven2021::HuisnummerNL(c.tekst), c.nummer) << c.tekst;
  EXPECT_EQ(Terven2021::RelatieCode("b"), "03H");
  EXPECT_EQ(Terven2021::RelatieCode("B"), "03H");
  EXPECT_EQ(Terven2021::RelatieCode(""), "11H");
  EXPECT_EQ(Terven2021::RenteSoortCode("S"), "SR");
  EXPECT_EQ(Terven2021::RenteSoortCode(""), "ER");
  EXPECT_EQ(Terven2021::VoegNamenSamen("A", ""), "A");
  EXPECT_EQ(Terven2021::VoegNamenSamen("A", "B"), "A B");
}

TEST_F(Erven2021, DutchPostcodeNormalisedOrEmptied) {
  struct Case {
    const char* postcode;
    const char* uit;
  } cases[] = {{"1234 ab", "1234AB"}, {"0234AB", "<absent>"}, {"1234abc", "1234AB"}, {"12", "<absent>"}};
  for (const auto& c : cases) {
    rd->Adres(AdresNr::Contactpersoon).set(TAdresRec::Postcode, c.postcode);
    const std::string t = Instance();
    // Val takes the first match in the text it is given, and other addresses can have a postcode
    // as well. The text is therefore cut to the contact's tuple first.
    const auto begin = t.find("<bd-t-ext1:ContactAddressPresentation>");
    const auto end = t.find("</bd-t-ext1:ContactAddressPresentation>");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(Val(t.substr(begin, end - begin), "PostalCodeNL"), c.uit) << c.postcode;
  }
}

// ---------------------------------------------------------------------------
// Errors: a Dutch text naming the section and the entry; no instance.

namespace {

// Runs the writer through its own builder and gives the text of an EZylFouten, or "<geen fout>"
// when the build succeeds. Other exceptions pass through and fail the test. The xml string is the
// caller's, so a test can check that a refused return left nothing in it.
std::string FoutVan(ReturnData& rd, std::string& xml) {
  TErvenXBuilder builder;
  TXParams params(21);
  params.FiNum1 = "111222333";
  params.HuidigBegin = params.HuidigEind = params.VorigBegin = params.VorigEind = "2021-03-15";
  params.DitJaar = "2021";
  params.VolgJaar = "2022";
  builder.Start(xml, params);
  builder.AddHolder(std::make_unique<Terven2021>(rd), "", -1);
  try {
    builder.Build();
  } catch (const EZylFouten& e) {
    return e.what();
  }
  return "<geen fout>";
}

}  // namespace

TEST_F(Erven2021, HundredthGiftWithin180DaysIsRefused) {
  FictieTellers[4] = 1;
  for (int i = 1; i <= 100; ++i) {
    // Spreads the gifts over both lists without using a place twice: i = 1 goes to 1/11, i = 2 to
    // 0/11, i = 100 to 0/60. The offset of 10 keeps clear of the acquirers already in the return.
    RecordView v = rd->Verkrijger(i % 2, (i + 1) / 2 + 10);
    ZetPersoon(v.sub(TVerkrijgerRec::Persoon), "X.", "", "", "01011990", "Nr" + std::to_string(i));
    v.set(TVerkrijgerRec::SchenkingBedrag8c, 100);
  }
  std::string xml;
  // The son's wife has one too: 101 entries; the 100th is refused.
  EXPECT_EQ(FoutVan(*rd, xml), "Schenkingen binnen 180 dagen: meer dan 99 regels");
  EXPECT_TRUE(xml.empty());
}

TEST_F(Erven2021, HundredthBorApplicantIsRefused) {
  for (int i = 2; i <= 98; ++i) {
    RecordView f = rd->Verkrijger(1, i).sub(TVerkrijgerRec::Bedrijfsopvolging, 6);
    f.set(TBedrijfsopvolgingRec::Totaal, 1);
    f.set(TBedrijfsopvolgingRec::VerzoektVrijstelling, "j");
  }
  Terven2021 w(*rd);
  EXPECT_EQ(w.VulBorWerkrecords(6), 99);  // the partner, the son and 97 more: the limit
  // One more applicant makes 100. This one qualifies through Conserverend "j", the others through
  // VerzoektVrijstelling "j", so both ways count towards the limit.
  rd->Verkrijger(1, 100).sub(TVerkrijgerRec::Bedrijfsopvolging, 6).set(TBedrijfsopvolgingRec::Totaal, 1);
  rd->Verkrijger(1, 100).sub(TVerkrijgerRec::Bedrijfsopvolging, 6).set(TBedrijfsopvolgingRec::Conserverend, "j");
  std::string xml;
  EXPECT_EQ(FoutVan(*rd, xml), "Bedrijfsopvolgingsfaciliteit onderneming 6: meer dan 99 verzoekers");
  EXPECT_TRUE(xml.empty());
}

TEST_F(Erven2021, BadBusinessNumberOfARealEstateEntry) {
  RecordView oz = rd->OnroerendeZaakTabel.entry(1);
  oz.set(TOnroerendeZaakRec::ErgTBSAAN, "2");
  oz.set(TOnroerendeZaakRec::KgTbSPandNr, 36);  // 36 + 5 = 41
  std::string xml;
  EXPECT_EQ(FoutVan(*rd, xml), "Onroerende zaken, regel 1: ondernemingsnummer 41 bestaat niet");
  EXPECT_TRUE(xml.empty());
  // Only the number changes, 2 + 5 = 7, and the same return is accepted. FoutVan makes a new
  // builder at each call, so the earlier refusal leaves nothing behind.
  oz.set(TOnroerendeZaakRec::KgTbSPandNr, 2);  // business 7 is fine
  EXPECT_EQ(FoutVan(*rd, xml), "<geen fout>");
}

TEST_F(Erven2021, SevenCharacterDeedDateOfAGiftOnPaper) {
  RecordView s = rd->SchenkingOpPapierTabel.entry(3);
  ZetSplitsing(s.sub(TSchenkingOpPapierRec::Waardesplitsing), 5000, 0, 5000, 5000);
  // Seven characters instead of eight. Unlike a postcode or register number of the wrong length,
  // which is just left out, a malformed deed date refuses the whole return, and the message quotes
  // the text as entered.
  s.set(TSchenkingOpPapierRec::KgDatumAKteSchenking, "0101202");
  std::string xml;
  EXPECT_EQ(FoutVan(*rd, xml),
            "Schenkingen op papier, regel 3: datum 0101202 heeft niet de vorm ddmmjjjj");
  EXPECT_TRUE(xml.empty());
}

TEST_F(Erven2021, GiftOnPaperWithNegativeUnpaidInterest) {
  RecordView s = rd->SchenkingOpPapierTabel.entry(1);
  ZetSplitsing(s.sub(TSchenkingOpPapierRec::Waardesplitsing), 5000, 1000, 4000, 5000);
  s.set(TSchenkingOpPapierRec::KgDatumAKteSchenking, "01012015");
  // A negative unpaid interest does not stop the build: the indication is sent as "false" and the
  // amount is left out, so no negative figure is written.
  s.set(TSchenkingOpPapierRec::TweedeBedrag, -50);
  const std::string t = Instance();
  EXPECT_EQ(Val(t, "InheritanceDonationsOnPaperCurrentInterestPaidIndication"), "false");
  EXPECT_FALSE(Has(t, "InheritanceDonationsOnPaperInterestNotPaid"));
  EXPECT_EQ(Val(t, "InheritanceDonationsOnPaperDeceasedPartnerCommonShare"), "4000");
}

TEST_F(Erven2021, MaximalReturnFillsEverySectionToItsLimit) {
  rd = MaximaleAangifte();
  const auto built = BouwInstantie(*rd);
  ASSERT_TRUE(built.ok);
  EXPECT_TRUE(built.meldingen.empty()) << built.meldingen.front().Text;
  const std::string t = built.tekst();
  // These tuples open without attributes, so Items, which looks for a space after the name, would
  // not find them. Counting the full opening tag also keeps closing tags out of the total.
  for (const char* tuple : {"BankBalancesSpecification", "InheritanceStockAccountsSpecification",
                            "ReceivablesSpecification", "PossessionsOtherSpecification",
                            "InheritanceDebtsOtherSpecification"})
    EXPECT_EQ(countOf(t, "<bd-t-ext1:" + std::string(tuple) + ">"), 99u) << tuple;
  // 13 facilities of 99 applicants (the partner and 98 acquirers).
  EXPECT_EQ(countOf(t, "<bd-t-ext1:BusinessSuccessionFacilitiesApplicantSpecification>"), 13u * 99u);
  // 398 acquirers with 10 + 10 legacies and 10 contributions each.
  EXPECT_EQ(countOf(t, "<bd-t-ext1:LegacySpecification>"), 398u * 20u);
  EXPECT_EQ(countOf(t, "<bd-t-ext1:ContributionSpecification>"), 398u * 10u);
  EXPECT_EQ(countOf(t, "<bd-t-ext1:LifeAccidentInsuranceSpecification>"), 1u + 398u * 9u);
  EXPECT_TRUE(wellFormed(t));
  // A 100th bank line is refused.
  VoegRegelToe(*rd, "340.00", "Regel 100", 1, 0, 1);
  // The extra line goes into the same full return. It must be refused with a message naming the
  // group, not cut off silently at 99, and no partial instance may be left.
  std::string xml;
  EXPECT_EQ(FoutVan(*rd, xml), "Banktegoeden: 340.00: Niet meer dan 99 specificaties toegestaan");
  EXPECT_TRUE(xml.empty());
}
