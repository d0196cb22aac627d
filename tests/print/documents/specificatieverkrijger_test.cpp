// The acquisition details printed after an acquirer's tax statement.
#include "documenten_fixture.h"
#include "print/documents/specificatieverkrijger.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::Answer;
using returndata::I32;
using returndata::RecordView;
using returndata::ShortStr;

namespace {
returndata::ReturnData& rd() { return returndata::aangifte(); }

// Fills legacy slot k, counted from 1, in the acquirer's record. Slots are 102 bytes apart: k = 1
// starts at 566, k = 2 at 668. Ten slots end at 1586, where the legacies charged to another
// acquirer begin, so k = 11 would write over those.
void Legaat(RecordView v, int k, const char* tekst, int bedrag, const char* vrij, const char* weigering) {
  const std::size_t b = 566 + 102 * static_cast<std::size_t>(k - 1);
  v.set(ShortStr<40>{b}, tekst);
  v.set(I32{b + 41}, bedrag);
  v.set(Answer{b + 61}, vrij);
  v.set(Answer{b + 65}, weigering);
}
}  // namespace

class SpecificatieTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The tariff year is shared state, set again for each test; the minimum exemption of 173.580
    // expected below belongs to 2021.
    ZetTariefjaar(2021);
    KleineAangifte();
  }
};

TEST_F(SpecificatieTest, LegaciesBySection) {
  auto v = Verkrijger(0, 1, "A. de Vries", "249566758", "02031980");
  // A result must be present before anything is printed; NothingWithoutAnyResult leaves this field
  // out and expects no legacy.
  v.set(I32{4174}, 12000);
  Legaat(v, 1, "Horloge", 2000, "j", "");
  Legaat(v, 2, "Auto", 10000, "n", "");
  Legaat(v, 3, "Boot", 0, "j", "");  // no amount: not listed
  // No recalculation runs here, so the section totals are set by hand: 2,000 for the legacy marked
  // "j" and 10,000 for the one marked "n".
  v.set(I32{4106}, 2000);
  v.set(I32{4110}, 10000);
  // A legacy charged to another acquirer.
  const std::size_t a = 1586;
  v.set(ShortStr<40>{a}, "Schilderij");
  v.set(ShortStr<40>{a + 41}, "B. de Vries");
  v.set(ShortStr<10>{a + 82}, "100000009");
  v.set(I32{a + 93}, 3000);
  v.set(I32{4070}, 3000);
  Print([] { PrintSpecificatieVerkrijger(0, 1); });
  const auto regels = Regels();
  const auto pos = [&](const std::string& t) {
    for (std::size_t i = 0; i < regels.size(); ++i)
      if (regels[i].find(t) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(pos("Legaten vrij van recht"), 0) << Alles();
  EXPECT_LT(pos("Legaten vrij van recht"), pos("Horloge"));
  EXPECT_LT(pos("Horloge"), pos("Legaten niet vrij van recht"));
  EXPECT_LT(pos("Legaten niet vrij van recht"), pos("Auto"));
  EXPECT_FALSE(Bevat("Boot"));
  EXPECT_EQ(Begin("Schilderij", "3.000"), 55);
  // The number 100000009 is printed in groups of four, two and three digits.
  EXPECT_TRUE(Bevat("Ten laste van B. de Vries (1000 00 009)")) << Alles();
  EXPECT_FALSE(Bevat("Geweigerde legaten"));
}

TEST_F(SpecificatieTest, AllLegaciesRefusedOnlyUnderRefused) {
  auto v = Verkrijger(0, 1, "A. de Vries", "249566758", "02031980");
  v.set(I32{4174}, 1);
  Legaat(v, 1, "Horloge", 2000, "j", "x");
  Legaat(v, 2, "Auto", 10000, "n", "x");
  v.set(I32{4106}, 2000);  // the totals still name them
  v.set(I32{4110}, 10000);
  // The refused total, 2,000 + 10,000.
  v.set(I32{13322}, 12000);
  Print([] { PrintSpecificatieVerkrijger(0, 1); });
  EXPECT_FALSE(Bevat("Legaten vrij van recht")) << Alles();
  EXPECT_FALSE(Bevat("Legaten niet vrij van recht"));
  EXPECT_TRUE(Bevat("Geweigerde legaten"));
  // Exactly one line each: under the refused legacies and not a second time in a section by
  // exemption.
  EXPECT_EQ(Aantal("Horloge"), 1);
  EXPECT_EQ(Aantal("Auto"), 1);
}

TEST_F(SpecificatieTest, NothingWithoutAnyResult) {
  auto v = Verkrijger(0, 1, "A. de Vries");
  Legaat(v, 1, "Horloge", 2000, "j", "");
  v.set(I32{4106}, 2000);
  Print([] { PrintSpecificatieVerkrijger(0, 1); });
  EXPECT_FALSE(Bevat("Horloge"));
}

TEST_F(SpecificatieTest, DwellingDeedDateChoosesTheValueLines) {
  struct Geval {
    const char* akte;
    int wozRegels;
    bool overgang;
  };
  // The two dates are neighbours, 31-12-2009 and 01-01-2010, so the test pins the exact day on
  // which the transitional lines stop.
  for (const Geval& g : {Geval{"01012010", 1, false}, Geval{"31122009", 2, true}}) {
    SCOPED_TRACE(g.akte);
    auto w = rd().WoningOverdracht.view();
    w.set(ShortStr<8>{0}, g.akte);
    w.set(I32{33}, 400000);
    w.set(I32{37}, 200000);
    auto v = Verkrijger(0, 1, "A. de Vries");
    v.set(I32{4174}, 1);
    v.set(I32{9700}, 50000);
    v.set(I32{5547 + 42}, 50000);
    Print([] { PrintSpecificatieVerkrijger(0, 1); });
    EXPECT_TRUE(Bevat("Voortgezet vruchtgebruik woning")) << Alles();
    EXPECT_EQ(Aantal("WOZ-waarde"), g.wozRegels) << Alles();
    // Comparing with the flag checks both ways: the line must be there for the older deed and
    // absent for the newer one.
    EXPECT_EQ(Bevat("In verband met overgangsrecht:"), g.overgang);
    EXPECT_EQ(Bevat("WEV-waarde bij datum/verkoop"), g.overgang);
    const char* slot = g.overgang ? "Waarde in verband met overgangsrecht" : "WOZ-waarde bij overlijden";
    // Both cases must come out at 400.000, the higher of the two values set; just the label of the
    // closing line differs.
    EXPECT_EQ(Begin(slot, "400.000"), 43);
    EXPECT_NE(Veld(slot, "50.000"), nullptr);
  }
}

TEST_F(SpecificatieTest, OtherTransferredAssetsTotalOnlyForMoreThanOne) {
  auto e1 = rd().VermogensOverdrachtTabel.entry(1);
  e1.set(ShortStr<79>{0}, "Aandelen X");
  e1.set(I32{89}, 90000);
  auto v = Verkrijger(0, 1, "A. de Vries");
  v.set(I32{4174}, 1);
  v.set(I32{9704}, 27000);
  // The factor is printed as stored. The expected 27.000 is the stored value too: 7 x 5,400 would
  // be 37,800, so the print does not work it out from these figures.
  v.set(I32{11493}, 7);
  v.set(Answer{5639}, "v");
  v.set(I32{5639 + 2}, 27000);
  v.set(I32{5639 + 10}, 5400);  // 6% of 90,000
  Print([] { PrintSpecificatieVerkrijger(0, 1); });
  EXPECT_EQ(Begin("Aandelen X", "90.000"), 43) << Alles();
  EXPECT_NE(Veld("Fictieve inkomsten hieruit (6 %)", "5.400"), nullptr);
  EXPECT_NE(Veld("Waarde vruchtgebruik (factor =7)", "27.000"), nullptr);
  EXPECT_FALSE(Bevat("Totaal"));
  // A second asset, bare ownership.
  auto e2 = rd().VermogensOverdrachtTabel.entry(2);
  e2.set(ShortStr<79>{0}, "Pand Y");
  e2.set(I32{89}, 100000);
  e2.set(I32{109}, 20000);
  // The acquirer's slots per asset are 18 bytes apart. Here "e" marks bare ownership with its
  // value at +6, where the usufruct slot above has "v" and its value at +2.
  v.set(Answer{5639 + 18}, "e");
  v.set(I32{5639 + 18 + 6}, 15000);
  // The first asset is still in place, so the total becomes 27,000 + 15,000 = 42,000 and the total
  // line, absent with one asset, must now appear.
  v.set(I32{9704}, 42000);
  Print([] { PrintSpecificatieVerkrijger(0, 1); });
  EXPECT_EQ(Begin("Per saldo betaald", "20.000"), 31);
  EXPECT_NE(Veld("Waarde bloot eigendom", "15.000"), nullptr);
  EXPECT_NE(Veld("Totaal", "42.000"), nullptr);
}

TEST_F(SpecificatieTest, PartnerBoughtOffPensionAndExemptionCut) {
  PartnerVerkrijgerVlag = true;
  auto u = rd().PeriodiekeUitkeringenPartner.entry(1);
  u.set(ShortStr<35>{0}, "Pensioenfonds Zorg");
  u.set(I32{76}, 1200);
  u.set(I32{84}, 30000);
  u.set(I32{88}, 100000);  // a term, not printed for a bought-off pension
  // With "a" the pension counts as bought off: the date at 98 is printed, while the term at 88 and
  // the end date at 107 stay out although they are filled.
  u.set(Answer{96}, "a");
  u.set(ShortStr<8>{98}, "01062021");
  u.set(ShortStr<8>{107}, "01062031");
  Teller(552, 30000);
  // Set to the minimum itself, so that the balance line must carry the addition "(minimum)".
  Teller(252, MinimumVrijstellingPartner);
  Keuze(29, "n");
  Print(PrintSpecificatiePartner);
  EXPECT_TRUE(Bevat("Imputatie vrijstelling wegens pensioen/lijfrente")) << Alles();
  EXPECT_EQ(Kolom("Pensioen afkoop op", "01-06-2021"), 43);
  EXPECT_NE(Veld("Bedrag afgekochte uitkering", "30.000"), nullptr);
  EXPECT_FALSE(Bevat("Eindigt na"));
  EXPECT_FALSE(Bevat("01-06-2031"));
  EXPECT_NE(Veld("Saldo vrijstelling (minimum)", "173.580"), nullptr);
  // Not counted as acquirer: nothing.
  PartnerVerkrijgerVlag = false;
  // All pension data is still filled in, so the empty result is due to the flag alone.
  Print(PrintSpecificatiePartner);
  EXPECT_FALSE(Bevat("Imputatie"));
}
