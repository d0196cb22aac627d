#include "ui/screens/tools/gui/kapitaliserendialoog.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "returndata/calc/valuation.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/tools/gui/rekenhulpdialoog_support.h"
#include "ui/framework/forms/dialoogmaat.h"
#include "ui/screens/tools/calc/kapitaliseren.h"

namespace {

using rekenhulptest::OpenDialoog;

class KapitaliserenDialoog : public ::testing::Test {
 protected:
  void SetUp() override {
    KapitalisatieVruchtgebruik.clear();
    KapitalisatieBedrag = 0;
    KapitalisatieAfhankelijkheid.clear();
    KapitalisatieLeeftijd = 0;
    KapitalisatieLooptijd = 0.0L;
    GegevensGewijzigd = false;
  }
};

TEST_F(KapitaliserenDialoog, UsufructTypedWithKeys) {
  OpenDialoog<TfKapitaliseren> o;
  o.Typ("kgVruchtgebruikJN", "j");
  EXPECT_EQ(KapitalisatieVruchtgebruik, "j");
  EXPECT_TRUE(o.Zichtbaar("kgWaardeVerm"));
  EXPECT_FALSE(o.Zichtbaar("kgWaardeUitk"));
  o.Typ("kgWaardeVerm", "100000");
  EXPECT_EQ(KapitalisatieBedrag, 100000);
  o.Typ("kgLeeftijd", "67");
  EXPECT_EQ(KapitalisatieLeeftijd, 67);
  // 100,000 x 6 % = 6,000 a year; age 67: factor 8, 48,000; bare 52,000.
  EXPECT_EQ(o.Toon("clWaardeVr"), "6.000");
  EXPECT_EQ(o.Toon("clFactor"), "8");
  EXPECT_EQ(o.Toon("clWaardeVrucht"), "48.000");
  EXPECT_EQ(o.Toon("clWaardeBloot"), "52.000");
  // No dependency chosen with "j": one person.
  EXPECT_EQ(o.Toon("kgAfhankelijk"), "1");
  EXPECT_EQ(o.LabelTekst("lLeeftijd"), "Leeftijd");
}

}  // namespace

namespace {

TEST_F(KapitaliserenDialoog, BenefitsByDependencyAndTerm) {
  // From the valuation decree's factors: 62 → 10; "2" takes 62 − 5 = 57 → 11,
  // "3" takes 67 → 8; no dependency and no term: 17 times the yearly amount.
  struct Geval {
    const char* afhankelijk;
    const char* leeftijd;
    const char* looptijd;
    const char* bedrag;
    const char* factor;  // "" : the factor line is hidden; nullptr: not looked at
    const char* waarde;
  } gevallen[] = {
      {"2", "62", "", "12000", "11", "132.000"},
      {"3", "62", "", "12000", "8", "96.000"},
      {"", "", "", "12000", "", "204.000"},
      {"", "", "10", "10000", "", "74.500"},
      {"1", "45", "10", "10000", nullptr, "71.500"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.afhankelijk) + "/" + g.leeftijd + "/" + g.looptijd);
    SetUp();
    OpenDialoog<TfKapitaliseren> o;
    o.Typ("kgVruchtgebruikJN", "n");
    EXPECT_TRUE(o.Zichtbaar("kgWaardeUitk"));
    EXPECT_FALSE(o.Zichtbaar("clWaardeBloot"));
    o.Typ("kgWaardeUitk", g.bedrag);
    o.Typ("kgAfhankelijk", g.afhankelijk);
    o.Typ("kgLeeftijd", g.leeftijd);
    o.Typ("kgVervaltNa", g.looptijd);
    EXPECT_EQ(o.Toon("clKap"), g.waarde);
    if (!g.factor) continue;
    EXPECT_EQ(o.Zichtbaar("clFactor"), *g.factor != 0);
    if (*g.factor) { EXPECT_EQ(o.Toon("clFactor"), g.factor); }
  }
}

TEST_F(KapitaliserenDialoog, DatesReplaceTheTypedAge) {
  OpenDialoog<TfKapitaliseren> o;
  o.Typ("kgVruchtgebruikJN", "j");
  o.Typ("kgWaardeVerm", "100000");
  o.Typ("kgLeeftijd", "30");
  o.Typ("kgDatums", "15062021", 0);
  EXPECT_EQ(KapitaliserenGegevens().DatumBerekening, "15062021");
  EXPECT_EQ(KapitalisatieLeeftijd, 30);  // one date only: the typed age stays
  o.Typ("kgDatums", "15061954", 1);
  EXPECT_EQ(KapitaliserenGegevens().GeboortedatumLL, "15061954");
  EXPECT_EQ(KapitalisatieLeeftijd, 67);
  EXPECT_EQ(o.Toon("kgLeeftijd"), "67");
  EXPECT_EQ(o.Toon("clWaardeVrucht"), "48.000");
}

TEST_F(KapitaliserenDialoog, TheDatesAreEmptiedAtEveryOpening) {
  KapitaliserenGegevens().DatumBerekening = "15062021";
  KapitaliserenGegevens().GeboortedatumLL = "15061954";
  OpenDialoog<TfKapitaliseren> o;
  EXPECT_EQ(KapitaliserenGegevens().DatumBerekening, "");
  // An empty date cell shows only its separators.
  EXPECT_EQ(o.Toon("kgDatums", 0), "/  /");
  EXPECT_EQ(o.Toon("kgDatums", 1), "/  /");
}

TEST_F(KapitaliserenDialoog, WorkingWithTheCalculatorLeavesTheChangedFlag) {
  for (bool vooraf : {false, true}) {
    SCOPED_TRACE(vooraf);
    GegevensGewijzigd = vooraf;
    {
      OpenDialoog<TfKapitaliseren> o;
      o.Typ("kgVruchtgebruikJN", "j");
      o.Typ("kgWaardeVerm", "250000");
      o.Typ("kgAfhankelijk", "2");
      o.Typ("kgLeeftijd", "70");
      o.Typ("kgVervaltNa", "5");
      o.Typ("kgDatums", "01012021", 0);
      o.Typ("kgDatums", "01011950", 1);
      EXPECT_TRUE(GegevensGewijzigd);  // the stores mark it while the dialog is open
      o.d->close();
      rekenhulptest::Wacht();
      EXPECT_EQ(GegevensGewijzigd, vooraf);
    }
    EXPECT_EQ(GegevensGewijzigd, vooraf);
  }
}

}  // namespace

namespace {

TEST_F(KapitaliserenDialoog, AnOverflowShowsTheCalculationErrorOnceAndZeroResults) {
  OpenDialoog<TfKapitaliseren> o;
  o.Typ("kgVruchtgebruikJN", "n");
  // 17 x 200,000,000 is beyond the integer range.
  o.Typ("kgWaardeUitk", "200000000");
  EXPECT_EQ(o.Toon("clKap"), "0");
  ASSERT_EQ(o.berichten.service.calls().size(), 1u);
  EXPECT_NE(o.berichten.service.calls()[0].text.find("rekenfout"), std::string::npos);
  // Still out of range: no second message; back in range: a result again.
  o.Typ("kgVervaltNa", "");
  EXPECT_EQ(o.berichten.service.calls().size(), 1u);
  o.Typ("kgWaardeUitk", "1000");
  EXPECT_EQ(o.Toon("clKap"), "17.000");
  EXPECT_EQ(o.berichten.service.calls().size(), 1u);
}

}  // namespace


namespace {

TEST_F(KapitaliserenDialoog, TakingTheDatesFromTheReturn) {
  returndata::WisAangifte();
  auto& rd = returndata::aangifte();
  rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
  rd.Persoon(2).set(returndata::TPersoonRec::Geboortedatum, "15061954");
  {
    OpenDialoog<TfKapitaliseren> o;
    o.Typ("kgVruchtgebruikJN", "j");
    o.Typ("kgWaardeVerm", "100000");
    QTest::mouseClick(o.d->findChild<QPushButton*>("ZylButton1"), Qt::LeftButton);
    rekenhulptest::Wacht();
    // The date of death and the surviving partner's birth date: age 67.
    EXPECT_EQ(KapitaliserenGegevens().DatumBerekening, "15062021");
    EXPECT_EQ(KapitaliserenGegevens().GeboortedatumLL, "15061954");
    EXPECT_EQ(o.Toon("kgDatums", 0), "15/06/2021");
    EXPECT_EQ(o.Toon("kgLeeftijd"), "67");
    EXPECT_EQ(o.Toon("clWaardeVrucht"), "48.000");
  }
  returndata::WisAangifte();
}

}  // namespace

namespace {

// The dialog hides the rows that the empty choices do not need before it
// shows: it opens centred on its owner at the size it then has (it was
// centred at the size with every row, 76 px too high over a maximised
// main window).
TEST_F(KapitaliserenDialoog, OpensCentredOnItsOwnerAtItsShownSize) {
  QWidget eigenaar;
  eigenaar.resize(1000, 700);
  eigenaar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&eigenaar));
  OpenDialoog<TfKapitaliseren> o(&eigenaar);
  // Past the moments in which a dialog is centred again, nothing may move it
  // any more: a short look, as there is nothing to wait for.
  QTest::qWait(500);
  ASSERT_FALSE(o.Zichtbaar("kgWaardeVerm"));
  const QRect getoond = o.d->geometry();
  CentreerOpEigenaar(o.d.get());
  EXPECT_EQ(o.d->geometry(), getoond);
}

}  // namespace
