#include <gtest/gtest.h>

#include <cstdint>

#include "estate_fixture.h"
#include "platform/errors.h"
#include "returndata/calc/estate.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/records/rubrictotals.h"

namespace E = returndata::TEigenWoningRec;
namespace H = returndata::THypotheekRec;
namespace B = returndata::TOnverdeeldeBoedelRec;
namespace A = returndata::TAdresRec;
namespace L = returndata::TSpecRegelRec;
namespace W = returndata::TWaardeSplitsing;
namespace RT = returndata::Rubriektotaal;
using returndata::RecordView;

namespace {

class Bezit : public OpLegeAangifte {
 protected:
  void SetUp() override {
    OpLegeAangifte::SetUp();
    returndata::BouwRubriektabel();
    Boedeloverzicht.clear();
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "01012021");
  }
  RecordView Regel(int i, const char* rubriek, std::int32_t bedrag, std::int32_t anderen = 0) {
    const RecordView r = rd.SpecificatieRegels.regel(i);
    r.set(L::InGebruik, 1);
    r.set(L::Rubriekcode, rubriek);
    r.set(L::Bedrag, bedrag);
    r.set(L::DeelAnderen, anderen);
    return r;
  }
};

TEST_F(Bezit, OwnDwellings) {
  struct Geval { const char* waarom; std::int32_t woz, wozVolgend, canon, gebruikt, kap, waarde; };
  const Geval gevallen[] = {
      {"the lower value of the year after", 300000, 280000, 1000, 280000, 17000, 263000},
      {"year-after value 0: the year of death", 300000, 0, 1000, 300000, 17000, 283000},
      {"year-after value higher: the year of death", 300000, 320000, 0, 300000, 0, 300000},
      {"ground rent above a seventeenth of the value", 17000, 0, 1001, 17000, 17017, 0},
      {"negative values count as 0", -5, -7, 0, 0, 0, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const RecordView w = rd.EigenWoningTabel.entry(2);
    w.set(E::WozJaarOverlijden, g.woz);
    w.set(E::WozVolgendJaar, g.wozVolgend);
    w.set(E::Erfpachtcanon, g.canon);
    BerekenEigenWoningen();
    EXPECT_EQ(w.get(E::WozGebruikt), g.gebruikt);
    EXPECT_EQ(w.get(E::GekapitaliseerdeCanon), g.kap);
    EXPECT_EQ(w.get(E::Waarde), g.waarde);
    EXPECT_EQ(rd.RubriekTotalen.get(RT::EigenWoningen), g.waarde);
    // No country code: the address counts as Dutch.
    EXPECT_EQ(Boedeloverzicht.get(0, 0), g.waarde);
    EXPECT_EQ(Boedeloverzicht.get(0, 1), 0);
  }
  rd.EigenWoningTabel.entry(2).sub(E::Adres).set(A::Landcode, "BEL");
  BerekenEigenWoningen();
  EXPECT_EQ(Boedeloverzicht.get(0, 0), 0);
  EXPECT_EQ(Boedeloverzicht.get(0, 1), 0);  // the last row valued 0
  rd.EigenWoningTabel.entry(2).set(E::WozJaarOverlijden, 1000);
  BerekenEigenWoningen();
  EXPECT_EQ(Boedeloverzicht.get(0, 1), 1000);
}

TEST_F(Bezit, MortgageWithALargerInsurancePayout) {
  const RecordView h = rd.HypotheekTabel.entry(3);
  h.set(H::Stand, 200000);
  h.set(H::NogTeBetalenRente, 1500);
  h.set(H::Uitkering, 250000);
  BerekenHypotheken();
  EXPECT_EQ(h.get(H::StandPlusRente), 201500);
  EXPECT_EQ(h.get(H::Waarde), -48500);
  EXPECT_EQ(h.get(H::UitkeringAanwezig), "j");
  EXPECT_EQ(h.sub(H::Waardesplitsing).get(W::PriveDeel), -48500);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Hypotheken), 201500);
  EXPECT_EQ(Boedeloverzicht.get(0, 30), -48500);
  h.set(H::Uitkering, -3);
  h.set(H::Stand, -10);
  BerekenHypotheken();
  EXPECT_EQ(h.get(H::Uitkering), 0);
  EXPECT_EQ(h.get(H::UitkeringAanwezig), "");
  EXPECT_EQ(h.get(H::Stand), 0);
  EXPECT_EQ(h.get(H::Waarde), 1500);  // 0 + 1,500 interest
}

TEST_F(Bezit, UndividedEstates) {
  GehuwdMetGemeenschap();
  const RecordView b = rd.OnverdeeldeBoedelTabel.entry(10);
  b.set(B::Waarde, 40000);
  b.set(B::kgBoedelWaarde, 10000);  // part of other parties
  b.set(B::kgBoedelCorrectie, 5000);
  BerekenOnverdeeldeBoedels();
  EXPECT_EQ(rd.RubriekTotalen.get(RT::OnverdeeldeBoedels), 40000);
  EXPECT_EQ(Boedeloverzicht.get(0, 22), 5000);
  EXPECT_EQ(Boedeloverzicht.get(1, 22), 25000);
}

TEST_F(Bezit, RubricTotalsOfTheLines) {
  Regel(1, "340.00", 1000);
  Regel(5, "340.00", 2500, 500);
  Regel(6, "340.10", 70);  // another rubric
  const RecordView vrij = Regel(7, "340.00", 99999);
  vrij.set(L::InGebruik, 0);  // not in use: not counted
  rd.RubriekTotalen.set(RT::Bank, 123456);
  BerekenBezit();
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), 3500);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankDeelAnderen), 500);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankPrive), 3000);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankGemeenschap), 0);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::ContantPrive), 70);
  EXPECT_EQ(rd.SpecificatieRegels.regel(5).get(L::Netto), 2000);
  EXPECT_EQ(rd.SpecificatieRegels.regel(5).get(L::PriveDeel), 2000);
  // The line was computed as the current line.
  EXPECT_EQ(rd.HuidigeSpecificatieregel.view().get(L::Rubriekcode), "340.10");

  GehuwdMetGemeenschap();
  BerekenBezit();
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), 3500);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankPrive), 0);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankGemeenschap), 3000);
}

TEST_F(Bezit, RubricTotalNumberAbove150IsARangeError) {
  returndata::RubriekTabel[8].Totalen[0] = 151;
  Regel(1, "340.00", 1000);
  EXPECT_THROW(BerekenBezit(), platform::ERangeError);
  returndata::BouwRubriektabel();
}

TEST_F(Bezit, ScreenNumbersAreClamped) {
  rd.HuidigEigenWoningNummer = 4;
  rd.HuidigBoedelNummer = -2;
  rd.HuidigHypotheekNummer = 11;
  rd.HuidigSchenkingOpPapierNummer = 0;
  BerekenBezit();
  EXPECT_EQ(rd.HuidigEigenWoningNummer, 3);
  EXPECT_EQ(rd.HuidigBoedelNummer, 1);
  EXPECT_EQ(rd.HuidigHypotheekNummer, 10);
  EXPECT_EQ(rd.HuidigSchenkingOpPapierNummer, 1);
}

}  // namespace
