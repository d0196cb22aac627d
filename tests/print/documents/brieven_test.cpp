// The cover letter (document 8) and the request for a provisional
// assessment (document 6).
#include <stdexcept>

#include "documenten_fixture.h"
#include "print/documents/brieven.h"
#include "print/documents/printprimitieven.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::I32;

// Checks the texts that the letter and the request build from the return: who sends it, the date,
// the dispatch choice and the acquirers listed. Each test changes a few texts or choices on top of
// the same small return and prints again. Person 6 gets a citizen service number because the
// sender text falls back on it. The message handler outlives a test, so the teardown removes it
// before the base class closes a job that is still open.
class BriefTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    KleineAangifte();
    PartnerVerkrijgerVlag = false;
    Persoon(6, "K.", "Adviseur");
    returndata::aangifte().Persoon(6).set(returndata::TPersoonRec::BSN, "123456782");
  }
  void TearDown() override {
    ZetBerichtenVerwerker(nullptr);
    DocumentTest::TearDown();
  }
};

TEST_F(BriefTest, SenderIdentificationByWhatIsFilled) {
  struct Geval {
    const char *adviseur, *protocol, *verwacht;
  };
  // The order of preference is adviser number, protocol number, citizen service number. The first
  // row fills both numbers to show that the former wins.
  const Geval gevallen[] = {
      {"BK123", "P9", ", beconnummer BK123"},
      {"", "P9", ", notaris(protocol)nummer P9"},
      {"", "", ", burgerservicenummer 123456782"},
  };
  for (const auto& g : gevallen) {
    Tekst(26, g.adviseur);
    Tekst(27, g.protocol);
    std::string tekst;
    DigitaalIngediendDoor(tekst);
    EXPECT_EQ(tekst, g.verwacht);
  }
  // The last row left both numbers empty, so the letter itself must show the citizen service
  // number.
  Print(PrintBriefBelastingdienst);
  EXPECT_TRUE(Bevat(", burgerservicenummer 123456782, digitaal")) << Alles();
}

TEST_F(BriefTest, EmptyLetterDateGivesThreeBlanks) {
  std::string tekst;
  DatumOfSpaties("", tekst);
  EXPECT_EQ(tekst, "   ");
  DatumOfSpaties("03052021", tekst);
  EXPECT_EQ(tekst, "03-05-2021");
  // Texts 22 and 23 are separate dates: the empty one leaves the "Datum" line bare, the filled one
  // appears in the sentence.
  Tekst(22, "");
  Tekst(23, "03052021");
  Print(PrintBriefBelastingdienst);
  EXPECT_TRUE(Bevat("Op 03-05-2021 is door mij, ")) << Alles();
  ASSERT_NE(Regel("Datum"), nullptr);
  EXPECT_EQ(RegelTekst("Datum"), "Datum");  // nothing visible after it
}

TEST_F(BriefTest, DispatchChoiceCarriesTheYesMark) {
  Keuze(24, "n");
  Print(PrintVAOverledene);
  EXPECT_EQ(Kolom("De contactpersoon ontvangt de voorlopige aanslagen", "Ja"), 67) << Alles();
  // Kolom gives 0 when the field is not found, so 0 means that this line carries no "Ja".
  EXPECT_EQ(Kolom("De erfgenamen ontvangen ieder hun eigen voorlopige aanslag", "Ja"), 0);
  Keuze(24, "j");
  Print(PrintVAOverledene);
  EXPECT_EQ(Kolom("De erfgenamen ontvangen ieder hun eigen voorlopige aanslag", "Ja"), 67);
}

TEST_F(BriefTest, RequestListsOnlyAcquirersWithAComputation) {
  auto a = Verkrijger(0, 1, "A. de Vries", "249566758", "01011990");
  a.set(I32{4174}, 100000);
  a.set(I32{4182}, 100000);
  // A name and number but no amounts: that is not enough to be listed.
  Verkrijger(0, 2, "B. zonder berekening", "100000009", "01011991");
  Print(PrintVAVerkrijgers);
  EXPECT_TRUE(Bevat("A. de Vries"));
  EXPECT_FALSE(Bevat("B. zonder berekening"));
  EXPECT_NE(Veld("Bedrag waarover vermoedelijk erfbelasting betaald moet worden", "100.000"), nullptr);
}

TEST_F(BriefTest, Document8PrintsReadableNumbersAndRestoresTheOption) {
  Tekst(140, "j");
  const std::string onleesbaar = BsnOverledeneAfdruk();
  // Proves that option 140 really masks the number; without this the check on the printed line
  // could pass for nothing.
  ASSERT_NE(onleesbaar.find("......"), std::string::npos);
  Print(PrintDocVerzendaanvulling);
  const TOpgenomenRegel* r = Regel("met BSN");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Tekst().find("......"), std::string::npos) << r->Tekst();
  EXPECT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::TekstNr{140}), "j");
  // A run that stops with an error restores it too.
  ZetBerichtenVerwerker([] { throw std::runtime_error("afgebroken"); });
  // The job is opened by hand because the run is meant to break off halfway, before the flushing
  // and closing that Print does.
  opname.Wis();
  Doel = 2;
  opname.PaginaLengteBijOpenen = 400;
  ASSERT_TRUE(OpenAfdruk());
  EXPECT_THROW(PrintDocVerzendaanvulling(), std::runtime_error);
  ZetBerichtenVerwerker(nullptr);
  EXPECT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::TekstNr{140}), "j");
  // The broken run leaves lines behind in the page buffer and the job open. Both are dealt with
  // before the teardown, which closes the job and expects a count of 0 dropped lines.
  LeegPaginaBuffer();
  opname.VervallenRegels = 0;  // the broken run's lines: not this test's subject
}
