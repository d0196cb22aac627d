// The statement "Berekening verschuldigde erfbelasting" of the partner and
// of the acquirers.
#include <stdexcept>

#include "documenten_fixture.h"
#include "platform/errors.h"
#include "print/documents/belastingberekening.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::I32;

namespace {
// The index of the first recorded line holding the text; -1 when missing.
int Index(const std::vector<std::string>& regels, const std::string& tekst) {
  for (std::size_t i = 0; i < regels.size(); ++i)
    if (regels[i].find(tekst) != std::string::npos) return static_cast<int>(i);
  return -1;
}
}  // namespace

// Fixes the state that every expected amount rests on: tariff year 2021 and a small return. The
// tests store ready-made figures in numbered acquirer fields and counters, run a print routine and
// look the figures up in the recorded lines.
class BerekeningTest : public DocumentTest {
 protected:
  void SetUp() override {
    // Must come first: the base setup wipes the return, so a return built before this call would
    // be lost.
    DocumentTest::SetUp();
    ZetTariefjaar(2021);
    KleineAangifte();
  }
};

TEST_F(BerekeningTest, ComputationTestsAndTheirRanges) {
  auto v = Verkrijger(0, 4, "K. de Vries");
  EXPECT_FALSE(HeeftVerkrijgerBerekening(0, 4));
  v.set(I32{9744}, 1);  // counts for the documents with a computation
  EXPECT_TRUE(HeeftVerkrijgerBerekening(0, 4));
  EXPECT_FALSE(VerkrijgerInRapport(0, 4));  // needs 4222 too
  v.set(I32{4222}, 300);
  EXPECT_TRUE(VerkrijgerInRapport(0, 4));
  // The pairs lie just outside the limits, one side at a time: groups 0 and 1 and indexes 0 to 199
  // are valid.
  for (auto [g, i] : {std::pair{-1, 1}, {2, 1}, {0, -1}, {0, 200}}) {
    EXPECT_THROW(HeeftVerkrijgerBerekening(g, i), platform::ERangeError);
    EXPECT_THROW(VerkrijgerInRapport(g, i), platform::ERangeError);
  }
  // The highest valid corner: both limits are inclusive.
  EXPECT_NO_THROW(HeeftVerkrijgerBerekening(1, 199));
}

// These names end up in the tax line after "bij", so a changed text changes the statements too. An
// unknown code such as 4 gives an empty name, not an error.
TEST_F(BerekeningTest, TariffGroupNames) {
  EXPECT_EQ(TariefgroepNaam(0), "vast 0% (ANBI/SBBI/...)");
  EXPECT_EQ(TariefgroepNaam(1), "tariefgroep 1");
  EXPECT_EQ(TariefgroepNaam(2), "tariefgroep 2");
  EXPECT_EQ(TariefgroepNaam(3), "tariefgroep 1 + 80%");
  EXPECT_EQ(TariefgroepNaam(4), "");
}

TEST_F(BerekeningTest, BracketsOnlyWithASecondBracketTax) {
  // 478,718 taxable: 128,751 in bracket 1 and 349,967 above it;
  // 12,875 + 69,993 = 82,868.
  Print([] { PrintSchijvenEnBelasting(478718, "tariefgroep 1", 82868, 12875, 69993, 67); });
  // The byte \x80 is the euro sign in Windows-1252. The blank after it also ends the hex escape;
  // without it the digits of the amount would be read as part of the escape.
  EXPECT_NE(Veld("Erfbelasting over schijf 1 (\x80 128.751)", "12.875"), nullptr) << Alles();
  EXPECT_NE(Veld("Erfbelasting over schijf 2 (\x80 349.967)", "69.993"), nullptr);
  // The last argument, 67, is the column where the amount field begins.
  EXPECT_EQ(Begin("Verschuldigde erfbelasting bij tariefgroep 1", "82.868"), 67);
  // Below the first limit: only the tax line.
  Print([] { PrintSchijvenEnBelasting(100000, "tariefgroep 1", 10000, 10000, 0, 67); });
  // The first-bracket tax is 10,000 here, yet no bracket line appears: only a second-bracket tax
  // other than 0 brings them out.
  EXPECT_FALSE(Bevat("schijf"));
  EXPECT_NE(Veld("Verschuldigde erfbelasting bij tariefgroep 1", "10.000"), nullptr);
  // Nothing due: the nil text.
  Print([] { PrintSchijvenEnBelasting(0, "tariefgroep 2", 0, 0, 0, 67); });
  EXPECT_NE(Veld("Verschuldigde erfbelasting bij tariefgroep 2", "NIHIL"), nullptr);
}

TEST_F(BerekeningTest, AcquirerWithShareAndLegacy) {
  auto v = Verkrijger(0, 1, "A. de Vries", "249566758", "02031980");
  Teller(328, 400000);  // estate after legacies
  v.set(I32{4098}, 1);
  v.set(I32{4102}, 4);
  // The share is stored, not worked out here: 1/4 of the 400,000 in counter 328, with numerator
  // and denominator in 4098 and 4102.
  v.set(I32{4134}, 100000);
  v.set(I32{4106}, 5000);  // one legacy free of tax
  // 100,000 share + 5,000 legacy.
  v.set(I32{4138}, 105000);
  v.set(I32{4158}, 20946);
  // 105,000 - 20,946 exemption = 84,054; 10% of that is 8,405.4, stored below as 8,405.
  v.set(I32{4190}, 84054);
  v.set(I32{4198}, 8405);
  v.set(I32{4142}, 1);
  Print([] { PrintBerekeningVerkrijger(0, 1); });
  const auto regels = Regels();
  EXPECT_EQ(Kolom("Naam", "A. de Vries"), 38);
  EXPECT_EQ(Kolom("Geboortedatum", "02-03-1980"), 38);
  EXPECT_TRUE(Bevat("Burgerservicenummer"));
  EXPECT_FALSE(Bevat("RSIN"));
  EXPECT_NE(Veld("Erfdeel  (1/4 van 400.000)", "100.000"), nullptr) << Alles();
  const int verkrijging = Index(regels, "Verkrijging");
  // The next check reads the line before this one, so both -1 (missing) and 0 (no line before it)
  // must stop the test.
  ASSERT_GT(verkrijging, 0);
  EXPECT_NE(regels[verkrijging - 1].find('+'), std::string::npos);
  // The total begins in the inner amount column, 55; the tax below it stands further right, at 67.
  EXPECT_EQ(Begin("Verkrijging", "105.000"), 55);
  // Taxable sum below the first limit: no bracket lines.
  EXPECT_FALSE(Bevat("schijf"));
  EXPECT_EQ(Begin("Verschuldigde erfbelasting bij tariefgroep 1", "8.405"), 67);
  // Only the share: no total.
  v.set(I32{4106}, 0);
  Print([] { PrintBerekeningVerkrijger(0, 1); });
  // Field 4138 still holds 105,000, so it is the missing legacy that hides the total line, not an
  // amount of 0.
  EXPECT_FALSE(Bevat("Verkrijging"));
}

TEST_F(BerekeningTest, AcquirerTaxByBracketTariffCodeAndNil) {
  auto v = Verkrijger(0, 2, "B. de Vries", "100000009", "01011985");
  v.set(I32{4134}, 478718);
  v.set(I32{4190}, 478718);
  v.set(I32{4142}, 1);
  v.set(I32{4198}, 82868);
  // The two bracket taxes add up to the 82,868 in 4198. The previous test leaves them unset and so
  // gets no bracket lines.
  v.set(I32{11545}, 12875);
  v.set(I32{11549}, 69993);
  Print([] { PrintBerekeningVerkrijger(0, 2); });
  EXPECT_TRUE(Bevat("Erfbelasting over schijf 1 (\x80 128.751)"));
  EXPECT_TRUE(Bevat("Erfbelasting over schijf 2 (\x80 349.967)"));
  EXPECT_NE(Veld("Verschuldigde erfbelasting bij tariefgroep 1", "82.868"), nullptr);
  // A public-benefit institution: code 0, nothing taxable.
  auto anbi = Verkrijger(0, 3, "Stichting Goed Doel", "001122334");
  // Only the acquisition is filled; the taxable sum in 4190 is left alone, which gives "NIHIL"
  // below for both the sum and the tax.
  anbi.set(I32{4134}, 50000);
  anbi.set(I32{4142}, 0);
  Print([] { PrintBerekeningVerkrijger(0, 3); });
  EXPECT_TRUE(Bevat("RSIN"));
  EXPECT_NE(Veld("Verschuldigde erfbelasting bij vast 0% (ANBI/SBBI/...)", "NIHIL"), nullptr) << Alles();
  EXPECT_NE(Veld("Belastbare som", "NIHIL"), nullptr);
}

// The two partners share index 5 and differ in group. Exemption, taxable sum, tariff code and tax
// are stored in the group-0 record alone, so the group-1 statement has to fetch them there.
TEST_F(BerekeningTest, PartnerOfAnAcquirerShowsTheJointFiguresAndEndsAfterTheTax) {
  auto g0 = Verkrijger(0, 5, "C. Jansen", "111111110", "01011970");
  g0.set(I32{9680}, 1);
  g0.set(I32{4174}, 60000);
  // The joint acquisition, 60,000 + 40,000, stands in both records.
  g0.set(I32{4182}, 100000);
  g0.set(I32{4158}, 2244);
  // 100,000 - 2,244 = 97,756; 30% of it is 29,326.8, stored below as 29,326.
  g0.set(I32{4190}, 97756);
  g0.set(I32{4142}, 2);
  g0.set(I32{4198}, 29326);
  g0.set(I32{4242}, 5000);  // a conserving assessment: not in the partner's statement
  auto g1 = Verkrijger(1, 5, "D. Jansen-Bakker", "", "05051972");
  g1.set(I32{4174}, 40000);
  g1.set(I32{4182}, 100000);
  // Filled here as well, so that its absence from the partner's statement is not merely due to an
  // empty field.
  g1.set(I32{4242}, 5000);
  Print([] { PrintBerekeningVerkrijger(1, 5); });
  EXPECT_TRUE(Bevat("(partner van C. Jansen)")) << Alles();
  // "Partner" is the other one of the pair: the group-1 statement shows the 60,000 of group 0, and
  // the group-0 statement the 40,000.
  EXPECT_NE(Veld("Verkregen door partner", "60.000"), nullptr);
  EXPECT_NE(Veld("Gezamenlijke verkrijging", "100.000"), nullptr);
  EXPECT_NE(Veld("Af: Vrijstelling", "2.244"), nullptr);
  EXPECT_NE(Veld("Belastbare som", "97.756"), nullptr);
  EXPECT_NE(Veld("Verschuldigde erfbelasting bij tariefgroep 2", "29.326"), nullptr);
  EXPECT_FALSE(Bevat("Geconserveerde waarde"));
  EXPECT_FALSE(Bevat("Belastingeffect"));
  // The group-0 statement has the conserving assessment.
  Print([] { PrintBerekeningVerkrijger(0, 5); });
  EXPECT_NE(Veld("Geconserveerde waarde", "5.000"), nullptr);
  EXPECT_NE(Veld("Verkregen door partner", "40.000"), nullptr);  // 100,000 - 60,000
}

TEST_F(BerekeningTest, PartnerStatementAcquisitionAndExemption) {
  Keuze(3, "");
  Teller(472, 300000);  // only an inheritance share
  Teller(520, 300000);
  // The constant follows the tariff year while the expected 671.910 is a literal, so the two agree
  // only under the year chosen in the setup.
  Teller(252, VrijstellingPartner);
  Teller(604, 0);
  Print(PrintBerekeningPartner);
  EXPECT_NE(Veld("Erfdeel", "300.000"), nullptr) << Alles();
  // With a single component, the share is itself the total, and an uncut exemption needs no
  // breakdown.
  EXPECT_FALSE(Bevat("Totale verkrijging"));
  EXPECT_FALSE(Bevat("Vrijstelling echtgenoot"));
  EXPECT_NE(Veld("Af: Vrijstelling", "671.910"), nullptr);
  // The exemption of 671,910 exceeds the 300,000 acquired: the result is nil, not a negative sum.
  EXPECT_NE(Veld("Belastbare som", "NIHIL"), nullptr);
  // A legacy too: the total; an exemption cut down to the minimum.
  Teller(448, 10000);
  // 300,000 share + 10,000 legacy; the second component brings out the total line.
  Teller(520, 310000);
  Teller(252, MinimumVrijstellingPartner);
  Teller(556, VrijstellingPartner - MinimumVrijstellingPartner);
  Print(PrintBerekeningPartner);
  EXPECT_NE(Veld("Totale verkrijging", "310.000"), nullptr);
  EXPECT_NE(Veld("Vrijstelling echtgenoot", "671.910"), nullptr);
  // 671,910 - 173,580 = 498,330, equal to the stored cut: no "(maximum)".
  EXPECT_NE(Veld("Inkorting ivm pensioenen e.d.", "498.330"), nullptr);
  EXPECT_FALSE(Bevat("(maximum)"));
  EXPECT_NE(Veld("Saldo vrijstelling (minimum)", "173.580"), nullptr);
}
