/*
 * Checks how dwellings, mortgages, undivided estates and specification lines become rubric totals
 * and lines of the estate overview. The tests write records into the shared return, run one
 * calculation or BerekenBezit followed by BerekenBoedeloverzicht, and read back the records,
 * RubriekTotalen, Boedeloverzicht and the counters. BerekenBezit has to come first, because the
 * overview derives the net estate from the totals it leaves. The return, the partner flags, the
 * rubric table and the overview are shared between tests, so SetUp resets them and a test that
 * changes the rubric table builds it again. Further tests change input between runs or compare two
 * runs byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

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
using returndata::TellerIndex;

namespace {

// Keeps an unmarried return with a fixed date of death as the starting point; a test that needs a
// community of property calls GehuwdMetGemeenschap itself.
class Bezit : public OpLegeAangifte {
 protected:
  // The base SetUp wipes the return, so it must run before the date of death is written. The
  // rubric table is rebuilt because tests here alter its entries, and the overview is cleared
  // because the base fixture does not name it among the things it resets.
  void SetUp() override {
    OpLegeAangifte::SetUp();
    returndata::BouwRubriektabel();
    Boedeloverzicht.clear();
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "01012021");
  }
  // Puts line i in use and returns a view on the stored line, so a caller can still change a field
  // after the call, as the tests do to take a line out of use. Only these four fields are written;
  // other fields of a line used before keep their content until WisSpecificatieregels.
  RecordView Regel(int i, const char* rubriek, std::int32_t bedrag, std::int32_t anderen = 0) {
    const RecordView r = rd.SpecificatieRegels.regel(i);
    r.set(L::InGebruik, 1);
    r.set(L::Rubriekcode, rubriek);
    r.set(L::Bedrag, bedrag);
    r.set(L::DeelAnderen, anderen);
    return r;
  }
};

// The value used is that of the year after death only when it is above 0 and lower than that of
// the year of death. Ground rent is capitalised at 17 times and deducted, with 0 as the floor:
// 280,000 - 17 x 1,000 = 263,000, while 17,000 - 17 x 1,001 would be -17 and gives 0.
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
    // The entry is not cleared between the cases, so each case must write all three inputs;
    // otherwise a value of the previous row would take part.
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
  // A dwelling worth 0 cannot show which column it lands in, so the entry gets a value that must
  // turn up in column 1.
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
  // Negative input is not just ignored: the calculation writes 0 back into the record, and the
  // mark for a payout goes from "j" to empty again. The interest of the first run is still there
  // and makes up the whole value.
  h.set(H::Uitkering, -3);
  h.set(H::Stand, -10);
  BerekenHypotheken();
  EXPECT_EQ(h.get(H::Uitkering), 0);
  EXPECT_EQ(h.get(H::UitkeringAanwezig), "");
  EXPECT_EQ(h.get(H::Stand), 0);
  EXPECT_EQ(h.get(H::Waarde), 1500);  // 0 + 1,500 interest
}

// The total counts the full 40,000. In the overview the 10,000 of others drops out, and the
// correction moves 5,000 from the community to the private column: 40,000 - 10,000 - 5,000 =
// 25,000 community and 5,000 private.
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
  // The net amount of a line is its amount less the part of others, 2,500 - 500. Without a
  // community the whole of it is private.
  EXPECT_EQ(rd.SpecificatieRegels.regel(5).get(L::Netto), 2000);
  EXPECT_EQ(rd.SpecificatieRegels.regel(5).get(L::PriveDeel), 2000);
  // The line was computed as the current line.
  EXPECT_EQ(rd.HuidigeSpecificatieregel.view().get(L::Rubriekcode), "340.10");

  BerekenBoedeloverzicht();
  EXPECT_EQ(rd.AangifteTellers.get(returndata::Teller::Erfenis), 3070);  // with the 70 cash

  // The same lines are computed again with a community: the 3,000 moves from private to community
  // and only half of it reaches the net estate. The cash line is set to 0 so that it does not blur
  // that half.
  GehuwdMetGemeenschap();
  Regel(6, "340.10", 0);
  BerekenBezit();
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), 3500);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankPrive), 0);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankGemeenschap), 3000);
  BerekenBoedeloverzicht();
  namespace T = returndata::Teller;
  EXPECT_EQ(rd.AangifteTellers.get(T::HuwGoedGem), 3000);
  EXPECT_EQ(rd.AangifteTellers.get(T::HuwGoedGemHelft), 1500);
  EXPECT_EQ(rd.AangifteTellers.get(T::Erfenis), 1500);
}

// The rubric totals are taken over from the computation before when
// nothing they are computed from changed. Each change between two runs
// below must show in the second run as a computation from scratch gives it.
TEST_F(Bezit, RubricTotalsFollowEveryChangeBetweenRuns) {
  // Looks a rubric up by its code and returns a reference into the shared table, so that a case
  // can change the entry itself. An unknown code throws, since a silent miss would leave the case
  // without a change to test.
  auto rubriek = [](const char* code) -> returndata::TRubriekRec& {
    for (auto& r : returndata::RubriekTabel)
      if (r.Code == code) return r;
    throw std::runtime_error(code);
  };
  struct Geval {
    const char* waarom;
    std::function<void(returndata::ReturnData&)> wijzig;
    std::function<void(returndata::ReturnData&)> controleer;
  };
  // Each case pairs one change with what the next run must show. The changes cover what a run
  // reads (lines, partner flags, rubric table) and also what it writes (totals, current line),
  // since either can make results kept from the run before out of date.
  const Geval gevallen[] = {
      {"nothing changed", [](returndata::ReturnData&) {},
       [](returndata::ReturnData& d) {
         EXPECT_EQ(d.RubriekTotalen.get(RT::Bank), 3500);
         EXPECT_EQ(d.RubriekTotalen.get(RT::BankPrive), 3000);
         EXPECT_EQ(d.HuidigeSpecificatieregel.view().get(L::Rubriekcode), "340.10");
       }},
      {"only the partner flags", [](returndata::ReturnData&) { GehuwdMetGemeenschap(); },
       [](returndata::ReturnData& d) {
         // The flags alone decide the split, so the same net 3,000 has to move without a single
         // line having been touched.
         EXPECT_EQ(d.RubriekTotalen.get(RT::BankPrive), 0);
         EXPECT_EQ(d.RubriekTotalen.get(RT::BankGemeenschap), 3000);
         EXPECT_EQ(d.SpecificatieRegels.regel(5).get(L::GemeenschapDeel), 2000);
       }},
      {"a total overwritten in between", [](returndata::ReturnData& d) { d.RubriekTotalen.set(RT::Bank, 1); },
       [](returndata::ReturnData& d) { EXPECT_EQ(d.RubriekTotalen.get(RT::Bank), 3500); }},
      {"an amount of a line", [](returndata::ReturnData& d) { d.SpecificatieRegels.regel(1).set(L::Bedrag, 1001); },
       [](returndata::ReturnData& d) { EXPECT_EQ(d.RubriekTotalen.get(RT::Bank), 3501); }},
      {"a line taken out of use",
       [](returndata::ReturnData& d) { d.SpecificatieRegels.regel(6).set(L::InGebruik, 0); },
       [](returndata::ReturnData& d) {
         EXPECT_EQ(d.RubriekTotalen.get(RT::ContantPrive), 0);
         EXPECT_EQ(d.HuidigeSpecificatieregel.view().get(L::Rubriekcode), "340.00");
       }},
      {"the current line, with lines to compute",
       [](returndata::ReturnData& d) { d.HuidigeSpecificatieregel.view().set(L::Rubriekcode, "999.99"); },
       [](returndata::ReturnData& d) {
         EXPECT_EQ(d.HuidigeSpecificatieregel.view().get(L::Rubriekcode), "340.10");
       }},
      {"the current line's in-use flag",
       [](returndata::ReturnData& d) { d.HuidigeSpecificatieregel.view().set(L::InGebruik, 7); },
       [](returndata::ReturnData& d) {
         // Computing lines rewrites the code of the current line but leaves its in-use flag alone,
         // so the 7 must survive the run.
         EXPECT_EQ(d.HuidigeSpecificatieregel.view().get(L::InGebruik), 7);
         EXPECT_EQ(d.HuidigeSpecificatieregel.view().get(L::Rubriekcode), "340.10");
       }},
      {"the current line, nothing to compute",
       [](returndata::ReturnData& d) {
         // With no line in use nothing is copied into the current line, so the foreign code has to
         // stay while the bank total falls to 0.
         for (int i : {1, 5, 6}) d.SpecificatieRegels.regel(i).set(L::InGebruik, 0);
         d.HuidigeSpecificatieregel.view().set(L::Rubriekcode, "999.99");
       },
       [](returndata::ReturnData& d) {
         EXPECT_EQ(d.HuidigeSpecificatieregel.view().get(L::Rubriekcode), "999.99");
         EXPECT_EQ(d.RubriekTotalen.get(RT::Bank), 0);
       }},
      {"the totals a rubric sums", [&](returndata::ReturnData&) { rubriek("340.10").Totalen[4] = RT::BankGemeenschap.k; },
       [](returndata::ReturnData& d) { EXPECT_EQ(d.RubriekTotalen.get(RT::BankGemeenschap), 70); }},
      {"the kind of a rubric's lines", [&](returndata::ReturnData&) { rubriek("340.00").Regelsoort = 5; },
       [](returndata::ReturnData& d) {
         // With this line kind the 500 of others is no longer taken off, so the private total is
         // the full 1,000 + 2,500 instead of 3,000.
         EXPECT_EQ(d.RubriekTotalen.get(RT::BankDeelAnderen), 0);
         EXPECT_EQ(d.RubriekTotalen.get(RT::BankPrive), 3500);
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // The last two cases change the rubric table and another sets the partner flags, so each round
    // restores these and the lines first. A case then stands on its own and does not depend on its
    // place in the list.
    returndata::BouwRubriektabel();
    PartnerGehuwdOfGeregistreerd = false;
    GemeenschapVanGoederen = false;
    returndata::WisSpecificatieregels();
    Regel(1, "340.00", 1000);
    Regel(5, "340.00", 2500, 500);
    Regel(6, "340.10", 70);
    // Two runs come before the change, so that the third one starts from a state in which nothing
    // had changed the last time. That is the situation in which totals could wrongly be taken
    // over.
    BerekenBezit();
    BerekenBezit();
    g.wijzig(rd);
    BerekenBezit();
    g.controleer(rd);
  }
  // The table is shared and still holds the altered line kind of the last case.
  returndata::BouwRubriektabel();

  // Without lines the current line is read as it is: a change stays.
  returndata::WisSpecificatieregels();
  BerekenBezit();
  BerekenBezit();
  rd.HuidigeSpecificatieregel.view().set(L::Rubriekcode, "999.99");
  BerekenBezit();
  EXPECT_EQ(rd.HuidigeSpecificatieregel.view().get(L::Rubriekcode), "999.99");
}

// Which line codes count for rubric 340.00: the code's bytes as the line
// holds them (length byte first).
TEST_F(Bezit, LineCodesMatchTheRubricByTheirText) {
  struct Geval {
    const char* waarom;
    std::vector<std::uint8_t> code;
    bool telt;
  };
  const Geval gevallen[] = {
      {"the code", {6, '3', '4', '0', '.', '0', '0'}, true},
      {"bytes behind the length do not count", {6, '3', '4', '0', '.', '0', '0', '9', '9', 'x'}, true},
      {"a shorter code", {5, '3', '4', '0', '.', '0'}, false},
      {"a trailing blank", {7, '3', '4', '0', '.', '0', '0', ' '}, false},
      {"eight characters", {8, '3', '4', '0', '.', '0', '0', '0', '0'}, false},
      {"a code no rubric has", {6, '3', '4', '0', '.', '2', '0'}, false},
      {"empty", {0}, false},
      // Damaged texts are cut as a read cuts them: at the first 0 byte, or
      // at the field's nine characters.
      {"a 0 byte ends the text", {7, '3', '4', '0', '.', '0', '0', 0}, true},
      {"a 0 byte inside the code", {6, '3', '4', '0', 0, '0', '0'}, false},
      {"a length beyond the field", {12, '3', '4', '0', '.', '0', '0', 0, 0, 0}, true},
      {"a length beyond the field, nine characters", {12, '3', '4', '0', '.', '0', '0', '1', '1', '1'}, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    returndata::WisSpecificatieregels();
    Regel(1, "340.00", 1000);
    // The line starts with an empty code, after which the raw bytes are put in directly. Going
    // through set would not allow a length byte that disagrees with the text behind it.
    const RecordView r = Regel(2, "", 20);
    // Ten bytes are the length byte plus the field's nine characters. Clearing them first keeps
    // the bytes behind a short code at 0; the longest code in the table fills exactly these ten,
    // so the copy stays within the field.
    std::memset(r.ptr(L::Rubriekcode), 0, 10);
    std::memcpy(r.ptr(L::Rubriekcode), g.code.data(), g.code.size());
    BerekenBezit();
    // 1,000 of line 1, plus 20 of line 2 when it counts.
    EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), g.telt ? 1020 : 1000);
    // A net amount of 0 shows that the line was not computed at all, rather than counted under
    // another rubric.
    EXPECT_EQ(rd.SpecificatieRegels.regel(2).get(L::Netto), g.telt ? 20 : 0);
  }
}

TEST_F(Bezit, TwoBankLinesGiveTheNetEstate) {
  Regel(1, "340.00", 1000);
  Regel(2, "340.00", 2500, 500);
  BerekenBezit();
  BerekenBoedeloverzicht();
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Bank), 3500);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankDeelAnderen), 500);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::BankPrive), 3000);
  EXPECT_EQ(rd.AangifteTellers.get(returndata::Teller::Erfenis), 3000);
}

// One entry of every kind, married in community, so that every split and
// every sum has something to do.
void VulBoedel(returndata::ReturnData& rd) {
  namespace Z = returndata::TOnroerendeZaakRec;
  namespace O = returndata::TOndernemingRec;
  namespace S = returndata::TSchuldErfgenamenRec;
  namespace G = returndata::TSchenkingOpPapierRec;
  namespace V = returndata::TVariabeleRenteRec;
  namespace P = returndata::TRentePeriode;
  // Bedrag stays unset for this line: its amount has to come from the two column texts, the second
  // of which has a decimal comma.
  const auto regel = rd.SpecificatieRegels.regel(3);
  regel.set(L::InGebruik, 1);
  regel.set(L::Rubriekcode, "350.00");
  regel.set(L::Kolom1Tekst, "10");
  regel.set(L::Kolom2Tekst, "12,5");
  const auto woning = rd.EigenWoningTabel.entry(1);
  woning.set(E::WozJaarOverlijden, 300000);
  woning.set(E::Erfpachtcanon, 100);
  woning.sub(E::Waardesplitsing).set(W::EersteKolom, 1000);
  const auto zaak = rd.OnroerendeZaakTabel.entry(2);
  zaak.set(Z::ErgTypeOnroer, "1");
  zaak.set(Z::ErgVerhuurd, "d");
  zaak.set(Z::WozWaarde, 250000);
  zaak.set(Z::KgVierkantMeterstotaal, 90);
  zaak.set(Z::KgVierkantMeters, 31);
  zaak.set(Z::KgHuurbedragOnroer, 3000);
  zaak.set(Z::ErgTBSAAN, "1");
  zaak.set(Z::KgTbSPandNr, 1);
  zaak.set(Z::KGTbsPandLiq, 50000);
  const auto landgoed = rd.OnroerendeZaakTabel.entry(3);
  landgoed.set(Z::ErgTypeOnroer, "3");
  landgoed.set(Z::WozWaarde, 900000);
  landgoed.set(Z::ErgLandgoederen, "1");
  landgoed.set(Z::LandgoedRij1a, 800000);
  rd.OnverdeeldeBoedelTabel.entry(1).set(B::Waarde, 12345);
  // The business table is filled at entries 1, 6, 11 and 25, with amounts that are mostly odd.
  // Halving them leaves a remainder, so a second run that started from rounded results would show
  // up as a difference.
  const auto ab = rd.OndernemingTabel.entry(1);
  ab.set(O::KgGoingOND, 400001);
  ab.set(O::DeelOverledene, 300001);
  ab.set(O::KgONDPartner, 33333);
  ab.set(O::kgOndBeleggingsvermogen, 70001);
  ab.set(O::kgOndBeleggingsvermogenErfenis, 20001);
  ab.set(O::ErgVoortzettenOnderneming, "j");
  const auto ond = rd.OndernemingTabel.entry(6);
  ond.set(O::KgGoingOND, 1500001);
  ond.set(O::KgLiquidatieOND, 1600003);
  ond.set(O::KgONDCorrectieBEdrag, 10001);
  ond.set(O::KgOndStilleReserves1, 99999);
  ond.set(O::KGFORKolom1, 5555);
  ond.set(O::ErgVoortzettenOnderneming, "j");
  rd.OndernemingTabel.entry(11).set(O::KgGoingOND, 7777);
  rd.OndernemingTabel.entry(25).set(O::KgLiquidatieOND, 4444);
  const auto hyp = rd.HypotheekTabel.entry(1);
  hyp.set(H::Stand, 150000);
  hyp.set(H::NogTeBetalenRente, 333);
  // The debt carries both a fixed-rate line and a schedule with one period. Their rates, 7 and 6.5
  // percent, lie above the 6 percent used for comparison, so there is interest to compute in each.
  const auto schuld = rd.SchuldErfgenamenTabel.entry(1);
  schuld.set(S::KgSchuldBedragErfgenamen, 40000);
  const auto lijn = schuld.sub(S::KGOVerbedeling, 1);
  lijn.set(returndata::TSchuldRenteRegel::Startdatum, "15032012");
  lijn.set(returndata::TSchuldRenteRegel::Hoofdsom, 40000);
  lijn.set(returndata::TSchuldRenteRegel::Percentage, 7.0L);
  schuld.sub(S::Schema).set(V::Hoofdsom, 40000);
  schuld.sub(S::Schema).sub(V::Perioden, 1).set(P::Startdatum, "01062013");
  schuld.sub(S::Schema).sub(V::Perioden, 1).set(P::Percentage, 6.5L);
  const auto gift = rd.SchenkingOpPapierTabel.entry(1);
  gift.set(G::Bedrag, 25000);
  gift.set(G::KgDatumAKteSchenking, "17082014");
  // The same number stands here and at acquirer 2 below, which ties the gift on paper to that
  // person.
  gift.sub(G::Persoon).set(returndata::TPersoonRec::BSN, "111222333");
  rd.Verkrijger(0, 2).set(returndata::TVerkrijgerRec::kgSofiVerk1, "111222333");
  rd.Verkrijger(0, 2).set(returndata::TVerkrijgerRec::SchenkingOpPapierF3, 1);
  rd.RubriekTotalen.set(RT::Begrafeniskosten, 6000);
}

// Strings the results together in a fixed order: the blocks of the return, then the lines from 1
// up to the capacity, then the overview. The order must not vary between calls, or the position of
// a first difference would mean nothing.
std::vector<std::uint8_t> Beeld(returndata::ReturnData& rd) {
  std::vector<std::uint8_t> b;
  for (const auto& blok : rd.Sectie9Blokken()) b.insert(b.end(), blok.data, blok.data + blok.size);
  for (int i = 1; i <= rd.CapaciteitSpecificatieregels; ++i) {
    const auto r = rd.SpecificatieRegels.regel(i);
    b.insert(b.end(), r.data(), r.data() + r.size());
  }
  // The overview lies outside the return's blocks. Its values are written out lowest byte first,
  // four bytes each.
  for (std::int32_t v : Boedeloverzicht.waarden())
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  return b;
}

// The calculations write into the records they read from, so a result that fed back as input would
// drift on a second run. Nothing is reset between the two runs for that reason.
TEST_F(Bezit, SecondRunGivesTheSameBytes) {
  GehuwdMetGemeenschap();
  VulBoedel(rd);
  BerekenBezit();
  BerekenBoedeloverzicht();
  const std::vector<std::uint8_t> eerste = Beeld(rd);
  BerekenBezit();
  BerekenBoedeloverzicht();
  const std::vector<std::uint8_t> tweede = Beeld(rd);
  // This must stop the test when it fails, because the loop below indexes both images by the size
  // of the first.
  ASSERT_EQ(eerste.size(), tweede.size());
  std::size_t verschillen = 0, eersteVerschil = 0;
  // The count goes up only where bytes differ, and the position is kept only while the count was
  // still 0, so it names the first difference.
  for (std::size_t i = 0; i < eerste.size(); ++i)
    if (eerste[i] != tweede[i] && verschillen++ == 0) eersteVerschil = i;
  EXPECT_EQ(verschillen, 0u) << "first difference at byte " << eersteVerschil;
  // The run did compute something of every kind.
  EXPECT_GT(rd.RubriekTotalen.get(RT::EigenWoningen), 0);
  EXPECT_GT(rd.RubriekTotalen.get(RT::OnroerendeZaken), 0);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::AantalLandgoederen), 1);
  EXPECT_GT(rd.RubriekTotalen.get(RT::Ondernemingsvermogen), 0);
  EXPECT_GT(rd.RubriekTotalen.get(RT::ABMetBOR), 0);
  EXPECT_GT(rd.RubriekTotalen.get(RT::Hypotheken), 0);
  EXPECT_GT(rd.RubriekTotalen.get(RT::SchuldenErfgenamen), 0);
  EXPECT_GT(rd.RubriekTotalen.get(RT::SchenkingenOpPapier), 0);
  EXPECT_GT(rd.RubriekTotalen.get(RT::OnverdeeldeBoedels), 0);
  EXPECT_GT(rd.RubriekTotalen.get(TellerIndex{83}), 0);  // 350.00 community
  EXPECT_NE(rd.AangifteTellers.get(returndata::Teller::Erfenis), 0);
}

TEST_F(Bezit, RubricTotalNumberAbove150IsARangeError) {
  returndata::RubriekTabel[8].Totalen[0] = 151;
  Regel(1, "340.00", 1000);
  EXPECT_THROW(BerekenBezit(), platform::ERangeError);
  // EXPECT_THROW lets the test go on when it fails, so the table is rebuilt either way and the
  // number 151 does not reach later tests.
  returndata::BouwRubriektabel();
}

// A number outside its table is pulled to the nearest end: 4 becomes 3 for dwellings, 11 becomes
// 10 for mortgages, and -2 and 0 become 1.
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
