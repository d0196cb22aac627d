// The check routine as a whole: the clean return, the closing line, the
// modes, the unit state and the program's own additions.
#include "ui/screens/checks/checkengine.h"

#include "foundation/numberformatting.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/clean_return.h"

namespace checks {
namespace {

using namespace returndata;

class Controleroutine : public ::testing::Test {
 protected:
  void SetUp() override { rd_ = &checksfixture::schoneAangifte(); }
  ReturnData& rd() { return *rd_; }
  ReturnData* rd_ = nullptr;
};

TEST_F(Controleroutine, SchoneAangifteGeeftAlleenDeBelastingregel) {
  ASSERT_TRUE(HerberekeningGeldig());
  const std::string regel =
      "Totaal te betalen erfbelasting: " + StrTypes::IntMetPunten(rd().AangifteTellers.get(Teller::Belasting), 15);
  for (Modus m : {Modus::OpVerzoek, Modus::VoorAfdrukken, Modus::VoorVerzenden}) {
    SCOPED_TRACE(static_cast<int>(m));
    const Uitkomst u = Controleer(rd(), m, "20092021");
    ASSERT_EQ(u.meldingen.size(), 1u);
    EXPECT_EQ(u.meldingen[0].nummer, 0);
    EXPECT_EQ(u.meldingen[0].soort, kSoortInfo);
    EXPECT_EQ(u.meldingen[0].link, "");
    EXPECT_EQ(u.meldingen[0].tekst, regel);
    EXPECT_EQ(u.AantalWaarschuwingen, 1);
    EXPECT_FALSE(u.BlokkerendeFout);
    EXPECT_TRUE(u.MagVerzenden);
  }
}

TEST_F(Controleroutine, OngeldigeHerberekeningGeeftAlleen901) {
  // An amount out of range ends the recalculation.
  rd().SpecificatieRegels.regel(1).set(TSpecRegelRec::Bedrag, 2147483000);
  rd().SpecificatieRegels.regel(2).set(TSpecRegelRec::Bedrag, 2147483000);
  EXPECT_THROW(HerberekenAangifte(), EHerberekeningFout);
  ASSERT_FALSE(HerberekeningGeldig());
  const Uitkomst u = Controleer(rd(), Modus::VoorVerzenden, "20092021");
  ASSERT_EQ(u.meldingen.size(), 1u);
  EXPECT_EQ(u.meldingen[0].nummer, 901);
  EXPECT_EQ(u.meldingen[0].soort, kSoortFout);
  EXPECT_EQ(u.meldingen[0].link, "");
  EXPECT_EQ(u.meldingen[0].tekst, HerberekeningFoutmelding());
  EXPECT_NE(u.meldingen[0].tekst.find("De herberekening is afgebroken"), std::string::npos);
  EXPECT_TRUE(u.BlokkerendeFout);
  EXPECT_FALSE(u.MagVerzenden);
  // Leaves the program's state valid for the next test.
  rd().SpecificatieRegels.regel(1).set(TSpecRegelRec::Bedrag, 32400);
  rd().SpecificatieRegels.regel(2).set(TSpecRegelRec::Bedrag, 16000);
  HerberekenAangifte();
  EXPECT_TRUE(HerberekeningGeldig());
}

TEST_F(Controleroutine, WaarschuwingVanDeHerberekeningWordt902) {
  VoegHerberekeningWaarschuwingToe("Een aanname van de herberekening.");
  const Uitkomst u = Controleer(rd(), Modus::OpVerzoek, "20092021");
  ASSERT_EQ(u.meldingen.size(), 2u);
  EXPECT_EQ(u.meldingen[0].nummer, 902);
  EXPECT_EQ(u.meldingen[0].soort, kSoortWaarschuwing);
  EXPECT_EQ(u.meldingen[0].tekst, "Een aanname van de herberekening.");
  EXPECT_EQ(u.meldingen[0].link, "");
  EXPECT_EQ(u.meldingen[1].nummer, 0);
  WisHerberekeningWaarschuwingen();
}

TEST_F(Controleroutine, EenhedenStaatVolgtDeUitkomst) {
  MagVerzenden = true;
  const Uitkomst u = Controleer(rd(), Modus::VoorVerzenden, "20092021");
  EXPECT_EQ(AantalWaarschuwingen, u.AantalWaarschuwingen);
  EXPECT_FALSE(BlokkerendeFout);
  EXPECT_TRUE(MagVerzenden);
}

TEST(Soortteken, TekenPerSoort) {
  EXPECT_EQ(SoortTeken(2), "i");
  EXPECT_EQ(SoortTeken(7), "?");
  EXPECT_EQ(SoortTeken(8), "!");
  EXPECT_EQ(SoortTeken(9), "X");
}

}  // namespace
}  // namespace checks
