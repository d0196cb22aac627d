// Document 3 (a statement per acquirer) and the statements of the report.
#include "documenten_fixture.h"
#include "print/documents/verkrijgersdocument.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::I32;

namespace {
// Three children with a computation each (tax 1,000, 2,000, 3,000).
void DrieKinderen() {
  const char* namen[] = {"A. de Vries", "B. de Vries", "C. de Vries"};
  const char* bsn[] = {"249566758", "100000009", "111111110"};
  for (int k = 1; k <= 3; ++k) {
    auto v = Verkrijger(0, k, namen[k - 1], bsn[k - 1], "01011990");
    v.set(I32{4134}, 100000 * k);
    v.set(I32{4174}, 100000 * k);
    v.set(I32{4222}, 1000 * k);
    v.set(I32{4198}, 1000 * k);
    v.set(I32{4142}, 1);
  }
}
int AantalIn(const std::vector<std::string>& regels, const std::string& tekst) {
  int n = 0;
  for (const auto& r : regels)
    if (r.find(tekst) != std::string::npos) ++n;
  return n;
}
}  // namespace

class VerkrijgersDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    KleineAangifte();
    PartnerVerkrijgerVlag = false;
    PrintRekenhulpen = false;
    DrieKinderen();
  }
  std::vector<std::string> PaginaRegels(std::size_t p) const {
    std::vector<std::string> uit;
    for (const auto& r : opname.Paginas[p].Regels) uit.push_back(r.Tekst());
    return uit;
  }
};

TEST_F(VerkrijgersDocumentTest, PagePerAcquirerGivesEachStatementItsOwnPages) {
  Keuze(35, "j");
  Print(PrintDocVerkrijgers);
  EXPECT_EQ(VerkrijgerTeller, 3);
  ASSERT_EQ(opname.Paginas.size(), 3u) << Alles();
  const char* namen[] = {"A. de Vries", "B. de Vries", "C. de Vries"};
  for (std::size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    const auto regels = PaginaRegels(p);
    EXPECT_EQ(AantalIn(regels, "ERFBELASTING"), 1);
    EXPECT_EQ(AantalIn(regels, namen[p]), 2);  // heading and person lines
    EXPECT_EQ(AantalIn(regels, "Berekening verschuldigde erfbelasting"), 1);
    EXPECT_EQ(AantalIn(regels, "VERKRIJGERS"), 0);
  }
  EXPECT_FALSE(Bevat("Tarieven en vrijstellingen"));
}

TEST_F(VerkrijgersDocumentTest, WithoutPagePerAcquirerOneHeading) {
  Keuze(35, "n");
  Print(PrintDocVerkrijgers);
  EXPECT_EQ(Aantal("VERKRIJGERS"), 1);
  EXPECT_EQ(Aantal("ERFBELASTING"), 1);
  EXPECT_EQ(Aantal("Berekening verschuldigde erfbelasting"), 3);
  EXPECT_EQ(opname.Paginas.size(), 1u);
}

TEST_F(VerkrijgersDocumentTest, AnAcquirerWithOnlyTaxIsInDocument3NotInTheReport) {
  auto v = Verkrijger(0, 4, "D. Jansen", "123456782", "01011960");
  v.set(I32{4222}, 500);
  Keuze(35, "n");
  Print(PrintDocVerkrijgers);
  EXPECT_TRUE(Bevat("D. Jansen"));
  Print(PrintAlleVerkrijgerBerekeningen);
  EXPECT_FALSE(Bevat("D. Jansen"));
  EXPECT_TRUE(Bevat("C. de Vries"));
  EXPECT_EQ(Aantal("Berekening verschuldigde erfbelasting"), 3);
}

TEST_F(VerkrijgersDocumentTest, DeathAfter2021NoticeUnderEveryHeading) {
  Keuze(35, "j");
  Tekst(4, "05012022");
  Print(PrintDocVerkrijgers);
  EXPECT_EQ(Aantal("  ! !  Tarieven en vrijstellingen zijn van 2021 ! !"), 3);
  Tekst(4, "31122021");
  Print(PrintDocVerkrijgers);
  EXPECT_EQ(Aantal("Tarieven en vrijstellingen"), 0);
}

TEST_F(VerkrijgersDocumentTest, PartnerOfAnAcquirerFollowsOnItsOwnPage) {
  auto g0 = returndata::aangifte().Verkrijger(0, 2);
  g0.set(I32{9680}, 1);
  auto g1 = Verkrijger(1, 2, "E. de Vries-Smit", "", "01011991");
  g1.set(I32{4174}, 50000);
  Keuze(35, "j");
  Print(PrintDocVerkrijgers);
  ASSERT_EQ(opname.Paginas.size(), 4u);
  EXPECT_EQ(AantalIn(PaginaRegels(2), "E. de Vries-Smit"), 2);
  EXPECT_EQ(AantalIn(PaginaRegels(2), "(partner van B. de Vries)"), 1);
}

// The computation aids at the end of document 3: per enterprise with a
// value (entry 1 an AB package, entry 6 an IB enterprise whose liquidation
// value exceeds its objective value, entry 2 without value), then per
// acquirer who took part of that enterprise over.
TEST_F(VerkrijgersDocumentTest, BusinessAidsFollowTheStatementsPerEnterpriseAndApplicant) {
  auto& rd = returndata::aangifte();
  auto ab = rd.OndernemingTabel.entry(1);
  ab.set(returndata::ShortStr<40>{843}, "Holding BV");
  ab.set(I32{248}, 900000);
  auto ib = rd.OndernemingTabel.entry(6);
  ib.set(returndata::ShortStr<40>{843}, "Bakkerij De Vries");
  ib.set(I32{248}, 500000);
  ib.set(I32{252}, 600000);
  rd.OndernemingTabel.entry(2).set(returndata::ShortStr<40>{843}, "Zonder waarde");
  rd.Verkrijger(0, 2).slice(6494 + 80 * 6, 80).set(I32{8}, 100000);
  Keuze(35, "n");
  PrintRekenhulpen = true;
  Print(PrintDocVerkrijgers);
  PrintRekenhulpen = false;
  EXPECT_EQ(Aantal("Gegevens onderneming"), 2);
  EXPECT_FALSE(Bevat("Zonder waarde"));
  // AB package: A only (no liquidation value above the objective value);
  // IB enterprise: C and D; E for both; F and G once, for the applicant.
  const std::pair<const char*, int> hulpen[] = {{"Rekenhulp A", 1}, {"Rekenhulp B", 0}, {"Rekenhulp C", 1},
                                                {"Rekenhulp D", 1}, {"Rekenhulp E", 2}, {"Rekenhulp F", 1},
                                                {"Rekenhulp G", 1}};
  for (const auto& [kop, aantal] : hulpen) EXPECT_EQ(Aantal(kop), aantal) << kop;
  EXPECT_EQ(Aantal("Aanvrager"), 1);
  EXPECT_NE(RegelTekst("Aanvrager").find("B. de Vries"), std::string::npos);
  // Order: the statements, then entry 1, then entry 6 with its applicant.
  const auto regels = Regels();
  auto eerste = [&](const std::string& t) {
    for (std::size_t i = 0; i < regels.size(); ++i)
      if (regels[i].find(t) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  const int laatsteBerekening = [&] {
    int l = -1;
    for (std::size_t i = 0; i < regels.size(); ++i)
      if (regels[i].find("Berekening verschuldigde erfbelasting") != std::string::npos) l = static_cast<int>(i);
    return l;
  }();
  EXPECT_LT(laatsteBerekening, eerste("Holding BV"));
  EXPECT_LT(eerste("Holding BV"), eerste("Rekenhulp A"));
  EXPECT_LT(eerste("Rekenhulp A"), eerste("Bakkerij De Vries"));
  EXPECT_LT(eerste("Bakkerij De Vries"), eerste("Rekenhulp C"));
  EXPECT_LT(eerste("Rekenhulp E"), eerste("Aanvrager"));
  EXPECT_LT(eerste("Aanvrager"), eerste("Rekenhulp F"));
}

// With a page per acquirer the document's running header is cleared before
// each statement (its own heading takes the header's place, so no "Blad:"
// line of the document stands above a statement) and the page count starts
// again for each statement: the last of three one-page statements ends on
// page 1, not page 3.
TEST_F(VerkrijgersDocumentTest, PagePerAcquirerRestartsThePageCountAndClearsTheRunningHeader) {
  Keuze(35, "j");
  Print(PrintDocVerkrijgers);
  ASSERT_EQ(opname.Paginas.size(), 3u) << Alles();
  EXPECT_EQ(TotaalPaginas, 3);
  EXPECT_EQ(PaginaNummer, 1);
  EXPECT_FALSE(Bevat("Blad:")) << Alles();
  // Without the option the document keeps its running header.
  Keuze(35, "n");
  Print(PrintDocVerkrijgers);
  EXPECT_TRUE(Bevat("Blad:")) << Alles();
}
