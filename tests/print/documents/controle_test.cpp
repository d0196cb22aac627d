// Document 5: the control overview.
#include "documenten_fixture.h"
#include "print/documents/controle.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::I32;

class ControleTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    vorigJaar_ = Tariefjaar;
    ZetTariefjaar(2021);
    KleineAangifte();
    PartnerVerkrijgerVlag = false;
    WettelijkeVerdelingVanToepassing = false;
    Keuze(9, "n");
  }
  // The tax year is the program's: back as it was, also after a failure.
  void TearDown() override {
    ZetTariefjaar(vorigJaar_);
    DocumentTest::TearDown();
  }

 private:
  std::int32_t vorigJaar_ = 0;
};

TEST_F(ControleTest, WithoutPartnerAcquirerNoUsufructOrPartnerLines) {
  Keuze(3, "1");
  Teller(600, 250000);
  Teller(520, 250000);
  Print(PrintDocControle);
  EXPECT_TRUE(Bevat("Situatie")) << Alles();
  EXPECT_FALSE(Bevat("Waarde vruchtgebruik"));
  EXPECT_FALSE(Bevat("Factor U.B.S.W."));
  EXPECT_FALSE(Bevat("250.000"));
  EXPECT_FALSE(Bevat("Opmerkingen"));
  // Counted as acquirer: the parental distribution's lines and the partner.
  PartnerVerkrijgerVlag = true;
  Keuze(23, "c");
  Teller(504, 40000);
  Print(PrintDocControle);
  EXPECT_TRUE(Bevat("Factor U.B.S.W."));
  // The amount's field starts at 35 (currency sign first), left of the
  // usual amount columns.
  EXPECT_LT(Begin("Waarde vruchtgebruik", "40.000"), 55) << Alles();
  // "CBS 2019": one line.
  EXPECT_TRUE(Bevat("(CBS 2019)")) << Alles();
  // Acquisitions, net distribution and the total of the net distribution.
  EXPECT_EQ(Aantal("250.000"), 3);
}

TEST_F(ControleTest, LongSourceTextTakesTwoLines) {
  PartnerVerkrijgerVlag = true;
  Keuze(3, "1");
  Keuze(23, "p");  // "AG prognosetafel 2020 periodelevensverwachting, prognosejaar 2021"
  Print(PrintDocControle);
  const TOpgenomenRegel* r = Regel("Levensverwachting in jaren");
  ASSERT_NE(r, nullptr) << Alles();
  EXPECT_EQ(r->Tekst().find("("), std::string::npos);
  EXPECT_TRUE(Bevat("(AG prognosetafel 2020 periodelevensverwachting, prognosejaar 2021)"));
}

// A life expectancy from a provisional table is marked below its line; one
// from a published table, or from a kind and year without a table, is not.
TEST_F(ControleTest, ProvisionalLifeTableIsMarked) {
  struct Geval {
    const char* code;
    std::int32_t jaar;
    bool merk;
  };
  const Geval gevallen[] = {
      {"a", 2021, true}, {"b", 2019, true}, {"", 2021, false}, {"c", 2021, false}, {"p", 2016, false}, {"p", 2015, false},
  };
  PartnerVerkrijgerVlag = true;
  Keuze(3, "1");
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << "'" << g.code << "' " << g.jaar);
    ZetTariefjaar(g.jaar);
    Keuze(23, g.code);
    Print(PrintDocControle);
    ASSERT_NE(Regel("Levensverwachting in jaren"), nullptr) << Alles();
    EXPECT_EQ(Bevat("Voorlopige tabel: niet gebruiken voor de aangifte"), g.merk) << Alles();
  }
}

TEST_F(ControleTest, AcquirersListedByNameOrAmounts) {
  Verkrijger(0, 1, "A. zonder bedragen");
  auto b = Verkrijger(0, 2, "B. de Vries");
  b.set(I32{4174}, 100000);
  b.set(I32{4138}, 100000);
  b.set(I32{4222}, 8000);
  auto naamloos = returndata::aangifte().Verkrijger(0, 3);
  (void)naamloos;  // no name, no amounts: left out
  Teller(728, 8000);
  Print(PrintDocControle);
  EXPECT_EQ(Aantal("A. zonder bedragen"), 2) << Alles();  // both lists
  EXPECT_NE(Veld("B. de Vries", "100.000"), nullptr);
  // Net 100,000 - 8,000; the tax office's 8,000; total 100,000.
  int netto = 0;
  for (const auto& r : Regels())
    if (r.find("B. de Vries") != std::string::npos && r.find("92.000") != std::string::npos) ++netto;
  EXPECT_EQ(netto, 1);
  EXPECT_NE(Veld("Belastingdienst (erfbelasting)", "8.000"), nullptr);
  EXPECT_NE(Veld("Totaal erfenis", "100.000"), nullptr);
  EXPECT_FALSE(Bevat("tweetrapsmakingen"));
}

TEST_F(ControleTest, WillWithoutDateGivesARemark) {
  Keuze(9, "j");
  Tekst(18, "");
  Print(PrintDocControle);
  const auto regels = Regels();
  int opm = -1;
  for (std::size_t i = 0; i < regels.size(); ++i)
    if (regels[i].find("Opmerkingen") != std::string::npos) opm = static_cast<int>(i);
  ASSERT_GE(opm, 0) << Alles();
  EXPECT_TRUE(Bevat("5 Vul de datum van de testamentaire akte in."));
  Tekst(18, "01022015");
  Print(PrintDocControle);
  EXPECT_FALSE(Bevat("Opmerkingen"));
  EXPECT_FALSE(Bevat("Vul de datum"));
}
