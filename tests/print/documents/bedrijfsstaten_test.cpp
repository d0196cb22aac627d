// The business-succession exemption and latent income tax statements of
// an acquirer's business share.
#include <array>
#include <cstdint>

#include "documenten_fixture.h"
#include "print/documents/bedrijfsstaten.h"
#include "returndata/records/fields.h"

using returndata::Answer;
using returndata::Ext80;
using returndata::I32;
using returndata::RecordView;
using returndata::ShortStr;

namespace {
// A zero-filled record of N bytes whose fields are written by byte offset, so that a test sets
// only what matters and the rest reads as 0. The statements receive views on such records: the
// enterprise, the acquirer's share and, for latent tax, the agreement. Amounts and results are
// both entered by hand, so changing one number means adjusting those that follow from it.
template <std::size_t N>
struct Item {
  std::array<std::uint8_t, N> bytes{};
  // The view points into this object's bytes and owns nothing, so the item must outlive it.
  RecordView view() { return RecordView(bytes.data(), N); }
  // Writes a 32-bit value, so neighbouring fields are 4 bytes apart. A later call on the same
  // offset overwrites the earlier value, which is how tests adapt the standard enterprise.
  Item& Zet(std::size_t offset, std::int32_t waarde) {
    view().set(I32{offset}, waarde);
    return *this;
  }
};
using Onderneming = Item<1535>;
using Aandeel = Item<80>;
using Overeenkomst = Item<41>;

// An enterprise worth 500,000 of which all is objective and qualifying,
// 17% stays taxed: 83% conditionally exempt.
Onderneming Bedrijf() {
  Onderneming e;
  // Offsets 8, 312 and 256 are the whole, the BOR and the objective value, all equal here. Offset
  // 100 is 83% of 500,000 = 415,000 and offset 104 the taxed 85,000.
  e.Zet(8, 500000).Zet(312, 500000).Zet(256, 500000).Zet(228, 0).Zet(96, 500000).Zet(100, 415000).Zet(104, 85000);
  e.view().set(ShortStr<40>{843}, "Bakkerij De Vries");
  // The taxed percentage; the statement shows its complement, 100 - 17 = 83,00%.
  e.view().set(Ext80{1130}, 17.0L);
  return e;
}

// Drops empty lines and lines of only spaces, so that indexes count lines with content and do not
// depend on the spacing.
std::vector<std::string> Gevuld(const std::vector<std::string>& regels) {
  std::vector<std::string> uit;
  for (const auto& r : regels)
    if (r.find_first_not_of(' ') != std::string::npos) uit.push_back(r);
  return uit;
}
}  // namespace

TEST_F(DocumentTest, BusinessSuccessionStatementNeedsAShare) {
  Onderneming e = Bedrijf();
  Aandeel s;  // S8 = 0
  s.Zet(0, 250000);
  Print([&] { PrintBORVrijstelling(6, e.view(), s.view()); });
  // A filled enterprise and 250,000 at S0 are not enough: with S8 at 0 the statement prints
  // nothing at all.
  EXPECT_TRUE(Gevuld(Regels()).empty()) << Alles();
}

TEST_F(DocumentTest, BusinessSuccessionStatementOfAWholeObjectiveEnterprise) {
  Onderneming e = Bedrijf();
  Aandeel s;
  s.Zet(0, 250000).Zet(8, 250000).Zet(36, 207500);  // half: 83% of 250,000
  Print([&] { PrintBORVrijstelling(6, e.view(), s.view()); });
  const auto regels = Gevuld(Regels());
  ASSERT_GE(regels.size(), 5u);
  EXPECT_NE(regels[0].find("Berekening voorwaardelijke vrijstelling van de objectieve onderneming"),
            std::string::npos);
  EXPECT_NE(regels[1].find("Bij toepassing van de Bedrijfsopvolgingsregeling (BOR)"), std::string::npos);
  EXPECT_NE(regels[2].find("Bakkerij De Vries"), std::string::npos);
  // E312 = E8 = E256: no whole-enterprise or BOR-assets lines.
  EXPECT_NE(regels[3].find("Waarde objectieve onderneming"), std::string::npos);
  EXPECT_FALSE(Bevat("Waarde gehele onderneming"));
  EXPECT_FALSE(Bevat("Ondernemingsvermogen voor BOR"));
  EXPECT_FALSE(Bevat("Excedent liquidatiewaarde"));  // E84 = 0
  // 500,000 - 85,000
  EXPECT_EQ(Begin("Totaal voorwaardelijk vrijgesteld van objectieve onderneming", "415.000"), 67);
  EXPECT_TRUE(Bevat("Voorwaardelijk vrijgesteld deel objectieve onderneming 83,00%"));
  // S0 = S8: the single line.
  EXPECT_EQ(Begin("Waarde verkregen objectief ondernemingsvermogen", "250.000"), 55);
  EXPECT_FALSE(Bevat("Totaal verkregen kwalificerend"));
  EXPECT_EQ(Begin("Voorwaardelijk vrijgesteld 83,00%", "207.500"), 67);
}

TEST_F(DocumentTest, BusinessSuccessionStatementWithInvestmentAssets) {
  Onderneming e = Bedrijf();
  // 600,000 whole, 100,000 investment assets; 20,000 qualifying (max 5%)
  // and 30,000 premises on top of the 500,000 objective.
  e.Zet(8, 600000).Zet(260, 100000).Zet(312, 550000).Zet(232, 20000).Zet(244, 30000).Zet(84, 4000);
  Aandeel s;
  // 200,000 + 10,000 + 0 = 210,000 at S8, of which 83% is 174,300. S0 and S8 differ, so the total
  // line is printed too.
  s.Zet(0, 200000).Zet(32, 10000).Zet(4, 0).Zet(8, 210000).Zet(36, 174300);
  Print([&] { PrintBORVrijstelling(6, e.view(), s.view()); });
  EXPECT_EQ(Begin("Waarde gehele onderneming", "600.000"), 55);
  EXPECT_NE(Veld("Beleggingsvermogen", "100.000"), nullptr);
  EXPECT_NE(Veld("Ondernemingsvermogen voor BOR", "550.000"), nullptr);
  EXPECT_NE(Veld("Voor BOR kwalificerend beleggingsvermogen (max 5%)", "20.000"), nullptr);
  EXPECT_NE(Veld("Ter beschikking gestelde panden i.v.m. BOR", "30.000"), nullptr);
  // The liquidation excess in both columns.
  EXPECT_EQ(Begin("Excedent liquidatiewaarde a 100%", "4.000"), 55);
  // The last and the first occurrence differ only when the amount stands twice on the line.
  EXPECT_NE(Regel("Excedent liquidatiewaarde a 100%")->Tekst().rfind("4.000"),
            Regel("Excedent liquidatiewaarde a 100%")->Tekst().find("4.000"));
  EXPECT_NE(Veld("Verkregen kwalificerend beleggingsvermogen", "10.000"), nullptr);
  EXPECT_FALSE(Bevat("Verkregen ter beschikking gestelde panden"));  // S4 = 0
  EXPECT_NE(Veld("Totaal verkregen kwalificerend ondernemingsvermogen", "210.000"), nullptr);
}

TEST_F(DocumentTest, LatentTaxStatementByEntryKind) {
  Onderneming e = Bedrijf();
  // 20% of the 93,750 reserves is 18,750, stored at both 160 and 164; the share holds half of the
  // 300,000 and so half the tax, 9,375. Offset 64 is the acquisition price.
  e.Zet(36, 300000).Zet(64, 0).Zet(132, 300000).Zet(160, 18750).Zet(164, 18750).Zet(224, 93750);
  Aandeel s;
  s.Zet(0, 150000).Zet(48, 9375);
  Overeenkomst x;
  // A substantial interest with acquisition price 0: the nil text.
  Print([&] { PrintLatenteBelasting(1, e.view(), s.view(), x.view()); });
  EXPECT_TRUE(Bevat("Berekening latente inkomstenbelasting over aanmerkelijk belang"));
  EXPECT_NE(Veld("Af: Verkrijgingsprijs", "NIHIL"), nullptr);
  EXPECT_EQ(Begin("Waarde aanmerkelijk belang", "300.000"), 43);
  EXPECT_FALSE(Bevat("Relevante waarde voor erfenis"));  // E164 = E160
  EXPECT_NE(Veld("Aan verkrijger toe te rekenen", "9.375"), nullptr);
  // An enterprise: the silent reserves, and the relevant value when it differs.
  e.Zet(164, 15000);
  // 15,000 at E164 now differs from 18,750 at E160, which brings in the relevant value line. Kind
  // 6 shows no acquisition price, although that field is still 0.
  Print([&] { PrintLatenteBelasting(6, e.view(), s.view(), x.view()); });
  EXPECT_TRUE(Bevat("Berekening latente inkomstenbelasting over ondernemingsvermogen"));
  EXPECT_EQ(Begin("Stille reserves en (20%) latentie", "93.750"), 43);
  EXPECT_NE(Veld("Relevante waarde voor erfenis", "15.000"), nullptr);
  EXPECT_FALSE(Bevat("Verkrijgingsprijs"));
  // Separated private assets: no latency heading.
  Print([&] { PrintLatenteBelasting(11, e.view(), s.view(), x.view()); });
  EXPECT_FALSE(Bevat("Berekening latente"));
  // Nothing to show: no relevant value and no correction.
  e.Zet(164, 0);
  Print([&] { PrintLatenteBelasting(6, e.view(), s.view(), x.view()); });
  // E160 and the share's 9,375 are still filled, yet they do not bring the statement back.
  EXPECT_TRUE(Gevuld(Regels()).empty());
}

TEST_F(DocumentTest, LatentTaxCorrectionAndContinuationAgainstPurchasePrice) {
  Onderneming e = Bedrijf();
  // 20% of 50,000 is 10,000, the same at 160 and 164.
  e.Zet(160, 10000).Zet(164, 10000).Zet(224, 50000);
  Aandeel s;
  // 99,600 is 83% of 120,000. The 4,500 at S28 is the correction of 1,500 at S24 plus the 3,000
  // from the agreement record.
  s.Zet(0, 120000).Zet(12, 99600).Zet(24, 1500).Zet(28, 4500).Zet(48, 5000).Zet(52, 2000);
  s.view().set(Answer{78}, "j");
  Overeenkomst x;
  x.Zet(4, 10000).Zet(16, 10400).Zet(24, 3000);
  Print([&] { PrintLatenteBelasting(7, e.view(), s.view(), x.view()); });
  EXPECT_NE(Veld("I.v.m. oudedagsreserve", "3.000"), nullptr);
  EXPECT_NE(Veld("Correctiebedrag", "1.500"), nullptr);
  EXPECT_NE(Veld("Totaal in aanmerking te nemen", "4.500"), nullptr);
  EXPECT_NE(Veld("Vrijgesteld", "99.600"), nullptr);
  EXPECT_NE(Veld("Koopsom voortzetter", "10.000"), nullptr);
  // 120,000 - 99,600 - 10,000
  EXPECT_NE(Veld("Belast deel verkregen ondernemingsvermogen", "10.400"), nullptr);
  // The amount comes from S52; S48 holds 5,000, so mixing up the two fields would show here.
  EXPECT_NE(Veld("Evenredig deel latentie", "2.000"), nullptr);
}
